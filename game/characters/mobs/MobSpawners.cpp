/*
 * Turns mob attacks into damage carriers. Animation key frames arrive by name at call_mob_spawner,
 * which unpacks the JSON arguments and runs one free function. An attack function reads the
 * caster's place, facing and targetposition, creates its carrier under the stage and fills it
 * through Set_Variables. Little outlives a call, except for the amber eruptions:
 * Start_Amber_Explosion stores a count, a countdown and a position on the caster, and a clock node
 * under the caster spends them one by one. The boss operations near the end move the caster or its
 * hit box, or signal the stage, and spawn nothing.
 */
#include "game/characters/mobs/MobSpawners.h"

#include <nlohmann/json.hpp>

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/GroundProjectile.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/BossCarriers.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Carriers belong to the stage's director; a caster outside a stage (tests,
// the training ground) hands them to its own parent.
eng::Node* stage_of(Character& c) {
    if (WorldMaster* w = c.world()) return w;
    // The qualified call picks Node's own parent(), whatever Character declares under that name.
    return c.eng::Node::parent();
}

// An offset authored for a caster facing right.
eng::Vec2 mirrored(const Character& c, eng::Vec2 offset) {
    // A caster without a sprite counts as facing right. Facing left, {40, -20} becomes {-40, -20};
    // the height is never touched.
    if (c.sprite && c.sprite->flip_h) offset.x = -offset.x;
    return offset;
}

// Each call draws a new number, so two calls in one vector scatter x and y independently:
// spread(25) lies between -25 and 25.
float spread(double half) { return float(eng::rng().randf_range(-half, half)); }

// The result can be null, so callers test it before they set the carrier up. A carrier does
// nothing useful until its Set_Variables has run.
template <class Kind>
Kind* spawn(Character& caster, const char* path, const char* kind) {
    return spawn_carrier<Kind>(stage_of(caster), path, kind);
}

// Shared by the straight shots with weight 1 and knockback 1. `offset` is the muzzle relative to
// the caster and must be mirrored already, while `aim` is a world point; the closing `true` goes
// with such a point, where a plain direction is passed with `false`.
void aimed_bolt(Character& caster, const char* path, eng::Vec2 offset, eng::Vec2 aim, double proc, double dmg) {
    if (auto* p = spawn<LinearProjectile>(caster, path, "LinearProjectile"))
        p->Set_Variables(proc, dmg, 1, 1, &caster, 0, aim, offset, true);
}

eng::Vec2 caster_facing(const Character& c) { return {c.sprite && c.sprite->flip_h ? -1.f : 1.f, 0}; }

// Zero or negative attack speed counts as 1, which keeps the divisions by this value finite and
// positive.
double speed_of(const Character& c) { return c.attackspeed > 0 ? c.attackspeed : 1.0; }

// Counts the caster's eruptions down in its frame step; it goes with the caster.
class AmberEruptionClock : public eng::Node {
public:
    AmberEruptionClock() : eng::Node("AmberEruptionClock") {}
    // With no eruptions left this returns at once, so the clock can stay attached between casts
    // and wake when Start_Amber_Explosion sets a new count.
    void _process(double dt) override {
        auto* c = dynamic_cast<Character*>(parent());
        if (!c || c->ambereruptiontick <= 0) return;
        c->ambereruptiontimeout -= dt;
        if (c->ambereruptiontimeout > 0) return;
        c->ambereruptiontick -= 1;
        // Amber_Explosion refills the countdown. Without that it would stay at or below zero and
        // the remaining eruptions would go off in consecutive frames. At most one fires per frame,
        // and time overshot is not carried over.
        Amber_Explosion(*c);
    }
};

