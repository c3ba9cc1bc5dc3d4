// Effects that wait, then strike an area once: lightning, the powder blast,
// the death explosion, and the falling star that explodes where it lands.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

namespace {
// Starts fast and settles slowly: 0.5 already gives 0.875. Lightning passes in a time that keeps
// growing after the fade, and the clamp turns that into a steady 1.
double ease_out_cubic(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - std::pow(1 - t, 3);
}
}  // namespace

// Builds the sensing circles shared by the effect classes. The mask looks for hurt boxes, so
// overlaps come back as areas and owner_of is needed to reach the character behind them.
eng::Area* ItemEffect::add_area(const std::string& name, float radius) {
    auto* a = make_child<eng::Area>(name);
    a->add_circle({0, 0}, radius);
    a->collision_layer = layers::Carriers;
    a->collision_mask = layers::HurtBox;
    a->monitorable = false;
    return a;
}

eng::Timer* ItemEffect::add_timer(const std::string& name, double seconds, bool one_shot) {
    return make_child<eng::Timer>(name, seconds, one_shot);
}

// The restart lets the same emitter be used again and again, as CrowTotem does on each of its
// ticks. A null emitter is ignored.
void ItemEffect::burst(eng::ParticleEmitter* e) {
    if (!e) return;
    e->one_shot = true;
    e->emitting = true;
    e->restart();
}

// --- Lightning ------------------------------------------------------------------------------------

Lightning::Lightning() : ItemEffect("Lightning") {
    // Both the warning ring and the bolt come from _draw, so the placeholder sprite stays hidden.
    sprite->visible = false;
    HitArea->set_disabled(true);
    InteractArea = add_area("InteractArea", 90);
    DelayTimer = add_timer("DelayTimer", 0.6);
    DamageTimer = add_timer("DamageTimer", 0.05);
    ChangeTimer = add_timer("ChangeTimer", 0.6);
    Warning = add_emitter("Warning", false);
    WarningGlow = add_emitter("WarningGlow", false);
    Explosion = add_emitter("Explosion", false);
    Warning->color_start = {0.55f, 0.8f, 1, 1};
    Warning->color_end = {0.55f, 0.8f, 1, 0};
    Warning->emission_box = {80, 4};
    Warning->direction = {0, -1};
    WarningGlow->color_start = {1, 1, 1, 0.8f};
    WarningGlow->color_end = {0.4f, 0.6f, 1, 0};
    WarningGlow->size_start = 10;
    Explosion->color_start = {0.85f, 0.95f, 1, 1};
    Explosion->color_end = {0.3f, 0.5f, 1, 0};
    Explosion->amount = 40;
    Explosion->spread = 3.1f;
    Explosion->speed_min = 150, Explosion->speed_max = 400;
    light = make_child<eng::Light2D>("Light");
    light->color = {0.6f, 0.8f, 1, 1};
    light->radius = 220;
    light->energy = 0;
    Sound = add_sound("Sound");
    Sound->stream = "AUDIO/Lightning";
    Sound->pitch_scale = float(eng::rng().randf_range(0.9, 1.1));
    Sound->volume_db = float(eng::rng().randf_range(-3.0, 3.0));
    // The timers form a chain. DelayTimer gives 0.6 s of warning and then calls strike, which
    // starts the other two: DamageTimer marks the hit 0.05 s later and ChangeTimer frees the node
    // after 0.6 s.
    DelayTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { strike(); });
    DamageTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { hit_pending_ = true; });
    ChangeTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
}

void Lightning::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"totaldamage", &totaldamage});
    out.push_back({"struck", &struck});
}

void Lightning::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                              eng::Vec2 targetposition, double total) {
    // Without a source no timer is started, so the strike never comes.
    if (!src) return;
    set_coefficients(proc, damagemod, weight, knockback);
    Connect_Damage(src);
    set_global_position(targetposition);
    totaldamage = total;
    damage = total;
    DelayTimer->start();
    Warning->emitting = true;
    WarningGlow->emitting = true;
    WarningGlow->one_shot = false;
    Warning->one_shot = false;
}

