// A developer's shortcut until the player panel can do it: items and mutations
// granted by key before a run starts, so a stage opens with them held.
#pragma once
#include <string>
#include <vector>

namespace vethrim {

// Each grant is "KEY" (one stack) or "KEY:COUNT" (that many, 0 clears it) of an
// item or a mutation. All are checked before any is applied: on an unknown key
// or a bad count nothing changes and `error` says which grant is wrong.
bool apply_grants(const std::vector<std::string>& grants, std::string& error);

}  // namespace vethrim
