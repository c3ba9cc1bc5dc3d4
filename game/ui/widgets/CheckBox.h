// An on/off setting on a row with its caption; pressing flips it.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "game/ui/widgets/Button.h"

namespace vethrim::ui {

class CheckBox : public Button {
public:
    CheckBox(std::string name, std::string caption, eng::Vec2 pos, eng::Vec2 size);

    bool checked() const { return checked_; }
    // `notify` emits toggled_to when the state changed.
    void set_checked(bool on, bool notify = false);
    eng::Signal<bool> toggled_to;

    void _draw(eng::DrawList& out) override;

private:
    bool checked_ = false;
};

}  // namespace vethrim::ui
