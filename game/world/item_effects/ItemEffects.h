// The short-lived world objects items, mutations and a boss attack create:
// a lightning strike, a sweeping laser, a crow totem, a falling star, a thrown
// shuriken, a powder blast, a flame lash, an orbiting spirit and a death
// explosion. Each is made under the world director from its prefab and set up
// once it is in the world; those that deal damage report through `Damage` to
// their source's Attack_Damage, so a freed source deals nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "game/carriers/Carrier.h"
#include "game/carriers/CarrierClasses.h"

namespace vethrim {

class SoundNode;

// Shared parts: named areas that look for hurt boxes, and a one-shot burst.
class ItemEffect : public Carrier {
public:
    using Carrier::Carrier;

protected:
    eng::Area* add_area(const std::string& name, float radius);
    eng::Timer* add_timer(const std::string& name, double seconds, bool one_shot = true);
    static void burst(eng::ParticleEmitter* e);
};

class Lightning : public ItemEffect {
public:
    Lightning();
    double totaldamage = 0;
    bool struck = false;
    double boltfade = 0;  // seconds since the bolt appeared
    eng::Timer* DelayTimer = nullptr;
    eng::Timer* DamageTimer = nullptr;
    eng::Timer* ChangeTimer = nullptr;
    eng::Area* InteractArea = nullptr;
    eng::ParticleEmitter* Warning = nullptr;
    eng::ParticleEmitter* WarningGlow = nullptr;
    eng::ParticleEmitter* Explosion = nullptr;
    SoundNode* Sound = nullptr;
    // Strike points relative to the strike, y downward; the last is (0, 0).
    std::vector<eng::Vec2> bolt;
    std::vector<std::vector<eng::Vec2>> branches;

    // Without a source the strike stays inert.
    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       eng::Vec2 targetposition, double totaldamage);
    void Make_Bolt();
    void list_fields(std::vector<CarrierField>& out) override;
    void _draw(eng::DrawList& out) override;

protected:
    void carrier_step(double dt) override;

private:
    void strike();
    bool hit_pending_ = false;
};

class Laser : public ItemEffect {
public:
    Laser();
    bool rotating = true, manualposition = false, manualduration = false, manualtick = false;
    double totaldamage = 0;
    double length = 1400;
    double duration = 1.8;
    int direction = 1;
    bool casting = false;
    double beamwidth = 0;
    int ticks = 0;
    eng::Vec2 beamend;  // relative to the origin
    eng::Timer* AttackDuration = nullptr;
    eng::Timer* AttackTick = nullptr;
    eng::Area* HitBox = nullptr;
    eng::ParticleEmitter* CastingParticles = nullptr;
    eng::ParticleEmitter* BeamParticles = nullptr;
    eng::ParticleEmitter* CollisionSparks = nullptr;
    SoundNode* Sound = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       double totaldamage, eng::Vec2 targetposition, eng::Vec2 summonposition, double duration);
    void disable_attack();
    void list_fields(std::vector<CarrierField>& out) override;
    void _draw(eng::DrawList& out) override;

protected:
    void carrier_step(double dt) override;
    void on_despawn() override;

private:
    void start_attack();
    void set_casting(bool on);
    void tick();
    void cast_beam();
    eng::Vec2 target_;
    bool start_pending_ = false;
    double widthfrom_ = 0, widthto_ = 0, widthtime_ = 0, widthlen_ = 0;
};

class CrowTotem : public ItemEffect {
public:
    CrowTotem();
    int bleedstacks = 0, freezingstacks = 0, poisonstacks = 0, burnstacks = 0;
    double burndamage = 0;
    double radius = 100;
    bool armed = false;
    eng::Area* InteractArea = nullptr;
    eng::Timer* TargetTimer = nullptr;
    eng::ParticleEmitter* Cast = nullptr;
    SoundNode* Sound = nullptr;
    eng::Handle<Character> lasttarget;

    void Set_Variables(int bleedstacks, int freezingstacks, int poisonstacks, int burnstacks, double sourceburndamage,
                       Character* source, eng::Vec2 summonposition);
    void list_fields(std::vector<CarrierField>& out) override;
    void _draw(eng::DrawList& out) override;

private:
    void target_tick();
};

