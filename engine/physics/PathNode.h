// A path placed in the stage: a curve in coordinates relative to the node.
#pragma once
#include "engine/core/Node.h"
#include "engine/physics/Curve2D.h"

namespace eng {

class PathNode : public Node {
public:
    explicit PathNode(std::string name = "Path") : Node(std::move(name)) {}
    PathNode(std::string name, Curve2D c) : Node(std::move(name)), curve(std::move(c)) {}

    Curve2D curve;

    float length() const { return curve.length(); }
    Vec2 global_point_at(float distance) const { return global_position() + curve.point_at(distance); }
};

}  // namespace eng
