// The control frame every hero shares, driven across the heroes by scripted
// input: the charges a stage starts with, flights that keep their length at
// any attack speed, and actions pressed together.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/PhysicsFixture.h"
#include "game/GameVariables.h"
#include "support/HeroStage.h"

using namespace vethrim;

namespace {

// Checks behaviour that different heroes have in common, using whichever one a case names. Calling
// spawn throws away the previous hero and terrain, builds a new floor and fetches the
// PlayerController, through which charges, timers and the skill lock are read without knowing the
// hero's own class. Items must be counted in the game variables before spawn, because the starting
// charges come from them, while attack speed is set on the new hero afterwards. Each case then
// presses keys, steps until the lock opens and compares what was spent, loosed and travelled.
class HeroFrame : public vethrim::testing::HeroStage {
protected:
    PlayerController* pc = nullptr;

    void spawn(const std::string& name, float x = 300) {
        // The old floor leaves the tree before the new one is added, so that two floors never
        // stand in it together.
        if (eng::Node* t = tree.root()->find_child("Terrain")) tree.root()->remove_child(t);
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
        eng::input().release_all();
        // A flat floor, its top at y = 288.
        std::string open(120, '.');
        physics_test::add_terrain(tree.root(), {open, open, open, std::string(120, '#')}, {0, 192});
        // The name is completed to a prefab path: "Wayfarer" becomes
        // CHARACTERS/Players/WayfarerMain.
        hero = add("CHARACTERS/Players/" + name + "Main", x);
        pc = hero->find_child_of_type<PlayerController>();
        ASSERT_NE(pc, nullptr);
        step();
    }
};

TEST_F(HeroFrame, AStageStartsWithFullChargesAndRechargesTakeTheirOwnTime) {
    struct Case {
        const char* hero;
        int quivers, courage;
        // Two seconds divided by the courage factor: one courage gives 2 / 2 = 1.0 and three give
        // 2 / 4 = 0.5.
        double recharge;  // skill1cooldown / (1 + courage)
    } cases[] = {{"Wayfarer", 0, 0, 2.0}, {"Wayfarer", 1, 0, 2.0}, {"Pathfinder", 2, 1, 1.0}, {"Azulmancer", 3, 3, 0.5}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.hero) + " quivers " + std::to_string(k.quivers) + " courage " +
                     std::to_string(k.courage));
        // Both counts are set in every case, zeros included, because the game variables keep their
        // values from one case to the next.
        game_variables().set_item_count("bottomless_quiver", k.quivers);
        game_variables().set_item_count("liquid_courage", k.courage);
        spawn(k.hero);
        // Each quiver adds a charge to the basic one, so three quivers start the stage with four.
        EXPECT_EQ(pc->skill1uses, k.quivers + 1);
        EXPECT_TRUE(pc->Skill1CooldownTimer->is_stopped()) << "nothing to recharge";
        tap("Skill1");
        EXPECT_EQ(pc->skill1uses, k.quivers);
        // The tolerance is a little more than one step of 1/60 s, the time that may have run since
        // the tap.
        EXPECT_NEAR(pc->Skill1CooldownTimer->time_left(), k.recharge, 0.02);
    }
}

TEST_F(HeroFrame, FlightsCoverTheirGroundAtAnyAttackSpeed) {
    struct Case {
        const char* hero;
        double attackspeed;
        // 540 px in 0.3 s is 1800 px/s, and 306 px is 1020 px/s. If the flight were cut to an
        // animation played at double speed, the Wayfarer would cover only 270.
        float distance;  // flight speed × base speed × animation length 0.3 s
    } cases[] = {{"Wayfarer", 1.0, 540},     {"Wayfarer", 1.25, 540},    {"Wayfarer", 1.6, 540},
                 {"Wayfarer", 2.0, 540},     {"Wayfarer", 0.7, 540},     {"BountyHunter", 1.0, 306},
                 {"BountyHunter", 1.6, 306}, {"BountyHunter", 2.2, 306}, {"BountyHunter", 0.85, 306}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.hero) + " at attack speed " + std::to_string(k.attackspeed));
        spawn(k.hero);
        // Set after spawn, because every case gets a new hero with its own attack speed.
        hero->attackspeed = k.attackspeed;
        float start = hero->global_position().x;
        tap("Skill2");
        until_free(*pc);
        EXPECT_NEAR(hero->global_position().x - start, k.distance, 1);
        // The flight has to hand back both states it borrowed: normal movement and a hurt box that
        // can be struck.
        EXPECT_FALSE(hero->airbornemovement);
        EXPECT_TRUE(hero->HurtBox->is_detectable());
    }
}

