/*
 * Estimates text size from fixed proportions of the font size and searches for a size that fits a
 * box. fitting_size() goes through the virtual measure(), so an installed implementation steers it
 * too.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

size_t glyphs_between(const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    // Skips UTF-8 continuation bytes, so a two-byte "é" counts as one glyph.
    for (size_t i = from; i < to; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
}

const TextMetrics g_metrics_estimate;
const TextMetrics* g_metrics = &g_metrics_estimate;

}  // namespace

Vec2 TextMetrics::measure(const std::string& text, float size, float wrap_width) const {
    const float glyph = size * 0.6f, line = size * 1.2f;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    // The <= lets an empty text, or the empty line after a final newline, count as a line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        float w = float(glyphs_between(text, start, end)) * glyph;
        if (wrap_width > 0 && w > wrap_width) {
            lines += int(std::ceil(w / wrap_width));
            widest = wrap_width;
        } else {
            lines += 1;
            widest = std::max(widest, w);
        }
        start = end + 1;
    }
    return {widest, float(std::max(1, lines)) * line};
}

float TextMetrics::fitting_size(const std::string& text, float size, Vec2 box, bool wrap, float smallest) const {
    float s = size;
    while (s > smallest) {
        Vec2 m = measure(text, s, wrap ? box.x : 0);
        // A wrapped text keeps to its width by wrapping; only its height can run over.
        bool fits = (wrap || box.x <= 0 || m.x <= box.x + 0.5f) && (box.y <= 0 || m.y <= box.y + 0.5f);
        if (fits) return s;
        // Rounding down to whole sizes makes each try smaller: 24 goes to 22, then 20.
        s = std::max(smallest, std::floor(s * 0.94f));
    }
    // Returned without being measured, so the text may still overrun the box.
    return smallest;
}

const TextMetrics& text_metrics() { return *g_metrics; }
void set_text_metrics(const TextMetrics* m) { g_metrics = m ? m : &g_metrics_estimate; }

}  // namespace eng
