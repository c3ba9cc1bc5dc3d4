/*
 * Steers a ground mob and times its attacks. The physics step walks it toward the target, or
 * toward an override position while one is set, and a probe made for climbers tells it when to
 * jump and whether the line is clear. DetectionTimer refreshes the target and the stored
 * targetposition that steering and range checks share. AttackCooldown leads to Attack_Decision,
 * which attacks, retries or emits pickattack for an effects part to answer through call. Attacks
 * pass through start_attack, which locks input and stops the cooldown; the end of AttackTimer
 * unlocks it and starts the cooldown again.
 */
#include "game/characters/mobs/GroundAI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

constexpr float kLevel = 16;  // heights this close count as level

float sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }

// The names set_field accepts; a member missing from this list is answered with Unknown.
const FieldTable<GroundAI>& ground_fields() {
    using G = GroundAI;
    static const FieldTable<GroundAI> t{
        {"rangedattack", &G::rangedattack}, {"hybrid", &G::hybrid}, {"rangedAI", &G::rangedAI},
        {"multipleattacks", &G::multipleattacks}, {"multipleattacksmelee", &G::multipleattacksmelee},
        {"maxrange", &G::maxrange}, {"minrange", &G::minrange}, {"rangedoffset", &G::rangedoffset},
        {"fleeoffset", &G::fleeoffset}, {"spriteflip", &G::spriteflip}, {"attack1cooldown", &G::attack1cooldown},
        {"attack2cooldown", &G::attack2cooldown}, {"skill1cooldown", &G::skill1cooldown},
        {"skill2cooldown", &G::skill2cooldown}, {"skill3cooldown", &G::skill3cooldown},
        {"baseskillcooldown", &G::baseskillcooldown}, {"attackteleportcooldown", &G::attackteleportcooldown},
        {"teleporting", &G::teleporting}, {"teleportdistance", &G::teleportdistance}, {"climbing", &G::climbing},
        {"attackdamage", &G::attackdamage}, {"hitweight", &G::hitweight}, {"knockback", &G::knockback},
    };
    return t;
}

}  // namespace

GroundAI::GroundAI() : MobController("GroundAI") {
    DetectionTimer->wait_time = 0.25;
    DetectionTimer->timeout.connect(this, [this] { detection(); });
    // The random first wait keeps mobs that appear together from attacking in step; start_attack
    // later replaces it with the attack's own cooldown.
    AttackCooldown->wait_time = eng::rng().randf_range(0.5, 2.0);
    AttackCooldown->timeout.connect(this, [this] { Attack_Decision(); });
    // The cooldown starts only here, with the wait start_attack stored, so it counts from the end
    // of the attack and not from its beginning.
    AttackTimer->timeout.connect(this, [this] {
        inputlock = false;
        if (Character* c = character()) c->End_Attack();
        AttackCooldown->start();
    });
    AttackArea->area_entered.connect(this, [this](eng::Area* a) { contact(a); });
}

FieldResult GroundAI::set_field(const std::string& key, const nlohmann::json& value) {
    return ground_fields().set(*this, key, value);
}

void GroundAI::_ready() {
    MobController::_ready();
    DetectionTimer->start(0.25);
    AttackCooldown->start();
    probe_due_ = climbing;
}

// The probe is made once the frame that created the mob has ended.
void GroundAI::_process(double) {
    if (!probe_due_) return;
    probe_due_ = false;
    create_probe();
}

void GroundAI::create_probe() {
    Character* c = character();
    // An existing probe ends the call, so a mob never gets a second one here.
    if (!c || navigationAI) return;
    WorldMaster* w = world_of(this);
    std::string path = w ? w->groundAIpathing : "CHARACTERS/Mobs/GroundAIPathing";
    std::string error;
    std::unique_ptr<eng::Node> node = eng::assets().instance(path, &error);
    auto* probe = dynamic_cast<GroundAIPathing*>(node.get());
    if (!probe) {
        eng::log_warn_once("groundaipathing", error.empty() ? path + ": not a GroundAIPathing" : error);
        // A plain probe stands in when the prefab is missing or of the wrong class, so a climber
        // still gets one.
        node = std::make_unique<GroundAIPathing>();
        probe = static_cast<GroundAIPathing*>(node.get());
    }
    probe->position = {0, -16};
    probe->Set_Body(c->shape.size.x * 0.5f);
    add_child(std::move(node));
    navigationAI = eng::Handle<GroundAIPathing>(probe);
    // on_turned does nothing while there is no probe, so the facing the mob already has is passed
    // on here.
    probe->Check_Directions(c->sprite->flip_h);
}

