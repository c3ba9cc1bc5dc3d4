// Rich-text tags and the placement of the base picture in windows of any shape.
#include <gtest/gtest.h>

#include "platform/RichText.h"
#include "platform/Viewport.h"

namespace {

TEST(RichText, SplitsColourRunsAndPictures) {
    auto runs = plat::parse_rich_text("Press [img]UI/A.png[/img] to [color=#ff8000]open[/color]!");
    // ASSERT rather than EXPECT, because the indexing below would read past the end if fewer runs
    // came back.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Press ");
    EXPECT_TRUE(runs[1].image);
    EXPECT_EQ(runs[1].text, "UI/A.png");
    EXPECT_EQ(runs[2].text, " to ");
    EXPECT_FALSE(runs[2].colored);
    EXPECT_EQ(runs[3].text, "open");
    EXPECT_TRUE(runs[3].colored);
    // Hex 80 is 128, and 128/255 is about 0.502, so an exact match with 0.5 would fail.
    EXPECT_NEAR(runs[3].color.g, 0.5f, 0.01f);
    EXPECT_EQ(runs[4].text, "!");
}

TEST(RichText, OddInputIsKeptReadable) {
    const struct {
        const char* in;
        const char* text;  // all runs' text joined
    } table[] = {
        {"[b]bold[/b] and [center]centred[/center]", "bold and centred"},
        {"a [mystery] tag", "a [mystery] tag"},
        {"open [color=#12", "open [color=#12"},
        {"[color=#zzzzzz]bad colour[/color]", "bad colour"},
        {"[color=red]named[/color]", "named"},
        {"[/color]stray close", "stray close"},
        {"[img]never closed", ""},
        {"", ""},
    };
    for (auto& c : table) {
        std::string joined;
        // Picture runs carry a path in text, so they are left out of the joined string. The
        // unclosed [img] row therefore passes whether the parser yields a picture run or nothing.
        for (auto& r : plat::parse_rich_text(c.in))
            if (!r.image) joined += r.text;
        EXPECT_EQ(joined, c.text) << c.in;
    }
    auto sized = plat::parse_rich_text("[img=32x16]pic[/img]");
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_FLOAT_EQ(sized[0].image_width, 32);
    EXPECT_FLOAT_EQ(sized[0].image_height, 16);
}

TEST(Viewport, StretchKeepsTheAspectWithBars) {
    eng::WindowSettings s;
    const struct {
        int w, h;
        float scale, ox, oy;
    } table[] = {
        {1920, 1080, 1, 0, 0}, {1280, 720, 2.0f / 3, 0, 0}, {1280, 1024, 2.0f / 3, 0, 152},
        {2560, 1080, 1, 320, 0}, {3840, 2160, 2, 0, 0},
    };
    // The smaller window-to-base ratio wins and the spare space is halved. For 1280x1024 that is
    // min(1280/1920, 1024/1080) = 2/3, so the picture is 720 high and (1024 - 720) / 2 = 152 lies
    // above it.
    for (auto& c : table) {
        plat::Viewport v = plat::compute_viewport(c.w, c.h, s);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.ox, c.ox);
        EXPECT_FLOAT_EQ(v.oy, c.oy);
        // Mapping there and back must cancel both scale and offset; the tolerance absorbs float
        // rounding.
        eng::Vec2 back = v.to_base(v.to_window({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
    s.stretch_mode = 0;
    plat::Viewport flat = plat::compute_viewport(2560, 1440, s);
    EXPECT_FLOAT_EQ(flat.scale, 1);
    // Unscaled, the 1920-wide base is still centred: (2560 - 1920) / 2 = 320.
    EXPECT_FLOAT_EQ(flat.ox, 320);
    // Mode 0 stays set for both shrink checks. A fractional scale becomes a whole divisor, and a
    // negative one ends up as 1.
    s.image_scale = 2.4f;
    EXPECT_EQ(plat::compute_viewport(1920, 1080, s).shrink, 2);
    s.image_scale = -5;
    EXPECT_EQ(plat::compute_viewport(1920, 1080, s).shrink, 1);
}

}  // namespace
