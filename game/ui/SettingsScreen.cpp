/*
 * Builds the settings page, keeps its widgets in step with the stored profile and carries changes
 * to the window, the audio buses, the physics rate and the input map. The constructor makes
 * widgets and connections; _ready then brings the stored values into the engine and the widgets.
 * Sliders, boxes and lists save to the profile as they change, while new bindings stay in the
 * input map until Save_Controls copies them on Apply or Back. Write_Profile then brings the file
 * up to date. The settings_apply functions work from the profile alone, so they need no widget of
 * this page.
 */
#include "game/ui/SettingsScreen.h"

#include "engine/text/StringTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/StartScreen.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

// --- shared with the pause menu ---------------------------------------------------------------

namespace settings_apply {

void Update_Sound_Volume() {
    const auto& p = game_settings();
    // The buses take linear volume; the profile keeps it linear too.
    eng::audio().set_bus_volume("Master", float(p.get_real("Audio", "audiomaster")));
    eng::audio().set_bus_volume("Music", float(p.get_real("Audio", "audiomusic")));
    eng::audio().set_bus_volume("SFX", float(p.get_real("Audio", "audiosfx")));
}

void Set_Mute() { eng::audio().set_bus_mute("Master", game_settings().get_bool("Audio", "audiomute")); }

// Hands over the stored window settings as a whole, so a caller must save its new value first.
void Set_Window() { eng::window().apply(game_settings().window_settings()); }

// Fullscreen and borderless exclude each other. The other one is cleared before Set_Window runs,
// so the window is not handed both at once; switching off leaves the other as it was.
void Set_Fullscreen(bool on) {
    auto& p = game_settings();
    if (on) p.Save_Value("Graphics", "borderless", false);
    p.Save_Value("Graphics", "fullscreen", on);
    Set_Window();
}

void Set_Borderless(bool on) {
    auto& p = game_settings();
    if (on) p.Save_Value("Graphics", "fullscreen", false);
    p.Save_Value("Graphics", "borderless", on);
    Set_Window();
}

// Skips the write when the file already holds exactly the text that would be saved, and answers
// true for it. Binary mode keeps line endings unconverted, so the comparison sees the file's real
// bytes. A file that cannot be opened counts as different, and the result is then that of
// Save_Config.
bool Write_Profile() {
    auto& p = game_settings();
    std::ifstream in(p.file(), std::ios::binary);
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        if (ss.str() == p.image().to_text()) return true;
    }
    return p.Save_Config();
}

}  // namespace settings_apply

namespace {

// The rows of the controls column, in the order a player reads them.
struct ActionRow {
    const char* action;
    const char* title;
    const char* pad = "Stick / D-pad";  // what the gamepad column says when the pad's input is fixed
};
constexpr ActionRow kActionRows[] = {
    {"Move_Left", "Move Left"}, {"Move_Right", "Move Right"}, {"Jump", "Jump"},       {"Basic_Attack", "Attack"},
    {"Skill1", "Skill 1"},      {"Skill2", "Skill 2"},        {"Skill3", "Skill 3"}, {"Interact", "Interact"},
    {"Screenshot", "Screenshot", "Keyboard only"},
};

// Null means there is no such section; callers treat that like a section without entries.
const std::vector<GameSettings::Entry>* section_entries(const char* name) {
    for (auto& s : game_settings().table())
        if (s.name == name) return &s.entries;
    return nullptr;
}

bool has_entry(const char* section, const std::string& key) {
    if (auto* e = section_entries(section))
        for (auto& x : *e)
            if (x.key == key) return true;
    return false;
}

// Default stream formatting drops trailing zeros, so 60.0 reads 60 and 1.5 stays 1.5, matching how
// the list entries are written. It keeps six significant digits.
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

ui::Label* heading(ui::Widget* parent, const char* name, const char* text, float x, float y) {
    auto* l = parent->make_child<ui::Label>(name, text, Vec2{x, y}, 34);
    l->color = ui::kGold;
    return l;
}

// A control is kRow high and the next starts kLinePitch below it, which leaves a gap of 8.
constexpr float kColumnWidth = 540, kRow = 56, kLinePitch = 64;

}  // namespace

// --- building -----------------------------------------------------------------------------------

