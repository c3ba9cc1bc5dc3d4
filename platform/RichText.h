// Splits label text with "[color=#rrggbb]..[/color]" and "[img]path[/img]"
// tags into runs. Other well-known formatting tags are dropped; anything else
// in brackets is kept as written.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace plat {

struct TextRun {
    bool image = false;
    std::string text;          // the words, or the picture's asset path
    eng::Color color;          // the run's colour; the label's own when not set
    bool colored = false;
    float image_width = 0, image_height = 0;  // from "[img=WxH]", 0 = fit the line
};

std::vector<TextRun> parse_rich_text(const std::string& text);

}  // namespace plat
