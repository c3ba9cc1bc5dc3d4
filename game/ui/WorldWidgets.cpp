/*
 * Shows a mob's health and buffs over its head, and hangs such a bar under the controllers of a
 * world's mobs. Updates arrive directly or by name through call(), which unpacks JSON arguments.
 * Health and buff changes both end in one visibility rule, and drawing then places the gauge and
 * the icon row from the mob's head. Disabling latches: later updates still store their values, but
 * the bar stays hidden.
 */
#include "game/ui/WorldWidgets.h"

#include <algorithm>

#include "game/characters/Character.h"
#include "game/characters/mobs/MobController.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/widgets/Frames.h"

namespace vethrim {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// Over the mobs and their carriers, under the hit numbers.
constexpr int kBarZ = 110;

}  // namespace

// --- buff icon --------------------------------------------------------------------------------------

MobBuff::MobBuff(const std::string& key) : eng::Node("MobBuff"), buffkey(key) { picture = buff_sprite(key); }

// A single stack needs no number: 1 gives an empty label, 3 gives "x3".
void MobBuff::Set_Stack(int stack) { Label = stack > 1 && enabletext ? "x" + std::to_string(stack) : std::string(); }

void MobBuff::_draw(eng::DrawList& out) {
    Vec2 at = global_position();
    Rect2 r{at, {kSize, kSize}};
    Color edge = is_debuff(buffkey) ? Color(0.92f, 0.25f, 0.22f) : Color(0.45f, 0.85f, 0.45f);
    out.add(eng::RectCmd{r, {0.04f, 0.045f, 0.07f, 0.85f}}, kBarZ);
    out.add(eng::RectCmd{r, edge, false, 2}, kBarZ + 1);
    // Works on a copy, placed by its centre, so the stored picture keeps its own size and
    // position.
    eng::SpriteCmd s = picture;
    s.pos = r.center();
    s.size = r.size * 0.72f;
    out.add(s, kBarZ + 2);
    if (!Label.empty()) {
        eng::TextCmd t;
        t.text = Label;
        t.size = 14;
        t.pos = {r.right() - 1, r.bottom() - 17};  // inside the icon, in its corner
        t.align = eng::Align::Right;
        t.shadow = {0, 0, 0, 0.95f};
        out.add(t, kBarZ + 3);
    }
}

// --- health bar -----------------------------------------------------------------------------------------

MobHealthBar::MobHealthBar() : eng::Node("HealthBar") {
    Buffs = make_child<eng::Node>("Buffs");
    visible = false;
}

// The mob is the bar's grandparent (mob, controller, bar); null while the bar hangs anywhere else.
Character* MobHealthBar::mob() const {
    eng::Node* controller = parent();
    return controller ? dynamic_cast<Character*>(controller->parent()) : nullptr;
}

void MobHealthBar::_ready() {
    // The signal's flag is ignored: either value ends the bar.
    if (Character* c = mob()) c->disableAI.connect(this, [this](bool) { Disable_Health_Bar(); });
}

void MobHealthBar::Update_Status_HUD(double maxhealth, double health) {
    max_value = maxhealth;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a maximum of 100, health -5 is stored as 0 and 130 as 100.
    value = std::clamp(health, 0.0, std::max(0.0, maxhealth));
    visibility_check();
}

void MobHealthBar::visibility_check() {
    // The exact comparison works because health above the maximum was already clamped to the same
    // number.
    visible = !disable && (!buffs.empty() || value != max_value);
}

MobBuff* MobHealthBar::buff_icon(const std::string& key) const {
    auto it = buffs.find(key);
    return it == buffs.end() ? nullptr : it->second.icon.get();
}

void MobHealthBar::Buff_Handler(const std::string& key, int stack) {
    auto it = buffs.find(key);
    if (stack <= 0) {
        if (it == buffs.end()) return;
        // The icon remains a child until the queued deletion runs, so layout_buffs() has to skip
        // it.
        if (MobBuff* icon = it->second.icon.get()) icon->queue_free();
        buffs.erase(it);
    } else if (it != buffs.end()) {
        if (MobBuff* icon = it->second.icon.get()) icon->Set_Stack(stack);
        it->second.stack = stack;
    } else {
        auto* icon = Buffs->make_child<MobBuff>(key);
        icon->Set_Stack(stack);
        buffs[key] = {eng::Handle<MobBuff>(icon), stack};
    }
    layout_buffs();
    visibility_check();
}

