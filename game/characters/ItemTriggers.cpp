// What the hero's items do on a hit, on being hit and on a kill, their stacks,
// and the effect objects they create under the stage's director.
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/GameVariables.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/HitNumber.h"
#include "game/characters/ItemStates.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

namespace {

// Both ends are included, so a test of roll() <= 12 succeeds 12 times in 100.
int roll() { return eng::rng().randi_range(1, 100); }

// The first item allows 3 stacks and each further one 2 more: 1, 2 and 3 held give 3, 5 and 7. The
// modifier is applied before truncation, so 2 held at 1.5 give 7.5, cut to 7.
int alerik_cap(int held, double modifier) { return int((3 + 2 * (held - 1)) * modifier); }

}  // namespace

// Returns null for a character without player input unless a companion already exists, so callers
// test the result. A new one is stored in the handle and also registered among the character's
// parts.
ItemStates* Character::item_states() {
    if (ItemStates* s = itemstates.get()) return s;
    if (!playerinput) return nullptr;
    auto* s = make_child<ItemStates>();
    itemstates = eng::Handle<ItemStates>(s);
    parts.emplace_back(s);
    return s;
}

// The target is held through a handle because the effects below can deal damage before the status
// roll needs it. Chances scale with procweight: a weight of 0.5 halves the lash's 12 % to 6 %, and
// a weight of 0 rules out the rolled effects.
void Character::On_Hit_Roll(double effectdamage, eng::Vec2 location, double procweight, Character* body) {
    eng::Handle<Character> target(body);
    if (playerinput) {
        if (item_count("axe_of_alerik") > 0) Axe_Of_Alerik_Stack(1);
        // The item test comes before the roll, so a hero without the item draws nothing from the
        // shared random source. Reordering such conditions would change the sequence of later
        // rolls.
        if (item_count("flame_lash") > 0 && roll() <= 12 * procweight)
            if (ItemStates* s = item_states()) s->Update_Flame_Lash();
        if (starinabottle > 0 && roll() <= 5 * procweight) Star_In_A_Bottle(effectdamage, location);
        // Here the roll precedes the cooldown test, so a number is drawn even while the lantern is
        // cooling down.
        if (hauntedlantern > 0 && roll() <= 15 * procweight && hauntedlanterncooldown <= 0)
            Haunted_Lantern(effectdamage);
        // The held count raises the chance, not the damage: at weight 1, two lodestones succeed on
        // 20 or less and ten always do.
        if (cracklinglodestone > 0 && cracklinglodestonecooldown <= 0 &&
            roll() <= 10 * cracklinglodestone * procweight)
            Crackling_Lodestone(effectdamage, location);
        if (shuriken > 0 && shurikencooldown <= 0 && roll() <= 10 * procweight) Shuriken(effectdamage);
        if (windblade > 0 && windbladecooldown <= 0 && roll() <= 8 * procweight)
            Wind_Blade(0.3 * windblade, location);
    }
    // A lash or a blast above may have ended the target.
    Roll_Hit_Statuses(procweight, target.get());
}

// The kill signal goes out for any character, before the player check. The victim's handle is
// taken first, so that a listener ending the victim leaves a null to test instead of a dangling
// pointer.
void Character::On_Kill_Roll(double effectdamage, double, Character* body) {
    eng::Handle<Character> victim(body);
    onkill.emit();
    if (!playerinput) return;
    if (Character* v = victim.get()) {
        eng::Vec2 raised = v->global_position() + eng::Vec2{0, v->bufflocation.y};
        // Prikupine gets the raised point as an offset from the hero, while the wand gets a world
        // position.
        if (prikupine > 0) Prikupine(raised - global_position(), 2, effectdamage);
        if (cleansingwand > 0) Cleansing_Wand(v->global_position(), effectdamage);
    }
    if (item_count("hunters_medallion") > 0) Hunters_Medallion_Stack(true);
    Azul_On_Kill(victim.get());
}

void Character::Hit_Received_Roll(Character* body) {
    if (!playerinput) return;
    if (item_count("shield_of_alerik") > 0) Shield_Of_Alerik_Stack(1);
    // Jade Dagger: even odds of bleeding whoever struck the hero.
    if (int n = item_count("jade_dagger"); body && n > 0 && eng::rng().randi_range(1, 99) <= 50)
        body->Apply_Bleed(int(n * stackmodifier));
}

