// The effects companion of a character: its jump, level-up and hit visuals,
// its sounds, the hero's light, the fade of a corpse, and the stacks, timers
// and tick damage of its statuses. It sits at the character's head height
// (bufflocation).
#pragma once
#include <string>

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

    // --- statuses: stacks, base strength, duration and tick countdown -----------------------
    int bleedstacks = 0;
    double basebleeddamage = 15.0, basebleedduration = 2.0, bleedduration = 2.0, bleedtick = 0.0;
    int burnstacks = 0;
    double baseburndamage = 10.0, burndamage = 10.0, baseburnduration = 2.0, burnduration = 2.0, burntick = 0.0;
    int poisonstacks = 0;
    double basepoisondamage = 10.0, basepoisonduration = 1.5, poisonduration = 1.5, poisontick = 0.0;
    int freezestacks = 0;
    double basefreezedamage = 10.0, basefreezeduration = 2.0, freezeduration = 2.0, freezetick = 0.0;
    int ectoplasmstacks = 0;
    double baseectoplasmduration = 1.5, ectoplasmduration = 1.5;
    static constexpr double bleedperiod = 0.2, burnperiod = 0.2, poisonperiod = 0.5, freezeperiod = 0.5;

    eng::ParticleEmitter* Bleed = nullptr;
    eng::ParticleEmitter* Burn = nullptr;
    eng::ParticleEmitter* Poison = nullptr;
    eng::ParticleEmitter* Frozen = nullptr;
    eng::ParticleEmitter* Ectoplasm = nullptr;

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
    void Update_Bleed_Stacks(int update);
    void Update_Burn_Stacks(int update, double damage);
    void Update_Poison_Stacks(int update);
    void Update_Freeze_Stacks(int update);
    void Update_Ectoplasm_Stacks(int update);
    void Tick_Damage(const std::string& type);
    // Hooks of the item and Azul item systems (nothing yet).
    void Damage_Received();
    void On_Kill();
    void Update_Righteous_Fury(int crits);
    void Update_Death_Mask_Of_Kings();

    void _ready() override;
    void _process(double dt) override;

private:
    void make_status_emitters();
    void status_step(double dt);
    // Tints the character's sprite in the colour of its most telling status.
    void status_tint();
    bool tinted_ = false;
};

}  // namespace vethrim