SettingsScreen::SettingsScreen() : ui::Widget("Settings", {}, {1920, 1080}) {
    visible = false;
    make_child<ui::Panel>("Backing", Vec2{60, 30}, Vec2{1800, 1020});
    auto* title = make_child<ui::Label>("Title", "SETTINGS", Vec2{0, 50}, 60, Vec2{1920, 0});
    title->align = eng::Align::Center;
    title->color = ui::kGold;
    // Three columns, each 540 wide, with 50 between them: the first ends at 640 and the next
    // starts at 690.
    build_audio_and_gameplay(100);
    build_video(690);
    build_controls(1280);

    SettingsBack = make_child<ui::Button>("SettingsBack", "Back", Vec2{100, 950}, Vec2{260, 72}, 34);
    RestoreDefaults = make_child<ui::Button>("RestoreDefaults", "Default Settings", Vec2{560, 950}, Vec2{380, 72}, 30);
    RestoreProfile = make_child<ui::Button>("RestoreProfile", "Reset Progress", Vec2{980, 950}, Vec2{380, 72}, 30);
    SettingsApply = make_child<ui::Button>("SettingsApply", "Apply", Vec2{1560, 950}, Vec2{260, 72}, 34);
    SettingsBack->pressed.connect(this, [this] { Back(); });
    SettingsApply->pressed.connect(this, [this] { Apply(); });
    // The handlers look up resetconfirmation when a button is pressed, not when they are
    // connected, so the popup can be created further down.
    RestoreDefaults->pressed.connect(this, [this] { resetconfirmation->Show_Popup("graphics"); });
    RestoreProfile->pressed.connect(this, [this] { resetconfirmation->Show_Popup("profile"); });
    // This button was made by build_controls, which must therefore have run before this
    // connection.
    ResetKeybinds->pressed.connect(this, [this] { resetconfirmation->Show_Popup("controls"); });

    // The popups come last: they close in their own step, after the menu behind
    // them has had its turn for the frame.
    keybindpopup = make_child<KeyBindPopUp>();
    keybindpopup->closed.connect(this, [this] { Set_Controls(); });
    // A pad of another brand picked up: the gamepad boxes name its buttons.
    eng::input().pad_style_changed.connect(this, [this] { Set_Controls(); });
    resetconfirmation = make_child<ResetConfirmation>();
    resetconfirmation->confirmed.connect(this, [this](const std::string& type) { Restore_Settings(type); });
    // Open runs again once the popup closes, to show the page and put the focus back on Apply.
    resetconfirmation->closed.connect(this, [this] { Open(); });
}

void SettingsScreen::build_audio_and_gameplay(float x) {
    heading(this, "AudioHeading", "Audio", x, 140);
    float y = 190;
    // Adds a slider at the running y and moves y on, so the order of the calls is the order on the
    // page.
    auto slider = [&](const char* name, const char* caption, const char* key) {
        auto* s = make_child<ui::Slider>(name, caption, Vec2{x, y}, Vec2{kColumnWidth, kRow});
        std::string k = key;
        s->value_changed.connect(this, [k](double v) {
            // Saved first, because Update_Sound_Volume takes the volumes from the profile and not
            // from the slider.
            game_settings().Save_Value("Audio", k, v);
            settings_apply::Update_Sound_Volume();
        });
        y += kLinePitch;
        return s;
    };
    MasterVolume = slider("MasterVolume", "Master", "audiomaster");
    MusicVolume = slider("MusicVolume", "Music", "audiomusic");
    SFXVolume = slider("SFXVolume", "Effects", "audiosfx");
    MuteButton = make_child<ui::CheckBox>("MuteButton", "Mute", Vec2{x, y}, Vec2{kColumnWidth, kRow});
    MuteButton->toggled_to.connect(this, [](bool on) {
        game_settings().Save_Value("Audio", "audiomute", on);
        settings_apply::Set_Mute();
    });

    heading(this, "GameplayHeading", "Gameplay", x, 470);
    y = 520;
    // These boxes only store their value; unlike the window boxes, they apply nothing here.
    auto check = [&](const char* name, const char* caption, const char* key) {
        auto* c = make_child<ui::CheckBox>(name, caption, Vec2{x, y}, Vec2{kColumnWidth, kRow});
        store_check(c, "Graphics", key);
        y += kLinePitch;
        return c;
    };
    FPSCounterButton = check("FPSCounterButton", "Frame counter", "fpscounter");
    ScreenShakeButton = check("ScreenShakeButton", "Screen shake", "screenshake");
    DamageNumbersButton = check("DamageNumbersButton", "Damage numbers", "damagenumber");
    HideHUDButton = check("HideHUDButton", "Hide the HUD", "hidehud");
    // Made by hand because the helper above stores under Graphics, while this value belongs to
    // Gameplay.
    RecordRunsButton = make_child<ui::CheckBox>("RecordRunsButton", eng::strings().tr("LANG_SETTINGS_RECORDRUNS"),
                                                Vec2{x, y}, Vec2{kColumnWidth, kRow});
    store_check(RecordRunsButton, "Gameplay", "recordruns");
}

