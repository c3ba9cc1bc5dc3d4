// The hero's item pick-up area: ordinary items are taken on touch, Azul items
// (or every item, with manual pick-up) wait in line to be chosen with Interact.
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Area.h"

namespace vethrim {

// What the item box asks of an item lying in the world (its area or an ancestor of it).
class PickableItem {
public:
    virtual ~PickableItem() = default;
    bool azul = false;
    bool selected = false;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual void Pickup() = 0;
};

class ItemBox : public eng::Area {
public:
    ItemBox();

    bool activeitem = false;
    std::vector<eng::Handle<eng::Area>> items;  // in order of entry

    void Item_Entered(eng::Area* area);
    void Item_Exited(eng::Area* area);

    void _ready() override;
};

// The world item an area belongs to, if any.
PickableItem* pickable_of(eng::Node* n);

}  // namespace vethrim
