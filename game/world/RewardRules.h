// Experience, money and mutation awards: the part of the world director that
// pays kills, levels the hero up and turns intensity into mutations.
#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

namespace vethrim {

class Character;
class WorldMaster;

class RewardRules {
public:
    virtual ~RewardRules() = default;

    // Intensity change after a new mutation of tier 0, 1, 2.
    std::array<double, 3> intensitydrop{0, -5, -40};
    // The hidden world character: the damage source of the world's mutations.
    eng::Handle<Character> slavecharacter;
    eng::Handle<eng::Node> mutationmaster;

    // --- currencies and the Azul item ------------------------------------------
    void Update_Money(int value);
    void Update_Azulstones(int value);
    void Upgrade_Azul_Item();

    // --- experience and levels ----------------------------------------------------
    void Update_Player_Experience(double newexperience);
    void Set_Experience_To_Next_Level();
    // The experience that leaves level `level`; 0 below level 1.
    static int level_threshold(int level);

    // --- intensity and mutations ------------------------------------------------------
    void Update_Intensity(double step);
    // The world clock's intensity step per second for the run as it stands.
    static double world_intensity_step();
    void Mutation_Check();
    // Common, uncommon and rare weights of the tier draw at an intensity from
    // the first tier up to, not including, 100 (where the draw is always rare).
    static std::array<int, 3> mutation_tier_weights(double intensity);
    // The tier a draw r in [0, sum of the weights - 1] gives.
    static int mutation_tier_for(const std::array<int, 3>& weights, int r);
    void New_Mutation(int mutationtier, int number);
    void Extra_Mutations(const std::string& mutation, int number);
    void Remove_Random_Mutation(eng::Vec2 location);

    // --- stage start ------------------------------------------------------------------
    void Set_Mutation_Node();
    void Start_World_Events();

    // A mob killed by tick damage still triggers the hero's on-kill items.
    void On_Kill_Effects(Character* body);

    nlohmann::json rewards_json() const;

protected:
    WorldMaster& world();
    const WorldMaster& world() const;
};

}  // namespace vethrim
