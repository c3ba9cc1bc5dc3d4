// Damage resolution: the attacker resolves each of its hits, a character
// resolves the ticks of its own statuses, and deaths report to the stage.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/Sounds.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/HitNumber.h"
#include "game/characters/ItemStates.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

using eng::whole;

using S = CharacterState;

// Goes through an integer because to_string on a double would print six decimals.
static std::string number(double v) { return std::to_string(static_cast<long long>(whole(v))); }
static bool holds_azul(const char* key) {
    // Asks the run, not a character, so callers must make sure themselves that the hero is the one
    // concerned. With no relic held the answer is false.
    const auto& item = game_variables().player1azulitem;
    return item && *item == key;
}

// The faction is copied so that Hit can still sort targets once the source is gone. The listener
// holds a handle instead of the pointer, so a hit that lands after the attacker has been freed
// does nothing. A null source leaves the faction as it was and connects nothing.
void DamageLink::Set_Source(Character* src) {
    source = eng::Handle<Character>(src);
    if (!src) return;
    faction = src->faction;
    eng::Handle<Character> h(src);
    Damage.connect(src, [h](double d, Targets t, double m, double k, double w, double p) {
        if (Character* s = h.get()) s->Attack_Damage(d, t, m, k, w, p);
    });
}

// Passes on the targets of another faction whose health is not negative, and emits nothing when
// none remain.
void DamageLink::Hit(const Targets& targets, double attackdamage, double attackdamagemodifier,
                     double knockbackmodifier, double hitweight, double procweight) {
    Targets hit;
    for (Character* t : targets)
        if (t && t->faction != faction && t->health >= 0) hit.push_back(t);
    if (!hit.empty()) Damage.emit(attackdamage, hit, attackdamagemodifier, knockbackmodifier, hitweight, procweight);
}

// Health loss shared by hits and ticks: the development floor, the Preserving Oil rescue, else the loss.
void Character::lower_health(double total) {
    auto& gv = game_variables();
    if (gv.devmode && playerinput) {
        health = health - total < 1 ? 1 : health - total;
    } else if (preservingoil > 0 && !preservingoilactive && health - total <= 0.1 * maxhealth) {
        // With 200 maximum health and one oil, a drop from 50 by 35 leaves 15, under the threshold
        // of 20, and ends at 115. A drop by 80 would leave -30, but the overkill is forgiven and
        // health becomes 100.
        double rest = health - total;
        health = rest <= 0 ? 100.0 * preservingoil : rest + 100.0 * preservingoil;
        Preserving_Oil();
        health = std::min(health, maxhealth);
    } else {
        health -= total;
    }
}

// The run history names a killer by its asset ("CHARACTERS/Mobs/Bat/Bat" is "Bat").
static std::string killer_name(const Character& c) {
    const std::string& path = c.assetpath.empty() ? c.name() : c.assetpath;
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    return path.substr(path.rfind('/') + 1);
}

