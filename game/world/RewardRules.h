// Experience, money and mutation awards: the part of the world director that
// pays kills, levels the hero up and turns intensity into mutations.
#pragma once

namespace vethrim {

class WorldMaster;

class RewardRules {
public:
    virtual ~RewardRules() = default;

    void Set_Mutation_Node();
    void Start_World_Events();
    void Set_Experience_To_Next_Level();

protected:
    WorldMaster& world();
};

}  // namespace vethrim
