/*
 * Reads pictures from files into ARGB8888 surfaces and textures, and keeps a second store for
 * textures built at run time. In TextureCache, pixels looks in surfaces_, then in read_, and loads
 * only if both lack the path; image makes a texture from the result, and surface moves it from
 * read_ to surfaces_. Failed loads are stored as empty entries. end_frame frees read_, so a
 * surface from pixels must not be held beyond it. MadeTextures ages its entries by its own frame
 * count and keeps a running byte total, which add raises and free lowers.
 */
#include "platform/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/AssetFiles.h"

namespace plat {

// Uses the pitch, not the width, so padding at the end of rows is counted.
size_t pixel_bytes(const SDL_Surface* s) { return s ? size_t(s->h) * size_t(s->pitch) : 0; }

// Widening before multiplying avoids int overflow, and negative sizes count as 0. 256 x 128 gives
// 131072.
size_t pixel_bytes(int w, int h) { return size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4; }

// Copies the pixels; the surface stays the caller's. The streaming ARGB8888 form is what
// TexturePixels accepts, and other renderers or formats take SDL's own conversion. Testing s first
// keeps its format from being read through null.
SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s) {
    SDL_RendererInfo info{};
    if (!s || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(r, s);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

TexturePixels::TexturePixels(SDL_Texture* t) : texture_(nullptr) {
    Uint32 format = 0;
    int access = 0;
    // The query may fill w and h even if a later test fails, so callers must check pixels, not the
    // size.
    if (!t || SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return;
    void* p = nullptr;
    int bytes = 0;
    if (SDL_LockTexture(t, nullptr, &p, &bytes) != 0) return;
    // Set only after the lock succeeded, so the destructor unlocks just what was locked.
    texture_ = t;
    pixels = static_cast<const uint32_t*>(p);
    // SDL gives the pitch in bytes; at four per pixel, 1024 becomes 256.
    pitch = bytes / 4;
}

TexturePixels::~TexturePixels() {
    if (texture_) SDL_UnlockTexture(texture_);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string asset_dir)
    : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}

TextureCache::~TextureCache() { clear(); }

// Ends every pointer handed out earlier. No surface is freed twice, because surface removes its
// entry from read_ when it takes the picture over.
void TextureCache::clear() {
    for (auto& [_, img] : images_)
        if (img.texture) SDL_DestroyTexture(img.texture);
    for (auto& [_, s] : surfaces_)
        if (s) SDL_FreeSurface(s);
    end_frame();
    images_.clear();
    surfaces_.clear();
    sizes_.clear();
}

void TextureCache::end_frame() {
    for (auto& [_, s] : read_)
        if (s) SDL_FreeSurface(s);
    read_.clear();
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& [_, img] : images_)
        if (img.texture) n += pixel_bytes(img.w, img.h);
    for (const auto& [_, s] : surfaces_) n += pixel_bytes(s);
    for (const auto& [_, s] : read_) n += pixel_bytes(s);
    return n;
}

// The caller gets ownership of the surface, or null on failure.
SDL_Surface* TextureCache::load(const std::string& path) {
    if (path.empty()) return nullptr;
    // Recorded before any step can fail, so each early return below leaves a size of 0 x 0 that
    // size can answer without reading again.
    sizes_[path] = {0, 0};
    std::string file = find_asset_file(asset_dir_, path, kPictureExtensions);
    if (file.empty()) {
        eng::log_warn_once("picture:" + path, "no picture for '" + path + "', drawing a placeholder");
        return nullptr;
    }
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        eng::log_warn_once("picture:" + path, "cannot read picture '" + file + "': " + IMG_GetError());
        return nullptr;
    }
    // One fixed format lets the rest of the code read a pixel as a 32-bit word with alpha in the
    // top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (argb) sizes_[path] = {argb->w, argb->h};
    return argb;
}

SDL_Surface* TextureCache::pixels(const std::string& path) {
    if (auto kept = surfaces_.find(path); kept != surfaces_.end()) return kept->second;
    auto it = read_.find(path);
    // A null from load is stored as well, so a missing picture is not searched for again before
    // end_frame.
    if (it == read_.end()) it = read_.emplace(path, load(path)).first;
    return it->second;
}

const TextureCache::Image* TextureCache::image(const std::string& path, int hframes, int vframes) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        Image img;
        if (SDL_Surface* s = pixels(path)) {
            img.texture = make_texture(renderer_, s);
            img.w = s->w;
            img.h = s->h;
            if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            // The grid is worked out while the pixels are at hand, which saves shown_part a second
            // read of the file after end_frame.
            if (img.texture && hframes > 0 && vframes > 0) img.grids.push_back(find_shown(s, hframes, vframes));
        }
        // Stored even without a texture, so a failed path is not tried again until clear. Nothing
        // else erases from images_, so the returned pointer holds until then.
        it = images_.emplace(path, img).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

SDL_Surface* TextureCache::surface(const std::string& path) {
    auto it = surfaces_.find(path);
    if (it == surfaces_.end()) {
        auto read = read_.find(path);
        SDL_Surface* s = read != read_.end() ? read->second : load(path);
        // Drops only the map entry; the surface itself passes to surfaces_, out of end_frame's
        // reach.
        if (read != read_.end()) read_.erase(read);
        it = surfaces_.emplace(path, s).first;
    }
    return it->second;
}