void MobHealthBar::layout_buffs() {
    // One centred row over the gauge, in the order the buffs came.
    std::vector<MobBuff*> shown;
    // Walks the child nodes because the map is sorted by key and has lost the order of arrival.
    for (auto& c : Buffs->children()) {
        auto* icon = dynamic_cast<MobBuff*>(c.get());
        if (icon && !icon->is_queued_for_deletion()) shown.push_back(icon);
    }
    // The last icon has no gap after it: three icons take 3 * 25 - 3 = 72 pixels and start at -36,
    // -11 and 14.
    float width = float(shown.size()) * (MobBuff::kSize + MobBuff::kGap) - MobBuff::kGap;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->position = {-width / 2 + float(i) * (MobBuff::kSize + MobBuff::kGap), -MobBuff::kSize - 4};
}

void MobHealthBar::Disable_Health_Bar() {
    disable = true;
    visible = false;
}

bool MobHealthBar::call(const std::string& method, const nlohmann::json& args) {
    // A missing or non-numeric argument reads as 0, so "Buff_Handler" with only a key removes that
    // buff.
    auto number = [&](size_t i) { return i < args.size() && args[i].is_number() ? args[i].get<double>() : 0.0; };
    if (method == "Update_Status_HUD") {
        Update_Status_HUD(number(0), number(1));
    } else if (method == "Buff_Handler") {
        if (args.empty() || !args[0].is_string()) return false;
        Buff_Handler(args[0].get<std::string>(), int(number(1)));
    } else if (method == "Disable_Health_Bar") {
        Disable_Health_Bar();
    } else {
        return eng::Node::call(method, args);
    }
    return true;
}

void MobHealthBar::_draw(eng::DrawList& out) {
    // Follows the mob's head; the buff row stands just over the bar's rim.
    Character* c = mob();
    Vec2 head = c ? c->head_position() : global_position();
    // Subtracting the bar's own position turns the head's world position into an offset for the
    // child node.
    Buffs->position = head - global_position() - Vec2{0, kHeight + 7};
    Rect2 r{head - Vec2{kWidth / 2, kHeight + 6}, {kWidth, kHeight}};
    // A maximum of zero draws an empty gauge instead of dividing by it.
    float k = max_value > 0 ? float(std::clamp(value / max_value, 0.0, 1.0)) : 0.0f;
    out.add(eng::RectCmd{r, {0.22f, 0.05f, 0.06f, 0.95f}}, kBarZ + 1);
    if (k > 0) {
        Color fill = k > 0.5f ? Color(0.86f, 0.16f, 0.14f) : Color(0.95f, 0.45f, 0.12f);
        out.add(eng::RectCmd{Rect2{r.pos, {r.size.x * k, r.size.y}}, fill}, kBarZ + 2);
        out.add(eng::RectCmd{Rect2{r.pos, {r.size.x * k, 3}}, {1, 1, 1, 0.22f}}, kBarZ + 3);
    }
    // The rim lies two pixels round the bar, its middle clear.
    out.add(ui::frame(ui::kFrameMobBar, {r.pos - Vec2{2, 2}, r.size + Vec2{4, 4}}, {0, 0, 0, 0}, {0.02f, 0.02f, 0.03f, 0.9f},
                      2, 1),
            kBarZ + 4);
}

// --- attaching ----------------------------------------------------------------------------------------------

int Attach_Mob_Health_Bars(eng::Node& world) {
    int given = 0;
    for (size_t i = 0; i < world.children().size(); ++i) {
        auto* c = dynamic_cast<Character*>(world.children()[i].get());
        if (!c || c->boss || c->is_queued_for_deletion()) continue;
        auto* controller = c->find_child_of_type<MobController>();
        // A controller that already has a bar is passed over, so repeated calls serve only the
        // newcomers.
        if (!controller || controller->HealthBar) continue;
        auto* bar = controller->make_child<MobHealthBar>();
        controller->HealthBar = eng::Handle<eng::Node>(bar);
        // A mob that is already down gets no bar; one hurt before the bar came shows it.
        if (c->health <= 0)
            bar->Disable_Health_Bar();
        else
            bar->Update_Status_HUD(c->maxhealth, c->health);
        // Counts the disabled bars of dead mobs too.
        ++given;
    }
    return given;
}

}  // namespace vethrim
