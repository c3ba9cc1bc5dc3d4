/*
 * Turns strings into measured, placed pieces and into textures. layout breaks a text into pieces
 * without drawing it, while run and dressed render one string each, dressed building its picture
 * from the white pixels that run keeps. Fonts, layouts and textures are cached, the last two under
 * string keys that spell out what shaped them. end_frame belongs once at the end of a frame: it
 * moves the clock that ages cached items and restarts the count that tells equal dressed runs
 * apart. Without a font file, layout and run answer null.
 */
#include "platform/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"

namespace plat {

namespace {
// The first existing file wins, the asset folder before the system ones. Passing an error_code
// makes an unreadable path count as not found instead of throwing.
std::string find_font(const std::string& asset_dir) {
    const std::string candidates[] = {
        asset_dir.empty() ? std::string() : asset_dir + "/fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    for (auto& c : candidates) {
        std::error_code ec;
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) return c;
    }
    return {};
}

// Words with the spaces after them, so a line can break between them.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t end = s.find(' ', i);
        // The last word may have no space after it, so the string's end stands in. "a  b" gives "a
        // " and "b", and a leading space becomes a piece of its own.
        if (end == std::string::npos) end = s.size();
        while (end < s.size() && s[end] == ' ') ++end;
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

// Clamping comes first so the cast cannot wrap; 0.5 gives 127.5, rounded to 128.
Uint8 u8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Alpha is left out on purpose: a fading label keeps its key, and dressed compares the alphas
// through made_for.
std::string rgb_key(eng::Color c) {
    return std::to_string(u8(c.r)) + "," + std::to_string(u8(c.g)) + "," + std::to_string(u8(c.b)) + "|";
}

// One layer of a dressed run: its coverage, placed, and its colour.
struct Layer {
    const float* under;
    float r, g, b, a;
};

// The pixel `i` of a dressed run, its layers laid over each other (premultiplied);
// a layer that does not reach it leaves it as it is, and one no layer reaches stays clear.
uint32_t dressed_pixel(const Layer* layers, int count, size_t i) {
#if defined(__SSE2__)
    // The four channels side by side, each lane the same arithmetic as one alone.
    __m128 v = _mm_setzero_ps();
    for (int l = 0; l < count; ++l) {
        const Layer& layer = layers[l];
        if (layer.under[i] == 0) continue;
        const __m128 k = _mm_set1_ps(layer.under[i] * layer.a);
        // Lanes run blue, green, red, alpha, the byte order of an ARGB8888 word in little-endian
        // memory. Each moves towards its target by k; alpha's target is 1, so it gathers total
        // cover. White at k 0.5 over nothing leaves 0.5 in all four.
        v = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(_mm_setr_ps(layer.b, layer.g, layer.r, 1), v), k));
    }
    const float a = _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3)));
    // Must come before the division below, which has no answer for a clear pixel.
    if (a <= 0) return 0;
    const float inv = 1 / a;
    // SDL's plain blend multiplies by alpha itself, so the colours are divided by it here. 0.5
    // white at alpha 0.5 becomes 1 again, while alpha keeps its 0.5. The minimum catches rounding
    // just above 1.
    const __m128 unmixed = _mm_min_ps(_mm_mul_ps(v, _mm_setr_ps(inv, inv, inv, 1)), _mm_set1_ps(1));
    // The conversion truncates, so adding 0.5 first rounds to nearest: alpha 0.5 gives 128.
    const __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unmixed, _mm_set1_ps(255)), _mm_set1_ps(0.5f)));
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    float r = 0, g = 0, b = 0, a = 0;
    for (int l = 0; l < count; ++l) {
        const Layer& layer = layers[l];
        if (layer.under[i] == 0) continue;
        const float k = layer.under[i] * layer.a;
        r += (layer.r - r) * k;
        g += (layer.g - g) * k;
        b += (layer.b - b) * k;
        a += (1 - a) * k;
    }
    auto byte = [](float v) { return static_cast<uint32_t>(std::min(v, 1.0f) * 255 + 0.5f); };
    const float inv = a > 0 ? 1 / a : 0;
    return a <= 0 ? 0 : (byte(a) << 24) | (byte(r * inv) << 16) | (byte(g * inv) << 8) | byte(b * inv);
