// A puff of smoke that removes itself at the end of the frame in which its
// own timer ends.
#pragma once
#include "engine/core/Timer.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class SmokeParticles : public eng::ParticleEmitter {
public:
    SmokeParticles();

    eng::Timer* timer = nullptr;

    // {"duration": s, "amount", "lifetime", "speed": [min, max], "size": [start, end],
    //  "color": "#rrggbb", "spread"}
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
};

}  // namespace vethrim
