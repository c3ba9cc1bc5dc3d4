/*
 * Pays the hero money and experience, turns experience into levels, and turns lasting high
 * intensity into mutations. The totals live in the shared game variables, and the world's signals
 * announce changes to whoever listens. Update_Intensity counts its calls and leads through
 * Mutation_Check to New_Mutation, which calls Update_Intensity again with the new mutation's drop.
 * At stage start it also adds the hidden character and the mutation driver and carries part of the
 * intensity over.
 */
#include "game/world/RewardRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/HitNumber.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/WorldMutationMaster.h"

namespace vethrim {

WorldMaster& RewardRules::world() { return static_cast<WorldMaster&>(*this); }
const WorldMaster& RewardRules::world() const { return static_cast<const WorldMaster&>(*this); }

// --- currencies and the Azul item ----------------------------------------------------

void RewardRules::Update_Money(int value) {
    // A negative value lowers the total; no floor is applied here.
    game_variables().money += value;
    world().Update_Money_UI.emit();
}

void RewardRules::Update_Azulstones(int value) {
    // Shares the money signal, so a listener has to refresh both currencies.
    game_variables().azulstone += value;
    world().Update_Money_UI.emit();
}

void RewardRules::Upgrade_Azul_Item() {
    game_variables().player1azultier += 1;
    world().Update_Player_Level.emit();
    world().Update_Azul_Tier_Icon.emit();
}

// --- experience and levels -----------------------------------------------------------------

int RewardRules::level_threshold(int level) {
    // Gives level 1 a previous threshold of 0. The results are running totals, not the cost of one
    // level: levels 1, 2 and 3 are left at 15, 60 and 170.
    if (level < 1) return 0;
    double l = level;
    return int(std::trunc((15 * std::pow(l, 1.6) - 15 * (l - 1)) * l));
}

void RewardRules::Update_Player_Experience(double newexperience) {
    auto& gv = game_variables();
    // The fraction of an award is dropped, not saved: 7.9 adds 7.
    gv.playerexperience += int(std::trunc(newexperience));
    // One level per award at most; the next award carries on up the curve.
    if (gv.playerexperience > gv.levelthreshold) {
        // Raised before the thresholds are worked out, since Set_Experience_To_Next_Level reads
        // playerlevel. That call also emits Update_Experience_UI, which is why only the other
        // branch emits it directly.
        gv.playerlevel += 1;
        Set_Experience_To_Next_Level();
        world().Update_Player_Level.emit();
        world().Play_Player_Level_Audio.emit();
    } else {
        world().Update_Experience_UI.emit();
    }
}

void RewardRules::Set_Experience_To_Next_Level() {
    auto& gv = game_variables();
    // The two thresholds bracket the current level: at level 2 they are 15 and 60. Reaching the
    // upper one exactly does not level up; passing it does.
    gv.previouslevelthreshold = level_threshold(gv.playerlevel - 1);
    gv.levelthreshold = level_threshold(gv.playerlevel);
    world().Update_Experience_UI.emit();
}

// --- intensity and mutations -------------------------------------------------------------------

double RewardRules::world_intensity_step() {
    const auto& gv = game_variables();
    // Each unstable stack adds 40% of the base step and canopic jars divide the result: one of
    // each gives 1.4 / 1.25, or 1.12 times the base.
    return gv.intensitystep * gv.basedifficulty * (1 + 0.4 * gv.mutation_count("unstable")) /
           (1 + 0.25 * gv.item_count("canopic_jar"));
}

void RewardRules::Update_Intensity(double step) {
    auto& gv = game_variables();
    gv.intensity = std::clamp(gv.intensity + step, 0.0, 100.0);
    // The count measures calls, not time, and must be unbroken: a single call below the first
    // tier, or on a cleared stage, sets it back to 0. Without the early reset the nested call from
    // New_Mutation would find the count still full and draw again.
    if (gv.intensity >= gv.intensitytiers[0] && !world().cleared) {
        gv.mutationactivation += 1;
        if (gv.mutationactivation >= 60) {
            // Reset first: the mutation's own intensity drop counts as the next call.
            gv.mutationactivation = 0;
            Mutation_Check();
        }
    } else {
        gv.mutationactivation = 0;
    }
    world().Update_Stage_UI.emit();
}

std::array<int, 3> RewardRules::mutation_tier_weights(double intensity) {
    const auto& gv = game_variables();
    const auto& tiers = gv.intensitytiers;
    // s is 1 plus the number of tiers reached. One tier gives uncommon twice its base and rare 0;
    // two tiers give three times and twice; three tiers give four times and six times. Common
    // keeps its base throughout.
    int s = 1 + int(std::count_if(tiers.begin(), tiers.end(), [&](int t) { return intensity >= t; }));
    auto base = [&](int tier) {
        auto it = gv.mutationtierchance.find(tier);
        return it == gv.mutationtierchance.end() ? 0 : it->second.baseweight;
    };
    return {base(0), base(1) * s, base(2) * (s - 1) * std::abs(s - 2)};
}

// Walks the weights as a running sum: for 50, 20 and 10, a draw of 30 is common, 60 uncommon and
// 75 rare. With a rare weight of 0 the largest valid draw stays below the first two combined, so
// rare cannot come up.
int RewardRules::mutation_tier_for(const std::array<int, 3>& weights, int r) {
    if (r <= weights[0]) return 0;
    if (r <= weights[0] + weights[1]) return 1;
    return 2;
}

void RewardRules::Mutation_Check() {
    auto& gv = game_variables();
    if (world().cleared) return;
    int mitosis = gv.mutation_count("mitosis");
    // 100 is the ceiling Update_Intensity clamps to; there the tier is fixed at rare and no tier
    // draw is made.
    if (gv.intensity >= 100) {
        New_Mutation(2, mitosis);
        return;
    }
    if (gv.intensity < gv.intensitytiers[0]) return;
    auto weights = mutation_tier_weights(gv.intensity);
    // The working column keeps the cumulative thresholds this draw walks.
    int running = 0;
    for (int t = 0; t < 3; ++t) {
        running += weights[size_t(t)];
        if (auto it = gv.mutationtierchance.find(t); it != gv.mutationtierchance.end()) it->second.threshold = running;
    }
    // Needs weights that sum to at least 1, as the upper bound is the sum less one.
    int r = eng::rng().randi_range(0, running - 1);
    New_Mutation(mutation_tier_for(weights, r), mitosis);
}

void RewardRules::New_Mutation(int mutationtier, int number) {
    auto& gv = game_variables();
    std::vector<std::string> candidates;
    for (auto& [key, record] : gv.mutationlist)
        if (record.tier == mutationtier) candidates.push_back(key);
    // Leaves before any count, record or signal changes, so a tier without mutations also costs no
    // intensity.
    if (candidates.empty()) return;
    const std::string key = candidates[size_t(eng::rng().randi_range(0, int(candidates.size()) - 1))];
    MutationRecord* drawn = gv.mutation(key);
    drawn->count += 1;

    auto& profile = game_settings();
    profile.add_value("LifetimeRecords", "mutations", 1);
    static const char* const tierrecord[] = {"commonmutations", "uncommonmutations", "raremutations"};
    if (mutationtier >= 0 && mutationtier <= 2) profile.add_value("LifetimeRecords", tierrecord[mutationtier], 1);

    // number is the count of mitosis stacks held before this draw. With 2 of them a new mutation
    // gains 3 stacks in total, while mitosis itself gains just one.
    if (number > 0 && key != "mitosis") Extra_Mutations(key, number);

    world().Display_Mutation_Type.emit(key, drawn->name);
    world().Add_Mutation_Icon.emit(key);
    // Enters Update_Intensity again: a rare mutation at 100 brings intensity down to 60. Even a
    // drop of 0 counts as a call and refreshes the stage display.
    if (mutationtier >= 0 && mutationtier <= 2) Update_Intensity(intensitydrop[size_t(mutationtier)]);

    // Counts different mutations, not stacks, so eight stacks of one do not unlock the oil.
    int present = int(std::count_if(gv.mutationlist.begin(), gv.mutationlist.end(),
                                    [](const auto& row) { return row.second.count > 0; }));
    if (present >= 8 && item_locked("preserving_oil")) Unlock_Item("preserving_oil");
    if (profile.get_int("LifetimeRecords", "raremutations") >= 15 && item_locked("canopic_jar"))
        Unlock_Item("canopic_jar");

    // Emitted last, once the extra stacks are in, so that listeners compute from the final counts.
    world().Update_Mob_Modifiers.emit();
}

void RewardRules::Extra_Mutations(const std::string& mutation, int number) {
    auto& gv = game_variables();
    gv.set_mutation_count(mutation, gv.mutation_count(mutation) + number);
}

void RewardRules::Remove_Random_Mutation(eng::Vec2 location) {
    auto& gv = game_variables();
    std::vector<std::string> present;
    for (auto& [key, record] : gv.mutationlist)
        if (record.count > 0) present.push_back(key);
    if (present.empty()) return;
    const std::string key = present[size_t(eng::rng().randi_range(0, int(present.size()) - 1))];
    MutationRecord* removed = gv.mutation(key);
    // Clears all stacks of the drawn mutation, not one. It must come before Add_Mutation_Icon,
    // which passes on only the key, so a listener has to look the count up.
    removed->count = 0;
    if (removed->tier == 2 && item_locked("lucky_rabbits_foot")) Unlock_Item("lucky_rabbits_foot");
    world().Add_Mutation_Icon.emit(key);
    auto text = std::make_unique<HitNumber>();
    text->text = "Removed: " + key;
    text->lifetime = 2.0;
    auto* shown = world().add_child(std::move(text));
    shown->set_global_position(location);
    world().Update_Mob_Modifiers.emit();
}

// --- stage start ---------------------------------------------------------------------------------------

void RewardRules::Set_Mutation_Node() {
    WorldMaster& w = world();
    // A missing asset has been named by the registry; the stage runs without it.
    auto made = eng::assets().instance(w.slavecharacterpath);
    if (auto* c = dynamic_cast<Character*>(made.get())) {
        c->visible = false;
        c->position = {1000, 1000};
        // The world takes ownership here and made becomes empty; c still points to the same node
        // and stays usable below.
        w.add_child(std::move(made));
        // It stands somewhere in the stage: nothing may hit it or be hit by it.
        c->HurtBox->set_disabled(true);
        c->HitBox->set_disabled(true);
        slavecharacter = eng::Handle<Character>(c);
        w.Update_Mob_Modifiers.connect(c, [c] { c->Update_Stats(); });
    } else if (made) {
        eng::log_warn_once(w.slavecharacterpath, w.slavecharacterpath + ": is not a character");
    }
    // The driver rereads the mutation stacks on every Update_Mob_Modifiers itself.
    if (auto driver = eng::assets().instance(w.mutationmasterpath))
        mutationmaster = eng::Handle<eng::Node>(w.add_child(std::move(driver)));
}

void RewardRules::Start_World_Events() {
    auto& gv = game_variables();
    world().Start_World_Timer.emit();
    world().Update_Available_Spawns();
    // The next stage starts with 85% of the intensity, cut to a whole number: 50 gives 42.5 and so
    // 42.
    gv.intensity = std::trunc(gv.intensity * 0.85);
    gv.mutationactivation = 0;
    world().Update_Stage_UI.emit();
}

void RewardRules::On_Kill_Effects(Character* body) { world().Remote_On_Kill_Effect.emit(1, 1, body); }

nlohmann::json RewardRules::rewards_json() const {
    nlohmann::json j;
    j["intensitydrop"] = intensitydrop;
    j["slavecharacter"] = slavecharacter ? nlohmann::json(slavecharacter->name()) : nlohmann::json(nullptr);
    // The cast gives null both for a missing driver and for one of another type, so either is
    // written as null.
    if (auto* m = dynamic_cast<const WorldMutationMaster*>(mutationmaster.get()))
        j["mutationmaster"] = m->to_json();
    else
        j["mutationmaster"] = nullptr;
    j["worldintensitystep"] = world_intensity_step();
    return j;
}

}  // namespace vethrim
