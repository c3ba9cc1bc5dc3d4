// The Cathedral of Azul's arena around its altar: the laser beams that burn
// while the survival event runs, the walls that keep the way to the final boss
// shut until it ends, the trigger that lights the hall and sets the final
// music, and the spot where the Vethrim One appears.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/physics/TerrainNode.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class CathedralBossAltarLaser : public eng::Node {
public:
    CathedralBossAltarLaser();
    eng::ParticleEmitter *Body = nullptr, *TopEmission = nullptr, *BottomEmission = nullptr;
    eng::Light2D *TopLight = nullptr, *BottomLight = nullptr;
    eng::Sprite* LineBody = nullptr;
    bool active = false;
    void Activate(bool state);
    void _ready() override;
};

class CathedralWall : public eng::Node {
public:
    CathedralWall();
    bool lightenabled = false;
    int rows = 24;  // height in 32 px tiles, standing up from the node
    eng::TerrainNode* WallBody = nullptr;
    eng::Sprite* LineBody = nullptr;
    eng::ParticleEmitter* Emission = nullptr;
    eng::Light2D* Light = nullptr;
    bool solid() const;
    void Disable_Wall();
    void _ready() override;

private:
    void build_body();
    // WallBody goes when the wall opens; the handle knows.
    eng::Handle<eng::TerrainNode> body_;
};

class CathedralLighten : public eng::Node {
public:
    CathedralLighten();
    eng::Area* Area = nullptr;
    eng::Timer* Timer = nullptr;
    int passes = 0;
    // The way to the final boss is lit only once the altar's survival has run.
    bool armed = false;
    void Arm();
    void _ready() override;

private:
    void Hero_Entered(eng::Area* a);
};

class VethrimOneSpawn : public eng::Node {
public:
    VethrimOneSpawn();
    bool enabled = true;
    eng::Timer* Timer = nullptr;
    eng::Signal<> vethrimonemutations;
    void Start_Timer();
    void Start_Vethrim_One_Fight();
    void _ready() override;
};

}  // namespace vethrim