// Resolves one hit per target in a fixed order: dodge, bonuses, crit, on-hit effects, armor, the
// attacker's healing, health loss, kill effects, statistics and knockback. A nonzero
// `attackdamage` is used as it is and the damage modifier is ignored; 0 means the attacker's own
// damage times the modifier.
void Character::Attack_Damage(double attackdamage, const Targets& targets, double attackdamagemodifier,
                              double knockbackmodifier, double hitweight, double procweight) {
    auto& gv = game_variables();
    auto& rng = eng::rng();
    // Handles, because effects set off by one hit may free a later target.
    std::vector<eng::Handle<Character>> list(targets.begin(), targets.end());
    for (auto& handle : list) {
        Character* t = handle.get();
        if (!t || t->health < 0) continue;

        // A chance of 0 cannot beat the lowest draw, 0, and a chance of 99 beats the highest, 98.
        if (dodges(t->dodgechance, rng.randi_range(0, 98))) {
            if (t->playerinput && holds_azul("Tricksters_Band")) {
                // Half the avoided damage per relic tier: dodging 40 at tier 2 heals 40.
                double heal = (attackdamage != 0 ? attackdamage : damage * attackdamagemodifier) * 0.5 *
                              gv.player1azultier;
                t->health = std::min(t->health + heal, t->maxhealth);
                t->statusbar.emit(t->maxhealth, t->health);
                Show_Hit_Number(t, t->head_position(), "+" + number(heal), HitFlag::Heal);
            } else {
                Show_Hit_Number(t, t->global_position() + eng::Vec2{0, -50}, "DODGE", HitFlag::None);
            }
            t->effects->Dodge_Audio();
            continue;
        }

        double raw = attackdamage != 0 ? attackdamage : damage * attackdamagemodifier;
        // Bonuses are shares of raw and add up without compounding: raw 100 with a melee boost of
        // 0.2 and one monocle gives 100 + 20 + 30 = 150. From 200 to 400 units neither distance
        // boost applies.
        double hit = raw;
        double critbonus = 0;
        double distance = global_position().distance_to(t->global_position());
        if (distance < 200)
            hit += meleedamageboost * raw;
        else if (distance > 400)
            hit += rangeddamageboost * raw;
        if (int monocles = playerinput ? item_count("polished_monocle") : 0;
            monocles > 0 && t->health >= t->maxhealth) {
            hit += (0.3 + 0.2 * (monocles - 1)) * raw;
            critbonus = 30;
            if (ItemStates* s = item_states()) s->Polished_Monocle_Effect(t->head_position());
        }
        if (rustyflintlocks > 0 && rng.randi_range(1, 100) < 10) {
            hit += 0.3 * rustyflintlocks * raw;
            if (ItemStates* s = item_states()) s->Rusty_Flintlock_Audio();
        }
        if (boneearring > 0 && health <= maxhealth / 2) hit += 0.5 * boneearring * raw;
        // Taken from raw and kept apart, so neither crits nor armor change it.
        double piercing = armorpiercingdamage > 0 ? whole(armorpiercingdamage * raw) : 0;

        bool crit = false, doublecrit = false;
        if (crits(critchance + critbonus, rng.randi_range(1, 100))) {
            crit = true;
            hit *= critdamage;
            if (powderhorn && procweight != 0) Powderhorn(t);
            // A double critical multiplies twice, so a critdamage of 2 gives four times the hit.
            // Clearing crit leaves one flag for the hit number.
            if (crits(doublecritchance, rng.randi_range(1, 100))) {
                doublecrit = true;
                crit = false;
                hit *= critdamage;
            }
            // _process counts this timeout down for the hero alone, so a mob's starting 0.5 does
            // not run out there.
            if (holds_azul("Righteous_Fury") && righteousfurytimeout <= 0) {
                righteousfurytimeout = 0.5;
                effects->Update_Righteous_Fury(doublecrit ? 2 : 1);
            }
        }

        hiteffects.emit(hit + piercing, t->global_position(), procweight, t);
        // The listeners just called may have freed the target, so the handle is asked again before
        // t is used.
        if (!handle) continue;
        if (distilledectoplasm > 0) t->Apply_Ectoplasm(distilledectoplasm);

        // Armor 100 halves a hit and armor 25 turns 50 into 40; at least 1 gets through.
        hit = std::max(1.0, whole(hit * 100 / (100 + t->armor)));
        double total = whole(hit + piercing);
        Show_Hit_Number(t, t->head_position(), number(total),
                        doublecrit ? HitFlag::DoubleCrit : crit ? HitFlag::Crit : HitFlag::None);

        // A hit can land after its attacker died, and a corpse must not heal.
        if (current_state != S::DEAD) {
            double gains = 0;
            bool gained = false;
            if (healthonhit > 0) {
                double gain = std::max(1.0, whole(healthonhit * procweight));
                health = healthonhit + health <= maxhealth ? health + gain : maxhealth;
                gains += gain;
                gained = true;
            }
            if (healthsteal > 0) {
                // A hero kept alive by the developer mode loses no more than down to 1:
                // a foe drinks only that, or it would drink forever from a hero that cannot fall.
                double drawn = gv.devmode && t->playerinput ? std::clamp(t->health - 1, 0.0, total) : total;
                double gain = std::max(1.0, whole(drawn * healthsteal * procweight));
                health = std::min(health + gain, maxhealth);
                gains += gain;
                gained = true;
            }
            if (gained && health > 0) {
                statusbar.emit(maxhealth, health);
                Show_Hit_Number(this, head_position(), "+" + number(gains), HitFlag::Heal);
            }
        }

        t->lower_health(total);
        t->healthregendelay = t->basehealthregendelay;
        if (t->playerinput && t->health <= 0 && gv.causeofdeath.empty()) gv.causeofdeath = killer_name(*this);

        if (t->health <= 0 && playerinput) {
            On_Kill_Roll(1, procweight, t);
        } else if (t->playerinput && holds_azul("Deathmask_of_Kings") && t->deathmaskofkingstimeout <= 0) {
            // The struck hero rolls its own kill effects at half strength per tier, at most once
            // per half second.
            t->deathmaskofkingstimeout = 0.5;
            t->On_Kill_Roll(0.5 * gv.player1azultier, 1, t);
            t->effects->Update_Death_Mask_Of_Kings();
        }

        auto& stats = gv.statistics;
        long long dealt = static_cast<long long>(total);
        if (playerinput) {
            stats["totaldamage"] += dealt;
            stats["highestdamage"] = std::max(stats["highestdamage"], dealt);
            if (t->health <= 0) stats["totalkills"] += 1;
            if (total >= 10000 && item_locked("polished_monocle")) Unlock_Item("polished_monocle");
        } else {
            if (WorldMaster* w = world())
                w->Screen_Shake(t->maxhealth > 0 ? std::min(1.0, hit / t->maxhealth) : 1.0, true);
            stats["totaldamagereceived"] += dealt;
            stats["highestdamagereceived"] = std::max(stats["highestdamagereceived"], dealt);
        }

        double weighted = hitweight * hitweightmodifier;
        // Losing over a quarter of maximum health staggers whatever the weight: 21 damage against
        // 80 is heavy. A hitweight of 0 rules this out.
        bool heavy = hitweight > 0 && total > t->maxhealth / 4;
        if (weighted > t->weight || heavy) {
            double push = knockback * knockbackmodifier;
            if (t->global_position().x < global_position().x) push = -push;
            // A push stronger than the present one counts in full, otherwise by half: two pushes
            // of 200 make 300, not 400.
            t->knockbackinput += std::fabs(push) > std::fabs(t->knockbackinput) ? push : push / 2;
            // Must precede can_stagger, which refuses a mob whose attack was not interrupted.
            if (!t->playerinput && t->current_state == S::ATTACKING && (weighted > 1.5 * t->weight || heavy))
                t->attackinterrupt.emit();
            if (handle && t->can_stagger()) t->Knockback_State();
        }

        t->Hit_Flash();
        t->statusbar.emit(t->maxhealth, t->health);
        t->damagereceived.emit();
        t->Hit_Received_Roll(this);
    }
}

