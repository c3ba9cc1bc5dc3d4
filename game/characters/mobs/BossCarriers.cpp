/*
 * Implements four boss attack objects built on Carrier, together with the ray and the line that
 * their beams use. Set_Variables gives an object its coefficients, damage and source; carrier_step
 * then moves it, timers end its phases, and Send_Damage delivers the hits. BeamRay finds where a
 * beam stops at terrain and who stands along it, and BeamLine draws the result. Cross steers four
 * KeeperLaser children by writing their angles, while a WitchFireBolt with summoner set spawns
 * further bolts.
 */
#include "game/characters/mobs/BossCarriers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

using eng::kDeg;

eng::Vec2 from_angle(float a) { return {std::cos(a), std::sin(a)}; }

// The comparisons are strict, so a point exactly on the edge is outside. Shapes are stored
// relative to their area, hence the shift by at.
bool point_in(const eng::Shape2D& s, eng::Vec2 at, eng::Vec2 p) {
    if (s.kind == eng::Shape2D::Kind::Circle) return (p - (at + s.center)).length() < s.radius;
    eng::Rect2 r = s.rect;
    r.pos += at;
    return p.x > r.pos.x && p.x < r.pos.x + r.size.x && p.y > r.pos.y && p.y < r.pos.y + r.size.y;
}

bool segment_meets(const eng::Shape2D& s, eng::Vec2 at, eng::Vec2 from, eng::Vec2 to) {
    // Testing the end points first makes a segment that lies wholly inside the shape count,
    // whatever the crossing tests below make of it.
    if (point_in(s, at, from) || point_in(s, at, to)) return true;
    eng::Vec2 d = to - from;
    if (s.kind == eng::Shape2D::Kind::Circle) return eng::segment_circle(from, d, at + s.center, s.radius).has_value();
    eng::Rect2 r = s.rect;
    r.pos += at;
    return eng::segment_rect(from, d, r).has_value();
}

}  // namespace

// --- the ray ------------------------------------------------------------------------------------

BeamRay BeamRay::cast(const eng::Node& probe, eng::Vec2 from, float angle, float reach) {
    // Starts as an open ray of full reach, and terrain shortens it. From (0, 0) at angle 0 with
    // reach 900, a wall at x = 300 moves the end to (300, 0). An empty hitpoint means nothing
    // blocked the ray, which is also the result when probe is in no tree.
    BeamRay r;
    r.from = from;
    r.to = from + from_angle(angle) * reach;
    if (eng::SceneTree* t = probe.tree()) {
        if (auto hit = t->physics().intersect_ray(r.from, r.to, layers::Terrain, eng::RayTerrain)) {
            r.to = hit->point;
            r.hitpoint = hit->point;
            r.normal = hit->normal;
        }
    }
    return r;
}

Targets BeamRay::crossed(const eng::Node& probe) const {
    Targets out;
    eng::SceneTree* t = probe.tree();
    if (!t) return out;
    // The box is grown by 1 on each side because a level or upright beam would otherwise give one
    // without thickness. A ray from (0, 50) to (300, 50) queries a box 302 wide and 2 high; the
    // exact test per shape follows below.
    eng::Vec2 lo{std::min(from.x, to.x) - 1, std::min(from.y, to.y) - 1};
    eng::Vec2 hi{std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
    for (eng::Node* n : t->physics().query_rect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, layers::HurtBox, eng::RayAreas)) {
        auto* area = dynamic_cast<eng::Area*>(n);
        Character* owner = Carrier::owner_of(area);
        // A character with several hurt boxes is listed once, so one tick cannot damage it twice.
        if (!owner || std::find(out.begin(), out.end(), owner) != out.end()) continue;
        eng::Vec2 at = area->global_position();
        for (auto& s : area->shapes)
            if (segment_meets(s, at, from, to)) {
                // The search above guards only between areas; the break keeps a second shape of
                // the same area from adding the owner again.
                out.push_back(owner);
                break;
            }
    }
    return out;
}

void BeamLine::_draw(eng::DrawList& out) {
    // A closed beam disappears through this test; without it the core, which is at least 1 wide,
    // would still be drawn.
    if (width <= 0.01f) return;
    eng::Vec2 a = global_position();
    eng::Vec2 b = a + end;
    // Three strokes go from wide to narrow: a faint glow, the body and the core. At width 10 they
    // are 22, 10 and 3.5 wide.
    out.add(eng::LineCmd{a, b, color.with_alpha(0.35f), width * 2.2f}, z_index);
    out.add(eng::LineCmd{a, b, color, width}, z_index);
    out.add(eng::LineCmd{a, b, core, std::max(1.f, width * 0.35f)}, z_index);
}

