// Paints a frame's draw list with an SDL renderer: the backdrop layers, then
// every command in order (world ones through the camera and the stage tint,
// their lights added on top as glows), then the screen ones, all placed in
// the window by the viewport. Pictures, placeholders and texts are cached.
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/Backdrop.h"
#include "platform/TerrainPainter.h"
#include "platform/TextRenderer.h"
#include "platform/TextureCache.h"
#include "platform/Viewport.h"

namespace plat {

class Painter {
public:
    Painter(SDL_Renderer* renderer, const std::string& asset_dir);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Into the renderer's current target, which is `view.window_w` x `view.window_h`.
    void paint(const eng::DrawList& list, const Viewport& view);
    // When the target is a surface of ours drawn by the software renderer,
    // glows are added straight into its pixels, much faster than SDL's additive blit.
    void set_direct_target(SDL_Surface* s) { direct_ = s; }

    bool has_font() const { return text_.has_font(); }
    PictureMemory memory() const;

private:
    // Where a command's points land: p * k + b, and the colour it is multiplied by.
    struct Place {
        float k = 1;
        eng::Vec2 b;
        eng::Color tint;
        eng::Vec2 at(eng::Vec2 p) const { return p * k + b; }
    };

    // The key of a layer's generated picture, and dropping those no layer of the frame shows.
    std::string backdrop_key(const eng::BackgroundLayer& l, int* w = nullptr, int* h = nullptr);
    void drop_unshown_backdrops(const eng::DrawList& list);
    // A layer as this frame shows it: its picture and where the picture lands.
    struct ShownBackdrop {
        const BackdropPicture* picture = nullptr;
        std::string key;
        float top = 0, height = 0, shift = 0, fall = 0, tile_w = 1;
        SDL_Rect band{};
    };
    bool show_backdrop(const eng::BackgroundLayer& layer, const eng::DrawList& list, ShownBackdrop& out);
    // `nearest` holds, for each row of the window, the nearest layer opaque all along it.
    void draw_backdrop(const ShownBackdrop& b, int layer, const std::vector<int>& nearest);
    // Without a frame of ours to paint into, the picture is enlarged by the renderer.
    void copy_backdrop(const ShownBackdrop& b);
    void draw_sprite(const eng::SpriteCmd& c, const Place& at);
    void draw_rect(const eng::RectCmd& c, const Place& at);
    void draw_frame(const eng::FrameCmd& c, const Place& at);
    void draw_line(const eng::LineCmd& c, const Place& at);
    void draw_circle(const eng::CircleCmd& c, const Place& at);
    void draw_text(const eng::TextCmd& c, const Place& at);
    void draw_light(const eng::LightCmd& c, const Place& at);
    void draw_inline_picture(const std::string& path, const SDL_FRect& dst, eng::Color modulate);
    void add_glow_directly(const eng::LightCmd& c, const SDL_FRect& dst, int diameter);
    void blend_disc_directly(const SDL_FRect& dst, int diameter, eng::Color color);
    // A copy of `source` with `rgb` multiplied in and mirrored as `flip` says,
    // so it is drawn as a plain copy (colour modulation and flips are SDL's
    // slow paths in software); null once this frame's budget of new copies is spent.
    SDL_Texture* tinted(const std::string& key, const std::function<SDL_Surface*()>& source, eng::Color rgb, int flip);
    void blit(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, eng::Color color, double angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    // The same copy written straight into our own frame, flipped as a
    // mirrored copy of the picture would be; false where SDL must do it.
    bool blit_directly(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, eng::Color color, int flip);
    // Rectangles filled in the draw colour, blended straight into our own frame when it is translucent.
    void fill_rects(const SDL_FRect* rects, int n, eng::Color color);
    SDL_Rect current_clip() const;
    bool visible(const SDL_FRect& r) const;
    void set_draw_color(eng::Color c);

    SDL_Renderer* renderer_;
    TextureCache pictures_;
    TextRenderer text_;
    TerrainPainter terrain_;
    MadeTextures made_;    // placeholders, discs, glows, frames, enlarged and tinted copies
    std::unordered_map<std::string, BackdropPicture> backdrops_;  // kept while a layer shows them
    MadeTextures strips_;  // their textures, when the renderer draws them
    std::vector<std::vector<std::pair<int, int>>> covered_;  // by window row: the stretches the terrain paints opaque
    struct Coverage {
        std::vector<uint8_t> alpha;  // the disc's coverage, a byte a pixel
        std::vector<std::pair<int, int>> lit;  // each row's first and past-last columns with any coverage
        uint64_t used = 0;
    };
    // A glow's or a plain disc's coverage at that diameter, made on first use; empty if it cannot be.
    Coverage& coverage(std::unordered_map<int, Coverage>& held, int diameter, bool glow);
    std::unordered_map<int, Coverage> glows_;  // by diameter; any colour is made from it as it is added
    std::unordered_map<int, Coverage> discs_;  // the same for filled circles (particles, mostly)
    std::vector<uint8_t> disc_row_;   // one row of a disc as it lands
    std::vector<uint32_t> blit_row_;  // one row of a scaled or mirrored picture as it lands
    uint64_t frame_ = 0;
    const void* stage_ = nullptr;  // of the last frame
    SDL_Surface* direct_ = nullptr;
    int tints_left_ = 0;
    Viewport view_;
    SDL_Rect clip_{};
    double time_ = 0;
};

}  // namespace plat
