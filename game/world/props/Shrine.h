// A free, single-use shrine. The Unknown God's gift (a mutation, an item, an
// Azul item or an Azulstone) is drawn when the shrine is made; the Red Lady
// takes half the hero's health for the stage and opens the way to the Blood Hills.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class Character;

class Shrine : public InteractableProp {
public:
    Shrine();

    struct Outcome {
        std::string type;
        int weight = 0;
        int runningtotal = 0;
    };

    std::string shrinetype = "unknown";
    std::vector<Outcome> weightdictionary;
    std::string type;
    std::string itemkey;
    eng::Handle<Character> selectedcharacter;

    eng::Label* NameLabel = nullptr;
    eng::ParticleEmitter* Accent = nullptr;
    SoundNode* Sound = nullptr;

    static constexpr float kDropHeight = 32;

    // The Unknown God's outcome for a draw r in [0, total weight - 1].
    static std::string outcome_for(int r);
    static int total_weight();
    void Draw_Outcome();

    void Boss_Altar_Toggle(bool Disable) override;
    void _ready() override;

protected:
    void Use() override;

private:
    void Pray();
    void Offer();
    void Drop_Item(bool azul);
    eng::Connection selecting_, forgetting_;
};

}  // namespace vethrim
