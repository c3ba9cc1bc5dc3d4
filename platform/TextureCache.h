// Pictures by asset path: PNG files under the asset folder (the path as
// written, then with ".png"), loaded once as textures for drawing, or as
// surfaces for making other pictures from them (terrain, backdrops, tinted
// copies). A picture drawn as it is keeps only its texture. A path with no
// picture is looked up only once.
#pragma once
#include <SDL.h>

#include <cstdint>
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

// A texture of the surface's pixels. The software renderer's is a streaming
// ARGB8888 one, so a painter writing straight into the frame can read it.
SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s);

// A texture's pixels, held open for reading while this lives; empty
// (`pixels` null) for a texture whose pixels cannot be read.
class TexturePixels {
public:
    explicit TexturePixels(SDL_Texture* t);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;
    const uint32_t* row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }

    const uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;

private:
    SDL_Texture* texture_;
};

class TextureCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        // What each frame of a hframes x vframes grid shows, inside its cell.
        struct Grid {
            int h = 0, v = 0;
            std::vector<SDL_Rect> shown;
        };
        std::vector<Grid> grids;
    };

    TextureCache(SDL_Renderer* renderer, std::string asset_dir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the path names no readable PNG (said once, naming the path).
    // What each frame of the grid shows is found as the picture is read.
    const Image* image(const std::string& path, int hframes = 1, int vframes = 1);
    // The same picture as an ARGB8888 surface, owned by the cache and kept
    // until `release_surface` or `clear`.
    SDL_Surface* surface(const std::string& path);
    // Lets go of a picture's surface once what is made from it is built; it is
    // read again if it is asked for.
    void release_surface(const std::string& path);
    // The picture's width and height (0 x 0 when there is none), keeping no pixels.
    SDL_Point size(const std::string& path);
    // The part of a frame cell that is not fully transparent (all of it when
    // the frame shows nothing), so painting can skip a sheet's empty margins.
    SDL_Rect shown_part(const std::string& path, int hframes, int vframes, int frame);
    // Lets go of the pictures read for this frame alone (to make a texture, to
    // find a size) that nothing asked to keep.
    void end_frame();
    // Lets go of every picture; they are read again when next asked for.
    void clear();
    size_t bytes() const;

private:
    SDL_Surface* load(const std::string& path);
    // The kept surface, or the picture read for this frame alone.
    SDL_Surface* pixels(const std::string& path);
    static Image::Grid find_shown(SDL_Surface* s, int hframes, int vframes);

    SDL_Renderer* renderer_;
    std::string asset_dir_;
    std::unordered_map<std::string, Image> images_;
    std::unordered_map<std::string, SDL_Surface*> surfaces_;
    std::unordered_map<std::string, SDL_Surface*> read_;  // this frame's, not kept
    std::unordered_map<std::string, SDL_Point> sizes_;    // of every path read, kept or not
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
    // Drops textures unused for `keep_frames` once there are more than `limit`,
    // then, while they hold more than `max_bytes`, the longest unused of those
    // the last frame did not draw, down to three quarters of it.
    void end_frame(size_t limit, uint64_t keep_frames, size_t max_bytes = SIZE_MAX);
    void clear();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

private:
    void free(Entry& e);
    static size_t bytes(const Entry& e);
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace plat
