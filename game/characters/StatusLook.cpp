// How a status shows on its character: a stream of particles in the status's
// colour around the companion, and a tint of the character's sprite.
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"

namespace vethrim {

namespace {
const eng::Color bleedcolor{0.85f, 0.08f, 0.1f};
const eng::Color burncolor{1.0f, 0.5f, 0.12f};
const eng::Color poisoncolor{0.45f, 0.9f, 0.2f};
const eng::Color frozencolor{0.6f, 0.85f, 1.0f};
const eng::Color ectoplasmcolor{0.45f, 1.0f, 0.85f};
const eng::Color crippledcolor{0.55f, 0.45f, 0.6f};
// Enough of the status colour to read at a glance, not so much that the hero's own colour is lost.
constexpr float tintstrength = 0.45f;

eng::ParticleEmitter* aura(CharacterEffects* fx, const char* name, eng::Color c, int amount, double lifetime) {
    auto* p = fx->make_child<eng::ParticleEmitter>(name);
    p->emitting = false;
    p->amount = amount;
    p->lifetime = lifetime;
    p->color_start = c;
    p->color_end = c.with_alpha(0);
    p->size_start = 5;
    p->size_end = 1;
    p->emission_box = {15, 15};
    return p;
}
}  // namespace

void CharacterEffects::make_status_emitters() {
    Bleed = aura(this, "Bleed", bleedcolor, 10, 0.6);  // drips
    Bleed->direction = {0, 1};
    Bleed->speed_min = 20;
    Bleed->speed_max = 60;
    Bleed->gravity = {0, 300};
    Burn = aura(this, "Burn", burncolor, 110, 0.5);  // licking flames
    Burn->color_end = eng::Color(0.8f, 0.1f, 0.05f, 0);
    Burn->speed_min = 30;
    Burn->speed_max = 80;
    Burn->gravity = {0, -100};
    Burn->size_start = 4;
    Poison = aura(this, "Poison", poisoncolor, 12, 0.9);  // rising bubbles
    Poison->speed_min = 15;
    Poison->speed_max = 40;
    Poison->gravity = {0, 0};
    Frozen = aura(this, "Frozen", frozencolor, 6, 1.0);  // slow ice flakes
    Frozen->square = true;
    Frozen->speed_min = 5;
    Frozen->speed_max = 20;
    Frozen->gravity = {0, 40};
    Ectoplasm = aura(this, "Ectoplasm", ectoplasmcolor, 14, 1.0);  // a drifting haze
    Ectoplasm->spread = 3.14f;
    Ectoplasm->speed_min = 10;
    Ectoplasm->speed_max = 30;
    Ectoplasm->gravity = {0, -20};
}

void CharacterEffects::status_tint() {
    Character* c = character();
    if (!c || !c->sprite) return;
    // The hit flash owns the sprite's colour while it lasts.
    if (c->HitFlashTimer && !c->HitFlashTimer->is_stopped()) return;
    const eng::Color* colour = nullptr;
    if (!disabled && c->current_state != CharacterState::DEAD) {
        if (freezestacks > 0)
            colour = &frozencolor;
        else if (burnstacks > 0)
            colour = &burncolor;
        else if (poisonstacks > 0)
            colour = &poisoncolor;
        else if (bleedstacks > 0)
            colour = &bleedcolor;
        else if (ectoplasmstacks > 0)
            colour = &ectoplasmcolor;
        else if (c->crippled > 0)
            colour = &crippledcolor;
    }
    float alpha = c->sprite->modulate.a;
    if (colour) {
        c->sprite->modulate = c->originalcolor.lerp(*colour, tintstrength).with_alpha(alpha);
        tinted_ = true;
    } else if (tinted_) {
        c->sprite->modulate = c->originalcolor.with_alpha(alpha);
        tinted_ = false;
    }
}

}  // namespace vethrim
