/*
 * Checks the life of nodes in a scene tree and the signals, timers and drawing that depend on it.
 * Each test builds a small tree and steps it with run_fixed_frame, since queued frees and stage
 * changes take effect at the end of a frame. Probe nodes record ready and free events in a shared
 * log and count their physics steps, while Mark nodes each add one rectangle to a draw list.
 * Handles and connections are then asked whether they noticed that their object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/render/DrawList.h"

using namespace eng;

namespace {
// Counts its hooks and tells when it is destroyed.
struct Probe : Node {
    explicit Probe(std::string n, std::vector<std::string>* log = nullptr) : Node(std::move(n)), log(log) {}
    ~Probe() override {
        if (log) log->push_back("free " + name());
    }
    void _ready() override {
        if (log) log->push_back("ready " + name());
    }
    void _physics_process(double) override { ++steps; }
    std::vector<std::string>* log;
    int steps = 0;
};
}  // namespace

TEST(ObjectTree, ChildrenAreReadyBeforeParentAndFreedAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it when freed
    SceneTree tree;
    auto parent = std::make_unique<Probe>("parent", &log);
    parent->make_child<Probe>("child", &log);
    // The child was attached while the parent was still outside the tree, so both become ready
    // within this call. Ownership moves to the tree, and the returned pointer is the only way left
    // to reach the parent.
    Probe* p = static_cast<Probe*>(tree.root()->add_child(std::move(parent)));
    EXPECT_EQ(log, (std::vector<std::string>{"ready child", "ready parent"}));

    Handle<Probe> h(p);
    p->queue_free();
    EXPECT_TRUE(h);  // still there until the frame ends
    tree.run_fixed_frame();
    EXPECT_FALSE(h);
    // The parent's own destructor body runs before its children are released, so its line comes
    // before the child's.
    EXPECT_EQ(log.back(), "free child");  // children go with the parent
}

TEST(ObjectTree, StageReplacedAtEndOfFrameFreesEveryOldObject) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it when freed
    SceneTree tree;
    auto first = std::make_unique<Probe>("first", &log);
    // Watches the grandchild, so the test shows that the whole old subtree goes and not just its
    // top node.
    Handle<Node> deep(first->make_child<Probe>("a", &log)->make_child<Probe>("b", &log));
    // The first stage also waits for the end of a frame, so one must run before there is a current
    // stage to replace.
    tree.change_stage(std::move(first));
    tree.run_fixed_frame();
    ASSERT_TRUE(deep);
    Node* old = tree.current_stage();

    tree.change_stage(std::make_unique<Probe>("second", &log));
    EXPECT_EQ(tree.current_stage(), old);  // not before the end of the frame
    tree.run_fixed_frame();
    EXPECT_FALSE(deep);
    EXPECT_EQ(tree.current_stage()->name(), "second");
    // One child under the root means the new stage took the old one's place instead of being added
    // beside it.
    EXPECT_EQ(tree.root()->children().size(), 1u);
}

TEST(ObjectTree, PauseStopsAllButProcessingNodes) {
    SceneTree tree;
    auto* stopped = tree.root()->make_child<Probe>("stopped");
    auto* menu = tree.root()->make_child<Probe>("menu");
    menu->pause_mode = PauseMode::Process;
    auto* inside = menu->make_child<Probe>("inside");
    tree.set_paused(true);
    tree.run_fixed_frame();
    EXPECT_EQ(stopped->steps, 0);
    EXPECT_EQ(menu->steps, 1);
    EXPECT_EQ(inside->steps, 1);  // inherits from the menu
}

TEST(Signals, ListenerFreedIsNeverCalledAndEmitterFreedCutsConnections) {
    SceneTree tree;
    Signal<int> sig;
    auto* listener = tree.root()->make_child<Node>("listener");
    int calls = 0;
    // Passing the listener ties the connection to its life: freeing the node removes the slot, so
    // the later emit of 5 leaves the sum at 2.
    sig.connect(listener, [&](int v) { calls += v; });
    sig.emit(2);
    listener->queue_free();
    tree.run_fixed_frame();
    sig.emit(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sig.connection_count(), 0u);

    // Declared outside the block so that it outlives its signal and can still be asked whether it
    // is connected.
    Connection c;
    {
        Signal<> local;
        c = local.connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
}

TEST(Signals, DisconnectDuringEmitStopsLaterSlots) {
    Signal<> sig;
    Connection second;
    int calls = 0;
    // Takes `second` by reference because that connection is made only on the next line. Slots run
    // in the order they were connected, so this one cuts the other off before its turn.
    sig.connect([&] { second.disconnect(); });
    second = sig.connect([&] { ++calls; });
    sig.emit();
    EXPECT_EQ(calls, 0);
}

TEST(Timers, EndExactlyAtAStepBoundary) {
    SceneTree tree;  // 60 steps per second
    // At 60 steps per second 0.5 s is 30 steps and 0.25 s is 15, which gives 4 repeats in 60
    // steps. Summed fractions of a second must not push an end one step late.
    auto* once = tree.root()->make_child<Timer>("once", 0.5, true);
    auto* repeat = tree.root()->make_child<Timer>("repeat", 0.25, false);
    int once_fired_at = -1, repeats = 0;
    once->timeout.connect(once, [&] { once_fired_at = int(tree.physics_frames()); });
    repeat->timeout.connect(repeat, [&] { ++repeats; });
    once->start();
    repeat->start();
    for (int i = 0; i < 60; ++i) tree.run_fixed_frame();
    // The counter still holds the number of finished steps while a step runs, so it reads 29
    // during the 30th.
    EXPECT_EQ(once_fired_at, 29);  // the 30th step, not the 31st
    EXPECT_TRUE(once->is_stopped());
    EXPECT_EQ(repeats, 4);
}

TEST(Timers, RateChangeWhileRunning) {
    SceneTree tree;
    auto* t = tree.root()->make_child<Timer>("t", 1.0, true);
    t->start();
    for (int i = 0; i < 30; ++i) tree.run_fixed_frame();  // half a second at 60
    // Half a second is left, which is 15 steps at the new rate: still running after 14, stopped
    // after one more.
    tree.set_physics_rate(30);
    for (int i = 0; i < 14; ++i) tree.run_fixed_frame();
    EXPECT_FALSE(t->is_stopped());
    tree.run_fixed_frame();
    EXPECT_TRUE(t->is_stopped());
}

namespace {
// Adds one rectangle per node, so the order of the list's items is the order in which nodes were
// drawn.
struct Mark : Node {
    using Node::Node;
    void _draw(DrawList& out) override { out.add(RectCmd{}, z_index); }
};
}  // namespace

TEST(ObjectTree, ANodeDrawnOverItsSiblingsComesAfterThemAtItsZ) {
    SceneTree tree;
    auto* hero = tree.root()->make_child<Mark>("hero");
    hero->make_child<Mark>("sword");
    tree.root()->make_child<Mark>("mob");
    tree.root()->make_child<Mark>("flash")->z_index = 5;
    hero->draw_over_siblings = true;
    DrawList out;
    tree.draw(out);
    // Drawn: mob, flash, hero, sword; painted: the mob, the hero and his sword at z 0, the flash over all.
    auto sorted = out.sorted();
    ASSERT_EQ(sorted.size(), 4u);
    // Sorting gives pointers into the list's own items, so comparing addresses tells which node
    // each entry came from. Entries with equal z keep their drawing order.
    EXPECT_EQ(sorted[0], &out.items[0]);
    EXPECT_EQ(sorted[1], &out.items[2]);
    EXPECT_EQ(sorted[2], &out.items[3]);
    EXPECT_EQ(sorted[3], &out.items[1]);
}
