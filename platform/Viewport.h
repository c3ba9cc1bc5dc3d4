// Where the 1920x1080 base picture lands in a window of a given size: scale
// and bar offsets, and the conversion of window points back to the base.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Window.h"

namespace plat {

constexpr float kBaseWidth = 1920, kBaseHeight = 1080;

struct Viewport {
    float scale = 1;         // window pixels per base pixel
    float ox = 0, oy = 0;    // window position of the base picture's top-left corner
    int window_w = 1920, window_h = 1080;
    int shrink = 1;          // the picture is painted this many times coarser, then enlarged

    eng::Vec2 to_window(eng::Vec2 base) const { return {base.x * scale + ox, base.y * scale + oy}; }
    eng::Vec2 to_base(eng::Vec2 win) const { return {(win.x - ox) / scale, (win.y - oy) / scale}; }
    // The base picture's rectangle in window pixels.
    eng::Rect2 picture() const { return {ox, oy, kBaseWidth * scale, kBaseHeight * scale}; }
};

// Stretch mode 1 fits the picture to the window keeping its aspect (bars on
// the long side); 0 draws it 1:1 in the middle. The image scale is a whole
// shrink factor from 1 to 8.
Viewport compute_viewport(int window_w, int window_h, const eng::WindowSettings& s);

}  // namespace plat