// --- the beam ------------------------------------------------------------------------------------

KeeperLaser::KeeperLaser() : Carrier("KeeperLaser") {
    HitArea->set_disabled(true);  // it hits along its ray
    sprite->visible = false;
    z_index = 5;
    AttackDuration = make_child<eng::Timer>("AttackDuration", 1.8, true);
    AttackTick = make_child<eng::Timer>("AttackTick", 0.12, true);
    Line = make_child<BeamLine>("Line");
    Line->z_index = 5;
    BeamParticles = add_emitter("BeamParticles", false);
    BeamParticles->one_shot = false;
    BeamParticles->gravity = {};
    CollisionParticles = add_emitter("CollisionParticles", false);
    CollisionParticles->one_shot = false;
    CollisionParticles->spread = 1.2f;
    CollisionParticles->speed_min = 80, CollisionParticles->speed_max = 240;
    Sound = add_sound("Sound");
    light = make_child<eng::Light2D>("Light");
    light->enabled = false;
    light->radius = 90;
    // Outlasts the 0.1 s in which Casting(false) lets the line narrow, so the beam closes before
    // this timer runs out.
    DespawnTimer->wait_time = 0.4;
    AttackDuration->timeout.connect(static_cast<eng::Node*>(this), [this] {
        Casting(false);
        AttackTick->stop();
        DespawnTimer->start();
    });
    AttackTick->timeout.connect(static_cast<eng::Node*>(this), [this] { Attack_Tick(); });
}

void KeeperLaser::list_fields(std::vector<CarrierField>& out) {
    // The list holds pointers into this object, so it must not be used after the object is gone.
    Carrier::list_fields(out);
    out.push_back({"rotating", &rotating});
    out.push_back({"manualposition", &manualposition});
    out.push_back({"manualduration", &manualduration});
    out.push_back({"manualtick", &manualtick});
    out.push_back({"reach", &reach});
    out.push_back({"sweepdegrees", &sweepdegrees});
    out.push_back({"maxwidth", &maxwidth});
}

void KeeperLaser::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    // The base must run first, because the colours below are read from the sprite it has
    // configured.
    Carrier::configure(data, problems);
    // The beam takes the colour its prefab gives the (hidden) sprite.
    Line->color = sprite->base_color;
    BeamParticles->color_start = CollisionParticles->color_start = sprite->base_color;
    BeamParticles->color_end = CollisionParticles->color_end = sprite->base_color.with_alpha(0);
    if (light) light->color = sprite->base_color;
}

void KeeperLaser::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, double dur) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    // With manualposition the beam stays where its owner put it, as the beams of a Cross do.
    if (!manualposition) set_global_position(summonposition);
    // A dur of zero or less falls back to 1.8 s, which also keeps the divisions by duration valid.
    duration = dur > 0 ? dur : 1.8;
    AttackDuration->wait_time = duration;
    // Splits the duration into fifteen ticks: 1.8 s gives one every 0.12 s, and 3 s one every 0.2
    // s. With manualtick the timer keeps the wait it already has.
    if (!manualtick) AttackTick->wait_time = duration / 15;
    pending_target_ = targetposition;  // started after this step
}

void KeeperLaser::Start_Attack(eng::Vec2 targetposition) {
    direction = eng::rng().randi_range(0, 1) == 1 ? 1 : -1;
    // With manualduration no timer ends the beam; the owner has to call disable_attack.
    if (!manualduration) AttackDuration->start();
    // Starts half the sweep to one side of the target so that the beam crosses it midway. A beam
    // that does not rotate keeps the angle written from outside. Either way the angle must be
    // ready before Casting, which casts the first ray.
    if (rotating) angle = (targetposition - global_position()).angle() - float(direction * sweepdegrees / 2) * kDeg;
    Casting(true);
    AttackTick->start();
}

