/*
 * Drives the node tree through a frame: fixed physics steps paid from an accumulator of real time,
 * one per-frame update, then the end of frame, where queued nodes are freed and a pending stage is
 * swapped in. Structural changes wait for that last phase so that the walks do not lose nodes
 * queued under them. The input clock is synchronised around each step, so input is counted against
 * the right frame numbers.
 */
#include "engine/core/SceneTree.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawList.h"

namespace eng {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")), physics_(std::make_unique<PhysicsWorld>()) {
    // The top of each inheriting chain: unless a node on the way says Process, pausing stops it.
    root_->pause_mode = PauseMode::Stop;
    sync_input_clock();  // input given before the first step counts for that step
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    pending_stage_.reset();
    root_->propagate_exit();
    root_.reset();
}

// A second call in the same frame frees the stage that was waiting; null cancels the change.
void SceneTree::change_stage(std::unique_ptr<Node> stage) { pending_stage_ = std::move(stage); }

void SceneTree::set_physics_rate(int steps_per_second) {
    rate_ = std::clamp(steps_per_second, 1, 1000);
}

// Held as a handle, so a node queued twice or freed earlier simply reads as null later.
void SceneTree::queue_delete(Node* n) { delete_queue_.emplace_back(n); }

void SceneTree::sync_input_clock() { input().set_clock(physics_frames_, process_frames_, in_physics_); }

void SceneTree::run_frame(double elapsed) {
    accumulator_ += std::max(0.0, elapsed);
    int steps = 0;
    // At 60 steps a second, 0.04 s runs two steps and carries about 0.0067 s into the next frame.
    while (accumulator_ >= physics_dt() && steps < 8) {
        physics_step();
        accumulator_ -= physics_dt();
        ++steps;
    }
    if (steps == 8) accumulator_ = 0;  // the machine cannot keep up: drop the debt
    process_step(elapsed);
    end_frame();
}

void SceneTree::run_fixed_frame() {
    physics_step();
    process_step(physics_dt());
    end_frame();
}

void SceneTree::physics_step() {
    in_physics_ = true;
    sync_input_clock();
    double dt = physics_dt();
    physics_walk(root_.get(), dt);
    physics_->step(dt);
    physics_time_ += dt;
    ++physics_frames_;
    in_physics_ = false;
    sync_input_clock();
    input().step_finished(true);
}

void SceneTree::process_step(double dt) {
    sync_input_clock();
    process_walk(root_.get(), dt);
    ++process_frames_;
    sync_input_clock();
    input().step_finished(false);
}

void SceneTree::physics_walk(Node* n, double dt) {
    // These two tests cut off the whole subtree, whereas can_process skips only this node's hook,
    // since a descendant may still be set to Process.
    if (n->queued_ || !n->processing) return;
    if (n->can_process()) n->_physics_process(dt);
    for (size_t i = 0; i < n->children_.size(); ++i) physics_walk(n->children_[i].get(), dt);
}

void SceneTree::process_walk(Node* n, double dt) {
    if (n->queued_ || !n->processing) return;
    if (n->can_process()) n->_process(dt);
    for (size_t i = 0; i < n->children_.size(); ++i) process_walk(n->children_[i].get(), dt);
}

void SceneTree::end_frame() {
    // Freeing may queue more (a node freeing its partner on exit), so loop.
    while (!delete_queue_.empty()) {
        // Moved out first, because exit hooks may append to delete_queue_ during the loop.
        auto queue = std::move(delete_queue_);
        delete_queue_.clear();
        for (auto& h : queue) {
            Node* n = h.get();
            if (!n || !n->parent_) continue;  // already gone with an ancestor
            n->parent_->remove_child(n);      // the returned owner frees it here
        }
    }
    if (pending_stage_) {
        if (Node* old = stage_.get()) root_->remove_child(old);
        Node* s = root_->add_child(std::move(pending_stage_));
        stage_ = Handle<Node>(s);
        // The move above left pending_stage_ null, so this call ends unless a hook asked for
        // another stage, which is then swapped in at once.
        end_frame();  // a stage that freed objects while being built
        stage_changed.emit();
    }
}

void SceneTree::draw(DrawList& out) {
    out.stage = stage_.get();
    draw_walk(root_.get(), out);
}

void SceneTree::draw_walk(Node* n, DrawList& out) {
    // A hidden node hides everything below it.
    if (!n->visible || n->queued_) return;
    n->_draw(out);
    for (auto& c : n->children_)
        if (!c->draw_over_siblings) draw_walk(c.get(), out);
    for (auto& c : n->children_)
        if (c->draw_over_siblings) draw_walk(c.get(), out);
}

}  // namespace eng
