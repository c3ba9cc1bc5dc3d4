// Effects that hold a place and act on a rhythm: the sweeping laser and the
// crow totem.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

namespace {
using eng::kDeg;
}

// --- Laser ----------------------------------------------------------------------------------------

Laser::Laser() : ItemEffect("Laser") {
    sprite->shape = eng::PlaceholderShape::Circle;
    sprite->size = {26, 26};
    sprite->base_color = {0.6f, 1, 0.4f};
    sprite->outline = {1, 1, 1, 1};
    // The beam hurts through HitBox instead, whose circles cast_beam lays out again on each
    // casting step.
    HitArea->set_disabled(true);
    HitBox = add_area("HitBox", 10);
    AttackDuration = add_timer("AttackDuration", 1.8);
    AttackTick = add_timer("AttackTick", 0.12);
    CastingParticles = add_emitter("CastingParticles", false);
    BeamParticles = add_emitter("BeamParticles", false);
    CollisionSparks = add_emitter("CollisionSparks", false);
    CastingParticles->color_start = {0.7f, 1, 0.5f, 1};
    CastingParticles->color_end = {0.3f, 0.8f, 0.2f, 0};
    CastingParticles->spread = 3.1f;
    BeamParticles->color_start = {0.8f, 1, 0.6f, 0.8f};
    BeamParticles->color_end = {0.4f, 0.9f, 0.3f, 0};
    CollisionSparks->color_start = {1, 1, 0.7f, 1};
    CollisionSparks->color_end = {1, 0.6f, 0.2f, 0};
    CollisionSparks->spread = 1.2f;
    light = make_child<eng::Light2D>("Light");
    light->color = {0.6f, 1, 0.4f, 1};
    light->radius = 120;
    Sound = add_sound("Sound");
    Sound->stream = "AUDIO/Laser";
    AttackTick->timeout.connect(static_cast<eng::Node*>(this), [this] { tick(); });
    // The node is not freed at once: the beam still needs 0.1 s to narrow and the sound 0.2 s to
    // fade, so DespawnTimer is started instead.
    AttackDuration->timeout.connect(static_cast<eng::Node*>(this), [this] {
        set_casting(false);
        AttackTick->stop();
        DespawnTimer->start();
    });
}

// The entries are built from the addresses of this object's members, so they must not be used
// after it is gone.
void Laser::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"rotating", &rotating});
    out.push_back({"manualposition", &manualposition});
    out.push_back({"manualduration", &manualduration});
    out.push_back({"manualtick", &manualtick});
    out.push_back({"length", &length});
    out.push_back({"casting", &casting});
    out.push_back({"ticks", &ticks});
}

void Laser::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                          double total, eng::Vec2 targetposition, eng::Vec2 summonposition, double seconds) {
    // Without a source nothing is armed: start_pending_ stays as it was and carrier_step begins no
    // attack.
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    totaldamage = total;
    damage = total;
    Connect_Damage(src);
    if (!manualposition) set_global_position(summonposition);
    duration = seconds;
    AttackDuration->wait_time = seconds;
    // Spreads fifteen ticks over the attack. For 1.8 s that is 0.12 s, the same interval the
    // constructor sets.
    if (!manualtick) AttackTick->wait_time = seconds / 15;
    target_ = targetposition;
    // The start is left to the next carrier_step, where start_attack takes its aim from the
    // position the node has by then.
    start_pending_ = true;
}

void Laser::start_attack() {
    direction = eng::rng().randi_range(0, 1) == 0 ? -1 : 1;
    // With manualduration the timer never runs, so the beam lasts until disable_attack or another
    // set_casting(false).
    if (!manualduration) AttackDuration->start();
    if (rotating) {
        // Begins 6 degrees to one side of the target. carrier_step then turns 12 degrees over the
        // duration, so the beam crosses the target halfway: aimed at 30 degrees with direction 1,
        // it sweeps from 24 to 36.
        rotation = (target_ - global_position()).angle() - float(direction) * 6 * kDeg;
        apply_rotation();
    }
    set_casting(true);
    AttackTick->start();
}

