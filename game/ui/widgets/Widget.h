// A rectangle of a menu in the 1920x1080 screen picture: the node's global
// position is its top-left corner. The base of labels, panels and buttons.
#pragma once
#include "engine/core/Node.h"

namespace vethrim::ui {

class Widget : public eng::Node {
public:
    explicit Widget(std::string name, eng::Vec2 pos = {}, eng::Vec2 size = {});

    eng::Vec2 size;
    int z = 0;  // added to the menu layer's depth
    eng::Rect2 rect() const { return {global_position(), size}; }
};

}  // namespace vethrim::ui
