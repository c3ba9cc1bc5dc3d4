/*
 * Implements two of the hero's carriers: a fireball that flies level and bursts, and a flame wall
 * that burns in place for one run of its animation. Both stay idle until Set_Variables gives them
 * a source and their numbers. The wall's animation drives the rest: its key frames call Hit_Check
 * and Create_New_Wall by name, its progress shapes the flames in carrier_step, and its end removes
 * the wall.
 */
#include "game/characters/players/AzulmancerCarriers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/players/Azulmancer.h"

namespace vethrim {

// --- fireball ------------------------------------------------------------------------------

AzulmancerFireball::AzulmancerFireball() : LinearProjectile("AzulmancerFireball") {
    collision = true;
    Explosion = add_emitter("Explosion", false);
    Explosion->amount = 24;
    Explosion->spread = 3.14159f;
    Explosion->speed_min = 80;
    Explosion->speed_max = 260;
    Explosion->gravity = {0, 0};
}

void AzulmancerFireball::list_fields(std::vector<CarrierField>& out) {
    LinearProjectile::list_fields(out);
    out.push_back({"explosiontime", &explosiontime});
}

void AzulmancerFireball::Set_Variables(double proc, double damage, double weight, double knockback,
                                       double velocityx, Character* src) {
    if (!src) return;
    // A velocity of zero counts as facing right. The muzzle lies 10 px ahead and 20 px up.
    float dir = velocityx < 0 ? -1.f : 1.f;
    LinearProjectile::Set_Variables(proc, damage, weight, knockback, src, 0, {dir, 0}, {10 * dir, -20}, false);
    // Set after the base call so that these values stand: speed is the plain magnitude and
    // velocity keeps the sign.
    speed = std::abs(velocityx);
    velocity = {float(velocityx), 0};
}

void AzulmancerFireball::Explode() {
    // A ball that is no longer live is left alone, so a second contact cannot restart the burst or
    // the timer.
    if (!live) return;
    LinearProjectile::Explode();
    if (light) light->enabled = false;
    Explosion->restart();
    // The node has to outlast the hit for `explosiontime`, or the particles would vanish with it.
    DespawnTimer->start(explosiontime);
}

// --- flame wall ----------------------------------------------------------------------------

AzulmancerSkill1::AzulmancerSkill1() : Carrier("AzulmancerSkill1") {
    // The wall's one area finds what stands in the flames.
    InteractArea = HitArea;
    // InteractArea and HitArea are the same node, so the name and the box apply to both. The box
    // is 48 px wide and rises 100 px from the wall's origin.
    InteractArea->set_name("InteractArea");
    InteractArea->shapes = {eng::Shape2D::box({-24, -100, 48, 100})};
    Embers = add_emitter("Embers", true);
    Embers->position = {0, -30};
    Embers->emission_box = {16, 24};
    Embers->direction = {0, -1};
    Embers->spread = 0.35f;
    Embers->gravity = {0, -80};
    animation = make_child<eng::AnimationPlayer>("AnimationPlayer");
    animation->animation_finished.connect(static_cast<eng::Node*>(this), [this](const std::string&) { queue_free(); });
}

void AzulmancerSkill1::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"amount", &amount});
    out.push_back({"direction", &direction});
    out.push_back({"maxwalls", &maxwalls});
}

void AzulmancerSkill1::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    Carrier::configure(data, problems);
    if (data.contains("animations")) {
        if (data["animations"].is_object())
            animation->load_library(data["animations"]);
        else
            problems.push_back("\"animations\" is not an object");
    }
    if (!animation->has("Standard")) problems.push_back("no animation \"Standard\"; the wall goes at once");
}

void AzulmancerSkill1::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                     eng::Vec2 location, int currentwall, int dir) {
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    Connect_Damage(src);
    set_global_position(location);
    amount = currentwall;
    direction = dir < 0 ? -1 : 1;
    sprite->flip_h = direction < 0;
    // Removal hangs on the animation's end signal. Without "Standard" that would never come, so
    // the wall is freed at once.
    if (animation->has("Standard"))
        animation->play("Standard");
    else
        queue_free();
}

void AzulmancerSkill1::Create_New_Wall() {
    // `amount` is this wall's number in the chain. A chain begun at 0 with maxwalls 3 makes walls
    // 0, 1, 2 and 3, and the last one emits nothing.
    if (amount < maxwalls) NewWall.emit(direction, global_position() + eng::Vec2{32.f * float(direction), 0}, amount + 1);
}

void AzulmancerSkill1::Hit_Check() {
    Targets targets = enemies_in(InteractArea);
    if (!targets.empty()) Send_Damage(targets);
}

void AzulmancerSkill1::carrier_step(double) {
    double length = animation->length();
    // Progress from 0 to 1; an animation of no length counts as finished, which avoids dividing by
    // zero. The flames rise over the first 15 percent and fade over the last 30, so at 0.075 they
    // have half their height and at 0.85 half their opacity.
    double t = length > 0 ? animation->position() / length : 1;
    float rise = float(std::min(1.0, t / 0.15));
    float fade = float(std::clamp((1.0 - t) / 0.3, 0.0, 1.0));
    // The wall's number shifts the phase, so neighbouring walls do not pulse in step.
    float flicker = 1 + 0.06f * float(std::sin(t * 60 + amount));
    sprite->stretch = {flicker * (0.6f + 0.4f * rise), rise * flicker};
    sprite->modulate.a = fade;
    if (light) light->energy = fade;
    Embers->emitting = t < 0.75;
}

bool AzulmancerSkill1::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<AzulmancerSkill1> table = [] {
        eng::MethodTable<AzulmancerSkill1> t;
        t.add("Create_New_Wall", [](AzulmancerSkill1& w, const nlohmann::json&) { w.Create_New_Wall(); });
        t.add("Hit_Check", [](AzulmancerSkill1& w, const nlohmann::json&) { w.Hit_Check(); });
        return t;
    }();
    // The wall's own names are tried first; Carrier is asked only when none matches.
    return table.call(*this, method, args) || Carrier::call(method, args);
}

}  // namespace vethrim
