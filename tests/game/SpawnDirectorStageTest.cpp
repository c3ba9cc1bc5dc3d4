// The spawn director on a real Plains stage: the first population, the spawn
// tick, groups and waves, owners and deaths. Mob records are pointed at the
// training dummy so that every draw makes a real character.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Starts real stages in a scene tree, drives the WorldMaster through its fields and direct calls,
// and compares the characters among the stage's children with the director's own books:
// activemobs, spawncredits and wavespawns. The mob records live in the shared game_variables(), so
// they are rewritten before a stage starts, because the first population is already drawn when
// plains() returns. Most cases set disablespawns only after that: the first mobs stay, the tick
// adds no groups, and a group asked for with Spawn_Mobs can be counted against an earlier total.
constexpr const char* kDummy = "CHARACTERS/TrainingDummy";

// A prop that summons a group of its own and keeps their deaths.
class SummoningProp : public eng::Node, public MobOwner {
public:
    SummoningProp() : eng::Node("SummoningProp") {}
    void Remove_Mob(Character* mob, int experience) override {
        std::erase_if(activemobs, [mob](const ActiveMob& a) { return a.mob == mob; });
        // The extra 1 makes a death with no experience visible: one call with 0 leaves 1, two such
        // calls leave 2.
        reported += experience + 1;
    }
    int reported = 0;
};

