// What every hero's placeholder look is built from: sprites and particle
// emitters described in one statement each, the moment of the hero's
// animation it poses for, the squash of a landing and the eased pose.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

using eng::kPi;
using eng::ramp;

// An emitter's set-up; what it leaves out keeps these values.
struct Emission {
    int amount = 16;
    double lifetime = 0.6;
    eng::Vec2 position{}, box{};
    eng::Vec2 direction{0, -1};
    float spread = 0.6f;
    float speedmin = 60, speedmax = 140;
    eng::Vec2 gravity{0, 200};
    float sizestart = 6, sizeend = 0;
    eng::Color from{1, 1, 1, 1}, to{1, 1, 1, 0};
    int z = 0;
    bool oneshot = false, square = false, emitting = false;
};

// A placeholder sprite part.
struct Part {
    eng::PlaceholderShape shape = eng::PlaceholderShape::Box;
    eng::Vec2 size{32, 32};
    eng::Color color{1, 1, 1, 1}, outline{0, 0, 0, 0};
    int z = 0;
    eng::Vec2 offset{};
    bool visible = true;
};

eng::Sprite* add_part(eng::Node& owner, const char* name, const Part& p);
eng::ParticleEmitter* add_emitter(eng::Node& owner, const char* name, const Emission& e);

class HeroLook : public eng::Node {
public:
    HeroLook() : eng::Node("Look") {}
    void _process(double dt) final;

protected:
    // The hero at this frame, as every look reads it.
    struct Moment {
        Character* hero;
        eng::Sprite* body;
        float face;  // +1 right, -1 left
        const std::string& animation;
        double t;  // 0 to 1 through the animation
        bool attacking, dead;
    };
    // Poses the look for the moment, every frame the hero has a body.
    virtual void Pose(const Moment& m, double dt) = 0;

    // The landing squash, from 1 as the feet meet the floor down to 0 over
    // `duration`. Looks whose attacks hold it keep it while they attack; the
    // others do not start one in an attack.
    float landing(bool airborne, bool attacking, double dt, double duration, bool attacksholdit);

    // Eases the body toward a pose; a dead body falls slower.
    static void ease_body(eng::Sprite& body, eng::Vec2 stretch, float rotation, float ease, bool dead, double dt);

    eng::Sprite* part(const char* name, const Part& p) { return add_part(*this, name, p); }
    eng::ParticleEmitter* emitter(const char* name, const Emission& e) { return add_emitter(*this, name, e); }

private:
    bool wasairborne_ = false;
    double landsquash_ = 0;
};

}  // namespace vethrim