void KeeperLaser::Casting(bool on) {
    // A repeated call changes nothing, so the sound is not started again and a fade under way
    // keeps its rate.
    if (casting == on) return;
    casting = on;
    BeamParticles->emitting = on;
    if (on) {
        widthgoal_ = maxwidth;
        // A rate in units per second that opens the line in 0.2 s; the closing rate below takes
        // 0.1 s.
        widthrate_ = maxwidth / 0.2;
        Sound->volume_db = 0;
        Sound->play();
        light->enabled = true;
        follow_ray();
    } else {
        widthgoal_ = 0;
        widthrate_ = maxwidth / 0.1;
        Sound->volume_db = -30;
        CollisionParticles->emitting = false;
        light->enabled = false;
    }
}

// Unlike the AttackDuration timeout, this does not start DespawnTimer: ending the object is left
// to whoever stopped the beam.
void KeeperLaser::disable_attack() {
    Casting(false);
    AttackDuration->stop();
    AttackTick->stop();
}

void KeeperLaser::Attack_Tick() {
    // Returning before the start below lets the chain of ticks end with the cast.
    if (!casting) return;
    // manualduration has to be asked first: such a beam never starts AttackDuration, so the timer
    // alone would block each tick.
    if (manualduration || !AttackDuration->is_stopped()) {
        Targets hits;
        for (Character* c : ray.crossed(*this))
            if (is_enemy(c)) hits.push_back(c);
        if (!hits.empty()) Send_Damage(hits);
    }
    AttackTick->start();
}

void KeeperLaser::follow_ray() {
    ray = BeamRay::cast(*this, global_position(), angle, float(reach));
    Line->end = ray.to - global_position();
    // Centres the emitter halfway along the beam and gives it half the extent on each axis. An end
    // of (300, -40) gives the position (150, -20) and the box (150, 20); fabs keeps the box
    // positive when the beam points left or up.
    BeamParticles->position = Line->end * 0.5f;
    BeamParticles->emission_box = {std::fabs(Line->end.x) * 0.5f, std::fabs(Line->end.y) * 0.5f};
    CollisionParticles->emitting = casting && ray.hitpoint.has_value();
    if (ray.hitpoint) {
        CollisionParticles->position = *ray.hitpoint - global_position();
        if (ray.normal) CollisionParticles->direction = *ray.normal;
    }
    light->position = Line->end;
}

void KeeperLaser::carrier_step(double dt) {
    // Comes before the casting test so that the line goes on narrowing after the beam is switched
    // off.
    double w = Line->width;
    if (w < widthgoal_) w = std::min(widthgoal_, w + widthrate_ * dt);
    if (w > widthgoal_) w = std::max(widthgoal_, w - widthrate_ * dt);
    Line->width = float(w);
    // The target is cleared before the start, so one Set_Variables gives one start. The delay also
    // lets Cross write the angles after Set_Variables and before the first ray is cast.
    if (pending_target_) {
        eng::Vec2 t = *pending_target_;
        pending_target_.reset();
        Start_Attack(t);
    }
    if (!casting) return;
    // sweepdegrees is the full arc here, so dividing by duration covers it exactly once. A sweep
    // of 90 degrees in 1.8 s turns 50 degrees per second.
    if (rotating && duration > 0) angle += float(direction * sweepdegrees / duration * dt) * kDeg;
    follow_ray();
}

// --- the cross ----------------------------------------------------------------------------------------

Cross::Cross() : Carrier("Cross") {
    // The cross deals no contact damage of its own; the hits come from its four beams.
    HitArea->set_disabled(true);
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {48, 48};
    // Hidden until Set_Variables has placed and turned it.
    visible = false;
    static const char* names[4] = {"VethrimOneLaser", "VethrimOneLaser2", "VethrimOneLaser3", "VethrimOneLaser4"};
    for (int i = 0; i < 4; ++i) {
        beams[i] = make_child<KeeperLaser>();
        beams[i]->set_name(names[i]);
        // These three flags hand control to the cross: the beams stay at its position, burn until
        // FireTimer ends them, and point where aim_beams tells them.
        beams[i]->manualposition = true;
        beams[i]->manualduration = true;
        beams[i]->rotating = false;
    }
    FireTimer = make_child<eng::Timer>("FireTimer", 3.0, true);
    DespawnTimer->wait_time = 0.5;
    // Clearing firing_ stops the turning and rising. The beams then close while DespawnTimer runs,
    // whose 0.5 s is longer than their 0.1 s fade.
    FireTimer->timeout.connect(static_cast<eng::Node*>(this), [this] {
        firing_ = false;
        live = false;
        for (KeeperLaser* b : beams) {
            b->disable_attack();
            b->Sound->volume_db = -30;
        }
        DespawnTimer->start();
    });
}

