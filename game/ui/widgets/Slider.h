// A value between a minimum and a maximum on a row with its caption: left and
// right step it while focused, a click or a drag sets it where the pointer is.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "game/ui/widgets/Button.h"

namespace vethrim::ui {

class Slider : public Button {
public:
    Slider(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 size, double min = 0, double max = 1,
           double step = 0.05);

    double min_value, max_value, step;
    double value() const { return value_; }
    // Clamped into range; `notify` emits value_changed when the value moved.
    void set_value(double v, bool notify = false);
    eng::Signal<double> value_changed;

    // The bar's rectangle inside the row.
    eng::Rect2 bar() const;

    bool nudge(eng::Vec2 dir) override;
    bool press_at(eng::Vec2 at) override;
    void _ready() override;
    void _draw(eng::DrawList& out) override;

private:
    void set_from_x(float x);
    double value_ = 0;
    bool dragging_ = false;
    bool held_ = false;  // the left button or a finger is down
};

}  // namespace vethrim::ui
