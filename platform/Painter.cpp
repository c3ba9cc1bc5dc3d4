/*
 * Paints one frame's draw list with an SDL renderer. paint fits the picture into the window,
 * clears it, drops what an old stage held, finds where terrain hides the backdrops, draws the
 * backdrops and then the sorted items, and finally trims the caches. A Place turns world or screen
 * coordinates into window pixels. While direct_ holds a surface, several draws write its pixels
 * themselves and must flush SDL's queue first, or the order of painting breaks. Made pictures are
 * cached under string keys, which have to name whatever shaped their pixels.
 */
#include "platform/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/Backdrop.h"
#include "platform/Blend.h"
#include "platform/NineSlice.h"
#include "platform/Placeholder.h"

namespace plat {

using eng::Color;
using eng::Vec2;

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr double kMadeBudget = 16 << 20;  // bytes at 1080p: two screenfuls
constexpr double kTerrainBudget = 8 << 20;  // a screenful at 1080p

// Clamps before rounding, so 0.5 gives 128 and a colour above 1 stops at 255. draw_sprite handles
// that excess separately.
Uint8 u8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Texture sizes for made-up pictures, in steps that keep the cache small
// while small sprites still land pixel for pixel.
int quantize(float v) {
    // Steps of 2 up to 64, of 8 up to 256 and of 32 beyond: 33.2 becomes 34, 100 becomes 104, 300
    // becomes 320. The result lies between 2 and 1024, so callers stretch the picture to the size
    // they really need.
    int n = static_cast<int>(std::ceil(std::fabs(v)));
    if (n <= 64) return std::max(2, (n + 1) & ~1);
    if (n <= 256) return (n + 7) & ~7;
    return std::min(1024, (n + 31) & ~31);
}

// Eight hex digits taken after rounding to bytes, so colours that draw alike share one cache
// entry. Opaque red is "ff0000ff".
std::string color_key(Color c) {
    static const char* hex = "0123456789abcdef";
    std::string out(8, '0');
    const Uint8 v[4] = {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
    for (int i = 0; i < 4; ++i) {
        out[2 * i] = hex[v[i] >> 4];
        out[2 * i + 1] = hex[v[i] & 15];
    }
    return out;
}

// The disc is white and its shape lives in the alpha alone, so one picture serves every colour
// through the texture's colour modulation. The caller gets a new surface, or null when SDL could
// not make one.
SDL_Surface* make_disc(int d, bool glow) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float r = d * 0.5f;
    for (int y = 0; y < d; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < d; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float dist = std::sqrt(dx * dx + dy * dy);
            float a;
            if (glow) {
                float t = std::clamp(1 - dist / r, 0.0f, 1.0f);
                a = t * t * (0.55f + 0.45f * t);  // a bright core fading softly to nothing
            } else {
                // The edge fades over one pixel. In a disc 4 wide, a pixel centred 1.58 from the
                // middle gets 2 - 1.58 = 0.42, and one at 2.12 gets nothing.
                a = std::clamp(r - dist, 0.0f, 1.0f);
            }
            row[x] = (static_cast<uint32_t>(a * 255 + 0.5f) << 24) | 0xffffffu;
        }
    }
    return s;
}
// A part of a picture, each pixel made a k x k block.
SDL_Surface* enlarge(SDL_Surface* from, const SDL_Rect& part, int k) {
    // The source is read as 32-bit pixels and is not converted here, so it must already have four
    // bytes per pixel, and `part` must lie inside it. With k = 3, output columns 0 to 2 show the
    // part's first column.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, part.w * k, part.h * k, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(from);
    for (int y = 0; y < out->h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                           (part.y + y / k) * from->pitch) + part.x;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) row[x] = in[x / k];
    }
    SDL_UnlockSurface(from);
    return out;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, const std::string& asset_dir)
    : renderer_(renderer), pictures_(renderer, asset_dir), text_(renderer, asset_dir), terrain_(renderer, pictures_) {
#ifdef __GLIBC__
    // Pictures come and go with the stages. Each large one gets a mapping of
    // its own, given back whole when it is freed; glibc would otherwise raise
    // this bound as large blocks are freed, and later pictures would leave
    // holes in the heap that stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
#endif
}

Painter::~Painter() {
    // Textures belong to their renderer, so a Painter has to be destroyed while the renderer still
    // lives.
    made_.clear();
    strips_.clear();
}

PictureMemory Painter::memory() const {
    PictureMemory m;
    m.pictures = pictures_.bytes();
    m.backdrops = strips_.bytes();
    for (const auto& [_, picture] : backdrops_) m.backdrops += picture.bytes();
    m.terrain = terrain_.bytes();
    m.texts = text_.bytes();
    m.made = made_.bytes();
    // The masks of direct drawing count as made pictures. Their alpha bytes are added up, not the
    // short list of lit spans beside them.
    for (const auto* held : {&glows_, &discs_})
        for (const auto& [_, c] : *held) m.made += c.alpha.size();
    return m;
}

// The comparisons are strict, so a rectangle that merely touches the edge of clip_ is out, while
// one without width inside it still counts. The test uses the frame's clip, not the narrower one
// draw_text may have set.
bool Painter::visible(const SDL_FRect& r) const {
    return r.x < clip_.x + clip_.w && r.y < clip_.y + clip_.h && r.x + r.w > clip_.x && r.y + r.h > clip_.y;
}