void SettingsScreen::build_video(float x) {
    heading(this, "VideoHeading", "Video", x, 140);
    float y = 190;
    auto list = [&](const char* name, const char* caption, std::vector<std::string> entries) {
        auto* l = make_child<ui::OptionList>(name, caption, Vec2{x, y}, Vec2{kColumnWidth, kRow});
        l->entries = std::move(entries);
        y += kLinePitch;
        return l;
    };
    // The order of these three lists is free, as Init_Lists sorts them by value.
    Resolution = list("Resolution", "Resolution", {"1920x1080", "1280x720", "1600x900", "1366x768", "2560x1440", "3840x2160"});
    FPSLimit = list("FPSLimit", "Frame cap", {"60", "30", "75", "120", "144", "240"});
    ImageScale = list("ImageScale", "Image scale", {"1", "1.5", "2", "3", "4"});
    // This order is fixed: the stored number, 0 or 1, is used directly as the index when the entry
    // is selected.
    StretchMode = list("StretchMode", "Stretch", {"DISABLED", "ENABLED"});
    // A refused choice puts the list back on what the profile holds, so the page does not show a
    // value that is not in force. The next two lists do the same.
    Resolution->item_selected.connect(this, [this](int i) {
        if (!Set_Resolution(Resolution->entries[size_t(i)])) select_stored_entries();
    });
    FPSLimit->item_selected.connect(this, [this](int i) {
        if (!Set_Frame_Cap(FPSLimit->entries[size_t(i)])) select_stored_entries();
    });
    ImageScale->item_selected.connect(this, [this](int i) {
        if (!Set_Image_Scale(ImageScale->entries[size_t(i)])) select_stored_entries();
    });
    StretchMode->item_selected.connect(this, [this](int i) {
        game_settings().Save_Value("Graphics", "stretchmode", StretchMode->entries[size_t(i)] == "ENABLED" ? 1 : 0);
        Set_Video_Scale();
    });

    auto check = [&](const char* name, const char* caption) {
        auto* c = make_child<ui::CheckBox>(name, caption, Vec2{x, y}, Vec2{kColumnWidth, kRow});
        y += kLinePitch;
        return c;
    };
    FullscreenButton = check("FullscreenButton", "Fullscreen");
    BorderlessButton = check("BorderlessButton", "Borderless");
    VsyncButton = check("VsyncButton", "Vertical sync");
    // Set_Fullscreen has already cleared the other setting in the profile; the box is unticked to
    // match. A resolution cannot be picked while fullscreen is on.
    FullscreenButton->toggled_to.connect(this, [this](bool on) {
        settings_apply::Set_Fullscreen(on);
        if (on) BorderlessButton->set_checked(false);
        Resolution->disabled = on;
    });
    BorderlessButton->toggled_to.connect(this, [this](bool on) {
        settings_apply::Set_Borderless(on);
        if (on) FullscreenButton->set_checked(false);
        // Read back from the profile because the answer depends on the direction: switching
        // borderless on has just cleared fullscreen, while switching it off leaves fullscreen as
        // it was.
        Resolution->disabled = game_settings().get_bool("Graphics", "fullscreen");
    });
    VsyncButton->toggled_to.connect(this, [](bool on) {
        game_settings().Save_Value("Graphics", "vsync", on);
        settings_apply::Set_Window();
    });
    ScaleWarning = make_child<ui::Label>("ScaleWarning",
                                         "An image scale above 1 draws the picture at a lower resolution.",
                                         Vec2{x + 10, y + 6}, 24, Vec2{kColumnWidth - 20, 0});
    ScaleWarning->wrap = true;
    ScaleWarning->color = ui::kGold;
    // Set_Video_Scale decides when this shows.
    ScaleWarning->visible = false;
}

