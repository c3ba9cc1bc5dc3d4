// The hero controller frame, driven through the Wayfarer by scripted input:
// skill 1 charges and their recharge, actions held together, cooldown
// changes and resets, death, and the controller's part of the dump.
#include <gtest/gtest.h>

#include "engine/PhysicsFixture.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/players/Wayfarer.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Steps a Wayfarer through scripted presses at 60 frames a second and compares charges, timers and
// locks with the expected frame counts. spawn_hero sets the item count, hooks the controller's UI
// signals into the fixture and only then adds the hero to the tree. The tests hold or release
// actions, run a computed number of frames and read the controller's state, some also the recorded
// reports. Most waits carry a few spare frames around the moment a timer ends.
class Controller : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    Character* hero = nullptr;
    Wayfarer* pc = nullptr;
    std::vector<int> skill1reports;  // skill 1's count in every updateskillUIuses
    int skill1cooldownstarts = 0;

    void spawn_hero(int quivers = 0) {
        // The second row is the floor, its top at 256 + 32 = 288, which is where the hero's feet
        // are placed.
        physics_test::add_terrain(tree.root(), {std::string(80, '.'), std::string(80, '#')}, {0, 256});
        // Set before the hero exists, because its first statistics update reads the count to find
        // the number of charges.
        game_variables().set_item_count("bottomless_quiver", quivers);
        auto n = eng::assets().instance("CHARACTERS/Players/WayfarerMain");
        ASSERT_NE(n, nullptr);
        // Raw pointers are taken before the node is moved into the tree, which then owns the hero
        // and its controller.
        hero = static_cast<Character*>(n.get());
        hero->position = {400, 288};
        pc = hero->find_child_of_type<Wayfarer>();
        ASSERT_NE(pc, nullptr);
        // Connected before the hero enters the tree; otherwise the first report of the full charge
        // would be missed.
        pc->updateskillUIuses.connect([this](int, int s1, int, int) { skill1reports.push_back(s1); });
        // The flag for skill 1 adds as 0 or 1, so starts of other cooldowns do not count.
        pc->startskillUIcooldown.connect([this](bool, bool s1, bool, bool) { skill1cooldownstarts += s1; });
        tree.root()->add_child(std::move(n));
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // Adding 0.5 rounds to the nearest frame, since a product such as 0.3 × 60 could fall just
    // short of a whole number and lose a frame when cut.
    static int frames(double seconds) { return int(seconds * 60 + 0.5); }
};

TEST_F(Controller, OneChargeWithoutQuivers) {
    spawn_hero(0);
    EXPECT_EQ(pc->skill1maxuses, 1);
    EXPECT_EQ(pc->skill1uses, 1);
    eng::input().action_press("Skill1");
    step();
    EXPECT_EQ(pc->skill1uses, 0);
    EXPECT_FALSE(pc->Skill1CooldownTimer->is_stopped());
    // Held on, nothing more until the two-second recharge ends.
    step(frames(2.0) - 3);
    EXPECT_EQ(pc->skill1uses, 0);
    EXPECT_FALSE(pc->skilllock);
    step(4);
    EXPECT_TRUE(pc->skilllock) << "the second cast begins as the charge returns";
    EXPECT_EQ(pc->skill1uses, 0);
    // The first statistics update reports the full charge, then each change.
    EXPECT_EQ(skill1reports, (std::vector<int>{1, 0, 1, 0}));
    // One start for each of the two casts.
    EXPECT_EQ(skill1cooldownstarts, 2);
}

TEST_F(Controller, ThreeChargesWithTwoQuiversComeBackOneAtATime) {
    spawn_hero(2);
    EXPECT_EQ(pc->skill1maxuses, 3);
    // Two full recharges of time, so the count below starts with three charges ready and the timer
    // at rest.
    step(frames(4.0) + 2);
    EXPECT_EQ(pc->skill1uses, 3);
    EXPECT_TRUE(pc->Skill1CooldownTimer->is_stopped());
    // Drops what the spawn and the recharges reported, leaving the lists to the casts and what
    // follows them.
    skill1reports.clear();
    skill1cooldownstarts = 0;

    eng::input().action_press("Skill1");
    // 75 frames cover casts of 24 frames each. The recharge begun by the first cast needs 120, so
    // no charge can return in between.
    step(frames(3 * 0.4) + 3);  // three casts of 0.4 s in a row
    eng::input().action_release("Skill1");
    EXPECT_EQ(pc->skill1uses, 0);
    EXPECT_EQ(skill1cooldownstarts, 1) << "casts with charges left do not restart the running recharge";
    EXPECT_EQ(skill1reports, (std::vector<int>{2, 1, 0}));

    // 2 s after the first cast one charge is back, then one more every 2 s.
    step(frames(2.0 - 1.2));
    EXPECT_EQ(pc->skill1uses, 1);
    step(frames(2.0));
    EXPECT_EQ(pc->skill1uses, 2);
    step(frames(2.0));
    EXPECT_EQ(pc->skill1uses, 3);
    EXPECT_TRUE(pc->Skill1CooldownTimer->is_stopped());
    EXPECT_EQ(skill1reports, (std::vector<int>{2, 1, 0, 1, 2, 3}));
}

