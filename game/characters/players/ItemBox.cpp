/*
 * Picks up items the hero touches, or queues them in order of entry and keeps the front one
 * selected. The area signals drive both handlers, and activeitem stays true until an exit leaves
 * the queue empty.
 */
#include "game/characters/players/ItemBox.h"

#include <algorithm>

#include "game/GameVariables.h"
#include "game/characters/CollisionLayers.h"

namespace vethrim {

PickableItem* pickable_of(eng::Node* n) {
    for (; n; n = n->parent())
        if (auto* p = dynamic_cast<PickableItem*>(n)) return p;
    return nullptr;
}

ItemBox::ItemBox() : eng::Area("ItemBox") {
    collision_layer = 0;
    collision_mask = layers::WorldItems;
    monitorable = false;
    add_rect({-30, -96, 60, 96});
}

void ItemBox::_ready() {
    area_entered.connect(this, [this](eng::Area* a) { Item_Entered(a); });
    area_exited.connect(this, [this](eng::Area* a) { Item_Exited(a); });
}

void ItemBox::Item_Entered(eng::Area* area) {
    PickableItem* item = pickable_of(area);
    if (!item) return;
    if (game_variables().manualitempickup || item->azul) {
        items.emplace_back(area);
        if (!activeitem) {
            item->Select();
            activeitem = true;
        }
    } else {
        item->Pickup();
    }
}

void ItemBox::Item_Exited(eng::Area* area) {
    // Handles whose areas are gone are dropped first, so the front of the queue is a live area
    // when it is selected below.
    std::erase_if(items, [](const eng::Handle<eng::Area>& h) { return !h; });
    auto it = std::find(items.begin(), items.end(), area);
    if (it != items.end()) {
        if (PickableItem* item = pickable_of(area); item && item->selected) item->Deselect();
        items.erase(it);
    }
    if (!items.empty()) {
        // Runs after each exit that leaves someone waiting, so an item that was already selected
        // gets Select again.
        if (PickableItem* first = pickable_of(items.front().get())) first->Select();
    } else {
        activeitem = false;
    }
}

}  // namespace vethrim