void Laser::set_casting(bool on) {
    // A repeated call with the same state must not restart the sound or the width change.
    if (casting == on) return;
    casting = on;
    CastingParticles->emitting = on;
    CastingParticles->one_shot = !on;
    BeamParticles->emitting = on;
    BeamParticles->one_shot = !on;
    // The change starts from the present width. A beam shut off while only 5 wide narrows from 5
    // to 0 instead of jumping to 10 first.
    widthfrom_ = beamwidth;
    widthto_ = on ? 10 : 0;
    widthtime_ = 0;
    widthlen_ = on ? 0.2 : 0.1;
    if (on) {
        Sound->volume_db = -6;
        Sound->play();
    } else {
        CollisionSparks->emitting = false;
        fade_sound(Sound, 0.2);
    }
}

// Unlike the end of AttackDuration, this does not start DespawnTimer, so the node stays in place
// after the beam closes.
void Laser::disable_attack() {
    set_casting(false);
    AttackDuration->stop();
    AttackTick->stop();
}

void Laser::tick() {
    // A tick that falls due once the attack has run out must neither hurt nor restart itself. A
    // manual beam is exempt, as its duration timer is never started.
    if (!manualduration && AttackDuration->is_stopped()) return;
    ++ticks;
    Send_Damage(enemies_in(HitBox));
    AttackTick->start();
}

void Laser::cast_beam() {
    eng::Vec2 from = global_position();
    eng::Vec2 dir = eng::Vec2{1, 0}.rotated(rotation);
    eng::Vec2 to = from + dir * float(length);
    std::optional<eng::RayHit> hit;
    // The ray asks for terrain only, so characters do not shorten the beam. Outside a tree there
    // is nothing to query and the full length is used.
    if (tree()) hit = tree()->physics().intersect_ray(from, to, 0, eng::RayTerrain);
    if (hit) {
        to = hit->point;
        CollisionSparks->set_global_position(to);
        CollisionSparks->direction = hit->normal;
        CollisionSparks->one_shot = false;
        CollisionSparks->emitting = true;
    } else {
        CollisionSparks->emitting = false;
    }
    beamend = to - from;
    // The hit segment: a row of circles from the origin to the end of the beam.
    HitBox->shapes.clear();
    float len = beamend.length();
    // Circles of radius 10 set 16 apart overlap, which leaves no gap along the beam. A length of
    // 40 gives centres at 0, 16 and 32; a length of zero still gives one at the origin.
    for (float d = 0; d <= len; d += 16) HitBox->add_circle(dir * d, 10);
    BeamParticles->emission_box = {len / 2, 3};
    BeamParticles->position = dir * (len / 2);
}

void Laser::carrier_step(double dt) {
    if (start_pending_) {
        start_pending_ = false;
        start_attack();
    }
    // Comes before the casting check, because the beam must go on narrowing after it has been
    // switched off. The min makes the last step land exactly on widthto_.
    if (widthlen_ > 0 && widthtime_ < widthlen_) {
        widthtime_ = std::min(widthlen_, widthtime_ + dt);
        beamwidth = widthfrom_ + (widthto_ - widthfrom_) * (widthtime_ / widthlen_);
    }
    if (!casting) return;
    // The duration check guards the division. Over 1.8 s, a step of 0.15 s turns the beam by 1
    // degree.
    if (rotating && duration > 0) {
        rotation += float(direction * 12.0 / duration * dt) * kDeg;
        apply_rotation();
    }
    cast_beam();
}

void Laser::on_despawn() { queue_free(); }

// beamend keeps the value of the last cast, so the closing beam fades in place. A wide tinted line
// goes under a thin bright core.
void Laser::_draw(eng::DrawList& out) {
    if (beamwidth <= 0.01) return;
    eng::Vec2 from = global_position();
    float w = float(beamwidth);
    out.add(eng::LineCmd{from, from + beamend, {0.5f, 1, 0.35f, 0.45f}, w * 2.2f}, 6);
    out.add(eng::LineCmd{from, from + beamend, {0.95f, 1, 0.85f, 1}, w * 0.6f}, 7);
}