// Points are relative to the strike position. Ten jittered ones come down from about -1000 to
// about -100, and a last one at exactly zero makes the bolt end on its target.
void Lightning::Make_Bolt() {
    auto& rng = eng::rng();
    bolt.clear();
    branches.clear();
    for (int i = 0; i < 10; ++i)
        bolt.push_back({float(rng.randf_range(-100, 100)), float(-1000 + 100 * i + rng.randf_range(-20, 20))});
    bolt.push_back({0, 0});
    const int starts[3] = {3, 5, 7};
    // Upper limits for the points of a branch, its starting point included. Branches that leave
    // the bolt lower down get fewer, so they end well above the ground: the lowest starts near
    // -300 and drops 140 at most.
    const int most[3] = {6, 5, 4};
    for (int b = 0; b < 3; ++b) {
        eng::Vec2 from = bolt[size_t(starts[b])];
        // Sends the branch outward, away from the centre line: one that leaves the bolt at x -30
        // goes left.
        float d = from.x < 0 ? -1.f : 1.f;
        int count = int(rng.randi_range(3, most[b]));
        std::vector<eng::Vec2> branch{from};
        for (int j = 1; j < count; ++j) {
            float u1 = float(rng.randf_range(-40, 40)), u2 = float(rng.randf_range(-40, 40));
            // Each point advances 40 on both axes with at most 20 of jitter either way, so a
            // branch never doubles back on itself.
            branch.push_back(from + eng::Vec2{d * (40.f * j + 0.5f * u1), 40.f * j + 0.5f * u2});
        }
        branches.push_back(std::move(branch));
    }
}

void Lightning::strike() {
    struck = true;
    DamageTimer->start();
    // The shape is rolled once here and kept, so the bolt holds still while it fades. It must
    // exist before the next draw, which shows the bolt as soon as struck is set.
    Make_Bolt();
    boltfade = 0;
    burst(Explosion);
    ChangeTimer->start();
    Warning->emitting = false;
    WarningGlow->emitting = false;
    Sound->play();
}

void Lightning::carrier_step(double dt) {
    if (struck) {
        boltfade += dt;
        // Falls from 1.25 to 0 in 0.2 s, most of it early: after 0.1 s about 0.16 is left.
        light->energy = float(1.25 * (1 - ease_out_cubic(boltfade / 0.2)));
    }
    // The strike resolves after the step the damage timer ended in, on the overlaps of that step.
    if (hit_pending_) {
        hit_pending_ = false;
        Targets hits;
        for (eng::Area* a : InteractArea->overlapping_areas()) {
            Character* c = owner_of(a);
            // A character may overlap with more than one area, so the list is checked to keep the
            // strike to one hit each. The test here is other_faction, not the enemies_in used by
            // the other blasts.
            if (other_faction(c) && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
        }
        Send_Damage(hits);
    }
}

void Lightning::_draw(eng::DrawList& out) {
    eng::Vec2 at = global_position();
    if (!struck) {
        // The warning: a pale ring where it will strike.
        out.add(eng::CircleCmd{at, 80, {0.5f, 0.75f, 1, 0.35f}, false}, 5);
        return;
    }
    // The same curve as the light, so bolt and glow vanish together. After 0.1 s k is 0.125 and
    // the main width is down from 20 to 2.5.
    double k = 1 - ease_out_cubic(boltfade / 0.2);
    if (k <= 0) return;
    float main = float(20 * k), side = float(15 * k);
    eng::Color glow{0.55f, 0.75f, 1, float(0.5 * k)}, core{1, 1, 1, float(k)};
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // bolt.
    for (size_t i = 0; i + 1 < bolt.size(); ++i) {
        out.add(eng::LineCmd{at + bolt[i], at + bolt[i + 1], glow, main * 1.6f}, 6);
        out.add(eng::LineCmd{at + bolt[i], at + bolt[i + 1], core, main * 0.5f}, 7);
    }
    for (auto& b : branches)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            out.add(eng::LineCmd{at + b[j], at + b[j + 1], glow, side}, 6);
            out.add(eng::LineCmd{at + b[j], at + b[j + 1], core, side * 0.4f}, 7);
        }
    out.add(eng::CircleCmd{at, float(40 * 1.5 * k), {0.8f, 0.9f, 1, float(0.8 * k)}, true}, 7);
}

