/*
 * Writes a run as checksummed text, reads it back and feeds its input to the game again. Going
 * out, keep_recording names the file and save_recording writes what format_recording builds.
 * Coming in, load_recording gets the text and parse_recording checks the start, the checksum and
 * the lines before it hands over a result. RecordingPlayer then plays two lists, script events and
 * device events, by frame. Writer and parser mirror each other, so a change to one needs its match
 * in the other.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "game/RunHistory.h"

namespace vethrim {

namespace {

constexpr const char* kMagic = "vethrim-recording 1";
// parse_recording skips this mark by its length of 4, so the two must change together.
constexpr const char* kEnd = "end ";

// Bytes are taken as unsigned char so that text beyond ASCII hashes the same whether or not plain
// char is signed. Any change to the result makes existing recordings fail their checksum.
uint64_t fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex(uint64_t v) {
    std::ostringstream s;
    // Padded to 16 digits because the sums are compared as text: 255 gives 00000000000000ff.
    s << std::hex << std::setw(16) << std::setfill('0') << v;
    return s.str();
}

bool whole_number(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

// Indexed by eng::InputType when writing and turned back into it when reading, so the order must
// follow that enum: mouse-motion, at index 2, becomes InputType(2).
constexpr const char* kTypeNames[] = {"key", "mouse-button", "mouse-motion", "pad-button", "pad-axis", "touch",
                                      "touch-drag"};
constexpr const char* kPadConnected = "pad-connected";
constexpr const char* kPadRemoved = "pad-removed";
using Kind = Recording::DeviceEvent::Kind;

std::string device_line(const Recording::DeviceEvent& d) {
    const eng::InputEvent& e = d.event;
    std::ostringstream s;
    const char* type = d.kind == Kind::PadConnected ? kPadConnected
                       : d.kind == Kind::PadRemoved ? kPadRemoved
                                                    : kTypeNames[size_t(e.type)];
    // Nine significant digits bring a 32-bit float back exactly. The fields stand in the order
    // parse_device_line reads them, as in "120 device key 32 1 0 1 0 0 0" for a press at step 120.
    s << std::setprecision(9) << d.frame << " device " << type << " " << e.code << " "
      << (e.pressed ? 1 : 0) << " " << (e.echo ? 1 : 0) << " " << e.value << " " << e.position.x << " "
      << e.position.y << " " << e.device;
    return s.str();
}

bool parse_device_line(const std::string& line, Recording::DeviceEvent& out) {
    std::istringstream in(line);
    std::string word, type;
    int pressed = 0, echo = 0;
    eng::InputEvent e;
    // The two flags are read as int so that a 2 is refused instead of passing as true.
    if (!(in >> out.frame >> word >> type >> e.code >> pressed >> echo >> e.value >> e.position.x >> e.position.y >>
          e.device) ||
        word != "device" || out.frame < 0 || (pressed != 0 && pressed != 1) || (echo != 0 && echo != 1))
        return false;
    if (in >> word) return false;
    out.kind = type == kPadConnected ? Kind::PadConnected : type == kPadRemoved ? Kind::PadRemoved : Kind::Input;
    if (out.kind == Kind::Input) {
        auto known = std::find(std::begin(kTypeNames), std::end(kTypeNames), type);
        if (known == std::end(kTypeNames)) return false;
        e.type = eng::InputType(known - std::begin(kTypeNames));
    } else if (e.value < 0 || e.value > float(eng::PadStyle::Nintendo) || e.value != std::floor(e.value)) {
        // For a pad event `value` is a pad style that play_until casts to the enum, so a fraction
        // or a number outside the styles stops here.
        return false;
    }
    e.pressed = pressed;
    e.echo = echo;
    out.event = e;
    return true;
}

}  // namespace

void RecordingPlayer::play_until(long long frame, eng::Input& input) {
    // Within one call the script's events go in before the devices' events. Devices and pads are
    // read through a pointer, so the recording must outlive the player.
    script_.play_until(frame, input);
    const auto& devices = recording_->devices;
    for (; next_device_ < devices.size() && devices[next_device_].frame <= frame; ++next_device_) {
        const auto& d = devices[next_device_];
        if (d.kind == Kind::PadConnected)
            input.pad_connected(d.event.code, eng::PadStyle(int(d.event.value)));
        else if (d.kind == Kind::PadRemoved)
            input.pad_removed(d.event.code);
        else
            input.feed(d.event);
    }
}

void RecordingPlayer::plug_pads(eng::Input& input) const {
    for (auto& [device, style] : recording_->pads) input.pad_connected(device, style);
}

std::string format_recording(const Recording& r) {
    std::ostringstream s;
    s << kMagic << "\n";
    s << "version " << r.version << "\n";
    s << "seed " << r.seed << "\n";
    s << "hero " << r.hero << "\n";
    s << "difficulty " << r.difficulty << "\n";
    s << "stage " << r.stage << "\n";
    s << "frames " << r.frames << "\n";
    for (auto& [section, keys] : r.unlocks) {
        // Written even for a section without keys, so that parsing brings the section back, empty.
        s << "unlocks " << section << "\n";
        for (auto& k : keys) s << "unlock " << section << " " << k << "\n";
    }
    for (auto& [device, style] : r.pads) s << "pad " << device << " " << int(style) << "\n";
    // The parser cuts at the first two spaces, so section and key must hold none; the value may.
    for (auto& setting : r.settings) s << "setting " << setting.section << " " << setting.key << " " << setting.value << "\n";
    s << "events\n";
    for (auto& ev : r.events) {
        s << ev.frame << " " << ev.action << " " << (ev.press ? "press" : "release");
        // Reading defaults to a strength of 1 and a release does not use one, so both are left
        // out.
        if (ev.press && ev.strength != 1) s << " " << std::setprecision(9) << ev.strength;
        s << "\n";
    }
    for (auto& d : r.devices) s << device_line(d) << "\n";
    std::string body = s.str();
    return body + kEnd + hex(fnv1a(body)) + "\n";
}

bool parse_recording(const std::string& text, const std::string& version, Recording& out, std::string& error) {
    auto damaged = [&](const std::string& why) {
        error = "the recording is damaged (" + why + ")";
        return false;
    };
    // The last match is taken because the same letters may occur earlier, as in "10 send press";
    // the real mark must also start a line.
    size_t end = text.rfind(kEnd);
    if (text.rfind(kMagic, 0) != 0) return damaged("it does not start as a recording");
    if (end == std::string::npos || (end > 0 && text[end - 1] != '\n')) return damaged("its end is missing");
    // Line ends after the checksum are trimmed, but the body is hashed byte for byte, so changed
    // line ends there count as damage.
    std::string body = text.substr(0, end), sum = text.substr(end + 4);
    while (!sum.empty() && (sum.back() == '\n' || sum.back() == '\r')) sum.pop_back();
    if (sum != hex(fnv1a(body))) return damaged("its checksum does not match");

    Recording r;
    std::istringstream in(body);
    std::string line;
    std::getline(in, line);  // the magic line
    bool in_events = false;
    std::string events;
    while (std::getline(in, line)) {
        if (in_events) {
            if (line.find(" device ") == std::string::npos) {
                // Script lines are gathered and parsed together at the end, so the line number in
                // their error counts from the first gathered line.
                events += line + "\n";
                continue;
            }
            Recording::DeviceEvent d;
            if (!parse_device_line(line, d)) return damaged("a bad device line \"" + line + "\"");
            // play_until stops at the first later event, so one out of order would be played late.
            // Equal frames are fine.
            if (!r.devices.empty() && d.frame < r.devices.back().frame) return damaged("device events out of order");
            r.devices.push_back(d);
            continue;
        }
        if (line == "events") {
            in_events = true;
            continue;
        }
        auto space = line.find(' ');
        std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        long long number = 0;
        if (key == "version") {
            r.version = value;
        } else if (key == "seed") {
            // whole_number ends at the largest long long, but a seed may use the full 64 bits.
            try {
                size_t used = 0;
                r.seed = std::stoull(value, &used);
                if (used != value.size()) return damaged("a bad seed");
            } catch (...) {
                return damaged("a bad seed");
            }
        } else if (key == "hero") {
            r.hero = value;
        } else if (key == "difficulty") {
            r.difficulty = value;
        } else if (key == "stage") {
            r.stage = value;
        } else if (key == "frames") {
            if (!whole_number(value, number)) return damaged("a bad frame count");
            r.frames = number;
        } else if (key == "unlocks") {
            r.unlocks[value];
        } else if (key == "pad") {
            std::istringstream pad(value);
            int device = 0, style = 0;
            std::string rest;
            if (!(pad >> device >> style) || (pad >> rest) || style < 0 || style > int(eng::PadStyle::Nintendo))
                return damaged("a bad pad line");
            r.pads[device] = eng::PadStyle(style);
        } else if (key == "setting") {
            // For "A b c d" gap is 1 and gap2 is 3, giving section "A", key "b" and value "c d".
            auto gap = value.find(' '), gap2 = gap == std::string::npos ? gap : value.find(' ', gap + 1);
            if (gap2 == std::string::npos) return damaged("a bad setting line");
            r.settings.push_back({value.substr(0, gap), value.substr(gap + 1, gap2 - gap - 1), value.substr(gap2 + 1)});
        } else if (key == "unlock") {
            auto gap = value.find(' ');
            if (gap == std::string::npos) return damaged("a bad unlock line");
            r.unlocks[value.substr(0, gap)].push_back(value.substr(gap + 1));
        } else {
            return damaged("an unknown line \"" + line + "\"");
        }
    }
    if (!in_events) return damaged("it has no events");
    if (r.version != version) {
        error = "the recording was made by version " + (r.version.empty() ? "(none)" : r.version) +
                " and this is version " + version + "; it cannot be replayed";
        return false;
    }
    if (std::string why; !parse_input_script(events, r.events, why)) return damaged("events: " + why);
    // `out` is written only here, so a failed parse leaves the caller's recording as it was.
    out = std::move(r);
    return true;
}

bool load_recording(const std::string& path, const std::string& version, Recording& out, std::string& error) {
    std::string text;
    if (!read_bounded_file(path, text, error)) return false;
    if (!parse_recording(text, version, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool save_recording(const std::string& path, const Recording& r, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    // If the open failed, nothing is formatted and the stream stays in its failed state for the
    // next test.
    if (out) out << format_recording(r);
    if (!out) {
        error = "cannot write the recording to " + path;
        return false;
    }
    return true;
}

}  // namespace vethrim

namespace vethrim {

std::filesystem::path keep_recording(const std::filesystem::path& folder, const Recording& r, std::time_t when,
                                     std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // UTC time first, so the names sort oldest first.
    std::string stamp = utc_date_text(when);
    std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
    // Two runs with the same stamp and seed share a name, and the later one replaces the earlier.
    auto path = folder / ("run-" + stamp + "-" + std::to_string(r.seed) + ".rec");
    if (!save_recording(path.string(), r, error)) return {};
    std::vector<std::filesystem::path> kept;
    for (auto& f : std::filesystem::directory_iterator(folder, ec))
        if (f.path().extension() == ".rec" && f.path().filename().string().rfind("run-", 0) == 0) kept.push_back(f.path());
    std::sort(kept.begin(), kept.end());
    // The sum on the left avoids a size_t difference that would wrap with fewer than 20 files.
    // With 23 files, i takes 0, 1 and 2 and the three oldest go; a removal that fails does not
    // fail the save.
    for (size_t i = 0; i + kKeptRecordings < kept.size(); ++i) std::filesystem::remove(kept[i], ec);
    return path;
}

}  // namespace vethrim