void SettingsScreen::build_controls(float x) {
    heading(this, "ControlsHeading", "Controls", x, 140);
    auto* k = make_child<ui::Label>("KeyboardHeading", "Keyboard", Vec2{x + 170, 196}, 24, Vec2{140, 0});
    auto* g = make_child<ui::Label>("GamepadHeading", "Gamepad", Vec2{x + 320, 196}, 24, Vec2{220, 0});
    k->align = g->align = eng::Align::Center;
    k->color = g->color = ui::kTextDim;
    float y = 232;
    for (const ActionRow& row : kActionRows) {
        std::string action = row.action;
        make_child<ui::Label>(std::string("Caption_") + row.action, row.title, Vec2{x, y + 12}, 28);
        auto add = [&](const char* type, float bx, float w) {
            auto* b = make_child<ui::KeybindButton>(std::string("SettingsKeybinds_") + row.action + "_" + type, action,
                                                    type, Vec2{bx, y}, Vec2{w, kRow});
            std::string t = type;
            b->pressed.connect(this, [this, action, t] { Display_Keybind_Popup(action, t); });
            // Every box listens to this one signal, so a single emit in Set_Controls refreshes
            // them all.
            setinputs.connect(b, [b] { b->Set_Keybinds(); });
            SettingsKeybinds.push_back(b);
        };
        add("key", x + 170, 140);
        // Only an action with a stored gamepad button can be rebound on the pad. The others show
        // their row's fixed text in the same place.
        if (has_entry("Controllerbuttons", action)) {
            add("controller", x + 320, 220);
        } else {
            auto* fixed = make_child<ui::Label>(std::string("Fixed_") + row.action, row.pad,
                                                Vec2{x + 320, y + 14}, 24, Vec2{220, 0});
            fixed->align = eng::Align::Center;
            fixed->color = ui::kTextDim;
        }
        y += kLinePitch;
    }
    // Nine rows from 232 at a pitch of 64 end at 808, so the button stands at 824 and ends at 880,
    // above the page buttons at 950.
    ResetKeybinds = make_child<ui::Button>("ResetKeybinds", "Default Controls", Vec2{x + 170, y + 16},
                                           Vec2{370, kRow}, 28);
}

// The handler keeps its own copies of both names, since it runs long after this call has returned.
void SettingsScreen::store_check(ui::CheckBox* box, const char* section, const char* key) {
    std::string s = section, k = key;
    box->toggled_to.connect(this, [s, k](bool on) { game_settings().Save_Value(s, k, on); });
}

// Null when the action has no box of that type, as with the pad side of an action whose pad input
// is fixed.
ui::KeybindButton* SettingsScreen::keybind_button(const std::string& action, const std::string& type) const {
    for (auto* b : SettingsKeybinds)
        if (b->inputaction == action && b->type == type) return b;
    return nullptr;
}

// Climbs the parents to the nearest StartScreen. Null means the page hangs under something else,
// so each caller tests the result before touching menu widgets.
StartScreen* SettingsScreen::host() const {
    for (eng::Node* n = parent(); n; n = n->parent())
        if (auto* s = dynamic_cast<StartScreen*>(n)) return s;
    return nullptr;
}

// --- creation and every frame ----------------------------------------------------------------------

void SettingsScreen::_ready() {
    // The window takes the stored size (centred), the buses the stored volumes,
    // the lists their entries and the input map the stored bindings.
    settings_apply::Set_Window();
    // Also sends the stored volumes to the buses.
    Set_Audio_Sliders();
    settings_apply::Set_Mute();
    // Sorting must come before Set_Graphics, which selects entries by index; sorting afterwards
    // would move other entries under the chosen indices.
    Init_Lists();
    Set_Graphics();
    // The input map takes the stored bindings before the boxes are told to refresh.
    Init_Controls();
    Set_Controls();
}

void SettingsScreen::_process(double) {
    auto& p = game_settings();
    // The "Fullscreen" action works on every screen; the boxes follow it.
    FullscreenButton->set_checked(p.get_bool("Graphics", "fullscreen"));
    BorderlessButton->set_checked(p.get_bool("Graphics", "borderless"));
    Resolution->disabled = FullscreenButton->checked();
    // While a popup is up the back key belongs to it. It is still visible at this point of the
    // frame in which it closes, so one press does not also leave the page.
    if (is_visible_in_tree() && !popup_open() && eng::input().is_just_pressed("ui_back")) Back();
}

