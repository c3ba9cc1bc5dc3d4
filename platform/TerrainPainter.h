// Draws a terrain grid: the grid is cut into square chunks of cells, each
// built once into a texture (tiles from the tile set's atlas, or each tile's
// placeholder colour with lit tops and dark outer edges) and rebuilt only when
// its cells change. Only chunks in view are drawn.
#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/physics/Terrain.h"
#include "platform/TextureCache.h"

namespace plat {

class TerrainPainter {
public:
    static constexpr int kChunk = 16;  // cells per chunk side

    TerrainPainter(SDL_Renderer* renderer, TextureCache& pictures) : renderer_(renderer), pictures_(pictures) {}

    // World point p lands at p * k + offset in window pixels; `texel` is the
    // chunk textures' pixels per world unit; `clip` the part of the window in view.
    void draw(const eng::TerrainGrid& grid, float k, eng::Vec2 offset, const SDL_Rect& clip, eng::Color tint,
              float texel);
    void end_frame() { chunks_.end_frame(256, 120); }
    size_t chunks_built() const { return built_; }

private:
    SDL_Surface* build(const eng::TerrainGrid& g, int cx, int cy, int cell_px);

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    MadeTextures chunks_;
    std::unordered_map<std::string, uint64_t> hashes_;
    size_t built_ = 0;
};

}  // namespace plat
