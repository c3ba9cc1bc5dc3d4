#include "app/Screenshots.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/Platform.h"

namespace vethrim {

namespace {
constexpr double kNoteSeconds = 3;

// The path as a player reads it: the home folder as ~.
std::string shown_path(const std::filesystem::path& p) {
    std::string s = p.string();
    const char* home = std::getenv("HOME");
    if (home && *home && s.rfind(std::string(home) + "/", 0) == 0) return "~" + s.substr(std::string(home).size());
    return s;
}
}  // namespace

bool Screenshots::wanted(const eng::Input& in) {
    // Counted rather than looked at: a quick tap is let go within the frame's steps, before it is painted.
    const uint64_t presses = in.press_count("Screenshot");
    // Another input (a replay's viewer) counts its own presses: the switch is none.
    if (counted_ && &in != counted_) presses_ = presses;
    counted_ = &in;
    bool pressed = presses != presses_ && !in.capturing_keys();
    presses_ = presses;
    return pressed;
}

std::filesystem::path Screenshots::free_name(const std::filesystem::path& folder, std::time_t when) {
    char stamp[32];
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(stamp, sizeof stamp, "vethrim-%Y%m%d-%H%M%S", &local);
    std::filesystem::path p = folder / (std::string(stamp) + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(p, ec); ++n) p = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return p;
}

bool Screenshots::take(plat::Platform& platform, double now) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = free_name(folder_, std::time(nullptr));
    bool ok = !ec && platform.save_screenshot(file.string());
    if (ok) {
        note_ = "Screenshot saved: " + shown_path(file);
        eng::log_info("screenshot saved to " + file.string());
    } else {
        note_ = "Screenshot not saved: cannot write to " + shown_path(folder_);
        eng::log_error("cannot save a screenshot in " + folder_.string() + (ec ? ": " + ec.message() : ""));
    }
    note_until_ = now + kNoteSeconds;
    return ok;
}

void Screenshots::draw(eng::DrawList& list, double now) const {
    if (note_.empty() || now >= note_until_) return;
    eng::TextCmd t;
    t.text = note_;
    t.pos = {960, 20};  // the top middle, clear of the HUD's corners and the skill bar
    t.size = 24;
    t.align = eng::Align::Center;
    t.color = {1, 1, 1, 1};
    t.outline = {0, 0, 0, 0.85f};
    list.add(t, 1000000, eng::Space::Screen);
}

}  // namespace vethrim
