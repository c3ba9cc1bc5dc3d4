// Overlap area: rectangles and circles on collision layers that report areas
// and bodies entering and leaving them, and list what overlaps them now.
#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"

namespace eng {

class KinematicBody;

class Area : public Node {
public:
    explicit Area(std::string name = "Area") : Node(std::move(name)) {}

    // Shapes relative to the node position.
    std::vector<Shape2D> shapes;
    Area& add_rect(Rect2 r) { shapes.push_back(Shape2D::box(r)); return *this; }
    Area& add_circle(Vec2 center, float radius) { shapes.push_back(Shape2D::circle(center, radius)); return *this; }

    // This area detects B when (collision_mask & B.collision_layer) != 0.
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    bool monitoring = true;   // detects others
    bool monitorable = true;  // others can detect it

    // While disabled it is undetectable and detects nothing; the lists read
    // empty at once and the exits are reported at the next physics step.
    void set_disabled(bool d) { disabled_ = d; }
    bool is_disabled() const { return disabled_; }

    Signal<Area*> area_entered;
    Signal<Area*> area_exited;
    Signal<KinematicBody*> body_entered;
    Signal<KinematicBody*> body_exited;

    // Current overlaps, in the order they began.
    const std::vector<Area*>& overlapping_areas() const;
    const std::vector<KinematicBody*>& overlapping_bodies() const;
    bool overlaps_area(const Area* a) const;
    bool overlaps_body(const KinematicBody* b) const;

    // World-space bounds of all shapes (empty rectangle when there are none).
    Rect2 global_bounds() const;
    bool is_detecting() const { return monitoring && !disabled_; }
    bool is_detectable() const { return monitorable && !disabled_; }

    void _enter_tree() override;
    void _exit_tree() override;

private:
    friend class PhysicsWorld;
    bool disabled_ = false;
    std::vector<Area*> areas_;
    std::vector<KinematicBody*> bodies_;
    // Beside each entry, its place in the world's list, so that comparing the
    // lists with what the world found never visits what they list.
    std::vector<uint32_t> area_slots_, body_slots_;
    PhysicsLink link_;
};

}  // namespace eng
