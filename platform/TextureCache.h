// Pictures by asset path: PNG files under the asset folder (the path as
// written, then with ".png"), loaded once as textures, or as surfaces for
// building terrain. A path with no picture is looked up only once.
#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

// The pixels a painter holds, in bytes, by what they are for.
struct PictureMemory {
    size_t pictures = 0;   // pictures read from files
    size_t backdrops = 0;  // backdrop layers made to the window's size
    size_t terrain = 0;    // terrain chunks
    size_t texts = 0;      // rendered runs of words
    size_t made = 0;       // the rest: placeholders, discs, glows, frames, enlarged and tinted copies
    size_t total() const { return pictures + backdrops + terrain + texts + made; }
};

// Bytes of the pixels a surface, or a texture as the software renderer keeps it, holds.
size_t pixel_bytes(const SDL_Surface* s);
size_t pixel_bytes(int w, int h);

class TextureCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        // What each frame of a hframes x vframes grid shows, inside its cell.
        int grid_h = 0, grid_v = 0;
        std::vector<SDL_Rect> shown;
    };

    TextureCache(SDL_Renderer* renderer, std::string asset_dir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the path names no readable PNG (said once, naming the path).
    const Image* image(const std::string& path);
    // The same picture as an ARGB8888 surface, owned by the cache.
    SDL_Surface* surface(const std::string& path);
    // The part of a frame cell that is not fully transparent (all of it when
    // the frame shows nothing), so painting can skip a sheet's empty margins.
    SDL_Rect shown_part(const std::string& path, int hframes, int vframes, int frame);
    // Lets go of every picture; they are read again when next asked for.
    void clear();
    size_t bytes() const;
    size_t count() const { return images_.size() + surfaces_.size(); }

private:
    SDL_Surface* load(const std::string& path);

    SDL_Renderer* renderer_;
    std::string asset_dir_;
    std::unordered_map<std::string, Image> images_;
    std::unordered_map<std::string, SDL_Surface*> surfaces_;
};

// Textures made by the painter itself, kept while they are used and dropped
// when a frame limit passes them by.
class MadeTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t used = 0;
        SDL_Surface* surface = nullptr;  // the pixels, when kept for making coloured copies
        uint64_t made_for = 0;  // what the pixels were last made from, for textures remade in place
    };
    ~MadeTextures() { clear(); }
    // The entry for a key, or null; marks it used in this frame.
    Entry* find(const std::string& key);
    // Takes the surface (keeps it when asked, else frees it) and answers its new texture entry.
    Entry* add(SDL_Renderer* r, const std::string& key, SDL_Surface* surface, SDL_BlendMode blend,
               bool keep_surface = false);
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    void erase(const std::string& key);
    // Drops textures unused for `keep_frames` once there are more than `limit`.
    void end_frame(size_t limit, uint64_t keep_frames);
    void clear();
    size_t size() const { return entries_.size(); }
    // Of every entry, or of the one under `key`.
    size_t bytes() const;
    size_t bytes(const std::string& key) const;

private:
    static void free(Entry& e);
    static size_t bytes(const Entry& e);
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace plat