#endif
}

// The dressed run's pixels: its layers (rim, shadow, words) laid over each
// other from the run's coverage, as blending them one after another would.
void dress_pixels(const SDL_Surface* coverage, const TextRenderer::Dress& d, SDL_Surface* out) {
    // The coverage with room around it for the farthest layer, so no sample falls outside.
    const int m = d.margin(), pad = 2 * m, pw = coverage->w + 2 * pad;
    // The output reaches m past the run on each side and a layer's shift can reach m further,
    // hence 2m of zeros all round. With m = 2 the run starts at column 4 of this buffer.
    std::vector<float> cover(static_cast<size_t>(pw) * (coverage->h + 2 * pad), 0.0f);
    for (int y = 0; y < coverage->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(coverage->pixels) + y * coverage->pitch);
        float* to = &cover[static_cast<size_t>(y + pad) * pw + pad];
        // Just the alpha byte is read, so the colour of the source run has no effect.
        for (int x = 0; x < coverage->w; ++x) to[x] = (row[x] >> 24) * (1.0f / 255);
    }
    // Room for the most there can be: four rim copies, one shadow and one fill.
    Layer layers[6];
    int count = 0;
    auto lay = [&](int dx, int dy, eng::Color c) {
        // Points at the sample under output pixel (0, 0) for a layer shifted by (dx, dy). With m =
        // 2 and dx = 2 it starts at column 0, so the run's first column, 4, lands on output column
        // 4: margin plus shift. Colours pass through u8 so the pixels depend on the same rounded
        // values as the cache key.
        layers[count++] = {&cover[static_cast<size_t>((m - dy) * pw + (m - dx))], u8(c.r) / 255.0f, u8(c.g) / 255.0f,
                           u8(c.b) / 255.0f, u8(c.a) / 255.0f};
    };
    // Laid bottom to top: the shadow covers the rim and the fill covers both.
    if (d.rim > 0)
        for (auto [dx, dy] : {std::pair{-d.rim, 0}, std::pair{d.rim, 0}, std::pair{0, -d.rim}, std::pair{0, d.rim}})
            lay(dx, dy, d.outline);
    if (d.shadow_offset > 0) lay(d.shadow_offset, d.shadow_offset, d.shadow);
    lay(0, 0, d.fill);
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        // The index steps by the buffer's width pw, not the output's, so that one index fits every
        // layer's pointer.
        for (int x = 0; x < out->w; ++x) row[x] = dressed_pixel(layers, count, static_cast<size_t>(y) * pw + x);
    }
}

std::string rstrip(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::string& asset_dir) : renderer_(renderer) {
    // On failure font_file_ stays empty, which makes font answer null from then on.
    if (TTF_Init() != 0) {
        eng::log_warn(std::string("fonts unavailable, texts are not drawn: ") + TTF_GetError());
        return;
    }
    font_file_ = find_font(asset_dir);
    if (font_file_.empty()) eng::log_warn("DejaVu Sans not found, texts are not drawn");
}

TextRenderer::~TextRenderer() {
    runs_.clear();
    // Fonts have to be closed before TTF_Quit; a null entry is a size that failed to open.
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

// Opens each size once and keeps it until the destructor. Sizes are clamped first, so 2 and 4
// share one font.
TTF_Font* TextRenderer::font(int px) {
    if (font_file_.empty()) return nullptr;
    px = std::clamp(px, 4, 400);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_file_.c_str(), px);
    if (!f) eng::log_warn_once("font:" + font_file_, "cannot open font '" + font_file_ + "': " + TTF_GetError());
    else TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so it is not tried again on each call.
    fonts_[px] = f;
    return f;
}

