/*
 * Turns tagged label text into a flat list of runs in one pass from left to right. parse_rich_text
 * keeps the open colours on a stack, so plain text takes the innermost one, while append_text
 * joins neighbours that look alike. Picture tags become runs of their own.
 */
#include "platform/RichText.h"

#include <cstdlib>

namespace plat {

namespace {
constexpr const char* kDropped[] = {"b", "i", "u", "s", "center", "left", "right", "fill", "indent",
                                    "url", "wave", "shake", "rainbow", "tornado", "fade", "code"};

struct Named {
    const char* name;
    eng::Color color;
};
constexpr Named kNamed[] = {
    {"white", {1, 1, 1}},        {"black", {0, 0, 0}},          {"red", {1, 0.25f, 0.25f}},
    {"green", {0.3f, 0.9f, 0.35f}}, {"blue", {0.35f, 0.55f, 1}}, {"yellow", {1, 0.92f, 0.3f}},
    {"orange", {1, 0.6f, 0.2f}}, {"purple", {0.7f, 0.4f, 1}},  {"aqua", {0.3f, 0.95f, 0.95f}},
    {"gray", {0.6f, 0.6f, 0.6f}}, {"gold", {1, 0.8f, 0.3f}},
};

eng::Color parse_color(const std::string& v, eng::Color fallback) {
    for (auto& n : kNamed)
        if (v == n.name) return n.color;
    return eng::Color::from_hex(v, fallback);
}

bool is_dropped(const std::string& tag) {
    // Strips the slash and the value, so "/url" and "url=x" both match "url"; the caller rules out
    // an empty tag.
    std::string name = tag.substr(tag[0] == '/' ? 1 : 0);
    if (auto eq = name.find('='); eq != std::string::npos) name = name.substr(0, eq);
    for (auto* d : kDropped)
        if (name == d) return true;
    return false;
}

void append_text(std::vector<TextRun>& out, const std::string& s, const std::vector<eng::Color>& colors) {
    if (s.empty()) return;
    bool colored = !colors.empty();
    eng::Color c = colored ? colors.back() : eng::Color();
    // Joining means a dropped tag leaves no seam: "a[b]b[/b]" gives the single run "ab".
    if (!out.empty() && !out.back().image && out.back().colored == colored && out.back().color == c) {
        out.back().text += s;
        return;
    }
    TextRun r;
    r.text = s;
    r.color = c;
    r.colored = colored;
    out.push_back(std::move(r));
}
}  // namespace

std::vector<TextRun> parse_rich_text(const std::string& text) {
    std::vector<TextRun> out;
    std::vector<eng::Color> colors;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('[', i);
        if (open == std::string::npos) {
            append_text(out, text.substr(i), colors);
            break;
        }
        append_text(out, text.substr(i, open - i), colors);
        size_t close = text.find(']', open);
        // An opening bracket without a closing one is plain text to the end.
        if (close == std::string::npos) {
            append_text(out, text.substr(open), colors);
            break;
        }
        std::string tag = text.substr(open + 1, close - open - 1);
        i = close + 1;
        if (tag.rfind("color=", 0) == 0) {
            // The enclosing colour is the fallback, and pushing keeps it for when this tag closes.
            colors.push_back(parse_color(tag.substr(6), colors.empty() ? eng::Color() : colors.back()));
        } else if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "img" || tag.rfind("img=", 0) == 0) {
            // The path is taken raw, so brackets inside it are not tags; without an end tag the
            // rest of the text is the path.
            size_t end = text.find("[/img]", i);
            TextRun r;
            r.image = true;
            r.text = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            // "img=64x32" reads 64, stops at the x and reads 32; "img=64" leaves the height 0.
            if (tag.size() > 4) {
                char* rest = nullptr;
                r.image_width = std::strtof(tag.c_str() + 4, &rest);
                r.image_height = (rest && (*rest == 'x' || *rest == 'X')) ? std::strtof(rest + 1, nullptr) : 0;
            }
            out.push_back(std::move(r));
            i = end == std::string::npos ? text.size() : end + 6;
        } else if (!tag.empty() && is_dropped(tag)) {
            // formatting this painter does not do
        } else {
            // An empty "[]" lands here as well and stays visible.
            append_text(out, "[" + tag + "]", colors);
        }
    }
    return out;
}

}  // namespace plat
