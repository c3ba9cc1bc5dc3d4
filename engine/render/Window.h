// Window control as the game sees it. The platform installs the real one; a
// headless run keeps this inert default, which only remembers the values.
#pragma once

namespace eng {

struct WindowSettings {
    bool fullscreen = false;
    bool borderless = false;
    bool vsync = true;
    int width = 1920, height = 1080;
    int fps_cap = 60;
    float image_scale = 1;  // shrink factor of the 1920x1080 base picture
    int stretch_mode = 1;   // 1: stretch the base picture to the window (aspect kept); 0: draw 1:1
};

class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual void apply(const WindowSettings& s) { settings_ = s; }
    virtual void set_fullscreen(bool on) { settings_.fullscreen = on; }
    const WindowSettings& settings() const { return settings_; }
    // The mouse pointer over the window.
    virtual void set_pointer_visible(bool on) { pointer_visible_ = on; }
    bool pointer_visible() const { return pointer_visible_; }

protected:
    WindowSettings settings_;
    bool pointer_visible_ = true;
};

// The process's window control; `set_window` swaps in the platform's (not owned).
WindowControl& window();
void set_window(WindowControl* w);

}  // namespace eng
