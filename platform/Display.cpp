/*
 * Keeps one SDL renderer, tied to a window or to a surface in memory, and carries frames through
 * it. begin_frame picks where painting lands: the renderer's own output, a full-size texture on an
 * accelerated renderer, or a smaller texture when the viewport asks for shrinking. end_frame
 * undoes those detours in reverse and presents, so the two belong as a pair around the painting. A
 * null window_ marks offscreen mode, and settings_ holds the last settings applied, which apply
 * compares with the new ones.
 */
#include "platform/Display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace plat {

eng::Color FrameImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    uint32_t p = pixels[static_cast<size_t>(y) * width + x];
    // Alpha sits in the top byte: 0x80FF0000 reads as red 255, alpha 128.
    return eng::Color::from_rgba8((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
}

namespace {
// A size out of range is replaced, not pulled to the nearest limit: 8 with a fallback of 1920
// gives 1920, not 16.
int clamp_size(int v, int fallback) { return v >= 16 && v <= 16384 ? v : fallback; }
}  // namespace

Display::Display(const eng::WindowSettings& settings, bool headless) {
    settings_ = settings;
    settings_.width = clamp_size(settings.width, 1920);
    settings_.height = clamp_size(settings.height, 1080);
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            video_ = true;
            if (!make_window(settings_)) eng::log_warn("cannot open a window, painting offscreen: " + std::string(SDL_GetError()));
        } else {
            eng::log_warn(std::string("no display, painting offscreen: ") + SDL_GetError());
        }
    }
    // Reached with no renderer in three cases: a headless run, no video subsystem, or no window.
    // settings_ is already clamped here, so the surface gets a usable size.
    if (!renderer_) make_offscreen(settings_.width, settings_.height);
    update_viewport();
}

// Goes from the dependent to what it depends on: textures and renderer, then the window, then the
// video subsystem, which is released only if this object started it.
Display::~Display() {
    destroy_renderer();
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Textures go before the renderer that owns them, and the surface after it, since the software
// renderer paints into that memory. The pointers are nulled so that a second call does nothing.
void Display::destroy_renderer() {
    if (frame_tex_) SDL_DestroyTexture(frame_tex_);
    if (shrink_tex_) SDL_DestroyTexture(shrink_tex_);
    frame_tex_ = shrink_tex_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Display::make_window(const eng::WindowSettings& s) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.borderless) flags |= SDL_WINDOW_BORDERLESS;
    window_ = SDL_CreateWindow("Vethrim", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    accelerated_ = renderer_ != nullptr;
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        // Must be null again, because the other methods take a set window_ to mean that a window
        // with a renderer exists.
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    // Asks the renderer what it really got, as a request for vertical sync may not be granted.
    vsync_active_ = accelerated_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    renderer_changed_ = true;
    return true;
}

void Display::make_offscreen(int w, int h) {
    destroy_renderer();
    accelerated_ = vsync_active_ = false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) eng::log_error(std::string("cannot paint even offscreen: ") + SDL_GetError());
    renderer_changed_ = true;
}

// Reading clears the flag, so one caller should own it. The first call after construction also
// answers true, because making the first renderer sets it.
bool Display::take_renderer_changed() {
    bool c = renderer_changed_;
    renderer_changed_ = false;
    return c;
}

void Display::update_viewport() {
    int w = settings_.width, h = settings_.height;
    // The output size is in pixels and can exceed the window size on high-density screens. Without
    // a renderer the sizes from the settings stand.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // An output 2880 pixels wide in a window of 1440 gives 2. A width of zero falls back to 1
        // instead of dividing by it.
        pixel_ratio_ = ww > 0 ? static_cast<float>(w) / ww : 1.0f;
    }
    view_ = compute_viewport(w, h, settings_);
}

void Display::window_resized() { update_viewport(); }

