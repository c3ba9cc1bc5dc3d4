// A developer's shortcut until the player panel can do it: items and mutations
// granted by key before a run starts, so a stage opens with them held.
#pragma once
#include <string>
#include <vector>

namespace vethrim {

// Each grant is "KEY" (one stack) or "KEY:COUNT" (that many, 0 clears it) of an
// item or a mutation; for an Azul item the count is its tier and 0 empties the
// slot. All are checked before any is applied: on an unknown key or a bad count
// nothing changes and `error` says which grant is wrong.
bool apply_grants(const std::vector<std::string>& grants, std::string& error);

// A grant "elite:TYPE" (commander, diseased, erupting, armored, azulborne) makes
// every prefab placed with --spawn an elite of that type (until the next
// apply_grants); this applies it.
class Character;
void make_dev_elite(Character& c);

}  // namespace vethrim
