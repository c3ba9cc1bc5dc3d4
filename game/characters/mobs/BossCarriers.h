// The carriers only bosses and their kin throw: the witch-fire bolt (and its
// summoner), the Vethrim One's rising bomb, the beam a Fallen Keeper casts and
// the spinning cross of four such beams.
#pragma once
#include <optional>

#include "game/carriers/Carrier.h"
#include "game/carriers/GroundPlacement.h"

namespace vethrim {

class SoundNode;

// A straight ray from a point: where it stops on terrain and whom it crosses.
struct BeamRay {
    eng::Vec2 from, to;          // world points; `to` is the full reach or the first terrain hit
    std::optional<eng::Vec2> hitpoint, normal;
    // Casts `reach` px along `angle` from `from`, stopping at the first terrain.
    static BeamRay cast(const eng::Node& probe, eng::Vec2 from, float angle, float reach);
    // The characters whose hurt boxes this segment crosses, once each.
    Targets crossed(const eng::Node& probe) const;
};

// The painted beam: a glowing line from its node to `end` (a local offset).
class BeamLine : public eng::Node {
public:
    explicit BeamLine(std::string name = "Line") : eng::Node(std::move(name)) {}
    eng::Vec2 end;
    float width = 0;
    eng::Color color{0.4f, 0.8f, 1.0f, 1};
    eng::Color core{1, 1, 1, 1};
    void _draw(eng::DrawList& out) override;
};

// A beam that burns what it crosses at every tick while it casts, sweeping a
// little across its target.
class KeeperLaser : public Carrier {
public:
    KeeperLaser();

    bool rotating = true;
    bool manualposition = false, manualduration = false, manualtick = false;
    double reach = 1400;
    double sweepdegrees = 12;  // swept across the target over the attack
    double maxwidth = 10;

    bool casting = false;
    int direction = 1;
    float angle = 0;  // radians, world
    double duration = 1.8;
    BeamRay ray;

    eng::Timer* AttackDuration = nullptr;
    eng::Timer* AttackTick = nullptr;
    BeamLine* Line = nullptr;
    eng::ParticleEmitter* BeamParticles = nullptr;
    eng::ParticleEmitter* CollisionParticles = nullptr;
    SoundNode* Sound = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, double duration);
    void Start_Attack(eng::Vec2 targetposition);
    void Casting(bool on);
    void disable_attack();
    void Attack_Tick();
    void list_fields(std::vector<CarrierField>& out) override;
    void configure(const nlohmann::json& data, std::vector<std::string>& problems) override;

protected:
    void carrier_step(double dt) override;

private:
    void follow_ray();
    std::optional<eng::Vec2> pending_target_;
    double widthgoal_ = 0, widthrate_ = 0;
};

// Four beams from one point that turn and rise for the cross's duration.
class Cross : public Carrier {
public:
    Cross();

    double turnrate = 0.785398;  // π/4 rad/s
    double risespeed = 50;
    int spin = 1;
    KeeperLaser* beams[4] = {};
    eng::Timer* FireTimer = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, double duration);
    void list_fields(std::vector<CarrierField>& out) override;
    // Besides the carrier data, "beam": the data every one of the four beams takes.
    void configure(const nlohmann::json& data, std::vector<std::string>& problems) override;

protected:
    void carrier_step(double dt) override;

private:
    void aim_beams();
    bool firing_ = false;
};

// A bolt of witch-fire that homes loosely along its heading; a summoner drifts
// and sends plain bolts at whatever it finds before it burns out.
class WitchFireBolt : public Carrier {
public:
    WitchFireBolt();

    double topspeed = 1500;
    bool summoner = false;
    int numberofprojectiles = 8;
    int count = 0;
    eng::Vec2 heading{1, 0};
    double speedfactor = 1;
    std::string boltpath = "CHARACTERS/Mobs/Wraith/WitchFireBolt";

    eng::Timer* SummonTimer = nullptr;
    eng::Area* DetectArea = nullptr;
    eng::ParticleEmitter* Trail = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, int sourcefaction, eng::Vec2 targetnormal, eng::Vec2 summonposition,
                       double velocitymodifier);
    void Explode() override;
    void Fire();
    void list_fields(std::vector<CarrierField>& out) override;
    void _ready() override;

protected:
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;

private:
    void set_alpha(float a);
    double fade_ = 0, fadefrom_ = 0, fadeto_ = 0, fadetime_ = 0;
    bool exploded_ = false;
};

// A bomb that rises out of the ground and bursts at the top of its climb.
class VethrimOneBomb : public GroundCarrier {
public:
    VethrimOneBomb();

    double launchspeed = 200;
    double climbgrowth = 300;  // px/s added to the rising speed each second, slowing it
    bool moving = false;

    eng::Area* InteractArea = nullptr;
    eng::ParticleEmitter* LaunchParticles = nullptr;
    eng::ParticleEmitter* ExplosionParticles = nullptr;
    SoundNode* Launch = nullptr;
    SoundNode* Explosion = nullptr;
    eng::Timer* Timer = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 summonposition);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    void carrier_step(double dt) override;
};

// LinearProjectile and the rest are the carrier family's; these are registered here.
void register_boss_carrier_classes();

}  // namespace vethrim
