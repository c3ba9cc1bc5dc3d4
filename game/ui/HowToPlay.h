// The how-to-play page, opened from character select: the controls as the
// profile binds them and the shape of a run, closed with its one button.
#pragma once
#include "engine/core/Signal.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class HowToPlay : public ui::Widget {
public:
    HowToPlay();

    ui::Panel* GeneralMargin = nullptr;
    ui::Button* Button = nullptr;
    ui::FocusNavigator* navigator = nullptr;
    // Closed: whoever opened the page takes the focus back.
    eng::Signal<> refocus;

    void close();

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

private:
    bool closing_ = false;
    bool armed_ = false;
};

}  // namespace vethrim
