// Recomputation of a character's statistics from its base values: the hero's
// level, a mob's difficulty level, its secondary statistics and mutations.
#include <cmath>

#include "engine/core/Random.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"

namespace vethrim {

using eng::whole;


// Sets the gain per level: basehealth 100 gives a step of 30, basedamage 50 a step of 6. It
// overwrites both steps, so boss scaling has to come after it.
void Character::Set_Level_Steps() {
    healthstep = whole(basehealth * 0.3);
    damagestep = whole(basedamage * 0.12);
}

// Scales the existing step in place, so it belongs after Set_Level_Steps and must run once: a
// health step of 30 becomes 84, and a second call would make it 235.2.
void Character::Set_Boss_Scaling() {
    boss = true;
    healthstep *= 2.8;
    damagestep *= 1.0;
}

// Rebuilds the statistics from base values, so it can be called after any change. The level step
// goes first; for mobs it refreshes azulborne, which Update_AI_Buffs then reads.
void Character::Update_Stats() {
    auto& gv = game_variables();
    if (playerinput) {
        Update_Player_Level(gv.playerlevel);
        Update_Item_Modifiers();
    } else {
        Update_AI_Level(gv.difficulty);
        Update_AI_Buffs();
    }
    statusbar.emit(maxhealth, health);
}

void Character::Update_AI_Level(double modifier) {
    Set_Elites();
    double old = maxhealth;
    // With basehealth 100, a step of 30, modifier 3 and commander set, this is (100 + 60) * 4 =
    // 640; one "titanic" raises it to 960.
    maxhealth = whole((basehealth + healthstep * (modifier - 1)) *
                      (1 + 3 * (commander + erupting + armored) + 4 * diseased + 1.0 * azulborne));
    maxhealth *= 1 + 0.5 * mutation_count("titanic");
    // Health moves by the change in the maximum, so damage already taken is kept and a repeat call
    // with the same inputs adds nothing.
    health += whole(maxhealth - old);
    damage = whole((basedamage + damagestep * (modifier - 1)) *
                   (1 + 0.5 * azulborne - 0.2 * crippled + 0.5 * (commander + erupting + diseased + armored) +
                    inspiredmodifier));
    // Here and not among the buffs: the director's own level call must keep it too.
    damage *= 1 + 0.3 * mutation_count("amplified");
    experience = whole(baseexperience * modifier);
}

// Assigns the statistics afresh before Update_Mutations adds to them. That call must stay last, or
// its bonuses would be overwritten.
void Character::Update_AI_Buffs() {
    maxjumps = basejumps;
    weight = baseweight - crippled * baseweight * 0.25;
    knockback = baseknockback;
    hitweightmodifier = 1;
    critchance = 0;
    critdamage = basecritdamage;
    healthregen = basehealthregen;
    armor = basearmor + 50 * armoredstacks;
    attackspeed = 1.2 + 0.4 * azulborne;
    if (freezestacks > 0) attackspeed *= 0.8;
    // Drawn anew at each recomputation, so a mob's speed shifts within 15 percent whenever its
    // statistics are updated.
    double r = eng::rng().randf_range(0.85, 1.15);
    movementspeedmodifier = (1 + 0.2 * azulborne + inspiredmodifier) * r * (1 - 0.4 * crippled) / (1 + 0.05 * freezestacks);
    if (ectoplasmdebuffs > 0) movementspeedmodifier /= 1.2 + 0.1 * ectoplasmdebuffs;
    resistance = baseresistance;
    burnchance = baseburnchance + 0.2 * erupting;
    bleedchance = basebleedchance;
    poisonchance = basepoisonchance;
    freezechance = basefreezechance;
    if (freezechance > 0) freezes = 1;
    cripplechance = basecripplechance;
    crippleduration = 3;
    healthsteal = basehealthsteal;
    healthonhit = basehealthonhit;
    burndamage = 0.5;
    dodgechance = 0.0;
    armorpiercingdamage = basearmorpiercingdamage;
    stackmodifier = 1;
    Update_Mutations();
}

void Character::Update_Mutations() {
    auto n = [](const char* key) { return double(mutation_count(key)); };
    movementspeedmodifier += 0.2 * n("hasten");
    armor += 40 * n("stoneskin");
    healthregen += 50 * n("trollflesh");
    burnchance += 20 * n("molten");
    bleedchance += 20 * n("lacerating");
    weight += baseweight * 0.4 * n("dense");
    if (int f = mutation_count("freezing"); f > 0) {
        freezechance += 20;
        freezes = f;
    }
    poisonchance += 20 * n("poisonous");
    healthsteal += 3.0 * n("vampiric");
    resistance += 40 * n("resilient");
    // Diminishing returns: one "accurate" gives about 16.7, five give 50, and the bonus stays
    // below 100. Dodge below follows the same curve.
    critchance += (1 - 1 / (0.2 * n("accurate") + 1)) * 100;
    attackspeed += 0.3 * n("onslaught");
    armorpiercingdamage += 0.1 * n("piercing");
    dodgechance += (1 - 1 / (0.1 * n("phasing") + 1)) * 100;
    distilledectoplasm = mutation_count("chilling");
    stackmodifier += n("potent");
}

void Character::Update_Player_Level(int level) {
    auto& gv = game_variables();
    double old = maxhealth;
    maxhealth = whole((basehealth + healthstep * (level - 1)) * (1 + 0.15 * item_count("bleeding_chalice")) *
                      (1 - 0.5 * redladydebuff));
    if (gv.player1azulitem && *gv.player1azulitem == "Weeping_Heartstone") maxhealth *= 1 + 0.5 * gv.player1azultier;
    // A raised maximum also raises current health: 120 of 200 becomes 170 of 250. A lowered one
    // just caps it, and zero health isn't lifted here.
    if (health > 0) {
        if (health > maxhealth)
            health = maxhealth;
        else if (maxhealth >= old)
            health += whole(maxhealth - old);
    }
    if (level != playerlevel) {
        // A new level heals fully, except a dead hero at zero health, whom this would revive.
        if (!(current_state == CharacterState::DEAD && health <= 0)) health = maxhealth;
        // While playerlevel is still 0 the level is recorded without the level-up effect.
        if (playerlevel != 0) effects->Player_Level_Up(true);
        playerlevel = level;
    }
    damage = whole((basedamage + damagestep * (level - 1)) * (1 + 0.05 * berserk - 0.2 * crippled));
}

}  // namespace vethrim
