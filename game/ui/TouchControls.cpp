/*
 * Turns finger events into presses and releases of input actions, and draws the on-screen buttons
 * and stick. A finger that goes down is claimed by one owner at most, a button, the button block
 * or the joystick, and its drags and its lift are matched to that owner by finger number. Buttons
 * stand at an anchor plus their own offset, so dragging the block carries them all, while dragging
 * one changes its offset alone. Actions stay pressed until released, so the end of a run, a switch
 * to another input device and destruction all go through Release_All.
 */
#include "game/ui/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/text/StringTable.h"
#include "game/GameSettings.h"
#include "game/ui/HUD.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/widgets/Theme.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr const char* kTouchSection = "HUD_Android";
constexpr Vec2 kTouchScreen{1920, 1080};
// Where the four skill slots stand in the touch block, from its origin; with
// the profile's default offsets the buttons gather under the right thumb.
constexpr Vec2 kTouchSlotInBlock[4] = {{320, -38}, {168, -86}, {176, -86}, {364, -86}};
constexpr float kTouchSkillButton = 120, kTouchSmallButton = 96;

float stick_length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

void touch_press(const std::string& action, float strength = 1) { eng::input().action_press(action, strength); }
void touch_release(const std::string& action) { eng::input().action_release(action); }

}  // namespace

// --- joystick ------------------------------------------------------------------------------------

void VirtualJoystick::update(Vec2 at) {
    Vec2 v = at - base;
    float len = stick_length(v);
    if (len > kClampZone) {
        v = v * (kClampZone / len);
        len = kClampZone;
    }
    // The drawn tip slides sideways only, although output keeps its vertical part.
    tip = {base.x + v.x, base.y};
    output = len > kDeadZone ? (v - v * (kDeadZone / len)) * (1 / (kClampZone - kDeadZone)) : Vec2{};
}

// A finger of -1 marks the stick as free; base stays where the last touch put it.
void VirtualJoystick::reset() {
    finger = -1;
    output = {};
    tip = base;
}

// --- the controls --------------------------------------------------------------------------------

TouchControls::TouchControls(PlayerPanel* panel) : ui::Widget("TouchControls", {}, kTouchScreen), panel_(eng::Handle<PlayerPanel>(panel)) {
    // The fingers act on the game, which stands still while paused.
    pause_mode = eng::PauseMode::Stop;
    // The order carries meaning: indexes 0 to 3 are the skills, which have their own anchors, obey
    // the lock and show an icon, while 4 and 5 are the small buttons with a caption. The index
    // also forms the profile key, so Jump is stored as "skill4_pos", and reordering would swap
    // stored positions.
    const char* actions[] = {"Basic_Attack", "Skill1", "Skill2", "Skill3", "Jump", "Interact"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].action = actions[i];
        buttons[i].key = "skill" + std::to_string(i) + "_pos";
        float side = i < 4 ? kTouchSkillButton : kTouchSmallButton;
        buttons[i].size = {side, side};
    }
}

TouchControls::~TouchControls() { Release_All(); }

void TouchControls::Listen_To(WorldMaster& w) {
    w.Hero_Death.connect(this, [this](Character&) { Release_All(); });
    w.Start_Victory.connect(this, [this] { Release_All(); });
    w.Fade_Out_Stage.connect(this, [this] { Release_All(); });
}

void TouchControls::_ready() {
    set_HUD_Android_pos(0);
    eng::input().events.connect(this, [this](const eng::InputEvent& ev) { on_input(ev); });
}

bool TouchControls::do_lock() const { return panel_ && panel_->do_lock; }

HUD* TouchControls::hud() const { return dynamic_cast<HUD*>(parent()); }

bool TouchControls::shown() const { return eng::input().touch_in_use(); }

// Skills are anchored at their slot in the block, the small buttons at the block's origin.
Vec2 TouchControls::anchor(int index) const { return index < 4 ? block + kTouchSlotInBlock[index] : block; }

Rect2 TouchControls::button_rect(int index) const {
    const TouchButton& b = buttons[size_t(index)];
    return {anchor(index) + b.offset, b.size};
}

// This is the handle by which a finger drags the whole block; without a visible panel it is an
// empty rectangle.
Rect2 TouchControls::experience_bar() const {
    PlayerPanel* p = panel_.get();
    if (!p || !p->ExperienceBar || !p->is_visible_in_tree()) return {};
    Rect2 r = p->ExperienceBar->rect();
    // A thin bar is hard to hit with a finger: the touch area reaches above and below it.
    return {r.pos - Vec2{0, 24}, r.size + Vec2{0, 48}};
}

