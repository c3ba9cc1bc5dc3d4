// The companion's status bookkeeping: stack updates, their icons, the per-frame
// tick countdowns and the raw damage of each tick.
#include <algorithm>

#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/StatusTicks.h"

namespace vethrim {

namespace {
void announce(CharacterEffects& fx, const char* key, int stacks) {
    if (Character* c = fx.character()) c->buffUI.emit(key, stacks);
}
// A corpse keeps its statuses' count but no longer shows them.
void show(CharacterEffects& fx, eng::ParticleEmitter* emitter, int stacks) {
    Character* c = fx.character();
    emitter->emitting = stacks > 0 && !(c && c->current_state == CharacterState::DEAD);
}
}  // namespace

// An update of zero or less clears the whole bleed, whatever its size; burn, poison and freeze
// subtract the amount instead.
void CharacterEffects::Update_Bleed_Stacks(int update) {
    if (disabled) return;
    if (update > 0) {
        bleedstacks += update;
        bleedduration = basebleedduration;
    } else {
        bleedstacks = 0;
    }
    show(*this, Bleed, bleedstacks);
    announce(*this, "bleed", bleedstacks);
}

void CharacterEffects::Update_Burn_Stacks(int update, double damage) {
    if (disabled) return;
    // The strongest burn wins: a weaker one adds its stacks but leaves the strength alone. Zero
    // damage means that only the stacks change, as when they wear off.
    if (damage != 0) burndamage = std::max(burndamage, damage);
    // Restarted on a loss too, so the stacks left after a halving burn for another full duration.
    burnduration = baseburnduration;
    burnstacks = std::max(0, burnstacks + update);
    // Back to the base once the fire is out, or the next weak burn would inherit this one's
    // strength.
    if (burnstacks == 0) burndamage = baseburndamage;
    show(*this, Burn, burnstacks);
    announce(*this, "burning", burnstacks);
}

void CharacterEffects::Update_Poison_Stacks(int update) {
    if (disabled) return;
    poisonstacks = std::max(0, poisonstacks + update);
    poisonduration = basepoisonduration;
    show(*this, Poison, poisonstacks);
    announce(*this, "poison", poisonstacks);
}

void CharacterEffects::Update_Freeze_Stacks(int update) {
    if (disabled) return;
    freezestacks = std::max(0, freezestacks + update);
    freezeduration = basefreezeduration;
    show(*this, Frozen, freezestacks);
    announce(*this, "freeze", freezestacks);
    if (Character* c = character()) {
        // Copied before Update_Stats, so the recalculation runs with the new count in place.
        c->freezestacks = freezestacks;
        c->Update_Stats();
    }
}

// Ectoplasm never adds up: the strongest application sets the count.
void CharacterEffects::Update_Ectoplasm_Stacks(int update) {
    if (disabled) return;
    if (update > 0) {
        ectoplasmstacks = std::max(ectoplasmstacks, update);
        ectoplasmduration = baseectoplasmduration;
    } else {
        ectoplasmstacks = 0;
    }
    show(*this, Ectoplasm, ectoplasmstacks);
    if (Character* c = character()) {
        c->ectoplasmdebuffs = ectoplasmstacks;
        c->Update_Stats();
    }
    announce(*this, "ectoplasm", ectoplasmstacks);
}

// Poison reads the health at this very moment: 4 stacks deal 40 at 4000 health, but at 1000 the
// minimum of 5 per stack applies and they deal 20. An unknown type deals nothing.
void CharacterEffects::Tick_Damage(const std::string& type) {
    Character* c = character();
    if (!c) return;
    double raw;
    if (type == "bleed")
        raw = status::bleed_tick(basebleeddamage, bleedstacks);
    else if (type == "burning")
        raw = status::burn_tick(burndamage, burnstacks);
    else if (type == "poison")
        raw = status::poison_tick(c->health, poisonstacks);
    else if (type == "freeze")
        raw = status::freeze_tick(basefreezedamage, freezestacks);
    else
        return;
    c->Debuff_Damage(raw, type);
}

void CharacterEffects::status_step(double dt) {
    struct Ticking {
        // References, so the loop counts down the companion's own fields and can tell the statuses
        // apart by address.
        int& stacks;
        double& tick;
        double& duration;
        double period;
        const char* type;
    };
    Ticking ticking[] = {
        {bleedstacks, bleedtick, bleedduration, bleedperiod, "bleed"},
        {burnstacks, burntick, burnduration, burnperiod, "burning"},
        {poisonstacks, poisontick, poisonduration, poisonperiod, "poison"},
        {freezestacks, freezetick, freezeduration, freezeperiod, "freeze"},
    };
    for (auto& s : ticking) {
        // A tick can be the blow that ends the character; its death stops the rest.
        if (disabled) return;
        if (s.stacks <= 0) continue;
        s.tick -= dt;
        if (!status::ran_out(s.tick)) continue;
        // A full period again, with any overshoot dropped: one call gives at most one tick per
        // status, however large dt is.
        s.tick = s.period;
        Tick_Damage(s.type);
        // The duration falls by whole periods and after the damage, so the last tick still counts
        // every stack.
        s.duration -= s.period;
        if (!status::ran_out(s.duration)) continue;
        // Seven burn stacks lose 3 and become 4, then 2, 1 and 0, with a full duration between the
        // steps.
        int loss = status::halving_loss(s.stacks);
        if (&s.stacks == &bleedstacks)
            Update_Bleed_Stacks(-1);
        else if (&s.stacks == &burnstacks)
            Update_Burn_Stacks(-loss, 0);
        else if (&s.stacks == &poisonstacks)
            Update_Poison_Stacks(-loss);
        else
            Update_Freeze_Stacks(-loss);
    }
    // Ectoplasm has no damage tick, so its duration runs down by dt directly and its end clears
    // the count at once.
    if (ectoplasmstacks > 0) {
        ectoplasmduration -= dt;
        if (status::ran_out(ectoplasmduration)) Update_Ectoplasm_Stacks(0);
    }
}

}  // namespace vethrim
