// A strike out of the ground (quills, rock spikes): it plays "Normal", whose
// strike frame calls `Hit_Check()` to hit everything in its `InteractArea`,
// and is removed when the animation ends.
#pragma once
#include "engine/anim/Animation.h"
#include "game/carriers/GroundPlacement.h"

namespace vethrim {

class GroundProjectile : public GroundCarrier {
public:
    GroundProjectile();

    eng::Area* InteractArea = nullptr;
    eng::AnimationPlayer* animation = nullptr;

    // `location` is a world point; the strike rises from the ground below it.
    void Set_Variables(double proc, double damage, double weight, double knockback, Character* source,
                       eng::Vec2 location);
    void Hit_Check();
    void configure(const nlohmann::json& data, std::vector<std::string>& problems) override;
    bool call(const std::string& method, const nlohmann::json& args) override;
};

}  // namespace vethrim
