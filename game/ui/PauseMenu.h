// The pause menu over a frozen stage: Resume and the three ways out of a run.
#pragma once
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class PauseMenu : public ui::Widget {
public:
    PauseMenu();
    ui::Button *Resume = nullptr, *Menu = nullptr, *Restart = nullptr, *Quit = nullptr;
};

}  // namespace vethrim
