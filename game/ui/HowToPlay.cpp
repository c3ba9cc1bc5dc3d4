/*
 * Shows a modal help page over the menu and holds the tree paused while it is open. The
 * constructor lays out all the text once, reading the key and button names from the profile at
 * that moment. _ready() then pauses the tree and focuses the Close button. The button and the back
 * action both end in close(), which unpauses, hands the focus back through refocus and queues the
 * page for deletion.
 */
#include "game/ui/HowToPlay.h"

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

namespace {

std::string binding(const char* action) {
    const auto& p = game_settings();
    std::string text = eng::Input::key_name(int(p.get_int("Keybinds", action)));
    // An action with no pad button set shows its key name alone, without the slash.
    if (!p.current("Controllerbuttons", action).is_none())
        text += " / " + eng::input().pad_button_name(int(p.get_int("Controllerbuttons", action)));
    return text;
}

}  // namespace

HowToPlay::HowToPlay() : ui::Widget("HowToPlay", {}, {1920, 1080}) {
    pause_mode = eng::PauseMode::Process;
    z = 40;
    GeneralMargin = make_child<ui::Panel>("GeneralMargin", Vec2{200, 90}, Vec2{1520, 900});
    GeneralMargin->z = z;
    GeneralMargin->color = ui::kPanel.with_alpha(0.98f);
    auto text = [&](const std::string& t, Vec2 at, float size, eng::Color c, float width = 0) {
        auto* l = GeneralMargin->make_child<ui::Label>("Text", t, at, size, Vec2{width, 0});
        l->color = c;
        l->z = z;
        // Width 0 means a single unwrapped line. The heading needs a width to be centred in but no
        // wrapping, so its size is set afterwards.
        l->wrap = width > 0;
        return l;
    };
    auto* heading = text("How to play", {0, 30}, 54, ui::kGold, 0);
    heading->size.x = 1520;
    heading->align = eng::Align::Center;

    text("Controls", {70, 120}, 38, ui::kGold);
    const std::pair<const char*, const char*> rows[] = {
        {"Move", nullptr},        {"Jump", "Jump"},         {"Basic attack", "Basic_Attack"},
        {"Skill 1", "Skill1"},    {"Skill 2", "Skill2"},    {"Skill 3", "Skill3"},
        {"Interact", "Interact"},
    };
    float y = 180;
    for (auto& [caption, action] : rows) {
        text(caption, {70, y}, 28, ui::kText);
        // Move has no single action: its row joins the left and right bindings and names the
        // stick.
        std::string keys = action ? binding(action)
                                  : binding("Move_Left") + " / " + binding("Move_Right") + " / left stick";
        text(keys, {330, y}, 28, ui::kTextDim);
        y += 48;
    }
    text("Every key and button can be changed on the settings page.", {70, y + 12}, 24, ui::kTextDim, 620);

    const float x = 800;
    text("A run", {x, 120}, 38, ui::kGold);
    text("Fight through the stage as its monsters grow stronger with every minute. Open chests and break "
         "pots for items: each stacks, and rare ones change how your hero fights.",
         {x, 180}, 26, ui::kText, 660);
    text("Mutations strengthen the monsters as the world changes around you. The journal lists every one.",
         {x, 370}, 26, ui::kText, 660);
    text("Find the boss altar and wake its guardian. Defeat it and the portal takes you to the next stage.",
         {x, 500}, 26, ui::kText, 660);
    text("Unlock new items and heroes by playing: the journal shows how.", {x, 630}, 26, ui::kText, 660);

    Button = GeneralMargin->make_child<ui::Button>("Button", "Close", Vec2{610, 800}, Vec2{300, 72}, 34);
    Button->z = z;
    Button->pressed.connect(this, [this] { close(); });
    navigator = make_child<ui::FocusNavigator>();
    // Held back for a frame: the press that opened the page must not close it.
    navigator->pause_mode = eng::PauseMode::Stop;
}

void HowToPlay::_ready() {
    if (tree()) tree()->set_paused(true);
    navigator->grab_focus(Button);
}

// Deletion is deferred, so the button and the back action could both get here before the page is
// gone; closing_ lets the first one through, so refocus is emitted once.
void HowToPlay::close() {
    if (closing_) return;
    closing_ = true;
    if (tree()) tree()->set_paused(false);
    GeneralMargin->visible = false;
    z = -z;
    refocus.emit();
    queue_free();
}

void HowToPlay::_process(double) {
    if (!armed_) {
        armed_ = true;
        return;
    }
    // The first frame only arms the page. From the second on the navigator runs in spite of the
    // paused tree, and the back action is heard.
    navigator->pause_mode = eng::PauseMode::Process;
    if (!closing_ && eng::input().is_just_pressed("ui_back")) close();
}

void HowToPlay::_draw(eng::DrawList& out) {
    if (closing_) return;
    out.add(eng::RectCmd{eng::Rect2{0, 0, 1920, 1080}, eng::Color(0.0f, 0.0f, 0.02f, 0.8f)}, ui::kMenuZ + z - 1,
            eng::Space::Screen);
}

}  // namespace vethrim