bool SettingsScreen::popup_open() const { return keybindpopup->visible || resetconfirmation->visible; }

// --- page buttons -----------------------------------------------------------------------------------

void SettingsScreen::Open() {
    // Without a StartScreen the page still opens, but no menu is hidden and no focus is set.
    StartScreen* s = host();
    if (s) {
        s->CharacterSelect->visible = false;
        s->MenuButtons->visible = false;
    }
    visible = true;
    if (s) s->navigator->grab_focus(SettingsApply);
}

void SettingsScreen::Apply() {
    Save_Controls();
    settings_apply::Write_Profile();
}

// Leaving keeps the changes just as Apply does; there is no way out of the page that discards
// them.
void SettingsScreen::Back() {
    Save_Controls();
    settings_apply::Write_Profile();
    visible = false;
    if (StartScreen* s = host()) {
        s->CharacterSelect->visible = false;
        s->MenuButtons->visible = true;
        s->navigator->grab_focus(s->PlayButton);
    }
}

// --- bindings ---------------------------------------------------------------------------------------------

void SettingsScreen::Init_Controls() {
    auto& in = eng::input();
    const auto& p = game_settings();
    // Clears the action's inputs and adds the list in order, so a place in the list becomes the
    // place in the map. The loop ends at TouchDrag: a type numbered after it would not be cleared,
    // and would be added a second time.
    auto replace_all = [&](const std::string& action, const std::vector<eng::Binding>& list) {
        for (int t = 0; t <= static_cast<int>(eng::InputType::TouchDrag); ++t)
            in.clear_bindings(action, static_cast<eng::InputType>(t));
        for (auto& b : list) in.add_binding(action, b);
    };
    // The stored key first, then the action's other inputs in their order.
    if (auto* keys = section_entries("Keybinds"))
        for (auto& e : *keys) {
            // A stored name that the input map does not know is passed over.
            if (!in.has_action(e.key)) continue;
            // The key goes to place 0 and the pad button below to place 1, and Save_Controls reads
            // them back from exactly those places. The list is complete before replace_all clears
            // the bindings it was built from. Other keys of the action are left out, so only the
            // stored one remains.
            std::vector<eng::Binding> list{{eng::InputType::Key, int(p.get_int("Keybinds", e.key)), 0}};
            for (auto& b : in.bindings(e.key))
                if (b.type != eng::InputType::Key) list.push_back(b);
            replace_all(e.key, list);
        }
    // The stored gamepad button second.
    if (auto* pads = section_entries("Controllerbuttons"))
        for (auto& e : *pads) {
            if (!in.has_action(e.key)) continue;
            std::vector<eng::Binding> list;
            for (auto& b : in.bindings(e.key))
                if (b.type != eng::InputType::JoyButton) list.push_back(b);
            eng::Binding pad{eng::InputType::JoyButton, int(p.get_int("Controllerbuttons", e.key)), 0};
            // Place 1, or 0 when nothing else is bound; the minimum keeps the insertion inside the
            // list. A key and a stick become key, button, stick.
            list.insert(list.begin() + std::min<ptrdiff_t>(1, ptrdiff_t(list.size())), pad);
            replace_all(e.key, list);
        }
}

void SettingsScreen::Save_Controls() {
    auto& p = game_settings();
    const auto& in = eng::input();
    if (auto* keys = section_entries("Keybinds"))
        for (auto& e : *keys) {
            // Only a key in the first place is stored. If the action has no bindings or begins
            // with another kind of input, the profile keeps its earlier key.
            auto b = in.bindings(e.key);
            if (!b.empty() && b[0].type == eng::InputType::Key && p.get_int("Keybinds", e.key) != b[0].code)
                p.Save_Value("Keybinds", e.key, b[0].code);
        }
    if (auto* pads = section_entries("Controllerbuttons"))
        for (auto& e : *pads) {
            // The size test comes first because the button is looked for in the second place,
            // which an action with a single binding does not have.
            auto b = in.bindings(e.key);
            if (b.size() > 1 && b[1].type == eng::InputType::JoyButton &&
                p.get_int("Controllerbuttons", e.key) != b[1].code)
                p.Save_Value("Controllerbuttons", e.key, b[1].code);
        }
}