void Painter::set_draw_color(Color c) {
    SDL_SetRenderDrawColor(renderer_, u8(c.r), u8(c.g), u8(c.b), u8(c.a));
    // An opaque colour blends to itself: filling without blending gives the same pixels much faster.
    SDL_SetRenderDrawBlendMode(renderer_, u8(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Rect Painter::current_clip() const {
    // Without a clip the whole target counts. SDL is asked rather than clip_ being used, because
    // draw_text narrows the renderer's clip for a scrolled page and direct drawing has to obey
    // that too.
    SDL_Rect r{0, 0, direct_ ? direct_->w : view_.window_w, direct_ ? direct_->h : view_.window_h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &r);
    return r;
}

// Copies a texture into the frame's surface without SDL's renderer. False makes blit fall back on
// the renderer, so the blend mode and the pixels are checked before anything is touched.
bool Painter::blit_directly(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color color, int flip) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD && mode != SDL_BLENDMODE_NONE) return false;
    TexturePixels pic(t);
    if (!pic.pixels) return false;
    SDL_RenderFlush(renderer_);  // what is queued lies under the copy
    // PixelRows counts its pitch in pixels while SDL counts in bytes, hence the division by 4.
    // That holds because the frame's pixels are 32 bits wide.
    const PixelRows frame{static_cast<uint32_t*>(direct_->pixels), direct_->pitch / 4, direct_->w, direct_->h};
    const PixelRows picture{const_cast<uint32_t*>(pic.pixels), pic.pitch, pic.w, pic.h};
    const SDL_Color mod{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    return copy_like_sdl(frame, current_clip(), picture, src ? *src : SDL_Rect{0, 0, pic.w, pic.h}, dst, mod, mode,
                         flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL, blit_row_);
}

void Painter::fill_rects(const SDL_FRect* rects, int n, Color color) {
    set_draw_color(color);
    const SDL_Color c{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    // Opaque fills go to SDL even with a direct surface, as they need no blending. Translucent
    // ones are blended by hand below, row by row.
    if (!direct_ || c.a == 255) {
        SDL_RenderFillRectsF(renderer_, rects, n);
        return;
    }
    SDL_RenderFlush(renderer_);
    SDL_Rect clip = current_clip();
    // The renderer's clip may reach past the surface, so it is cut to the surface before pixels
    // are written.
    const SDL_Rect frame{0, 0, direct_->w, direct_->h};
    if (!SDL_IntersectRect(&clip, &frame, &clip)) return;
    for (int i = 0; i < n; ++i) {
        // Where SDL's fill lands: whole pixels, cut towards zero, at least one wide.
        const SDL_FRect& f = rects[i];
        // A rectangle from 10.7 with a width of 3.9 fills columns 10 to 12; one 0.4 wide still
        // fills a column.
        SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), std::max(1, static_cast<int>(f.w)),
                   std::max(1, static_cast<int>(f.h))};
        if (!SDL_IntersectRect(&r, &clip, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y)
            blend_fill(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(direct_->pixels) + y * direct_->pitch) + r.x, r.w, c);
    }
}

void Painter::blit(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color color, double angle,
                   SDL_RendererFlip flip) {
    // Rotated pictures go through SDL in either mode. Direct copying is tried first for the rest.
    if (direct_ && angle == 0 && blit_directly(t, src, dst, color, flip)) return;
    // Modulation stays on a texture after the draw, and cached textures are shared, so it is set
    // anew for every copy made through SDL.
    SDL_SetTextureColorMod(t, u8(color.r), u8(color.g), u8(color.b));
    SDL_SetTextureAlphaMod(t, u8(color.a));
    if (angle != 0 || flip != SDL_FLIP_NONE) SDL_RenderCopyExF(renderer_, t, src, &dst, angle, nullptr, flip);
    else SDL_RenderCopyF(renderer_, t, src, &dst);
}

void Painter::paint(const eng::DrawList& list, const Viewport& view) {
    view_ = view;
    time_ = list.time;
    // At most 32 new tinted copies may be made in a frame. Past that, tinted returns null and
    // draw_sprite draws with colour modulation, so a burst of new colours does not stall one
    // frame.
    tints_left_ = 32;
    const eng::Rect2 pic = view.picture();
    // The picture's edges are rounded outwards and then cut to the window: a left edge at 12.4
    // gives 12, a right edge at 99.2 gives 100. The size is kept from going negative when the
    // picture lies outside the window.
    int x0 = std::max(0, static_cast<int>(std::floor(pic.left()))), y0 = std::max(0, static_cast<int>(std::floor(pic.top())));
    int x1 = std::min(view.window_w, static_cast<int>(std::ceil(pic.right())));
    int y1 = std::min(view.window_h, static_cast<int>(std::ceil(pic.bottom())));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // If the picture does not fill the window, the whole window is cleared to black, since later
    // drawing stays inside clip_ and would leave old pixels in the bars.
    if (clip_.x > 0 || clip_.y > 0 || clip_.w < view.window_w || clip_.h < view.window_h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the bars
    }
    SDL_RenderSetClipRect(renderer_, &clip_);
    // The clear colour can be skipped when the farthest layer is an opaque painted style that
    // spans the full base height. A layer with a sprite does not qualify, so the colour is filled
    // under it.
    const bool sky_covers = !list.background.empty() && backdrop_is_opaque(list.background.front()) &&
                            list.background.front().opacity >= 1 && list.background.front().y <= 0 &&
                            list.background.front().y + list.background.front().height >= kBaseHeight &&
                            list.background.front().sprite.empty();
    if (!sky_covers) {
        set_draw_color(list.clear_color.with_alpha(1));
        SDL_RenderFillRect(renderer_, &clip_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    if (list.stage != stage_) {
        // A new stage: the last one's pictures, terrain, backdrops and texts go before its own are made.
        stage_ = list.stage;
        pictures_.clear();
        text_.clear_runs();
        terrain_.clear();
        made_.clear();
        strips_.clear();
        backdrops_.clear();
        glows_.clear();
        discs_.clear();
#ifdef __GLIBC__
        malloc_trim(0);  // what the last stage's pictures held goes back, not only the top of the heap
#endif
    }
    // What the last frames showed and this one does not (a stage left, a sky
    // that changed colour) is freed before this frame builds its own.
    std::vector<const eng::TerrainGrid*> grids;
    for (const eng::DrawItem& item : list.items)
        if (auto* t = std::get_if<eng::TerrainCmd>(&item.cmd); t && t->grid) grids.push_back(t->grid);
    terrain_.begin_frame(grids, list.time);
    drop_unshown_backdrops(list);

    Place world, screen;
    screen.k = view.scale;
    screen.b = {view.ox, view.oy};
    const eng::Camera2D& cam = list.camera;
    // A zoom that is zero, negative or not finite becomes 1, because it multiplies the scale and
    // offset of everything in the world.
    float zoom = cam.enabled && cam.zoom > 0 && std::isfinite(cam.zoom) ? cam.zoom : 1.0f;
    world.k = zoom * view.scale;
    world.b = screen.b;
    // Puts the camera's centre in the middle of the picture. If half the base width were 400, with
    // the centre at x = 1000, zoom 2 and scale 1, the offset is 400 - 2000 = -1600 plus the bar,
    // and the centre lands at 2000 - 1600 = 400.
    if (cam.enabled) world.b += (Vec2{kBaseWidth * 0.5f, kBaseHeight * 0.5f} - cam.center() * zoom) * view.scale;
    // The list's tint goes to the world alone; items in screen space keep their own colours.
    world.tint = list.tint;

    // Whatever the terrain paints opaque hides what lies under it, so no backdrop is drawn there.
    std::vector<SDL_Rect> solid;
    for (const eng::DrawItem& item : list.items)
        if (auto* t = std::get_if<eng::TerrainCmd>(&item.cmd); t && t->grid) {
            const Place& at = item.space == eng::Space::World ? world : screen;
            terrain_.cover(*t->grid, at.k, at.b, clip_, at.tint, view.scale, solid);
        }
    // Holds, for each window row, the column spans hidden by opaque terrain. A span is half open:
    // its second number is the first column after it.
    covered_.resize(static_cast<size_t>(std::max(0, view.window_h)));
    for (auto& row : covered_) row.clear();
    for (const SDL_Rect& r : solid)
        for (int y = std::max(0, r.y); y < std::min(view.window_h, r.y + r.h); ++y)
            covered_[static_cast<size_t>(y)].push_back({r.x, r.x + r.w});
    for (auto& row : covered_) {
        // In order and merged, so equal rows compare equal.
        std::sort(row.begin(), row.end());
        // Sorted spans are joined in place when they overlap or touch: {0,10}, {8,20}, {20,30},
        // {40,50} become {0,30}, {40,50}. The index n counts the finished spans and does not
        // overtake the one being read.
        size_t n = 0;
        for (const auto& part : row) {
            if (n && part.first <= row[n - 1].second) row[n - 1].second = std::max(row[n - 1].second, part.second);
            else row[n++] = part;
        }
        row.resize(n);
    }
    // A row that a nearer layer paints over from edge to edge is left out of the farther ones.
    std::vector<ShownBackdrop> shown(list.background.size());
    // For each window row, the index of the nearest layer that covers it fully, or -1. Layers run
    // from far to near, so a later one overwrites an earlier one.
    std::vector<int> nearest(static_cast<size_t>(std::max(0, view.window_h)), -1);
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownBackdrop& b = shown[i];
        // show_backdrop runs first and fills the element that `b` refers to, so `b.fall` is valid
        // when it is read. A falling layer hides nothing for certain, as its rows move, and is
        // left out of the reckoning.
        if (!show_backdrop(list.background[i], list, shown[i]) || b.fall > 0) continue;
        for (const RowRun& run : b.picture->opaque())
            for (int y = static_cast<int>(b.top) + run.first; y < static_cast<int>(b.top) + run.first + run.count; ++y)
                if (y >= b.band.y && y < b.band.y + b.band.h && y < view.window_h) nearest[static_cast<size_t>(y)] = static_cast<int>(i);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i].picture) continue;
        // The row skipping and the terrain spans serve the direct path. Through SDL the layers are
        // copied whole, and what lies nearer is painted over them.
        if (direct_) draw_backdrop(shown[i], static_cast<int>(i), nearest);
        else copy_backdrop(shown[i]);
    }

    // Lights of the world shine on everything in it, so they go on last.
    std::vector<const eng::LightCmd*> lights;
    auto flush_lights = [&] {
        for (auto* l : lights) draw_light(*l, world);
        lights.clear();
    };
    bool in_screen = false;
    for (const eng::DrawItem* item : list.sorted()) {
        bool is_world = item->space == eng::Space::World;
        // Entering the screen items puts the queued world lights on first, so they do not shine on
        // the interface. The call after the loop covers a frame that has no screen items.
        if (!is_world && !in_screen) {
            flush_lights();
            in_screen = true;
        }
        const Place& at = is_world ? world : screen;
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, eng::SpriteCmd>) draw_sprite(c, at);
                else if constexpr (std::is_same_v<T, eng::RectCmd>) draw_rect(c, at);
                else if constexpr (std::is_same_v<T, eng::LineCmd>) draw_line(c, at);
                else if constexpr (std::is_same_v<T, eng::CircleCmd>) draw_circle(c, at);
                else if constexpr (std::is_same_v<T, eng::TextCmd>) draw_text(c, at);
                else if constexpr (std::is_same_v<T, eng::FrameCmd>) draw_frame(c, at);
                else if constexpr (std::is_same_v<T, eng::LightCmd>) {
                    if (is_world) lights.push_back(&c);
                    else draw_light(c, at);
                } else if constexpr (std::is_same_v<T, eng::TerrainCmd>) {
                    if (c.grid) terrain_.draw(*c.grid, at.k, at.b, clip_, at.tint, view.scale);
                }
            },
            item->cmd);
    }
    flush_lights();
    SDL_RenderSetClipRect(renderer_, nullptr);

    // Copies made for a few frames (tinted sheets, fading labels) are many and
    // large: past a budget the longest unused go.
    const size_t budget = static_cast<size_t>(kMadeBudget * std::max(1.0f, view.scale * view.scale));
    pictures_.end_frame();
    // At scale 2 the made pictures may hold 16 MiB x 4 = 64 MiB, and the text cache gets half that
    // figure on top. Below scale 1 this budget stops shrinking, while the terrain's goes on
    // falling with the square of the scale.
    text_.end_frame(budget / 2);
    terrain_.end_frame(static_cast<size_t>(kTerrainBudget * view.scale * view.scale));
    ++frame_;
    // Masks are kept by diameter. Once a set holds more than 64, those unused for over 120 frames
    // go; a smaller set is left alone.
    for (auto* held : {&glows_, &discs_})
        if (held->size() > 64) std::erase_if(*held, [&](auto& kv) { return frame_ - kv.second.used > 120; });
    made_.end_frame(600, 180, budget);
}

