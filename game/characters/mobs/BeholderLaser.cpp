/*
 * Runs a sweeping beam for the MobController that is its parent. The controller's rangedattack
 * event starts a cast, which picks the first angle and starts two timers. The physics step then
 * turns the angle and recasts the ray, and the tick timer damages what the latest ray crosses.
 * When the duration timer runs out, the beam calls Manual_Attack_Timeout on the controller; the
 * manualattacktimeout event goes the other way and stops the beam.
 */
#include "game/characters/mobs/BeholderLaser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

namespace {
using eng::kDeg;
}

BeholderLaser::BeholderLaser() : eng::Node("BeholderLaser") {
    AttackDuration = make_child<eng::Timer>("AttackDuration", 1.5, true);
    AttackTick = make_child<eng::Timer>("AttackTick", 0.15, true);
    Line = make_child<BeamLine>("Line");
    Line->z_index = 5;
    Line->color = {0.95f, 0.3f, 0.45f, 1};
    CollisionParticles = make_child<eng::ParticleEmitter>("CollisionParticles");
    CollisionParticles->emitting = false;
    CollisionParticles->amount = 20;
    CollisionParticles->lifetime = 0.3;
    CollisionParticles->spread = 1.2f;
    CollisionParticles->color_start = Line->color;
    CollisionParticles->color_end = Line->color.with_alpha(0);
    Sound = make_child<SoundNode>("Sound", "AUDIO/BeholderLaser", eng::SoundKind::Other);
    Sound->volume_db = -30;
    Sound->positional = true;
    Sound->held = true;  // the beam's hum ends with the Beholder
    // Casting(false) leaves the tick timer running, so it is stopped here too. The controller is
    // told last, when the beam is already off.
    AttackDuration->timeout.connect(this, [this] {
        Casting(false);
        AttackTick->stop();
        if (MobController* c = controller_.get()) c->call("Manual_Attack_Timeout", nlohmann::json::array());
    });
    AttackTick->timeout.connect(this, [this] { Attack_Tick(); });
}

void BeholderLaser::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("fields")) {
        const auto& f = data["fields"];
        if (!f.is_object()) {
            problems.push_back("\"fields\" is not an object");
        } else {
            for (auto& [key, v] : f.items()) {
                // Null for a key that is not one of the four numbers; origin is handled apart
                // because it is a pair.
                double* d = key == "proc" ? &proc : key == "halfangle" ? &halfangle : key == "reach" ? &reach
                          : key == "maxwidth" ? &maxwidth : nullptr;
                if (d && v.is_number()) *d = v.get<double>();
                else if (key == "origin" && v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                    origin = {v[0].get<float>(), v[1].get<float>()};
                else problems.push_back(d || key == "origin" ? "field \"" + key + "\" has the wrong type"
                                                             : "unknown field \"" + key + "\"");
            }
        }
    }
    for (eng::Timer* t : {AttackDuration, AttackTick}) {
        if (!data.contains(t->name())) continue;
        if (data[t->name()].is_number() && data[t->name()].get<double>() > 0) t->wait_time = data[t->name()].get<double>();
        else problems.push_back("\"" + t->name() + "\" needs seconds above 0");
    }
    if (data.contains("color") && data["color"].is_string()) {
        Line->color = eng::Color::from_hex(data["color"].get<std::string>(), Line->color);
        CollisionParticles->color_start = Line->color;
        CollisionParticles->color_end = Line->color.with_alpha(0);
    }
    // Runs even without "fields", so the default origin takes effect here too.
    position = origin;
}

void BeholderLaser::_ready() {
    // Without a MobController as parent nothing is connected, and no event can start the beam.
    auto* c = dynamic_cast<MobController*>(parent());
    if (!c) return;
    controller_ = eng::Handle<MobController>(c);
    c->events.rangedattack.connect(this, [this](double a) { Start(a); });
    c->events.manualattacktimeout.connect(this, [this] { Stop(); });
}

void BeholderLaser::Start(double a) {
    direction = eng::rng().randi_range(0, 1) == 1 ? 1 : -1;
    AttackDuration->start();
    // Begins half a sweep before the target, so the beam passes the target's direction midway.
    // With a = 0, halfangle 5 and direction 1 it runs from -5 to +5 degrees. The angle must be set
    // before Casting, which casts the first ray.
    angle = float(a) - float(direction * halfangle) * kDeg;
    Casting(true);
    AttackTick->start();
}

void BeholderLaser::Stop() {
    // Casting does not check for a repeat, so this test keeps an idle beam from fading its sound
    // again.
    if (casting) Casting(false);
    AttackDuration->stop();
    AttackTick->stop();
}

void BeholderLaser::Casting(bool on) {
    casting = on;
    widthgoal_ = on ? maxwidth : 0;
    // Opens in 0.2 s and closes in 0.1 s: a maxwidth of 10 gives 50 and 100 units per second.
    widthrate_ = maxwidth / (on ? 0.2 : 0.1);
    if (on) {
        Sound->volume_db = -30;
        Sound->play();
        Sound->fade_to(-6, 0.05);
        follow_ray();
    } else {
        Sound->fade_to(-30, 0.2);
        CollisionParticles->emitting = false;
    }
}

void BeholderLaser::follow_ray() {
    ray = BeamRay::cast(*this, global_position(), angle, float(reach));
    Line->end = ray.to - global_position();
    CollisionParticles->emitting = casting && ray.hitpoint.has_value();
    if (ray.hitpoint) {
        CollisionParticles->position = Line->end;
        if (ray.normal) CollisionParticles->direction = *ray.normal;
    }
}

void BeholderLaser::_physics_process(double dt) {
    // The width is stepped before the casting test so that the line can still narrow after the
    // cast ends.
    double w = Line->width;
    if (w < widthgoal_) w = std::min(widthgoal_, w + widthrate_ * dt);
    if (w > widthgoal_) w = std::max(widthgoal_, w - widthrate_ * dt);
    Line->width = float(w);
    if (!casting) return;
    // Twice halfangle over the whole duration: 5 degrees and 1.5 s give about 6.67 degrees per
    // second, or 10 degrees in all.
    double sweep = AttackDuration->wait_time > 0 ? halfangle / AttackDuration->wait_time * 2 : 0;
    angle += float(direction * sweep * dt) * kDeg;
    follow_ray();
}

void BeholderLaser::Attack_Tick() {
    // A tick that arrives after the duration has ended neither hits nor starts the timer again.
    if (AttackDuration->is_stopped()) return;
    MobController* c = controller_.get();
    Character* self = c ? c->character() : nullptr;
    if (self) {
        Targets hits;
        for (Character* t : ray.crossed(*this))
            if (t != self && t->faction != self->faction && t->health > 0) hits.push_back(t);
        if (!hits.empty()) self->Attack_Damage(0, hits, c->attackdamage, 0, 0, proc);
    }
    AttackTick->start();
}

nlohmann::json BeholderLaser::to_json() const {
    return {{"casting", casting}, {"angle", angle}, {"width", Line->width}};
}

}  // namespace vethrim
