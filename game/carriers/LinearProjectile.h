// A carrier that flies straight (or falls, with `gravity`) from an offset of
// its source, toward a point or along a direction, and hits the first other
// faction it meets, or every one it passes when `piercing`.
#pragma once
#include "game/carriers/Carrier.h"

namespace vethrim {

class LinearProjectile : public Carrier {
public:
    explicit LinearProjectile(std::string name = "LinearProjectile");

    double maxspeed = 1000.0;
    bool collision = false;
    bool randomspeed = false;
    double randomspeedvalue = 0.8;
    bool piercing = false;
    bool gravity = false;
    bool rotating = false;
    bool stopped = false;
    double speed = 0;

    eng::ParticleEmitter* Trail = nullptr;
    // Heard where it ends, when its prefab names the sound.
    SoundNode* Impact = nullptr;
    // Bounds a flight that meets nothing; it then explodes.
    eng::Timer* LifetimeTimer = nullptr;

    // Does nothing without a source. `summonposition` is an offset from the source;
    // `targetposition` is a point when `aimed`, else a direction.
    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, bool aimed);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    // The speed of a launch before any random factor.
    virtual double launch_speed() const { return maxspeed; }
    virtual void launched();
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;
    // One contact hit: the owner takes one `Damage`; answers whether it was hit.
    bool contact_hit(eng::Area* area);
    // Moves by a collision-aware slide; terrain ends it when `collision` is set.
    void slide(double dt);
    virtual void turn(double dt);

private:
    std::vector<eng::Handle<Character>> struck_;
};

}  // namespace vethrim
