/*
 * Freezes another sprite's look into a child sprite, fades it, and frees the whole node when the
 * tween completes. Copy is what starts the fade, so without it nothing here removes the node.
 */
#include "game/characters/players/WayfarerShadow.h"

namespace vethrim {

WayfarerShadow::WayfarerShadow() : eng::Node("WayfarerShadow") {
    sprite = make_child<eng::Sprite>("Sprite");
    sprite->modulate = fadefrom;
    tween = make_child<eng::Tween>("Tween");
    z_index = -1;  // behind the hero it trails
}

void WayfarerShadow::_ready() {
    tween->tween_all_completed.connect(this, [this] { queue_free(); });
}

void WayfarerShadow::Copy(const eng::Sprite& s) {
    sprite->texture = s.texture;
    sprite->size = s.size;
    sprite->offset = s.offset;
    sprite->frame = s.frame;
    sprite->hframes = s.hframes;
    sprite->vframes = s.vframes;
    sprite->flip_h = s.flip_h;
    sprite->rotation = s.rotation;
    sprite->stretch = s.stretch;
    sprite->shape = s.shape;
    sprite->base_color = s.base_color;
    sprite->outline = s.outline;
    sprite->z_index = -1;
    sprite->modulate = fadefrom;
    eng::Sprite* target = sprite;
    // Drops any fade left from an earlier Copy, so two of them don't write the same colour.
    tween->stop_all();
    tween->animate<eng::Color>(target, [target](eng::Color c) { target->modulate = c; }, fadefrom, fadeto, fadetime);
    tween->start();
}

}  // namespace vethrim