// Takes the profile's offsets for 0 and the defaults for any other value. The anchor is added
// because move_button expects a screen position and turns it back into an offset after limiting
// it. An entry that is not a pair leaves its button where it is.
void TouchControls::set_HUD_Android_pos(int which) {
    auto& settings = game_settings();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& v = which == 0 ? settings.current(kTouchSection, buttons[i].key)
                                   : settings.default_value(kTouchSection, buttons[i].key);
        auto p = v.as_pair();
        if (!p) continue;
        move_button(int(i), anchor(int(i)) + Vec2{float(p->x), float(p->y)});
    }
}

void TouchControls::move_button(int index, Vec2 at) {
    TouchButton& b = buttons[size_t(index)];
    // A button stays on the screen whatever the profile says, and never over the joystick.
    at.x = std::clamp(at.x, 0.0f, kTouchScreen.x - b.size.x);
    at.y = std::clamp(at.y, 0.0f, kTouchScreen.y - b.size.y);
    // Applied after the screen limits, so the joystick's edge has the last word. With a side of
    // 120, an x of 1900 first becomes 1800 and stays there unless that edge lies further right.
    at.x = std::max(at.x, Virt_joy.right_edge());
    b.offset = at - anchor(index);
}

// Finds where the leftmost button would land and, if that is inside the joystick's area, shortens
// the move by the overlap: 30 units too far left adds 30 to delta.x. The offsets stay untouched,
// so the layout keeps its shape.
void TouchControls::move_block(Vec2 at) {
    Vec2 delta = at - block;
    float left = kTouchScreen.x;
    for (int i = 0; i < int(buttons.size()); ++i) left = std::min(left, button_rect(i).left() + delta.x);
    if (left < Virt_joy.right_edge()) delta.x += Virt_joy.right_edge() - left;
    block = block + delta;
}

// --- buttons ----------------------------------------------------------------------------------------

void TouchControls::_on_TouchBtn0_pressed(int i) {
    TouchButton& b = buttons[size_t(i)];
    // With the lock on, a skill works as a switch: one tap presses it and the next lets it go. The
    // small buttons are held only as long as the finger stays, whatever the lock says.
    if (do_lock() && i < 4) {
        if (b.held) touch_release(b.action);
        else touch_press(b.action);
        b.held = !b.held;
    } else if (!b.held) {
        touch_press(b.action);
        b.held = true;
    }
}

void TouchControls::_on_TouchBtn0_released(int i) {
    TouchButton& b = buttons[size_t(i)];
    // A locked skill ignores the lift. If the lock is turned off while a skill is held, its next
    // tap presses nothing new, and the lift after it comes here and releases the action.
    if ((!do_lock() || i >= 4) && b.held) {
        touch_release(b.action);
        b.held = false;
    }
}

void TouchControls::_on_TB_Lock_pressed() {
    if (PlayerPanel* p = panel_.get()) p->do_lock = !p->do_lock;
}

void TouchControls::_on_TSB_Pause_pressed() {
    // This button can only pause; it does nothing once the game is paused or the end of the run is
    // shown.
    if (HUD* h = hud(); h && !h->paused() && !h->end_of_run_shown()) h->Pause_Game(true);
}

void TouchControls::_on_B_save_pos_skills_pressed() {
    auto& settings = game_settings();
    // Offsets are stored, not screen positions, the same measure set_HUD_Android_pos reads back.
    for (auto& b : buttons) settings.Save_Value(kTouchSection, b.key, eng::ConfigPair{b.offset.x, b.offset.y});
}

void TouchControls::_on_B_hud_android_restor_pressed() {
    game_settings().Restore_HUD_Android();
    set_HUD_Android_pos(1);
}

void TouchControls::Release_All() {
    for (auto& b : buttons) {
        if (b.held) touch_release(b.action);
        b.held = false;
        b.finger = -1;
    }
    // The joystick is driven only if it was in use, because drive_joystick at zero releases both
    // move actions whoever pressed them. on_input comes here on key events too, and without this
    // test a key press would cancel the walking it had just started.
    if (Virt_joy.pressed() || Virt_joy.output.x != 0) {
        Virt_joy.reset();
        drive_joystick();
    }
    blockfinger_ = -1;
}

