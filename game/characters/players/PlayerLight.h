// The hero's light, with an overlap area of the same reach: light-based items
// ask it which characters stand in the light.
#pragma once
#include <vector>

#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

class PlayerLight : public eng::Light2D {
public:
    PlayerLight();

    eng::Area* LightArea = nullptr;  // its one shape is the circle LightShape

    void Update_Light_Shape_Size(double radius);
    // The owners of every area in the light, in overlap order, of any faction.
    std::vector<Character*> Return_Overlapping_Bodies() const;

    // {"radius", "energy", "color": "#rrggbb"}
    void configure(const nlohmann::json& data);
    bool call(const std::string& method, const nlohmann::json& args) override;
};

}  // namespace vethrim
