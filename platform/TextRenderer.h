// Labels with SDL2_ttf: DejaVu Sans at the exact pixel size they are shown
// at, laid out in lines (wrapping, rich-text colour runs and inline pictures),
// with layouts and rendered runs cached between frames.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RichText.h"
#include "platform/TextureCache.h"

namespace plat {

class TextRenderer {
public:
    struct Piece {
        bool image = false;
        std::string text;      // words, or the picture's path
        eng::Color color;
        bool colored = false;
        float x = 0, y = 0, w = 0, h = 0;  // pixels from the block's top-left, before alignment
        int line = 0;
    };
    struct Block {
        std::vector<Piece> pieces;
        std::vector<float> line_widths;
        float width = 0, height = 0;
        uint64_t used = 0;
    };
    // Picture size for an inline image, given the line height (the painter knows pictures).
    using ImageSize = std::function<eng::Vec2(const std::string& path, float line_height)>;

    TextRenderer(SDL_Renderer* renderer, const std::string& asset_dir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool has_font() const { return !font_file_.empty(); }
    // Null when there is no font.
    const Block* layout(const std::string& text, bool rich, int px, int wrap_px, const ImageSize& image_size);
    // The texture of one run of words in a colour (white for tinting later).
    const MadeTextures::Entry* run(const std::string& text, int px, eng::Color color = eng::Color());

    // How a run is dressed: a rim of `outline`, `rim` pixels wide, and a
    // `shadow` `shadow_offset` pixels down and right, both under the words
    // (0 pixels for none).
    struct Dress {
        eng::Color fill, outline, shadow;
        int rim = 0, shadow_offset = 0;
        int margin() const { return std::max(rim, shadow_offset); }  // how far the picture reaches past the run
    };
    // The run in its fill over its rim and shadow as one picture, which a
    // single plain blend paints as the rim's four, the shadow's and the
    // fill's blits would have: for the software renderer, five blits less and
    // none of its slow tinted ones. A fading label's picture is remade in
    // place as its alphas change; the same words dressed alike more than once
    // in a frame get a picture each.
    const MadeTextures::Entry* dressed(const std::string& text, int px, const Dress& dress);

    size_t dressed_pictures() const { return dressed_.size(); }

    // Keeps the rendered runs and the dressed ones each under `max_bytes`, bar those the last frame drew.
    void end_frame(size_t max_bytes = SIZE_MAX);
    // Lets go of every rendered run; they are rendered again when next drawn.
    void clear_runs() {
        runs_.clear();
        dressed_.clear();
    }
    size_t bytes() const { return runs_.bytes() + dressed_.bytes(); }

private:
    TTF_Font* font(int px);
    float measure(TTF_Font* f, const std::string& s);

    SDL_Renderer* renderer_;
    std::string font_file_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Block> layouts_;
    MadeTextures runs_;
    MadeTextures dressed_;
    std::unordered_map<std::string, int> dressed_this_frame_;  // uses of each dressing
    uint64_t frame_ = 0;
};

}  // namespace plat
