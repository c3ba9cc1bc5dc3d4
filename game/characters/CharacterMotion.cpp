// The physics step of a character (input, gravity, jumps, air control,
// knockback, death and regeneration, animation) and its state operations.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/Input.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/Sounds.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

using S = CharacterState;

namespace {
// A drop from a step or a slope is not heard; a jump's or a fall's landing is.
constexpr float kAudibleLanding = 300;
// How long a jump pressed with none left is kept for the landing: a few steps,
// so a press just before touching down still counts but one in mid-fall does not.
constexpr double kJumpBuffer = 0.1;
}  // namespace

// A direction of 0 keeps the current facing. The HitBox is mirrored by negating its x, so this
// must happen only on a real change of side, which the early return ensures.
void Character::face(float direction) {
    bool flip = direction < 0;
    if (direction == 0 || sprite->flip_h == flip) return;
    sprite->flip_h = flip;
    HitBox->position.x = -HitBox->position.x;
}

// One step runs in a fixed order: input, state, movement, knockback decay, death or regeneration,
// then animation. state_step() comes last so that it sees the floor contact and state this step
// produced.
void Character::_physics_process(double dt) {
    if (worldmasterslavecharacter) return;
    if (debugmode) eng::log_info(state_name(current_state));
    if (playerinput && !movementinputlock) {
        auto& in = eng::input();
        inputvector.x = in.is_pressed("Move_Right") ? 1.f : in.is_pressed("Move_Left") ? -1.f : 0.f;
        if (in.is_just_pressed("Jump")) jumpbuffer = kJumpBuffer;
        // jumps is refilled later in the step, by motion_step(), so a buffered press fires on a
        // step after the landing, provided jumpbuffer has not run out.
        if (jumps > 0 && jumpbuffer > 0) {
            jumpbuffer = 0;
            Jump();
        }
        face(inputvector.x);
    }
    // Whoever sets statelock owns the state until it is cleared; otherwise input picks it anew
    // each step, even in the air, where motion_step() then turns it into AIRBORNE.
    if (!statelock) set_state(inputvector.x != 0 ? S::MOVING : S::IDLE);
    if (!staticbody) motion_step(dt);
    jumpbuffer = std::max(0.0, jumpbuffer - dt);

    if (knockbackinput != 0) {
        // With a weight of 4 the push shrinks by 400 per second, so 200 is gone in half a second,
        // or a third of that for the dead. Ending at 0 once less than one change is left keeps it
        // from swinging past zero.
        double change = 200 * std::sqrt(std::max(0.0, weight)) * dt;
        if (current_state == S::DEAD) change *= 3;
        if (std::fabs(knockbackinput) < change)
            knockbackinput = 0;
        else
            knockbackinput -= std::copysign(change, knockbackinput);
    }

    if (health <= 0 && current_state != S::DEAD) {
        if (!playerinput) {
            AI_Death();
            // Gives a flying mob back to gravity, so its body falls.
            airbornemovement = false;
        } else {
            Player_Death();
        }
    } else if (healthregen != 0) {
        if (healthregendelay > 0) {
            healthregendelay -= dt;
        } else if (health > 0 && health < maxhealth) {
            health += healthregen * dt;
            statusbar.emit(maxhealth, health);
            if (boss) damagereceived.emit();
        }
    }
    state_step();
}

void Character::motion_step(double dt) {
    float full = float(basemovementspeed * movementspeedmodifier);
    if (!airbornemovement) {
        if (!is_on_floor()) {
            velocity.y += float(gravity * dt);
            // The blend is per step and not scaled by dt, so air control depends on the physics
            // rate. From rest towards 100 it gives 7, then 13.51.
            velocity.x = eng::lerpf(velocity.x, full * inputvector.x, 0.07f);
            if (std::fabs(velocity.x) > 2 * std::fabs(full)) velocity.x *= 0.9f;
            if (current_state == S::MOVING || current_state == S::IDLE) {
                set_state(S::AIRBORNE);
                // Leaving the floor without jumping uses up the ground jump: a maxjumps of 2
                // leaves one, and 1 leaves none.
                jumps = maxjumps - 1;
            }
        } else {
            velocity.x = inputvector.x * full;
            // On the step of a jump the body still counts as on the floor. Without this test the
            // 25 below would overwrite the upward speed and the jump would be refilled.
            if (current_state != S::AIRBORNE) {
                if (current_state != S::ATTACKING)
                    velocity.y = 25;
                else if (velocity.y > -100)
                    onfloor.emit();
                jumps = maxjumps;
            }
        }
    }
    if (is_on_ceiling()) {
        velocity.y = 5;
    } else if (airbornemovement) {
        velocity = inputvector * full;
        if (!statelock) set_state(S::MOVING);
    }
    if (knockbackinput != 0) {
        // Own speed is halved before the push is added: running at -100 into a knockback of 300
        // gives 250.
        velocity.x *= 0.5f;
        velocity.x += float(knockbackinput);
    }
    // The speed is kept as set: a walker at rest presses on the floor at 25 px/s.
    const bool falling = !is_on_floor() && velocity.y > kAudibleLanding;
    // falling has to be read before this call, which changes what is_on_floor() reports. step_up()
    // relies on the new contacts, so it follows.
    move_and_slide(velocity);
    if (playerinput && falling && is_on_floor()) play(sfx::Land);
    if (!airbornemovement) step_up();
}