void Cross::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"turnrate", &turnrate});
    out.push_back({"risespeed", &risespeed});
}

void Cross::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    Carrier::configure(data, problems);
    if (!data.contains("beam")) return;
    if (!data["beam"].is_object()) {
        problems.push_back("\"beam\" is not an object");
        return;
    }
    std::vector<std::string> own;
    for (KeeperLaser* b : beams) {
        // The name is kept and restored around configure, so that data shared by all beams cannot
        // change what each one is called.
        std::string keep = b->name();
        // The four beams read the same data and would report the same problems. Clearing the list
        // each time leaves the last beam's list, so each problem is passed on once.
        own.clear();
        b->configure(data["beam"], own);
        b->set_name(keep);
    }
    for (auto& p : own) problems.push_back("beam: " + p);
}

void Cross::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                          double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, double dur) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    spin = eng::rng().randi_range(0, 1) == 1 ? 1 : -1;
    // A quarter turn is enough for a random start, because four beams at right angles look the
    // same after every 90 degrees.
    rotation = float(eng::rng().randf_range(0, std::numbers::pi / 2));
    apply_rotation();
    set_global_position(summonposition);
    // The beams only note their start here and fire in their own next step, so aim_beams below
    // still sets the angles of their first rays.
    for (KeeperLaser* b : beams) b->Set_Variables(proc, damagemod, weight, knockback, src, totaldamage, targetposition,
                                                  summonposition, dur);
    aim_beams();
    visible = true;
    firing_ = true;
    FireTimer->start(dur > 0 ? dur : 3.0);
}

void Cross::aim_beams() {
    // Spaces the beams a quarter turn apart: a rotation of 0 gives 0, 90, 180 and 270 degrees. The
    // ray uses angle as a world direction, so the rotation of the cross has to be added here.
    for (int i = 0; i < 4; ++i) beams[i]->angle = rotation + float(i) * std::numbers::pi_v<float> / 2;
}

void Cross::carrier_step(double dt) {
    // Once FireTimer has run out, the cross stands still while its beams fade.
    if (!firing_) return;
    rotation += float(spin * turnrate * dt);
    apply_rotation();
    // y grows downward, so subtracting makes the cross rise.
    position.y -= float(risespeed * dt);
    // Has to follow the turn above, or the beams would trail the sprite by a step.
    aim_beams();
}

// --- witch-fire -------------------------------------------------------------------------------------------

WitchFireBolt::WitchFireBolt() : Carrier("WitchFireBolt") {
    sprite->shape = eng::PlaceholderShape::Bolt;
    sprite->size = {14, 30};
    SummonTimer = make_child<eng::Timer>("SummonTimer", 1.0, true);
    SummonTimer->timeout.connect(static_cast<eng::Node*>(this), [this] {
        // Each timeout counts, including the one that ends the summoner. With numberofprojectiles
        // at 3, the first two timeouts fire a bolt and the third explodes.
        ++count;
        if (count < numberofprojectiles) {
            SummonTimer->start(0.35);
            Fire();
        } else {
            Explode();
        }
    });
    DetectArea = make_child<eng::Area>("DetectArea");
    DetectArea->add_circle({0, 0}, 900);
    DetectArea->collision_layer = layers::Carriers;
    DetectArea->collision_mask = layers::HurtBox;
    DetectArea->monitorable = false;
    // Off by default because only a summoner looks for targets; _ready turns it on.
    DetectArea->monitoring = false;
    Trail = add_emitter("Trail", true);
    Trail->gravity = {};
    light = make_child<eng::Light2D>("Light");
    light->radius = 80;
    // carrier_step tests the terrain itself, since a bolt and a summoner react to it differently.
    collide_terrain = false;
}

void WitchFireBolt::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"topspeed", &topspeed});
    out.push_back({"summoner", &summoner});
    out.push_back({"numberofprojectiles", &numberofprojectiles});
}

void WitchFireBolt::set_alpha(float a) {
    sprite->modulate.a = a;
    if (light) light->energy = a;
}

void WitchFireBolt::_ready() {
    // Starts unseen; the fade set up by Set_Variables brings it in.
    set_alpha(0);
    // summoner is a prefab field, so the constructor is too early to decide this.
    if (summoner) {
        DetectArea->monitoring = true;
        SummonTimer->start(1.0);
    }
}

