// Runs the object tree: fixed-rate physics steps, per-frame updates, pause,
// end-of-frame freeing and replacement of the current stage.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

namespace eng {

class PhysicsWorld;
class DrawList;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }
    Node* current_stage() const { return stage_.get(); }
    // The new stage replaces the current one at the end of the frame; every
    // object of the old stage is freed then.
    void change_stage(std::unique_ptr<Node> stage);
    bool stage_change_pending() const { return pending_stage_ != nullptr; }
    Node* pending_stage() const { return pending_stage_.get(); }

    void set_physics_rate(int steps_per_second);
    int physics_rate() const { return rate_; }
    double physics_dt() const { return 1.0 / rate_; }

    void set_paused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }

    // One frame of real time `elapsed` seconds: as many fixed steps as fit
    // (at most 8), then the per-frame update, then the end of frame.
    void run_frame(double elapsed);
    // Headless: exactly one fixed step, then the per-frame update with the same
    // time, then the end of frame.
    void run_fixed_frame();

    void physics_step();
    void process_step(double dt);
    void end_frame();

    void draw(DrawList& out);

    uint64_t physics_frames() const { return physics_frames_; }
    uint64_t process_frames() const { return process_frames_; }
    bool in_physics() const { return in_physics_; }
    double physics_time() const { return physics_time_; }  // seconds of fixed steps run

    PhysicsWorld& physics() { return *physics_; }

    void quit(int code = 0) { quit_code_ = code; quit_ = true; }
    bool quit_requested() const { return quit_; }
    int quit_code() const { return quit_code_; }

    Signal<> stage_changed;

    // Called by Node::queue_free.
    void queue_delete(Node* n);

private:
    void physics_walk(Node* n, double dt);
    void process_walk(Node* n, double dt);
    void draw_walk(Node* n, DrawList& out);
    void sync_input_clock();

    std::unique_ptr<Node> root_;
    Handle<Node> stage_;
    std::unique_ptr<Node> pending_stage_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<Handle<Node>> delete_queue_;
    int rate_ = 60;
    bool paused_ = false;
    double accumulator_ = 0;
    uint64_t physics_frames_ = 0, process_frames_ = 0;
    bool in_physics_ = false;
    double physics_time_ = 0;
    bool quit_ = false;
    int quit_code_ = 0;
};

}  // namespace eng
