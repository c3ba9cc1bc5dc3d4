/*
 * Paints terrain chunks into surfaces, keeps them as textures and copies the visible ones to the
 * window. Both draw and cover go through visit, which finds the chunks in view, rebuilds those
 * whose cells or tint no longer fit, and hands each to a callback with its place on screen. A
 * chunk's record in sources_ and its texture in chunks_ share one key, and a record may stand
 * without a texture when nothing of its own is left to draw. Each frame runs begin_frame, then the
 * drawing, then end_frame: the first sets the time that visit stamps on chunks, the last drops
 * chunks by that stamp.
 */
#include "platform/TerrainPainter.h"

#include <algorithm>
#include <cmath>

namespace plat {

using eng::Color;
using eng::TileCollision;

namespace {
uint32_t argb(Color c) {
    auto u8 = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (u8(c.a) << 24) | (u8(c.r) << 16) | (u8(c.g) << 8) | u8(c.b);
}
using eng::darken;
using eng::lighten;
// Scrambles the bits so that neighbouring inputs give unrelated results, yet the same input gives
// the same grain on every rebuild.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352d;
    h ^= h >> 15;
    h *= 0x846ca68b;
    return h ^ (h >> 16);
}

uint64_t chunk_hash(const eng::TerrainGrid& g, int cx, int cy, int cell_px) {
    uint64_t h = 1469598103934665603ull ^ reinterpret_cast<uintptr_t>(g.tileset()) ^ (uint64_t(cell_px) << 40);
    // The hash takes in a border one cell wide, since paint_cell looks at neighbours to place its
    // edges: chunk 1 reads columns 15 to 32, though it holds 16 to 31. Without the border, a
    // change next door would leave stale edges here.
    int x0 = cx * TerrainPainter::kChunk - 1, y0 = cy * TerrainPainter::kChunk - 1;
    for (int y = y0; y <= y0 + TerrainPainter::kChunk + 1; ++y)
        for (int x = x0; x <= x0 + TerrainPainter::kChunk + 1; ++x) h = (h ^ g.tile(x, y)) * 1099511628211ull;
    return h;
}

// A placeholder tile: its colour with a little grain, a lit band where
// nothing solid lies above, darker lines where the mass ends.
void paint_cell(SDL_Surface* s, int x0, int y0, int cp, const eng::TerrainGrid& g, int gx, int gy,
                const eng::TileInfo& info) {
    // Seeded by the cell's place in the grid, so equal tiles side by side differ a little.
    const uint32_t cell_seed = mix(static_cast<uint32_t>(gx) * 73856093u ^ static_cast<uint32_t>(gy) * 19349663u);
    Color base = info.color.with_alpha(1);
    base = ((cell_seed & 1) ? lighten(base, 0.012f) : darken(base, 0.018f));
    auto open = [&](int x, int y) { return g.collision(x, y) != TileCollision::Solid; };
    const bool decor = info.collision == TileCollision::None;
    const bool oneway = info.collision == TileCollision::OneWay;
    // A side counts as outer when the neighbour there is not solid, so a one-way or decor
    // neighbour leaves it open. Decor cells themselves get no edges.
    const bool top = !decor && open(gx, gy - 1), left = !decor && open(gx - 1, gy),
               right = !decor && open(gx + 1, gy), bottom = !decor && open(gx, gy + 1);
    if (decor) base = darken(base, 0.25f);
    // Sizes follow the cell, with minimums so that details survive in tiny ones: at 32 pixels the
    // grain is 2, the lit band 5, the edge 1 and the plank 10.
    const int grain = std::max(1, cp / 16);
    const int band = std::max(2, cp * 5 / 32), edge = std::max(1, cp / 32);
    const int plank = std::max(3, cp * 10 / 32);
    for (int y = 0; y < cp; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (y0 + y) * s->pitch) + x0;
        for (int x = 0; x < cp; ++x) {
            Color c = base;
            uint32_t n = mix(cell_seed ^ static_cast<uint32_t>((y / grain) * 131 + (x / grain)));
            // Of 32 possible values two darken and one lightens, so about one grain in eleven
            // stands out.
            if ((n & 31) < 2) c = darken(c, 0.14f);
            else if ((n & 31) == 2) c = lighten(c, 0.08f);
            if (oneway) {
                // A one-way tile is a plank along the top of its cell; the pixels below are left
                // clear so that what lies behind shows.
                if (y >= plank) {
                    row[x] = 0;
                    continue;
                }
                if (y < edge) c = lighten(base, 0.35f);
                else if (y >= plank - edge) c = darken(base, 0.4f);
                else if (x % std::max(2, cp / 2) < edge) c = darken(base, 0.3f);
            } else {
                if (top && y < band) c = y < edge ? lighten(base, 0.5f) : lighten(c, 0.28f);
                // Tested after the lit band and painted from the base colour, so the dark outline
                // wins where the two meet in a corner.
                if ((left && x < edge) || (right && x >= cp - edge) || (bottom && y >= cp - edge))
                    c = darken(base, 0.4f);
                else if (!top && !decor)
                    c = darken(c, 0.06f * std::min(1.0f, y / static_cast<float>(cp)));
            }
            row[x] = argb(c);
        }
    }
}

// Where tile `t` lies in the tile set's picture, when it is drawn from it.
bool atlas_rect(const eng::TileSet* set, const SDL_Surface* atlas, uint16_t t, SDL_Rect& src) {
    // Tile 0 is an empty cell, and other numbers are one above their place in the picture: with 8
    // columns of 16-pixel tiles, tile 11 has id 10 and lies at x 32, y 16.
    if (!set || !atlas || !t) return false;
    const int id = t - 1, cols = std::max(1, set->columns);
    src = {(id % cols) * set->tile_width, (id / cols) * set->tile_height, set->tile_width, set->tile_height};
    // A tile reaching past the picture is refused, and build then paints a placeholder for it.
    return src.x + src.w <= atlas->w && src.y + src.h <= atlas->h;
}

uint32_t* row_at(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Compares channel by channel, because a colour mod can only darken: pixels tinted 0x808080 cannot
// be drawn as 0x80a080, as the green would have to rise.
bool at_least(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
        if (((a >> shift) & 255) < ((b >> shift) & 255)) return false;
    return true;
}

// Multiplies in the stage tint as a tinted blit would, so the chunk is drawn
// as a plain copy: a tinted one is among the software renderer's slow blits.
void tint_pixels(SDL_Surface* s, uint32_t tint) {
    if (tint == 0xffffffu) return;
    const uint32_t mr = tint >> 16, mg = (tint >> 8) & 255, mb = tint & 255;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Alpha is kept as it is and each colour is scaled by its own channel: 200 under a
            // tint of 128 becomes 100.
            const uint32_t p = row[x];
            row[x] = (p & 0xff000000u) | (((p >> 16) & 255) * mr / 255) << 16 | (((p >> 8) & 255) * mg / 255) << 8 |
                     (p & 255) * mb / 255;
        }
    }
}
}  // namespace