void TextureCache::release_surface(const std::string& path) {
    auto it = surfaces_.find(path);
    if (it == surfaces_.end()) return;
    if (it->second) SDL_FreeSurface(it->second);
    surfaces_.erase(it);
}

SDL_Point TextureCache::size(const std::string& path) {
    if (path.empty()) return {0, 0};
    auto it = sizes_.find(path);
    if (it != sizes_.end()) return it->second;
    // Called for its side effect: load fills sizes_, and the pixels go at end_frame.
    pixels(path);
    return sizes_[path];
}

// Both counts must be above zero. Division drops leftover pixels: 100 wide in 3 frames gives cells
// of 33, and the last column is ignored. Each cell starts out as fully shown, which is what an
// empty frame keeps.
TextureCache::Image::Grid TextureCache::find_shown(SDL_Surface* s, int hframes, int vframes) {
    const int fw = s->w / hframes, fh = s->h / vframes;
    Image::Grid g{hframes, vframes, std::vector<SDL_Rect>(size_t(hframes) * vframes, SDL_Rect{0, 0, fw, fh})};
    SDL_LockSurface(s);
    for (int f = 0; f < hframes * vframes; ++f) {
        // Frames count along rows: with 4 across, frame 5 is column 1, row 1.
        const int ox = (f % hframes) * fw, oy = (f / hframes) * fh;
        // Reversed bounds, so the first visible pixel sets both ends and x1 still at -1 means none
        // was found.
        int x0 = fw, y0 = fh, x1 = -1, y1 = -1;
        for (int y = 0; y < fh; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + (oy + y) * s->pitch) + ox;
            for (int x = 0; x < fw; ++x)
                if (row[x] >> 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        // Bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
        if (x1 >= 0) g.shown[size_t(f)] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    SDL_UnlockSurface(s);
    return g;
}

// Needs image to have loaded the path first; otherwise the answer is an empty rectangle. The
// result is relative to the frame's cell, not the sheet.
SDL_Rect TextureCache::shown_part(const std::string& path, int hframes, int vframes, int frame) {
    auto it = images_.find(path);
    if (it == images_.end() || !it->second.texture || hframes <= 0 || vframes <= 0) return {0, 0, 0, 0};
    Image& img = it->second;
    auto grid = std::find_if(img.grids.begin(), img.grids.end(),
                             [&](const Image::Grid& g) { return g.h == hframes && g.v == vframes; });
    if (grid == img.grids.end()) {
        // A grid the picture was not read for: it is read again, once.
        SDL_Surface* s = pixels(path);
        if (!s) return {0, 0, 0, 0};
        img.grids.push_back(find_shown(s, hframes, vframes));
        grid = img.grids.end() - 1;
    }
    // A frame number out of range takes the nearest valid one.
    return grid->shown[size_t(std::clamp(frame, 0, hframes * vframes - 1))];
}

MadeTextures::Entry* MadeTextures::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = frame_;
    return &it->second;
}

MadeTextures::Entry* MadeTextures::add(SDL_Renderer* r, const std::string& key, SDL_Surface* surface,
                                       SDL_BlendMode blend, bool keep_surface) {
    if (!surface) return nullptr;
    Entry e;
    e.texture = make_texture(r, surface);
    e.w = surface->w;
    e.h = surface->h;
    e.used = frame_;
    // Either the entry takes the surface or it is freed at once, so the caller must not touch it
    // afterwards unless it asked to keep it.
    if (keep_surface && e.texture) e.surface = surface;
    else SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, blend);
    auto old = entries_.find(key);
    // The old texture is released only once the new one exists, so a failed add leaves the earlier
    // entry in place.
    if (old != entries_.end()) free(old->second);
    auto& slot = entries_[key];
    slot = e;
    bytes_ += bytes(slot);
    return &slot;
}

void MadeTextures::erase(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    free(it->second);
    entries_.erase(it);
}

void MadeTextures::end_frame(size_t limit, uint64_t keep_frames, size_t max_bytes) {
    ++frame_;
    if (entries_.size() > limit) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.used > keep_frames) {
                free(it->second);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (bytes_ <= max_bytes) return;
    std::vector<std::pair<uint64_t, std::string>> unused;
    // frame_ has already moved on, so an entry drawn in the frame just ended has used = frame_ -
    // 1. At frame_ 10, one used at 9 is spared and one used at 8 may go.
    for (const auto& [key, e] : entries_)
        if (e.used + 1 < frame_) unused.emplace_back(e.used, key);
    std::sort(unused.begin(), unused.end());
    // Oldest go first. Stopping at three quarters leaves room, so the next few additions need not
    // trigger another round; dividing before multiplying avoids overflow.
    for (size_t i = 0; i < unused.size() && bytes_ > max_bytes / 4 * 3; ++i) erase(unused[i].second);
}

// The bytes are subtracted while the entry still has its sizes. The emptied slot stays in the map
// for the caller to erase or refill.
void MadeTextures::free(Entry& e) {
    bytes_ -= bytes(e);
    SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = Entry{};
}

size_t MadeTextures::bytes(const Entry& e) { return (e.texture ? pixel_bytes(e.w, e.h) : 0) + pixel_bytes(e.surface); }

void MadeTextures::clear() {
    for (auto& [_, e] : entries_) free(e);
    entries_.clear();
}

}  // namespace plat
