/*
 * Flies a mob around its target and times its attacks. DetectionTimer looks for the target,
 * _physics_process steers toward it, and an attack starts when AttackCooldown runs out or when the
 * target touches the attack area. During an attack or skill inputlock suspends the steering; the
 * timeout of AttackTimer then lifts the lock and starts the next cooldown.
 */
#include "game/characters/mobs/AirborneAI.h"

#include <cmath>

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "game/characters/Character.h"

namespace vethrim {

namespace {

const FieldTable<AirborneAI>& airborne_fields() {
    using A = AirborneAI;
    // set_field looks only here, so a member without a row cannot be set by name through it.
    static const FieldTable<AirborneAI> t{
        {"rangedattack", &A::rangedattack}, {"uniqueattack", &A::uniqueattack},
        {"multipleattacks", &A::multipleattacks}, {"attackmovementspeed", &A::attackmovementspeed},
        {"spriteflip", &A::spriteflip}, {"spriteflipcooldown", &A::spriteflipcooldown},
        {"attackdamage", &A::attackdamage}, {"knockback", &A::knockback}, {"hitweight", &A::hitweight},
        {"proc", &A::proc}, {"heightoffset", &A::heightoffset}, {"basicattackcooldown", &A::basicattackcooldown},
        {"skill1cooldown", &A::skill1cooldown}, {"skill2cooldown", &A::skill2cooldown},
        {"skill3cooldown", &A::skill3cooldown},
    };
    return t;
}

}  // namespace

AirborneAI::AirborneAI() : MobController("AirborneAI") {
    skill1cooldown = skill2cooldown = skill3cooldown = 5;
    AttackTimer->wait_time = 0.8;  // the dive; prefabs set their own
    DetectionTimer->timeout.connect(this, [this] {
        Target_Check();
        // Searches four times a second while there is no target, and checks again after 2.5
        // seconds once there is one.
        DetectionTimer->start(target ? 2.5 : 0.25);
    });
    AttackCooldown->timeout.connect(this, [this] { Attack_Decision(); });
    AttackTimer->timeout.connect(this, [this] { Manual_Attack_Timeout(); });
    AttackArea->area_entered.connect(this, [this](eng::Area* a) { contact(a); });
}

FieldResult AirborneAI::set_field(const std::string& key, const nlohmann::json& value) {
    return airborne_fields().set(*this, key, value);
}

void AirborneAI::_ready() {
    MobController::_ready();
    DetectionTimer->start(0.25);
    // Kept aside because shots and skills start AttackTimer with lengths of their own, while a
    // dive must last as configured.
    diveduration_ = AttackTimer->wait_time;
    // The random part keeps mobs that spawn together from attacking in step.
    AttackCooldown->start(basicattackcooldown + eng::rng().randf_range(0, 3));
    DeathTimer->wait_time = 5;
    Set_Target_Offset();
}

void AirborneAI::Connect_Nodes() {
    if (Character* c = character()) c->HitBox->area_entered.connect(this, [this](eng::Area* a) { Air_Attack_Hit(a); });
}

void AirborneAI::Set_Target_Offset() {
    auto& r = eng::rng();
    // The max keeps the range from turning over when heightoffset is below 50; at 200 the vertical
    // part lies between 0 and 150.
    targetoffset = {float(r.randf_range(-75, 75)), float(r.randf_range(0, std::max(0.0, heightoffset - 50)))};
}

// The pause after a flip keeps the sprite from flickering while the mob hovers right above its
// target.
void AirborneAI::turn(float direction) {
    Character* c = character();
    if (!c || spriteflipcooldown > 0 || c->health <= 0) return;
    if (face(direction)) spriteflipcooldown = eng::rng().randf_range(0.5, 1.5);
}

void AirborneAI::_physics_process(double dt) {
    if (spriteflipcooldown > 0) spriteflipcooldown -= dt;
    Character* self = character();
    if (!self) return;
    if (Character* t = target.get(); t && t->health <= 0) target.reset();
    Character* t = target.get();
    if (!t) {
        self->inputvector = {};
        return;
    }
    // The attack's own inputvector stays untouched, which holds a dive on its straight line.
    if (inputlock) return;
    if (self->staggered())
        self->inputvector = {};
    else
        steer(dt, *self, *t);
}

void AirborneAI::steer(double, Character& self, const Character& t) {
    eng::Vec2 at = self.global_position();
    eng::Vec2 goal = t.global_position();
    eng::Vec2 aim;
    float rate;
    if (rangedattack) {
        // Keeps to the side the mob is already on: from x 300, with the target at 500 and an
        // offset of 20, it aims for 500 - 200 + 20 = 320.
        float side = goal.x > at.x ? -200.f : 200.f;
        aim = {goal.x + side + targetoffset.x, goal.y - float(heightoffset - targetoffset.y)};
        rate = 0.05f;
    } else if (!AttackCooldown->is_stopped()) {
        // While the cooldown runs, a diving mob waits up to 200 above its target and turns at half
        // the rate.
        aim = {goal.x + targetoffset.x, goal.y - (200.f - targetoffset.y)};
        rate = 0.025f;
    } else {
        // The cooldown is over but no attack has begun, so it closes in until contact starts one.
        aim = goal;
        rate = 0.05f;
    }
    targetvector = (aim - at).normalized();
    // The rate is a share per physics step, so the flight bends into a new course gradually.
    self.inputvector = self.inputvector.lerp(targetvector, rate);
    // A ranged mob faces its target even while backing away; a diving one faces where it flies.
    turn(rangedattack ? goal.x - at.x : self.inputvector.x);
}

// A staggered mob tries again shortly. If the target is out of reach, nothing restarts the
// cooldown, and that is the state in which contact may attack.
void AirborneAI::Attack_Decision() {
    if (Character* self = character(); self && self->staggered()) {
        Pass_Attack();
    } else if (multipleattacks) {
        events.pickattack.emit();
    } else if (in_attack_area(target.get())) {
        Air_Attack();
    }
}

void AirborneAI::contact(eng::Area* area) {
    Character* owner = owner_of(area);
    if (!owner || owner != target.get() || inputlock || !AttackCooldown->is_stopped() || !AttackTimer->is_stopped())
        return;
    if (Character* self = character(); self && self->staggered())
        Pass_Attack();
    else
        Air_Attack();
}

void AirborneAI::Air_Attack() {
    Character* self = character();
    Character* t = target.get();
    if (!self || !t) return;
    eng::Vec2 direction = (t->global_position() - self->global_position()).normalized();
    inputlock = true;
    if (face(direction.x)) spriteflipcooldown = eng::rng().randf_range(0.5, 1.5);
    self->animation->play("Basic_Attack-1");
    self->Attack_State(1);
    if (rangedattack) {
        if (uniqueattack) {
            // No timer starts on this path, so the lock holds until Manual_Attack_Timeout is
            // called; call() offers it by name.
            events.rangedattack.emit(direction.angle());
        } else {
            const eng::Animation* a = self->animation->get("Basic_Attack-1");
            // A clip of 1.2 seconds at attack speed 1.5 takes 0.8 seconds; a missing one counts as
            // zero.
            AttackTimer->start((a ? a->length : 0.0) / attack_speed());
        }
        self->inputvector = {};
    } else {
        AttackTimer->start(diveduration_);
        self->inputvector = direction * float(attackmovementspeed);
    }
    // A new offset, so the mob returns to a different waiting spot after the attack.
    Set_Target_Offset();
}

void AirborneAI::Air_Attack_Hit(eng::Area* area) {
    Character* self = character();
    Character* owner = owner_of(area);
    // Touching an enemy hurts only while AttackTimer runs; between attacks the same overlap does
    // nothing.
    if (!self || !owner || AttackTimer->is_stopped() || owner->faction == self->faction) return;
    self->Attack_Damage(0, {owner}, attackdamage, knockback, hitweight, proc);
}

void AirborneAI::Manual_Attack_Timeout() {
    if (Character* c = character()) c->End_Attack();
    inputlock = false;
    AttackCooldown->start();
}

void AirborneAI::Pass_Attack() { AttackCooldown->start(0.25); }

void AirborneAI::skill(int n) {
    Character* self = character();
    if (!self) return;
    inputlock = true;
    self->inputvector.x = 0;
    self->Attack_State(1.0);
    std::string name = "Skill_" + std::to_string(n);
    const eng::Animation* a = self->animation->get(name);
    double speed = attack_speed();
    AttackTimer->start((a ? a->length : 0.0) / speed);
    double cd = n == 1 ? skill1cooldown : n == 2 ? skill2cooldown : skill3cooldown;
    auto& e = n == 1 ? events.skill1cooldown : n == 2 ? events.skill2cooldown : events.skill3cooldown;
    // The recharge includes the cast: a 2 second clip with a cooldown of 5 at speed 2 reports 1 +
    // 2.5 = 3.5 seconds.
    e.emit(AttackTimer->wait_time + cd / speed);
    // Manual_Attack_Timeout starts the cooldown without a length, so this second is the pause
    // after the skill.
    AttackCooldown->wait_time = 1;
    self->animation->play(name);
}

void AirborneAI::Disable_AI(bool disabled) {
    if (!disabled) return;
    // Both timers stop first, so no pending timeout can release the lock or begin another attack.
    AttackTimer->stop();
    AttackCooldown->stop();
    inputlock = true;
    Character* c = character();
    if (c) {
        c->inputvector = {};
        if (c->fallingdeath) c->velocity.y = -200;
    }
    DeathTimer->start();
    events.manualattacktimeout.emit();
}

bool AirborneAI::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<AirborneAI> table = [] {
        eng::MethodTable<AirborneAI> t;
        t.add("Skill_1", [](AirborneAI& a, const nlohmann::json&) { a.Skill_1(); });
        t.add("Skill_2", [](AirborneAI& a, const nlohmann::json&) { a.Skill_2(); });
        t.add("Skill_3", [](AirborneAI& a, const nlohmann::json&) { a.Skill_3(); });
        t.add("Pass_Attack", [](AirborneAI& a, const nlohmann::json&) { a.Pass_Attack(); });
        t.add("Manual_Attack_Timeout", [](AirborneAI& a, const nlohmann::json&) { a.Manual_Attack_Timeout(); });
        t.add("Set_Parent_Target", [](AirborneAI& a, const nlohmann::json&) { a.Set_Parent_Target(); });
        return t;
    }();
    // A name not in this table falls through to MobController, which keeps the inherited methods
    // callable.
    return table.call(*this, method, args) || MobController::call(method, args);
}

nlohmann::json AirborneAI::to_json() const {
    nlohmann::json j = MobController::to_json();
    j["targetoffset"] = {targetoffset.x, targetoffset.y};
    return j;
}

}  // namespace vethrim