// --- fingers ------------------------------------------------------------------------------------------

void TouchControls::on_input(const eng::InputEvent& ev) {
    if (ev.type != eng::InputType::Touch && ev.type != eng::InputType::TouchDrag) {
        // Keys or a pad took over: nothing stays held by a finger that left.
        if (!shown()) Release_All();
        return;
    }
    // Lifts are handled before the checks for visibility and pause, so a finger raised in a paused
    // game still releases what it held.
    if (ev.type == eng::InputType::Touch && !ev.pressed) {
        finger_up(ev.code);
        return;
    }
    // A paused game or an ended run leaves the fingers to the menus.
    HUD* h = hud();
    if (!is_visible_in_tree() || !can_process() || (h && h->end_of_run_shown())) return;
    if (ev.type == eng::InputType::Touch) finger_down(ev.code, ev.position);
    else finger_drag(ev.code, ev.position);
}

void TouchControls::finger_down(int finger, Vec2 at) {
    if (TSB_Pause.contains(at)) return _on_TSB_Pause_pressed();
    if (TB_Lock.contains(at)) return _on_TB_Lock_pressed();
    if (B_save_pos_skills.contains(at)) return _on_B_save_pos_skills_pressed();
    if (B_hud_android_restor.contains(at)) return _on_B_hud_android_restor_pressed();
    // Runs against the drawing order, so where two buttons overlap the one drawn later gets the
    // finger. A button that already has a finger is passed over, and a second touch can reach what
    // lies beneath it.
    for (int i = int(buttons.size()) - 1; i >= 0; --i) {
        TouchButton& b = buttons[size_t(i)];
        Rect2 r = button_rect(i);
        if (b.finger >= 0 || !r.contains(at)) continue;
        b.finger = finger;
        // Remembers where inside the button the finger landed, so that a drag moves it without a
        // jump to the fingertip.
        b.grab = at - r.pos;
        _on_TouchBtn0_pressed(i);
        return;
    }
    if (blockfinger_ < 0 && experience_bar().contains(at)) {
        blockfinger_ = finger;
        blockgrab_ = at - block;
        return;
    }
    if (!Virt_joy.pressed() && Virt_joy.area.contains(at)) {
        Virt_joy.finger = finger;
        // The stick centres itself under the finger, so a touch starts at zero output wherever it
        // lands in the area.
        Virt_joy.base = at;
        Virt_joy.update(at);
        drive_joystick();
    }
}

void TouchControls::finger_drag(int finger, Vec2 at) {
    if (Virt_joy.finger == finger) {
        Virt_joy.update(at);
        drive_joystick();
        return;
    }
    // The block follows one finger at a time; blockgrab_ keeps the distance between that finger
    // and the block's origin.
    if (blockfinger_ == finger) return move_block(at - blockgrab_);
    for (int i = 0; i < int(buttons.size()); ++i)
        if (buttons[size_t(i)].finger == finger) return move_button(i, at - buttons[size_t(i)].grab);
}

void TouchControls::finger_up(int finger) {
    if (Virt_joy.finger == finger) {
        Virt_joy.reset();
        drive_joystick();
    }
    if (blockfinger_ == finger) blockfinger_ = -1;
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (buttons[size_t(i)].finger != finger) continue;
        // Freed even when the lock keeps the action held, or the next tap could not find the
        // button to switch it off.
        buttons[size_t(i)].finger = -1;
        _on_TouchBtn0_released(i);
    }
}

// Sends only the horizontal output, with its size as strength: -0.4 presses Move_Left at 0.4 and
// releases Move_Right if it is down. At 0 both are released, so a reset must come before this call
// to stop the hero.
void TouchControls::drive_joystick() {
    float x = Virt_joy.output.x;
    auto& in = eng::input();
    if (x < 0) touch_press("Move_Left", -x);
    else if (in.is_pressed("Move_Left")) touch_release("Move_Left");
    if (x > 0) touch_press("Move_Right", x);
    else if (in.is_pressed("Move_Right")) touch_release("Move_Right");
}

// --- drawing ------------------------------------------------------------------------------------------

