// The buff icon table: every key a `buffUI` event may carry and its icon,
// in the order the game lists them.
#pragma once
#include <string>
#include <vector>

namespace vethrim {

struct BuffPath {
    const char* key;
    const char* icon;
};

const std::vector<BuffPath>& buffspath();
// The icon sprite of a buff key, or an empty string for a key nobody emits.
std::string buff_icon(const std::string& key);

}  // namespace vethrim
