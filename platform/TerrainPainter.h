// Draws a terrain grid: the grid is cut into square chunks of cells, each
// built once into a texture (tiles from the tile set's atlas, or each tile's
// placeholder colour with lit tops and dark outer edges) and rebuilt only when
// its cells change. Only chunks in view are drawn. A run of one tile along a
// row is drawn from a row of that tile shared by every chunk, so a chunk keeps
// only the rest.
#pragma once
#include <SDL.h>

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/Terrain.h"
#include "platform/Backdrop.h"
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
    // The window rectangles that drawing the grid so paints opaque, added to `out`.
    void cover(const eng::TerrainGrid& grid, float k, eng::Vec2 offset, const SDL_Rect& clip, eng::Color tint,
               float texel, std::vector<SDL_Rect>& out);
    // Drops the chunks of every grid but these, the ones this frame draws: the
    // last stage's go before the new stage's are built. `time` is the frame's, in seconds.
    void begin_frame(std::span<const eng::TerrainGrid* const> grids, double time);
    // Chunks out of view for two seconds go, and past `budget` bytes the longest unseen first.
    void end_frame(size_t budget);
    void clear() {
        chunks_.clear();
        rows_.clear();
        sources_.clear();
        tint_ = last_tint_ = kNoTint;
    }
    size_t chunks_built() const { return built_; }
    size_t bytes() const { return chunks_.bytes() + rows_.bytes(); }

private:
    struct ChunkSource;
    // Each chunk in view, built or rebuilt as needed, with where it lands and the tint it is drawn in.
    // `textures` holds the texture of each of the chunk's parts.
    using ChunkVisit = std::function<void(const ChunkSource&, std::span<SDL_Texture* const> textures,
                                          const SDL_Rect& dst, uint32_t tint)>;
    void visit(const eng::TerrainGrid& grid, float k, eng::Vec2 offset, const SDL_Rect& clip, eng::Color tint,
               float texel, const ChunkVisit& fn);
    // A chunk at the grid's right or bottom edge is only as large as its cells.
    SDL_Surface* build(const eng::TerrainGrid& g, int cx, int cy, int cell_px, uint32_t tint);
    struct ChunkPart;
    // Takes the runs of one tile out of a built chunk, as parts drawn from the tile's row.
    std::vector<ChunkPart> take_runs(const eng::TerrainGrid& g, int cx, int cy, int cell_px, SDL_Surface* chunk);
    // The tile repeated along a chunk's width in the tint, made when first asked for.
    SDL_Texture* tile_row(const eng::TerrainGrid& g, uint16_t tile, int cell_px, uint32_t tint);

    SDL_Renderer* renderer_;
    TextureCache& pictures_;
    MadeTextures chunks_;
    MadeTextures rows_;  // by tile set, tile, size and tint
    struct ChunkPart {
        SDL_Rect rect;      // where it lies in the chunk
        SDL_Rect from;      // and where in its texture
        bool solid;         // fully opaque: copied without blending
        uint16_t tile = 0;  // drawn from this tile's row; 0: from the chunk's own texture
    };
    struct ChunkSource {
        uint64_t hash = 0;  // of the cells it was built from
        const eng::TerrainGrid* grid = nullptr;
        std::vector<ChunkPart> parts;  // what has something on it; none when all is clear
        bool own = false;              // whether any part is in a texture of the chunk's own
        int w = 0, h = 0;              // the chunk's size in pixels
        uint32_t tint = 0;  // the stage tint's red, green and blue in its pixels
        double drawn = 0;   // when it was last in view
    };
    std::unordered_map<std::string, ChunkSource> sources_;  // by chunk key
    size_t built_ = 0;
    static constexpr uint32_t kNoTint = ~0u;  // no frame drawn yet
    uint32_t tint_ = kNoTint, last_tint_ = kNoTint;  // this frame's and the last one's
    int retints_left_ = 0;  // chunks rebuilt this frame for a tint that came to rest
    double now_ = 0;
    std::vector<SDL_Texture*> part_textures_;
};

}  // namespace plat
