/*
 * Runs a portal on two timers. Timer holds the interact area shut for the opening delay; after
 * that a way out becomes usable, while an entrance hides and then frees itself. Using the portal
 * closes it and starts StageTimer, whose timeout asks the world master for the stage change.
 */
#include "game/world/props/Portal.h"

#include "game/Sounds.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Portal::Portal() : InteractableProp("Portal") {
    sprite->shape = eng::PlaceholderShape::Ring;
    sprite->size = {110, 150};
    sprite->offset = {0, -80};
    sprite->base_color = eng::Color::from_hex("#6a4cff");
    sprite->outline = eng::Color::from_hex("#1a0c55");
    glow->color = eng::Color::from_hex("#8c7cff");
    glow->radius = 200;
    glow->energy = 0.9f;
    PortalSprite = make_child<eng::ParticleEmitter>("PortalSprite");
    PortalSprite->position = {0, -80};
    PortalSprite->amount = 40;
    PortalSprite->lifetime = 0.8;
    PortalSprite->emission_box = {40, 60};
    PortalSprite->gravity = {0, -60};
    PortalSprite->speed_min = 5;
    PortalSprite->speed_max = 25;
    PortalSprite->color_start = eng::Color::from_hex("#b8a8ff");
    PortalSprite->color_end = eng::Color::from_hex("#4020c0").with_alpha(0);
    PortalSprite->emitting = false;
    ActivationBurst = make_child<eng::ParticleEmitter>("ActivationBurst");
    ActivationBurst->position = {0, -80};
    ActivationBurst->one_shot = true;
    ActivationBurst->emitting = false;
    ActivationBurst->amount = 60;
    ActivationBurst->speed_min = 120;
    ActivationBurst->speed_max = 320;
    ActivationBurst->spread = 3.14159f;
    ActivationBurst->color_start = eng::Color::from_hex("#ffffff");
    ActivationBurst->color_end = eng::Color::from_hex("#6a4cff").with_alpha(0);
    // The shapes set up by the base class must go first, or the new box would only be added to
    // them.
    InteractArea->shapes.clear();
    InteractArea->add_rect({-56, -160, 112, 160});
    Timer = make_child<eng::Timer>("Timer", 1.0, true);
    StageTimer = make_child<eng::Timer>("StageTimer", 0.5, true);
}

void Portal::_ready() {
    InteractableProp::_ready();
    if (WorldMaster* w = world()) controller = w->controller;
    Set_Prompts("LEAVE", "LEAVE");
    Timer->timeout.connect(this, [this] { _on_Timer_timeout(); });
    StageTimer->timeout.connect(this, [this] { _on_StageTimer_timeout(); });
    // Ignores the hero until its opening delay has passed.
    InteractArea->set_disabled(true);
    Appear();
    Timer->start();
}

void Portal::Appear() {
    play(sfx::PortalOpen);
    PortalSprite->emitting = true;
    sprite->visible = true;
}

void Portal::Disappear() {
    PortalSprite->emitting = false;
    sprite->visible = false;
    glow->enabled = false;
}

// An entrance passes here twice, with the emitter's flag telling the two visits apart. At the
// default 1 s, the first timeout hides the portal and restarts the timer; the second, at 2 s,
// finds the emitter off and frees the node. The second wait outlasts the particles' 0.8 s
// lifetime, so those in the air can finish.
void Portal::_on_Timer_timeout() {
    if (!entrance) {
        InteractArea->set_disabled(false);
        return;
    }
    if (PortalSprite->emitting) {
        Disappear();
        Timer->start();
    } else {
        queue_free();
    }
}

// Closes the portal before StageTimer starts, so that another press during the wait does not begin
// it anew.
void Portal::Activate_Portal() {
    InteractArea->set_disabled(true);
    Hide_Prompts();
    interactable = false;
    StageTimer->start();
    ActivationBurst->restart();
    play(sfx::PortalEnter);
}

void Portal::_on_StageTimer_timeout() {
    if (WorldMaster* w = world()) w->Start_Stage_Change();
}

}  // namespace vethrim
