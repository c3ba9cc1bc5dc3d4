// The look shared by every menu: dark translucent panels, pale text, gold for
// whatever has the focus, so a player reading from the couch sees where they are.
#pragma once
#include "engine/core/Math.h"

namespace vethrim::ui {

inline constexpr eng::Color kPanel{0.035f, 0.04f, 0.065f, 0.86f};
inline constexpr eng::Color kPanelEdge{0.78f, 0.62f, 0.28f, 0.55f};
inline constexpr eng::Color kButton{0.09f, 0.10f, 0.15f, 0.92f};
inline constexpr eng::Color kButtonHover{0.15f, 0.16f, 0.23f, 0.95f};
inline constexpr eng::Color kButtonDown{0.30f, 0.23f, 0.09f, 0.95f};
inline constexpr eng::Color kButtonEdge{0.35f, 0.37f, 0.46f, 0.9f};
inline constexpr eng::Color kGold{1.0f, 0.80f, 0.34f, 1.0f};
inline constexpr eng::Color kText{0.93f, 0.93f, 0.96f, 1.0f};
inline constexpr eng::Color kTextDim{0.55f, 0.56f, 0.62f, 1.0f};
inline constexpr eng::Color kShadow{0, 0, 0, 0.75f};

// Menus draw above the stage and its HUD texts.
inline constexpr int kMenuZ = 300;

}  // namespace vethrim::ui