TEST_F(Controller, QuiverPickedUpWithAllChargesReadyStartsARecharge) {
    spawn_hero(0);
    EXPECT_TRUE(pc->Skill1CooldownTimer->is_stopped());
    game_variables().set_item_count("bottomless_quiver", 1);
    // The new quiver counts once the statistics are updated. One ready charge out of one becomes
    // one out of two, so the resting timer has to start.
    hero->Update_Stats();
    EXPECT_EQ(pc->skill1maxuses, 2);
    EXPECT_FALSE(pc->Skill1CooldownTimer->is_stopped());
    step(frames(2.0) + 1);
    EXPECT_EQ(pc->skill1uses, 2);
}

TEST_F(Controller, BasicAttackAndSkill1HeldTogetherComeOneAfterTheOther) {
    spawn_hero(0);
    eng::input().action_press("Basic_Attack");
    eng::input().action_press("Skill1");
    step();
    // Skill 1, the later of the two, starts alone: the hit would only cut its cast short.
    EXPECT_TRUE(pc->BasicAttackCooldownTimer->is_stopped());
    EXPECT_FALSE(pc->Skill1CastTimer->is_stopped());
    EXPECT_EQ(pc->skill1uses, 0);
    EXPECT_EQ(hero->animation->current(), "Skill_1");
    // The shot's cast (0.4 s) runs whole; the held basic attack follows it.
    int steps = 1;
    while (!pc->Skill1CastTimer->is_stopped() && steps < 60) {
        step();
        ++steps;
        // Asked again after the step, because on the step that ends the cast the basic attack is
        // free to begin.
        if (!pc->Skill1CastTimer->is_stopped()) {
            EXPECT_TRUE(pc->BasicAttackCooldownTimer->is_stopped());
        }
    }
    // The count starts at 1 for the frame of the press, so a cast that is not cut short ends at
    // 24.
    EXPECT_EQ(steps, frames(0.4));
    step();
    eng::input().action_release("Basic_Attack");
    eng::input().action_release("Skill1");
    EXPECT_FALSE(pc->BasicAttackCooldownTimer->is_stopped());
    EXPECT_EQ(hero->animation->current(), "Basic_Attack-1");
    EXPECT_EQ(pc->skill1uses, 0) << "no second shot without a charge";
}

TEST_F(Controller, CourageShortensOnlyTheNextCooldownRun) {
    spawn_hero(0);
    eng::input().action_press("Skill2");
    step();
    eng::input().action_release("Skill2");
    step(frames(0.3) + 1);  // the dash's cooldown starts at its end
    double left = pc->Skill2CooldownTimer->time_left();
    EXPECT_NEAR(left, 4.0, 0.1);
    double reported = 0;
    // Only the figure for skill 2 is kept: the new full length after the item, halved from 4 s to
    // 2 s.
    pc->updateskillUI.connect([&](bool basic, double, double s2, double) {
        EXPECT_FALSE(basic);
        reported = s2;
    });
    game_variables().set_item_count("liquid_courage", 1);
    hero->Update_Stats();
    EXPECT_DOUBLE_EQ(reported, 2.0);
    step();
    // One frame passed and nothing else changed; the tiny tolerance would expose any rescaling of
    // the running timer.
    EXPECT_NEAR(pc->Skill2CooldownTimer->time_left(), left - 1.0 / 60, 1e-9) << "the run under way keeps its length";
    // Waits out the old cooldown to its end, so the second dash can start and take the new length.
    step(frames(left) + 1);
    eng::input().action_press("Skill2");
    step();
    eng::input().action_release("Skill2");
    step(frames(0.3) + 1);
    EXPECT_NEAR(pc->Skill2CooldownTimer->time_left(), 2.0, 0.1);
}