// Called with a positive change on a hit and with -1 by the decay in ItemStates::step.
void Character::Axe_Of_Alerik_Stack(int change) {
    int cap = alerik_cap(item_count("axe_of_alerik"), alerikstackmodifier);
    // A change that would leave the range from 0 to the cap is refused whole, not clamped. With
    // one axe and a modifier of 1 the cap is 3: going from 2 to 3 counts and leaves the decay
    // timer running, while a hit at 3 adds nothing and restarts that timer.
    if (axeofalerikstacks + change <= cap && axeofalerikstacks + change >= 0)
        axeofalerikstacks += change;
    else if (change > 0)
        axeofaleriktimeout = 1 * stackmodifier;
    // The flash belongs to gains, so decay does not trigger it.
    if (change > 0)
        if (ItemStates* s = item_states()) s->Axe_Of_Alerik_Effect();
    buffUI.emit("axeofalerik", axeofalerikstacks);
    Update_Stats();
}

void Character::Shield_Of_Alerik_Stack(int change) {
    int cap = alerik_cap(item_count("shield_of_alerik"), alerikstackmodifier);
    if (shieldofalerikstacks + change <= cap && shieldofalerikstacks + change >= 0)
        shieldofalerikstacks += change;
    else if (change > 0)
        shieldofaleriktimeout = 3 * stackmodifier;
    // Runs on gains and losses alike, which makes the ring disappear with the last stack.
    if (ItemStates* s = item_states()) s->Shield_of_Alerik_Effect(shieldofalerikstacks > 0);
    buffUI.emit("shieldofalerik", shieldofalerikstacks);
    Update_Stats();
}

void Character::Hunters_Medallion_Stack(bool active) {
    // Stacks are set to the number of medallions held, not added up: three kills with two
    // medallions still give 2. Each kill refills the 4 seconds, and false clears everything.
    huntersmedallionstacks = active ? item_count("hunters_medallion") : 0;
    if (active) huntersmedalliontimeout = 4.0;
    if (ItemStates* s = item_states()) s->Update_Hunters_Medallion(active);
    buffUI.emit("huntersmedallion", huntersmedallionstacks);
    Update_Stats();
}

// Starts or refreshes the 10 seconds that ItemStates::step counts down. Health is not changed
// here; the status signal repeats its current value. The message grows with the held count, so 2
// shows "+200".
void Character::Preserving_Oil() {
    preservingoilactive = true;
    preservingoiltimeout = 10.0;
    buffUI.emit("preservingoil", 1);
    if (ItemStates* s = item_states()) s->Preserving_Oil_Effect(true);
    statusbar.emit(maxhealth, health);
    Show_Hit_Number(this, head_position(), "+" + std::to_string(int(100 * preservingoil)), HitFlag::Heal);
}

void Character::Star_In_A_Bottle(double rawdamage, eng::Vec2 location) {
    // The path is read only when there is a director, and the result is tested because the spawn
    // may yield nothing. One bottle multiplies the damage by 10, two by 20.
    if (auto* s = spawn_item_effect<FallingStar>(world(), world() ? world()->starinabottlepath : "", "FallingStar"))
        s->Set_Variables(rawdamage * (10 + 10 * (starinabottle - 1)), this, location);
}

void Character::Crackling_Lodestone(double rawdamage, eng::Vec2 location) {
    // Set before the spawn, so the cooldown starts even if no lightning is created.
    cracklinglodestonecooldown = 0.25;
    if (auto* l = spawn_item_effect<Lightning>(world(), world() ? world()->lightningpath : "", "Lightning"))
        l->Set_Variables(0.5, 1, 1, 1, this, location, rawdamage * 3.4);
}

// Ignores the damage of the hit. The factor depends on the count alone: 1.0 for one, 1.8 for two,
// 2.6 for three. The throw follows the way the sprite faces.
void Character::Shuriken(double) {
    shurikencooldown = 0.25;
    if (auto* s = spawn_item_effect<ThrownShuriken>(world(), world() ? world()->shurikenpath : "", "Shuriken"))
        s->Set_Variables(1, 1.0 + 0.8 * (shuriken - 1), 1, 1, this, sprite->flip_h ? -1 : 1, 0);
}

void Character::Powderhorn(Character* target) {
    // The cooldown is checked here, so callers need not test it themselves.
    if (powderhorncooldown > 0 || !target) return;
    powderhorncooldown = 0.25;
    int n = item_count("powderhorn");
    if (auto* p = spawn_item_effect<PowderBlast>(world(), world() ? world()->powderhornpath : "", "PowderBlast")) {
        eng::Vec2 at = target->global_position() + eng::Vec2{0, target->bufflocation.y};
        // One horn gives 0.6, two 0.9 and three 1.2. The blast is centred at the target's buff
        // height rather than at its origin.
        p->Set_Position(at.x, at.y, this, 0.6 + 0.3 * (n - 1));
    }
}

