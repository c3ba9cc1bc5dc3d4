// The game's SDL2 side in one object: the window (or an offscreen picture),
// the painter of draw lists, device input fed into eng::Input, and sound. It
// installs itself as the process's window control and audio server while it
// lives. Creating it never fails: without a display it paints offscreen,
// without an audio device it runs silent after one warning.
#pragma once
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Window.h"
#include "platform/Display.h"
#include "platform/TextureCache.h"

namespace plat {

struct PlatformOptions {
    bool headless = false;
    eng::WindowSettings window;
    std::string asset_dir;
    bool audio = true;
    std::string controller_mappings;  // a gamecontrollerdb.txt, read if it is there
    bool mouse_as_finger = false;  // the left mouse button is also a finger
};

class Painter;
class InputTranslator;
class FontMetrics;
class SdlAudio;

class Platform {
public:
    static std::unique_ptr<Platform> create(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Feeds every waiting device event into `input`; false once the window was closed.
    bool pump_events(eng::Input& input);
    // Paints the frame and shows it.
    void paint(const eng::DrawList& list);
    // The last painted frame as a PNG at the window's pixel size.
    bool save_screenshot(const std::string& png_path);
    // The last painted frame's pixels.
    FrameImage capture();

    double now() const;
    // Sleeps so frames come at most `fps_cap` per second, unless vertical sync paces them already.
    void wait_for_next_frame(int fps_cap);
    // Vertical sync sets the frame rate: the display's own, whatever the game's step rate.
    bool paced_by_display() const { return display_->vsync_active() && !display_->offscreen(); }

    bool offscreen() const { return display_->offscreen(); }
    bool has_audio_device() const;
    const Viewport& viewport() const { return display_->viewport(); }
    Display& display() { return *display_; }
    // The pixels the painter holds now.
    PictureMemory picture_memory() const;

private:
    Platform() = default;
    void report_pad_changes(eng::Input& input);

    PlatformOptions options_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<FontMetrics> metrics_;
    std::unique_ptr<InputTranslator> devices_;
    std::unique_ptr<SdlAudio> audio_;
    bool events_ = false, controllers_ = false;
    bool closed_ = false;
    double next_frame_ = 0;
};

}  // namespace plat
