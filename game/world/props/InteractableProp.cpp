/*
 * Notices the hero near a prop and turns one press of Interact into one call of Use. The area
 * handlers show a prompt and set `interactable`, and _physics_process checks that flag together
 * with `open` and `disabled` before it acts. Set_Prompts reads the key and button bindings into
 * texts, and Toggle swaps the button picture when the pad changes. A derived prop that overrides
 * _ready or _physics_process has to call these versions too, or it loses the area handling or the
 * press.
 */
#include "game/world/props/InteractableProp.h"

#include <map>

#include "engine/input/Input.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

std::string key_prompt(const std::string& usekey, const std::string& verb) {
    return "PRESS \"" + usekey + "\" TO " + verb;
}

std::string button_prompt(const std::string& usebutton, const std::string& verb) {
    // The picture's path stands in the text itself, which is what lets replace_picture find and
    // swap it later.
    return "[center]{PRESS [img=32x32]" + usebutton + "[/img] TO " + verb + "}";
}

std::string controller_button_texture(int button, eng::PadStyle style) {
    // The start button (11) has no picture of its own.
    static const std::map<int, std::string> pictures{
        {0, "FaceButtonBottom"}, {1, "FaceButtonRight"}, {2, "FaceButtonLeft"}, {3, "FaceButtonTop"},
        {4, "L1"},  {5, "R1"},  {6, "L2"},  {7, "R2"},  {8, "L3"},  {9, "R3"},  {10, "Select"},
        {12, "DPADUp"}, {13, "DPADDown"}, {14, "DPADLeft"}, {15, "DPADRight"}};
    auto it = pictures.find(button);
    if (it == pictures.end()) return controllernotassigned;
    const char* folder = style == eng::PadStyle::Xbox          ? "Xbox/"
                         : style == eng::PadStyle::PlayStation ? "PlayStation/"
                         : style == eng::PadStyle::Nintendo    ? "Nintendo/"
                                                               : "";
    // Button 0 on an Xbox pad gives SPRITES/UI/ControllerInputs/Xbox/FaceButtonBottom.png. A style
    // not named above has no folder, so its picture comes straight from ControllerInputs.
    return "SPRITES/UI/ControllerInputs/" + std::string(folder) + it->second + ".png";
}

std::string controller_button_texture(int button) {
    return controller_button_texture(button, eng::input().pad_style());
}

void replace_picture(eng::Label* label, const std::string& from, const std::string& to) {
    if (!label || from.empty() || from == to) return;
    std::string& text = label->text;
    // The search resumes behind the inserted text, so a new path that contains the old one cannot
    // be replaced endlessly. An empty `from` would match everywhere, hence the early return.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool is_hero_area(const eng::Area* area) {
    // Climbs from the area to the nearest Character, whose playerinput decides. A null area, or
    // one with no Character above it, is not the hero's.
    for (const eng::Node* n = area; n; n = n->parent())
        if (auto* c = dynamic_cast<const Character*>(n)) return c->playerinput;
    return false;
}

InteractableProp::InteractableProp(std::string name) : eng::Node(std::move(name)) {
    glow = make_child<eng::Light2D>("Glow");
    glow->radius = 110;
    glow->energy = 0.6f;
    sprite = make_child<eng::Sprite>("Sprite");
    sprite->size = {64, 48};
    sprite->offset = {0, -24};
    InteractArea = make_child<eng::Area>("InteractArea");
    InteractArea->collision_layer = layers::Props;
    InteractArea->collision_mask = layers::HeroHurtBox;
    InteractArea->add_rect({-48, -80, 96, 80});
    Label = make_child<eng::Label>("Label");
    Label->position = {0, -110};
    Label->align = eng::Align::Center;
    Label->size = 20;
    Label->visible = false;
    ControllerLabel = make_child<eng::Label>("ControllerLabel");
    ControllerLabel->position = {0, -110};
    ControllerLabel->align = eng::Align::Center;
    ControllerLabel->size = 20;
    ControllerLabel->rich = true;
    ControllerLabel->visible = false;
}

WorldMaster* InteractableProp::world() const { return world_of(this); }

void InteractableProp::_ready() {
    // The connections are kept so that Stop_Reacting can cut them after the prop's use.
    entered_ = InteractArea->area_entered.connect(this, [this](eng::Area* a) { _on_InteractArea_area_entered(a); });
    exited_ = InteractArea->area_exited.connect(this, [this](eng::Area* a) { _on_InteractArea_area_exited(a); });
    if (WorldMaster* w = world()) w->Switch_Control_Display.connect(this, [this](bool s) { Toggle(s); });
}

void InteractableProp::Set_Prompts(const std::string& verb, const std::string& buttonverb) {
    Hide_Prompts();
    // Cleared first, so a name from an earlier call cannot survive when the first binding is not a
    // key.
    usekey.clear();
    auto binds = eng::input().bindings("Interact");
    if (!binds.empty() && binds[0].type == eng::InputType::Key) usekey = eng::Input::key_name(binds[0].code);
    Label->text = key_prompt(usekey, verb);
    Set_Use_Button();
    ControllerLabel->text = button_prompt(usebutton, buttonverb);
    interactable = false;
}

void InteractableProp::Set_Use_Button() {
    auto binds = eng::input().bindings("Interact");
    // The gamepad button is looked for only in the second binding, as the key is only in the
    // first. Anything else there shows the not-assigned picture.
    if (binds.size() > 1 && binds[1].type == eng::InputType::JoyButton)
        usebutton = controller_button_texture(binds[1].code);
    else
        usebutton = controllernotassigned;
}

void InteractableProp::Toggle(bool state) {
    controller = state;
    if (!state) return;
    // Set_Use_Button overwrites usebutton, so the old path is saved first; without it there would
    // be nothing to search for in the prompt.
    std::string shown = usebutton;
    Set_Use_Button();
    replace_picture(ControllerLabel, shown, usebutton);
}

void InteractableProp::Boss_Altar_Toggle(bool Disable) {
    if (game_variables().chestdisable) disabled = Disable;
}

void InteractableProp::_on_InteractArea_area_entered(eng::Area* area) {
    if (disabled || !is_hero_area(area)) return;
    (controller ? ControllerLabel : Label)->visible = true;
    interactable = true;
}

void InteractableProp::_on_InteractArea_area_exited(eng::Area* area) {
    if (!is_hero_area(area)) return;
    Hide_Prompts();
    interactable = false;
}

void InteractableProp::Hide_Prompts() {
    Label->visible = false;
    ControllerLabel->visible = false;
}

void InteractableProp::Stop_Reacting() {
    Hide_Prompts();
    interactable = false;
    // The entry handler does not look at `open`, so while connected it would show the prompt again
    // on a used prop.
    entered_.disconnect();
    exited_.disconnect();
    sprite->modulate = eng::Color(0.55f, 0.55f, 0.6f, 1);
    glow->enabled = false;
}

void InteractableProp::_physics_process(double) {
    // Read once per fixed step, so synthetic presses of the touch buttons count too.
    if (!interactable || open || disabled) return;
    if (!eng::input().is_just_pressed("Interact")) return;
    // Set before Use, so that Use can clear it again to allow another try, as a display does when
    // the hero cannot pay.
    open = true;
    Use();
}

}  // namespace vethrim
