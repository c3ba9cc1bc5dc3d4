// Text sizes measured with the font the painter draws with, at the pixel size
// the window shows them at, so menus laid out with it fit at every window size.
#pragma once
#include <string>

#include "engine/render/TextMetrics.h"
#include "platform/TextRenderer.h"

namespace plat {

class FontMetrics : public eng::TextMetrics {
public:
    explicit FontMetrics(const std::string& asset_dir);

    // Window pixels per base-picture pixel.
    void set_scale(float scale) { scale_ = scale > 0 ? scale : 1; }
    float scale() const { return scale_; }
    bool has_font() const { return text_.has_font(); }
    // Once a frame: lets layouts nobody asked for in a while go.
    void end_frame() { text_.end_frame(); }

    eng::Vec2 measure(const std::string& text, float size, float wrap_width = 0) const override;
    // The same for a rich text (inline pictures one line high).
    eng::Vec2 measure_rich(const std::string& text, float size, float wrap_width) const;

private:
    eng::Vec2 measure_with(const std::string& text, bool rich, float size, float wrap_width) const;
    mutable TextRenderer text_;
    float scale_ = 1;
};

}  // namespace plat