void Character::Basic_Attack(double attackdamagemodifier, double knockbackmodifier, double hitweight,
                             double procweight) {
    if (current_state == S::DEAD) return;
    Targets targets;
    for (eng::Area* a : HitBox->overlapping_areas()) {
        // Climbs from the touched area to the character that owns it. One with several areas is
        // still struck once.
        eng::Node* n = a->parent();
        while (n && !dynamic_cast<Character*>(n)) n = n->parent();
        auto* c = static_cast<Character*>(n);
        if (!c || c == this || c->faction == faction) continue;
        if (std::find(targets.begin(), targets.end(), c) == targets.end()) targets.push_back(c);
    }
    if (!targets.empty()) Attack_Damage(0, targets, attackdamagemodifier, knockbackmodifier, hitweight, procweight);
}

void Character::Debuff_Damage(double rawdamage, const std::string& type) {
    double tick = rawdamage * 100 / (100 + resistance);
    if (health <= 0) return;
    // Poison cannot kill: at 5 health a tick of 8 is withheld and shown as "0".
    bool withheld = type == "poison" && health - tick <= 0;
    if (!withheld) {
        if (playerinput && (game_variables().devmode || preservingoil > 0))
            lower_health(whole(tick));
        else
            health -= whole(tick);
        if (playerinput && health <= 0 && game_variables().causeofdeath.empty()) game_variables().causeofdeath = type;
    }
    HitFlag flag = type == "bleed" ? HitFlag::Bleed
                   : type == "burning" ? HitFlag::Burn
                   : type == "freeze" ? HitFlag::Freeze
                   : type == "poison" ? HitFlag::Poison
                                      : HitFlag::None;
    Show_Hit_Number(this, head_position(), withheld ? "0" : number(tick), flag);
    statusbar.emit(maxhealth, health);
    damagereceived.emit();

    auto& stats = game_variables().statistics;
    long long dealt = static_cast<long long>(whole(tick));
    if (!playerinput) {
        stats["totaldebuffdamage"] += dealt;
        if (stats["totaldebuffdamage"] >= 50000 && item_locked("flagellants_flail")) Unlock_Item("flagellants_flail");
        if (health <= 0) {
            // A status tick knows no attacker, so the kill is announced through the stage.
            if (WorldMaster* w = world()) w->Remote_On_Kill_Effect.emit(1, 1, this);
            if (boss && azul_item_locked("Totem_of_the_Crow")) Unlock_Azul_Item("Totem_of_the_Crow");
        }
    } else {
        stats["debuffdamagereceived"] += dealt;
        if (health <= 0 && item_locked("armor_polish")) Unlock_Item("armor_polish");
    }
}