std::string Painter::backdrop_key(const eng::BackgroundLayer& l, int* w, int* h) {
    // A picture is enlarged once to the band's height, keeping its proportions;
    // a style is painted one base width wide.
    const float s = view_.scale, band_h = l.height * s;
    const SDL_Point size = pictures_.size(l.sprite);
    const bool pic = size.x > 0 && size.y > 0;
    const int bh = std::max(1, static_cast<int>(std::lround(band_h)));
    // A sprite of 320 x 180 in a band 360 pixels high becomes 320 * 360 / 180 = 640 wide. When the
    // sprite has no size, the layer is treated as a painted style instead.
    const int bw = pic ? std::max(1, static_cast<int>(std::lround(size.x * band_h / size.y)))
                       : std::max(1, static_cast<int>(std::lround(kBaseWidth * s)));
    if (w) *w = bw;
    if (h) *h = bh;
    std::string key = pic ? "bgpic|" + l.sprite
                          : "bg|" + l.style + "|" + std::to_string(l.seed) + "|" + color_key(l.color) +
                                color_key(l.color2);
    // Size and opacity are part of the key, so a resized window or a fading layer counts as a
    // different picture and is built anew.
    return key + "|" + std::to_string(bw) + "x" + std::to_string(bh) + "|" + std::to_string(u8(l.opacity));
}

void Painter::drop_unshown_backdrops(const eng::DrawList& list) {
    std::vector<std::string> shown;
    // Keys are worked out exactly as show_backdrop does, so a layer still in the list keeps its
    // picture. The texture in strips_ shares the key and goes together with the picture.
    for (const auto& l : list.background) shown.push_back(backdrop_key(l));
    std::erase_if(backdrops_, [&](const auto& kv) {
        if (std::find(shown.begin(), shown.end(), kv.first) != shown.end()) return false;
        strips_.erase(kv.first);
        return true;
    });
}

