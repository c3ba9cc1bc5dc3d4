// A floating number over a hit: rises, fades and frees itself. Its flag picks
// the colour (critical, double critical, heal or the tick's status).
#pragma once
#include <string>

#include "engine/core/Node.h"

namespace vethrim {

class HitNumber : public eng::Node {
public:
    HitNumber() : eng::Node("Hit-Number") {}

    std::string text;
    bool crit = false, doublecrit = false, heal = false, bleed = false, burn = false, freeze = false, poison = false;
    double lifetime = 0.8;  // seconds until it is gone
    float rise = 70;        // pixels per second
    double age = 0;

    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
};

// Which flag a hit number carries; at most one.
enum class HitFlag { None, Crit, DoubleCrit, Heal, Bleed, Burn, Freeze, Poison };

// Shows a hit number at a world position under the stage's director (or the
// source's parent outside a stage) while the profile's "damagenumber" is on.
HitNumber* Show_Hit_Number(eng::Node* source, eng::Vec2 position, const std::string& text, HitFlag flag);

}  // namespace vethrim