void GroundAI::on_turned(bool flip) {
    if (auto* p = navigationAI.get()) p->Check_Directions(flip);
}

void GroundAI::detection() {
    if (Target_Check()) AttackCooldown->start();
    // Renewed only at each look, so between looks the mob steers by a position up to half a second
    // old; with no target the last one stays.
    if (Character* t = target.get()) targetposition = t->global_position();
    DetectionTimer->start(0.5);
}

bool GroundAI::line_clear(const Character& t) {
    GroundAIPathing* p = navigationAI.get();
    // Without a probe the line counts as clear.
    return !p || !p->Pathing_Override_Check(&t);
}

bool GroundAI::free_to_jump(const Character& self) const {
    return self.is_on_floor() && self.jumps > 0 && !self.statelock && self.knockbackinput == 0;
}

void GroundAI::_physics_process(double dt) {
    Character* self = character();
    if (!self) return;
    // Done before the inputlock check, so a target that dies during an attack is dropped at once.
    // The pointer is read again below because this may have emptied it.
    if (Character* t = target.get(); t && t->health <= 0) target.reset();
    Character* t = target.get();
    if (!t) {
        self->inputvector = {};
        return;
    }
    // start_attack has already zeroed the input, so the mob stands still until AttackTimer ends.
    if (inputlock) return;
    if (self->staggered()) {
        self->inputvector = {};
        return;
    }
    // Must run before either step, since both read the probe's jump flags.
    if (auto* p = navigationAI.get()) p->Update_Checks();
    if (targetpositionoverride)
        navigation_step(dt, *self, *t);
    else
        chase_step(dt, *self, *t);
}

void GroundAI::navigation_step(double dt, Character& self, const Character& t) {
    eng::Vec2 at = self.global_position();
    float drive = sign(overrideposition.x - at.x);
    face(drive);
    self.inputvector = {drive, 0};
    overrideduration -= dt;
    // Only x counts: a mob at 497 has arrived at a point at 500, whatever the height.
    bool arrived = std::fabs(at.x - overrideposition.x) <= 4;
    bool level_in_sight = std::fabs(at.y - targetposition.y) <= kLevel && line_clear(t);
    if (arrived || level_in_sight || overrideduration <= 0) {
        targetpositionoverride = false;
        // Holds off the next search for a way up or down by a second, counted down in chase_step
        // alone.
        navigationcooldown = 1.0;
        // A jump point leads up: at it, with the target still above, the mob jumps and
        // steers for the target in the air, onto what the point leads up to.
        if (arrived && climbing && targetposition.y < at.y - 64 && free_to_jump(self)) {
            self.Jump();
            return;
        }
    }
    if (!climbing) return;
    if (self.is_on_wall() && free_to_jump(self)) {
        self.Jump();
    } else if (GroundAIPathing* p = navigationAI.get()) {
        // y grows downward, so the point may lie at most 16 px below the mob: at y 200 it jumps
        // for a point at 216 but not for one at 217.
        if (overrideposition.y <= at.y + kLevel && self.is_on_floor() && p->jumpcheck && drive != 0) self.Jump();
    }
}