// --- Powder blast ---------------------------------------------------------------------------------

PowderBlast::PowderBlast() : ItemEffect("PowderBlast") {
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {28, 28};
    sprite->base_color = {1, 0.55f, 0.15f};
    HitArea->set_disabled(true);
    damagecoef = 0.6;
    InteractionArea = add_area("InteractionArea", 70);
    Timer = add_timer("Timer", 0.6);
    Timer2 = add_timer("Timer2", 0.15);
    ExplosionParticles = add_emitter("ExplosionParticles", false);
    ExplosionParticles->color_start = {1, 0.8f, 0.3f, 1};
    ExplosionParticles->color_end = {0.4f, 0.2f, 0.1f, 0};
    ExplosionParticles->amount = 36;
    ExplosionParticles->spread = 3.1f;
    ExplosionParticles->speed_min = 120, ExplosionParticles->speed_max = 320;
    ExplosionParticles->size_start = 9;
    AreaParticles = add_emitter("AreaParticles", false);
    AreaParticles->color_start = {0.35f, 0.3f, 0.28f, 0.8f};
    AreaParticles->color_end = {0.2f, 0.2f, 0.2f, 0};
    AreaParticles->emission_box = {50, 50};
    AreaParticles->amount = 24;
    AreaParticles->size_start = 14;
    Sound = add_sound("Sound");
    Sound->stream = "AUDIO/Explosion";
    // Timer2 runs first: it is the 0.15 s fuse. Timer is started by Explode and leaves 0.6 s for
    // the particles before the node is freed.
    Timer2->timeout.connect(static_cast<eng::Node*>(this), [this] { Explode(); });
    Timer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
}

void PowderBlast::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"exploded", &exploded});
}

void PowderBlast::Set_Position(double x, double y, Character* src, double coefficient) {
    set_global_position({float(x), float(y)});
    // The source is held as a handle because it may be gone when the fuse ends. Its faction is
    // copied now, so the blast still knows its side in that case.
    pending_ = eng::Handle<Character>(src);
    damagecoef = coefficient;
    if (src) faction = src->faction;
    Timer2->start();
}

void PowderBlast::Explode() {
    // Lets the blast go off only once, even if Explode is called directly as well as by the fuse.
    if (exploded) return;
    exploded = true;
    live = false;
    sprite->visible = false;
    burst(ExplosionParticles);
    burst(AreaParticles);
    Sound->play();
    if (Character* src = pending_.get()) Connect_Damage(src);
    // Going by the argument order in DeathExplosion::Explode, the three closing zeros mean no
    // knockback, weight or proc. The hit is made even when the source has gone.
    Hit(enemies_in(InteractionArea), 0, damagecoef, 0, 0, 0);
    Timer->start();
}

// --- Death explosion ------------------------------------------------------------------------------

DeathExplosion::DeathExplosion() : ItemEffect("DeathExplosion") {
    sprite->visible = false;
    HitArea->set_disabled(true);
    // The radius is the same 110 that _draw uses for its rings. Change both together, or the
    // warning will no longer show the true reach.
    ExplosionArea = add_area("ExplosionArea", 110);
    ExplodeTimer = add_timer("ExplodeTimer", 0.9);
    RemoveTimer = add_timer("RemoveTimer", 0.8);
    Warning = add_emitter("Warning", false);
    Warning->color_start = {1, 0.25f, 0.1f, 0.9f};
    Warning->color_end = {1, 0.6f, 0.1f, 0};
    Warning->direction = {0, 1};
    Warning->spread = 3.1f;
    Warning->emission_box = {100, 100};
    Warning->speed_min = 10, Warning->speed_max = 30;
    Warning->gravity = {0, 0};
    ExplosionParticles = add_emitter("ExplosionParticles", false);
    ExplosionParticles->color_start = {1, 0.7f, 0.2f, 1};
    ExplosionParticles->color_end = {0.6f, 0.1f, 0.05f, 0};
    ExplosionParticles->amount = 60;
    ExplosionParticles->spread = 3.1f;
    ExplosionParticles->speed_min = 200, ExplosionParticles->speed_max = 500;
    ExplosionParticles->size_start = 12;
    Sound1 = add_sound("Sound1");
    Sound1->stream = "AUDIO/Explosion";
    Sound2 = add_sound("Sound2");
    Sound2->stream = "AUDIO/ExplosionDebris";
    // ExplodeTimer gives 0.9 s of warning; Explode then starts RemoveTimer, which keeps the node
    // 0.8 s longer for the flash and particles.
    ExplodeTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { Explode(); });
    RemoveTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
}