// Reads argument `i` as a pair of numbers [x, y]. A missing entry, a wrong length or a non-number
// gives Vec2{} rather than a JSON exception in the middle of an animation.
eng::Vec2 vec_arg(const nlohmann::json& args, size_t i) {
    if (!args.is_array() || i >= args.size()) return {};
    const auto& v = args[i];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return {};
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

void Stinger_Bolt(Character& caster, eng::Vec2 location) {
    eng::Vec2 t = caster.targetposition;
    // Only the height scatters: a target at y 300 is aimed at between 275 and 325, and x stays
    // exact.
    aimed_bolt(caster, spawner_paths::Stinger, mirrored(caster, location), {t.x, t.y + spread(25)}, 1, 1);
}

void Constructor_Bolt(Character& caster, eng::Vec2 location, int number) {
    eng::Vec2 muzzle = mirrored(caster, location);  // one muzzle for the whole volley
    // Each bolt draws its own scatter of up to 50 px on both axes, so the volley fans out from one
    // point. A `number` of zero or less fires nothing.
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

// No target is passed (nullopt), and `location` goes in unmirrored because it is already a world
// point. ThrownAxe fills the same slot by adding its mirrored offset to the caster's position.
void Mortar(Character& caster, eng::Vec2 location) {
    if (auto* p = spawn<ParabolicProjectile>(caster, spawner_paths::Mortar, "ParabolicProjectile"))
        p->Set_Variables(1, 1.5, 1, 1, &caster, std::nullopt, 0, location);
}

void ThrownAxe(Character& caster, eng::Vec2 location) {
    if (auto* p = spawn<ParabolicProjectile>(caster, spawner_paths::ThrownAxe, "ParabolicProjectile"))
        p->Set_Variables(0.8, 1.2, 1, 1, &caster, caster.targetposition, 0,
                         caster.global_position() + mirrored(caster, location));
}

// Appears at the target instead of flying there: within 8 px of its x and exactly at its y.
void Ground_Quill(Character& caster) {
    if (auto* g = spawn<GroundProjectile>(caster, spawner_paths::Quills, "GroundProjectile"))
        g->Set_Variables(1.0, 2.0, 0, 0, &caster, {caster.targetposition.x + spread(8), caster.targetposition.y});
}

// Centred on the caster, not on its target. A caster at (1000, 500) drops it at x 250 to 1750 and
// y 436, as y grows downward.
void Spore_Bomb(Character& caster) {
    eng::Vec2 at = caster.global_position();
    if (auto* f = spawn<StaticDOTProjectile>(caster, spawner_paths::SporeBomb, "StaticDOTProjectile"))
        f->Set_Variables(1, 2.5, 0, 0, &caster, 0, {at.x + spread(750), at.y - 64});
}

void Witching_Bolt(Character& caster) {
    // The stage may replace the bolt's prefab. Its path is a std::string, so this calls
    // spawn_carrier directly instead of `spawn`, which takes a C string.
    std::string path = caster.world() ? caster.world()->witchingbolt : spawner_paths::WitchingBolt;
    if (auto* s = spawn_carrier<SeekingProjectile>(stage_of(caster), path, "SeekingProjectile"))
        s->Set_Variables(1, 1, 1, 1, &caster, 0);
}

void Witch_Fire_Summoner(Character& caster, eng::Vec2 location) {
    // Up and forward: {1, -1.5} normalizes to about {0.55, -0.83}. Mirroring afterwards only
    // changes the sign of x, so the length stays 1.
    eng::Vec2 heading = mirrored(caster, eng::Vec2{1, -1.5f}.normalized());
    if (auto* b = spawn<WitchFireBolt>(caster, spawner_paths::WitchFireSummoner, "WitchFireBolt"))
        b->Set_Variables(1, 0.8, 1, 1, &caster, 0, caster.faction, heading,
                         caster.global_position() + mirrored(caster, location), 0.1);
}

void Witch_Fire_Rain(Character& caster) {
    auto& r = eng::rng();
    eng::Vec2 at = caster.global_position();
    eng::Vec2 start{at.x + spread(1000), at.y - 1500};
    // x is at most half of y, so the bolt falls no more than about 27 degrees off the vertical.
    eng::Vec2 heading = eng::Vec2{spread(0.5), 1}.normalized();
    if (auto* b = spawn<WitchFireBolt>(caster, spawner_paths::WitchFireBolt, "WitchFireBolt"))
        b->Set_Variables(0.8, 1, 1, 1, &caster, 0, caster.faction, heading, start, r.randf_range(0.4, 0.7));
}

void Keeper_Laser(Character& caster, eng::Vec2 location) {
    // The closing number shrinks as attack speed grows: 1.8 at speed 1, 0.9 at speed 2.
    if (auto* l = spawn<KeeperLaser>(caster, spawner_paths::KeeperLaser, "KeeperLaser"))
        l->Set_Variables(0.4, 1.0, 0, 0, &caster, 0, caster.targetposition,
                         caster.global_position() + mirrored(caster, location), 1.8 / speed_of(caster));
}

void Start_Amber_Explosion(Character& caster) {
    // The direction is fixed here for the whole line, so a caster that turns round later does not
    // bend it.
    caster.eruptiondirection = caster.sprite && caster.sprite->flip_h ? -1 : 1;
    eng::Vec2 at = caster.global_position();
    // Starts 84 px behind the caster because Amber_Explosion steps 96 px before it spawns. For a
    // caster at x 1000 facing right, the twelve eruptions stand at 1012, 1108 and so on up to
    // 2068.
    caster.eruptionorigin = {at.x - 84.f * float(caster.eruptiondirection), at.y - 250};
    caster.ambereruptiontick = 12;
    caster.ambereruptiontimeout = caster.baseambereruptiontimeout / speed_of(caster);
    // The clock from an earlier cast is reused. A second one would count the same timeout down as
    // well and run the line at double pace.
    if (!caster.find_child("AmberEruptionClock")) caster.make_child<AmberEruptionClock>();
}

void Amber_Explosion(Character& caster) {
    // Attack speed is read again for each eruption, so a change during the line alters the
    // remaining gaps. The count is not lowered here; the clock does that before it calls.
    caster.ambereruptiontimeout = caster.baseambereruptiontimeout / speed_of(caster);
    caster.eruptionorigin.x += 96.f * float(caster.eruptiondirection);
    if (auto* f = spawn<StaticDOTProjectile>(caster, spawner_paths::AmberEruption, "StaticDOTProjectile"))
        f->Set_Variables(1, 3.0, 0, 0, &caster, 0, caster.eruptionorigin);
}

void Snowstorm(Character& caster) {
    eng::Vec2 t = caster.targetposition;
    // Places the storm beyond the target as seen from the caster: with the caster at x 100 and the
    // target at 400 it stands at 650, with the caster at 900 it stands at 150.
    float side = t.x >= caster.global_position().x ? 1.f : -1.f;
    if (auto* f = spawn<StaticDOTProjectile>(caster, spawner_paths::SnowStorm, "StaticDOTProjectile"))
        f->Set_Variables(0.4, 0.7, 0, 0, &caster, 0, {t.x + 250 * side, t.y - 128});
}

void Icicle(Character& caster) {
    // Set up directly because its knockback is 0.1, while aimed_bolt fixes it at 1. The muzzle has
    // no sideways part, so it needs no mirroring.
    if (auto* p = spawn<LinearProjectile>(caster, spawner_paths::Icicle, "LinearProjectile"))
        p->Set_Variables(0.4, 0.25, 1, 0.1, &caster, 0, caster.targetposition, {0, -96}, true);
}

void Azul_Slash(Character& caster, eng::Vec2 location) {
    aimed_bolt(caster, spawner_paths::AzulSlash, mirrored(caster, location),
               caster.targetposition + eng::Vec2{spread(50), spread(50)}, 1, 1.8);
}

void Azul_Bomb(Character& caster) {
    eng::Vec2 t = caster.targetposition;
    if (auto* b = spawn<VethrimOneBomb>(caster, spawner_paths::AzulBomb, "VethrimOneBomb"))
        b->Set_Variables(1, 2.5, 0, 0, &caster, 0, {t.x + spread(100), t.y - 64});
}

void Azul_Cross(Character& caster, eng::Vec2 location) {
    eng::Vec2 at = caster.global_position() + mirrored(caster, location);
    if (auto* x = spawn<Cross>(caster, spawner_paths::AzulCross, "Cross"))
        x->Set_Variables(0.6, 0.5, 0, 0, &caster, 0, caster.targetposition, at, 3.0);
}

void Petal_Meteor(Character& caster) {
    eng::Vec2 t = caster.targetposition;
    // The meteor comes in from behind the caster's facing: facing right, it starts about 1000 px
    // to the left of the target and 750 px above it.
    float from_side = caster_facing(caster).x > 0 ? -1000.f : 1000.f;
    eng::Vec2 start{t.x + from_side + spread(200), t.y - 750};
    // aimed_bolt expects a muzzle relative to the caster, so the caster's position is taken off
    // the world point. The result is not mirrored, since the side was chosen above.
    aimed_bolt(caster, spawner_paths::PetalMeteor, start - caster.global_position(),
               {t.x + spread(100), t.y + spread(250)}, 1, 1);
}

void Slash_Jump(Character& caster) {
    eng::Vec2 t = caster.targetposition;
    // A coin toss picks the side. The wanted spot is then 200 to 400 px beside the target and 150
    // to 350 px above it, before Jump_Landing trims it.
    float side = eng::rng().randi_range(0, 1) == 1 ? 1.f : -1.f;
    float x = t.x + side * float(eng::rng().randf_range(200, 400));
    float y = t.y - 300 + float(eng::rng().randf_range(-50, 150));
    eng::Vec2 at = Jump_Landing(caster, t, {x, y});
    // Against a wall the leap takes the target's other side, where there is room to fight.
    if (std::fabs(at.x - t.x) < std::fabs(x - t.x) - 1) {
        // Reached when the landing was cut short by more than 1 px. The wanted x is reflected
        // about the target, so with a target at 1000 a spot at 1300 becomes 700.
        eng::Vec2 other = Jump_Landing(caster, t, {2 * t.x - x, y});
        // The other side wins only if it leaves more horizontal distance to the target; otherwise
        // the first landing stands.
        if (std::fabs(other.x - t.x) > std::fabs(at.x - t.x)) at = other;
    }
    caster.set_global_position(at);
    // Speed from before the leap would otherwise carry on from the new place.
    caster.velocity = {};
}

eng::Vec2 Jump_Landing(const Character& caster, eng::Vec2 target, eng::Vec2 wanted) {
    // The leap keeps to the target's room: it stops short of the first wall, ceiling or
    // floor between the target and the wanted spot, so it never ends inside the terrain,
    // on the roof or past the stage's ends.
    eng::SceneTree* tree = caster.tree();
    // Outside a scene tree there is no physics to ask, so the wish is returned unchecked.
    if (!tree) return wanted;
    const eng::PhysicsWorld& physics = tree->physics();
    // The ray follows the centre of the body, not the character's origin. `middle` is added to
    // both ends here and taken off again in the result.
    eng::Vec2 middle = caster.shape.center();
    eng::Vec2 from = target + middle, to = wanted + middle;
    // Half the longer side plus 2 px, enough for whichever way the wall faces: a 40 by 100 body is
    // held 52 px off the surface it would hit.
    float clearance = std::max(caster.shape.size.x, caster.shape.size.y) * 0.5f + 2;
    if (auto hit = physics.intersect_ray(from, to, 0, eng::RayTerrain)) to = hit->point + hit->normal * clearance;
    eng::Rect2 box{to - caster.shape.size * 0.5f, caster.shape.size};
    // The single ray knows nothing of the body's width, so the corners are tested as well. They
    // are drawn in by 1 px so that merely touching a surface does not count as being inside it.
    const eng::Vec2 corners[] = {{box.left() + 1, box.top() + 1}, {box.right() - 1, box.top() + 1},
                                 {box.left() + 1, box.bottom() - 1}, {box.right() - 1, box.bottom() - 1}};
    for (eng::Vec2 c : corners)
        if (physics.is_solid_at(c)) return caster.global_position();  // no room by the target: stay put
    return to - middle;
}

void Giant_Hit_Location(Character& caster, eng::Vec2 hitposition) {
    // Sets the position outright from the authored offset, so repeated hits do not add up. The
    // caster must have a HitBox.
    caster.HitBox->position = mirrored(caster, hitposition);
}

void Vethrim_One_Defeat(Character& caster) {
    WorldMaster* w = caster.world();
    // Both signals belong to the stage, so without one the defeat has no further effect here.
    if (!w) return;
    w->Place_Meteorite.emit();
    w->Remove_Mobs.emit();
}

// Compares the name with each entry in turn. True means that the name was found, not that a
// carrier was made. A new spawner needs an entry here before animations can reach it.
bool call_mob_spawner(Character& caster, const std::string& method, const nlohmann::json& args) {
    using Fn = void (*)(Character&, const nlohmann::json&);
    // Built once, on the first call. The lambdas capture nothing, which is what lets them be
    // stored as plain function pointers.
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
        {"Witching_Bolt", [](Character& c, const nlohmann::json&) { Witching_Bolt(c); }},
        {"Witch_Fire_Summoner", [](Character& c, const nlohmann::json& a) { Witch_Fire_Summoner(c, vec_arg(a, 0)); }},
        {"Witch_Fire_Rain", [](Character& c, const nlohmann::json&) { Witch_Fire_Rain(c); }},
        {"Keeper_Laser", [](Character& c, const nlohmann::json& a) { Keeper_Laser(c, vec_arg(a, 0)); }},
        {"Start_Amber_Explosion", [](Character& c, const nlohmann::json&) { Start_Amber_Explosion(c); }},
        {"Snowstorm", [](Character& c, const nlohmann::json&) { Snowstorm(c); }},
        {"Icicle", [](Character& c, const nlohmann::json&) { Icicle(c); }},
        {"Azul_Slash", [](Character& c, const nlohmann::json& a) { Azul_Slash(c, vec_arg(a, 0)); }},
        {"Azul_Bomb", [](Character& c, const nlohmann::json&) { Azul_Bomb(c); }},
        {"Azul_Cross", [](Character& c, const nlohmann::json& a) { Azul_Cross(c, vec_arg(a, 0)); }},
        {"Petal_Meteor", [](Character& c, const nlohmann::json&) { Petal_Meteor(c); }},
        {"Slash_Jump", [](Character& c, const nlohmann::json&) { Slash_Jump(c); }},
        {"Giant_Hit_Location", [](Character& c, const nlohmann::json& a) { Giant_Hit_Location(c, vec_arg(a, 0)); }},
        {"Vethrim_One_Defeat", [](Character& c, const nlohmann::json&) { Vethrim_One_Defeat(c); }},
    };
    for (auto& [name, fn] : table)
        if (method == name) {
            fn(caster, args);
            return true;
        }
    return false;
}

}  // namespace vethrim
