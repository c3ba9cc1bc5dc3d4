// The beholder's eye beam: an attack object on a flying mob's controller. The
// controller's `rangedattack` starts it at the target's angle; it sweeps across
// the target, burns what it crosses at every tick, and hands the attack back.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Timer.h"
#include "game/characters/mobs/BossCarriers.h"
#include "game/characters/mobs/MobController.h"

namespace vethrim {

class BeholderLaser : public eng::Node, public DumpedPart {
public:
    BeholderLaser();

    double proc = 0.25;
    double halfangle = 5;  // degrees either side of the target's direction
    double reach = 900;
    double maxwidth = 10;
    eng::Vec2 origin{0, -20};  // the eye, from the mob's feet

    bool casting = false;
    int direction = 1;
    float angle = 0;
    BeamRay ray;

    eng::Timer* AttackDuration = nullptr;
    eng::Timer* AttackTick = nullptr;
    BeamLine* Line = nullptr;
    eng::ParticleEmitter* CollisionParticles = nullptr;
    SoundNode* Sound = nullptr;

    void Start(double angle);
    void Stop();
    void Casting(bool on);
    void Attack_Tick();

    // Prefab data: "fields", "AttackDuration" and "AttackTick" (seconds), "color".
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const override;
    void _ready() override;
    void _physics_process(double dt) override;

private:
    void follow_ray();
    eng::Handle<MobController> controller_;
    double widthgoal_ = 0, widthrate_ = 0;
};

}  // namespace vethrim