void SettingsScreen::Set_Controls() { setinputs.emit(); }

void SettingsScreen::Display_Keybind_Popup(const std::string& action, const std::string& type) {
    // A press that arrives while a popup is open is dropped, so the popup's action is not swapped
    // under the player.
    if (popup_open()) return;
    keybindpopup->Activate(action, type);
}

void SettingsScreen::Restore_Settings(const std::string& type) {
    auto& p = game_settings();
    if (type == "profile") {
        // The item pools and hero icons are set again after the reset, so the running game follows
        // the restored profile without a restart.
        p.Restore_Default_Profile();
        game_variables().Set_Available_Items();
        game_variables().Set_Available_Azul_Items();
        if (StartScreen* s = host()) s->Set_Hero_Icons();
    } else if (type == "graphics") {
        // This choice covers sound as well, so the sliders and the mute are read again along with
        // the window and the lists.
        p.Restore_Default();
        settings_apply::Set_Window();
        Set_Audio_Sliders();
        Set_Graphics();
        settings_apply::Set_Mute();
    } else if (type == "controls") {
        p.Restore_Controls();
        // The restored bindings must reach the input map before the boxes are refreshed.
        Init_Controls();
        Set_Controls();
    }
}

// --- audio and video ------------------------------------------------------------------------------------

void SettingsScreen::Set_Audio_Sliders() {
    const auto& p = game_settings();
    MasterVolume->set_value(p.get_real("Audio", "audiomaster"));
    MusicVolume->set_value(p.get_real("Audio", "audiomusic"));
    SFXVolume->set_value(p.get_real("Audio", "audiosfx"));
    MuteButton->set_checked(p.get_bool("Audio", "audiomute"));
    // The buses are set here directly, so the stored volumes take hold whether or not moving a
    // slider reported a change.
    settings_apply::Update_Sound_Volume();
}

