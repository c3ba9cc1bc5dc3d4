// The hero's Azul relic at work: the stored souls of the Soul Catcher, the
// emitters and sounds that show the Knife, Righteous Fury, the Brass Crown and
// the Deathmask, and the calls spirits and souls make by name. It sits at the
// hero's head height as one of its parts.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/Character.h"

namespace vethrim {

class SoundNode;

class AzulStates : public eng::Node, public DumpedPart {
public:
    AzulStates();

    int soulcatcherstacks = 0;
    double basesoulcatcherduration = 2.0, soulcatcherduration = 2.0;
    // One shot of the Soul Catcher spirit per emission.
    eng::Signal<> Fire_Soul_Catcher;
    eng::Connection soulcatcherlink;

    eng::ParticleEmitter* RighteousFury = nullptr;
    eng::ParticleEmitter* KnifeofSharaia = nullptr;
    eng::ParticleEmitter* RighteousFuryFlare = nullptr;
    eng::ParticleEmitter* BrassCrown = nullptr;
    eng::ParticleEmitter* DeathMask = nullptr;
    eng::Sprite* KnifeBlade = nullptr;
    SoundNode* RighteousFuryAudio = nullptr;
    SoundNode* DeathMaskofKingsAudio = nullptr;
    SoundNode* BrassCrownAudio = nullptr;

    Character* character() const;

    void Azul_Item_Visible_Toggle(const std::string& item);
    // 1 or more: a soul arrived; otherwise one stored soul is let go.
    void Update_Soul_Catcher(int update);
    // Burns every living enemy within the hero's light; `stack` is 2 for a double critical.
    void Update_Righteous_Fury(int stack);
    void Update_Death_Mask_Of_Kings();
    void Update_Brass_Crown();

    void step(double dt);
    nlohmann::json to_json() const override;
    bool call(const std::string& method, const nlohmann::json& args) override;
    void _ready() override;
    void _process(double dt) override { step(dt); }
};

// The chance in percent that an ended skill cast resets the cooldowns at `tier`.
double brass_crown_chance(int tier);

}  // namespace vethrim
