// The standing-place finder of a ground mob: given a point, it answers a spot
// on the ground near it, somewhere in the free span between the walls there.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/RayCast.h"
#include "game/characters/Character.h"

namespace vethrim {

class ManualTeleport : public TeleportObject {
public:
    ManualTeleport();

    eng::RayCast* GroundCheck = nullptr;
    eng::RayCast* LeftWallCheck = nullptr;
    eng::RayCast* RightWallCheck = nullptr;

    eng::Vec2 Teleport_to_Target(eng::Vec2 point) override;

    // {"GroundCheck": {"position": [0, -64], "cast_to": [0, 640]}, "LeftWallCheck": {...}, ...}
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    void _ready() override;
};

}  // namespace vethrim
