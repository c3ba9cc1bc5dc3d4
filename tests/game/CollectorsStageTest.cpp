// The Collector's stage as a player reaches it: its prices follow the
// difficulty it computes on arrival, and its three pools stand ready.
#include <gtest/gtest.h>

#include <map>

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/CollectorsDisplay.h"
#include "game/world/props/StabilizingPool.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Loads the Collector's real stage and checks the props that stand on it. open fills both item
// pools and the key bindings before it starts the stage, so that the props find them ready; it is
// a separate call and not part of SetUp because the price test has to set stage, time and
// difficulty first. props then gathers the stage's direct children of one type.
class CollectorsStage : public GameFixture {
protected:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    void open() {
        game_variables().Set_Available_Items();
        game_variables().Set_Available_Azul_Items();
        game_settings().apply_bindings(eng::input());
        world = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Collectors-Caverns/Collectors-Caverns"));
        ASSERT_TRUE(world);
    }
    template <class T>
    std::vector<T*> props() const {
        std::vector<T*> out;
        for (auto& c : world->children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST_F(CollectorsStage, PricesUseTheDifficultyTheStageComputesOnArrival) {
    auto& gv = game_variables();
    // Stage 2 began at minute 0 (difficulty 1.0); the hero reaches the Collector at minute 8 on "normal".
    gv.stage = 2;
    gv.difficulty = 1.0;
    gv.runtimeminutes = 8;
    gv.basedifficulty = 0.8;
    open();
    EXPECT_DOUBLE_EQ(gv.difficulty, 2.5);
    auto displays = props<CollectorsDisplay>();
    ASSERT_FALSE(displays.empty());
    // price() is worked out afresh under the difficulty of 2.5. A cost fixed too early, under 1.0,
    // would differ: the orb would stand at 135 x 1.25 = 168 instead of 421.
    for (auto* d : displays) EXPECT_EQ(d->cost, d->price()) << d->name();
    bool orb = false;
    for (auto* d : displays)
        if (d->orb()) {
            orb = true;
            EXPECT_EQ(d->cost, 421) << "135 x 2.5 x 1.25";
        }
    // Without this the orb's price check could pass by never running.
    EXPECT_TRUE(orb);
}

TEST_F(CollectorsStage, CleansingCalmingAndUpgradePoolsAreThereAndServeAgain) {
    open();
    std::map<std::string, StabilizingPool*> pools;
    // Keyed by type, so two pools of one type would share an entry and the size would fall short
    // of 3.
    for (auto* p : props<StabilizingPool>()) pools[p->itemtype] = p;
    ASSERT_EQ(pools.size(), 3u);
    // Asked with count, because the index operator would insert a null pool for a missing type.
    ASSERT_TRUE(pools.count("cleanse") && pools.count("calm") && pools.count("upgrade"));
    EXPECT_EQ(pools["cleanse"]->cost, 1);
    EXPECT_EQ(pools["calm"]->cost, 500);

    // Calming twice, walking up as a player would, at the growing price.
    auto& gv = game_variables();
    gv.money = 2000;
    gv.intensity = 80;
    auto* hero = dynamic_cast<eng::Node*>(world->player1.get());
    ASSERT_TRUE(hero);
    hero->set_global_position(pools["calm"]->global_position());
    for (int i = 0; i < 3; ++i) tree.run_fixed_frame();
    for (int use = 0; use < 2; ++use) {
        // Press and release take a frame each, so the second use is a new press with the hero
        // still in place.
        eng::input().action_press("Interact");
        tree.run_fixed_frame();
        eng::input().action_release("Interact");
        tree.run_fixed_frame();
    }
    // The second use costs 1100 after the first cost 500, which leaves 400.
    EXPECT_EQ(gv.money, 2000 - 500 - 1100);
    EXPECT_DOUBLE_EQ(gv.intensity, 30);
    EXPECT_EQ(gv.stabilizationcount, 2);
}
