/*
 * Turns hex colour text into a Color by reading digit pairs into slots held as alpha, red, green,
 * blue, answering the fallback for a wrong length or a pair that stoul rejects.
 */
#include "engine/core/Math.h"

namespace eng {

Color Color::from_hex(const std::string& hex, Color fallback, bool alpha_last) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    if (h.size() != 6 && h.size() != 8) return fallback;
    unsigned v[4] = {255, 0, 0, 0};
    auto byte = [&](size_t i, unsigned& out) {
        try {
            out = static_cast<unsigned>(std::stoul(h.substr(i, 2), nullptr, 16));
            return true;
        } catch (...) {
            return false;
        }
    };
    // Six digits leave alpha at 255, so opaque. With the default order "#80ff0000" gives alpha 128
    // and red 255.
    if (h.size() == 6) {
        if (!byte(0, v[1]) || !byte(2, v[2]) || !byte(4, v[3])) return fallback;
    } else if (alpha_last) {
        if (!byte(0, v[1]) || !byte(2, v[2]) || !byte(4, v[3]) || !byte(6, v[0])) return fallback;
    } else {
        if (!byte(0, v[0]) || !byte(2, v[1]) || !byte(4, v[2]) || !byte(6, v[3])) return fallback;
    }
    return from_rgba8(uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[0]));
}

}  // namespace eng
