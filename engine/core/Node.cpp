/*
 * Links owned nodes into a tree and walks it to attach, find, place and detach subtrees. Adding a
 * child below a node that is already in a SceneTree sends an enter pass down the new subtree, then
 * a ready pass that finishes children before parents. Removal runs an exit pass and hands
 * ownership to the caller. Pause, visibility and global position are not cached but worked out by
 * climbing the parent links.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneTree.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first so that they can still reach their parent while leaving.
    while (!children_.empty()) children_.pop_back();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    Node* c = child.get();
    if (c->parent_) return nullptr;
    c->parent_ = this;
    children_.push_back(std::move(child));
    // Outside a tree the child is only linked; its hooks run once an ancestor is attached to one.
    if (tree_) {
        c->propagate_enter(tree_);
        c->propagate_ready();
    }
    return c;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // The exit hooks run while the child is still linked, so they can reach their parent and the
    // tree.
    if (child->tree_) child->propagate_exit();
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

// "../B" steps to the parent, then to its child B. Empty parts and "." are skipped, so an empty
// path answers this node and a leading slash changes nothing. A missing name ends the walk with
// null.
Node* Node::get_node(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            cur = cur->parent_;
        else if (!part.empty() && part != ".")
            cur = cur->find_child(part);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(const std::string& name, bool recursive) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (auto& c : children_)
            if (auto* f = c->find_child(name, true)) return f;
    return nullptr;
}

bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// The flag takes effect at once, as the tree's walks skip queued nodes, while the freeing waits
// for the end of the frame.
void Node::queue_free() {
    if (queued_) return;
    queued_ = true;
    if (tree_) tree_->queue_delete(this);
}

bool Node::call(const std::string&, const nlohmann::json&) { return false; }

// While paused, the nearest node upward, this one included, that does not inherit decides; if all
// inherit, nothing runs.
bool Node::can_process() const {
    if (!tree_ || !tree_->paused()) return true;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode == PauseMode::Process) return true;
        if (n->pause_mode == PauseMode::Stop) return false;
    }
    return false;
}

Vec2 Node::global_position() const {
    Vec2 p = position;
    for (const Node* n = parent_; n; n = n->parent_) p += n->position;
    return p;
}

// Inverse of global_position: with the parent at (10, 5), a target of (12, 9) stores (2, 4).
void Node::set_global_position(Vec2 p) {
    position = parent_ ? p - parent_->global_position() : p;
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    _enter_tree();
    // Index loop: _enter_tree may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
    // queue_free had no tree to tell if it was called before the node entered one, so the request
    // is passed on now.
    if (queued_) tree_->queue_delete(this);
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // Set before the hook and not cleared on exit, so a node moved elsewhere does not get _ready
    // twice.
    if (!ready_) {
        ready_ = true;
        _ready();
    }
}

void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    _exit_tree();
    tree_ = nullptr;
}

}  // namespace eng
