// The statuses as the rest of the game applies them to a character: the
// ticking ones go to the effects companion; a cripple and the Red Lady's
// offering only change statistics and live on the character itself.
#include "engine/core/Random.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"

namespace vethrim {

void Character::Apply_Bleed(int stacks) { effects->Update_Bleed_Stacks(stacks); }
void Character::Apply_Burn(double totalburndamage, int stacks) { effects->Update_Burn_Stacks(stacks, totalburndamage); }
void Character::Apply_Poison(int stacks) { effects->Update_Poison_Stacks(stacks); }
void Character::Apply_Freeze(int stacks) { effects->Update_Freeze_Stacks(stacks); }
void Character::Apply_Ectoplasm(int stacks) { effects->Update_Ectoplasm_Stacks(stacks); }

// The statuses a landed hit may carry, hero and mobs alike; each chance rolls on its own
// and the proc weight of the hit scales all of them.
void Character::Roll_Hit_Statuses(double procweight, Character* body) {
    if (!body) return;
    auto& rng = eng::rng();
    auto rolls = [&](double chance) { return rng.randi_range(1, 100) <= chance * procweight; };
    int stacks = int(stackmodifier);
    if (rolls(bleedchance) && bleedchance > 0) body->Apply_Bleed(stacks);
    if (rolls(burnchance) && burnchance != 0) body->Apply_Burn(damage * burndamage, stacks);
    if (rolls(poisonchance) && poisonchance != 0) body->Apply_Poison(stacks);
    if (rolls(freezechance) && freezechance != 0) body->Apply_Freeze(freezes * stacks);
    if (rolls(cripplechance) && cripplechance != 0) body->Crippled_Stack(1, crippleduration);
}

// Cripples never stack; a shorter one never cuts a longer one short.
void Character::Crippled_Stack(double stackchange, double duration) {
    if (stackchange > 0) {
        if (crippled == 0) {
            crippled = 1;
            Update_Stats();
        }
        if (duration > crippledtimeout) crippledtimeout = duration;
    } else {
        crippled = 0;
        crippledtimeout = 0;
        Update_Stats();
    }
    buffUI.emit("crippled", int(crippled));
}

void Character::Cripple_Step(double dt) {
    if (crippledtimeout <= 0) return;
    crippledtimeout -= dt;
    if (crippledtimeout <= 1e-9) Crippled_Stack(-1, 0);
}

void Character::Apply_Redlady() {
    redladydebuff = 1;
    Update_Stats();
    buffUI.emit("redladyoffering", 1);
}

}  // namespace vethrim