namespace {

void touch_caption(eng::DrawList& out, Rect2 r, const std::string& text, int z, float size = 22) {
    eng::TextCmd t;
    t.text = text;
    // Raises the text above the centre by 0.6 of its size, 13.2 units at size 22.
    t.pos = {r.center().x, r.center().y - size * 0.6f};
    t.size = size;
    t.align = eng::Align::Center;
    t.color = ui::kText;
    t.shadow = ui::kShadow;
    out.add(t, z, eng::Space::Screen);
}

// Uses two layers, the fill at z and the frame at z + 1, so anything drawn on a plate has to start
// at z + 2.
void touch_plate(eng::DrawList& out, Rect2 r, bool down, int z) {
    out.add(eng::RectCmd{r, down ? ui::kButtonDown : Color(0.05f, 0.06f, 0.1f, 0.55f)}, z, eng::Space::Screen);
    out.add(eng::RectCmd{r, ui::kGold.with_alpha(down ? 0.9f : 0.45f), false, 2}, z + 1, eng::Space::Screen);
}

}  // namespace

void TouchControls::_draw(eng::DrawList& out) {
    if (!shown()) return;
    using eng::Space;
    const int z = kPanelZ + 20;
    // Transparent at rest, grey while a finger drives it.
    Color stick = Virt_joy.pressed() ? Color(0.6f, 0.6f, 0.65f, 0.5f) : Color(0.6f, 0.6f, 0.65f, 0.0f);
    out.add(eng::CircleCmd{Virt_joy.base, 110, stick, true}, z, Space::Screen);
    out.add(eng::CircleCmd{Virt_joy.tip, 50, stick.with_alpha(Virt_joy.pressed() ? 0.8f : 0.0f), true}, z + 1,
            Space::Screen);

    // Matches indexes 4 and 5 of the constructor's action list, hence the i - 4 below.
    const char* small[] = {"LANG_TOUCH_JUMP", "LANG_TOUCH_INTERACT"};
    for (int i = 0; i < int(buttons.size()); ++i) {
        const TouchButton& b = buttons[size_t(i)];
        Rect2 r = button_rect(i);
        touch_plate(out, r, b.held, z + 2);
        if (i < 4 && panel_) {
            const SkillSlot* slot = panel_->slots[size_t(i)];
            // A copy, so placing and dimming it here leaves the panel's own icon unchanged.
            eng::SpriteCmd s = slot->icon;
            s.pos = r.center();
            s.size = r.size * 0.7f;
            if (slot->running()) s.modulate = {0.5f, 0.5f, 0.55f, 1};
            out.add(s, z + 4, Space::Screen);
            if (slot->running()) {
                // The shade hangs from the top edge and its height follows the bar: a ratio of
                // 0.25 darkens the upper 30 units of a 120 button.
                float shade = float(slot->UseBar->ratio());
                out.add(eng::RectCmd{Rect2{r.pos, {r.size.x, r.size.y * shade}}, Color(0, 0, 0, 0.45f)}, z + 5,
                        Space::Screen);
            }
        } else if (i >= 4) {
            touch_caption(out, r, eng::strings().tr(small[i - 4]), z + 4);
        }
    }
    bool lock = do_lock();
    eng::SpriteCmd padlock;
    padlock.path = lock ? "SPRITES/CHARACTERS/WAYFARER/lock_1.png" : "SPRITES/CHARACTERS/WAYFARER/lock_2.png";
    padlock.pos = TB_Lock.center();
    padlock.size = {44, 44};
    padlock.shape = eng::PlaceholderShape::Chest;
    padlock.base_color = lock ? ui::kGold : ui::kTextDim;
    touch_plate(out, TB_Lock, lock, z + 2);
    out.add(padlock, z + 4, Space::Screen);
    touch_plate(out, TSB_Pause, false, z + 2);
    // Two bars 12 wide, from -18 to -6 and from 6 to 18 around the centre, leave a gap of 12.
    for (float dx : {-12.0f, 12.0f})
        out.add(eng::RectCmd{Rect2{TSB_Pause.center() + Vec2{dx - 6, -18}, {12, 36}}, ui::kText}, z + 4, Space::Screen);
    touch_plate(out, B_save_pos_skills, false, z + 2);
    touch_caption(out, B_save_pos_skills, eng::strings().tr("LANG_TOUCH_SAVE"), z + 4, 20);
    touch_plate(out, B_hud_android_restor, false, z + 2);
    touch_caption(out, B_hud_android_restor, eng::strings().tr("LANG_TOUCH_RESTORE"), z + 4, 20);
}

}  // namespace vethrim
