// The hero played by fingers: a virtual joystick for walking, six touch
// buttons (basic attack, the three skills, jump, interact), the lock that
// latches the attack buttons, and touch buttons for pause, saving the layout
// and restoring it. Every touch becomes the same input actions keys and pads
// produce. The controls show while a finger is the device in use and give way
// to keys and pads; they answer fingers only, so the mouse is never blocked.
#pragma once
#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class HUD;
class WorldMaster;

// The walking stick: dynamic (a touch anywhere in its area puts the base under
// the finger), horizontal output only.
struct VirtualJoystick {
    eng::Rect2 area{0, 380, 620, 700};
    eng::Vec2 base{250, 860};  // centre of the base; stays where it was last placed
    eng::Vec2 tip{250, 860};
    eng::Vec2 output;          // length 0 to 1
    int finger = -1;
    static constexpr float kDeadZone = 10, kClampZone = 75;

    bool pressed() const { return finger >= 0; }
    // The output for a touch at `at`, with the tip following horizontally.
    void update(eng::Vec2 at);
    void reset();
    float right_edge() const { return area.left() + area.size.x; }
};

class TouchControls : public ui::Widget {
public:
    explicit TouchControls(PlayerPanel* panel);
    ~TouchControls() override;

    // Subscribes to the director's events: the hero's death, the victory and a
    // stage change let go of whatever the fingers held.
    void Listen_To(WorldMaster& director);

    struct TouchButton {
        std::string action, key;  // input action and "HUD_Android" position key
        eng::Vec2 offset;         // from the button's anchor (its skill slot, or the block)
        eng::Vec2 size;
        int finger = -1;
        eng::Vec2 grab;           // the touch point inside the button
        bool held = false;        // this button's press is injected
    };
    std::array<TouchButton, 6> buttons;
    // The skill-and-buff block; buttons 4 and 5 stand relative to it, the skill
    // slots of buttons 0 to 3 stand inside it.
    eng::Vec2 block{1428, 1028};
    VirtualJoystick Virt_joy;
    eng::Rect2 TB_Lock{1804, 370, 96, 72}, TSB_Pause{912, 14, 96, 72}, B_save_pos_skills{1804, 456, 96, 72},
        B_hud_android_restor{1804, 542, 96, 72};

    // The button's top-left corner and rectangle on the screen.
    eng::Vec2 anchor(int index) const;
    eng::Rect2 button_rect(int index) const;
    // Whether the controls are shown: a finger was the last device used.
    bool shown() const;

    // --- the Part's operations ---------------------------------------------------
    void _on_TouchBtn0_pressed(int index);
    void _on_TouchBtn0_released(int index);
    void _on_TB_Lock_pressed();
    void _on_TSB_Pause_pressed();
    void _on_B_save_pos_skills_pressed();
    void _on_B_hud_android_restor_pressed();
    // 0: the profile's current positions, 1: the defaults.
    void set_HUD_Android_pos(int which);
    // Lets go of every action a finger holds.
    void Release_All();

    void _ready() override;
    void _draw(eng::DrawList& out) override;

private:
    void on_input(const eng::InputEvent& ev);
    void finger_down(int finger, eng::Vec2 at);
    void finger_drag(int finger, eng::Vec2 at);
    void finger_up(int finger);
    void drive_joystick();
    // Moves button `index` so its top-left corner is at `at`, clear of the joystick.
    void move_button(int index, eng::Vec2 at);
    void move_block(eng::Vec2 at);
    HUD* hud() const;
    bool do_lock() const;  // the panel's lock
    eng::Rect2 experience_bar() const;

    eng::Handle<PlayerPanel> panel_;
    int blockfinger_ = -1;
    eng::Vec2 blockgrab_;
};

}  // namespace vethrim
