// How large a text comes out, for laying menus out around it. The platform
// installs one that measures with the real font at the size the window shows
// it; headless runs keep this estimate, which errs on the wide side.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace eng {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width and height in base-picture pixels of the text at `size`, wrapped at
    // `wrap_width` when that is above 0 (lines also break at "\n").
    virtual Vec2 measure(const std::string& text, float size, float wrap_width = 0) const;
    // The largest size up to `size` (and no smaller than `smallest`) at which the
    // text fits the box; a box side of 0 does not limit.
    float fitting_size(const std::string& text, float size, Vec2 box, bool wrap, float smallest) const;
};

const TextMetrics& text_metrics();
// Not owned; null puts the estimate back.
void set_text_metrics(const TextMetrics* m);

}  // namespace eng
