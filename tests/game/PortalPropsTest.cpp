// The portal, the launch pad and the unlock prop on a flat stage with the real
// hero, and the altar's prompts and reward choice.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/RunQueries.h"
#include "game/world/props/BossAltar.h"
#include "game/world/props/LaunchPad.h"
#include "game/world/props/Portal.h"
#include "game/world/props/UnlockProp.h"
#include "game/ChestTestStage.h"

using namespace vethrim;

namespace {

using Props = vethrim::testing::ChestStage;

}  // namespace

// Puts the portal, launch pad, unlock prop and altar on a flat stage, moves the hero onto and off
// them, lets time pass and reads back what they show and do. The tests share only the fixture,
// which supplies the stage, the hero and the helpers for time and input. The props react to where
// the hero stands, so each check follows a move, a wait or a key press.
TEST_F(Props, AnArrivalPortalFadesAndGoesByItself) {
    auto* p = place<Portal>("WORLD/PROPS/EntrancePortal", 600);
    ASSERT_TRUE(p);
    // The handle tells at the end whether the node still exists. The raw pointer p must not be
    // read once the portal has gone.
    eng::Handle<eng::Node> h(p);
    hero_to(600);
    EXPECT_FALSE(p->interactable) << "an arrival is no way out";
    seconds(p->Timer->wait_time + 0.1);
    EXPECT_FALSE(p->PortalSprite->emitting);
    // The same timer runs twice: its first timeout stops the particles and its second removes the
    // portal. The extra 0.1 s carries each wait past the timeout.
    seconds(p->Timer->wait_time + 0.1);
    EXPECT_FALSE(h);
}

TEST_F(Props, ALaunchPadThrowsWhoeverStandsOnItEveryHalfSecond) {
    auto* pad = place<LaunchPad>("WORLD/PROPS/LaunchPad", 600);
    ASSERT_TRUE(pad);
    std::vector<double> launches;
    double t = 0;
    hero->movementinputlock = true;
    // Pin the hero on the pad and count the throws it gets.
    for (int i = 0; i < 120; ++i) {
        // A throw would carry the hero off the pad, so the position is put back before every step,
        // and the speed is cleared after it so that the next throw shows as a new one.
        hero->set_global_position({600, kFloor});
        float before = hero->velocity.y;
        step();
        t += 1.0 / 60;
        // Upward speed is negative. A throw counts only in the step that takes the speed from -500
        // or slower to beyond it.
        if (hero->velocity.y < -500 && before >= -500) launches.push_back(t);
        hero->velocity = {};
    }
    // 120 steps at 60 a second make two seconds, which leaves room for three throws half a second
    // apart.
    ASSERT_GE(launches.size(), 3u);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.5, 0.05);
    hero_to(200);
    EXPECT_TRUE(pad->overlappedbodies.empty());
    EXPECT_DOUBLE_EQ(pad->launchcooldown, 0.5) << "an empty pad keeps its cooldown full";
}

TEST_F(Props, AnUnlockPropUnlocksOnceAndStaysDarkWhenNothingIsLeft) {
    ASSERT_TRUE(item_locked("warhammer"));
    auto make = [&](float x) {
        std::string why;
        auto node = eng::assets().instance("WORLD/PROPS/UnlockProp", &why);
        auto* u = dynamic_cast<UnlockProp*>(node.get());
        EXPECT_TRUE(u) << why;
        u->itemkey = "warhammer";
        u->labeltext = "TAKE THE WARHAMMER";
        // The world takes ownership here. u was read from the node beforehand and stays usable
        // while the world keeps it.
        world->add_child(std::move(node));
        u->set_global_position({x, kFloor});
        step();
        return u;
    };
    auto* first = make(600);
    hero_to(600);
    EXPECT_TRUE(first->Label->visible || first->ControllerLabel->visible);
    press("Interact");
    EXPECT_FALSE(item_locked("warhammer"));
    EXPECT_FALSE(first->Label->visible);

    auto* second = make(900);
    hero_to(900);
    EXPECT_TRUE(second->disabled);
    EXPECT_FALSE(second->Label->visible || second->ControllerLabel->visible) << "already unlocked: no label";
}

TEST_F(Props, TheAltarsPromptsAndRewardChoice) {
    game_settings().Save_Value("Graphics", "hidehud", true);
    auto* altar = place<BossAltar>("WORLD/PROPS/BossAltar", 1200);
    ASSERT_TRUE(altar);
    hero_to(1200);
    EXPECT_FALSE(altar->Label->visible || altar->ControllerLabel->visible) << "hidehud hides the prompt";
    EXPECT_TRUE(altar->interactable) << "but the altar still reacts";
    press("Interact");
    EXPECT_EQ(altar->Label->text, "GET READY...");
    hero_to(300);
    EXPECT_TRUE(altar->Label->visible) << "leaving during the start delay keeps the label";

    altar->Set_Item_1(0);
    altar->Set_Item_2(1);
    altar->Toggle_Item_Collection(true);
    // The two rewards are reached 76 units to the left and right of the altar.
    hero_to(1200 - 76);
    EXPECT_TRUE(altar->item1collect);
    hero_to(1200 + 76);
    EXPECT_TRUE(altar->item2collect);
    EXPECT_FALSE(altar->item1collect) << "the last reward entered is the chosen one";
    EXPECT_FALSE(altar->Item1Label->visible || altar->Item1ControllerLabel->visible);
    EXPECT_EQ(altar->Item2Label->text, "PRESS \"E\" TO \nCOLLECT");
}
