// A floating number over a hit (or a short message from a prop): it drifts
// sideways, rises more and more slowly, holds, fades out and frees itself.
// Its kind picks the colour; critical hits are drawn larger.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"

namespace vethrim {

class HitNumber : public eng::Node {
public:
    HitNumber();
    ~HitNumber() override;

    std::string text = "TEST";
    // Pixels per second; the rise slows by 2 % every frame.
    double xdrift = 0, ydrift = 100.0;
    bool crit = false, doublecrit = false, bleed = false, burn = false, poison = false, freeze = false, heal = false;
    // How long it holds before its one-second fade; set before it enters the tree.
    double lifetime = 0.6;
    eng::Timer* Timer = nullptr;

    // Set once the creator has filled it in (its first frame): colour, scale, the sideways jitter.
    bool shown() const { return setup_; }
    eng::Color color() const { return color_; }
    float scale() const { return scale_; }
    float opacity() const { return opacity_; }

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

    static constexpr float kFontSize = 30;
    static constexpr float kGap = 2;          // kept clear around each number
    static constexpr float kAboveHead = 56;   // over a mob's health bar and its buffs
    // Where it shows on the stage, with its clear margin.
    eng::Rect2 box() const;
    static constexpr double kFadeSeconds = 1.0;

private:
    void set_up();
    void make_room();
    void keep_apart();
    std::vector<HitNumber*> shown_siblings() const;
    eng::Vec2 extent_;   // the text's size, measured once it is set up
    uint64_t born_ = 0;  // order of setting up: older numbers stay above newer ones
    void _on_Timer_timeout();
    eng::Random jitter_;
    bool setup_ = false;
    bool fading_ = false;
    double fadeelapsed_ = 0;
    eng::Color color_{1, 1, 1};
    float scale_ = 1;
    float opacity_ = 1;
};

// Which kind a hit number is; at most one.
enum class HitFlag { None, Crit, DoubleCrit, Heal, Bleed, Burn, Freeze, Poison };

// Shows a hit number at a world position under the stage's director (or the
// source's parent outside a stage) while the profile's "damagenumber" is on.
HitNumber* Show_Hit_Number(eng::Node* source, eng::Vec2 position, const std::string& text, HitFlag flag);

}  // namespace vethrim
