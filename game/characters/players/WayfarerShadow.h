// The dash afterimage: a copy of the hero's sprite at one moment that fades
// to half its colour and removes itself.
#pragma once
#include "engine/anim/Tween.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class WayfarerShadow : public eng::Node {
public:
    WayfarerShadow();

    double fadetime = 0.25;
    eng::Color fadefrom{1, 1, 1, 1}, fadeto{0.5f, 0.5f, 0.5f, 0.5f};
    eng::Sprite* sprite = nullptr;
    eng::Tween* tween = nullptr;

    // Takes the hero sprite's frame, mirroring and look, and starts the fade.
    void Copy(const eng::Sprite& source);

    void _ready() override;
};

}  // namespace vethrim
