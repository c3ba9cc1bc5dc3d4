/*
 * Builds a character's effect emitters, sounds and tween as child nodes and runs them over time.
 * Callers trigger jump, level-up and dodge effects directly, while _process() runs the countdowns
 * that end a level-up and start a corpse's fade. Disable_Debuff() sets disabled, after which
 * _process() skips level-up and status work and only counts down to Death_Fade_Out(). The light
 * depends on the parent's playerinput, so it is made in _ready() and not in the constructor.
 */
#include "game/characters/CharacterEffects.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

// The emitter starts idle, fires a single burst when emitting is set, and its particles fade to
// zero alpha. The parent keeps the node among its children, so callers hold the returned pointer
// without owning it.
static eng::ParticleEmitter* burst(eng::Node* parent, const char* name, eng::Color c, int amount) {
    auto* p = parent->make_child<eng::ParticleEmitter>(name);
    p->emitting = false;
    p->one_shot = true;
    p->amount = amount;
    p->lifetime = 0.4;
    p->color_start = c;
    p->color_end = c.with_alpha(0);
    return p;
}

CharacterEffects::CharacterEffects() : eng::Node("CharacterEffects") {
    StandardJump = burst(this, "StandardJump", {0.9f, 0.9f, 0.85f}, 10);
    StandardJump->direction = {0, 1};
    PowderChargedBoot = burst(this, "PowderChargedBoot", {1.0f, 0.6f, 0.2f}, 18);
    PowderChargedBoot->direction = {0, 1};
    JumpTrail = burst(this, "JumpTrail", {1.0f, 0.85f, 0.5f}, 12);
    JumpTrail->lifetime = 0.6;
    LevelUp = burst(this, "LevelUp", {1.0f, 0.9f, 0.3f}, 30);
    // Unlike the other bursts, this one runs on until Player_Level_Up(false), which _process()
    // calls when levelupduration has run out.
    LevelUp->one_shot = false;
    PowderChargedBootAudio = make_child<SoundNode>("PowderChargedBootAudio", "AUDIO/PowderChargedBoot", eng::SoundKind::Jump);
    DodgeAudio = make_child<SoundNode>("DodgeAudio", "AUDIO/Dodge", eng::SoundKind::Other);
    tween = make_child<eng::Tween>("Tween");
    make_status_emitters();
}

Character* CharacterEffects::character() const { return dynamic_cast<Character*>(parent()); }

void CharacterEffects::_ready() {
    Character* c = character();
    if (c && c->playerinput && !playerlight) {
        eng::Light2D* light = nullptr;
        // The type is tested before ownership moves into add_child(), so the static_cast holds. A
        // scene of another type leaves light null, and the plain light below is built instead.
        if (auto made = eng::assets().instance("CHARACTERS/Players/PlayerLight");
            made && dynamic_cast<eng::Light2D*>(made.get()))
            light = static_cast<eng::Light2D*>(add_child(std::move(made)));
        if (!light) {
            light = make_child<eng::Light2D>("PlayerLight");
            // A soft warm halo: it lights the hero's surroundings without washing the hero out.
            light->energy = 0.3f;
            light->color = eng::Color(1.0f, 0.9f, 0.7f);
        }
        light->set_name("PlayerLight");
        playerlight = eng::Handle<eng::Light2D>(light);
        // The method takes a factor, so the stored size is turned back into one. This applies a
        // size set before the light existed: 156.25 / 125 gives 1.25, and the radius becomes
        // 156.25.
        Update_Light_Radius(lightsize / baselightsize);
    }
}

void CharacterEffects::Set_Size(eng::Vec2 location, double s) {
    position = location;
    size = s;
    for (const char* name : {"Bleed", "Burn", "Poison", "Frozen", "Ectoplasm", "Azulborne", "Armored"})
        if (auto* p = dynamic_cast<eng::ParticleEmitter*>(find_child(name)))
            p->emission_box = {float(s), float(s)};
    if (auto* p = dynamic_cast<eng::ParticleEmitter*>(find_child("Burn"))) p->amount = int(80 + 2 * s);
    if (auto* p = dynamic_cast<eng::ParticleEmitter*>(find_child("Frozen"))) p->amount = int(4 + s / 6);
}

void CharacterEffects::Player_Level_Up(bool active) {
    if (active) {
        LevelUp->emitting = true;
        levelupduration = 1.0;
    } else {
        LevelUp->emitting = false;
    }
}

void CharacterEffects::Standard_Jump_Particle() {
    StandardJump->restart();
    StandardJump->emitting = true;
}

void CharacterEffects::Powder_Charged_Boot() {
    PowderChargedBoot->restart();
    PowderChargedBoot->emitting = true;
    PowderChargedBootAudio->pitch_scale = float(eng::rng().randf_range(0.8, 1.2));
    PowderChargedBootAudio->play();
    Jump_Trail();
}

void CharacterEffects::Jump_Trail() {
    JumpTrail->restart();
    JumpTrail->emitting = true;
}

void CharacterEffects::Disable_Effects(bool) {
    for (auto& c : children()) {
        if (auto* p = dynamic_cast<eng::ParticleEmitter*>(c.get())) p->emitting = false;
        if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) s->visible = false;
    }
}

void CharacterEffects::Disable_Debuff(bool) {
    disabled = true;
    Disable_Effects(true);
    // Called here because _process() no longer reaches its own status_tint() once disabled is set.
    status_tint();
}

void CharacterEffects::Death_Fade_Out() {
    Character* c = character();
    if (!c || !c->sprite) return;
    eng::Sprite* s = c->sprite;
    tween->animate<float>(s, [s](float a) { s->modulate.a = a; }, 1.0f, 0.0f, 2.0);
    tween->start();
}

void CharacterEffects::Dodge_Audio() { DodgeAudio->play(); }

void CharacterEffects::Update_Light_Radius(double lightscale) {
    // Stored even when there is no light yet, so that _ready() can apply it.
    lightsize = baselightsize * lightscale;
    if (auto* l = playerlight.get()) {
        l->radius = float(lightsize);
        l->call("Update_Light_Shape_Size", nlohmann::json::array({lightsize}));
    }
}

void CharacterEffects::Damage_Received() {}
void CharacterEffects::On_Kill() {}

void CharacterEffects::_process(double dt) {
    Character* c = character();
    // The director's hidden damage source does no per-frame work, statuses included.
    if (c && c->worldmasterslavecharacter) return;
    if (c) c->Cripple_Step(dt);
    if (disabled) {
        // A dead mob's companion only counts down to its fade.
        if (!deathfade) {
            // With the defaults the sprite stays for 2 and then takes another 2.0 to vanish.
            // deathfade is set before the fade begins, so it is started once.
            deathfadedelay -= dt;
            if (deathfadedelay <= 0) {
                deathfade = true;
                Death_Fade_Out();
            }
        }
        return;
    }
    if (levelupduration > 0) {
        levelupduration -= dt;
        if (levelupduration <= 0) Player_Level_Up(false);
    }
    status_step(dt);
    status_tint();
}

}  // namespace vethrim