// Works out where a layer lies this frame and builds its picture if the key is new. False means
// there is nothing to draw. `out.picture` points into backdrops_, and paint holds such pointers
// while later layers are added, so the entries must keep their addresses.
bool Painter::show_backdrop(const eng::BackgroundLayer& l, const eng::DrawList& list, ShownBackdrop& out) {
    if (l.opacity <= 0 || l.height <= 0) return false;
    const float s = view_.scale;
    const float band_y = view_.oy + l.y * s, band_h = l.height * s;
    int w = 0, h = 0;
    const std::string key = backdrop_key(l, &w, &h);
    auto found = backdrops_.find(key);
    if (found == backdrops_.end()) {
        // A picture is kept at its own size (enlarged as it is drawn); a style is painted to the band.
        SDL_Surface* picture = key.starts_with("bgpic|") ? pictures_.surface(l.sprite) : nullptr;
        SDL_Surface* surf = picture ? SDL_DuplicateSurface(picture) : make_backdrop(l, w, h, s);
        if (picture) pictures_.release_surface(l.sprite);  // the layer's copy is all that is drawn of it
        // The layer's opacity goes into its pixels: a blit with an alpha of its
        // own is one of the software renderer's slow ones.
        BackdropPicture made(surf, w, h, u8(l.opacity));
        if (!made.ok()) return false;
        found = backdrops_.emplace(key, std::move(made)).first;
    }
    out.picture = &found->second;
    out.key = key;
    out.tile_w = static_cast<float>(w);
    out.height = band_h;
    out.top = std::floor(band_y) + static_cast<float>(out.picture->top());

    float cam_x = list.camera.enabled ? list.camera.center().x : 0;
    // Brings the sideways shift into the range above -tile_w up to 0, so the first tile starts at
    // or left of the picture's edge. With a tile of 200, -250 becomes -50, and 30 becomes -170;
    // tiling rightwards from there leaves no gap.
    out.shift = std::fmod((l.offset - cam_x * l.scroll) * s, out.tile_w);
    if (!std::isfinite(out.shift)) out.shift = 0;
    if (out.shift > 0) out.shift -= out.tile_w;

    // Particles also fall slowly through their band, wrapping at its bottom.
    if (l.style == "particles") out.fall = std::fmod(static_cast<float>(list.time) * 18 * s, band_h);
    // The band is the layer's area cut to the picture. The height depends on the top just
    // computed, so the two are set in this order.
    out.band = {clip_.x, std::max(clip_.y, static_cast<int>(std::floor(band_y))), clip_.w, 0};
    out.band.h = std::min(clip_.y + clip_.h, static_cast<int>(std::ceil(band_y + band_h))) - out.band.y;
    // A band wholly out of sight clears the pointer, which paint tests before drawing.
    if (out.band.h <= 0) out.picture = nullptr;
    return out.picture != nullptr;
}

// Writes one layer straight into the frame's surface, row by row, leaving out rows a nearer layer
// hides and columns the terrain hides.
void Painter::draw_backdrop(const ShownBackdrop& b, int layer, const std::vector<int>& nearest) {
    SDL_RenderFlush(renderer_);  // what is queued lies under the layer
    const BackdropPicture& p = *b.picture;
    const int left = static_cast<int>(std::floor(view_.ox + b.shift));
    const int right = std::min(clip_.x + clip_.w, direct_->w);
    const int y_end = std::min(b.band.y + b.band.h, direct_->h);
    // A falling layer is drawn twice, the second time one band higher. With a band of 180 and a
    // fall of 50 the copies start 50 below and 130 above the top, so the space opened by the fall
    // is filled.
    for (int pass = 0; pass < (b.fall > 0 ? 2 : 1); ++pass) {
        const int origin = static_cast<int>(std::floor(b.top + b.fall - (pass ? b.height : 0)));
        int drawn_above = -1;  // the picture row the row above showed
        for (int y = std::max(b.band.y, origin); y < std::min(y_end, origin + p.height()); ++y) {
            // The memory of the row above is reset before the row may be skipped. Otherwise the
            // next row could copy from one that this layer did not paint.
            const int above = drawn_above;
            drawn_above = -1;
            if (y < static_cast<int>(nearest.size()) && nearest[static_cast<size_t>(y)] > layer) continue;
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(direct_->pixels) + y * direct_->pitch);
            // A row showing the same picture row as the one above, under the same
            // terrain, has the same opaque runs: they are copied from there.
            drawn_above = p.source_row(y - origin);
            // The comparison with `above` comes first for a reason: it holds just when the
            // previous row was drawn in this pass, so `y - 1` is a valid index. The pointer given
            // is that previous row in the frame.
            const uint32_t* same = drawn_above == above && y < static_cast<int>(covered_.size()) &&
                                           covered_[static_cast<size_t>(y)] == covered_[static_cast<size_t>(y - 1)]
                                       ? row - direct_->pitch / 4
                                       : nullptr;
            // Only what the terrain leaves in sight.
            int at = clip_.x;
            // Walks the gaps between hidden spans. With a clip from 0 to 100 and spans {20,40} and
            // {60,80}, it draws 0 to 20, 40 to 60 and, after the loop, 80 to 100. Spans that end
            // left of the clip are passed over.
            if (y < static_cast<int>(covered_.size()))
                for (auto [c0, c1] : covered_[static_cast<size_t>(y)]) {
                    if (c1 <= at) continue;
                    if (c0 >= right) break;
                    if (c0 > at) p.draw_row(row, y - origin, left, at, c0, same);
                    at = c1;
                }
            if (at < right) p.draw_row(row, y - origin, left, at, right, same);
        }
    }
}

void Painter::copy_backdrop(const ShownBackdrop& b) {
    MadeTextures::Entry* e = strips_.find(b.key);
    // The texture is made the first time the layer is copied and found by key afterwards.
    // drop_unshown_backdrops removes it with the picture.
    if (!e) e = strips_.add(renderer_, b.key, b.picture->surface(), SDL_BLENDMODE_BLEND);
    if (!e) return;
    SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeNearest);
    // The opacity is already in the pixels, so the modulation is put back to neutral; applying it
    // here too would fade the layer twice.
    SDL_SetTextureAlphaMod(e->texture, 255);
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_RenderSetClipRect(renderer_, &b.band);
    for (int pass = 0; pass < (b.fall > 0 ? 2 : 1); ++pass) {
        const float y = std::floor(b.top + b.fall - (pass ? b.height : 0));
        // Starts at or before the picture's left edge and repeats until past the right one.
        // backdrop_key keeps the tile at least one pixel wide, so the loop advances.
        for (float x = std::floor(view_.ox + b.shift); x < clip_.x + clip_.w; x += b.tile_w) {
            const SDL_FRect dst{x, y, b.tile_w, static_cast<float>(b.picture->height())};
            SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
        }
    }
    SDL_RenderSetClipRect(renderer_, &clip_);
}

