// The credits, opened from the main menu: a block of text rolling up the
// screen, skippable like the intro, closing by itself when it has run.
#pragma once
#include "game/ui/IntroOverlay.h"

namespace vethrim {

class CreditsOverlay : public SkippableOverlay {
public:
    CreditsOverlay();

    ui::Widget* Credits = nullptr;
    eng::Timer* EndCredits = nullptr;
    static constexpr float kScrollSpeed = 75;  // pixels per second
    static constexpr double kLength = 26.0;

    void skip() override;
    void close();

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim
