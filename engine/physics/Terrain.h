// Tile terrain: a grid of cells, each empty or a tile of a tile set that is
// solid, one-way (stands on it from above, passes through from below) or décor.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TileCollision : uint8_t { None, Solid, OneWay };

struct TileInfo {
    TileCollision collision = TileCollision::None;
    Color color{0.5f, 0.5f, 0.5f};  // placeholder colour when the set has no image
    std::string style;              // free hint for the placeholder painter ("grass", "rock", ...)
};

struct TileSet {
    std::string path;    // asset path of the tile set
    std::string image;   // asset path of the atlas PNG, empty when none
    int tile_width = 32, tile_height = 32, columns = 1;
    std::vector<TileInfo> tiles;  // by local tile id
};

class TerrainGrid {
public:
    TerrainGrid() = default;
    TerrainGrid(int width, int height, float cell, std::shared_ptr<const TileSet> set)
        : width_(width), height_(height), cell_(cell), set_(std::move(set)),
          tiles_(static_cast<size_t>(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float cell() const { return cell_; }
    const TileSet* tileset() const { return set_.get(); }

    // Tile id + 1 at a cell, 0 when empty or outside.
    uint16_t tile(int x, int y) const {
        return inside(x, y) ? tiles_[static_cast<size_t>(y) * width_ + x] : 0;
    }
    void set_tile(int x, int y, uint16_t id_plus_one) {
        if (inside(x, y)) tiles_[static_cast<size_t>(y) * width_ + x] = id_plus_one;
    }
    TileCollision collision(int x, int y) const {
        uint16_t t = tile(x, y);
        if (!t || !set_ || t > set_->tiles.size()) return TileCollision::None;
        return set_->tiles[t - 1].collision;
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // World position of the top-left corner of cell (0, 0); kept up to date by its node.
    Vec2 origin;
    Rect2 bounds() const { return {origin, {width_ * cell_, height_ * cell_}}; }

private:
    int width_ = 0, height_ = 0;
    float cell_ = 32;
    std::shared_ptr<const TileSet> set_;
    std::vector<uint16_t> tiles_;
};

}  // namespace eng