void Display::apply(const eng::WindowSettings& s) {
    eng::WindowSettings next = s;
    // A bad size keeps the current one here, where the constructor falls back to 1920 by 1080.
    next.width = clamp_size(s.width, settings_.width);
    next.height = clamp_size(s.height, settings_.height);
    next.fps_cap = std::max(0, s.fps_cap);
    if (!window_) {
        bool resize = next.width != settings_.width || next.height != settings_.height;
        settings_ = next;
        // A surface cannot change size, so a new one is made together with a new renderer, and
        // textures made for the old renderer are lost.
        if (resize) make_offscreen(next.width, next.height);
        update_viewport();
        return;
    }
    if (next.borderless != settings_.borderless) SDL_SetWindowBordered(window_, next.borderless ? SDL_FALSE : SDL_TRUE);
    if (next.fullscreen != settings_.fullscreen)
        SDL_SetWindowFullscreen(window_, next.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!next.fullscreen && (next.width != settings_.width || next.height != settings_.height)) {
        SDL_SetWindowSize(window_, next.width, next.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (next.vsync != settings_.vsync && accelerated_)
        vsync_active_ = SDL_RenderSetVSync(renderer_, next.vsync ? 1 : 0) == 0 && next.vsync;
    settings_ = next;
    update_viewport();
}

// Starts from the current settings, so the fullscreen switch is the one difference apply finds.
void Display::set_fullscreen(bool on) {
    eng::WindowSettings s = settings_;
    s.fullscreen = on;
    apply(s);
}

void Display::set_pointer_visible(bool on) {
    eng::WindowControl::set_pointer_visible(on);
    if (video_) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

// Reuses the texture while its size still matches, else replaces it and loses its contents. The
// caller's pointer is updated in place and ends up null if creation fails.
SDL_Texture* Display::target(SDL_Texture*& tex, int w, int h) {
    int tw = 0, th = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return tex;
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    return tex;
}

Viewport Display::begin_frame() {
    update_viewport();
    if (!renderer_) return view_;
    if (accelerated_) SDL_SetRenderTarget(renderer_, target(frame_tex_, view_.window_w, view_.window_h));
    if (view_.shrink <= 1) return view_;
    Viewport small = view_;
    small.scale = view_.scale / view_.shrink;
    // The small picture fills its own texture, so it has no bars; end_frame adds the offset back.
    small.ox = small.oy = 0;
    // Rounded up so that no part of the picture is cut off: a base 100 wide at scale 1 and shrink
    // 3 needs 33.3 pixels and gets 34.
    small.window_w = std::max(1, static_cast<int>(std::ceil(kBaseWidth * small.scale)));
    small.window_h = std::max(1, static_cast<int>(std::ceil(kBaseHeight * small.scale)));
    // Without the small texture the frame is painted at full size. end_frame then finds
    // shrink_tex_ null and skips the enlarging.
    if (!target(shrink_tex_, small.window_w, small.window_h)) return view_;
    SDL_SetRenderTarget(renderer_, shrink_tex_);
    return small;
}

void Display::end_frame() {
    if (!renderer_) return;
    if (view_.shrink > 1 && shrink_tex_) {
        // A null target means the renderer's own output, the window or the offscreen surface.
        SDL_SetRenderTarget(renderer_, accelerated_ ? frame_tex_ : nullptr);
        // A clip rectangle still set on this target would cut the enlarged copy.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int tw = 0, th = 0;
        SDL_QueryTexture(shrink_tex_, nullptr, nullptr, &tw, &th);
        // The size comes from the texture, not from the base picture: 34 pixels at shrink 3 cover
        // 102, slightly more than the 100 needed.
        SDL_FRect dst{view_.ox, view_.oy, tw * static_cast<float>(view_.shrink), th * static_cast<float>(view_.shrink)};
        // Pixels replace what is below them, whatever alpha the painting left.
        SDL_SetTextureBlendMode(shrink_tex_, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, shrink_tex_, nullptr, &dst);
    }
    if (accelerated_ && frame_tex_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(frame_tex_, SDL_BLENDMODE_NONE);
        // The copy leaves frame_tex_ intact, which lets read_frame fetch the picture after it was
        // shown.
        SDL_RenderCopy(renderer_, frame_tex_, nullptr, nullptr);
    }
    // SDL may hold drawing commands back until this call, so it matters for the offscreen surface
    // too.
    SDL_RenderPresent(renderer_);
}

// Gives the picture as ARGB from the surface or through the renderer. False means no renderer or a
// failed read; in the second case the image has already been resized, so its contents should not
// be used.
bool Display::read_frame(FrameImage& out) {
    if (!renderer_) return false;
    if (surface_) {
        out.width = surface_->w;
        out.height = surface_->h;
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        SDL_LockSurface(surface_);
        // Copied row by row, because the surface's pitch may be wider than the pixels in a row.
        for (int y = 0; y < out.height; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch),
                        out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
        SDL_UnlockSurface(surface_);
        return true;
    }
    // Reading takes from the current target, so the frame's texture has to be bound first and
    // released afterwards.
    if (accelerated_ && frame_tex_) SDL_SetRenderTarget(renderer_, frame_tex_);
    int w = view_.window_w, h = view_.window_h;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * h);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) == 0;
    if (accelerated_) SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

}  // namespace plat
