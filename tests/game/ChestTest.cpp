// The interactable-prop frame on the real chest and dust pile: prompts built
// from the Interact bindings, the hero noticed in the area, one use, the boss
// event's disable, and the chest's drop.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/world/props/AzulDustPile.h"
#include "game/world/props/Chest.h"
#include "game/ChestTestStage.h"

using namespace vethrim;
using vethrim::testing::ChestStage;

namespace {

using Chests = ChestStage;

// Letter keys are given as character literals, so the code of a letter key is its character value.
eng::Binding key(int code) { return {eng::InputType::Key, code, 0}; }
eng::Binding pad(int button) { return {eng::InputType::JoyButton, button, 0}; }

}  // namespace

TEST_F(Chests, PromptsFollowTheInteractBindings) {
    struct Case {
        std::vector<eng::Binding> binds;
        std::string asset;
        std::string label, padlabel;
    } cases[] = {
        {{key('E'), pad(2)}, "WORLD/PROPS/CommonChest", "PRESS \"E\" TO OPEN",
         "[center]{PRESS [img=32x32]SPRITES/UI/ControllerInputs/FaceButtonLeft.png[/img] TO OPEN}"},
        // The start button has no picture; a second key is no gamepad button at all.
        {{key('Q'), pad(11)}, "WORLD/PROPS/CommonChest", "PRESS \"Q\" TO OPEN",
         "[center]{PRESS [img=32x32]SPRITES/UI/ControllerInputs/NotAssigned.png[/img] TO OPEN}"},
        {{key('E'), key('F')}, "WORLD/PROPS/UncommonChest", "PRESS \"E\" TO OPEN",
         "[center]{PRESS [img=32x32]SPRITES/UI/ControllerInputs/NotAssigned.png[/img] TO OPEN}"},
        {{key('E')}, "WORLD/PROPS/AzulDustPile", "PRESS \"E\" TO COLLECT",
         "[center]{PRESS [img=32x32]SPRITES/UI/ControllerInputs/NotAssigned.png[/img] TO COLLECT}"},
    };
    for (auto& c : cases) {
        // Bindings outlive a prop, so both kinds are cleared before each case. The prompt texts
        // are built as the prop enters the stage, which is why the bindings must be ready before
        // it is placed.
        eng::input().clear_bindings("Interact", eng::InputType::Key);
        eng::input().clear_bindings("Interact", eng::InputType::JoyButton);
        for (auto& b : c.binds) eng::input().add_binding("Interact", b);
        auto* prop = place<InteractableProp>(c.asset, 600);
        ASSERT_TRUE(prop);
        EXPECT_EQ(prop->Label->text, c.label) << c.asset;
        EXPECT_EQ(prop->ControllerLabel->text, c.padlabel) << c.asset;
        // Both prompts start hidden, whatever their text, until the hero comes near.
        EXPECT_FALSE(prop->Label->visible || prop->ControllerLabel->visible);
    }
    // A chest that hands out a reward says so on the gamepad only.
    eng::input().add_binding("Interact", pad(0));
    // Built by hand because reward must be set before the chest enters the tree and writes its
    // prompts. The last case left only the E key bound, so the added button is the sole gamepad
    // binding. The raw pointer stays usable after ownership moves to the world.
    auto node = eng::assets().instance("WORLD/PROPS/CommonChest");
    auto* chest = dynamic_cast<Chest*>(node.get());
    ASSERT_TRUE(chest);
    chest->reward = true;
    world->add_child(std::move(node));
    step();
    EXPECT_EQ(chest->Label->text, "PRESS \"E\" TO OPEN");
    EXPECT_EQ(chest->ControllerLabel->text,
              "[center]{PRESS [img=32x32]SPRITES/UI/ControllerInputs/FaceButtonBottom.png[/img] TO ACCEPT REWARD}");
}

TEST_F(Chests, TheHeroInTheAreaSeesThePromptOfItsDevice) {
    auto* chest = place<Chest>("WORLD/PROPS/CommonChest", 600);
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->interactable);
    hero_to(600);
    EXPECT_TRUE(chest->interactable);
    EXPECT_TRUE(chest->Label->visible);
    EXPECT_FALSE(chest->ControllerLabel->visible);
    hero_to(100);
    EXPECT_FALSE(chest->interactable || chest->Label->visible);

    // Sent while the hero is away, so it is the next entry into the area that has to pick the
    // gamepad prompt.
    world->Switch_Control_Display.emit(true);
    hero_to(620);
    EXPECT_TRUE(chest->ControllerLabel->visible);
    EXPECT_FALSE(chest->Label->visible);

    // Disabled while the hero stands there: leaving still hides the prompts,
    // and coming back shows nothing.
    chest->disabled = true;
    hero_to(100);
    EXPECT_FALSE(chest->Label->visible || chest->ControllerLabel->visible);
    hero_to(600);
    EXPECT_FALSE(chest->interactable || chest->Label->visible || chest->ControllerLabel->visible);
}

