/*
 * Measures text by laying it out in whole window pixels and dividing the result by the scale, so
 * sizes come back in base-picture units. Plain and rich text share one path.
 */
#include "platform/FontMetrics.h"

#include <algorithm>
#include <cmath>

namespace plat {

FontMetrics::FontMetrics(const std::string& asset_dir) : text_(nullptr, asset_dir) {}

eng::Vec2 FontMetrics::measure(const std::string& text, float size, float wrap_width) const {
    return measure_with(text, false, size, wrap_width);
}

eng::Vec2 FontMetrics::measure_rich(const std::string& text, float size, float wrap_width) const {
    return measure_with(text, true, size, wrap_width);
}

eng::Vec2 FontMetrics::measure_with(const std::string& text, bool rich, float size, float wrap_width) const {
    // The painter's own rounding: the size and the wrap in whole window pixels.
    int px = static_cast<int>(std::lround(size * scale_));
    // A wrap of 0 stands for no wrapping, so a tiny positive width is kept at 1 or more.
    int wrap = wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width * scale_))) : 0;
    const TextRenderer::Block* b =
        px >= 3 ? text_.layout(text, rich, px, wrap, [](const std::string&, float line_h) {
            return eng::Vec2{line_h, line_h};
        })
                : nullptr;
    // Sizes below 3 pixels, or a layout that fails, use the base class's measure.
    if (!b) return eng::TextMetrics::measure(text, size, wrap_width);
    return {b->width / scale_, b->height / scale_};
}

}  // namespace plat