class FallingStar : public ItemEffect {
public:
    FallingStar();
    double totaldamage = 0;
    double fallspeed = 1200, height = 1000, spread = 500, landingreach = 64;
    bool falling = false, exploded = false;
    eng::Vec2 location;
    eng::Area* ExplosionArea = nullptr;
    eng::Timer* ExplosionTimer = nullptr;  // the explosion's damage frame
    eng::Timer* LifetimeTimer = nullptr;
    eng::ParticleEmitter* Trail = nullptr;
    eng::ParticleEmitter* ExplosionParticles = nullptr;
    SoundNode* Sound = nullptr;

    void Set_Variables(double totaldamage, Character* source, eng::Vec2 location);
    void Explode() override;
    void Damage_Signal();
    void list_fields(std::vector<CarrierField>& out) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;
    void on_despawn() override;

private:
    std::vector<eng::Handle<Character>> struck_;
};

class ThrownShuriken : public ItemEffect {
public:
    ThrownShuriken();
    double speed = 600, drop = 100, spin = 720;
    bool stopped = false;
    eng::Timer* Timer = nullptr;
    eng::ParticleEmitter* Trail = nullptr;
    eng::ParticleEmitter* Blood = nullptr;
    SoundNode* HitSound = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       int directionmod, double totaldamage);
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;
    void on_despawn() override;

private:
    void stop();
    std::vector<eng::Handle<Character>> struck_;
};

class PowderBlast : public ItemEffect {
public:
    PowderBlast();
    bool exploded = false;
    eng::Area* InteractionArea = nullptr;
    eng::Timer* Timer = nullptr;   // after the blast, until it goes
    eng::Timer* Timer2 = nullptr;  // the fuse
    eng::ParticleEmitter* ExplosionParticles = nullptr;
    eng::ParticleEmitter* AreaParticles = nullptr;
    SoundNode* Sound = nullptr;

    void Set_Position(double x, double y, Character* source, double damage = 0.6);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;

private:
    eng::Handle<Character> pending_;
};

class FlameLash : public ItemEffect {
public:
    FlameLash();
    double speed = 600, steer = 0.1, arrival = 10;
    bool arrived = false;
    eng::Vec2 endpoint;
    eng::ParticleEmitter* Flames = nullptr;

    void Set_Variables(Character* target);
    void list_fields(std::vector<CarrierField>& out) override;

protected:
    void carrier_step(double dt) override;
};

class Spirit : public ItemEffect {
public:
    Spirit();
    double attackcooldown = 3.0, positionfloatamplitude = 10.0, positionfloatfrequency = 2.0, followweight = 0.04;
    bool manualfire = false, aiming = true, spriterotation = false;
    double spriterotationspeed = 90;
    eng::Vec2 restoffset;
    std::string attackstring;
    eng::Handle<Character> owner;
    eng::Area* DetectionArea = nullptr;
    eng::Timer* AttackTimer = nullptr;
    eng::ParticleEmitter* Glow = nullptr;
    // The offset from the owner and, when aiming, the target's position.
    eng::Signal<eng::Vec2, eng::Vec2> fireprojectile;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* source,
                       const std::string& attackstring);
    void Manual_Fire();
    void list_fields(std::vector<CarrierField>& out) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    void carrier_step(double dt) override;

private:
    bool fire();
    double bobtime_ = 0, bobfrom_ = 0;
    bool placed_ = false;
};

class DeathExplosion : public ItemEffect {
public:
    DeathExplosion();
    double totaldamage = 0;
    bool exploded = false;
    eng::Area* ExplosionArea = nullptr;
    eng::Timer* ExplodeTimer = nullptr;
    eng::Timer* RemoveTimer = nullptr;
    eng::ParticleEmitter* Warning = nullptr;
    eng::ParticleEmitter* ExplosionParticles = nullptr;
    SoundNode* Sound1 = nullptr;
    SoundNode* Sound2 = nullptr;

    void Set_Variables(double proc, double damagemod, double weight, double knockback, Character* damagesource,
                       double totaldamage, eng::Vec2 startposition);
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;
    void _draw(eng::DrawList& out) override;
};

// Lightning, Laser, CrowTotem, FallingStar, Shuriken, PowderBlast, FlameLash, Spirit, DeathExplosion.
void register_item_effect_classes();

// The prefab's effect object added under `world`, or null (with a warning) when
// the world is gone or the prefab does not hold that kind.
template <class Kind>
Kind* spawn_item_effect(eng::Node* world, const std::string& path, const char* kind_name) {
    return spawn_carrier<Kind>(world, path, kind_name);
}

}  // namespace vethrim
