// The pathing probe of a climbing ground mob: tells its controller whether the
// ground ahead ends, whether the wall ahead is too tall to jump, and whether the
// line to its target is clear.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/physics/RayCast.h"

namespace vethrim {

class Character;

class GroundAIPathing : public eng::Node {
public:
    GroundAIPathing();

    eng::RayCast* JumpCheck = nullptr;             // down, just ahead of the body
    eng::RayCast* WallJumpCheck = nullptr;         // forward, at the height a jump cannot clear
    eng::RayCast* PathingOverrideCheck = nullptr;  // toward the target
    bool jumpcheck = false;      // the ground ahead ends
    bool walljumpcheck = false;  // the wall ahead is taller than a jump

    // The mob's half-width places the forward probes.
    void Set_Body(float halfwidth);
    void Check_Directions(bool flip);
    // Refreshes jumpcheck and walljumpcheck; the controller asks every physics step.
    void Update_Checks();
    // True when something other than the target is hit first (the line is blocked),
    // or when a target above stands beyond a one-way platform: rays pass it, walking does not.
    bool Pathing_Override_Check(const Character* target);

    // {"JumpCheck": {"cast_to": [0, 48]}, "WallJumpCheck": {"position": [0, -96]}}
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);

private:
    // Whether a one-way tile lies on the way up to a target above.
    bool oneway_below(const Character& target) const;
    float halfwidth_ = 20;
    bool flip_ = false;
};

}  // namespace vethrim
