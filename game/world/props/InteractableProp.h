// The frame every usable prop shares: noticing the hero in its area, the
// keyboard and gamepad prompts, one use by the Interact action, and the
// boss event's disable. A prop kind adds its action in Use().
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"
#include "game/world/props/LootProp.h"

namespace vethrim {

class WorldMaster;

// The keyboard prompt: PRESS "<key>" TO <verb>.
std::string key_prompt(const std::string& usekey, const std::string& verb);
// The centred gamepad prompt with the button picture at 32 x 32.
std::string button_prompt(const std::string& usebutton, const std::string& verb);
// The picture of a gamepad button in the look of the pad in use (or of the
// given kind of pad); buttons without one show the not-assigned picture.
std::string controller_button_texture(int button);
std::string controller_button_texture(int button, eng::PadStyle style);
// Swaps one button picture for another in a prompt's text.
void replace_picture(eng::Label* label, const std::string& from, const std::string& to);
inline constexpr const char* controllernotassigned = "SPRITES/UI/ControllerInputs/NotAssigned.png";
// Whether an overlap area belongs to the hero.
bool is_hero_area(const eng::Area* area);

class InteractableProp : public eng::Node, public LootProp {
public:
    explicit InteractableProp(std::string name);

    eng::Area* InteractArea = nullptr;
    eng::Label* Label = nullptr;
    eng::Label* ControllerLabel = nullptr;
    eng::Sprite* sprite = nullptr;
    eng::Light2D* glow = nullptr;

    bool interactable = false;
    bool open = false;
    bool disabled = false;
    bool controller = false;
    std::string usekey;
    std::string usebutton;

    void _on_InteractArea_area_entered(eng::Area* area);
    void _on_InteractArea_area_exited(eng::Area* area);
    void Set_Use_Button();
    // The gamepad came into use or changed (true) or the keyboard took over:
    // the gamepad prompt shows the pad's own picture of the Interact button.
    void Toggle(bool state);
    // Chests and dust piles follow the broadcast only while the run asks for it.
    void Boss_Altar_Toggle(bool Disable) override;

    // Builds both prompts with the prop's verbs (the gamepad one may differ).
    void Set_Prompts(const std::string& verb, const std::string& buttonverb);
    void Hide_Prompts();
    // After its one use: no prompt, no reaction to the hero, a dimmer look.
    void Stop_Reacting();

    void _ready() override;
    void _physics_process(double dt) override;

protected:
    // The prop's action; `open` is already set.
    virtual void Use() = 0;
    WorldMaster* world() const;

private:
    eng::Connection entered_, exited_;
};

}  // namespace vethrim
