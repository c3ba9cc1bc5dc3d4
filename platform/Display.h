// The window and renderer, or an offscreen picture when there is no display
// (or a headless run asks for none). It is the game's window control: it
// applies fullscreen, borderless, vertical sync and size at run time, and
// knows where the base picture lands (stretch with bars, shrink factor).
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Window.h"
#include "platform/Viewport.h"

namespace plat {

// A painted frame, ARGB pixels row by row.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    eng::Color at(int x, int y) const;
};

class Display : public eng::WindowControl {
public:
    Display(const eng::WindowSettings& settings, bool headless);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void apply(const eng::WindowSettings& s) override;
    void set_fullscreen(bool on) override;
    void set_pointer_visible(bool on) override;

    SDL_Renderer* renderer() const { return renderer_; }
    bool offscreen() const { return window_ == nullptr; }
    bool vsync_active() const { return vsync_active_; }
    // True once after the renderer was made anew (every texture made for the old one is gone).
    bool take_renderer_changed();

    const Viewport& viewport() const { return view_; }
    float pixel_ratio() const { return pixel_ratio_; }
    void window_resized();

    // Points the renderer at the frame's target and answers how to place the picture in it.
    Viewport begin_frame();
    // Enlarges a shrunk picture, then shows the frame.
    void end_frame();
    bool read_frame(FrameImage& out);
    // The offscreen picture when the frame is painted straight into it (no shrink), else null.
    SDL_Surface* direct_surface() const { return view_.shrink <= 1 ? surface_ : nullptr; }

private:
    bool make_window(const eng::WindowSettings& s);
    void make_offscreen(int w, int h);
    void destroy_renderer();
    void update_viewport();
    SDL_Texture* target(SDL_Texture*& tex, int w, int h);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;      // the offscreen picture
    SDL_Texture* frame_tex_ = nullptr;    // keeps the frame readable on GPU renderers
    SDL_Texture* shrink_tex_ = nullptr;
    bool accelerated_ = false;
    bool vsync_active_ = false;
    bool renderer_changed_ = false;
    bool video_ = false;
    Viewport view_;
    float pixel_ratio_ = 1;
};

}  // namespace plat
