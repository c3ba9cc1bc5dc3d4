/*
 * Checks input actions, animations, tweens and the random generator, in many cases by running a
 * scene tree step by step. Small nodes record what they are told inside their callbacks, and the
 * tests compare those records once the steps have run. Tests that go through the shared input()
 * call release_all first, so that nothing held earlier leaks in; those that build an Input of
 * their own need no such reset. Fixed steps last a sixtieth of a second, which is where the step
 * counts in the loops come from.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"

using namespace eng;

namespace {
// Each counter goes up at most once per fixed step, so the numbers are steps in which the answer
// was yes, not key events.
struct JustPressedProbe : Node {
    JustPressedProbe() : Node("probe") {}
    void _physics_process(double) override {
        if (input().is_just_pressed("Jump")) ++just;
        if (input().is_pressed("Jump")) ++held;
        if (input().is_just_released("Jump")) ++released;
    }
    int just = 0, held = 0, released = 0;
};

// Counts what a menu (per frame) and a hero (per fixed step) make of the Jump action.
struct TapCounter : Node {
    TapCounter() : Node("taps") {}
    void _physics_process(double) override {
        if (input().is_just_pressed("Jump")) ++step_presses;
        if (input().is_pressed("Jump")) ++held_steps;
    }
    void _process(double) override {
        if (input().is_just_pressed("Jump")) ++frame_presses;
        if (input().is_just_released("Jump")) ++frame_releases;
    }
    // The two clocks are counted apart because they rarely match: at 20 frames per second one
    // frame covers three fixed steps, at 300 one step spans five frames. A press must reach both
    // sides exactly once.
    int step_presses = 0, held_steps = 0, frame_presses = 0, frame_releases = 0;
};

struct Caller : Node {
    Caller() : Node("caller") {}
    std::vector<std::pair<std::string, double>> calls;
    bool call(const std::string& m, const nlohmann::json& args) override {
        // Keeps the first argument only, with -1 as the fallback.
        calls.emplace_back(m, arg<double>(args, 0, -1));
        return true;
    }
};
}  // namespace

TEST(InputActions, JustPressedHoldsForExactlyOneStep) {
    SceneTree tree;
    input().release_all();
    auto* probe = tree.root()->make_child<JustPressedProbe>();
    // The press comes before step 1 and the release before step 3: just pressed in step 1, held in
    // steps 1 and 2, released in step 3. Step 4 must add nothing.
    input().action_press("Jump");
    tree.run_fixed_frame();
    tree.run_fixed_frame();
    input().action_release("Jump");
    tree.run_fixed_frame();
    tree.run_fixed_frame();
    EXPECT_EQ(probe->just, 1);
    EXPECT_EQ(probe->held, 2);
    EXPECT_EQ(probe->released, 1);
}

TEST(InputActions, TapsShorterThanAFrameAllCountAtAnyFrameRate) {
    // Frames per second against the 60 fixed steps; every tap goes down and up
    // between two frames, some frames bring two taps.
    for (double fps : {20.0, 60.0, 144.0, 300.0}) {
        SceneTree tree;
        input().release_all();
        auto* probe = tree.root()->make_child<TapCounter>();
        // Adds up to the 8 taps expected below.
        const int taps_per_frame[] = {2, 1, 1, 2, 1, 1};
        const int taps = 8;
        for (int n : taps_per_frame) {
            for (int k = 0; k < n; ++k) {
                // Down and up both arrive before a frame runs, so looking only at the latest key
                // state would miss the tap. The input has to hold events back and give them out
                // over later frames.
                input().feed(InputEvent::key('W', true));
                input().feed(InputEvent::key('W', false));
            }
            tree.run_frame(1.0 / fps);
        }
        // Runs until the held-back events are used up; the cap of 400 turns a queue that never
        // empties into a failed count instead of a hang.
        for (int i = 0; i < 400 && input().waiting_events() > 0; ++i) tree.run_frame(1.0 / fps);
        // Time for the last release to be seen. Even at 300 frames per second these 8 frames last
        // about 27 ms, longer than one fixed step.
        for (int i = 0; i < 8; ++i) tree.run_frame(1.0 / fps);
        EXPECT_EQ(probe->frame_presses, taps) << fps << " frames per second";
        EXPECT_EQ(probe->frame_releases, taps) << fps;
        EXPECT_EQ(probe->step_presses, taps) << fps;
        EXPECT_GE(probe->held_steps, taps) << fps;  // a skill held by is_pressed fires too
        EXPECT_FALSE(input().is_pressed("Jump"));
    }
    // A stick sweeping inside one frame does not queue up behind itself.
    SceneTree tree;
    input().release_all();
    for (float v : {0.3f, 0.6f, 0.9f, 1.0f}) input().feed(InputEvent::axis(pad::AxisLeftX, v));
    // No frame has run yet, and still the newest reading already counts in full.
    EXPECT_EQ(input().waiting_events(), 0u);
    EXPECT_FLOAT_EQ(input().strength("Move_Right"), 1.0f);
    // The stick was left at full tilt in the shared input.
    input().release_all();
}

TEST(InputActions, DeviceEventsRebindingAndStickStrength) {
    Input in;
    EXPECT_TRUE(in.feed(InputEvent::key('W', true)));
    EXPECT_TRUE(in.is_pressed("Jump"));
    in.rebind("Jump", {InputType::Key, key::Space});
    // W is still down, but the rebinding takes its hold on Jump away at once.
    EXPECT_FALSE(in.is_pressed("Jump"));
    // Fails only if W is both accepted and presses Jump; the return value alone is left open.
    EXPECT_FALSE(in.feed(InputEvent::key('W', true)) && in.is_pressed("Jump"));
    in.feed(InputEvent::key(key::Space, true));
    EXPECT_TRUE(in.is_pressed("Jump"));

    in.feed(InputEvent::axis(pad::AxisLeftX, -0.1f));  // inside the dead zone
    EXPECT_FALSE(in.is_pressed("Move_Left"));
    in.feed(InputEvent::axis(pad::AxisLeftX, -1.0f));
    EXPECT_FLOAT_EQ(in.strength("Move_Left"), 1.0f);
    EXPECT_EQ(Input::key_name(key::Shift), "Shift");
    EXPECT_EQ(Input::key_from_name("Shift"), 16777237);
    EXPECT_EQ(Input::key_name('Q'), "Q");
}

// Two pads of different brands: the names follow the one last plugged in or
// pressed, and the other one's names come back when a pad is pulled out.
TEST(InputActions, PadButtonNamesFollowThePadInUse) {
    Input in;
    EXPECT_EQ(in.pad_button_name(pad::A), "Face Button Bottom") << "no pad yet: the button by its place";
    int style_changes = 0;
    std::vector<std::pair<int, bool>> connections;
    in.pad_style_changed.connect([&] { ++style_changes; });
    in.pad_connection.connect([&](int device, bool on) { connections.emplace_back(device, on); });

    in.pad_connected(0, PadStyle::PlayStation);
    EXPECT_EQ(in.pad_button_name(pad::A), "Cross");
    in.pad_connected(1, PadStyle::Nintendo);
    // pad::A means the bottom button by its place, not by its letter. Nintendo pads print B there
    // and A on the right one, so the two names swap.
    EXPECT_EQ(in.pad_button_name(pad::A), "B");
    EXPECT_EQ(in.pad_button_name(pad::B), "A");

    InputEvent from_first = InputEvent::button(pad::R1, true);
    from_first.device = 0;
    in.feed(from_first);
    EXPECT_EQ(in.pad_style(), PadStyle::PlayStation) << "the pad pressed last";
    EXPECT_EQ(in.pad_button_name(pad::R1), "R1");
    InputEvent resting = InputEvent::axis(pad::AxisLeftX, 0.1f);
    resting.device = 1;
    in.feed(resting);
    EXPECT_EQ(in.pad_style(), PadStyle::PlayStation) << "a stick at rest is not a pad picked up";

    in.pad_removed(0);
    EXPECT_EQ(in.pad_style(), PadStyle::Nintendo);
    // The second removal must change neither the count nor the list of connections.
    in.pad_removed(0);  // told twice
    EXPECT_EQ(in.pads_connected(), 1);
    // One change each for plugging in pad 0, plugging in pad 1, the press on pad 0 and the removal
    // of pad 0. The resting stick and the repeated removal add none.
    EXPECT_EQ(style_changes, 4);
    std::vector<std::pair<int, bool>> expected{{0, true}, {1, true}, {0, false}};
    EXPECT_EQ(connections, expected);
    EXPECT_EQ(in.pad_button_name(99), "Not Assigned");
}

TEST(Animation, KeyFramesCallOperationsInOrderAndFinish) {
    SceneTree tree;
    auto* owner = tree.root()->make_child<Caller>();
    auto* player = owner->make_child<AnimationPlayer>();
    player->load_library(nlohmann::json::parse(R"({"attack": {"length": 0.5, "keys": [
        {"time": 0.0, "call": "Start"}, {"time": 0.25, "call": "Hit", "args": [1.5]},
        {"time": 0.5, "call": "End"}]}})"));
    std::string finished;
    player->animation_finished.connect(owner, [&](const std::string& n) { finished = n; });
    player->play("attack");
    // 40 steps are about 0.67 s, past the length of 0.5 s, so a key played twice would show up in
    // the count. The keys at 0.0 and at the very end must both fire.
    for (int i = 0; i < 40; ++i) tree.run_fixed_frame();
    ASSERT_EQ(owner->calls.size(), 3u);
    EXPECT_EQ(owner->calls[0].first, "Start");
    EXPECT_EQ(owner->calls[1], std::make_pair(std::string("Hit"), 1.5));
    EXPECT_EQ(owner->calls[2].first, "End");
    EXPECT_EQ(finished, "attack");
}

TEST(Animation, SpeedScaleShortensTheAnimation) {
    SceneTree tree;
    auto* owner = tree.root()->make_child<Caller>();
    auto* player = owner->make_child<AnimationPlayer>();
    player->add(Animation::from_json("a", nlohmann::json::parse(R"({"length": 1.0})")));
    player->speed_scale = 2.0;
    player->play("a");
    // At double speed 1.0 s of animation takes 30 steps: after 29 it stands at about 0.97, and the
    // next one ends it.
    for (int i = 0; i < 29; ++i) tree.run_fixed_frame();
    EXPECT_TRUE(player->is_playing());
    tree.run_fixed_frame();
    EXPECT_FALSE(player->is_playing());
}

TEST(Tween, QuadraticEaseOutAndFreedTargetStopsTrack) {
    SceneTree tree;
    auto* tw = tree.root()->make_child<Tween>();
    auto* target = tree.root()->make_child<Node>("target");
    float value = 0;
    // Moves the tween on in fixed steps, the only ones this test runs; 30 of them are half its
    // duration.
    tw->physics = true;
    tw->animate<float>(target, [&](float v) { value = v; }, 0.f, 1.f, 1.0, Trans::Quad, Ease::Out);
    tw->start();
    for (int i = 0; i < 30; ++i) tree.run_fixed_frame();
    EXPECT_NEAR(value, 0.75f, 1e-3);  // 1 - (1 - 0.5)^2
    target->queue_free();
    // queue_free takes effect at the end of a frame, so the value may still move in this one and
    // is read only afterwards.
    tree.run_fixed_frame();
    float frozen = value;
    // Together 71 steps, past the tween's 60, so a track still running would have carried the
    // value to 1.
    for (int i = 0; i < 40; ++i) tree.run_fixed_frame();
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(tw->is_active());
}

TEST(Random, SameSeedSameStreamAndRangesInclusive) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.randi(), b.randi());
    bool lo = false, hi = false;
    // With 2000 draws from four values, missing either end is practically impossible, and the
    // fixed seed makes each run the same.
    for (int i = 0; i < 2000; ++i) {
        int v = a.randi_range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        lo |= v == 0;
        hi |= v == 3;
    }
    EXPECT_TRUE(lo && hi);
    Random c(42);
    // A seed taken from the clock would make c and d differ.
    c.randomize();
    Random d(42);
    d.randomize();
    EXPECT_EQ(c.seed(), d.seed());  // a fresh seed drawn from the stream is reproducible
}
