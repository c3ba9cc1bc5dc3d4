/*
 * Fits the base area into a window, centred on whole pixels.
 */
#include "platform/Viewport.h"

#include <algorithm>
#include <cmath>

namespace plat {

Viewport compute_viewport(int window_w, int window_h, const eng::WindowSettings& s) {
    Viewport v;
    v.window_w = std::max(1, window_w);
    v.window_h = std::max(1, window_h);
    // The smaller ratio wins, so the whole area stays visible, with bars on the other axis.
    v.scale = s.stretch_mode == 0 ? 1.0f : std::min(v.window_w / kBaseWidth, v.window_h / kBaseHeight);
    v.ox = std::floor((v.window_w - kBaseWidth * v.scale) * 0.5f);
    v.oy = std::floor((v.window_h - kBaseHeight * v.scale) * 0.5f);
    // A non-finite setting falls back to 1 before rounding.
    float shrink = std::isfinite(s.image_scale) ? s.image_scale : 1.0f;
    v.shrink = std::clamp(static_cast<int>(std::lround(shrink)), 1, 8);
    return v;
}

}  // namespace plat