TEST_F(Chests, TheBossEventDisablesChestsOnlyWhenTheRunAsksForIt) {
    auto* chest = place<Chest>("WORLD/PROPS/CommonChest", 600);
    ASSERT_TRUE(chest);
    // The event alone does nothing: the toggle takes effect only while chestdisable is set.
    chest->Boss_Altar_Toggle(true);
    EXPECT_FALSE(chest->disabled);
    game_variables().chestdisable = true;
    chest->Boss_Altar_Toggle(true);
    EXPECT_TRUE(chest->disabled);
    hero_to(600);
    press("Interact");
    EXPECT_FALSE(chest->open);
    chest->Boss_Altar_Toggle(false);
    // The hero walked in while the chest was disabled and was not noticed, so he leaves and enters
    // again to make it interactable.
    hero_to(100);
    hero_to(600);
    press("Interact");
    EXPECT_TRUE(chest->open);
}

TEST_F(Chests, OpeningDropsOneItemAboveTheChestOnce) {
    auto* chest = place<Chest>("WORLD/PROPS/UncommonChest", 600);
    ASSERT_TRUE(chest);
    // The hero has not been brought to the chest yet, so the press must find nothing to open.
    press("Interact");
    EXPECT_FALSE(chest->open) << "opened from across the stage";
    EXPECT_TRUE(world_items().empty());

    hero_to(560);
    // The press is written out to keep it to two frames, so the item is measured before it has
    // flown far.
    eng::input().action_press("Interact");
    step();
    eng::input().action_release("Interact");
    step();
    EXPECT_TRUE(chest->open);
    auto items = world_items();
    ASSERT_EQ(items.size(), 1u);
    // Two steps of flight at most: 100 px/s sideways, 400 px/s up.
    EXPECT_NEAR(items[0]->global_position().x, 600, 4);
    // At 400 px/s two steps cover 13.3 px, so the range of 0 to 14 px above the drop height is
    // written as 7 plus or minus 7. Sideways, two steps at 100 px/s give 3.3 px, within the 4
    // allowed.
    EXPECT_NEAR(items[0]->global_position().y, kFloor - Chest::kDropHeight - 7, 7);
    EXPECT_GE(items[0]->itemtier, 1) << "an uncommon chest never drops a common item";
    EXPECT_FALSE(chest->Label->visible || chest->ControllerLabel->visible);

    // Used once: no prompt on coming back, no second item.
    hero_to(100);
    hero_to(600);
    EXPECT_FALSE(chest->interactable || chest->Label->visible);
    press("Interact");
    // An upper bound, so the check does not depend on the first item still lying there.
    EXPECT_LE(world_items().size(), 1u);
}

TEST_F(Chests, AChestWithAnUnlockKeyUnlocksItsItem) {
    // The item must start locked, or the checks at the end would pass without the chest doing
    // anything.
    ASSERT_FALSE(game_variables().item("lamp_root")->unlocked);
    auto* chest = place<Chest>("WORLD/PROPS/CommonChest", 600);
    ASSERT_TRUE(chest);
    // Set after placing, which is early enough because the key is used when the chest opens.
    // Opening has to reach both the running game's item and the stored settings.
    chest->unlockkey = "lamp_root";
    hero_to(600);
    press("Interact");
    EXPECT_TRUE(game_variables().item("lamp_root")->unlocked);
    EXPECT_TRUE(game_settings().get_bool("Items", "lamp_root"));
}

TEST_F(Chests, ADustPileGivesItsStagesValueOnce) {
    struct Case {
        int stage;
        double difficulty;
        int value;
    } cases[] = {{1, 1.0, 13}, {2, 2.5, 42}, {3, 4.4, 89}};
    for (auto c : cases) {
        game_variables().stage = c.stage;
        game_variables().difficulty = c.difficulty;
        // The value comes from the shared stage and difficulty alone, so no pile is needed to ask
        // for it.
        EXPECT_EQ(AzulDustPile::dust_value(), c.value) << c.stage;
    }
    // The loop leaves stage 3 and difficulty 4.4 behind; going back to the first case makes the
    // pile worth 13.
    game_variables().stage = 1;
    game_variables().difficulty = 1.0;
    auto* pile = place<AzulDustPile>("WORLD/PROPS/AzulDustPile", 600);
    ASSERT_TRUE(pile);
    int before = game_variables().money;
    hero_to(600);
    press("Interact");
    // The second press must add nothing, so the money rises by 13 and not by 26.
    press("Interact");
    EXPECT_EQ(game_variables().money, before + 13);
    EXPECT_TRUE(pile->open);
    // A used pile only hides its sprite at this point, and the node can still be read.
    EXPECT_FALSE(pile->sprite->visible);
}
