/*
 * Passes the name to the node and stores the rectangle's corner and size.
 */
#include "game/ui/widgets/Widget.h"

namespace vethrim::ui {

Widget::Widget(std::string name, eng::Vec2 pos, eng::Vec2 sz) : eng::Node(std::move(name)), size(sz) {
    position = pos;
}

}  // namespace vethrim::ui
