// The hero's timed item states: the Alerik stack decay, the Hunter's Medallion,
// Preserving Oil, the Apothecary Belt, Field Rations, the Shaman's Trinket and
// the Bone Earring, the wind blade's airborne unlock, and the looks and sounds
// that show them. It sits at the hero's head height as one of its parts, so a
// spirit's bolt call by name reaches the hero through it.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/Character.h"

namespace vethrim {

class SoundNode;

class ItemStates : public eng::Node, public DumpedPart {
public:
    ItemStates();

    double baseapothecarybeltduration = 3.0, apothecarybeltduration = 3.0;
    double basefieldrationsduration = 1.5, fieldrationsduration = 1.5;
    double baseshamanstrinketduration = 4.0, shamanstrinketduration = 4.0;
    bool boneearringactive = false;

    eng::ParticleEmitter* ApothecaryBelt = nullptr;
    eng::ParticleEmitter* FieldRations = nullptr;
    eng::ParticleEmitter* ShamansTrinket = nullptr;
    eng::ParticleEmitter* HuntersMedallion = nullptr;
    eng::ParticleEmitter* BoneEarring = nullptr;
    eng::ParticleEmitter* PreservingOil = nullptr;
    eng::Sprite* AxeofAlerik = nullptr;
    eng::Sprite* ShieldofAlerik = nullptr;
    SoundNode* FieldRationsAudio = nullptr;
    SoundNode* FlameLashAudio = nullptr;
    SoundNode* PreservingOilAudio = nullptr;
    eng::ParticleEmitter* PolishedMonocle = nullptr;
    SoundNode* RustyFlintlockAudio = nullptr;

    Character* character() const;

    void Update_Apothecarybelt(bool apply);
    void Update_Fieldrations(bool apply);
    void Update_Shamans_Trinket(bool apply);
    void Update_Hunters_Medallion(bool apply);
    void Update_Bone_Earring(bool state);
    // Lashes every living enemy within the hero's light, then hits them all at once.
    void Update_Flame_Lash();
    void Axe_Of_Alerik_Effect();
    void Shield_of_Alerik_Effect(bool state);
    void Preserving_Oil_Effect(bool active);
    // A glint over the struck target's head (a world point).
    void Polished_Monocle_Effect(eng::Vec2 at);
    void Rusty_Flintlock_Audio();
    void Damage_Received();
    void On_Kill();

    // Every per-frame countdown of the hero's item states.
    void step(double dt);
    nlohmann::json to_json() const override;
    bool call(const std::string& method, const nlohmann::json& args) override;
    void _ready() override;
    void _process(double dt) override { step(dt); }

private:
    double axeflash_ = 0;
};

}  // namespace vethrim