SDL_Surface* TerrainPainter::build(const eng::TerrainGrid& g, int cx, int cy, int cp, uint32_t tint) {
    // In a grid 40 cells wide, chunk 2 starts at cell 32 and so gets 8 columns instead of 16.
    const int cells_w = std::min(kChunk, g.width() - cx * kChunk), cells_h = std::min(kChunk, g.height() - cy * kChunk);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cells_w * cp, cells_h * cp, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    const eng::TileSet* set = g.tileset();
    SDL_Surface* atlas = set && !set->image.empty() ? pictures_.surface(set->image) : nullptr;
    // Without blending, the tile's own alpha is copied into the chunk, so see-through pixels stay
    // so until the chunk is drawn.
    if (atlas) SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
    for (int y = 0; y < cells_h; ++y)
        for (int x = 0; x < cells_w; ++x) {
            int gx = cx * kChunk + x, gy = cy * kChunk + y;
            uint16_t t = g.tile(gx, gy);
            if (!t) continue;
            int id = t - 1;
            if (SDL_Rect src; atlas_rect(set, atlas, t, src)) {
                SDL_Rect dst{x * cp, y * cp, cp, cp};
                SDL_BlitScaled(atlas, &src, s, &dst);
                continue;
            }
            // Stands in for a tile that has no entry in the set, or for a grid without a set.
            eng::TileInfo fallback;
            const eng::TileInfo& info = set && id < static_cast<int>(set->tiles.size()) ? set->tiles[id] : fallback;
            paint_cell(s, x * cp, y * cp, cp, g, gx, gy, info);
        }
    // Done once over the finished surface, so atlas tiles and placeholders are tinted alike.
    tint_pixels(s, tint);
    ++built_;
    return s;
}

std::vector<TerrainPainter::ChunkPart> TerrainPainter::take_runs(const eng::TerrainGrid& g, int cx, int cy, int cp,
                                                                  SDL_Surface* chunk) {
    constexpr int kLeast = 3;  // shorter runs stay in the chunk: fewer copies
    std::vector<ChunkPart> out;
    const eng::TileSet* set = g.tileset();
    SDL_Surface* atlas = set && !set->image.empty() ? pictures_.surface(set->image) : nullptr;
    if (!atlas) return out;
    const int cells_w = chunk->w / cp, cells_h = chunk->h / cp;
    for (int y = 0; y < cells_h; ++y)
        for (int x = 0; x < cells_w;) {
            const uint16_t t = g.tile(cx * kChunk + x, cy * kChunk + y);
            int end = x + 1;
            while (end < cells_w && g.tile(cx * kChunk + end, cy * kChunk + y) == t) ++end;
            SDL_Rect src;
            // Empty cells and placeholders fail atlas_rect and stay in the chunk. Placeholders
            // could not share a row anyway, as their grain and edges depend on where they stand.
            if (end - x >= kLeast && atlas_rect(set, atlas, t, src)) {
                const SDL_Rect rect{x * cp, y * cp, (end - x) * cp, cp};
                // A run that is wholly clear yields no part, and one counts as solid only if each
                // of its pixels has alpha 255.
                bool any = false, all = true;
                for (int py = rect.y; py < rect.y + cp; ++py) {
                    const uint32_t* row = row_at(chunk, py);
                    for (int px = rect.x; px < rect.x + rect.w; ++px) {
                        any |= (row[px] >> 24) != 0;
                        all &= (row[px] >> 24) == 255;
                    }
                }
                // The source starts at the left of the tile's row, which is a full chunk wide, so
                // the longest possible run of 16 cells still fits.
                if (any) out.push_back({rect, {0, 0, rect.w, cp}, all, t});
                // Wiped after its alpha has been read, so that the search for blocks in visit
                // finds only what the runs left behind.
                SDL_FillRect(chunk, &rect, 0);
            }
            x = end;
        }
    return out;
}