// Lifts a walker onto a low ledge it has just bumped into; y grows downwards. With stepheight 8,
// feet at 100 and a ledge top at 94, the probe starts at 91, finds 94 and lifts the body by 6.5.
// The lift is undone if the body still cannot move 2 ahead.
void Character::step_up() {
    if (stepheight <= 0 || !tree() || !is_on_floor() || !is_on_wall() || inputvector.x == 0) return;
    float dir = inputvector.x > 0 ? 1.f : -1.f;
    if (wall_normal_x() * dir >= 0) return;  // the wall is behind, not ahead
    if (current_state != S::MOVING && current_state != S::IDLE) return;
    const eng::Rect2 box = global_shape();
    const float feet = box.bottom(), rise_max = float(stepheight);
    const eng::Vec2 above{dir > 0 ? box.right() + 1 : box.left() - 1, feet - rise_max - 1};
    auto& world = tree()->physics();
    if (world.is_solid_at(above)) return;  // taller than a step
    auto top = world.floor_below(above, rise_max + 1);
    if (!top || *top >= feet || feet - *top > rise_max) return;
    const float rise = feet - *top + 0.5f;
    if (test_move({0, -rise})) return;  // no room above the body
    position.y -= rise;
    if (test_move({dir * 2, 0})) position.y += rise;  // still blocked up there: not a step
}

void Character::state_step() {
    stagger_look(staggered());
    // Flyers count as grounded, so they get the Idle and Running animations.
    bool grounded = is_on_floor() || airbornemovement;
    switch (current_state) {
        case S::IDLE:
            animation->speed_scale = 1.0;
            if (grounded) animation->play("Idle");
            break;
        case S::MOVING:
            animation->speed_scale = movementspeedmodifier;
            if (grounded) animation->play("Running");
            break;
        case S::AIRBORNE:
            animation->speed_scale = 1.0;
            // The speed test rules out the take-off step, when the floor may still be reported.
            // Clearing the lock lets the next step choose IDLE or MOVING, and only then does
            // motion_step() refill the jumps.
            if (is_on_floor() && velocity.y > 0) statelock = false;
            if (airbornemovement)
                animation->play("Running");
            else
                Airborne_Animation_Handler();
            break;
        case S::ATTACKING: movementinputlock = true; break;
        case S::KNOCKBACK: animation->speed_scale = 1.0; break;
        case S::DEAD:
        case S::TELEPORTING:
            animation->speed_scale = 1.0;
            inputvector.x = 0;
            break;
        case S::SPAWNING: break;
    }
}

void Character::Jump() {
    if (jumps <= 0) return;
    if (playerinput && maxjumps > 1)
        effects->Powder_Charged_Boot();
    else
        effects->Standard_Jump_Particle();
    if (playerinput && maxjumps <= 1) play(sfx::Jump);  // the boot has its own sound
    velocity.y = 0;
    statelock = true;
    jumps -= 1;
    set_state(S::AIRBORNE);
    // Replaces any fall speed, so a jump made while falling starts as fast as one from the floor.
    velocity.y = -float(jumpspeed);
}

// Unlike Jump(), this does not ask whether a jump is left. An attack under way keeps its state, so
// End_Attack() still finishes it.
void Character::Set_Airborne_State(double launchspeed) {
    velocity.y = 0;
    statelock = true;
    jumps -= 1;
    if (current_state != S::ATTACKING) set_state(S::AIRBORNE);
    velocity.y = -float(launchspeed);
}

