#include "game/characters/HitNumber.h"

#include "engine/render/DrawList.h"
#include "game/GameSettings.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

void HitNumber::_process(double dt) {
    age += dt;
    position.y -= rise * float(dt);
    if (age >= lifetime) queue_free();
}

void HitNumber::_draw(eng::DrawList& out) {
    eng::Color c{1, 1, 1};
    if (crit) c = {1.0f, 0.78f, 0.2f};
    if (doublecrit) c = {1.0f, 0.35f, 0.1f};
    if (heal) c = {0.35f, 1.0f, 0.45f};
    if (bleed) c = {0.8f, 0.1f, 0.15f};
    if (burn) c = {1.0f, 0.5f, 0.1f};
    if (freeze) c = {0.55f, 0.85f, 1.0f};
    if (poison) c = {0.6f, 0.9f, 0.2f};
    float fade = lifetime > 0 ? float(1.0 - age / lifetime) : 0.f;
    eng::TextCmd t;
    t.text = text;
    t.pos = global_position();
    t.size = (crit || doublecrit) ? 34 : 26;
    t.color = c.with_alpha(eng::clampf(fade * 1.5f, 0, 1));
    t.align = eng::Align::Center;
    t.shadow = eng::Color(0, 0, 0, 0.6f * fade);
    out.add(t, 100);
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
    auto* h = static_cast<HitNumber*>(host->add_child(std::move(n)));
    h->set_global_position(position);
    return h;
}

}  // namespace vethrim
