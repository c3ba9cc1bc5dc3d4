// One choice out of a list of texts on a row with its caption: left and right
// (or a click on either half of the value) step through the entries,
// "ui_accept" takes the next one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "game/ui/widgets/Button.h"

namespace vethrim::ui {

class OptionList : public Button {
public:
    OptionList(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 size);

    std::vector<std::string> entries;
    int selected() const { return selected_; }
    const std::string* selected_text() const;
    // -1 selects nothing; out of range is ignored. `notify` emits item_selected.
    void select(int index, bool notify = false);
    int find(const std::string& entry) const;
    eng::Signal<int> item_selected;

    bool nudge(eng::Vec2 dir) override;
    bool press_at(eng::Vec2 at) override;
    void _draw(eng::DrawList& out) override;

private:
    eng::Rect2 value_area() const;
    void step(int by);
    int selected_ = -1;
};

}  // namespace vethrim::ui
