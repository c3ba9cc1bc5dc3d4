// The falling leaves of the Willow Wisp: an emitter its animations start and
// stop, turned to the way the wisp faces.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Nodes2D.h"

namespace vethrim {

class WillowWispLeaf : public eng::ParticleEmitter {
public:
    WillowWispLeaf();
    void Start();
    void Stop() { emitting = false; }
    // Prefab data: "color", "amount", "lifetime".
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    bool call(const std::string& method, const nlohmann::json& args) override;
};

}  // namespace vethrim
