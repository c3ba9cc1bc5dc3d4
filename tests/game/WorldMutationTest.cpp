// The "lightning" and "firestorm" mutations striking near the hero on a real
// stage: their intervals, their source, an empty spawn set, and the end of the
// strikes once the stage is cleared.
#include <gtest/gtest.h>

#include "engine/core/SceneTree.h"
#include "game/GameVariables.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "game/world/WorldMutationMaster.h"
#include "game/world/item_effects/ItemEffects.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Starts a real stage for each test and hands out its mutation driver. Normal spawns are off, so
// the children counted in a test come from the mutations and not from fights.
class WorldMutations : public GameFixture {
protected:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    WorldMutationMaster* driver = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        game_variables().disablespawns = true;
        world = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        ASSERT_TRUE(world);
        driver = dynamic_cast<WorldMutationMaster*>(world->mutationmaster.get());
        ASSERT_TRUE(driver) << "a generated stage has its world-mutation driver";
        // Clears mobs that the stage may already hold, and the frame after it lets their removal
        // take effect before a test counts anything.
        world->Remove_Mobs.emit();
        tree.run_fixed_frame();
    }
    void stacks(const char* key, int n) {
        game_variables().set_mutation_count(key, n);
        // The count alone changes only the run variables; the driver takes it over when this
        // signal is raised.
        world->Update_Mob_Modifiers.emit();
    }
    template <class Kind>
    int count() const {
        int n = 0;
        // Counts what is a direct child of the world at this moment, so strikes that have already
        // ended are not included.
        for (auto& c : world->children()) n += dynamic_cast<Kind*>(c.get()) != nullptr;
        return n;
    }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60); ++i) tree.run_fixed_frame();
    }
};

}  // namespace

TEST_F(WorldMutations, StacksSetTheIntervalsAndTheWorldCharacterStrikes) {
    EXPECT_EQ(driver->damageslave.get(), world->slavecharacter.get());
    seconds(6);
    EXPECT_EQ(count<Lightning>(), 0) << "no stacks, no strikes";

    stacks("lightning", 2);
    stacks("firestorm", 1);
    EXPECT_EQ(driver->lightningstorm, 2);
    // Each call draws a new random interval, so 200 calls test the limits of the range. Two
    // lightning stacks give 0.1 to 1.0 s, half of the 0.2 to 2.0 s that a single stack gives in
    // the next test.
    for (int i = 0; i < 200; ++i) {
        driver->Activate_Lightning_Mutation();
        ASSERT_GE(driver->lightningstormcooldown, 0.1);
        ASSERT_LE(driver->lightningstormcooldown, 1.0);
        driver->Activate_Firestorm_Mutation();
        ASSERT_GE(driver->firestormcooldown, 0.5);
        ASSERT_LE(driver->firestormcooldown, 3.0);
    }
    // The strikes are counted after a full frame, so that they have had time to appear among the
    // world's children.
    tree.run_fixed_frame();
    EXPECT_GT(count<Lightning>(), 0);
    EXPECT_GT(count<StaticDOTProjectile>(), 0);
    for (auto& c : world->children()) {
        auto* carrier = dynamic_cast<Carrier*>(c.get());
        // Children that are no Carrier give a null pointer, and a dynamic_cast of null is null
        // again, so they are passed over here.
        if (dynamic_cast<Lightning*>(carrier) || dynamic_cast<StaticDOTProjectile*>(carrier)) {
            EXPECT_EQ(carrier->source.get(), world->slavecharacter.get());
        }
    }
}

TEST_F(WorldMutations, AnEmptySpawnSetSkipsTheStrikeButDrawsTheNextInterval) {
    stacks("lightning", 1);
    world->currentspawnnodes.clear();
    // Starting from 0, a value of 0.2 or more afterwards can come only from a new draw. Without
    // one, the driver would try again every frame for as long as the set stays empty.
    driver->lightningstormcooldown = 0;
    driver->Activate_Lightning_Mutation();
    tree.run_fixed_frame();
    EXPECT_EQ(count<Lightning>(), 0);
    EXPECT_GE(driver->lightningstormcooldown, 0.2);
    EXPECT_LE(driver->lightningstormcooldown, 2.0);
}

TEST_F(WorldMutations, NoStrikesFallOnceTheStageIsCleared) {
    stacks("lightning", 5);
    seconds(6);
    EXPECT_GT(count<Lightning>(), 0) << "the first strike comes 5 s in";
    driver->call("World_Cleared", nlohmann::json::array());
    // Kept to show that the countdown itself stops: the same value after 8 seconds means that it
    // neither ran on nor was drawn again.
    double left = driver->lightningstormcooldown;
    // The strikes already falling end on their own; no new one follows.
    seconds(8);
    EXPECT_EQ(count<Lightning>(), 0);
    EXPECT_EQ(driver->lightningstormcooldown, left);
}