TEST_F(Controller, ResetDuringCastsFollowsWhenEachCooldownStarts) {
    spawn_hero(0);
    // The buff's cooldown starts at its cast: a reset during the cast frees it.
    eng::input().action_press("Skill3");
    step();
    eng::input().action_release("Skill3");
    // The buff's cooldown is already running, so the reset clears it, and the end of the cast must
    // not start it again.
    hero->resetcooldowns.emit();
    EXPECT_TRUE(pc->Skill3CooldownTimer->is_stopped());
    EXPECT_TRUE(pc->skilllock) << "a reset does not end the cast";
    step(frames(0.5) + 1);
    EXPECT_TRUE(pc->Skill3CooldownTimer->is_stopped());

    // The dash's starts at its cast end: it goes on cooldown all the same.
    eng::input().action_press("Skill2");
    step();
    eng::input().action_release("Skill2");
    // The dash's cooldown has not begun yet, so there is nothing to clear, and the cast end starts
    // it as usual.
    hero->resetcooldowns.emit();
    step(frames(0.3) + 1);
    EXPECT_FALSE(pc->Skill2CooldownTimer->is_stopped());
}

TEST_F(Controller, AHeroWithNoHealthStartsNothing) {
    spawn_hero(0);
    for (const char* a : {"Basic_Attack", "Skill1", "Skill2", "Skill3"}) eng::input().action_press(a);
    hero->health = 0;
    // Calls the controller's frame directly, so it has to refuse by looking at the health itself;
    // the lock that death sets is not on yet.
    pc->_physics_process(1.0 / 60);  // before the death event arrives
    EXPECT_FALSE(pc->skilllock);
    step(30);
    EXPECT_TRUE(pc->skilllock) << "death locks the controller for good";
    EXPECT_EQ(pc->skill1uses, 1);
    for (eng::Timer* t : {pc->BasicAttackCooldownTimer, pc->Skill1CastTimer, pc->Skill2CastTimer, pc->Skill3CastTimer})
        EXPECT_TRUE(t->is_stopped()) << t->name();
    EXPECT_EQ(hero->animation->current(), "Dead");
}

TEST_F(Controller, DeathStopsTheShotAndBuffCastsButNotTheDash) {
    struct Case {
        const char* action;
        // A pointer to a member names the timer without a controller, since each pass spawns a new
        // one; pc->*k.cast then picks that timer on the current hero.
        eng::Timer* Wayfarer::*cast;
        bool keeps_running;
    } cases[] = {{"Skill1", &Wayfarer::Skill1CastTimer, false},
                 {"Skill2", &Wayfarer::Skill2CastTimer, true},
                 {"Skill3", &Wayfarer::Skill3CastTimer, false}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.action);
        // Removes the last pass's hero and terrain, because spawn_hero builds both again.
        for (auto& c : tree.root()->children()) c->queue_free();
        tree.end_frame();
        spawn_hero(0);
        eng::input().action_press(k.action);
        step();
        eng::input().action_release(k.action);
        // Sends the disabling signal by hand in the middle of the cast, with the health untouched,
        // so the reaction to the signal is tested alone.
        hero->disableplayer.emit(true);
        EXPECT_EQ(!(pc->*k.cast)->is_stopped(), k.keeps_running);
        EXPECT_TRUE(pc->skilllock);
    }
}

TEST_F(Controller, DumpShowsTheControllerUnderTheHero) {
    spawn_hero(1);
    eng::input().action_press("Skill2");
    step();
    eng::input().action_release("Skill2");
    auto j = hero->to_json();
    ASSERT_TRUE(j.contains("Wayfarer"));
    const auto& w = j["Wayfarer"];
    EXPECT_EQ(w["skilllock"], true);
    EXPECT_EQ(w["currentbasicattack"], 0);
    EXPECT_EQ(w["skill1maxuses"], 2);
    // One quiver gives two charges, and the dash leaves both alone.
    EXPECT_EQ(w["skill1uses"], 2);
    // One frame into the dash its cast timer still has time left, while timers at rest appear in
    // the dump as 0.
    EXPECT_GT(w["Skill2CastTimer"].get<double>(), 0);
    EXPECT_EQ(w["Skill1CooldownTimer"], 0);
    EXPECT_EQ(w["Skill3CooldownTimer"], 0);
}

}  // namespace