void WitchFireBolt::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                  double totaldamage, int sourcefaction, eng::Vec2 targetnormal,
                                  eng::Vec2 summonposition, double velocitymodifier) {
    set_coefficients(proc, damagemod, weight, knockback);
    Connect_Damage(src);
    // Set after Connect_Damage so that the side passed in has the last word, whatever the source.
    faction = sourcefaction;
    set_global_position(summonposition);
    damage = totaldamage;
    heading = targetnormal.normalized();
    face(heading);
    speedfactor = velocitymodifier;
    // Scales the stored value in place, so a second call on the same bolt would scale it again.
    topspeed *= velocitymodifier;
    fadefrom_ = 0, fadeto_ = 1, fadetime_ = 0.5, fade_ = 0;
}

void WitchFireBolt::carrier_step(double dt) {
    // A fadetime_ of 0 means no fade is running. The alpha moves in a straight line: 0.25 s into a
    // 0.5 s fade from 0 to 1 it is 0.5.
    if (fadetime_ > 0) {
        fade_ = std::min(fadetime_, fade_ + dt);
        set_alpha(float(fadefrom_ + (fadeto_ - fadefrom_) * fade_ / fadetime_));
        if (fade_ >= fadetime_) fadetime_ = 0;
    }
    // A spent bolt stays where it burst, while a summoner keeps drifting as it fades.
    if (exploded_ && !summoner) return;
    // Closes 5 percent of the gap to full speed in each step, so a bolt starting from rest has 5
    // percent after one step and 9.75 after two.
    velocity = velocity.lerp(heading * float(topspeed), 0.05f);
    face(velocity);
    position += velocity * float(dt);
    // Terrain puts a bolt out; a summoner drifts on but can no longer burn anyone.
    if (live && tree() && tree()->physics().is_solid_at(global_position())) {
        live = false;
        if (!summoner) Explode();
    }
}

void WitchFireBolt::on_area_entered(eng::Area* area) {
    Character* owner = owner_of(area);
    if (!live || !is_enemy(owner)) return;
    Send_Damage({owner});
    // A bolt is used up by its first hit; a summoner flies on and can hit others.
    if (!summoner) {
        live = false;
        Explode();
    }
}

void WitchFireBolt::Explode() {
    // The timer, terrain and a hit can each lead here, so only the first call counts.
    if (exploded_) return;
    exploded_ = true;
    live = false;
    HitArea->set_disabled(true);
    if (light) light->enabled = false;
    if (summoner) {
        SummonTimer->stop();
        // Fades from the current alpha, so an end during the fade-in does not make the sprite jump
        // to full brightness. The despawn wait of 1 s outlasts the fade.
        fadefrom_ = sprite->modulate.a, fadeto_ = 0, fadetime_ = 0.5, fade_ = 0;
        DespawnTimer->start(1.0);
    } else {
        velocity = {};
        sprite->visible = false;
        Trail->emitting = false;
        // The sprite is gone at once; the short wait leaves time for trail particles already in
        // the air.
        DespawnTimer->start(0.25);
    }
}

void WitchFireBolt::Fire() {
    Character* nearest = nullptr;
    float best = 0;
    eng::Vec2 at = global_position();
    // Relies on DetectArea monitoring, which _ready enables for a summoner. On equal distances the
    // first one found is kept, and a character with several areas does no harm because only the
    // minimum matters.
    for (eng::Area* a : DetectArea->overlapping_areas()) {
        Character* c = owner_of(a);
        if (!is_enemy(c)) continue;
        float d = at.distance_to(c->global_position());
        if (!nearest || d < best) nearest = c, best = d;
    }
    eng::Vec2 dir;
    if (nearest) {
        auto& r = eng::rng();
        // Aims at a random point up to 150 units from the target on each axis, so the bolts
        // scatter.
        eng::Vec2 aim = nearest->global_position() +
                        eng::Vec2{float(r.randf_range(-150, 150)), float(r.randf_range(-150, 150))};
        dir = (aim - at).normalized();
    } else {
        // With no enemy in range the bolt takes the summoner's heading flipped vertically: (0.6,
        // 0.8) becomes (0.6, -0.8).
        dir = {heading.x, -heading.y};
    }
    eng::Node* stage = parent();
    // Prefers the world as parent and keeps the summoner's own parent as a fallback.
    if (WorldMaster* w = world_of(this)) stage = w;
    std::string path = boltpath;
    if (WorldMaster* w = world_of(this)) path = w->witchfireboltpath;
    if (auto* b = spawn_carrier<WitchFireBolt>(stage, path, "WitchFireBolt")) {
        // The bolt inherits the summoner's coefficients and damage unchanged, but flies at 0.6 to
        // 0.8 of its own topspeed.
        b->Set_Variables(proccoef, damagecoef, weightcoef, knockbackcoef, source.get(), damage, faction, dir, at,
                         eng::rng().randf_range(0.6, 0.8));
        // A bolt whose caster is gone still belongs to the caster's side.
        b->faction = faction;
    }
}

