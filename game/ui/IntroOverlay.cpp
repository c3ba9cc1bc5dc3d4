/*
 * Runs full-screen overlays that can be skipped, and the intro built on them. Input events are
 * only counted as they arrive; _process() acts on them in the overlay's own frame, first bringing
 * up the prompt and later calling skip(). The intro pauses the tree in _ready() and fades its
 * lines by elapsed time. It ends by skip or by running out, and either way the music is started
 * and the tree unpaused before the overlay is queued for deletion.
 */
#include "game/ui/IntroOverlay.h"

#include <algorithm>

#include "engine/core/SceneTree.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

namespace {
const char* const kMenuActions[] = {"ui_accept", "ui_back", "ui_up", "ui_down", "ui_left", "ui_right"};
}

SkippableOverlay::SkippableOverlay(std::string name, double promptdelay, bool padrelease)
    : ui::Widget(std::move(name), {}, {1920, 1080}), padrelease_(padrelease) {
    pause_mode = eng::PauseMode::Process;
    z = 40;
    Skip = make_child<ui::Label>("Skip", "Press any key to skip", Vec2{0, 1010}, 28, Vec2{1860, 0});
    Skip->align = eng::Align::Right;
    Skip->z = z;
    Skip->visible = false;
    Timer = make_child<eng::Timer>("Timer", promptdelay, true);
    Timer->timeout.connect(this, [this] {
        Skip->visible = true;
        skipfade = 0;
    });
}

SkippableOverlay::~SkippableOverlay() { events_.disconnect(); }

void SkippableOverlay::_ready() {
    events_ = eng::input().events.connect(this, [this](const eng::InputEvent& ev) {
        // Repeats of a held key are left out. A pad button counts on one edge: its release when
        // padrelease_ is set, its press otherwise.
        if (ev.type == eng::InputType::Key && !ev.echo) ++pending_;
        else if (ev.type == eng::InputType::JoyButton && ev.pressed != padrelease_) ++pending_;
    });
}

void SkippableOverlay::on_input() {
    // Several inputs can be waiting in one frame; once the first has skipped, the rest must do
    // nothing.
    if (is_queued_for_deletion()) return;
    if (!Skip->visible) {
        // An input while the timer is running neither restarts it nor skips.
        if (Timer->is_stopped()) Timer->start();
        return;
    }
    skip();
}

void SkippableOverlay::_process(double dt) {
    // The press that opened the overlay is still "just pressed" in its first frame.
    if (armed_)
        for (const char* a : kMenuActions)
            if (eng::input().is_just_pressed(a)) ++pending_;
    armed_ = true;
    for (; pending_ > 0; --pending_) on_input();
    if (Skip->visible) {
        skipfade += dt;
        // Quadratic ease-out over a second.
        double k = std::min(1.0, skipfade);
        // After half a second the prompt is at 1 - 0.5 * 0.5 = 0.75 opacity.
        Skip->color = ui::kTextDim.with_alpha(float(1 - (1 - k) * (1 - k)));
    }
}

// --- the intro -------------------------------------------------------------------------------------------

IntroOverlay::IntroOverlay() : SkippableOverlay("IntroOverlay", 1.0, true) {
    const char* const story[] = {
        "Long ago the Azul fell from the sky.",
        "Where its shards came to rest, the land began to change.",
        "Beasts grew strange. Forests learned to hunger.",
        "Few who walk toward the crater come back.",
        "You walk toward it anyway.",
    };
    float y = 330;
    for (const char* s : story) {
        auto* l = make_child<ui::Label>("Line", s, Vec2{0, y}, 40, Vec2{1920, 0});
        l->align = eng::Align::Center;
        l->z = z;
        l->color = ui::kText.with_alpha(0);
        lines_.push_back(l);
        y += 80;
    }
    auto* title = make_child<ui::Label>("IntroTitle", "VETHRIM", Vec2{0, 140}, 120, Vec2{1920, 0});
    title->align = eng::Align::Center;
    title->color = ui::kGold.with_alpha(0);
    title->z = z;
    // The title stands above the story but goes in last, because a line's place in this list sets
    // when it appears and the last one is drawn in gold.
    lines_.push_back(title);
}

void IntroOverlay::_ready() {
    SkippableOverlay::_ready();
    if (tree()) tree()->set_paused(true);
}

void IntroOverlay::Start_Music() {
    music = true;
    startmusic.emit();
    if (tree()) tree()->set_paused(false);
}

void IntroOverlay::skip() {
    // The flag keeps startmusic from being emitted again if the music already runs.
    if (!music) Start_Music();
    if (tree()) tree()->set_paused(false);
    queue_free();
}

void IntroOverlay::_process(double dt) {
    SkippableOverlay::_process(dt);
    // The base call may just have skipped; going on could start the ending a second time.
    if (is_queued_for_deletion()) return;
    elapsed += dt;
    const double out = std::clamp((kLength - elapsed) / 2.0, 0.0, 1.0);
    // One story line every two seconds, the title last.
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Line i starts at 0.5 + 2i seconds and takes 1.2 to appear: the third runs from 4.5 to
        // 5.7, the title from 10.5 to 11.7. The common factor fades them all out from second 14 to
        // 16.
        double k = std::clamp((elapsed - 0.5 - 2.0 * double(i)) / 1.2, 0.0, 1.0);
        eng::Color base = i + 1 == lines_.size() ? ui::kGold : ui::kText;
        lines_[i]->color = base.with_alpha(float(k * out));
    }
    if (elapsed >= kLength) {
        if (!music) Start_Music();
        queue_free();
    }
}

void IntroOverlay::_draw(eng::DrawList& out) {
    // The last two seconds fade onto the menu.
    float a = float(std::clamp((kLength - elapsed) / 2.0, 0.0, 1.0));
    out.add(eng::RectCmd{eng::Rect2{0, 0, 1920, 1080}, eng::Color(0.01f, 0.01f, 0.03f, a)},
            ui::kMenuZ + z, eng::Space::Screen);
}

}  // namespace vethrim