TEST_F(HeroFrame, ActionsPressedTogetherStartOneAtATimeAndWasteNothing) {
    struct Case {
        const char* name;
        const char* hero;
        std::vector<const char*> actions;
        // One step is a tap, which must start a single action. Ninety steps are 1.5 s, long enough
        // for the second action to follow the first.
        int held;                     // steps the keys stay down
        // In the tapped cases the higher skill number wins, and skill 2 wins over the basic
        // attack. The loser must keep its charge or cooldown.
        bool spent1, spent2, spent3;  // a charge gone or a cooldown running afterwards
        const char* carrier;          // what the casts loosed, and the most of it at once
        // Zero means that the losing action's carrier must not appear at any step.
        size_t carriers;
        float moved;  // px, NAN: not measured
    } cases[] = {
        {"skill 1 and 3 tapped", "Pathfinder", {"Skill1", "Skill3"}, 1, false, false, true, "ArrowLance", 5, NAN},
        {"skill 1 and 3 held", "Pathfinder", {"Skill1", "Skill3"}, 90, true, false, true, "EnergyArrow", 1, NAN},
        {"skill 2 and 3 tapped", "Azulmancer", {"Skill2", "Skill3"}, 1, false, false, true,
         "AzulmancerSkill3SeekingProjectile", 5, 0},
        {"skill 2 and 3 tapped", "Wayfarer", {"Skill2", "Skill3"}, 1, false, false, true, "", 0, 0},
        {"skill 2 and 3 held", "Wayfarer", {"Skill2", "Skill3"}, 90, false, true, true, "", 0, 540},
        {"basic attack and roll tapped", "BountyHunter", {"Basic_Attack", "Skill2"}, 1, false, true, false,
         "BlunderbussShot", 0, 306},
        {"basic attack and whirlwind tapped", "Hashashim", {"Basic_Attack", "Skill2"}, 1, false, true, false, "", 0,
         NAN},
        {"skill 1 and leap tapped", "Marauder", {"Skill1", "Skill2"}, 1, false, true, false, "MaruaderSkill1", 0,
         NAN},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.hero) + ": " + k.name);
        spawn(k.hero);
        float start = hero->global_position().x;
        // Carriers can be gone before the cast is over, so the highest count over all steps is
        // kept.
        size_t most = 0;
        auto count = [&] {
            // An empty name skips the count.
            if (*k.carrier) most = std::max(most, all<eng::Node>(k.carrier).size());
        };
        for (const char* a : k.actions) eng::input().action_press(a);
        for (int i = 0; i < k.held; ++i) {
            step();
            count();
        }
        eng::input().release_all();
        // The keys are up by now, so this only lets the running cast finish. The limit of 600
        // steps keeps a stuck lock from hanging the test.
        for (int i = 0; i < 600 && pc->skilllock; ++i) {
            step();
            count();
        }
        EXPECT_FALSE(pc->skilllock);
        // Skill 1 is judged by its charges and the other two by their cooldown timers. This waits
        // for the lock to open because a cooldown may start only at the cast's end.
        EXPECT_EQ(pc->skill1uses < pc->skill1maxuses, k.spent1);
        EXPECT_EQ(!pc->Skill2CooldownTimer->is_stopped(), k.spent2);
        EXPECT_EQ(!pc->Skill3CooldownTimer->is_stopped(), k.spent3);
        if (*k.carrier) {
            EXPECT_EQ(most, k.carriers) << k.carrier;
        }
        // A distance of 0 shows that the flight of the losing skill 2 did not even begin, and 540
        // that it ran in full when held.
        if (!std::isnan(k.moved)) {
            EXPECT_NEAR(hero->global_position().x - start, k.moved, 1);
        }
    }
}

}  // namespace
