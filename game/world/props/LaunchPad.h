// A launch pad: throws every character standing on it into the air, again
// every half second while it stays; walking mobs take it for a way up.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;
class WorldMaster;

class LaunchPad : public eng::Node {
public:
    LaunchPad();

    double launchspeed = 1000;
    double launchcooldown = 0.5;
    static constexpr double kLaunchCooldown = 0.5;
    std::vector<eng::Handle<Character>> overlappedbodies;

    eng::Area* LaunchArea = nullptr;
    eng::Sprite* Sprite = nullptr;
    eng::ParticleEmitter* Burst = nullptr;

    void Send_Location(WorldMaster& worldmaster);
    void Launch_Area();

    void _ready() override;
    void _process(double dt) override;
};

}  // namespace vethrim
