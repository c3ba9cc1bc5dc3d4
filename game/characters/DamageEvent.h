// The damage event every carrier (projectile, effect object, mob attack)
// reports its hits with. A carrier set up with its source copies the source's
// faction and connects its `Damage` event to the source's Attack_Damage; when
// the source has been freed a hit does nothing.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace vethrim {

class Character;

using Targets = std::vector<Character*>;

// attackdamage (0: the source's damage × attackdamagemodifier), targets,
// attackdamagemodifier, knockbackmodifier, hitweight, procweight.
using DamageSignal = eng::Signal<double, Targets, double, double, double, double>;

// The carrier side of the contract, held by every damage carrier.
struct DamageLink {
    DamageSignal Damage;
    int faction = 0;
    eng::Handle<Character> source;

    // Copies the source's faction and ties `Damage` to its Attack_Damage.
    void Set_Source(Character* src);
    // Reports a hit on the targets of another faction whose health is not below 0.
    void Hit(const Targets& targets, double attackdamage, double attackdamagemodifier, double knockbackmodifier,
             double hitweight, double procweight);
};

}  // namespace vethrim
