/*
 * Opens a chest by dropping one random item of its rarity above it, after which the chest stops
 * reacting. Prompts and look are settled in _ready, so reward, looks and randomsprite must be set
 * before then; Spawn_Item does the opening itself.
 */
#include "game/world/props/Chest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

Chest::Chest() : InteractableProp("Chest") {
    sprite->shape = eng::PlaceholderShape::Chest;
    sprite->base_color = eng::Color::from_hex("#b07a3a");
    sprite->outline = eng::Color::from_hex("#3a2410");
    glow->color = eng::Color::from_hex("#ffd27f");
    OpenParticles = make_child<eng::ParticleEmitter>("OpenParticles");
    OpenParticles->position = {0, -30};
    // The burst stays off until Spawn_Item restarts it.
    OpenParticles->emitting = false;
    OpenParticles->one_shot = true;
    OpenParticles->amount = 24;
    OpenParticles->color_start = eng::Color::from_hex("#ffe9a8");
    OpenParticles->color_end = eng::Color::from_hex("#ffb02e").with_alpha(0);
    OpenSound = make_child<SoundNode>("OpenSound", "AUDIO/ChestOpen", eng::SoundKind::Pickup);
    OpenSound->placed = true;
}

void Chest::_ready() {
    InteractableProp::_ready();
    Set_Prompts("OPEN", reward ? "ACCEPT REWARD" : "OPEN");
    if (randomsprite && !looks.empty()) {
        look = eng::rng().randi_range(0, int(looks.size()) - 1);
        sprite->flip_h = eng::rng().randi_range(0, 1) == 1;
    }
    // The remainder keeps a preset look in range: look 5 with three colours uses index 2. An empty
    // list is skipped, which also avoids a remainder by zero.
    if (!looks.empty()) sprite->base_color = looks[size_t(look) % looks.size()];
}

void Chest::Spawn_Item() {
    // The lid flies open: the body is drawn open and the sparks burst.
    sprite->frame = 1;
    sprite->stretch = {1.05f, 0.9f};
    OpenParticles->restart();
    WorldMaster* w = world();
    // Without a world the chest's parent takes the item and a default path is used. With neither,
    // no item appears.
    eng::Node* holder = w ? static_cast<eng::Node*>(w) : parent();
    std::string path = w ? w->worlditempath : "WORLD/WorldItem";
    std::string why;
    auto node = holder ? eng::assets().instance(path, &why) : nullptr;
    if (auto* item = dynamic_cast<WorldItem*>(node.get())) {
        eng::Vec2 at = global_position() - eng::Vec2{0, kDropHeight};
        // The item joins the tree before it is placed, because its global position depends on its
        // parent.
        holder->add_child(std::move(node));
        item->set_global_position(at);
        item->Item_Tier_Randomization(chestrarity);
    } else if (holder) {
        eng::log_warn(why.empty() ? path + ": is not a world item" : why);
    }
    // From here on everything happens whether or not an item was created, so the chest can't be
    // opened again to retry.
    Stop_Reacting();
    OpenSound->play();
    if (!unlockkey.empty()) Unlock_Item(unlockkey);
}

}  // namespace vethrim