SDL_Texture* TerrainPainter::tile_row(const eng::TerrainGrid& g, uint16_t tile, int cp, uint32_t tint) {
    // The key names everything the pixels depend on, so chunks built in different tints or cell
    // sizes get rows of their own.
    const std::string key = std::to_string(reinterpret_cast<uintptr_t>(g.tileset())) + ":" + std::to_string(tile) +
                            "," + std::to_string(cp) + "," + std::to_string(tint);
    if (MadeTextures::Entry* e = rows_.find(key)) return e->texture;
    const eng::TileSet* set = g.tileset();
    SDL_Surface* atlas = set && !set->image.empty() ? pictures_.surface(set->image) : nullptr;
    SDL_Rect src;
    if (!atlas_rect(set, atlas, tile, src)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kChunk * cp, cp, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Made as a chunk makes its cells, so the pixels are the same.
    SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
    for (int x = 0; x < kChunk; ++x) {
        SDL_Rect dst{x * cp, 0, cp, cp};
        SDL_BlitScaled(atlas, &src, s, &dst);
    }
    tint_pixels(s, tint);
    MadeTextures::Entry* e = rows_.add(renderer_, key, s, SDL_BLENDMODE_BLEND);
    return e ? e->texture : nullptr;
}

void TerrainPainter::begin_frame(std::span<const eng::TerrainGrid* const> grids, double time) {
    // Limits how many chunks may be rebuilt in one frame just because the tint came to rest; the
    // others wait for later frames and are tinted while drawing.
    retints_left_ = 2;
    now_ = time;
    std::erase_if(sources_, [&](const auto& kv) {
        // Grids are compared by address and not read, so the records of one that no longer exists
        // can still be dropped.
        if (std::find(grids.begin(), grids.end(), kv.second.grid) != grids.end()) return false;
        chunks_.erase(kv.first);
        return true;
    });
}

void TerrainPainter::end_frame(size_t budget) {
    // Remembered for the next frame, where visit compares against it to tell whether the tint is
    // still moving.
    last_tint_ = tint_;
    std::erase_if(sources_, [&](const auto& kv) {
        if (std::fabs(now_ - kv.second.drawn) <= 2.0) return false;
        chunks_.erase(kv.first);
        return true;
    });
    rows_.end_frame(32, 120);
    // The budget is held against the chunks' textures alone; the shared rows are not counted.
    if (chunks_.bytes() <= budget) return;
    std::vector<std::pair<double, std::string>> unseen;
    // Chunks drawn this frame are left out, so the total may stay above the budget when those in
    // view need that much by themselves.
    for (const auto& [key, source] : sources_)
        if (source.drawn < now_ && chunks_.contains(key)) unseen.emplace_back(source.drawn, key);
    // Pairs sort by time first, which puts the longest unseen at the front.
    std::sort(unseen.begin(), unseen.end());
    for (size_t i = 0; i < unseen.size() && chunks_.bytes() > budget; ++i) {
        chunks_.erase(unseen[i].second);
        sources_.erase(unseen[i].second);
    }
}

void TerrainPainter::visit(const eng::TerrainGrid& g, float k, eng::Vec2 offset, const SDL_Rect& clip, Color tint,
                           float texel, const ChunkVisit& fn) {
    if (g.width() <= 0 || g.height() <= 0 || k <= 0) return;
    const float cell = g.cell();
    const float span = cell * kChunk;
    // The part of the world in view, in chunks.
    float wx0 = (clip.x - offset.x) / k - g.origin.x, wy0 = (clip.y - offset.y) / k - g.origin.y;
    float wx1 = (clip.x + clip.w - offset.x) / k - g.origin.x, wy1 = (clip.y + clip.h - offset.y) / k - g.origin.y;
    // Floor, not truncation, matters left of the grid: a right edge at -10 gives chunk -1, below
    // the first chunk 0, so the loop does not run. Truncated, it would give 0 and visit a chunk
    // out of view.
    int cx0 = std::max(0, static_cast<int>(std::floor(wx0 / span)));
    int cy0 = std::max(0, static_cast<int>(std::floor(wy0 / span)));
    int cx1 = std::min((g.width() - 1) / kChunk, static_cast<int>(std::floor(wx1 / span)));
    int cy1 = std::min((g.height() - 1) / kChunk, static_cast<int>(std::floor(wy1 / span)));
    // A cell of 16 units at 1.5 texels per unit is built 24 pixels wide.
    const int cp = std::clamp(static_cast<int>(std::lround(cell * texel)), 2, 128);
    // The grid's address and the cell size are part of the key, so two grids, or one grid at two
    // scales, keep separate chunks.
    const std::string id = std::to_string(reinterpret_cast<uintptr_t>(&g)) + ":";
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
    const uint32_t rgb = byte(tint.r) << 16 | byte(tint.g) << 8 | byte(tint.b);
    const bool steady = rgb == last_tint_ || last_tint_ == kNoTint;
    tint_ = rgb;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            std::string key = id + std::to_string(cx) + "," + std::to_string(cy) + "," + std::to_string(cp);
            // Computed anew on every visit, which is how edited cells are noticed without the grid
            // having to report them.
            uint64_t h = chunk_hash(g, cx, cy, cp);
            MadeTextures::Entry* e = chunks_.find(key);
            auto source = sources_.find(key);
            // A steady tint is built into the pixels. While it moves (a stage
            // fading it out) chunks are tinted from the one in their pixels,
            // built untinted when that is too dark, and rebuilt a few a frame
            // once it rests. A clear chunk keeps no texture.
            const bool current = source != sources_.end() && source->second.hash == h && (e || !source->second.own);
            const bool shows = current && !source->second.parts.empty();
            uint32_t make = 0;
            // While the tint moves, a new chunk is built untinted, because from there the colour
            // mod in draw can reach any tint.
            if (!current) make = steady ? rgb : 0xffffffu;
            else if (shows && source->second.tint != rgb && steady && retints_left_ > 0) make = rgb, --retints_left_;
            else if (shows && !at_least(source->second.tint, rgb)) make = 0xffffffu;
            if (make) {
                SDL_Surface* built = build(g, cx, cy, cp, make);
                // If no surface could be made the chunk is passed over for this frame, and
                // whatever was kept under its key stays.
                if (!built) continue;
                // The runs have to be taken out before backdrop_spans looks at the surface, or
                // they would be kept twice.
                ChunkSource made{h, &g, take_runs(g, cx, cy, cp, built), false, built->w, built->h, make};
                const std::vector<BackdropSpan> spans = backdrop_spans(built, std::max(cp, 16));
                // The old texture goes even if the new chunk needs none, and e is reset because it
                // pointed at that entry.
                chunks_.erase(key);
                e = nullptr;
                if (spans.empty()) {
                    SDL_FreeSurface(built);
                } else {
                    // Only the blocks with something on them are kept.
                    std::vector<SDL_Rect> packed;
                    e = chunks_.add(renderer_, key, pack_spans(built, spans, packed), SDL_BLENDMODE_BLEND);
                    for (size_t i = 0; e && i < spans.size(); ++i) made.parts.push_back({spans[i].rect, packed[i], spans[i].solid});
                    // Set even when no texture could be added: the chunk then does not count as
                    // current, so the next visit builds it again.
                    made.own = true;
                }
                source = sources_.insert_or_assign(key, std::move(made)).first;
            }
            ChunkSource& chunk = source->second;
            // Clear chunks are stamped too, so that their records outlive the two-second limit
            // while in view and they are not rebuilt for nothing.
            chunk.drawn = now_;
            if (chunk.parts.empty() || (chunk.own && !e)) continue;  // nothing shows through
            // One list is reused for each chunk, so the callback must not hold on to the span it
            // receives.
            part_textures_.clear();
            for (const ChunkPart& part : chunk.parts)
                part_textures_.push_back(part.tile ? tile_row(g, part.tile, cp, chunk.tint) : e->texture);
            eng::Vec2 p0 = (g.origin + eng::Vec2{cx * span, cy * span}) * k + offset;
            // Chunk pixels over cp give cells, and cells times the cell size and k give window
            // pixels: 384 pixels at cp 24, with cell 16 and k 1.5, cover 384.
            eng::Vec2 p1 = p0 + eng::Vec2{static_cast<float>(chunk.w), static_cast<float>(chunk.h)} * (k * cell / cp);
            SDL_Rect dst{static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)), 0, 0};
            // The size is the gap between two rounded corners, not a rounded size: with chunks
            // 100.4 wide from 0, the first spans 0 to 100 and the second 100 to 201, without a
            // hole.
            dst.w = static_cast<int>(std::lround(p1.x)) - dst.x;
            dst.h = static_cast<int>(std::lround(p1.y)) - dst.y;
            fn(chunk, part_textures_, dst, rgb);
        }
}


