// The Azulmancer's own carriers: the fireball (a straight shot that bursts on
// the first enemy or on terrain) and one flame wall of the marching chain.
#pragma once
#include "engine/anim/Animation.h"
#include "game/carriers/LinearProjectile.h"

namespace vethrim {

class AzulmancerFireball : public LinearProjectile {
public:
    AzulmancerFireball();

    // How long the burst shows before the fireball goes.
    double explosiontime = 0.4;
    eng::ParticleEmitter* Explosion = nullptr;

    // Starts 10 px in front of the source and 20 px above it, flying at `velocityx`.
    void Set_Variables(double proc, double damage, double weight, double knockback, double velocityx,
                       Character* source);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;
};

class AzulmancerSkill1 : public Carrier {
public:
    AzulmancerSkill1();

    int amount = 0;     // place in the chain
    int direction = 1;  // +1 right, -1 left
    int maxwalls = 10;  // the last count that still raises no further wall

    eng::Area* InteractArea = nullptr;
    eng::AnimationPlayer* animation = nullptr;
    eng::ParticleEmitter* Embers = nullptr;

    // direction, location (this wall's position + 32 px toward `direction`), amount + 1
    eng::Signal<int, eng::Vec2, int> NewWall;

    // Does nothing without a source.
    void Set_Variables(double proc, double damage, double weight, double knockback, Character* source,
                       eng::Vec2 location, int currentwall, int dir);
    void Create_New_Wall();
    void Hit_Check();

    void configure(const nlohmann::json& data, std::vector<std::string>& problems) override;
    void list_fields(std::vector<CarrierField>& out) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    // The flame shoots up, flickers and dies down over the wall's animation.
    void carrier_step(double dt) override;
};

}  // namespace vethrim
