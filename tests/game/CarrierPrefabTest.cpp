// Every carrier prefab builds its kind without complaint, and no two of them
// look alike when painted.
#include <set>

#include "CarrierTestStage.h"
#include "game/carriers/LinearProjectile.h"

using namespace vethrim;

namespace {

class CarrierPrefabs : public vethrim::testing::CarrierStage {};

TEST_F(CarrierPrefabs, EachBuildsItsKindCleanlyAndLooksItsOwn) {
    struct Case {
        const char* path;
        const char* kind;
    } cases[] = {
        {"CHARACTERS/Players/Arrow", "LinearProjectile"},
        {"CHARACTERS/Mobs/Hornet/Stinger", "LinearProjectile"},
        {"CHARACTERS/Mobs/Hornet/AcidBall", "LinearProjectile"},
        {"CHARACTERS/Mobs/Beholder/ConstructorProjectile", "LinearProjectile"},
        {"CHARACTERS/Mobs/Hornet/SeekingWasp", "SeekingProjectile"},
        {"CHARACTERS/Mobs/Beholder/GuardianBolt", "SeekingProjectile"},
        {"CHARACTERS/Mobs/Beastman/ThrownAxe", "ParabolicProjectile"},
        {"CHARACTERS/Debuffs/MortarProjectile", "ParabolicProjectile"},
        {"CHARACTERS/Mobs/Crawler/Quills", "GroundProjectile"},
        {"CHARACTERS/Mobs/Treeman/SporeBomb", "StaticDOTProjectile"},
    };
    std::set<std::tuple<int, int, int, int>> looks;
    for (auto& k : cases) {
        auto data = eng::assets().prefab(k.path);
        ASSERT_TRUE(data) << k.path;
        EXPECT_EQ(data->value("class", ""), k.kind) << k.path;
        auto carrier = make_carrier(k.path);
        ASSERT_TRUE(carrier) << k.path;
        std::vector<std::string> problems;
        carrier->configure(*data, problems);  // again, to hear what the factory logged
        EXPECT_TRUE(problems.empty()) << k.path << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(carrier->assetpath, k.path);
        const auto* s = carrier->sprite;
        auto c = s->base_color;
        EXPECT_TRUE(looks.emplace(int(s->shape), int(c.r * 255), int(c.g * 255), int(c.b * 255)).second)
            << k.path << " looks like another";
    }
}

TEST_F(CarrierPrefabs, BrokenOrForeignPrefabsGiveNoCarrier) {
    EXPECT_FALSE(make_carrier("CHARACTERS/Mobs/Hornet/NoSuchThing"));
    EXPECT_FALSE(make_carrier("CHARACTERS/Mobs/Hornet/Scornet")) << "a Character is not a carrier";
    EXPECT_FALSE(spawn_carrier<LinearProjectile>(world, "CHARACTERS/Mobs/Crawler/Quills", "LinearProjectile"))
        << "a carrier of another kind";
    EXPECT_TRUE(world->children().empty()) << "nothing half-made is left in the world";
}

}  // namespace
