/*
 * Shows an item's icon under two lines of text and fades all three together. Set_Item fills in the
 * look, _ready starts the fade, and the end of the tween frees the node.
 */
#include "game/world/props/ItemDisappear.h"

namespace vethrim {

ItemDisappear::ItemDisappear() : eng::Node("ItemDisappear") {
    z_index = 50;
    Sprite = make_child<eng::Sprite>("Sprite");
    Sprite->size = {40, 40};
    Sprite->shape = eng::PlaceholderShape::Icon;
    Title = make_child<eng::Label>("Title");
    Title->position = {0, -48};
    Title->align = eng::Align::Center;
    Title->size = 22;
    Text = make_child<eng::Label>("Text");
    Text->position = {0, -24};
    Text->align = eng::Align::Center;
    Text->size = 16;
    Tween = make_child<eng::Tween>("Tween");
}

void ItemDisappear::Set_Item(int frame, eng::Color color, const std::string& title, const std::string& text) {
    Sprite->frame = frame;
    Sprite->base_color = color;
    Title->text = title;
    Text->text = text;
}

// Replaces the alpha alone, so the tint and text colours chosen earlier survive the fade.
void ItemDisappear::set_opacity(float a) {
    Sprite->modulate = Sprite->modulate.with_alpha(a);
    Title->color = Title->color.with_alpha(a);
    Text->color = Text->color.with_alpha(a);
}

void ItemDisappear::_ready() {
    // fadetime is read once, here, so a value set after _ready has no effect.
    Tween->animate<float>(this, [this](float a) { set_opacity(a); }, 1.0f, 0.0f, fadetime, eng::Trans::Quad,
                          eng::Ease::Out);
    Tween->tween_all_completed.connect(this, [this] { queue_free(); });
    Tween->start();
}

}  // namespace vethrim