// --- Crow totem -----------------------------------------------------------------------------------

CrowTotem::CrowTotem() : ItemEffect("CrowTotem") {
    sprite->shape = eng::PlaceholderShape::Pillar;
    sprite->size = {26, 70};
    sprite->offset = {0, -35};
    sprite->base_color = {0.18f, 0.16f, 0.24f};
    sprite->outline = {0.5f, 0.35f, 0.9f, 1};
    HitArea->set_disabled(true);
    InteractArea = add_area("InteractArea", 100);
    // The last argument makes this timer repeat, so target_tick needs no restart of its own.
    TargetTimer = add_timer("TargetTimer", 1.0, false);
    DespawnTimer->wait_time = 8;
    Cast = add_emitter("Cast", false);
    Cast->color_start = {0.6f, 0.4f, 1, 1};
    Cast->color_end = {0.2f, 0.1f, 0.4f, 0};
    Cast->amount = 20;
    Cast->spread = 3.1f;
    Sound = add_sound("Sound");
    Sound->stream = "AUDIO/CrowTotem";
    TargetTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { target_tick(); });
}

void CrowTotem::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"radius", &radius});
    out.push_back({"bleedstacks", &bleedstacks});
    out.push_back({"freezingstacks", &freezingstacks});
    out.push_back({"poisonstacks", &poisonstacks});
    out.push_back({"burnstacks", &burnstacks});
}

void CrowTotem::Set_Variables(int bleed, int freeze, int poison, int burn, double sourceburndamage, Character* src,
                              eng::Vec2 summonposition) {
    // Without a source the totem stays unarmed, and both target_tick and _draw do nothing.
    if (!src) return;
    faction = src->faction;
    source = eng::Handle<Character>(src);
    // Tier 0 and tier 1 both give 100, tier 3 gives 300. The circle made in the constructor is
    // replaced below so that the area matches the radius that _draw shows.
    radius = 100.0 * std::max(1, game_variables().player1azultier);
    InteractArea->shapes.clear();
    InteractArea->add_circle({0, 0}, float(radius));
    set_global_position(summonposition);
    bleedstacks = bleed, freezingstacks = freeze, poisonstacks = poison, burnstacks = burn;
    burndamage = sourceburndamage;
    armed = true;
    TargetTimer->start();
    DespawnTimer->start();
}

// Picks the nearest enemy in the area and applies the stacks to that one alone. Between equal
// distances the one met first wins.
void CrowTotem::target_tick() {
    if (!armed) return;
    Character* best = nullptr;
    float bestd = 0;
    for (Character* c : enemies_in(InteractArea)) {
        float d = c->global_position().distance_to(global_position());
        if (!best || d < bestd) best = c, bestd = d;
    }
    // With no enemy in reach there is no effect or sound, and lasttarget keeps the previous
    // victim.
    if (!best) return;
    lasttarget = eng::Handle<Character>(best);
    if (bleedstacks) best->Apply_Bleed(bleedstacks);
    if (poisonstacks) best->Apply_Poison(poisonstacks);
    if (freezingstacks) best->Apply_Freeze(freezingstacks);
    // Burn also carries its damage, fixed when the totem was set up, while the other three pass
    // stacks alone.
    if (burnstacks) best->Apply_Burn(burndamage, burnstacks);
    Cast->set_global_position(best->global_position() + best->bufflocation);
    burst(Cast);
    Sound->play();
}

void CrowTotem::_draw(eng::DrawList& out) {
    if (!armed) return;
    out.add(eng::CircleCmd{global_position(), float(radius), {0.55f, 0.35f, 1, 0.25f}, false}, 4);
    // The handle is resolved on each draw, since the target may have gone since the last tick. The
    // line is drawn even if the target has walked out of the radius.
    if (Character* t = lasttarget.get())
        out.add(eng::LineCmd{global_position() + eng::Vec2{0, -60}, t->global_position() + t->bufflocation,
                             {0.6f, 0.4f, 1, 0.35f}, 3},
                5);
}

}  // namespace vethrim