void Character::Airborne_Animation_Handler() {
    if (velocity.y < -50)
        animation->play("AirborneRising");
    else if (velocity.y <= 50)
        animation->play("AirborneTransition");
    else
        animation->play("AirborneFalling");
}

// Both locks stay on until End_Attack() or Attack_Interrupt() clears them.
void Character::Attack_State(double skillmodifier) {
    animation->speed_scale = attackspeed * skillmodifier;
    statelock = movementinputlock = true;
    set_state(S::ATTACKING);
}

void Character::End_Attack() {
    if (current_state == S::DEAD) return;
    if (!is_on_floor()) {
        set_state(S::AIRBORNE);
        // motion_step() refills jumps during an attack on the floor, so an attack that ends in the
        // air with a full count gives up its ground jump here. statelock stays set until the
        // landing.
        if (jumps == maxjumps) jumps -= 1;
    } else {
        statelock = false;
    }
    movementinputlock = false;
}

void Character::Attack_Interrupt() {
    if (current_state == S::DEAD) return;
    statelock = movementinputlock = false;
    set_state(S::IDLE);
}

// Only mobs lose movement input. KnockbackTimer's timeout releases the locks, but the state
// remains KNOCKBACK until the next physics step, which is why staggered() tests statelock too.
void Character::Knockback_State() {
    if (health <= 0) return;
    set_state(S::KNOCKBACK);
    KnockbackTimer->start();
    statelock = true;
    if (!playerinput) {
        movementinputlock = true;
        inputvector = {};  // a staggered mob stops walking at once
    }
    animation->stop();
    animation->play("Hit");
}

// Attacking, spawning and teleporting hold the same locks, which a stagger's timeout would release
// too early.
bool Character::can_stagger() const {
    if (playerinput || health <= 0 || KnockbackTimer->wait_time <= 0 || !animation->has("Hit")) return false;
    switch (current_state) {
        case S::ATTACKING:
        case S::DEAD:
        case S::SPAWNING:
        case S::TELEPORTING: return false;
        default: return true;
    }
}

bool Character::staggered() const { return current_state == S::KNOCKBACK && statelock; }

void Character::stagger_look(bool on) {
    if (on == recoiling_ || !sprite) return;
    // Acting only on a change fixes the lean at the start of the recoil. With no push left, the
    // body leans away from the side it faces.
    recoiling_ = on;
    // Thrown back from the blow: leaning away from it and squashed.
    float away = knockbackinput > 0 ? 1.f : knockbackinput < 0 ? -1.f : sprite->flip_h ? 1.f : -1.f;
    sprite->rotation = on ? 0.3f * away : 0.f;
    sprite->stretch = on ? eng::Vec2{1.12f, 0.86f} : eng::Vec2{1, 1};
}

void Character::_on_KnockbackTimer_timeout() {
    if (current_state == S::DEAD) return;
    statelock = movementinputlock = false;
}

void Character::Spawn_State() {
    statelock = movementinputlock = true;
    set_state(S::SPAWNING);
    animation->play("Spawn");
}

void Character::End_Spawn_State() {
    if (current_state == S::DEAD) return;
    statelock = movementinputlock = false;
    endspawn.emit();
}

void Character::Teleporting_State() {
    statelock = movementinputlock = true;
    set_state(S::TELEPORTING);
}

void Character::Manual_Teleport() {
    TeleportObject* t = manualteleport.get();
    if (!t) return;
    set_global_position(t->Teleport_to_Target(targetposition));
    // The state is tested again because the character may have died or been interrupted since the
    // teleport began.
    if (current_state == S::TELEPORTING) animation->play("TeleportEnd");
}

void Character::End_Teleport() {
    if (current_state == S::DEAD) return;
    statelock = movementinputlock = false;
}

// Despite the name, this switches flight on or off: while true, gravity and jump refills stop and
// velocity follows inputvector alone, so zero input holds the body still.
void Character::Lock_Position(bool lock) { airbornemovement = lock; }

void Character::Hit_Flash() {
    // Alpha is kept here and on the timeout, so a flash does not undo a death fade. The timeout
    // restores originalcolor, not the colour before the flash, so overlapping hits cannot leave
    // the sprite white.
    sprite->modulate = eng::Color(10, 10, 10, sprite->modulate.a);
    HitFlashTimer->start(0.05);
    if (GeneralAudio) GeneralAudio->play();
}

void Character::_on_HitFlashTimer_timeout() { sprite->modulate = originalcolor.with_alpha(sprite->modulate.a); }

}  // namespace vethrim