// --- the rising bomb ------------------------------------------------------------------------------------

VethrimOneBomb::VethrimOneBomb() : GroundCarrier("VethrimOneBomb") {
    sprite->shape = eng::PlaceholderShape::Diamond;
    sprite->size = {28, 28};
    // Touching the rising bomb does nothing; its damage comes from InteractArea when it bursts.
    HitArea->set_disabled(true);
    InteractArea = make_child<eng::Area>("InteractArea");
    InteractArea->add_circle({0, 0}, 64);
    InteractArea->collision_layer = layers::Carriers;
    InteractArea->collision_mask = layers::HurtBox;
    InteractArea->monitorable = false;
    LaunchParticles = add_emitter("LaunchParticles", false);
    LaunchParticles->one_shot = false;
    ExplosionParticles = add_emitter("ExplosionParticles", false);
    ExplosionParticles->amount = 30;
    ExplosionParticles->spread = 3.14f;
    ExplosionParticles->speed_min = 120, ExplosionParticles->speed_max = 360;
    Launch = add_sound("Launch");
    Explosion = add_sound("Explosion");
    Timer = make_child<eng::Timer>("Timer", 1.0, true);
    // Started by Explode, this leaves a second for the burst and its sound before the node is
    // freed.
    Timer->timeout.connect(static_cast<eng::Node*>(this), [this] { queue_free(); });
    light = make_child<eng::Light2D>("Light");
    light->radius = 110;
}

void VethrimOneBomb::list_fields(std::vector<CarrierField>& out) {
    GroundCarrier::list_fields(out);
    out.push_back({"launchspeed", &launchspeed});
    out.push_back({"climbgrowth", &climbgrowth});
}

void VethrimOneBomb::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                   double totaldamage, eng::Vec2 summonposition) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(src);
    // If the snap fails, moving stays as it was, so a fresh bomb neither rises nor explodes.
    if (!Snap_To_Ground(summonposition)) return;
    LaunchParticles->emitting = true;
    Launch->play();
    velocity = {0, float(-launchspeed)};
    moving = true;
}

void VethrimOneBomb::carrier_step(double dt) {
    if (!moving) return;
    if (velocity.y < 0) {
        // The upward speed is negative, so adding climbgrowth slows the climb. A launchspeed of
        // 300 with a climbgrowth of 600 reaches zero after about 0.5 s, and the next step explodes
        // the bomb. climbgrowth must be above 0 for the climb to end.
        velocity.y += float(climbgrowth * dt);
        position += velocity * float(dt);
        return;
    }
    moving = false;
    velocity = {};
    Explode();
}

void VethrimOneBomb::Explode() {
    if (!live) return;
    // Cleared before the damage goes out, so a further call during or after it returns at once.
    live = false;
    Targets hits = enemies_in(InteractArea);
    if (!hits.empty()) Send_Damage(hits);
    sprite->visible = false;
    LaunchParticles->emitting = false;
    // The effects are children of the bomb, which is why only the sprite is hidden and the node
    // stays until Timer ends.
    ExplosionParticles->restart();
    Explosion->play();
    if (light) light->enabled = false;
    Timer->start();
}

// The names equal those the constructors use, and Fire passes "WitchFireBolt" when it spawns a
// bolt, so a renamed class needs all of these changed together.
void register_boss_carrier_classes() {
    register_carrier_class<KeeperLaser>("KeeperLaser");
    register_carrier_class<Cross>("Cross");
    register_carrier_class<WitchFireBolt>("WitchFireBolt");
    register_carrier_class<VethrimOneBomb>("VethrimOneBomb");
}

}  // namespace vethrim