void DeathExplosion::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"totaldamage", &totaldamage});
    out.push_back({"exploded", &exploded});
}

void DeathExplosion::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                   Character* src, double total, eng::Vec2 startposition) {
    // A null source does not stop the set-up: the warning and the explosion still play, and
    // Explode leaves out the damage.
    set_global_position(startposition);
    set_coefficients(proc, damagemod, weight, knockback);
    totaldamage = total;
    Connect_Damage(src);
    Warning->one_shot = false;
    Warning->emitting = true;
    ExplodeTimer->start();
}

void DeathExplosion::Explode() {
    if (exploded) return;
    exploded = true;
    Sound1->play();
    Sound2->play();
    Warning->emitting = false;
    burst(ExplosionParticles);
    // A source that is gone leaves nothing to resolve the damage with.
    if (source) Hit(enemies_in(ExplosionArea), 0, damagecoef, knockbackcoef, weightcoef, proccoef);
    // Started whether or not damage was dealt, since this timer is what frees the node.
    RemoveTimer->start();
}

void DeathExplosion::_draw(eng::DrawList& out) {
    eng::Vec2 at = global_position();
    if (!exploded) {
        double left = ExplodeTimer->time_left(), full = std::max(0.01, ExplodeTimer->wait_time);
        // The filled disc grows to meet the ring as the time runs out: with 0.45 s of 0.9 left,
        // grow is 0.5 and the radius 55. The floor of 0.01 guards against dividing by a zero wait
        // time.
        float grow = float(1 - left / full);
        out.add(eng::CircleCmd{at, 110, {1, 0.2f, 0.1f, 0.25f}, false}, 5);
        out.add(eng::CircleCmd{at, 110 * grow, {1, 0.3f, 0.1f, 0.2f}, true}, 5);
    } else {
        double left = RemoveTimer->time_left(), full = std::max(0.01, RemoveTimer->wait_time);
        // Runs from 1 down to 0, so the flash widens from 110 to 132 while its opacity falls from
        // 0.5 to nothing.
        float k = float(left / full);
        out.add(eng::CircleCmd{at, 110 * (1.2f - 0.2f * k), {1, 0.75f, 0.3f, 0.5f * k}, true}, 6);
    }
}

// --- Falling star ---------------------------------------------------------------------------------

FallingStar::FallingStar() : ItemEffect("StarInaBottle") {
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {34, 34};
    sprite->base_color = {1, 0.95f, 0.55f};
    sprite->outline = {1, 1, 1, 1};
    HitArea->shapes.clear();
    HitArea->add_circle({0, 0}, 20);
    ExplosionArea = add_area("ExplosionArea", 120);
    ExplosionTimer = add_timer("ExplosionTimer", 0.1);
    LifetimeTimer = add_timer("LifetimeTimer", 3.0);
    Trail = add_emitter("Trail", true);
    Trail->color_start = {1, 0.95f, 0.6f, 1};
    Trail->color_end = {1, 0.6f, 0.2f, 0};
    Trail->amount = 30;
    Trail->size_start = 10;
    Trail->direction = {0, -1};
    ExplosionParticles = add_emitter("ExplosionParticles", false);
    ExplosionParticles->color_start = {1, 1, 0.7f, 1};
    ExplosionParticles->color_end = {1, 0.5f, 0.1f, 0};
    ExplosionParticles->amount = 50;
    ExplosionParticles->spread = 3.1f;
    ExplosionParticles->speed_min = 200, ExplosionParticles->speed_max = 500;
    ExplosionParticles->size_start = 12;
    light = make_child<eng::Light2D>("Light");
    light->color = {1, 0.9f, 0.5f, 1};
    light->radius = 160;
    Sound = add_sound("Sound");
    Sound->stream = "AUDIO/Explosion";
    // Explode starts this timer, so the area damage lands 0.1 s after the star bursts.
    ExplosionTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { Damage_Signal(); });
    // A star that meets no suitable terrain still explodes when its three seconds are up.
    LifetimeTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { Explode(); });
}

