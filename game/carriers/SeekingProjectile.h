// A homing carrier: it launches upward with a tilt (or along a given heading),
// picks the nearest other-faction Character its `DetectionArea` sees and
// steers toward it; piercing ones move on to a new target after each hit.
#pragma once
#include "game/carriers/Carrier.h"

namespace vethrim {

class SoundNode;

class SeekingProjectile : public Carrier {
public:
    SeekingProjectile();

    double maxspeed = 1000;
    double seekingweight = 0.1;
    bool collisions = false;
    double launchdirection = -1;
    bool fulltrack = true;
    bool manualposition = false;
    bool rotating = false;
    bool uniquelaunch = false;
    bool piercing = false;
    int pierceamount = 3;
    bool spritesflip = false;

    eng::Vec2 heading, wanted;
    bool tracking = true;
    bool exploded = false;
    eng::Handle<Character> target, previoustarget;

    eng::Area* DetectionArea = nullptr;
    eng::Timer* CheckTarget = nullptr;
    eng::Timer* EndTimer = nullptr;  // "Timer": removal after the explosion
    eng::ParticleEmitter* Trail = nullptr;
    eng::ParticleEmitter* ExplosionParticle = nullptr;
    SoundNode* Sound = nullptr;
    SoundNode* Impact = nullptr;  // heard where it ends, when its prefab names the sound

    // `damage` is the damage modifier, `rawdamage` the fixed damage (`itemdamage`).
    void Set_Variables(double proc, double damage, double weight, double knockback, Character* source,
                       double rawdamage);
    // The aimed start: heading (direction, 0) from a world point.
    void Set_Variables_Special(double proc, double damage, double weight, double knockback, Character* source,
                               double rawdamage, double direction, eng::Vec2 location);
    void Set_Manual_Position(eng::Vec2 location);
    // The nearest live other-faction owner the detection area sees, leaving out `exclude`,
    // those it has pierced and, with `skip_touching`, whatever already overlaps the hit area.
    Character* Find_Target(const Character* exclude = nullptr, bool skip_touching = false) const;
    void Explode() override;
    void list_fields(std::vector<CarrierField>& out) override;
    void _ready() override;

protected:
    void carrier_step(double dt) override;
    void on_area_entered(eng::Area* area) override;
    void on_despawn() override;
    void Check_Target();

private:
    void start(Character* source, double proc, double damagemod, double weight, double knockback, double raw);
    // A piercing seeker passes each Character once: turning back to one it has
    // already gone through would spend its pierces on the same few.
    bool was_pierced(const Character* c) const;
    std::vector<eng::Handle<Character>> pierced_;
    bool search_after_pierce_ = false;
    bool search_pending_ = false;  // the aimed start's first search
    int pending_steps_ = 0;
    float tilt_ = 0;
};

}  // namespace vethrim