float TextRenderer::measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Works in two passes: the first breaks the runs into pieces by adding up word widths, the second
// measures the joined pieces and places them. The block belongs to layouts_, and end_frame may
// drop it. image_size is asked only when the layout is built.
const TextRenderer::Block* TextRenderer::layout(const std::string& text, bool rich, int px, int wrap_px,
                                                const ImageSize& image_size) {
    TTF_Font* f = font(px);
    if (!f) return nullptr;
    // The text goes last, so a "|" inside it cannot be taken for one of the separators before it.
    std::string key = std::string(rich ? "R" : "P") + std::to_string(px) + "|" + std::to_string(wrap_px) + "|" + text;
    auto it = layouts_.find(key);
    if (it != layouts_.end()) {
        it->second.used = frame_;
        return &it->second;
    }

    Block b;
    const float line_h = static_cast<float>(TTF_FontLineSkip(f));
    const float font_h = static_cast<float>(TTF_FontHeight(f));
    std::vector<TextRun> runs;
    if (rich) runs = parse_rich_text(text);
    else runs.push_back(TextRun{false, text, {}, false, 0, 0});

    int line = 0;
    float x = 0;
    auto new_line = [&] {
        // Spaces at a break are cut, but only from a piece on the line being closed; after a blank
        // line the last piece belongs to an earlier one.
        if (!b.pieces.empty() && !b.pieces.back().image && b.pieces.back().line == line)
            b.pieces.back().text = rstrip(b.pieces.back().text);
        ++line;
        x = 0;
    };
    auto add_words = [&](const std::string& s, const TextRun& run) {
        Piece* last = b.pieces.empty() ? nullptr : &b.pieces.back();
        // Neighbouring words of one colour join into a single piece, so they can be drawn as one
        // run. A picture or a new line ends the joining.
        if (last && !last->image && last->line == line && last->colored == run.colored && last->color == run.color) {
            last->text += s;
        } else {
            Piece p;
            p.text = s;
            p.color = run.color;
            p.colored = run.colored;
            p.line = line;
            b.pieces.push_back(std::move(p));
        }
    };
    for (auto& run : runs) {
        if (run.image) {
            // Given sizes are meant for 24 px text and scale with it: width 48 at px 12 becomes
            // 24. Without a height the picture is square.
            eng::Vec2 size = run.image_width > 0
                                 ? eng::Vec2{run.image_width * px / 24.0f,
                                             (run.image_height > 0 ? run.image_height : run.image_width) * px / 24.0f}
                                 : image_size(run.text, font_h);
            // The x > 0 test keeps a picture wider than the wrap from leaving an empty line above
            // it.
            if (wrap_px > 0 && x > 0 && x + size.x > wrap_px) new_line();
            Piece p;
            p.image = true;
            p.text = run.text;
            p.w = size.x;
            p.h = size.y;
            p.line = line;
            b.pieces.push_back(p);
            x += size.x;
            continue;
        }
        size_t start = 0;
        while (start <= run.text.size()) {
            size_t nl = run.text.find('\n', start);
            std::string segment = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (wrap_px <= 0) {
                if (!segment.empty()) add_words(segment, run);
                x += measure(f, segment);
            } else {
                for (auto& w : words(segment)) {
                    // Trailing spaces may hang over the edge. At x = 60 with wrap 100, a 38 px
                    // word with a 5 px space fits at 98, and x moves on to 103, so the next word
                    // wraps.
                    float ww = measure(f, rstrip(w));
                    if (x > 0 && x + ww > wrap_px) new_line();
                    add_words(w, run);
                    x += measure(f, w);
                }
            }
            if (nl == std::string::npos) break;
            new_line();
            start = nl + 1;
        }
    }

    // Final places from the measured pieces.
    b.line_widths.assign(static_cast<size_t>(line) + 1, 0.0f);
    for (auto& p : b.pieces) {
        float& lw = b.line_widths[static_cast<size_t>(p.line)];
        if (!p.image) {
            // Measured again as a whole, since kerning can make joined words differ from the sum
            // of their widths.
            p.w = measure(f, p.text);
            p.h = font_h;
        }
        p.x = lw;
        // Pictures are centred on the font's height: one 30 high in a 20 px font starts 5 px above
        // its line, and lines do not grow for it.
        p.y = p.line * line_h + (p.image ? (font_h - p.h) * 0.5f : 0);
        lw += p.w;
    }
    // Trailing spaces do not count for centring.
    for (auto& p : b.pieces)
        if (!p.image) {
            float trimmed = measure(f, rstrip(p.text));
            float& lw = b.line_widths[static_cast<size_t>(p.line)];
            if (p.x + p.w >= lw - 0.5f) lw -= p.w - trimmed;
        }
    b.width = b.line_widths.empty() ? 0 : *std::max_element(b.line_widths.begin(), b.line_widths.end());
    b.height = (line + 1) * line_h;
    b.used = frame_;
    // Map elements do not move when the table grows, so the pointer holds until the entry is
    // erased.
    return &layouts_.emplace(std::move(key), std::move(b)).first->second;
}

