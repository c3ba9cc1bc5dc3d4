// The effects companion of a character: its jump, level-up and hit visuals,
// its sounds, the hero's light and the fade of a corpse. It sits at the
// character's head height (bufflocation).
#pragma once
#include "engine/anim/Tween.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;
class SoundNode;

class CharacterEffects : public eng::Node {
public:
    CharacterEffects();

    double levelupduration = 0;
    double baselightsize = 125, lightsize = 125;
    eng::Handle<eng::Light2D> playerlight;
    bool disabled = false;
    double deathfadedelay = 2;
    bool deathfade = false;
    double size = 15;

    eng::ParticleEmitter* StandardJump = nullptr;
    eng::ParticleEmitter* PowderChargedBoot = nullptr;
    eng::ParticleEmitter* JumpTrail = nullptr;
    eng::ParticleEmitter* LevelUp = nullptr;
    SoundNode* PowderChargedBootAudio = nullptr;
    SoundNode* DodgeAudio = nullptr;
    eng::Tween* tween = nullptr;

    Character* character() const;

    void Set_Size(eng::Vec2 location, double size);
    void Player_Level_Up(bool active);
    void Standard_Jump_Particle();
    void Powder_Charged_Boot();
    void Jump_Trail();
    void Disable_Effects(bool ignored = true);
    void Disable_Debuff(bool ignored = true);
    void Death_Fade_Out();
    void Dodge_Audio();
    void Update_Light_Radius(double lightscale);
    // Hooks of the item and Azul item systems (nothing yet).
    void Damage_Received();
    void On_Kill();
    void Update_Righteous_Fury(int crits);
    void Update_Death_Mask_Of_Kings();

    void _ready() override;
    void _process(double dt) override;
};

}  // namespace vethrim