SDL_Texture* Painter::tinted(const std::string& key, const std::function<SDL_Surface*()>& pixels, Color rgb,
                             int flip) {
    // The mirroring is part of the key along with the tint, because both are worked into the
    // copy's pixels. The tint's alpha is left out, as the caller fades the copy when drawing it.
    std::string k = key + "|x" + color_key(rgb.with_alpha(1)) + std::to_string(flip);
    // The lookup comes before the frame's limit, so copies made earlier stay usable after the
    // limit is reached. `pixels` is called just when a new copy is needed, which spares fetching
    // the source surface.
    if (MadeTextures::Entry* e = made_.find(k)) return e->texture;
    if (tints_left_ <= 0) return nullptr;
    SDL_Surface* source = pixels();
    if (!source) return nullptr;
    --tints_left_;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    const uint32_t mr = u8(rgb.r), mg = u8(rgb.g), mb = u8(rgb.b);
    const bool fh = flip & SDL_FLIP_HORIZONTAL, fv = flip & SDL_FLIP_VERTICAL;
    SDL_LockSurface(source);
    for (int y = 0; y < copy->h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                           (fv ? source->h - 1 - y : y) * source->pitch);
        for (int x = 0; x < copy->w; ++x) {
            // Mirrors the whole source, not one frame of it. On a sheet this moves the cells as
            // well, and draw_sprite moves its source rectangle to match.
            uint32_t p = in[fh ? copy->w - 1 - x : x];
            // Each colour channel is scaled by the tint and cut down: 200 with a tint of 128 gives
            // 200 * 128 / 255 = 100. Alpha passes through unchanged.
            uint32_t r = ((p >> 16) & 255) * mr / 255, g = ((p >> 8) & 255) * mg / 255, b = (p & 255) * mb / 255;
            out[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(source);
    MadeTextures::Entry* e = made_.add(renderer_, k, copy, SDL_BLENDMODE_BLEND);
    return e ? e->texture : nullptr;
}

void Painter::draw_sprite(const eng::SpriteCmd& c, const Place& at) {
    Color color = c.modulate * at.tint;
    if (color.a <= 0.002f) return;
    const int hf = std::max(1, c.hframes), vf = std::max(1, c.vframes);
    const TextureCache::Image* img = c.path.empty() ? nullptr : pictures_.image(c.path, hf, vf);
    const int frames = hf * vf;
    // A frame number out of range shows the first or last frame, so the source rectangle stays on
    // the sheet.
    const int frame = std::clamp(c.frame, 0, frames - 1);
    Vec2 size{std::fabs(c.size.x), std::fabs(c.size.y)};
    SDL_Rect src{};
    SDL_Texture* tex = nullptr;
    if (img) {
        int fw = img->w / hf, fh = img->h / vf;
        // Frames run left to right, then down. In a sheet of 4 x 2 cells of 32 pixels, frame 5 is
        // column 1 of row 1 and starts at (32, 32).
        src = {(frame % hf) * fw, (frame / hf) * fh, fw, fh};
        if (size.x <= 0 || size.y <= 0) size = {static_cast<float>(fw), static_cast<float>(fh)};
        tex = img->texture;
    } else {
        if (size.x <= 0 || size.y <= 0) size = {32, 32};
        if (frames > 1) {
            // Frames of a stand-in breathe, so an animation still shows.
            float phase = std::sin(6.2831853f * frame / frames);
            size = size * Vec2{1 - 0.05f * phase, 1 + 0.08f * phase};
        }
    }
    Vec2 center = at.at(c.pos);
    Vec2 half = size * (at.k * 0.5f);
    SDL_FRect dst{center.x - half.x, center.y - half.y, half.x * 2, half.y * 2};
    if (dst.w < 0.5f || dst.h < 0.5f) return;
    // 1.42 is just above the square root of 2, so this square around the centre holds the sprite
    // at any rotation and the test does not drop a turned corner that shows.
    float reach = std::max(half.x, half.y) * 1.42f;
    if (!visible({center.x - reach, center.y - reach, reach * 2, reach * 2})) return;
    // Trimming is kept to unrotated sprites, because a rotated copy turns about the centre of
    // `dst`, and trimming would move that centre.
    if (img && c.rotation == 0) {
        // Only the part of the frame that shows is painted: a sheet's cells keep
        // room for the widest swing, which most frames leave empty.
        SDL_Rect part = pictures_.shown_part(c.path, hf, vf, frame);
        if (part.w > 0 && part.h > 0 && (part.w < src.w || part.h < src.h)) {
            const float kx = dst.w / src.w, ky = dst.h / src.h;
            // In a mirrored frame the empty margins change sides. With a frame 64 wide and a part
            // 20 wide starting at 10, the part lands 64 - 10 - 20 = 34 from the left. The source
            // rectangle stays unmirrored.
            const int left = c.flip_h ? src.w - part.x - part.w : part.x;
            const int top = c.flip_v ? src.h - part.y - part.h : part.y;
            dst = {dst.x + left * kx, dst.y + top * ky, part.w * kx, part.h * ky};
            src = {src.x + part.x, src.y + part.y, part.w, part.h};
        }
    }

    std::string key;
    SDL_Surface* pixels = nullptr;
    bool whole = !img;  // the texture is the frame itself, no part of a sheet
    if (tex) {
        key = "png|" + c.path;
        // Pixel art shown at a whole multiple of its size is enlarged once into a
        // frame of its own: a plain copy paints far faster than a scaled one.
        const float kx = dst.w / src.w, ky = dst.h / src.h;
        const int k = static_cast<int>(std::lround(kx));
        // Both axes must be within 0.02 of the same whole number from 2 to 6: a frame of 32 drawn
        // 96.3 wide has a factor of 3.009 and counts as 3.
        if (c.rotation == 0 && k >= 2 && k <= 6 && std::fabs(kx - k) < 0.02f && std::fabs(ky - k) < 0.02f) {
            std::string big = "pngx|" + c.path + "|" + std::to_string(src.x) + "," + std::to_string(src.y) + "," +
                              std::to_string(src.w) + "," + std::to_string(src.h) + "|" + std::to_string(k);
            MadeTextures::Entry* e = made_.find(big);
            if (!e)
                if (SDL_Surface* sheet = pictures_.surface(c.path))
                    e = made_.add(renderer_, big, enlarge(sheet, src, k), SDL_BLENDMODE_BLEND, true);
            if (e) {
                key = big;
                tex = e->texture;
                pixels = e->surface;
                whole = true;
                // The destination takes the enlarged frame's exact size on whole pixels, so the
                // copy needs no scaling. The surface kept above serves as the source for tinting.
                dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(e->w), static_cast<float>(e->h)};
            }
        }
    } else {
        int w = quantize(dst.w), h = quantize(dst.h);
        key = "ph|" + std::to_string(static_cast<int>(c.shape)) + "|" + std::to_string(w) + "x" + std::to_string(h) +
              "|" + color_key(c.base_color) + color_key(c.outline);
        MadeTextures::Entry* e = made_.find(key);
        if (!e)
            e = made_.add(renderer_, key, make_placeholder(c.shape, w, h, c.base_color, c.outline),
                          SDL_BLENDMODE_BLEND, true);
        if (!e) return;
        tex = e->texture;
        pixels = e->surface;
    }
    int flip = (c.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (c.flip_v ? SDL_FLIP_VERTICAL : 0);
    Color rgb{std::min(color.r, 1.0f), std::min(color.g, 1.0f), std::min(color.b, 1.0f)};
    // Compared after rounding to bytes, so a tint of 0.999 counts as white and needs no copy.
    bool modulated = u8(rgb.r) != 255 || u8(rgb.g) != 255 || u8(rgb.b) != 255;
    // A modulate above 1 (a hit flash) brightens: the excess goes on additively.
    Color extra{std::max(0.0f, color.r - 1), std::max(0.0f, color.g - 1), std::max(0.0f, color.b - 1), color.a};
    // Adds the part of the colour above 1 as a second copy: a red of 1.5 is drawn at 1 and then
    // 0.5 is added. The blend mode is put back afterwards because the cached texture is shared
    // with other draws.
    auto flash = [&](SDL_Texture* t, const SDL_Rect* from, double angle, SDL_RendererFlip turn) {
        if (extra.r + extra.g + extra.b <= 0.02f) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        blit(t, from, dst, extra, angle, turn);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    };
    // Our own frame mirrors a picture as it copies it, so its copies are only tinted.
    const int baked = direct_ ? 0 : flip;
    if ((modulated || baked) && c.rotation == 0) {
        // A mirrored, tinted copy draws as a plain copy, the fast way in software.
        // A sheet keeps its pixels for making such copies once it needs one.
        auto source = [&] { return pixels ? pixels : img ? pictures_.surface(c.path) : nullptr; };
        // Null, for want of pixels or because the frame's limit is used up, falls through to the
        // modulated draw below, so the sprite still appears.
        if (SDL_Texture* t = tinted(key, source, rgb, baked)) {
            SDL_Rect mirrored = src;
            // The tinted copy mirrors the whole sheet, so a cell at 0 with a width of 25 on a
            // sheet 100 wide is found at 75. A texture that is one whole frame needs no such step.
            if (!whole && (baked & SDL_FLIP_HORIZONTAL)) mirrored.x = img->w - src.x - src.w;
            if (!whole && (baked & SDL_FLIP_VERTICAL)) mirrored.y = img->h - src.y - src.h;
            const SDL_Rect* from = whole ? nullptr : &mirrored;
            const auto unbaked = static_cast<SDL_RendererFlip>(flip & ~baked);
            // The tint is in the copy's pixels already, so just the alpha is applied here.
            blit(t, from, dst, Color(1, 1, 1, color.a), 0, unbaked);
            flash(t, from, 0, unbaked);
            return;
        }
    }
    const SDL_Rect* srcp = whole ? nullptr : &src;
    blit(tex, srcp, dst, color, c.rotation * kRadToDeg, static_cast<SDL_RendererFlip>(flip));
    flash(tex, srcp, c.rotation * kRadToDeg, static_cast<SDL_RendererFlip>(flip));
}

void Painter::draw_rect(const eng::RectCmd& c, const Place& at) {
    Color color = c.color * at.tint;
    if (color.a <= 0.002f) return;
    // Both corners are transformed and then sorted, so a rectangle with a negative size draws the
    // same area.
    Vec2 p0 = at.at(c.rect.pos), p1 = at.at(c.rect.pos + c.rect.size);
    SDL_FRect r{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (!visible(r)) return;
    if (c.filled) {
        fill_rects(&r, 1, color);
        return;
    }
    float w = std::max(1.0f, c.width * at.k);
    // The upright sides leave out the corners, which the top and bottom already cover; otherwise a
    // translucent outline would blend twice there. An outline 2 wide on a height of 50 has upright
    // sides of 46.
    SDL_FRect sides[4] = {{r.x, r.y, r.w, w}, {r.x, r.y + r.h - w, r.w, w}, {r.x, r.y + w, w, r.h - 2 * w},
                          {r.x + r.w - w, r.y + w, w, r.h - 2 * w}};
    fill_rects(sides, 4, color);
}

// Draws a panel from its picture when there is one. Without one, a round frame becomes circles and
// the others a filled rectangle with an outline, both through the ordinary drawing methods.
void Painter::draw_frame(const eng::FrameCmd& c, const Place& at) {
    SDL_Surface* picture = c.path.empty() ? nullptr : pictures_.surface(c.path);
    if (!picture && c.round) {
        const Vec2 centre = c.rect.center();
        const float radius = std::min(c.rect.size.x, c.rect.size.y) * 0.5f;
        if (c.fill.a > 0) draw_circle(eng::CircleCmd{centre, radius, c.fill.with_alpha(c.fill.a * c.opacity)}, at);
        // The edge is built of thin rings one unit apart: a width of 3 draws them at the radius
        // less 1, 2 and 3.
        if (c.edge.a > 0)
            for (float in = 1; in <= c.edge_width; ++in)
                draw_circle(eng::CircleCmd{centre, radius - in, c.edge.with_alpha(c.edge.a * c.opacity), false}, at);
        return;
    }
    if (!picture) {
        draw_rect(eng::RectCmd{c.rect, c.fill.with_alpha(c.fill.a * c.opacity)}, at);
        if (c.edge.a > 0) draw_rect(eng::RectCmd{c.rect, c.edge.with_alpha(c.edge.a * c.opacity), false, c.edge_width}, at);
        return;
    }
    // Of the tint just the alpha reaches a pictured frame; its colours are left as they are.
    const float alpha = c.opacity * at.tint.a;
    const Vec2 p = at.at(c.rect.pos), size = c.rect.size * at.k;
    const int w = static_cast<int>(std::lround(std::fabs(size.x))), h = static_cast<int>(std::lround(std::fabs(size.y)));
    // Position and size are whole pixels and the picture is built to that same size, so it is
    // copied one to one and its border stays crisp.
    SDL_FRect dst{std::round(std::min(p.x, p.x + size.x)), std::round(std::min(p.y, p.y + size.y)), static_cast<float>(w),
                  static_cast<float>(h)};
    if (alpha <= 0.002f || w <= 0 || h <= 0 || !visible(dst)) return;
    // Built once per size into a picture of its own: one plain copy paints it.
    const int pixel = std::max(1, static_cast<int>(std::lround(c.pixel * at.k)));
    // A round frame is scaled whole, so the enlargement does not affect its pixels and "whole"
    // stands in its place. For the others a change of enlargement needs a new picture.
    const std::string key = "frame|" + c.path + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" +
                            (c.round ? "whole" : std::to_string(pixel));
    MadeTextures::Entry* e = made_.find(key);
    if (!e) e = made_.add(renderer_, key, c.round ? scaled(picture, w, h) : nine_slice(picture, w, h, pixel), SDL_BLENDMODE_BLEND);
    if (!e) return;
    blit(e->texture, nullptr, dst, Color(1, 1, 1, alpha));
}

void Painter::draw_line(const eng::LineCmd& c, const Place& at) {
    Color color = c.color * at.tint;
    if (color.a <= 0.002f) return;
    Vec2 a = at.at(c.a), b = at.at(c.b);
    float w = c.width * at.k;
    SDL_FRect box{std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::fabs(a.x - b.x) + 2 * w, std::fabs(a.y - b.y) + 2 * w};
    if (!visible(box)) return;
    // Up to 1.5 pixels SDL's own line is used; a thicker one is built as a rectangle of two
    // triangles.
    if (w <= 1.5f) {
        set_draw_color(color);
        SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
        return;
    }
    // The normal is at right angles to the line and half its width long. From (0, 0) to (10, 0)
    // with a width of 4 it is (0, -2), so the corners lie at y = -2 and y = 2.
    Vec2 n = Vec2{b.y - a.y, a.x - b.x}.normalized() * (w * 0.5f);
    // A thick line of no length has no direction to widen along and draws nothing.
    if (n.x == 0 && n.y == 0) return;
    set_draw_color(color);  // the blend untextured shapes take
    SDL_Color col{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    SDL_Vertex v[4] = {{{a.x + n.x, a.y + n.y}, col, {0, 0}}, {{b.x + n.x, b.y + n.y}, col, {0, 0}},
                       {{b.x - n.x, b.y - n.y}, col, {0, 0}}, {{a.x - n.x, a.y - n.y}, col, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::draw_circle(const eng::CircleCmd& c, const Place& at) {
    Color color = c.color * at.tint;
    float r = std::fabs(c.radius) * at.k;
    if (color.a <= 0.002f || r < 0.25f) return;
    Vec2 p = at.at(c.center);
    SDL_FRect dst{p.x - r, p.y - r, 2 * r, 2 * r};
    if (!visible(dst)) return;
    if (c.filled) {
        // The rounded diameter lets discs of nearly equal size share one mask; either path
        // stretches it to the true size.
        int d = quantize(2 * r);
        if (direct_) {
            blend_disc_directly(dst, d, color);
            return;
        }
        std::string key = "disc|" + std::to_string(d);
        MadeTextures::Entry* e = made_.find(key);
        if (!e) e = made_.add(renderer_, key, make_disc(d, false), SDL_BLENDMODE_BLEND);
        if (e) blit(e->texture, nullptr, dst, color);
        return;
    }
    constexpr int kSegments = 48;
    SDL_FPoint pts[kSegments + 1];
    // The loop includes kSegments itself, so the last point falls on the first and closes the
    // ring.
    for (int i = 0; i <= kSegments; ++i) {
        float a = 6.2831853f * i / kSegments;
        pts[i] = {p.x + std::cos(a) * r, p.y + std::sin(a) * r};
    }
    set_draw_color(color);
    SDL_RenderDrawLinesF(renderer_, pts, kSegments + 1);
}

void Painter::draw_light(const eng::LightCmd& c, const Place& at) {
    float r = std::fabs(c.radius) * at.k;
    if (r < 1 || c.energy <= 0 || c.color.a <= 0) return;
    Vec2 p = at.at(c.pos);
    SDL_FRect dst{p.x - r, p.y - r, 2 * r, 2 * r};
    if (!visible(dst)) return;
    int d = quantize(2 * r);
    // The direct path adds the light once with its energy in the colour, while the path below
    // copies a texture up to three times. A change to a light's look must be made in both.
    if (direct_) {
        add_glow_directly(c, dst, d);
        return;
    }
    std::string key = "glow|" + std::to_string(d);
    MadeTextures::Entry* e = made_.find(key);
    if (!e) e = made_.add(renderer_, key, make_disc(d, true), SDL_BLENDMODE_ADD);
    if (!e) return;
    // Energy past 1 is laid on again, at most three times over.
    float energy = std::min(c.energy, 3.0f);
    // An energy of 2.5 is laid on at full strength twice and then at half, because a copy's alpha
    // cannot exceed 1.
    while (energy > 0.01f) {
        blit(e->texture, nullptr, dst, c.color.with_alpha(c.color.a * std::min(1.0f, energy)));
        energy -= 1;
    }
}

// Gives the alpha mask of a disc or glow of diameter `d`, made on first use. An empty mask means
// the surface could not be made; callers test for it, and the next request tries again.
Painter::Coverage& Painter::coverage(std::unordered_map<int, Coverage>& held, int d, bool glow) {
    Coverage& c = held[d];
    // Marks the mask as used this frame, which keeps it from being dropped at the end of paint.
    c.used = frame_;
    if (!c.alpha.empty()) return c;
    SDL_Surface* disc = make_disc(d, glow);
    if (!disc) return c;
    c.alpha.resize(static_cast<size_t>(d) * d);
    for (int y = 0; y < d; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(disc->pixels) + y * disc->pitch);
        for (int x = 0; x < d; ++x) c.alpha[static_cast<size_t>(y) * d + x] = static_cast<uint8_t>(in[x] >> 24);
        // Finds the part of the row with some alpha, as a half-open span. An empty row gives {d,
        // d}, which add_glow_directly passes over.
        int first = 0, last = d;
        while (first < last && !(in[first] >> 24)) ++first;
        while (last > first && !(in[last - 1] >> 24)) --last;
        c.lit.push_back({first, last});
    }
    SDL_FreeSurface(disc);
    return c;
}

void Painter::blend_disc_directly(const SDL_FRect& dst, int d, Color color) {
    const Coverage& disc = coverage(discs_, d, false);
    // Where SDL's copy would land (whole pixels, cut towards zero) and the
    // picture's pixel each one shows (nearest, sampled at pixel centres).
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // A disc under one pixel wide or high is cut to zero here, and the steps below divide by these
    // sizes.
    if (disc.alpha.empty() || w <= 0 || h <= 0) return;
    const int xa = std::max(x0, clip_.x), xb = std::min(x0 + w, std::min(clip_.x + clip_.w, direct_->w));
    const int ya = std::max(y0, clip_.y), yb = std::min(y0 + h, std::min(clip_.y + clip_.h, direct_->h));
    if (xa >= xb || ya >= yb) return;
    SDL_RenderFlush(renderer_);  // what is queued lies under the disc
    const SDL_Color col{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    // Steps through the mask in 16.16 fixed point, starting half a step in. A mask of 64 drawn 32
    // wide steps by 2 and reads columns 1, 3, 5 and so on. Since `d` is at most 1024 the shift
    // fits an int, and the last index stays below `d`.
    const int step_x = (d << 16) / w, step_y = (d << 16) / h;
    disc_row_.resize(static_cast<size_t>(xb - xa));
    for (int y = ya; y < yb; ++y) {
        const uint8_t* in = &disc.alpha[static_cast<size_t>((step_y / 2 + (y - y0) * step_y) >> 16) * d];
        for (int x = xa; x < xb; ++x) disc_row_[static_cast<size_t>(x - xa)] = in[(step_x / 2 + (x - x0) * step_x) >> 16];
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(direct_->pixels) + y * direct_->pitch) + xa;
        blend_coverage(out, disc_row_.data(), xb - xa, col);
    }
}

void Painter::add_glow_directly(const eng::LightCmd& c, const SDL_FRect& dst, int d) {
    // Energy and alpha are worked into the colour beforehand and each channel is capped at full: a
    // red of 0.5 with energy 1.5 and alpha 1 gives 0.75, or 191.
    const float k = std::min(c.energy, 3.0f) * c.color.a;
    const int cr = static_cast<int>(std::clamp(c.color.r * k, 0.0f, 1.0f) * 255 + 0.5f);
    const int cg = static_cast<int>(std::clamp(c.color.g * k, 0.0f, 1.0f) * 255 + 0.5f);
    const int cb = static_cast<int>(std::clamp(c.color.b * k, 0.0f, 1.0f) * 255 + 0.5f);
    const Coverage& glow = coverage(glows_, d, true);
    if (glow.alpha.empty()) return;
    SDL_RenderFlush(renderer_);  // what is queued must be on the picture before the glow adds to it
    // The mask is added at its own size, without scaling, centred on the light. For a left edge at
    // 10, a width of 60.5 and a mask of 62, it starts at 10 - 0.75 = 9.25, rounded to 9.
    const int x0 = static_cast<int>(std::lround(dst.x + (dst.w - d) * 0.5f));
    const int y0 = static_cast<int>(std::lround(dst.y + (dst.h - d) * 0.5f));
    const int xa = std::max(x0, clip_.x), xb = std::min(x0 + d, std::min(clip_.x + clip_.w, direct_->w));
    const int ya = std::max(y0, clip_.y), yb = std::min(y0 + d, std::min(clip_.y + clip_.h, direct_->h));
    if (xa >= xb) return;
    const SDL_Color rgb{static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb), 255};
    for (int y = ya; y < yb; ++y) {
        // Only the part of the row the disc covers.
        const auto [first, last] = glow.lit[static_cast<size_t>(y - y0)];
        // The span is given in mask columns, so x0 moves it into the frame before it is cut to the
        // clip.
        const int from = std::max(xa, x0 + first), to = std::min(xb, x0 + last);
        if (from >= to) continue;
        const uint8_t* in = &glow.alpha[static_cast<size_t>(y - y0) * d + (from - x0)];
        add_coverage(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(direct_->pixels) + y * direct_->pitch) + from, in,
                     to - from, rgb);
    }
}

void Painter::draw_inline_picture(const std::string& path, const SDL_FRect& dst, Color modulate) {
    if (const TextureCache::Image* img = pictures_.image(path)) {
        blit(img->texture, nullptr, dst, modulate);
        return;
    }
    int w = quantize(dst.w), h = quantize(dst.h);
    std::string key = "ph|" + std::to_string(static_cast<int>(eng::PlaceholderShape::Icon)) + "|" +
                      std::to_string(w) + "x" + std::to_string(h) + "|inline";
    MadeTextures::Entry* e = made_.find(key);
    if (!e)
        e = made_.add(renderer_, key,
                      make_placeholder(eng::PlaceholderShape::Icon, w, h, Color(0.35f, 0.4f, 0.5f), Color(0.9f, 0.9f, 0.95f)),
                      SDL_BLENDMODE_BLEND);
    if (e) blit(e->texture, nullptr, dst, modulate);
}

// Lays the text out as pieces, each a run of text or an inline picture, and copies a cached
// picture for each run. Font size and wrap width are scaled to window pixels before layout, so
// letters are rendered at the size they show.
void Painter::draw_text(const eng::TextCmd& c, const Place& at) {
    Color color = c.color * at.tint;
    if (c.text.empty() || color.a <= 0.002f) return;
    int px = static_cast<int>(std::lround(c.size * at.k));
    if (px < 3) return;
    int wrap = c.wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(c.wrap_width * at.k))) : 0;
    // Tells the layout how much room an inline picture takes: as high as the line, with its
    // proportions kept. One of 64 x 32 in a line of 20 gets 40 x 20. A missing picture gets a
    // square, which draw_inline_picture fills with an icon.
    const TextRenderer::Block* block = text_.layout(c.text, c.rich, px, wrap, [&](const std::string& path, float line_h) {
        if (const TextureCache::Image* img = pictures_.image(path))
            return Vec2{line_h * img->w / std::max(1, img->h), line_h};
        return Vec2{line_h, line_h};
    });
    if (!block) return;
    Vec2 origin = at.at(c.pos);
    // The block's left edge is needed for the visibility test; the pieces are aligned below by the
    // width of their own line.
    float left = c.align == eng::Align::Left ? origin.x : c.align == eng::Align::Center ? origin.x - block->width * 0.5f
                                                                                         : origin.x - block->width;
    if (!visible({left, origin.y, block->width, block->height})) return;
    // A scrolled page shows only what lies inside its area.
    const bool clipped = c.clip.size.x > 0 && c.clip.size.y > 0;
    if (clipped) {
        Vec2 a = at.at(c.clip.pos), b = at.at(c.clip.pos + c.clip.size);
        int x0 = std::max(clip_.x, int(std::floor(a.x))), y0 = std::max(clip_.y, int(std::floor(a.y)));
        int x1 = std::min(clip_.x + clip_.w, int(std::ceil(b.x))), y1 = std::min(clip_.y + clip_.h, int(std::ceil(b.y)));
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        // From here to the reset after the loop the renderer keeps this narrower clip, so a return
        // added in between would leave later items clipped to this page.
        SDL_RenderSetClipRect(renderer_, &r);
    }
    // Shadow and rim grow with the font and are at least one pixel: at 28 pixels both come to 2.
    const int shadow_off = std::max(1, static_cast<int>(std::lround(px / 14.0f)));
    const int rim = std::max(1, static_cast<int>(std::lround(px / 15.0f)));
    for (const auto& piece : block->pieces) {
        float lw = block->line_widths[static_cast<size_t>(piece.line)];
        float ax = c.align == eng::Align::Left ? 0 : c.align == eng::Align::Center ? -lw * 0.5f : -lw;
        float x = std::round(origin.x + ax + piece.x), y = std::round(origin.y + piece.y);
        if (piece.image) {
            draw_inline_picture(piece.text, {x, y, piece.w, piece.h}, Color(1, 1, 1, color.a) * at.tint.with_alpha(1));
            continue;
        }
        // The label's own alpha fades the dressed picture as a whole when it is
        // drawn, so a fading label keeps one picture instead of one a frame.
        Color fill = piece.colored ? (piece.color * at.tint).with_alpha(piece.color.a) : color.with_alpha(1);
        const MadeTextures::Entry* run = nullptr;
        int margin = 0;
        // The plain path needs an opaque fill as well as no outline and no shadow; a piece with a
        // translucent colour of its own takes the dressed path.
        if (fill.a >= 0.999f && c.outline.a <= 0 && c.shadow.a <= 0) {
            run = text_.run(piece.text, px, fill);  // a plain label, rendered in its colour
        } else {
            TextRenderer::Dress dress{fill, c.outline, c.shadow, c.outline.a > 0 ? rim : 0, c.shadow.a > 0 ? shadow_off : 0};
            run = text_.dressed(piece.text, px, dress);
            margin = dress.margin();
        }
        if (!run) continue;
        // A dressed picture has a margin on its sides for rim and shadow, so it is moved up and
        // left by that much and the letters stay where the layout put them.
        SDL_FRect dst{x - margin, y - margin, static_cast<float>(run->w), static_cast<float>(run->h)};
        // The colours are already in the run's pixels, so white with the label's alpha is enough.
        blit(run->texture, nullptr, dst, Color(1, 1, 1, color.a));
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip_);
}

}  // namespace plat
