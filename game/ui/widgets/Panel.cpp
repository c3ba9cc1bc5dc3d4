/*
 * Draws the backing sheet behind other controls, either as a framed picture tinted with both
 * colours or, with no picture named, as a plain rectangle with an optional outline.
 */
#include "game/ui/widgets/Panel.h"

#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Panel::Panel(std::string name, eng::Vec2 pos, eng::Vec2 sz)
    : Widget(std::move(name), pos, sz), color(kPanel), edge(kPanelEdge), picture(kFramePanel) {}

void Panel::_draw(eng::DrawList& out) {
    eng::Rect2 r = rect();
    if (!picture.empty()) {
        out.add(frame(picture.c_str(), r, color, edge), kMenuZ + z, eng::Space::Screen);
        return;
    }
    out.add(eng::RectCmd{r, color}, kMenuZ + z, eng::Space::Screen);
    // A fully transparent edge means no outline, so none is queued.
    if (edge.a > 0) {
        eng::RectCmd border{r, edge, false, 2};
        out.add(border, kMenuZ + z, eng::Space::Screen);
    }
}

}  // namespace vethrim::ui
