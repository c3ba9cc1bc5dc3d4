// Characters drawn from picture sheets: the layout beside a picture sets the
// sprite's grid and each animation's frames, and the sprite follows them.
#include <gtest/gtest.h>

#include <fstream>

#include "game/characters/SpriteSheet.h"
#include "support/HeroStage.h"

using namespace vethrim;

namespace {

// Makes characters with the fixture's add() and checks what the layout beside their picture did to
// the sprite's grid and to the frames of their animations. One test walks the players' real assets
// and holds each frame against the grid and the animation's length. The other writes a small
// content folder, points the shared asset store at it and follows a single animation to the frame
// on the sprite.
class SpriteSheetTest : public vethrim::testing::HeroStage {};

TEST_F(SpriteSheetTest, EveryAnimationOfASheetDrawnCharacterShowsFramesOfItsGrid) {
    for (const char* asset : {"CHARACTERS/Players/WayfarerMain", "CHARACTERS/Players/AzulmancerMain",
                              "CHARACTERS/Players/MarauderMain", "CHARACTERS/Players/BountyHunterMain",
                              "CHARACTERS/Players/HashashimMain", "CHARACTERS/Players/PathfinderMain"}) {
        Character* c = add(asset, 100);
        ASSERT_TRUE(c->drawn_from_sheet) << asset;
        const nlohmann::json* prefab = eng::assets().prefab(asset);
        // Frames are numbered from 0, so a grid of 4 by 2 has the valid numbers 0 to 7.
        const int cells = c->sprite->hframes * c->sprite->vframes;
        for (auto& [name, _] : (*prefab)["animations"].items()) {
            const eng::Animation* a = c->animation->get(name);
            ASSERT_NE(a, nullptr) << asset << " " << name;
            ASSERT_FALSE(a->frames.empty()) << asset << " has no frames for " << name;
            // A first frame later than 0 would leave the start of the animation without a picture.
            EXPECT_DOUBLE_EQ(a->frames.front().time, 0) << asset << " " << name;
            for (auto& f : a->frames) {
                EXPECT_GE(f.frame, 0) << asset << " " << name;
                EXPECT_LT(f.frame, cells) << asset << " " << name;
                EXPECT_LT(f.time, a->length) << asset << " " << name;
            }
        }
    }
}

TEST_F(SpriteSheetTest, TheLayoutKeepsTheAnimationsTimingAndTheSpriteFollowsItsFrames) {
    auto root = vethrim::testing::temp_folder("sheet");
    std::filesystem::create_directories(root / "CHARACTERS" / "PIC");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(root / "CHARACTERS" / "Mob.json")
        << R"({"class": "Character", "fields": {"AIinput": false}, "sprite": {"texture": "CHARACTERS/PIC/Mob.png"},
              "animations": {"Idle": {"length": 1.0, "loop": true, "keys": [{"time": 0.5, "call": "Nothing"}]}}})";
    std::ofstream(root / "CHARACTERS" / "PIC" / "Mob.json")
        << R"({"class": "SpriteSheet", "sprite": {"size": [96, 60], "offset": [0, -30], "hframes": 4, "vframes": 2},
              "animations": {"Idle": {"frames": [[0, 5], [0.25, 6], [0.75, 7]]}, "Unknown": {"frames": [[0, 1]]}}})";
    std::ofstream(root / "CHARACTERS" / "Plain.json")
        << R"({"class": "Character", "fields": {"AIinput": false}, "sprite": {"texture": "CHARACTERS/PIC/None.png"}})";
    eng::assets().set_root(root);
    // Without this, prefabs and layouts loaded from the earlier root could still be served.
    eng::assets().clear_cache();

    Character* c = add("CHARACTERS/Mob", 0);
    EXPECT_TRUE(c->drawn_from_sheet);
    EXPECT_EQ(c->sprite->hframes, 4);
    EXPECT_EQ(c->sprite->vframes, 2);
    EXPECT_FLOAT_EQ(c->sprite->size.x, 96);
    EXPECT_FLOAT_EQ(c->sprite->offset.y, -30);
    const eng::Animation* idle = c->animation->get("Idle");
    ASSERT_NE(idle, nullptr);
    // Length, loop and the call key come from Mob.json; the layout brings frames only and must not
    // reset them.
    EXPECT_DOUBLE_EQ(idle->length, 1.0);
    EXPECT_TRUE(idle->loop);
    ASSERT_EQ(idle->keys.size(), 1u);
    EXPECT_FALSE(c->animation->has("Unknown"));  // a layout adds no animations of its own

    c->animation->play("Idle");
    // 0.3 lies between the frames at 0.25 and 0.75, so cell 6 is due. The _process(0) that follows
    // passes it to the sprite without moving time on.
    c->animation->seek(0.3);
    c->_process(0);
    EXPECT_EQ(c->sprite->frame, 6);

    Character* plain = add("CHARACTERS/Plain", 0);
    // No layout exists beside this picture, so the sprite keeps a single column.
    EXPECT_FALSE(plain->drawn_from_sheet);
    EXPECT_EQ(plain->sprite->hframes, 1);
    std::filesystem::remove_all(root);
}

}  // namespace
