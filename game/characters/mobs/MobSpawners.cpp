#include "game/characters/mobs/MobSpawners.h"

#include <nlohmann/json.hpp>

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/GroundProjectile.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Carriers belong to the stage's director; a caster outside a stage (tests,
// the training ground) hands them to its own parent.
eng::Node* stage_of(Character& c) {
    if (WorldMaster* w = c.world()) return w;
    return c.eng::Node::parent();
}

// An offset authored for a caster facing right.
eng::Vec2 mirrored(const Character& c, eng::Vec2 offset) {
    if (c.sprite && c.sprite->flip_h) offset.x = -offset.x;
    return offset;
}

float spread(double half) { return float(eng::rng().randf_range(-half, half)); }

template <class Kind>
Kind* spawn(Character& caster, const char* path, const char* kind) {
    return spawn_carrier<Kind>(stage_of(caster), path, kind);
}

void aimed_bolt(Character& caster, const char* path, eng::Vec2 offset, eng::Vec2 aim, double proc, double dmg) {
    if (auto* p = spawn<LinearProjectile>(caster, path, "LinearProjectile"))
        p->Set_Variables(proc, dmg, 1, 1, &caster, 0, aim, offset, true);
}

eng::Vec2 vec_arg(const nlohmann::json& args, size_t i) {
    if (!args.is_array() || i >= args.size()) return {};
    const auto& v = args[i];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return {};
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

void Stinger_Bolt(Character& caster, eng::Vec2 location) {
    eng::Vec2 t = caster.targetposition;
    aimed_bolt(caster, spawner_paths::Stinger, mirrored(caster, location), {t.x, t.y + spread(25)}, 1, 1);
}

void Constructor_Bolt(Character& caster, eng::Vec2 location, int number) {
    eng::Vec2 muzzle = mirrored(caster, location);  // one muzzle for the whole volley
    for (int i = 0; i < number; ++i)
        aimed_bolt(caster, spawner_paths::Constructor, muzzle,
                   caster.targetposition + eng::Vec2{spread(50), spread(50)}, 0.8, 1.5);
}

void Guardian_Bolt(Character& caster) {
    if (auto* s = spawn<SeekingProjectile>(caster, spawner_paths::Guardian, "SeekingProjectile")) {
        s->Set_Variables(0.8, 1.6, 1, 1, &caster, 0);
        s->Set_Manual_Position({0, -88});
    }
}

void Acid_Ball(Character& caster, eng::Vec2 location) {
    eng::Vec2 t = caster.targetposition;
    aimed_bolt(caster, spawner_paths::AcidBall, mirrored(caster, location), {t.x, t.y + spread(100)}, 1, 0.5);
}

void Seeking_Wasp(Character& caster) {
    if (auto* s = spawn<SeekingProjectile>(caster, spawner_paths::SeekingWasp, "SeekingProjectile"))
        s->Set_Variables(1, 0.75, 1, 1, &caster, 0);
}

void Mortar(Character& caster, eng::Vec2 location) {
    if (auto* p = spawn<ParabolicProjectile>(caster, spawner_paths::Mortar, "ParabolicProjectile"))
        p->Set_Variables(1, 1.5, 1, 1, &caster, std::nullopt, 0, location);
}

void ThrownAxe(Character& caster, eng::Vec2 location) {
    if (auto* p = spawn<ParabolicProjectile>(caster, spawner_paths::ThrownAxe, "ParabolicProjectile"))
        p->Set_Variables(0.8, 1.2, 1, 1, &caster, caster.targetposition, 0,
                         caster.global_position() + mirrored(caster, location));
}

void Ground_Quill(Character& caster) {
    if (auto* g = spawn<GroundProjectile>(caster, spawner_paths::Quills, "GroundProjectile"))
        g->Set_Variables(1.0, 2.0, 0, 0, &caster, {caster.targetposition.x + spread(8), caster.targetposition.y});
}

void Spore_Bomb(Character& caster) {
    eng::Vec2 at = caster.global_position();
    if (auto* f = spawn<StaticDOTProjectile>(caster, spawner_paths::SporeBomb, "StaticDOTProjectile"))
        f->Set_Variables(1, 2.5, 0, 0, &caster, 0, {at.x + spread(750), at.y - 64});
}

bool call_mob_spawner(Character& caster, const std::string& method, const nlohmann::json& args) {
    using Fn = void (*)(Character&, const nlohmann::json&);
    static const std::pair<const char*, Fn> table[] = {
        {"Stinger_Bolt", [](Character& c, const nlohmann::json& a) { Stinger_Bolt(c, vec_arg(a, 0)); }},
        {"Constructor_Bolt",
         [](Character& c, const nlohmann::json& a) { Constructor_Bolt(c, vec_arg(a, 0), eng::arg(a, 1, 1)); }},
        {"Guardian_Bolt", [](Character& c, const nlohmann::json&) { Guardian_Bolt(c); }},
        {"Acid_Ball", [](Character& c, const nlohmann::json& a) { Acid_Ball(c, vec_arg(a, 0)); }},
        {"Seeking_Wasp", [](Character& c, const nlohmann::json&) { Seeking_Wasp(c); }},
        {"Mortar", [](Character& c, const nlohmann::json& a) { Mortar(c, vec_arg(a, 0)); }},
        {"ThrownAxe", [](Character& c, const nlohmann::json& a) { ThrownAxe(c, vec_arg(a, 0)); }},
        {"Ground_Quill", [](Character& c, const nlohmann::json&) { Ground_Quill(c); }},
        {"Spore_Bomb", [](Character& c, const nlohmann::json&) { Spore_Bomb(c); }},
    };
    for (auto& [name, fn] : table)
        if (method == name) {
            fn(caster, args);
            return true;
        }
    return false;
}

}  // namespace vethrim