class SpawnDirectorStage : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        mobs_are_dummies();
    }
    static void mobs_are_dummies() {
        // Bound by reference, so the shared records themselves change. Only the asset is replaced;
        // keys and costs stay as they were.
        for (auto& [name, set] : game_variables().mobsets)
            for (auto& [key, record] : set) record.asset = kDummy;
    }
    WorldMaster* plains(eng::SceneTree& t) {
        // The cast gives null when the stage is not a WorldMaster. ASSERT cannot be used in a
        // function that returns a value, so callers check for null themselves.
        auto* w = dynamic_cast<WorldMaster*>(start_stage(t, "WORLD/Plains/WorldMasterPlains"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    WorldMaster* plains() { return plains(tree); }
    // The stage's characters other than the hero and the hidden world character.
    static std::vector<Character*> mobs(const WorldMaster& w) {
        std::vector<Character*> out;
        for (auto& c : w.children())
            if (auto* ch = dynamic_cast<Character*>(c.get());
                ch && c.get() != w.player1.get() && !ch->worldmasterslavecharacter)
                out.push_back(ch);
        return out;
    }
    static bool on_path(const WorldNode& n, eng::Vec2 p) {
        // Samples lie one unit apart, so a point of the path is less than 1 from some sample: on a
        // length of 10.8 the last sample is at 10 and the end is 0.8 away. The 1.5 limit covers
        // that gap.
        for (float d = 0; d <= n.length(); d += 1)
            if (n.global_point_at(d).distance_to(p) < 1.5f) return true;
        return false;
    }
    void run_seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product such as 182.9999 gives 183 frames
        // and not 182.
        for (int i = 0, n = int(s * tree.physics_rate() + 0.5); i < n; ++i) tree.run_fixed_frame();
    }
    eng::SceneTree tree;
};

TEST_F(SpawnDirectorStage, FirstPopulationStandsOnFarPathsAndSpendsTheBudget) {
    for (int seed = 1; seed <= 6; ++seed) {
        reset_game_variables();
        mobs_are_dummies();
        eng::rng().set_seed(uint64_t(seed));
        eng::SceneTree stage;
        WorldMaster* w = plains(stage);
        ASSERT_NE(w, nullptr);
        WorldNode* start = w->playerspawnnode.get();
        ASSERT_NE(start, nullptr);
        std::vector<WorldNode*> far;
        for (auto& h : w->spawnnodes)
            if (h->global_position().distance_to(start->global_position()) > 1000) far.push_back(h.get());

        auto placed = mobs(*w);
        EXPECT_EQ(placed.size(), w->activemobs.size());
        // Works both ways: with a far path at least one mob must be placed, without one none may
        // be.
        EXPECT_EQ(placed.empty(), far.empty()) << "seed " << seed;
        for (auto* m : placed) {
            bool on_far_path = false;
            for (auto* p : far) on_far_path = on_far_path || on_path(*p, m->global_position());
            EXPECT_TRUE(on_far_path) << "seed " << seed;
        }
        EXPECT_FALSE(w->intitialspawns);
        EXPECT_EQ(w->spawncredits, 0);
        EXPECT_EQ(w->wavespawns, 0);  // the first groups come all at once
    }
}

TEST_F(SpawnDirectorStage, TickEarnsEverySecondAndDrawsFromLastTicksCredits) {
    // No mob at all: the ticks of the first three seconds earn 4 each and never
    // see 10 credits (the crawler) before the third has paid.
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    for (auto* m : mobs(*w)) m->AI_Clear();
    ASSERT_TRUE(w->activemobs.empty());
    w->availablemobs.clear();
    // The extra 0.05 s ends the run just after the third tick, well before the fourth. The three
    // draws see 0, 4 and 8 credits, all below 10, and the total ends at 12.
    run_seconds(3.05);
    EXPECT_EQ(w->spawncredits, 12);
    EXPECT_TRUE(w->availablemobs.empty());
}

TEST_F(SpawnDirectorStage, SpawnsDisabledLeaveTheStageEmptyButTheSpawnSetFollows) {
    game_variables().disablespawns = true;
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(mobs(*w).empty());
    run_seconds(4);
    EXPECT_TRUE(mobs(*w).empty());
    EXPECT_EQ(w->spawncredits, 0);

    eng::Node* hero = w->player1.get();
    for (auto& h : w->spawnnodes) {
        // A path is measured from its origin plus half its length along x, so the hero is put
        // exactly on that point.
        hero->set_global_position(h->global_position() + eng::Vec2{h->length() * 0.5f, 0});
        w->_on_SpawnTimer_timeout();
        bool listed = false;
        for (auto& c : w->currentspawnnodes) listed = listed || c.get() == h.get();
        EXPECT_TRUE(listed);
    }
    hero->set_global_position({-100000, -100000});
    w->_on_SpawnTimer_timeout();
    EXPECT_TRUE(w->currentspawnnodes.empty());
}

TEST_F(SpawnDirectorStage, AGroupComesOutAsAWave) {
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    game_variables().disablespawns = true;  // no groups of the tick's own
    w->currentspawnnodes = w->spawnnodes;
    size_t before = mobs(*w).size();
    w->Spawn_Mobs(kDummy, 3, 10, nullptr, w->currentspawnnodes, "", 0);
    EXPECT_EQ(mobs(*w).size(), before + 1);
    EXPECT_EQ(w->wavespawns, 2);
    EXPECT_GE(w->spawnwavedelay, 0.1);
    EXPECT_LE(w->spawnwavedelay, 0.6);
    // Two waits of at most 0.6 s take 1.2 s, so the whole group is out even with the longest
    // delays.
    run_seconds(1.25);
    EXPECT_EQ(mobs(*w).size(), before + 3);
    EXPECT_EQ(w->wavespawns, 0);
    EXPECT_EQ(w->activemobs.size(), before + 3);
    for (size_t i = before; i < w->activemobs.size(); ++i) EXPECT_EQ(w->activemobs[i].spawnvalue, 10);
    EXPECT_EQ(w->spawn_json()["activemobs"].back(), nlohmann::json({kDummy, 10}));
}

TEST_F(SpawnDirectorStage, AmplifiedReachesMobsSpawnedAfterItWasDrawn) {
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    game_variables().disablespawns = true;
    w->currentspawnnodes = w->spawnnodes;
    game_variables().set_mutation_count("amplified", 1);
    // Raised while the mob does not exist yet, so the mob cannot get the bonus from this signal
    // and has to pick it up on spawning.
    w->Update_Mob_Modifiers.emit();
    w->Spawn_Mobs("CHARACTERS/Mobs/Crawler/Crawler", 1, 10, nullptr, w->currentspawnnodes, "", 0);
    ASSERT_FALSE(w->activemobs.empty());
    Character* m = w->activemobs.back().mob.get();
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->basedamage, 0);
    // The cut comes before the bonus: base 10, step 3 and difficulty 1.5 give 11.5, cut to 11,
    // then 14.3, which is not cut again.
    double plain = std::trunc(m->basedamage + m->damagestep * (w->difficultymodifier - 1));
    EXPECT_DOUBLE_EQ(m->damage, plain * 1.3);
}

TEST_F(SpawnDirectorStage, FiveElitesAndNoOrdinaryMob) {
    // With a huge budget the elite count is almost always capped at 5, and k, drawn
    // above 5, becomes 5 - 5.
    for (int seed = 1; seed <= 10; ++seed) {
        eng::rng().set_seed(uint64_t(seed));
        eng::SceneTree stage;
        WorldMaster* w = plains(stage);
        ASSERT_NE(w, nullptr);
        game_variables().disablespawns = true;  // no groups of the tick's own
        MobSet crawler;
        crawler.add("crawler", *game_variables().mob_set("plainsmobs")->find("crawler"));
        game_variables().mobsets.add("crawleronly", crawler);
        w->mobset = "crawleronly";
        w->currentspawnnodes = w->spawnnodes;
        size_t before = mobs(*w).size();
        w->spawncredits = 100000;
        w->Select_Mob();
        // 250 is five elites at 50 each and no ordinary mob. Another outcome is a legal draw too,
        // so the next seed is tried, and the test fails only when all ten miss.
        if (w->spawncredits != 100000 - 250) continue;
        // 3 for the group and 3 more for each mob beyond the second: 3 + 3 * (5 - 2) = 12.
        EXPECT_EQ(w->spawncycledelay, 12);
        EXPECT_EQ(w->wavespawns, 4);
        EXPECT_EQ(w->waveelites, 4);  // the first mob was an elite
        EXPECT_NE(w->waveelitetypes, "azulborne");
        EXPECT_EQ(w->Set_Elite_Mobs.connection_count(), 0u);
        // Four waits of at most 0.6 s are 2.4 s, which at 60 frames a second is 144 frames.
        for (int i = 0; i < 150; ++i) stage.run_fixed_frame();
        EXPECT_EQ(mobs(*w).size(), before + 5);
        EXPECT_EQ(w->wavespawns, 0);
        return;
    }
    FAIL() << "no seed drew five elites";
}