void FallingStar::list_fields(std::vector<CarrierField>& out) {
    ItemEffect::list_fields(out);
    out.push_back({"totaldamage", &totaldamage});
    out.push_back({"fallspeed", &fallspeed});
    out.push_back({"height", &height});
    out.push_back({"spread", &spread});
    out.push_back({"landingreach", &landingreach});
    out.push_back({"exploded", &exploded});
}

// Makes Damage_Signal reachable by name as well as through ExplosionTimer; other names go on to
// the base class.
bool FallingStar::call(const std::string& method, const nlohmann::json& args) {
    if (method == "Damage_Signal") {
        Damage_Signal();
        return true;
    }
    return ItemEffect::call(method, args);
}

void FallingStar::Set_Variables(double total, Character* src, eng::Vec2 at) {
    if (!src) return;
    totaldamage = total;
    location = at;
    Connect_Damage(src);
    set_coefficients(0, 1, 1, 1);
    // The start is shifted sideways but the velocity still aims at location, so the star falls at
    // a slant. For a target at (500, 300), a height of 600 and a shift of 50, it starts at (550,
    // -300) and heads down to the left.
    set_global_position({float(at.x + eng::rng().randf_range(-spread, spread)), float(at.y - height)});
    velocity = (location - global_position()).normalized() * float(fallspeed);
    face(velocity);
    falling = true;
    LifetimeTimer->start();
}

void FallingStar::carrier_step(double dt) {
    if (!falling) {
        // After the burst the velocity is the upward 100 set by Explode, so the remains drift up
        // until the node is freed. A star not yet launched stays where it is.
        if (exploded) set_global_position(global_position() + velocity * float(dt));
        return;
    }
    set_global_position(global_position() + velocity * float(dt));
    eng::Vec2 at = global_position();
    bool in_terrain = tree() && tree()->physics().is_solid_at(at);
    // Platforms high above the target are fallen through.
    if (in_terrain && (at.distance_to(location) <= landingreach || at.y > location.y)) Explode();
}

void FallingStar::on_area_entered(eng::Area* area) {
    Character* c = owner_of(area);
    if (!falling || !other_faction(c)) return;
    // A character is struck once by the falling body, and the star falls on. The explosion does
    // not consult struck_, so the same character can be hit again by the blast.
    if (std::find(struck_.begin(), struck_.end(), c) != struck_.end()) return;
    struck_.emplace_back(c);
    Hit({c}, 0, 1, 1, 1, 0);
}

void FallingStar::Explode() {
    // Terrain and LifetimeTimer can both lead here; the first to arrive wins.
    if (exploded) return;
    exploded = true;
    falling = false;
    live = false;
    velocity = {0, -100};
    sprite->visible = false;
    Trail->emitting = false;
    LifetimeTimer->stop();
    burst(ExplosionParticles);
    Sound->play();
    ExplosionTimer->start();
}

// The one-time rule sits in Explode, not here, so each call deals the area damage again and
// restarts DespawnTimer.
void FallingStar::Damage_Signal() {
    Hit(enemies_in(ExplosionArea), totaldamage, 1, 0, 50, 0);
    DespawnTimer->start(0.6);
}

void FallingStar::on_despawn() {
    // A star still in the air ignores the despawn, so it is not removed before it has exploded.
    if (exploded) queue_free();
}

}  // namespace vethrim
