// The Hashashim's placeholder look: a jade body under a dark hood, a crimson
// scarf streaming behind, a curved blade that cuts with each hit, the chakram
// held until it is thrown, a sand ring while it whirls and a shadow streak
// along the path of its strike.
#pragma once
#include <string>

#include "game/characters/players/HeroLook.h"

namespace vethrim {

class HashashimLook : public HeroLook {
public:
    HashashimLook();

    eng::Sprite* Hood = nullptr;
    eng::Sprite* Scarf = nullptr;
    eng::Sprite* Blade = nullptr;
    eng::Sprite* Slash = nullptr;
    eng::Sprite* HeldChakram = nullptr;
    eng::Sprite* Whirl = nullptr;
    eng::Sprite* Whirl2 = nullptr;
    eng::Sprite* Streak = nullptr;

    // The chakram leaves the hand.
    void Throw();
    // The shadow strike went from one world x to another.
    void Dash_Streak(float from, float to);


private:
    void Pose(const Moment& m, double dt) override;
    double spin_ = 0, flutter_ = 0, streakleft_ = 0, thrown_ = 0;
    float streakfrom_ = 0, streakto_ = 0;
    std::string lastanim_;
};

}  // namespace vethrim