TEST_F(SpawnDirectorStage, DeathsPayMoneyAndExperienceAndClearedMobsPayNothing) {
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    game_variables().disablespawns = true;  // no groups of the tick's own
    w->currentspawnnodes = w->spawnnodes;
    // With this flag up the whole group is placed in one call and no wave is left waiting, so the
    // test needs to run no frames.
    w->intitialspawns = true;  // all at once
    w->Spawn_Mobs(kDummy, 3, 10, nullptr, w->currentspawnnodes, "", 0);
    w->intitialspawns = false;
    auto& gv = game_variables();
    int money = gv.money, experience = gv.playerexperience, shown = 0;
    w->Update_Money_UI.connect([&] { ++shown; });
    w->Update_Experience_UI.connect([&] { ++shown; });
    size_t active = w->activemobs.size();

    Character* victim = w->activemobs.back().mob.get();
    victim->experience = 7;
    victim->AI_Death();
    EXPECT_EQ(gv.money, money + 7);
    EXPECT_EQ(gv.playerexperience, experience + 7);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(w->activemobs.size(), active - 1);
    // The first report already took the mob out of activemobs, so repeating it must leave the
    // money at the first payment.
    victim->removeAI.emit(victim, 7);  // a second report pays nothing
    EXPECT_EQ(gv.money, money + 7);

    w->Remove_Mobs.emit();
    EXPECT_TRUE(w->activemobs.empty());
    EXPECT_EQ(gv.money, money + 7);
}

TEST_F(SpawnDirectorStage, APropOwnsItsGroupWhichComesAtOnce) {
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    game_variables().disablespawns = true;  // no groups of the tick's own
    auto* prop = w->make_child<SummoningProp>();
    SpawnSet here{w->spawnnodes.front()};
    size_t director = w->activemobs.size();
    int raised = 0;
    // The count inside the handler proves the order: the signal comes after the last mob is
    // placed, so a listener finds the whole group in activemobs.
    w->Prop_Modifiers.connect([&] {
        ++raised;
        EXPECT_EQ(prop->activemobs.size(), 4u);
    });
    w->Spawn_Mobs(kDummy, 4, 40, prop, here, "", 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(w->wavespawns, 0);
    EXPECT_EQ(w->activemobs.size(), director);

    int money = game_variables().money;
    prop->activemobs.front().mob->AI_Death();
    EXPECT_EQ(prop->reported, 1);
    EXPECT_EQ(prop->activemobs.size(), 3u);
    EXPECT_EQ(game_variables().money, money);
}

TEST_F(SpawnDirectorStage, AWaveWithNowhereToGoDoesNotFail) {
    WorldMaster* w = plains();
    ASSERT_NE(w, nullptr);
    game_variables().disablespawns = true;  // no groups of the tick's own
    w->currentspawnnodes = w->spawnnodes;
    w->Spawn_Mobs(kDummy, 4, 10, nullptr, w->currentspawnnodes, "commander", 2);
    size_t after_first = mobs(*w).size();
    ASSERT_EQ(w->wavespawns, 3);
    // Every path leaves the hero's range before the rest arrive.
    w->player1->set_global_position({-100000, -100000});
    w->_on_SpawnTimer_timeout();
    ASSERT_TRUE(w->currentspawnnodes.empty());
    // Three waits of at most 0.6 s are over after 1.8 s. Waiting mobs are used up even when no
    // path can take them; otherwise wavespawns would not reach 0.
    run_seconds(2.5);
    EXPECT_EQ(w->wavespawns, 0);
    EXPECT_EQ(mobs(*w).size(), after_first);

    // Nor does a group, or a prop's group, asked for on an empty set.
    SpawnSet none;
    auto* prop = w->make_child<SummoningProp>();
    int raised = 0;
    w->Prop_Modifiers.connect([&] { ++raised; });
    w->Spawn_Mobs(kDummy, 4, 10, prop, none, "", 0);
    // Raised even for a group that placed nobody, so a listener has to cope with an empty
    // activemobs.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(prop->activemobs.empty());
    w->Spawn_Mobs("CHARACTERS/Mobs/NoSuchMob", 2, 10, nullptr, w->spawnnodes, "", 0);
    run_seconds(1);
    EXPECT_EQ(mobs(*w).size(), after_first);
}

}  // namespace