void TerrainPainter::draw(const eng::TerrainGrid& g, float k, eng::Vec2 offset, const SDL_Rect& clip,
                          Color tint, float texel) {
    const auto alpha = static_cast<Uint8>(std::clamp(tint.a, 0.0f, 1.0f) * 255);
    visit(g, k, offset, clip, tint, texel,
          [&](const ChunkSource& source, std::span<SDL_Texture* const> textures, const SDL_Rect& dst, uint32_t rgb) {
        // Gives the mod that brings the tint already in the pixels to the wanted one: from 200 to
        // 100 it is 127. A channel of 0 in the pixels takes the first branch, so there is no
        // division by zero.
        auto towards = [&](int shift) {
            const uint32_t want = (rgb >> shift) & 255, in = (source.tint >> shift) & 255;
            return static_cast<Uint8>(want >= in ? 255 : want * 255 / in);
        };
        // Each part from where it is kept to where it lands; the edges of
        // enlarged ones are rounded alike, so neighbours meet without a seam.
        const bool one_to_one = dst.w == source.w && dst.h == source.h;
        auto at = [](int edge, int size, int from, int to_size) {
            return from + static_cast<int>(std::lround(double(edge) * to_size / size));
        };
        for (size_t i = 0; i < source.parts.size(); ++i) {
            SDL_Texture* texture = textures[i];
            if (!texture) continue;
            const ChunkPart& part = source.parts[i];
            SDL_Rect to{dst.x + part.rect.x, dst.y + part.rect.y, part.rect.w, part.rect.h};
            if (!one_to_one) {
                to.x = at(part.rect.x, source.w, dst.x, dst.w);
                to.y = at(part.rect.y, source.h, dst.y, dst.h);
                // The width runs to the rounded far edge, the same one at which an adjoining part
                // begins.
                to.w = at(part.rect.x + part.rect.w, source.w, dst.x, dst.w) - to.x;
                to.h = at(part.rect.y + part.rect.h, source.h, dst.y, dst.h) - to.y;
            }
            // Each copy keeps the blend and colours it was queued with. The fully
            // opaque parts are copied without blending, which gives the same pixels faster.
            SDL_SetTextureColorMod(texture, towards(16), towards(8), towards(0));
            // Rows are shared between chunks, so the mods and the blend mode are set again before
            // every copy.
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_SetTextureBlendMode(texture, part.solid && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(renderer_, texture, &part.from, &to);
        }
    });
}

void TerrainPainter::cover(const eng::TerrainGrid& g, float k, eng::Vec2 offset, const SDL_Rect& clip, Color tint,
                           float texel, std::vector<SDL_Rect>& out) {
    // Anything less than full alpha lets the background through, so nothing is reported.
    if (tint.a < 1) return;
    // Going through visit also builds missing chunks and stamps them as seen, so a draw with the
    // same arguments later in the frame finds them ready.
    visit(g, k, offset, clip, tint, texel, [&](const ChunkSource& source, std::span<SDL_Texture* const> textures, const SDL_Rect& dst, uint32_t) {
        // The rectangles below are in unscaled chunk pixels, which match the window only when the
        // chunk lands at its own size.
        if (dst.w != source.w || dst.h != source.h) return;
        for (size_t i = 0; i < source.parts.size(); ++i) {
            const ChunkPart& part = source.parts[i];
            // A part without a texture is skipped by draw, so it must not be reported as covered.
            if (part.solid && textures[i]) out.push_back({dst.x + part.rect.x, dst.y + part.rect.y, part.rect.w, part.rect.h});
        }
    });
}

}  // namespace plat