void Character::Haunted_Lantern(double rawdamage) {
    hauntedlanterncooldown = 0.1;
    // The multiplier is 3 for one lantern and 4.5 for two.
    if (auto* s = spawn_item_effect<SeekingProjectile>(world(), world() ? world()->hauntedlanternpath : "",
                                                       "SeekingProjectile"))
        s->Set_Variables(0.5, 1, 1, 1, this, rawdamage * (3 + 1.5 * (hauntedlantern - 1)));
}

// Each spirit is given the method name that ItemStates::call recognises, so renaming one side
// means renaming the other. A count of zero or less creates none.
void Character::Add_Wurmskull_Spirit(int count) {
    for (int i = 0; i < count; ++i)
        if (auto* s = spawn_item_effect<Spirit>(world(), world() ? world()->wurmskullpath : "", "Spirit"))
            s->Set_Variables(1, 1, 1, 1, this, "Wurmskull_Bolt");
}

void Character::Wurmskull_Bolt(eng::Vec2 location, eng::Vec2 targetlocation) {
    // A spirit may still ask for a bolt after the hero has died; such requests are dropped.
    if (current_state == CharacterState::DEAD) return;
    if (auto* b = spawn_item_effect<LinearProjectile>(world(), world() ? world()->wurmskullboltpath : "",
                                                      "LinearProjectile"))
        b->Set_Variables(0.8, 1.5, 0, 0, this, 0, targetlocation, location, true);
}

// Creates the lash on one body without passing any damage; Flame_Lash_Damage deals that for the
// group.
void Character::Flame_Lash(Character* body) {
    if (!body) return;
    if (auto* f = spawn_item_effect<FlameLash>(world(), world() ? world()->flamelashpath : "", "FlameLash"))
        f->Set_Variables(body);
}

void Character::Flame_Lash_Damage(const Targets& bodies) {
    // Expects at least one lash held, as On_Hit_Roll ensures: one gives a factor of 0.8, two give
    // 1.2.
    int n = item_count("flame_lash");
    Attack_Damage(0, bodies, 0.8 + 0.4 * (n - 1), 0, 0, 0.7);
}

void Character::Prikupine(eng::Vec2 location, int number, double factor) {
    auto& rng = eng::rng();
    // The upper bound is included, so the 2 passed on a kill launches three projectiles. A failed
    // spawn ends the loop.
    for (int i = 0; i <= number; ++i) {
        auto* q = spawn_item_effect<LinearProjectile>(world(), world() ? world()->prikupinepath : "",
                                                      "LinearProjectile");
        if (!q) return;
        // Negative y points up, so the spines scatter sideways and upwards, not down.
        eng::Vec2 direction{float(rng.randf_range(-2, 2)), float(rng.randf_range(-2, 0))};
        q->Set_Variables(0.25, 0.7 * prikupine * factor, 0, 0, this, 0, direction, location, false);
    }
}

void Character::Cleansing_Wand(eng::Vec2 location, double factor) {
    // Strength grows with both count and hit: two wands and a factor of 1 give 0.3.
    if (auto* c = spawn_item_effect<StaticDOTProjectile>(world(), world() ? world()->cleansingwandpath : "",
                                                         "StaticDOTProjectile"))
        c->Set_Variables(0.0, 0.15 * cleansingwand * factor, 0, 0, this, 0, location);
}

void Character::Wind_Blade(double coefficient, eng::Vec2 targetlocation) {
    windbladecooldown = 0.5;
    // Taking the height from the hero makes the blade fly level, whatever the target's height.
    eng::Vec2 aim{targetlocation.x, global_position().y};
    // A target straight overhead still gets a blade, thrown the way the hero faces.
    if (std::fabs(aim.x - global_position().x) < 1) aim.x = global_position().x + (sprite->flip_h ? -1.f : 1.f);
    // The coefficient comes from On_Hit_Roll as 0.3 per blade held, so two give 0.6.
    if (auto* w = spawn_item_effect<LinearProjectile>(world(), world() ? world()->windbladepath : "",
                                                      "LinearProjectile"))
        w->Set_Variables(0.05, coefficient, 50, 0.8, this, 0, aim, {0, 0}, true);
}

void Character::Death_Explosion(int count) {
    // The factor is 6 per count, so 2 gives 12, and the blast sits 48 above the character's
    // origin.
    if (auto* e = spawn_item_effect<DeathExplosion>(world(), world() ? world()->deathexplosionpath : "",
                                                    "DeathExplosion"))
        e->Set_Variables(0.5, 6.0 * count, 0, 0, this, 0, global_position() + eng::Vec2{0, -48});
}

}  // namespace vethrim
