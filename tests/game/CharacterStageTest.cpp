// The hero prefab on a real stage: it lands, walks at its speed, jumps to the
// height its numbers give and hits a training dummy placed beside it.
#include <gtest/gtest.h>

#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Plays the hero prefab on a complete stage and checks it against the numbers the character itself
// carries, so the expectations follow the prefab's tuning. The fixture starts the stage and waits
// for the hero to land, and each test goes on from that settled position. Classes must be
// registered before any prefab is instanced. Input is shared by the whole process, so held actions
// are released after each test.
class CharacterStage : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    void SetUp() override {
        GameFixture::SetUp();
        register_character_classes();
        if (!eng::input().has_action("Move_Right")) eng::input().install_default_actions();
    }
    void TearDown() override {
        eng::input().release_all();
        GameFixture::TearDown();
    }
    // Returns null if the stage or its first player has the wrong type, which callers must assert.
    // The wait ends after 600 frames, so a hero who never lands comes back still in the air. The
    // extra frame after touchdown lets the fall speed settle to the resting 25.
    Character* landed_hero() {
        auto* w = dynamic_cast<WorldMaster*>(start_stage(tree, "WORLD/Plains/WorldMasterPlains"));
        if (!w) return nullptr;
        auto* hero = dynamic_cast<Character*>(w->player1.get());
        if (!hero) return nullptr;
        for (int i = 0; i < 600 && !hero->is_on_floor(); ++i) tree.run_fixed_frame();
        tree.run_fixed_frame();
        return hero;
    }
};

TEST_F(CharacterStage, HeroWalksAndJumpsByItsNumbers) {
    Character* hero = landed_hero();
    ASSERT_NE(hero, nullptr) << "the hero prefab builds a Character";
    ASSERT_TRUE(hero->is_on_floor());
    EXPECT_EQ(hero->assetpath, "CHARACTERS/Players/WayfarerMain");
    EXPECT_TRUE(hero->playerinput);
    EXPECT_EQ(hero->velocity.y, 25);

    // Jump straight up from where it landed.
    float ground = hero->position.y;
    eng::input().action_press("Jump");
    float top = ground;
    for (int i = 0; i < 90; ++i) {
        tree.run_fixed_frame();
        top = std::min(top, hero->position.y);
    }
    eng::input().action_release("Jump");
    double expected = hero->jumpspeed * hero->jumpspeed / (2 * hero->gravity);
    EXPECT_NEAR(ground - top, expected, 0.05 * expected);

    // Walk a few steps, whichever way is open (the spawn point may sit by a wall or a ledge).
    for (const char* action : {"Move_Right", "Move_Left"}) {
        // A first try may have walked off a ledge, so the second waits for the floor before taking
        // its starting position.
        for (int i = 0; i < 120 && !hero->is_on_floor(); ++i) tree.run_fixed_frame();
        float x = hero->position.x;
        eng::input().action_press(action);
        tree.run_fixed_frame();
        bool clear = true;
        // Eight more frames after the first make the nine in the distance below: at 200 px/s that
        // is 30 px. A wall or a missing floor in these eight voids the try without failing the
        // test.
        for (int i = 1; i < 9; ++i) {
            tree.run_fixed_frame();
            clear = clear && hero->is_on_floor() && !hero->is_on_wall();
        }
        eng::input().action_release(action);
        if (!clear) continue;
        EXPECT_NEAR(std::fabs(hero->position.x - x), hero->basemovementspeed * 9 / 60, 0.5) << action;
        // Still MOVING although the key is up, since no frame has run after the release.
        EXPECT_EQ(hero->current_state, CharacterState::MOVING);
        return;
    }
    ADD_FAILURE() << "no open floor on either side of the spawn point";
}

TEST_F(CharacterStage, DummyBesideTheHeroTakesTheResolvedHit) {
    Character* hero = landed_hero();
    ASSERT_NE(hero, nullptr);
    auto node = eng::assets().instance("CHARACTERS/TrainingDummy");
    ASSERT_NE(node, nullptr);
    // The parent takes ownership here, so the node is used through the plain pointer from now on.
    auto* dummy = static_cast<Character*>(hero->parent()->add_child(std::move(node)));
    // Starts 4 px above the hero's height, so the dummy drops onto the floor and does not begin
    // inside it.
    dummy->set_global_position(hero->global_position() + eng::Vec2{70, -4});
    for (int i = 0; i < 120 && !dummy->is_on_floor(); ++i) tree.run_fixed_frame();
    tree.run_fixed_frame();
    // Without critical hits the damage is fixed, so the loss can be compared exactly.
    hero->critchance = 0;
    double before = dummy->health;
    hero->Basic_Attack(1, 1, 10, 1);
    // No frame runs between attack and check: the hit is resolved inside the call.
    EXPECT_EQ(before - dummy->health, hero->damage);
    bool numbered = false;
    for (auto& c : hero->parent()->children())
        numbered = numbered || c->name() == "Hit-Number";
    EXPECT_TRUE(numbered);
}

}  // namespace