void GroundAI::chase_step(double dt, Character& self, const Character& t) {
    eng::Vec2 at = self.global_position();
    float dx = targetposition.x - at.x;
    float dist = at.distance_to(targetposition);
    float drive = 0;
    if (rangedAI) {
        // Two distances keep the mob from wavering. With fleeoffset 200 and rangedoffset 400, it
        // starts to flee below 200 and goes on until it is beyond 400; if it is not fleeing, it
        // stands and faces the target from 200 up to 400 and closes in from 400 on.
        if (dist < fleeoffset) flee = true;
        if (flee) {
            if (dist > rangedoffset) {
                flee = false;
                face(dx);
            }
            drive = -sign(dx);
        } else if (dist < rangedoffset) {
            face(dx);
        } else {
            drive = sign(dx);
        }
    } else if (dist > 35 && std::fabs(dx) > 5) {
        // Within 35 px, or at most 5 px to the side, drive stays 0, so a mob right under its
        // target does not keep turning back and forth.
        drive = sign(dx);
    }
    face(drive);

    GroundAIPathing* probe = navigationAI.get();
    if (climbing && probe && self.is_on_floor()) {
        if (probe->jumpcheck && drive != 0) {
            // A target level or higher gets the jump at once; one more than 16 px lower needs a
            // clear line. From y 300, a target at 310 is jumped for, one at 400 only when nothing
            // is between.
            if (targetposition.y <= at.y + kLevel || line_clear(t)) self.Jump();
        } else if (self.is_on_wall() && free_to_jump(self)) {
            if (probe->walljumpcheck) {
                // Turns away from the wall and looks for another way up. drive must change before
                // inputvector is filled from it below.
                drive = -drive;
                face(drive);
                Jump_Navigation_Check();
            } else {
                self.Jump();
            }
        }
    }
    self.inputvector = {drive, 0};

    if (climbing && probe) {
        if (navigationcooldown <= 0) {
            float dy = targetposition.y - at.y;
            // Asks for a way only when the target is hidden and nearly straight above or below,
            // where walking toward it gains little. A target 100 px across and 200 px lower gives
            // dy = 200 and the fall check.
            if (std::fabs(dx) <= 128 && std::fabs(dy) > 64 && self.is_on_floor() && !line_clear(t)) {
                if (dy > 0)
                    Fall_Navigation_Check();
                else
                    Jump_Navigation_Check();
            }
        } else {
            navigationcooldown -= dt;
        }
    } else if (climbing && self.is_on_wall() && free_to_jump(self)) {
        // A climber without a probe simply jumps at walls.
        self.Jump();
    }

    if (teleporting) {
        bool stuck = self.is_on_wall() && self.is_on_floor() && !self.statelock && self.knockbackinput == 0;
        // Nearly the same x but over 100 px away means the target is well above or below, out of
        // reach by walking.
        bool below_or_above = std::fabs(dx) <= 10 && dist > 100;
        if (teleportcooldown <= 0 && (stuck || below_or_above)) {
            teleportcooldown = 2;
            Teleport_Node_Select();
        } else {
            teleportcooldown -= dt;
        }
    }
}

// --- attacks ----------------------------------------------------------------------------------------

void GroundAI::Attack_Decision() {
    meleeoverride = false;
    // While DeathTimer runs, no attack begins, here or in contact.
    if (!DeathTimer->is_stopped()) return;
    Character* self = character();
    Character* t = target.get();
    if (!self || !t) return;
    if (self->staggered()) return retry_soon();
    bool reach = in_attack_area(t);
    // Measured to the stored position, while reach asks about the live target, so the two can
    // differ for a moment.
    float dist = self->global_position().distance_to(targetposition);
    // Without flags the mob only strikes; rangedattack alone shoots up to maxrange; hybrid shoots
    // strictly between the ranges and otherwise strikes. With minrange 150 and maxrange 600, a
    // hybrid shoots at 300, strikes at 100 if the target is in its attack area, and at 700, out of
    // that area, tries again in 0.25 s.
    if (!multipleattacks && !rangedattack && !hybrid) {
        // Out of reach nothing is retried; contact strikes when the target enters the attack area.
        if (reach) Basic_Attack();
    } else if (!multipleattacks && !hybrid) {
        if (dist <= maxrange)
            Ranged_Attack();
        else
            retry_soon();
    } else if (!multipleattacks) {
        if (dist > minrange && dist < maxrange)
            Ranged_Attack();
        else if (reach)
            Basic_Attack();
        else
            retry_soon();
    } else if (multipleattacksmelee && reach && eng::rng().randi_range(0, 1) == 1) {
        // With the target in reach, half the decisions become a plain strike; the other half go to
        // the effects part.
        Basic_Attack();
    } else {
        events.pickattack.emit();
    }
}

void GroundAI::retry_soon() { AttackCooldown->start(0.25); }

void GroundAI::contact(eng::Area* area) {
    if (!DeathTimer->is_stopped() || rangedAI) return;
    if (multipleattacks && !meleeoverride) return;
    Character* owner = owner_of(area);
    if (!owner || owner != target.get()) return;
    // Both timers must be at rest, so walking in and out of the area cannot speed up the attacks;
    // an override skips this wait.
    bool ready = (AttackTimer->is_stopped() && AttackCooldown->is_stopped()) || meleeoverride;
    if (!ready) return;
    // Staggered, it strikes once it has caught itself, if the target is still in reach.
    if (Character* self = character(); self && self->staggered())
        retry_soon();
    else
        Basic_Attack();
}

