// The Azul meteorite of the final fight. While the Vethrim One lives it pulses
// every 30 s, drawing a mutation and calling constructors; once the boss falls
// it shows itself, floating, and the hero's touch wins the run.
#pragma once
#include "engine/core/Node.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class SoundNode;

// The pulse's progress, drawn as a thin gauge under the meteorite.
class MeteoriteGauge : public eng::Node {
public:
    MeteoriteGauge() : eng::Node("GiantAzul") {}
    double value = 0, max_value = 30;
    void _draw(eng::DrawList& out) override;
};

class AzulMeteorite : public eng::Node {
public:
    AzulMeteorite();

    bool enabled = false;
    double itemfloatamplitude = 8;
    bool mutationsactive = false;
    double mutationtick = 0.0;
    double emissionperiod = 30, activationlead = 4;
    int constructors = 4;
    bool activationplayed = false;

    MeteoriteGauge* GiantAzul = nullptr;
    eng::Sprite* Sprite = nullptr;
    SoundNode* Activation = nullptr;
    eng::ParticleEmitter* MutationEmission = nullptr;
    eng::ParticleEmitter* Glow = nullptr;
    eng::Light2D* Light = nullptr;
    eng::Area* TouchArea = nullptr;

    void _on_VethrimOneSpawn_vethrimonemutations() { mutationsactive = true; }
    void Place_Meteorite();
    void Azul_Emission();
    // The hero touched it: once, and only after the final boss fell.
    void Touched();

    // Prefab data: "fields", "sprite", "area" ([x, y, w, h]).
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const;
    void _ready() override;
    void _process(double dt) override;
    void _physics_process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

private:
    double floattime_ = 0;
    bool touched_ = false;
};

// The meteorite of the stage, if one is placed.
AzulMeteorite* stage_meteorite(const eng::Node* world);
void register_azul_meteorite();

}  // namespace vethrim