void Character::make_undetectable() {
    physicsbox->disabled = false;
    HurtBox->set_disabled(true);
    HitBox->set_disabled(true);
    HurtBox->collision_layer &= ~layers::HurtBox;
}

void Character::AI_Death() {
    statelock = true;
    KnockbackTimer->stop();
    set_state(S::DEAD);
    animation->play("Dead");
    make_undetectable();
    knockbackinput *= 0.5;
    if (!fallingdeath) staticbody = true;
    int reward = int(whole(experience * experiencebonus));
    if (boss) play(sfx::BossDeath);
    else play_at(*this, sfx::MobDeath);
    if (boss)
        Remove_Boss(world(), this, reward);
    else
        removeAI.emit(this, reward);
    disableAI.emit(true);
    if (int n = mutation_count("explosive"); n > 0) Death_Explosion(n);
    if (altar_charging(world())) Altar_Soul();
}

// Ends a mob without reward, sound, explosion or altar soul. Bosses and corpses are left alone.
void Character::AI_Clear() {
    if (boss || current_state == S::DEAD) return;
    health = 0;
    statelock = true;
    KnockbackTimer->stop();
    set_state(S::DEAD);
    animation->play("Dead");
    make_undetectable();
    knockbackinput *= 0.5;
    if (!fallingdeath) staticbody = true;
    disableAI.emit(true);
    removeAI.emit(this, 0);
}

void Character::Player_Death() {
    // Sent before the state changes, so listeners still see the hero as it was when it fell.
    if (WorldMaster* w = world()) w->Hero_Death.emit(*this);
    statelock = movementinputlock = true;
    KnockbackTimer->stop();
    set_state(S::DEAD);
    animation->play("Dead");
    make_undetectable();
    disableplayer.emit(true);
}

void Character::Altar_Soul() {
    WorldMaster* w = world();
    if (!w) return;
    auto soul = eng::assets().instance(w->soulpath);
    if (!soul) return;
    // The stage takes ownership; the returned pointer serves to place the soul once it is in the
    // tree.
    eng::Node* s = w->add_child(std::move(soul));
    s->set_global_position(global_position() + eng::Vec2{0, bufflocation.y});
    Set_Up_Altar_Soul(s, this);
}

}  // namespace vethrim
