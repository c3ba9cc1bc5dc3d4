// A prop that only stands on its path and glows: the look of a loot kind whose
// use is not built yet. It takes what loot placement gives and ignores it.
#pragma once
#include "engine/render/Nodes2D.h"
#include "game/world/props/LootProp.h"

namespace vethrim {

class StandingProp : public eng::Node, public LootProp {
public:
    StandingProp();
    eng::Sprite* sprite = nullptr;
    eng::Light2D* glow = nullptr;
    void Boss_Altar_Toggle(bool) override {}
};

}  // namespace vethrim
