// The Marauder's rock spikes: a ground strike that stands exactly where it is
// summoned (over a drop it hangs in the air), with a row of spikes to either side.
#pragma once
#include "game/carriers/GroundProjectile.h"

namespace vethrim {

class MaruaderSkill1 : public GroundProjectile {
public:
    MaruaderSkill1();

    eng::Node* RightSpikes = nullptr;
    eng::Node* LeftSpikes = nullptr;

    // `location` is a world point; the spikes are not moved to the ground.
    void Set_Variables(double proc, double damage, double weight, double knockback, Character* source,
                       eng::Vec2 location);
    void configure(const nlohmann::json& data, std::vector<std::string>& problems) override;
    void _process(double dt) override;

    // How tall the spikes stand at a point of "Normal" (0 to 1 of its length): up fast, hold, sink.
    static float rise(double phase);

private:
    void build_row(eng::Node* row, float side);
    float spikeheight_ = 72, reach_ = 110;
    eng::Color color_{1.0f, 0.78f, 0.42f}, outline_{1, 1, 1};
};

}  // namespace vethrim
