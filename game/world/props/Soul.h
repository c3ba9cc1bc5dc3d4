// A soul flying from a dying mob to its catcher (the altar's gem, or a Soul
// Catcher spirit); on arrival it tells its receiver, by the receiver's method
// name, how much it is worth.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Soul : public eng::Node {
public:
    Soul();

    double speed = 500;
    double steer = 0.2;      // share of the way the velocity turns toward the target each frame
    double arrival = 10;     // px
    bool active = false;
    bool boss = false;
    eng::Vec2 velocity;
    eng::Handle<eng::Node> target;

    eng::Sprite* Sprite = nullptr;
    eng::ParticleEmitter* Trail = nullptr;
    eng::Timer* Timer = nullptr;  // after arrival, until it goes

    // 2 for a boss's soul, else 1.
    eng::Signal<int> Add_Soul;

    void Set_Variables(eng::Node* target, eng::Node* source, eng::Vec2 startlocation, eng::Node* signalconnection,
                       const std::string& signalname, bool boss);

    void _ready() override;
    void _process(double dt) override;
};

}  // namespace vethrim
