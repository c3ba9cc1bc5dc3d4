/*
 * Sets up the SDL side in dependency order, runs its per-frame work and takes it down again.
 * create publishes the display, font metrics and sound as the engine's globals, and the destructor
 * withdraws them before they are freed. The viewport ties input to drawing: pump_events hands it
 * to the input translator, and paint passes its scale to the font metrics. Event and controller
 * subsystems that fail to start are remembered in flags and skipped rather than treated as fatal.
 */
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "platform/ControllerMappings.h"
#include "platform/FontMetrics.h"
#include "platform/InputTranslator.h"
#include "platform/Painter.h"
#include "platform/SdlAudio.h"

namespace plat {

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options) {
    std::unique_ptr<Platform> p(new Platform());
    p->options_ = options;
    // Buttons by their place on the pad, so "bottom face button" means the same on every brand.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Fingers reach the game as fingers only: the menus answer them themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Headless runs may never pump events, so Ctrl+C must stay a plain interrupt.
    if (options.headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    p->events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!options.headless) {
        p->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!p->controllers_) eng::log_warn(std::string("no game controller support: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    p->display_ = std::make_unique<Display>(options.window, options.headless);
    // Uses up any pending change notice, because the painter made next already draws with this
    // renderer; a notice left over would make the first paint build it again.
    p->display_->take_renderer_changed();
    p->painter_ = std::make_unique<Painter>(p->display_->renderer(), options.asset_dir);
    p->metrics_ = std::make_unique<FontMetrics>(options.asset_dir);
    p->metrics_->set_scale(p->display_->viewport().scale);
    eng::set_text_metrics(p->metrics_.get());
    p->devices_ = std::make_unique<InputTranslator>();
    p->devices_->set_mouse_as_finger(options.mouse_as_finger);
    if (p->controllers_) {
        // Loaded before the pads are opened, so a pad known only through this file is already
        // recognised at start.
        load_controller_mappings(options.controller_mappings);
        p->devices_->open_present_controllers();
    }
    if (options.audio) {
        p->audio_ = std::make_unique<SdlAudio>(options.asset_dir);
        eng::set_audio(p->audio_.get());
    }
    eng::set_window(p->display_.get());
    p->next_frame_ = p->now();
    return p;
}

Platform::~Platform() {
    // Cleared only while they still point at this object's parts, so a replacement installed since
    // stays in place.
    if (&eng::window() == display_.get()) eng::set_window(nullptr);
    if (&eng::text_metrics() == metrics_.get()) eng::set_text_metrics(nullptr);
    if (audio_ && &eng::audio() == audio_.get()) eng::set_audio(nullptr);
    // Parts that use SDL go before the subsystems quit, and the painter before the display whose
    // renderer it was given.
    audio_.reset();
    devices_.reset();
    painter_.reset();
    display_.reset();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Platform::has_audio_device() const { return audio_ && audio_->has_device(); }

bool Platform::pump_events(eng::Input& input) {
    if (audio_) audio_->update();
    // Without events closed_ can never become true, so the window counts as open.
    if (!events_) return !closed_;
    devices_->set_viewport(display_->viewport(), display_->pixel_ratio());
    report_pad_changes(input);  // the pads found at start
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    display_->window_resized();
                    devices_->set_viewport(display_->viewport(), display_->pixel_ratio());
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input.release_all(); break;  // keys let go elsewhere never come back
                default: break;
            }
        }
        for (const eng::InputEvent& ev : devices_->translate(e)) input.feed(ev);
        report_pad_changes(input);  // after the pulled-out pad's buttons were let go
    }
    return !closed_;
}

void Platform::report_pad_changes(eng::Input& input) {
    for (auto& change : devices_->take_pad_changes()) {
        if (change.connected)
            input.pad_connected(change.device, change.style);
        else
            input.pad_removed(change.device);
    }
}

void Platform::paint(const eng::DrawList& list) {
    if (!display_->renderer()) return;
    // Textures belong to the renderer that made them, so a new renderer needs a new painter, which
    // starts with none of the old one's pictures.
    if (display_->take_renderer_changed())
        painter_ = std::make_unique<Painter>(display_->renderer(), options_.asset_dir);
    Viewport v = display_->begin_frame();
    metrics_->set_scale(v.scale);
    metrics_->end_frame();
    painter_->set_direct_target(display_->direct_surface());
    painter_->paint(list, v);
    display_->end_frame();
}

PictureMemory Platform::picture_memory() const { return painter_->memory(); }

FrameImage Platform::capture() {
    FrameImage f;
    display_->read_frame(f);
    return f;
}

bool Platform::save_screenshot(const std::string& png_path) {
    FrameImage f = capture();
    if (f.pixels.empty()) {
        eng::log_error("no frame to save as '" + png_path + "'");
        return false;
    }
    for (auto& p : f.pixels) p |= 0xff000000u;  // a screenshot is opaque
    // The surface borrows f.pixels with rows of width * 4 bytes, so f must outlive it, and freeing
    // the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(f.pixels.data(), f.width, f.height, 32, f.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, png_path.c_str()) == 0;
    if (!ok) eng::log_error("cannot write screenshot '" + png_path + "': " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

double Platform::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Platform::wait_for_next_frame(int fps_cap) {
    if (fps_cap <= 0 || paced_by_display()) {
        // Keeps the deadline current, so a cap switched on later does not start from an old time.
        next_frame_ = now();
        return;
    }
    const double period = 1.0 / fps_cap;
    // Counting from the last deadline and not from now keeps the average rate: at 50 fps a frame
    // that is 5 ms late leaves 15 ms until the next deadline.
    next_frame_ += period;
    double t = now();
    if (next_frame_ < t - period) next_frame_ = t;  // fell behind: do not rush to catch up
    while ((t = now()) < next_frame_) {
        double left = next_frame_ - t;
        // Sleeps may overrun, so the long sleep ends early and the last 2 ms only yield: with 5.5
        // ms left it sleeps 4 ms.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        else SDL_Delay(0);
    }
}

}  // namespace plat
