// The Azul locus: a fight the hero starts. After a warning it summons four
// elites of one kind against a countdown; beating them in time drops an item,
// running out of time gives the world a common mutation. The locus owns its
// mobs, so their deaths are reported and paid here.
#pragma once
#include <string>

#include "engine/core/Timer.h"
#include "engine/render/Nodes2D.h"
#include "game/world/SpawnDirector.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class AzulLocus : public InteractableProp, public MobOwner {
public:
    AzulLocus();

    int chestrarity = 1;
    int basespawncredits = 35;
    std::string buff = "azulborne";
    int spawncredits = 0;
    // The mob summoned, once chosen.
    std::string mobkey;

    eng::ParticleEmitter* IdleParticle = nullptr;
    eng::ParticleEmitter* Explosion = nullptr;
    eng::Timer* StartTimer = nullptr;
    eng::Timer* Timer = nullptr;

    static constexpr int kMobs = 4;
    static constexpr float kDropHeight = 144;

    // A uniform draw among the elite types the run offers.
    static std::string draw_elite();
    // A key of the stage's mob set within the budget, or the cheapest one.
    std::string choose_mob(const MobSet& set) const;

    void Remove_Mob(Character* mobID, int experience) override;
    void Apply_Modifier();
    void Boss_Altar_Toggle(bool Disable) override;
    bool running() const { return !StartTimer->is_stopped() || !Timer->is_stopped(); }

    void _ready() override;
    void _physics_process(double dt) override;

protected:
    void Use() override;

private:
    void Summon();
    void End_Event(bool complete);
    void Wind_Down();
    SpawnSet spawnlocation;
    eng::Connection entered_, exited_, modifiers_;
    double rise_ = -1;  // seconds into the warning's build-up; below 0 when idle
};

}  // namespace vethrim