const MadeTextures::Entry* TextRenderer::run(const std::string& text, int px, eng::Color color) {
    SDL_Color fg{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    std::string key = std::to_string(px) + "|" + std::to_string(fg.r) + "," + std::to_string(fg.g) + "," +
                      std::to_string(fg.b) + "," + std::to_string(fg.a) + "|" + text;
    if (auto* e = runs_.find(key)) return e;
    TTF_Font* f = font(px);
    if (!f || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), fg);
    if (!s) return nullptr;
    // A white run's pixels stay: dressed runs are made from them.
    const bool white = fg.r == 255 && fg.g == 255 && fg.b == 255 && fg.a == 255;
    // add takes the surface over whether or not it succeeds, so it is not freed here.
    return runs_.add(renderer_, key, s, SDL_BLENDMODE_BLEND, white);
}

const MadeTextures::Entry* TextRenderer::dressed(const std::string& text, int px, const Dress& dress) {
    std::string key = std::to_string(px) + "|" + rgb_key(dress.fill) + rgb_key(dress.outline) + rgb_key(dress.shadow) +
                      std::to_string(dress.rim) + "," + std::to_string(dress.shadow_offset) + "|" + text;
    // The first use in a frame gets "#0", the next "#1". Sharing one picture would let a second
    // label with other alphas repaint the one already handed out.
    key += "#" + std::to_string(dressed_this_frame_[key]++);
    // Bit 24 is a marker that keeps the value from equalling made_for's initial 0, even with all
    // alphas 0. Fill 255, outline 128 and shadow 0 give 0x1FF8000.
    const uint64_t alphas = (uint64_t{1} << 24) | (uint64_t{u8(dress.fill.a)} << 16) |
                            (uint64_t{u8(dress.outline.a)} << 8) | u8(dress.shadow.a);
    MadeTextures::Entry* e = dressed_.find(key);
    if (e && e->made_for == alphas) return e;
    const MadeTextures::Entry* white = run(text, px);
    if (!white || !white->surface) return nullptr;
    const int m = dress.margin();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, white->w + 2 * m, white->h + 2 * m, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    dress_pixels(white->surface, dress, out);
    if (e) {
        // The key fixes text, size, rim and shadow offset, so the new pixels have the old
        // texture's dimensions. On this path the surface is still ours to free; in the other, add
        // takes it.
        SDL_UpdateTexture(e->texture, nullptr, out->pixels, out->pitch);
        SDL_FreeSurface(out);
    } else {
        e = dressed_.add(renderer_, key, out, SDL_BLENDMODE_BLEND);
        if (!e) return nullptr;
    }
    e->made_for = alphas;
    return e;
}

void TextRenderer::end_frame(size_t max_bytes) {
    ++frame_;
    dressed_this_frame_.clear();
    runs_.end_frame(1500, 240, max_bytes);
    dressed_.end_frame(1500, 240, max_bytes);
    // Small caches are not swept at all. Past 2000 layouts, at frame 1000 one last used at 759
    // goes and one used at 760 stays.
    if (layouts_.size() > 2000)
        std::erase_if(layouts_, [&](auto& kv) { return frame_ - kv.second.used > 240; });
}

}  // namespace plat
