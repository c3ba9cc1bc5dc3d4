#include "game/characters/HitNumber.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "game/GameSettings.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// The jitter has a stream of its own: drawing from the run's source would make
// a run with numbers on play out differently from one with them off.
uint64_t jitter_seed(const HitNumber& n) {
    uint64_t h = std::hash<std::string>{}(n.text);
    eng::Vec2 p = n.global_position();
    h ^= std::hash<float>{}(p.x) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<float>{}(p.y) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    if (n.tree()) h ^= n.tree()->physics_frames() * 0xbf58476d1ce4e5b9ull;
    return h;
}

// Every number set up and not yet freed, oldest first: a crowd of them looks
// for its neighbours here instead of among all the stage's nodes.
std::vector<HitNumber*>& shown_numbers() {
    static std::vector<HitNumber*> shown;
    return shown;
}

}  // namespace

HitNumber::HitNumber() : eng::Node("Hit-Number") {
    Timer = make_child<eng::Timer>("Timer", lifetime, true);
    // The timer is our own child and goes with us; `lifetime` here is the hold time.
    Timer->timeout.connect([this] { _on_Timer_timeout(); });
}

HitNumber::~HitNumber() {
    if (setup_) std::erase(shown_numbers(), this);
}

void HitNumber::_ready() {
    jitter_.set_seed(jitter_seed(*this));
    xdrift = jitter_.randf_range(-40, 40);
    Timer->wait_time = lifetime;
    Timer->start();
}

void HitNumber::set_up() {
    // Later kinds win: a critical bleed tick reads as a bleed, only larger.
    color_ = {1, 1, 1};
    scale_ = 1;
    if (crit) color_ = {1, 1, 0}, scale_ = 1.1f;
    if (doublecrit) color_ = {0.5f, 0, 1}, scale_ = 1.2f;
    if (bleed) color_ = {1, 0, 0};
    if (burn) color_ = {1, 0.5f, 0};
    if (freeze) color_ = {0.6f, 0.8f, 0.8f};
    if (poison) color_ = {0, 1, 0};
    if (heal) color_ = eng::Color::from_hex("#80ff80");
    position.x += float(jitter_.randf_range(-30, 30) + jitter_.randf_range(-5, 20));
    extent_ = eng::text_metrics().measure(text, std::round(kFontSize * scale_));
    static uint64_t made = 0;
    born_ = ++made;
    make_room();
    setup_ = true;
    shown_numbers().push_back(this);
}

eng::Rect2 HitNumber::box() const {
    eng::Vec2 at = global_position();
    float size = std::round(kFontSize * scale_);
    return {at.x - extent_.x * 0.5f - kGap, at.y - size * 0.5f - kGap, extent_.x + 2 * kGap, extent_.y + 2 * kGap};
}

std::vector<HitNumber*> HitNumber::shown_siblings() const {
    std::vector<HitNumber*> out;
    if (!parent()) return out;
    for (HitNumber* other : shown_numbers())
        if (other != this && other->parent() == parent() && !other->is_queued_for_deletion()) out.push_back(other);
    return out;
}

void HitNumber::make_room() {
    // Ticks of bleed, burn and poison land together: each new number takes the
    // nearest free place beside or above the ones still on screen instead of
    // printing over them.
    auto others = shown_siblings();
    const eng::Vec2 start = position;
    const eng::Rect2 mine = box();
    const float dx = mine.size.x, dy = mine.size.y;
    auto free_at = [&](eng::Vec2 offset) {
        eng::Rect2 r{mine.pos + offset, mine.size};
        return std::none_of(others.begin(), others.end(), [&](HitNumber* o) { return r.intersects(o->box()); });
    };
    for (int level = 0; level < 4; ++level)
        for (float side : {0.0f, -1.0f, 1.0f, -2.0f, 2.0f}) {
            eng::Vec2 offset{side * dx, -float(level) * dy};
            if (free_at(offset)) {
                position = start + offset;
                return;
            }
        }
    position = start + eng::Vec2{0, -4 * dy};  // a crowd: over the lot
}

void HitNumber::keep_apart() {
    // A newer number rises faster than the slowed older ones: the newest
    // lifts those ahead of it, each above every newer one it would touch.
    const auto& shown = shown_numbers();
    for (auto it = shown.rbegin(); it != shown.rend() && *it != this; ++it)
        if ((*it)->parent() == parent() && !(*it)->is_queued_for_deletion()) return;  // the newest one does it for all
    auto all = shown_siblings();
    all.push_back(this);
    std::sort(all.begin(), all.end(), [](HitNumber* a, HitNumber* b) { return a->born_ > b->born_; });
    // A crowd of numbers: each box is worked out once and again only when it moves.
    std::vector<eng::Rect2> boxes;
    boxes.reserve(all.size());
    for (HitNumber* n : all) boxes.push_back(n->box());
    for (size_t i = 1; i < all.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (boxes[i].intersects(boxes[j])) {
                all[i]->position.y -= boxes[i].bottom() - boxes[j].top();
                boxes[i] = all[i]->box();
            }
}

void HitNumber::_on_Timer_timeout() { fading_ = true; }

void HitNumber::_process(double dt) {
    if (!setup_) set_up();
    position.x += float(xdrift * dt);
    position.y -= float(ydrift * dt);
    // 2 % per frame at the 60 frames the game is tuned for, whatever the rate.
    ydrift *= std::pow(0.98, dt * 60.0);
    keep_apart();
    if (fading_) {
        fadeelapsed_ += dt;
        double k = std::min(1.0, fadeelapsed_ / kFadeSeconds);
        opacity_ = float((1.0 - k) * (1.0 - k));  // 1 minus a quadratic ease-out
        if (k >= 1.0) queue_free();
    }
}

void HitNumber::_draw(eng::DrawList& out) {
    if (!setup_ || text.empty() || opacity_ <= 0) return;
    eng::TextCmd t;
    t.text = text;
    t.size = std::round(kFontSize * scale_);
    t.align = eng::Align::Center;
    t.pos = global_position() - eng::Vec2{0, t.size * 0.5f};
    // A dark rim keeps every colour readable over sky, snow and sand alike.
    t.outline = eng::Color(0.04f, 0.03f, 0.06f, 0.85f);
    t.color = color_.with_alpha(opacity_);
    out.add(t, 121);
}

HitNumber* Show_Hit_Number(eng::Node* source, eng::Vec2 position, const std::string& text, HitFlag flag) {
    if (!source || !game_settings().get_bool("Graphics", "damagenumber")) return nullptr;
    eng::Node* host = world_of(source);
    if (!host) host = source->parent();
    if (!host) return nullptr;
    auto n = std::make_unique<HitNumber>();
    n->text = text;
    n->crit = flag == HitFlag::Crit;
    n->doublecrit = flag == HitFlag::DoubleCrit;
    n->heal = flag == HitFlag::Heal;
    n->bleed = flag == HitFlag::Bleed;
    n->burn = flag == HitFlag::Burn;
    n->freeze = flag == HitFlag::Freeze;
    n->poison = flag == HitFlag::Poison;
    // Placed before it enters, so its own jitter starts from the hit; a number
    // at a head starts above the health bar and the buff row hanging there.
    n->position = position - host->global_position() - eng::Vec2{0, HitNumber::kAboveHead};
    return static_cast<HitNumber*>(host->add_child(std::move(n)));
}

}  // namespace vethrim
