// The world-mutation driver: while the stage's boss event has not ended, the
// "lightning" and "firestorm" mutations strike near the hero, more often the
// more stacks they have. Strikes are carriers of the director's hidden world
// character, so their damage follows the stage like any mob's.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace vethrim {

class Character;
class WorldMaster;

class WorldMutationMaster : public eng::Node {
public:
    WorldMutationMaster();

    int lightningstorm = 0;
    double lightningstormcooldown = 5.0;
    double lightningstormmaxcooldown = 2.0;
    int firestorm = 0;
    double firestormcooldown = 3.0;
    double firestormmaxcooldown = 3.0;
    eng::Handle<Character> damageslave;

    void Update_World_Mutation_Values();
    // Stops the strikes for the rest of the stage.
    void World_Cleared();
    void Activate_Lightning_Mutation();
    void Activate_Firestorm_Mutation();

    bool cleared() const { return cleared_; }

    void _ready() override;
    void _process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;
    nlohmann::json to_json() const;

private:
    WorldMaster* director() const;
    // A random point of a random path of the active spawn set, or false when it is empty.
    bool strike_position(eng::Vec2& at) const;
    bool cleared_ = false;
};

void register_world_mutation_classes();

}  // namespace vethrim
