/*
 * Checks that the text form of scripted input is parsed, put in order and fed to the engine on the
 * frame it names, and that bad text is refused with a message pointing at the fault. The first
 * test plays a script into the shared input one frame at a time while a node in a scene tree notes
 * what it sees; the second stops at the parser.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"

using namespace vethrim;

namespace {
// Notes the fixed step at which Jump was just pressed and just released.
struct JumpWatcher : eng::Node {
    JumpWatcher() : eng::Node("watcher") {}
    void _physics_process(double) override {
        // The list expected below equals the script's own frame numbers, so this counter has to
        // read 0 during the first step.
        long long step = static_cast<long long>(tree()->physics_frames());
        if (eng::input().is_just_pressed("Jump")) pressed.push_back(step);
        if (eng::input().is_just_released("Jump")) released.push_back(step);
        if (eng::input().is_pressed("Move_Right")) strength = eng::input().strength("Move_Right");
    }
    std::vector<long long> pressed, released;
    float strength = 0;
};
}  // namespace

TEST(InputScript, EventsReachTheirFrameExactly) {
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(parse_input_script("# a jump and a half-strength walk\n"
                                   "7 Jump release\n5 Jump press   # out of order on purpose\n"
                                   "12 Jump press\n13 Jump release\n3 Move_Right press 0.5\n",
                                   events, error))
        << error;
    // The input outlives a single test, so keys left held by another would spoil the first press.
    eng::input().release_all();
    eng::SceneTree tree;
    auto* w = tree.root()->make_child<JumpWatcher>();
    InputScript script(std::move(events));
    for (long long frame = 0; frame < 20; ++frame) {
        // Events go in before the step runs; played after it, the press of frame 5 would be noted
        // at 6.
        script.play_until(frame, eng::input());
        tree.run_fixed_frame();
    }
    EXPECT_EQ(w->pressed, (std::vector<long long>{5, 12}));
    EXPECT_EQ(w->released, (std::vector<long long>{7, 13}));
    EXPECT_FLOAT_EQ(w->strength, 0.5f);
    eng::input().release_all();
}

TEST(InputScript, BadLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 Jump press\nten Jump press\n", "line 2"},
        {"1 Jump hold\n", "press or release"},
        {"1 Jump\n", "line 1"},
        {"1 Move_Left press 2\n", "strength"},
        {"-1 Jump press\n", "frame"},
    };
    for (auto& [text, mention] : cases) {
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(parse_input_script(text, events, error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << text << " -> " << error;
    }
}
