// JSON as the content readers take it. Every number is bounded so that no
// reader meets one it cannot hold, and the nesting is bounded so that no walk
// over a document runs out of stack.
#pragma once
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Reals (and whole numbers written as reals) within this size fit a float and an int.
inline constexpr double kMaxContentReal = 1e9;
// Whole numbers go up to 2^32 - 1: Tiled keeps flip flags in the top bits of a tile id.
inline constexpr double kMaxContentWhole = 4294967295.0;
inline constexpr int kMaxContentDepth = 64;

// A JSON number as T when T holds it, or nothing: reals must be finite and
// within kMaxContentReal; whole-number types take values in their range only,
// and reals with a fraction only when `truncate` allows (toward zero).
template <class T>
std::optional<T> json_number(const nlohmann::json& v, bool truncate = false) {
    if (!v.is_number()) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<T>::max())) return std::nullopt;
            return T(u);
        }
        if (v.is_number_integer()) {
            auto i = v.get<int64_t>();
            if (i < int64_t(std::numeric_limits<T>::min()) ||
                (i > 0 && uint64_t(i) > uint64_t(std::numeric_limits<T>::max())))
                return std::nullopt;
            return T(i);
        }
        double d = v.get<double>();
        if (truncate) d = std::trunc(d);
        if (!(d >= double(std::numeric_limits<T>::min()) && d < double(std::numeric_limits<T>::max()) + 1.0) ||
            d != std::floor(d))
            return std::nullopt;
        return T(d);
    } else {
        double d = v.get<double>();
        if (!(std::fabs(d) <= kMaxContentReal)) return std::nullopt;
        return T(d);
    }
}

// The document, or nothing with `error` naming the fault (and the field, for a number out of range).
std::optional<nlohmann::json> parse_content_json(std::string_view text, std::string& error);

// The fault behind an exception a reader threw, naming the field when the exception does.
std::string describe_content_error(const std::exception& e);

}  // namespace eng
