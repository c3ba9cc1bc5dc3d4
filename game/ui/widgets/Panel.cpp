#include "game/ui/widgets/Panel.h"

#include "game/ui/widgets/Theme.h"

namespace vethrim::ui {

Panel::Panel(std::string name, eng::Vec2 pos, eng::Vec2 sz) : Widget(std::move(name), pos, sz), color(kPanel), edge(kPanelEdge) {}

void Panel::_draw(eng::DrawList& out) {
    eng::Rect2 r = rect();
    out.add(eng::RectCmd{r, color}, kMenuZ + z, eng::Space::Screen);
    if (edge.a > 0) {
        eng::RectCmd border{r, edge, false, 2};
        out.add(border, kMenuZ + z, eng::Space::Screen);
    }
}

}  // namespace vethrim::ui
