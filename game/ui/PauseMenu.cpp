#include "game/ui/PauseMenu.h"

#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

PauseMenu::PauseMenu() : ui::Widget("PauseMenu", {}, {1920, 1080}) {
    auto* dim = make_child<ui::Panel>("Dim", Vec2{0, 0}, Vec2{1920, 1080});
    dim->color = {0, 0, 0, 0.5f};
    dim->edge.a = 0;
    make_child<ui::Panel>("Backing", Vec2{740, 250}, Vec2{440, 560});
    auto* title = make_child<ui::Label>("Title", "PAUSED", Vec2{740, 280}, 60, Vec2{440, 0});
    title->align = eng::Align::Center;
    title->color = ui::kGold;
    const char* names[] = {"Resume", "Menu", "Restart", "Quit"};
    ui::Button** slots[] = {&Resume, &Menu, &Restart, &Quit};
    for (int i = 0; i < 4; ++i)
        *slots[i] = make_child<ui::Button>(names[i], names[i], Vec2{790, 390 + 100.0f * i}, Vec2{340, 76}, 36);
}

}  // namespace vethrim