void GroundAI::start_attack(const std::string& animation, double cooldown) {
    Character* self = character();
    if (!self) return;
    if (Character* t = target.get()) face(t->global_position().x - self->global_position().x);
    inputlock = true;
    self->inputvector = {};
    self->Attack_State(1.0);
    self->animation->play(animation);
    const eng::Animation* a = self->animation->get(animation);
    double speed = attack_speed();
    // Attack speed shortens both times: a 1.2 s animation with a cooldown of 3 at speed 1.5 locks
    // the mob for 0.8 s, then waits 2 s. An animation that is not found counts as 0 s.
    AttackTimer->start((a ? a->length : 0.0) / speed);
    // Stopped so that no decision falls inside the attack.
    AttackCooldown->stop();
    AttackCooldown->wait_time = cooldown / speed;
}

void GroundAI::Basic_Attack() {
    start_attack("Basic_Attack-1", attack1cooldown);
    // Cleared after each strike, so one override buys one attack.
    meleeoverride = false;
}

void GroundAI::Ranged_Attack() { start_attack("Basic_Attack-2", attack2cooldown); }

void GroundAI::skill(int n) {
    double cd = n == 1 ? skill1cooldown : n == 2 ? skill2cooldown : skill3cooldown;
    // The pause before any next attack takes only a quarter of the skill's cooldown; the full time
    // holds back this skill alone.
    start_attack("Skill_" + std::to_string(n), baseskillcooldown + cd / 4);
    // Must follow start_attack, which has just set AttackTimer. With a 1 s animation, cd 8, base 2
    // and speed 1, the mob pauses 2 + 8/4 = 4 s after the attack, and the skill returns 1 + 8 = 9
    // s after its start.
    double ready = AttackTimer->wait_time + cd / attack_speed();
    auto& e = n == 1 ? events.skill1cooldown : n == 2 ? events.skill2cooldown : events.skill3cooldown;
    e.emit(ready);
    meleeoverride = false;
}

void GroundAI::Pass_Attack() { AttackCooldown->start(); }

// --- operations by name ---------------------------------------------------------------------------

bool GroundAI::call(const std::string& method, const nlohmann::json& args) {
    static const eng::MethodTable<GroundAI> table = [] {
        eng::MethodTable<GroundAI> t;
        t.add("Basic_Attack", [](GroundAI& g, const nlohmann::json&) { g.Basic_Attack(); });
        t.add("Ranged_Attack", [](GroundAI& g, const nlohmann::json&) { g.Ranged_Attack(); });
        t.add("Skill_1", [](GroundAI& g, const nlohmann::json&) { g.Skill_1(); });
        t.add("Skill_2", [](GroundAI& g, const nlohmann::json&) { g.Skill_2(); });
        t.add("Skill_3", [](GroundAI& g, const nlohmann::json&) { g.Skill_3(); });
        t.add("Pass_Attack", [](GroundAI& g, const nlohmann::json&) { g.Pass_Attack(); });
        t.add("Manual_Teleport", [](GroundAI& g, const nlohmann::json&) { g.Manual_Teleport(); });
        t.add("Teleport", [](GroundAI& g, const nlohmann::json&) { g.Teleport(); });
        t.add("Teleport_to_Target", [](GroundAI& g, const nlohmann::json&) { g.Teleport_to_Target(); });
        t.add("Set_Parent_Target", [](GroundAI& g, const nlohmann::json&) { g.Set_Parent_Target(); });
        t.add("Activate_Melee_Override", [](GroundAI& g, const nlohmann::json&) { g.Activate_Melee_Override(); });
        t.add("Gen_Navigation_Check", [](GroundAI& g, const nlohmann::json&) { g.Gen_Navigation_Check(); });
        return t;
    }();
    // Names not in the table go on to MobController.
    return table.call(*this, method, args) || MobController::call(method, args);
}

nlohmann::json GroundAI::to_json() const {
    nlohmann::json j = MobController::to_json();
    j["targetposition"] = {targetposition.x, targetposition.y};
    j["targetpositionoverride"] = targetpositionoverride;
    // Written only while the override holds, as the position means nothing afterwards.
    if (targetpositionoverride) j["overrideposition"] = {overrideposition.x, overrideposition.y};
    j["flee"] = flee;
    j["meleeoverride"] = meleeoverride;
    return j;
}

}  // namespace vethrim
