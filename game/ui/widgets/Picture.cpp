/*
 * Draws its sprite stretched over the widget's rectangle.
 */
#include "game/ui/widgets/Picture.h"

#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Picture::Picture(std::string name, eng::Vec2 pos, eng::Vec2 sz) : Widget(std::move(name), pos, sz) {}

void Picture::_draw(eng::DrawList& out) {
    if (!sprite) return;
    // Works on a copy, so the stored sprite keeps its own position and size.
    eng::SpriteCmd s = *sprite;
    s.pos = rect().center();
    s.size = size;
    out.add(s, kMenuZ + z + 2, eng::Space::Screen);
}

}  // namespace vethrim::ui