// Reads text such as 1920x1080 as (1920, 1080). Both sides must be whole numbers with nothing
// around them: 1920x, 1920 x 1080 and 1920x1080p all give nothing.
std::optional<eng::Vec2> SettingsScreen::parse_resolution(const std::string& entry) {
    auto x = entry.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    auto part = [](const std::string& s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end has to be checked too. A number too large for int fails through the error code.
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    if (!part(entry.substr(0, x), w) || !part(entry.substr(x + 1), h)) return std::nullopt;
    return eng::Vec2{float(w), float(h)};
}

std::optional<double> SettingsScreen::parse_number(const std::string& entry) {
    if (entry.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(entry.c_str(), &end);
    // The end check refuses trailing text such as 60fps, and isfinite refuses inf and nan, which
    // strtod accepts.
    if (end != entry.c_str() + entry.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void SettingsScreen::Init_Lists() {
    // Ascending by value: as plain text "120" would sort before "30".
    std::sort(Resolution->entries.begin(), Resolution->entries.end(), [](const std::string& a, const std::string& b) {
        auto pa = parse_resolution(a), pb = parse_resolution(b);
        // Readable entries go before unreadable ones, and two unreadable ones count as equal. That
        // keeps the consistent ordering std::sort requires.
        if (!pa || !pb) return bool(pa) && !pb;
        // Width decides, and height only between equal widths: 1280x720 comes before 1366x768.
        return pa->x != pb->x ? pa->x < pb->x : pa->y < pb->y;
    });
    for (ui::OptionList* l : {FPSLimit, ImageScale})
        std::sort(l->entries.begin(), l->entries.end(), [](const std::string& a, const std::string& b) {
            auto na = parse_number(a), nb = parse_number(b);
            if (!na || !nb) return bool(na) && !nb;
            return *na < *nb;
        });
}

void SettingsScreen::select_stored_entries() {
    const auto& p = game_settings();
    auto res = p.get_pair("Graphics", "resolution");
    // Stays -1 when no entry matches. Unlike the numbers below, a resolution missing from the list
    // is not added to it.
    int r = -1;
    for (size_t i = 0; i < Resolution->entries.size(); ++i)
        if (auto v = parse_resolution(Resolution->entries[i]); v && v->x == res.x && v->y == res.y) r = int(i);
    Resolution->select(r);
    // A cap or scale written by hand that no entry offers still shows as itself.
    auto pick_number = [](ui::OptionList* l, double stored) {
        for (size_t i = 0; i < l->entries.size(); ++i)
            if (auto v = parse_number(l->entries[i]); v && *v == stored) return l->select(int(i));
        // The first larger entry marks the place that keeps the list ascending: a stored 90 goes
        // before 120, at index 3 after 30, 60 and 75. With nothing larger it goes to the end. This
        // relies on the sorting done by Init_Lists.
        auto at = std::find_if(l->entries.begin(), l->entries.end(), [&](const std::string& e) {
            auto v = parse_number(e);
            return v && *v > stored;
        });
        // Inserting invalidates the old iterator, so the returned one is used to work out the
        // index.
        at = l->entries.insert(at, number_text(stored));
        l->select(int(at - l->entries.begin()));
    };
    pick_number(FPSLimit, double(p.get_int("Graphics", "fpscap")));
    pick_number(ImageScale, p.get_real("Graphics", "imagescale"));
    StretchMode->select(int(p.get_int("Graphics", "stretchmode")));
}

void SettingsScreen::Set_Graphics() {
    const auto& p = game_settings();
    FullscreenButton->set_checked(p.get_bool("Graphics", "fullscreen"));
    BorderlessButton->set_checked(p.get_bool("Graphics", "borderless"));
    VsyncButton->set_checked(p.get_bool("Graphics", "vsync"));
    FPSCounterButton->set_checked(p.get_bool("Graphics", "fpscounter"));
    ScreenShakeButton->set_checked(p.get_bool("Graphics", "screenshake"));
    DamageNumbersButton->set_checked(p.get_bool("Graphics", "damagenumber"));
    HideHUDButton->set_checked(p.get_bool("Graphics", "hidehud"));
    RecordRunsButton->set_checked(p.get_bool("Gameplay", "recordruns"));
    settings_apply::Set_Window();
    // Taken from the box, which was set from the profile a few lines up.
    Resolution->disabled = FullscreenButton->checked();
    Set_Max_Framerate();
    Set_Video_Scale();
    select_stored_entries();
}

bool SettingsScreen::Set_Resolution(const std::string& entry) {
    auto size = parse_resolution(entry);
    if (!size) return false;
    auto& p = game_settings();
    eng::ConfigPair want{size->x, size->y};
    p.Save_Value("Graphics", "resolution", want);
    // Only a value that reads back unchanged counts as accepted. Otherwise the window is left
    // alone and the false answer makes the list show what is stored.
    if (!(p.get_pair("Graphics", "resolution") == want)) return false;
    settings_apply::Set_Window();
    return true;
}

bool SettingsScreen::Set_Frame_Cap(const std::string& entry) {
    auto v = parse_number(entry);
    // Takes whole numbers only, so 59.94 is refused. The limit of 1e9 keeps the value well inside
    // int64_t, so the casts below are exact.
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return false;
    auto& p = game_settings();
    p.Save_Value("Graphics", "fpscap", int64_t(*v));
    if (p.get_int("Graphics", "fpscap") != int64_t(*v)) return false;
    Set_Max_Framerate();
    return true;
}

bool SettingsScreen::Set_Image_Scale(const std::string& entry) {
    auto v = parse_number(entry);
    if (!v) return false;
    auto& p = game_settings();
    p.Save_Value("Graphics", "imagescale", *v);
    // An exact comparison is right here, since the value should come back from the profile without
    // any arithmetic on it.
    if (p.get_real("Graphics", "imagescale") != *v) return false;
    Set_Video_Scale();
    return true;
}

// Outside a scene tree the physics rate is left alone, but the window settings are still applied.
void SettingsScreen::Set_Max_Framerate() {
    // Physics runs at the frame cap, as every stage start sets it too.
    if (tree()) tree()->set_physics_rate(game_settings().fps_cap());
    settings_apply::Set_Window();
}

void SettingsScreen::Set_Video_Scale() {
    settings_apply::Set_Window();
    // Shown for any scale other than exactly 1, and hidden again when the scale returns to 1.
    ScaleWarning->visible = game_settings().get_real("Graphics", "imagescale") != 1.0;
}

}  // namespace vethrim
