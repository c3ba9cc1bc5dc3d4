// The hero's statistics from the items held, the unlocks those statistics
// earn, and the elite and Azul hooks that do nothing until those systems are
// in. The item rolls and timed states are in ItemTriggers.cpp and ItemStates.cpp.
#include <algorithm>

#include "engine/core/Random.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"

namespace vethrim {

// Works out nearly every figure afresh from its base value and the item counts, so repeated calls
// do not pile up bonuses; the wurmskull spirits are the exception. Later lines read fields set by
// earlier ones, so the order matters. effects must already exist.
void Character::Update_Item_Modifiers() {
    item_states();
    auto n = [](const char* key) { return item_count(key); };
    critchance = basecritchance + 10 * n("whetstone") + 5 * n("powderhorn") + 20 * n("amulet_of_the_hunt");
    critdamage = basecritdamage;
    powderhorn = n("powderhorn") > 0;
    // Needs the critchance set above. One amulet gives 1 - 1/1.25 = 0.2 of it, so a critchance of
    // 50 yields 10; with no amulet the result is 0.
    doublecritchance = critchance * (1 - 1 / (0.25 * n("amulet_of_the_hunt") + 1));
    // Each further foot adds less: one gives about 9.1, ten give 50, and the cap of 90 is reached
    // at ninety.
    dodgechance = std::min(90.0, (1 - 1 / (0.1 * n("lucky_rabbits_foot") + 1)) * 100);
    // Pickaxes replace the base value instead of adding to it.
    armorpiercingdamage = n("pickaxe") > 0 ? 0.1 * n("pickaxe") : basearmorpiercingdamage;
    attackspeed = (1 + 0.15 * n("practice_sword") + 0.1 * berserk + 0.1 * axeofalerikstacks) * (1 + 0.25 * wayfarerskill3) /
                  (1 + 0.05 * freezestacks);
    armor = basearmor + 10 * n("iron_amulet") + 20 * berserk + 10 * shieldofalerikstacks;
    resistance = baseresistance + 15 * n("armor_polish") + 20 * berserk + 10 * shieldofalerikstacks;
    rustyflintlocks = n("rusty_flintlock");
    quivers = n("bottomless_quiver");
    itemquiver.emit(quivers);
    lightsize = 1 + 0.25 * n("lamp_root");
    // lightsize is a factor here, while the field of the same name in CharacterEffects is the
    // scaled size: one lamp_root gives 1.25 here and 156.25 there.
    effects->Update_Light_Radius(lightsize);
    bleedchance = basebleedchance + 10 * n("push_dagger");
    burndamage = 0.5 + 0.1 * (n("dragonstone") - 1);
    burnchance = baseburnchance + 10 * n("dragonstone");
    poisonchance = basepoisonchance + 10 * n("scorpion_tail");
    // The chance rises by a flat 20 however many are held; the count itself goes into freezes.
    freezechance = basefreezechance + (n("permafrost") > 0 ? 20 : 0);
    freezes = n("permafrost");
    movementspeedmodifier = (1 + 0.1 * n("coconuts_halves") + 0.2 * huntersmedallionstacks + 0.1 * berserk) *
                            (1 + 0.25 * wayfarerskill3) * (1 - diseaseddebuff) * (1 - 0.4 * crippled) /
                            (1 + 0.05 * freezestacks);
    // The first debuff already divides the speed by 1.3, and each further one adds 0.1 to the
    // divisor.
    if (ectoplasmdebuffs > 0) movementspeedmodifier /= 1.2 + 0.1 * ectoplasmdebuffs;
    distilledectoplasm = n("distilled_ectoplasm");
    // A raised maximum gives no extra jump in mid-air by itself, as motion_step() refills jumps
    // from it on the floor.
    maxjumps = basejumps + n("powder_charged_boot");
    jumpspeed = basejumpspeed * (1 + 0.15 * n("monks_sash"));
    starinabottle = n("star_in_a_bottle");
    hauntedlantern = n("haunted_lantern");
    shuriken = n("shuriken");
    windblade = n("wind_blade");
    cracklinglodestone = n("crackling_lodestone");
    cripplechance = basecripplechance + (n("ram_skull") > 0 ? 10 : 0);
    crippleduration = 2 + n("ram_skull");
    // A lighter body also takes longer to shed a knockback, since _physics_process() scales the
    // decay by the square root of weight.
    weight = baseweight - crippled * baseweight * 0.25;
    knockback = baseknockback + 30 * n("warhammer");
    hitweightmodifier = 1 + 0.3 * n("warhammer");
    rangeddamageboost = 0.1 * n("crow_bracer");
    meleedamageboost = 0.15 * n("hound_vambrace");
    apothecarybelt = n("apothecary_belt");
    // Two belts at a maxhealth of 500 give 8 + 10 = 18 while active.
    double apothecary = apothecarybeltactive ? 4.0 * apothecarybelt + 0.01 * maxhealth * apothecarybelt : 0;
    buffUI.emit("apothecarybelt", apothecarybeltactive ? apothecarybelt : 0);
    fieldrations = n("field_rations");
    double rations = fieldrationsactive ? maxhealth * (0.04 + 0.02 * (fieldrations - 1)) : 0;
    buffUI.emit("fieldrations", fieldrationsactive ? fieldrations : 0);
    // A diseaseddebuff above one third turns the whole sum negative, and _physics_process() then
    // takes health away at that rate.
    healthregen = (basehealthregen + rations + 0.05 * maxhealth * wayfarerskill3 +
                   (2.0 + 0.01 * maxhealth) * n("gnarled_root") + apothecary) *
                  (1 - 3 * diseaseddebuff);
    shamanstrinket = n("shamans_trinket");
    if (shamanstrinketactive) healthregen *= 1 + 0.5 * shamanstrinket;
    healthonhit = basehealthonhit + 2 * n("priestess_mask");
    healthsteal = basehealthsteal + 0.06 * n("bloodletter");
    // Spirits are only ever added: a Collector's trade that takes a skull away leaves its spirit.
    if (int held = n("wurmskull"); held > wurmskull) {
        Add_Wurmskull_Spirit(held - wurmskull);
        wurmskull = held;
    }
    preservingoil = n("preserving_oil");
    boneearring = n("bone_earring");
    prikupine = n("prikupine");
    cleansingwand = n("cleansing_wand");
    stackmodifier = 1 + n("flagellants_flail");
    skillcooldownmodifier = 1 + n("liquid_courage");
    playerskills.emit(skillcooldownmodifier);
    alerikstackmodifier = 1.0;
    Azul_Item_Hook();
    // Only raises a flag: the thresholds in Check_Unlock_Stats() are not tested during this pass.
    pending_unlock_check = true;
}

// Judges the figures left by the last Update_Item_Modifiers(), so it has to run after one. The
// locked tests keep an unlock from being repeated while its condition stays true.
void Character::Check_Unlock_Stats() {
    auto unlock_if = [](bool cond, const char* key) {
        if (cond && item_locked(key)) Unlock_Item(key);
    };
    if (dodgechance >= 50 && azul_item_locked("Tricksters_Band")) Unlock_Azul_Item("Tricksters_Band");
    unlock_if(movementspeedmodifier >= 2.5, "hunters_medallion");
    unlock_if(critchance >= 100, "amulet_of_the_hunt");
    unlock_if(playerlevel >= 20, "bleeding_chalice");
    unlock_if(attackspeed >= 2.5, "axe_of_alerik");
    unlock_if(armor >= 150, "shield_of_alerik");
    // The count must be exactly five; six does not qualify.
    unlock_if(item_count("lamp_root") == 5, "flame_lash");
    if (axeofalerikstacks + shieldofalerikstacks >= 10 && azul_item_locked("Soulstone_of_Alerik"))
        Unlock_Azul_Item("Soulstone_of_Alerik");
}


}  // namespace vethrim
