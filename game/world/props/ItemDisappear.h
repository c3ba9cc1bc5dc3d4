// An item's picture that shows for a moment and fades out, then removes
// itself: the trace of an item taken or traded away.
#pragma once
#include <string>

#include "engine/anim/Tween.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class ItemDisappear : public eng::Node {
public:
    ItemDisappear();

    double fadetime = 1.0;
    eng::Sprite* Sprite = nullptr;
    eng::Label* Title = nullptr;
    eng::Label* Text = nullptr;
    eng::Tween* Tween = nullptr;

    // Title and text may be empty (a trade shows the picture alone).
    void Set_Item(int frame, eng::Color color, const std::string& title, const std::string& text);

    void _ready() override;

private:
    void set_opacity(float a);
};

}  // namespace vethrim
