// The intro shown once when the program starts, over the start screen. The
// first input only brings up the skip prompt; an input once it shows skips.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/input/Input.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

// What the skippable overlays share: any key, pad button or menu action
// counts as input (scripted menu actions carry no device event), acted on in
// the overlay's own frame so the menu under it never sees the same press; a
// skip prompt that fades in once its timer ends.
class SkippableOverlay : public ui::Widget {
public:
    SkippableOverlay(std::string name, double promptdelay, bool padrelease);
    ~SkippableOverlay() override;

    ui::Label* Skip = nullptr;
    eng::Timer* Timer = nullptr;
    double skipfade = 0;  // seconds since the prompt began to show

    // Intro step 2 and credits step 3: the first input starts the prompt's
    // timer, one while the prompt shows skips.
    void on_input();
    virtual void skip() = 0;

    void _ready() override;
    void _process(double dt) override;

protected:
    bool padrelease_;
    int pending_ = 0;
    bool armed_ = false;
    eng::Connection events_;
};

class IntroOverlay : public SkippableOverlay {
public:
    IntroOverlay();

    bool music = false;
    eng::Signal<> startmusic;
    double elapsed = 0;
    static constexpr double kLength = 16.0;  // the whole sequence, in seconds

    void Start_Music();
    void skip() override;

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

private:
    std::vector<ui::Label*> lines_;
};

}  // namespace vethrim
