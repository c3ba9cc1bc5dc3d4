// A lobbed carrier under gravity: thrown to pass 50 px above a target point
// (or in a random lob), it sees terrain only once it comes down, may split
// into pieces at the top of its arc and may burst in a blast area.
#pragma once
#include <optional>

#include "game/carriers/Carrier.h"

namespace vethrim {

class SoundNode;

class ParabolicProjectile : public Carrier {
public:
    ParabolicProjectile();

    static constexpr double kGravity = 1200;

    double launchspeed = 0;  // drawn in [600, 800] when created
    double selectedlaunchspeed = 0;
    bool splitprojectiles = false;
    int splitnumber = 4;
    bool explosion = false;
    double explosionmultiplier = 1;
    bool hideshadow = true;
    bool randomrotation = true;
    bool directionalrotation = false;
    double armdelay = 0.0;
    double spinrate = 0;  // degrees per second, drawn when created
    bool descending = false;

    eng::Area* BlastArea = nullptr;  // built on entering the world when `explosion`
    eng::ParticleEmitter* Explosion = nullptr;
    eng::Sprite* Shadow = nullptr;
    SoundNode* Sound = nullptr;

    // `targetposition` nothing: a random lob. Positions are world points.
    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* damagesource,
                       std::optional<eng::Vec2> targetposition, double totaldamage, eng::Vec2 startposition);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;
    void _ready() override;

protected:
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;
    void start_descent();
    void Split();

private:
    bool leftward_ = false;
};

}  // namespace vethrim
