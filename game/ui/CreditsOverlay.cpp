/*
 * Lays a table of lines out as one tall block, pauses the tree while the block rolls upward, and
 * resumes it on closing. A skip and the end timer both lead to close, the one place that ends the
 * overlay.
 */
#include "game/ui/CreditsOverlay.h"

#include "engine/core/SceneTree.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

namespace {

struct Line {
    const char* text;
    float size;
    bool heading;
};

constexpr Line kCredits[] = {
    {"VETHRIM", 110, true},
    {"", 40, false},
    {"A game by the Vethrim studio", 40, false},
    {"", 60, false},
    {"Design", 44, true},
    {"The Vethrim studio", 34, false},
    {"", 40, false},
    {"Programming", 44, true},
    {"The Vethrim studio", 34, false},
    {"", 40, false},
    {"World, heroes and monsters", 44, true},
    {"The Vethrim studio", 34, false},
    {"", 40, false},
    {"Translation", 44, true},
    {"English and Russian", 34, false},
    {"", 40, false},
    {"Built with", 44, true},
    {"SDL2, nlohmann/json, CLI11", 34, false},
    {"", 80, false},
    {"Thank you for playing.", 44, true},
};

}  // namespace

CreditsOverlay::CreditsOverlay() : SkippableOverlay("CreditsOverlay", 1.0, false) {
    Credits = make_child<ui::Widget>("Credits");
    float y = 0;
    for (const Line& l : kCredits) {
        // An empty text makes no label but still advances y, so its size sets the height of the
        // gap: 40 leaves 60 pixels.
        if (*l.text) {
            auto* label = Credits->make_child<ui::Label>("Line", l.text, Vec2{0, y}, l.size, Vec2{1920, 0});
            label->align = eng::Align::Center;
            label->color = l.heading ? ui::kGold : ui::kText;
            label->z = z;
        }
        y += l.size * 1.5f;
    }
    // The summed height, 1386 for this table, places the block in _ready. The roll covers 75 * 26
    // = 1950 pixels, which brings the last line from 2400 to 450, near mid-screen. Adding lines
    // calls for a longer kLength or a faster scroll.
    Credits->size = {1920, y};
    EndCredits = make_child<eng::Timer>("EndCredits", kLength, true);
    EndCredits->timeout.connect(this, [this] { close(); });
}

void CreditsOverlay::_ready() {
    SkippableOverlay::_ready();
    if (tree()) tree()->set_paused(true);
    // Its place is flush with the bottom of the screen; it starts one block
    // lower, just out of sight, and rolls up into view.
    Credits->position = Vec2{0, 1080 - Credits->size.y} + Vec2{0, Credits->size.y};
    Credits->visible = true;
    Skip->visible = false;
    EndCredits->start();
}

void CreditsOverlay::skip() { close(); }

void CreditsOverlay::close() {
    // A skip and the timer may both arrive; the second call must not unpause the tree again.
    if (is_queued_for_deletion()) return;
    if (tree()) tree()->set_paused(false);
    queue_free();
}

void CreditsOverlay::_process(double dt) {
    SkippableOverlay::_process(dt);
    Credits->position.y -= kScrollSpeed * float(dt);
}

void CreditsOverlay::_draw(eng::DrawList& out) {
    out.add(eng::RectCmd{eng::Rect2{0, 0, 1920, 1080}, eng::Color(0.01f, 0.01f, 0.03f, 1.0f)}, ui::kMenuZ + z,
            eng::Space::Screen);
}

}  // namespace vethrim
