/*
 * Throws characters upward once as they enter the pad's area and again at intervals while they
 * remain. The enter and exit signals maintain overlappedbodies, and _process counts down while
 * that list has entries, calling Launch_Area at zero. The pad also answers the world master's
 * navigation broadcast with its own position.
 */
#include "game/world/props/LaunchPad.h"

#include <algorithm>

#include "game/Sounds.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Climbs from the area through its parents to the nearest Character; null when there is none.
Character* owner_of(eng::Area* area) {
    for (eng::Node* n = area; n; n = n->parent())
        if (auto* c = dynamic_cast<Character*>(n)) return c;
    return nullptr;
}

}  // namespace

LaunchPad::LaunchPad() : eng::Node("LaunchPad") {
    Sprite = make_child<eng::Sprite>("Sprite");
    Sprite->shape = eng::PlaceholderShape::Box;
    Sprite->size = {96, 14};
    Sprite->offset = {0, -7};
    Sprite->base_color = eng::Color::from_hex("#3fd0c0");
    Sprite->outline = eng::Color::from_hex("#0d3a36");
    Burst = make_child<eng::ParticleEmitter>("Burst");
    Burst->position = {0, -10};
    Burst->one_shot = true;
    Burst->emitting = false;
    Burst->amount = 20;
    Burst->emission_box = {40, 2};
    Burst->color_start = eng::Color::from_hex("#aaffef");
    Burst->color_end = eng::Color::from_hex("#3fd0c0").with_alpha(0);
    LaunchArea = make_child<eng::Area>("LaunchArea");
    LaunchArea->collision_layer = layers::Props;
    LaunchArea->collision_mask = layers::HurtBox;
    LaunchArea->add_rect({-48, -40, 96, 40});
}

void LaunchPad::_ready() {
    if (WorldMaster* w = world_of(this))
        w->Add_Navigation_Coords.connect(this, [this](WorldMaster& d) { Send_Location(d); });
    LaunchArea->area_entered.connect(this, [this](eng::Area* a) {
        Character* c = owner_of(a);
        if (!c) return;
        // Listing a character once keeps Launch_Area from throwing it twice in a round when
        // several of its areas touch the pad.
        if (std::find(overlappedbodies.begin(), overlappedbodies.end(), eng::Handle<Character>(c)) ==
            overlappedbodies.end())
            overlappedbodies.emplace_back(c);
        c->Set_Airborne_State(launchspeed);
        Burst->restart();
    });
    LaunchArea->area_exited.connect(this, [this](eng::Area* a) {
        if (Character* c = owner_of(a)) std::erase(overlappedbodies, eng::Handle<Character>(c));
    });
}

void LaunchPad::Send_Location(WorldMaster& worldmaster) { worldmaster.jumpnodes.push_back(global_position()); }

void LaunchPad::Launch_Area() {
    for (auto& h : overlappedbodies)
        if (Character* c = h.get()) {
            c->Set_Airborne_State(launchspeed);
            if (c->playerinput) play(sfx::LaunchPad);  // mobs bounce off-screen unheard
        }
}

void LaunchPad::_process(double dt) {
    // Handles of freed characters go first, or they would keep the list from counting as empty.
    std::erase_if(overlappedbodies, [](auto& h) { return !h; });
    if (overlappedbodies.empty()) {
        launchcooldown = kLaunchCooldown;
        return;
    }
    // The countdown is shared: a character that joins with 0.1 s left is thrown on entry and again
    // 0.1 s later.
    launchcooldown -= dt;
    if (launchcooldown > 0) return;
    // Overshoot is dropped: 0.01 left and a dt of 0.016 still restart from the full 0.5.
    launchcooldown = kLaunchCooldown;
    Launch_Area();
}

}  // namespace vethrim
