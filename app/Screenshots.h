// The screenshot key: the frame on screen goes to the pictures folder as a
// PNG, and a short note says where (or why not).
#pragma once
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"

namespace plat {
class Platform;
}

namespace vethrim {

class Screenshots {
public:
    explicit Screenshots(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Whether the "Screenshot" action was pressed since the last frame; the
    // frame then painted is the one to keep, without the note.
    bool wanted(const eng::Input& in);
    // Saves the frame just painted and shows the note from `now` on.
    bool take(plat::Platform& platform, double now);
    // The note, while it shows.
    void draw(eng::DrawList& list, double now) const;

    // vethrim-YYYYMMDD-HHMMSS.png in `folder`, with -2, -3 ... when that one is taken.
    static std::filesystem::path free_name(const std::filesystem::path& folder, std::time_t when);
    const std::string& note() const { return note_; }

private:
    std::filesystem::path folder_;
    uint64_t presses_ = 0;  // the screenshot key's presses already answered
    const eng::Input* counted_ = nullptr;
    std::string note_;
    double note_until_ = 0;
};

}  // namespace vethrim
