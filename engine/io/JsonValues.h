// Small readers of JSON values that content files share.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

// [x, y]; false (and `out` untouched) for anything else.
inline bool read_vec(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace eng
