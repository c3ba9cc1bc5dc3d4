// Every mob and boss of the catalogue has a prefab that builds cleanly, is
// driven by the controller its way of moving needs, leaves its spawn state,
// and looks like no other; bosses stand at least twice as tall as any mob.
#include <gtest/gtest.h>

#include <set>

#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/SpriteSheet.h"
#include "game/characters/mobs/AirborneAI.h"
#include "game/characters/mobs/GroundAI.h"
#include "game/characters/mobs/MobClasses.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

class MobPrefabs : public vethrim::testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        register_mob_classes();
    }
};

bool calls(const eng::Animation* a, const std::string& method) {
    if (!a) return false;
    for (auto& k : a->keys)
        if (k.method == method) return true;
    return false;
}

TEST_F(MobPrefabs, EveryCatalogueMobBuildsWithItsController) {
    const auto& mobs = game_variables().allmobs;
    ASSERT_EQ(mobs.size(), 21u);
    std::set<std::pair<int, std::string>> looks;
    float tallest_mob = 0, shortest_boss = 1e9f;
    for (auto& [key, record] : mobs) {
        SCOPED_TRACE(key + " (" + record.asset + ")");
        std::string error;
        const nlohmann::json* data = eng::assets().prefab(record.asset, &error);
        ASSERT_NE(data, nullptr) << error;
        Character c;
        std::vector<std::string> problems;
        c.configure(*data, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();

        EXPECT_TRUE(c.AIinput);
        EXPECT_NE(c.faction, 0);
        EXPECT_TRUE(data->at("fields").contains("spawnoffset"));
        MobController* ai = mob_controller(c);
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(dynamic_cast<AirborneAI*>(ai) != nullptr, c.airbornemovement) << "fliers fly, walkers walk";
        EXPECT_TRUE(calls(c.animation->get("Spawn"), "End_Spawn_State")) << "a mob must leave its spawn state";
        EXPECT_TRUE(c.animation->has("Basic_Attack-1"));
        if (!c.airbornemovement) {
            EXPECT_TRUE(calls(c.animation->get("Basic_Attack-1"), "Basic_Attack")) << "a walker strikes with its hit box";
        }
        if (auto* g = dynamic_cast<GroundAI*>(ai); g && g->teleporting) {
            EXPECT_TRUE(calls(c.animation->get("TeleportStart"), "Teleport"));
        }

        EXPECT_TRUE(looks.insert({int(c.sprite->shape), data->at("sprite").at("color")}).second)
            << "looks like another mob";
        // A picture sheet says how tall its figure stands; a stand-in is as tall as it is drawn.
        float height = c.sprite->size.y;
        if (auto figure = sheet_figure_size(c.sprite->texture)) height = figure->y;
        if (record.boss)
            shortest_boss = std::min(shortest_boss, height);
        else
            tallest_mob = std::max(tallest_mob, height);
    }
    EXPECT_GE(shortest_boss, 2 * tallest_mob);
}

TEST_F(MobPrefabs, ThePathingProbeAssetLoads) {
    auto node = eng::assets().instance("CHARACTERS/Mobs/GroundAIPathing");
    ASSERT_NE(dynamic_cast<GroundAIPathing*>(node.get()), nullptr);
}

}  // namespace
