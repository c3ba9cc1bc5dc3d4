#include "platform/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "platform/AssetFiles.h"

namespace plat {

TextureCache::TextureCache(SDL_Renderer* renderer, std::string asset_dir)
    : renderer_(renderer), asset_dir_(std::move(asset_dir)) {}

TextureCache::~TextureCache() {
    for (auto& [_, img] : images_)
        if (img.texture) SDL_DestroyTexture(img.texture);
    for (auto& [_, s] : surfaces_)
        if (s) SDL_FreeSurface(s);
}

SDL_Surface* TextureCache::load(const std::string& path) {
    if (path.empty()) return nullptr;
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
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

const TextureCache::Image* TextureCache::image(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        Image img;
        SDL_Surface* s = surface(path);
        if (s) {
            img.texture = SDL_CreateTextureFromSurface(renderer_, s);
            img.w = s->w;
            img.h = s->h;
            if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
        }
        it = images_.emplace(path, img).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

SDL_Surface* TextureCache::surface(const std::string& path) {
    auto it = surfaces_.find(path);
    if (it == surfaces_.end()) it = surfaces_.emplace(path, load(path)).first;
    return it->second;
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
    e.texture = SDL_CreateTextureFromSurface(r, surface);
    e.w = surface->w;
    e.h = surface->h;
    e.used = frame_;
    if (keep_surface && e.texture) e.surface = surface;
    else SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, blend);
    auto old = entries_.find(key);
    if (old != entries_.end()) free(old->second);
    auto& slot = entries_[key];
    slot = e;
    return &slot;
}

void MadeTextures::end_frame(size_t limit, uint64_t keep_frames) {
    ++frame_;
    if (entries_.size() <= limit) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.used > keep_frames) {
            free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MadeTextures::free(Entry& e) {
    SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = Entry{};
}

void MadeTextures::clear() {
    for (auto& [_, e] : entries_) free(e);
    entries_.clear();
}

}  // namespace plat
