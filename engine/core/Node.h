// The object tree. A node owns its children, has a 2D position (translation
// only: a child's global position is its parent's plus its own), per-frame and
// fixed-rate hooks, a pause mode, and is freed at the end of the frame when asked.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class SceneTree;
class DrawList;

enum class PauseMode : uint8_t { Inherit, Stop, Process };

class Node {
public:
    explicit Node(std::string name = "");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -------------------------------------------------------------
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* make_child(A&&... args) {
        return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Detaches a child at once (no exit of its subtree is deferred).
    std::unique_ptr<Node> remove_child(Node* child);
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // "A/B/C" relative to this node; ".." goes up.
    Node* get_node(const std::string& path) const;
    Node* find_child(const std::string& name, bool recursive = false) const;
    template <class T>
    T* find_child_of_type(bool recursive = false) const {
        for (auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
            if (recursive)
                if (auto* t = c->find_child_of_type<T>(true)) return t;
        }
        return nullptr;
    }
    bool is_ancestor_of(const Node* other) const;

    void queue_free();
    bool is_queued_for_deletion() const { return queued_; }
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_; }

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // --- hooks ------------------------------------------------------------
    virtual void _enter_tree() {}
    virtual void _ready() {}      // once, after the children are ready
    virtual void _exit_tree() {}
    virtual void _process(double /*dt*/) {}
    virtual void _physics_process(double /*dt*/) {}
    virtual void _draw(DrawList& /*out*/) {}

    // Calls an operation by name (animation key frames, assets). Classes add
    // theirs with a MethodTable; answers false when no class knows the name.
    virtual bool call(const std::string& method, const nlohmann::json& args);

    PauseMode pause_mode = PauseMode::Inherit;
    bool can_process() const;
    // Cleared: neither hook runs here nor anywhere below (a frozen subtree).
    bool processing = true;

    // --- 2D placement -----------------------------------------------------
    Vec2 position;
    bool visible = true;
    int z_index = 0;
    // Drawn after its siblings, so it stands over them where their z is the same.
    bool draw_over_siblings = false;
    Vec2 global_position() const;
    void set_global_position(Vec2 p);
    bool is_visible_in_tree() const;

    const Lifetime& lifetime() const { return lifetime_; }

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    SceneTree* tree_ = nullptr;
    bool ready_ = false;
    bool queued_ = false;
    Lifetime lifetime_;
};

}  // namespace eng
