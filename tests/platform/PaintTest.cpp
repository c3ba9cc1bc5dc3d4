// Paints small frames offscreen and checks the pixels a player would look at.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/physics/Terrain.h"
#include "engine/render/DrawList.h"
#include "platform/Platform.h"
#include "platform/TerrainPainter.h"

namespace {

using eng::Color;
using eng::Vec2;

// Compares red, green and blue and leaves alpha out. The usual tolerance of 0.08 is about 20 steps
// of 255, enough for soft shading but not for a wrong colour.
bool near(Color a, Color b, float tol = 0.08f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

// A test builds a DrawList with stage(), hands it to paint() and reads the captured frame. The
// base picture is 1920 x 1080 and the window 960 x 540, so places in draw commands are halved to
// find their pixel: base (400, 300) is read at (200, 150).
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::set_log_quiet(true);
        dir_ = std::filesystem::temp_directory_path() / ("vethrim_paint_" + std::to_string(::getpid()));
        // The folder must exist before open(), which gives it to the platform as its asset folder.
        std::filesystem::create_directories(dir_);
        open(960, 540);
    }
    void TearDown() override {
        // The platform goes before the folder it reads its pictures from.
        platform_.reset();
        std::filesystem::remove_all(dir_);
    }
    void open(int w, int h) {
        // Without this the new platform would be created while the old one was still alive, since
        // an assignment destroys the old value last.
        platform_.reset();
        plat::PlatformOptions o;
        o.headless = true;
        o.audio = false;
        o.window.width = w;
        o.window.height = h;
        o.asset_dir = dir_.string();
        platform_ = plat::Platform::create(o);
    }
    // A plain dark stage whose world coordinates are the base picture's.
    eng::DrawList stage() {
        eng::DrawList dl;
        dl.clear_color = Color(0, 0, 0);
        dl.camera.enabled = true;
        // The middle of the 1920 x 1080 base picture, so at zoom 1 the view starts at world (0,
        // 0).
        dl.camera.position = {960, 540};
        return dl;
    }
    plat::FrameImage paint(const eng::DrawList& dl) {
        platform_->paint(dl);
        return platform_->capture();
    }
    static eng::SpriteCmd sprite(Vec2 pos, Color c, eng::PlaceholderShape shape = eng::PlaceholderShape::Box) {
        eng::SpriteCmd s;
        // No such picture exists, so the sprite is painted as its placeholder shape, in the colour
        // given here.
        s.path = "missing/sprite";
        s.pos = pos;
        s.size = {120, 120};
        s.shape = shape;
        s.base_color = c;
        return s;
    }
    // Writes the picture under the asset folder and frees it.
    void save_picture(SDL_Surface* pic, const std::string& path) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        ASSERT_EQ(IMG_SavePNG(pic, (dir_ / path).string().c_str()), 0);
        SDL_FreeSurface(pic);
    }
    // The colour is written as a raw ARGB value, and the caller owns the surface. save_picture
    // frees it once it is written.
    static SDL_Surface* filled(int w, int h, uint32_t argb) {
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pic, nullptr, argb);
        return pic;
    }
    // Counts pixels whose three channels add up to more than 0.3. The right and bottom bounds are
    // not included.
    static int lit_pixels(const plat::FrameImage& f, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = f.at(x, y);
                if (c.r + c.g + c.b > 0.3f) ++n;
            }
        return n;
    }

    std::filesystem::path dir_;
    std::unique_ptr<plat::Platform> platform_;
};

TEST_F(PaintTest, SpriteAppearsWhereItsNodeIsAndFollowsTheCamera) {
    eng::DrawList dl = stage();
    dl.add(sprite({400, 300}, Color(0.9f, 0.1f, 0.1f)));
    plat::FrameImage f = paint(dl);
    ASSERT_EQ(f.width, 960);
    EXPECT_GT(f.at(200, 150).r, 0.5f);  // base (400, 300) at half scale
    EXPECT_LT(f.at(200, 150).g, 0.3f);
    EXPECT_TRUE(near(f.at(400, 150), Color(0, 0, 0)));

    dl.camera.position = {1160, 540};  // camera 200 to the right: the sprite moves 200 left
    f = paint(dl);
    EXPECT_GT(f.at(100, 150).r, 0.5f);
    EXPECT_TRUE(near(f.at(200 + 40, 150), Color(0, 0, 0)));

    dl.camera.zoom = 2;  // zoom about the camera centre
    dl.camera.position = {400, 300};
    f = paint(dl);
    // This point is 50 pixels from the centre: inside the zoomed sprite, which reaches 60, but
    // outside the plain one, which reaches 30.
    EXPECT_GT(f.at(480 - 50, 270).r, 0.5f);  // 120 px sprite is now 240 base = 120 window px wide
}

TEST_F(PaintTest, FlippedSpriteIsTheMirrorImage) {
    eng::DrawList dl = stage();
    eng::SpriteCmd s = sprite({960, 540}, Color(0.2f, 0.6f, 0.9f), eng::PlaceholderShape::Capsule);
    s.outline = Color(0, 0, 0);
    dl.add(s);
    plat::FrameImage plain = paint(dl);
    // The command is changed inside the list, so the two frames differ by the flip alone.
    std::get<eng::SpriteCmd>(dl.items[0].cmd).flip_h = true;
    plat::FrameImage flipped = paint(dl);
    // The capsule's eye makes it lopsided: mirrored it must differ, and match the mirror image.
    int differ = 0, mismatch = 0;
    for (int y = 240; y < 300; ++y)
        for (int x = 440; x < 520; ++x) {
            if (!near(plain.at(x, y), flipped.at(x, y), 0.2f)) ++differ;
            // The sprite's centre lies between columns 479 and 480, so the mirror partner of
            // column x is 959 - x, for example 440 and 519.
            if (!near(plain.at(x, y), flipped.at(959 - x, y), 0.2f)) ++mismatch;
        }
    EXPECT_GT(differ, 20);
    EXPECT_LT(mismatch, 10);
}

TEST_F(PaintTest, EveryPlaceholderShapeDrawsSomething) {
    // Relies on Icon being the last shape and on the values running without gaps from 0. A shape
    // added after Icon would not be tested until this bound moves.
    for (int shape = 0; shape <= static_cast<int>(eng::PlaceholderShape::Icon); ++shape) {
        eng::DrawList dl = stage();
        dl.add(sprite({960, 540}, Color(0.8f, 0.7f, 0.3f), static_cast<eng::PlaceholderShape>(shape)));
        plat::FrameImage f = paint(dl);
        // The sprite covers 60 x 60 window pixels, 3600 in all, so 300 lit ones are under a tenth:
        // enough to prove a drawing without fixing its form.
        EXPECT_GT(lit_pixels(f, 420, 210, 540, 330), 300) << "shape " << shape;
        EXPECT_EQ(lit_pixels(f, 0, 0, 400, 200), 0) << "shape " << shape;
    }
}

TEST_F(PaintTest, PngSpritesUseTheirFramesAndBrokenFilesFallBack) {
    // A two-frame strip: red then blue.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // The strip is a single row, so its pixels can be set by index without the pitch.
    static_cast<uint32_t*>(strip->pixels)[0] = 0xffff0000u;
    static_cast<uint32_t*>(strip->pixels)[1] = 0xff0000ffu;
    std::filesystem::create_directories(dir_ / "art");
    ASSERT_EQ(IMG_SavePNG(strip, (dir_ / "art/strip.png").string().c_str()), 0);
    SDL_FreeSurface(strip);
    std::ofstream(dir_ / "art/broken.png") << "not a png";

    eng::DrawList dl = stage();
    eng::SpriteCmd s = sprite({400, 540}, Color(1, 1, 1));
    s.path = "art/strip";  // found with ".png" added
    s.hframes = 2;
    s.frame = 1;
    dl.add(s);
    eng::SpriteCmd mirrored = s;
    mirrored.pos = {1500, 540};
    // Mirroring must turn the frame round within itself. If the whole strip were mirrored, frame 0
    // would come out blue.
    mirrored.frame = 0;
    mirrored.flip_h = true;
    dl.add(mirrored);
    eng::SpriteCmd broken = sprite({960, 540}, Color(0.1f, 0.9f, 0.1f));
    broken.path = "art/broken.png";
    dl.add(broken);
    plat::FrameImage f = paint(dl);
    EXPECT_TRUE(near(f.at(200, 270), Color(0, 0, 1))) << "frame 1 is the blue half";
    EXPECT_TRUE(near(f.at(750, 270), Color(1, 0, 0))) << "frame 0 stays red when mirrored";
    EXPECT_GT(f.at(480, 270).g, 0.5f) << "a broken picture draws its placeholder";
}

TEST_F(PaintTest, SheetFramesShowOnlyTheirPictureAtWholeScalesAndFlashWhenHitFacingEitherWay) {
    // Two 4 x 4 frames; the second shows a dark red 2 x 2 block at its left, the rest is clear.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(sheet->pixels);
    for (int i = 0; i < 32; ++i) px[i] = 0;
    // Columns 4 and 5 of the sheet are the first two columns of the second frame. The flat index
    // works because a row of 8 pixels has no padding.
    for (int y = 1; y <= 2; ++y)
        for (int x = 4; x <= 5; ++x) px[y * 8 + x] = 0xff800000u;
    std::filesystem::create_directories(dir_ / "art");
    ASSERT_EQ(IMG_SavePNG(sheet, (dir_ / "art/sheet.png").string().c_str()), 0);
    SDL_FreeSurface(sheet);

    eng::DrawList dl = stage();
    eng::SpriteCmd s = sprite({400, 540}, Color(1, 1, 1));
    s.path = "art/sheet.png";
    s.hframes = 2;
    s.frame = 1;
    s.size = {24, 24};  // 12 window pixels: three for each of the picture's
    dl.add(s);
    eng::SpriteCmd mirrored = s;
    mirrored.pos = {1500, 540};
    mirrored.flip_h = true;
    dl.add(mirrored);
    plat::FrameImage f = paint(dl);
    // The block's 0x80 is 128 of 255, so about 0.5.
    const Color dark_red(0.5f, 0, 0);
    // The frame spans 194 to 205 across, three pixels to each of the picture's four, so the block
    // fills 194 to 199 and 203 is clear. Mirrored about 750 it fills 750 to 755, which puts 753
    // inside and 746 outside.
    EXPECT_TRUE(near(f.at(196, 270), dark_red)) << "the block, at the frame's left";
    EXPECT_TRUE(near(f.at(203, 270), Color(0, 0, 0))) << "the clear part shows nothing";
    EXPECT_TRUE(near(f.at(753, 270), dark_red)) << "mirrored, the block is at the right";
    EXPECT_TRUE(near(f.at(746, 270), Color(0, 0, 0)));

    // A modulation far above 1 is the hit flash: 0.5 * 10 runs past full and stops at 1. Clear
    // pixels must stay clear, or the whole frame would light up as a box.
    for (auto& item : dl.items) std::get<eng::SpriteCmd>(item.cmd).modulate = Color(10, 10, 10);
    f = paint(dl);
    EXPECT_GT(f.at(196, 270).r, 0.9f);
    EXPECT_GT(f.at(753, 270).r, 0.9f) << "a mirrored sprite flashes too";
    EXPECT_TRUE(near(f.at(746, 270), Color(0, 0, 0)));
}

// The world sprite and the rectangle must come out multiplied by the tint, while the same sprite
// in screen space keeps its green.
TEST_F(PaintTest, TintChangesWorldColoursButNotTheScreen) {
    eng::DrawList dl = stage();
    dl.tint = Color(1, 0.2f, 0.2f);
    dl.add(sprite({400, 540}, Color(1, 1, 1)));
    dl.add(sprite({1500, 540}, Color(1, 1, 1)), 0, eng::Space::Screen);
    dl.add(eng::RectCmd{{900, 100, 100, 100}, Color(1, 1, 1)});
    plat::FrameImage f = paint(dl);
    Color world = f.at(200, 270), screen = f.at(750, 270), rect = f.at(475, 75);
    EXPECT_GT(world.r, 0.7f);
    EXPECT_LT(world.g, 0.35f);
    EXPECT_GT(screen.g, 0.7f);
    EXPECT_TRUE(near(rect, Color(1, 0.2f, 0.2f)));
}

TEST_F(PaintTest, TextIsDrawnInEnglishAndRussian) {
    // The second text needs Cyrillic glyphs, so a font without them could fail here while English
    // still passes.
    for (const char* words : {"Hello there", "Привет, мир"}) {
        eng::DrawList dl = stage();
        eng::TextCmd t;
        t.text = words;
        t.pos = {100, 100};
        t.size = 48;
        dl.add(t, 0, eng::Space::Screen);
        plat::FrameImage f = paint(dl);
        EXPECT_GT(lit_pixels(f, 50, 50, 400, 100), 150) << words;
    }
}

// A label's rim and shadow are laid under its words in one picture: steady, it
// paints what drawing them one after another paints; fading, that picture
// fades as a whole, the same label twice at different alphas in one frame too.
TEST_F(PaintTest, DressedTextPaintsAsItsRimShadowAndWordsDrawnInTurn) {
    // The sky is neither black nor white, so parts that are too dark and parts that are too light
    // both show up against it.
    const Color rim(0.04f, 0.03f, 0.06f, 0.85f), shadow(0.1f, 0, 0.3f, 0.6f), sky(0.3f, 0.6f, 0.9f);
    // 48 base pixels are 24 window pixels here: a rim and a shadow 2 window pixels out.
    const float step = 4;
    auto label = [](Vec2 pos, Color c) {
        eng::TextCmd t;
        t.text = "Hit 4827!";
        t.pos = pos;
        t.size = 48;
        t.color = c;
        return t;
    };
    // Paints the label twice in one frame: the upper one takes the given alpha and the lower one
    // stays opaque. This catches a renderer that keeps one picture for both and shows them at the
    // same alpha.
    auto dressed_at = [&](float alpha) {
        eng::DrawList dl = stage();
        dl.clear_color = sky;
        for (Vec2 pos : {Vec2{100, 100}, Vec2{100, 300}}) {
            eng::TextCmd t = label(pos, Color(1, 0.6f, 0.2f, pos.y < 200 ? alpha : 1.0f));
            t.outline = rim;
            t.shadow = shadow;
            dl.add(t);
        }
        return paint(dl);
    };
    eng::DrawList in_turn = stage();
    in_turn.clear_color = sky;
    for (Vec2 pos : {Vec2{100, 100}, Vec2{100, 300}}) {
        // The reference is built from plain labels: four rim copies shifted by one step, then the
        // shadow, then the words on top. The order counts because later items cover earlier ones.
        for (Vec2 d : {Vec2{-step, 0}, Vec2{step, 0}, Vec2{0, -step}, Vec2{0, step}}) in_turn.add(label(pos + d, rim));
        in_turn.add(label(pos + Vec2{step, step}, shadow));
        in_turn.add(label(pos, Color(1, 0.6f, 0.2f, 1)));
    }
    const plat::FrameImage steady = dressed_at(1), drawn_in_turn = paint(in_turn);
    // At alpha 1 the frame is held against the labels drawn in turn. The lower alphas are held
    // against the steady frame, because rim and words faded one by one would show through each
    // other.
    for (float alpha : {1.0f, 0.6f, 0.25f}) {
        const plat::FrameImage f = alpha == 1.0f ? steady : dressed_at(alpha);
        float worst = 0;
        int inked = 0;
        for (int y = 30; y < 200; ++y)
            for (int x = 30; x < 400; ++x) {
                const Color p = f.at(x, y), q = drawn_in_turn.at(x, y), s = steady.at(x, y);
                // The upper label fades as a whole: the sky, then alpha of the way to the steady label.
                const float k = y < 110 ? alpha : 1.0f;
                // Worked for red: the sky has 0.3 and the words 1, so at alpha 0.25 the pixel
                // should be 0.3 + 0.7 * 0.25 = 0.475. Rows from 110 down belong to the lower
                // label, where k is 1.
                const Color want(sky.r + (s.r - sky.r) * k, sky.g + (s.g - sky.g) * k, sky.b + (s.b - sky.b) * k);
                if (alpha == 1.0f) worst = std::max({worst, std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
                else worst = std::max({worst, std::fabs(p.r - want.r), std::fabs(p.g - want.g), std::fabs(p.b - want.b)});
                // Counts pixels whose blue has moved away from the sky's 0.9. Without this, two
                // empty frames would agree perfectly and pass.
                inked += std::fabs(p.b - 0.9f) > 0.1f;
            }
        EXPECT_LE(worst, 8.0f / 255) << "alpha " << alpha;  // each blend in turn rounds
        EXPECT_GT(inked, 800) << "alpha " << alpha;
    }
}

TEST_F(PaintTest, RichTextShowsColourRunsAndAnInlinePicture) {
    eng::DrawList dl = stage();
    eng::TextCmd t;
    t.rich = true;
    // A red run, a picture that does not exist and a plain run in the default colour. The missing
    // picture must leave a tile in the line instead of dropping out.
    t.text = "[color=#ff0000]RED[/color] [img]UI/Buttons/missing[/img] WWW";
    t.pos = {100, 100};
    t.size = 60;
    dl.add(t, 0, eng::Space::Screen);
    plat::FrameImage f = paint(dl);
    int red = 0, white = 0, other = 0;
    for (int y = 50; y < 100; ++y)
        for (int x = 50; x < 600; ++x) {
            // The checks run from strict to loose, so a pixel is counted under one heading at
            // most. Soft edges of letters that fit none are ignored.
            Color c = f.at(x, y);
            if (c.r > 0.8f && c.g < 0.2f) ++red;
            else if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
            else if (c.b > 0.3f && c.r < 0.5f) ++other;  // the picture's stand-in tile
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    EXPECT_GT(other, 50);
}

TEST_F(PaintTest, LetterboxKeepsTheAspect) {
    open(400, 300);  // 4:3 window: the 16:9 picture gets bars above and below
    eng::DrawList dl = stage();
    dl.clear_color = Color(0, 1, 0);
    plat::FrameImage f = paint(dl);
    ASSERT_EQ(f.height, 300);
    // At 400 wide a 16:9 picture is 225 high. The 75 rows left over give bars of 37 and a half,
    // cut to 37, so the checks stay two pixels clear of the borders.
    const int bar = (300 - 225) / 2;
    EXPECT_TRUE(near(f.at(200, bar - 2), Color(0, 0, 0)));
    EXPECT_TRUE(near(f.at(200, bar + 2), Color(0, 1, 0)));
    EXPECT_TRUE(near(f.at(200, 300 - bar + 2), Color(0, 0, 0)));
    EXPECT_TRUE(near(f.at(2, 150), Color(0, 1, 0)));  // full width
}

TEST_F(PaintTest, WindowControlResizesTheOffscreenPicture) {
    // eng::window() is reached from anywhere, and while the platform lives it acts on the
    // offscreen picture. Starting from its present settings leaves the other values as they were.
    eng::WindowSettings s = eng::window().settings();
    s.width = 640;
    s.height = 360;
    eng::window().apply(s);
    plat::FrameImage f = paint(stage());
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 360);
    const std::string png = (dir_ / "shot.png").string();
    ASSERT_TRUE(platform_->save_screenshot(png));
    // Loads the file again to prove that the screenshot is a readable picture of the new size, not
    // just that saving reported success.
    SDL_Surface* back = IMG_Load(png.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 640);
    SDL_FreeSurface(back);
    platform_.reset();
    EXPECT_EQ(eng::window().settings().width, 1920) << "the inert window is back once the platform is gone";
}

TEST_F(PaintTest, LightsBrightenAndBackdropsFillTheirBands) {
    eng::DrawList dl = stage();
    eng::BackgroundLayer sky;
    sky.style = "sky";
    sky.color = Color(0, 0, 0.5f);
    sky.color2 = Color(0.5f, 0, 0);
    dl.background.push_back(sky);
    plat::FrameImage f = paint(dl);
    // The sky runs from its first colour at the top to the second at the bottom, so the first and
    // last rows show them almost unmixed.
    EXPECT_TRUE(near(f.at(480, 1), Color(0, 0, 0.5f)));
    EXPECT_TRUE(near(f.at(480, 538), Color(0.5f, 0, 0)));

    // A radius of 200 is 100 window pixels. The sky has no green, so green at the centre comes
    // from the light, and the point at row 20 lies 250 pixels away, well out of reach.
    dl.add(eng::LightCmd{{960, 540}, 200, Color(1, 1, 1), 1});
    plat::FrameImage lit = paint(dl);
    EXPECT_GT(lit.at(480, 270).g, f.at(480, 270).g + 0.3f);
    EXPECT_NEAR(lit.at(480, 20).b, f.at(480, 20).b, 0.02f) << "far from the light nothing changes";

    // The least number of lit pixels for each style. The band holds 960 * 270 = 259200, so 2000 is
    // under one percent, and sparse particles need just 60.
    const std::pair<const char*, int> styles[] = {{"mountains", 2000}, {"hills", 2000}, {"trees", 2000}, {"clouds", 2000},
                                                  {"pillars", 2000}, {"cavern", 2000}, {"particles", 60}};
    for (auto [style, least] : styles) {
        eng::DrawList bd = stage();
        eng::BackgroundLayer l;
        l.style = style;
        l.color = Color(0.9f, 0.9f, 0.9f);
        l.color2 = Color(0.7f, 0.7f, 0.7f);
        l.y = 540;
        l.height = 540;
        l.seed = 7;
        bd.background.push_back(l);
        plat::FrameImage b = paint(bd);
        EXPECT_GT(lit_pixels(b, 0, 270, 960, 540), least) << style;
        // The band starts at window row 270. The count stops before row 268, which leaves two rows
        // of room at the edge.
        EXPECT_EQ(lit_pixels(b, 0, 0, 960, 268), 0) << style << " stays inside its band";
    }
}

TEST_F(PaintTest, DiscsLandInPlaceAndStopAtTheWindowsEdges) {
    eng::DrawList dl = stage();
    dl.add(eng::CircleCmd{{0, 540}, 20, Color(1, 0, 0)});          // half off the left edge
    dl.add(eng::CircleCmd{{1920, 1080}, 20, Color(1, 0, 0)});      // a quarter in the corner
    dl.add(eng::CircleCmd{{-30, -30}, 50, Color(1, 0, 0)});        // a sliver over the top left
    dl.add(eng::CircleCmd{{960, 540}, 20, Color(0, 1, 0, 0.5f)});  // half see-through
    dl.add(eng::CircleCmd{{1400, 300}, 1.5f, Color(0, 0, 1)});     // a spark a pixel wide
    plat::FrameImage f = paint(dl);
    // The radius is 10 window pixels, so half a disc covers about 3.14 * 100 / 2 = 157 pixels and
    // the quarter in the corner about 78. The allowance takes in soft edges.
    EXPECT_NEAR(lit_pixels(f, 0, 255, 20, 285), 157, 20);
    EXPECT_NEAR(lit_pixels(f, 940, 520, 960, 540), 78, 15);
    // The centre is at (-15, -15) with radius 25, and the window's corner is about 21 away, so a
    // sliver nearly 4 pixels deep shows. A painter that drops discs by their centre would lose it.
    EXPECT_GT(lit_pixels(f, 0, 0, 10, 10), 0);
    EXPECT_TRUE(near(f.at(480, 270), Color(0, 0.5f, 0), 0.03f));
    // The spark's centre falls where four pixels meet, so its light may be spread over them and is
    // added up.
    EXPECT_GT(f.at(700, 150).b + f.at(699, 149).b + f.at(700, 149).b + f.at(699, 150).b, 0.2f);
    EXPECT_EQ(lit_pixels(f, 30, 30, 600, 240), 0) << "nothing lands anywhere else";
}

TEST_F(PaintTest, BackdropPicturesFillTheirBandScrollAndFallBackToTheirStyle) {
    // Four art pixels by two: red, green, blue, white over a see-through row.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(pic->pixels);
    const uint32_t top[] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    // The second row is found through the pitch, which is in bytes and so divided by four to count
    // pixels.
    for (int x = 0; x < 4; ++x) px[x] = top[x], px[pic->pitch / 4 + x] = 0;
    std::filesystem::create_directories(dir_ / "bg");
    ASSERT_EQ(IMG_SavePNG(pic, (dir_ / "bg/strip.png").string().c_str()), 0);
    SDL_FreeSurface(pic);

    // The band is the lower half of the base picture: 270 window pixels, so the
    // strip is 540 wide and each art pixel a 135-pixel block.
    eng::BackgroundLayer l;
    l.sprite = "bg/strip.png";
    l.y = 540;
    l.height = 540;
    // The layer moves half as far as the camera.
    l.scroll = 0.5f;
    eng::DrawList dl = stage();
    dl.background.push_back(l);
    plat::FrameImage f = paint(dl);
    // The camera stands at 960, so the strip is shifted left by 480 base pixels (240 here).
    const std::pair<int, Color> row[] = {{10, Color(0, 1, 0)},  {120, Color(0, 0, 1)}, {200, Color(1, 1, 1)},
                                         {400, Color(1, 0, 0)}, {500, Color(0, 1, 0)}, {700, Color(0, 0, 1)},
                                         {950, Color(1, 0, 0)}};
    for (auto [x, c] : row) EXPECT_TRUE(near(f.at(x, 300), c)) << "x " << x;
    EXPECT_TRUE(near(f.at(200, 268), Color(0, 0, 0))) << "nothing above the band";
    EXPECT_TRUE(near(f.at(200, 420), Color(0, 0, 0))) << "the clear row stays clear";

    // The layer moves 540 * 0.5 = 270 base pixels, 135 in the window. At x 200 the place is now
    // 575, which wraps to 35 in the red block, and half opacity over black gives 0.5.
    dl.camera.position.x += 540;  // the layer moves half as far: one art pixel
    dl.background[0].opacity = 0.5f;
    plat::FrameImage moved = paint(dl);
    EXPECT_TRUE(near(moved.at(200, 300), Color(0.5f, 0, 0))) << "scrolled one block and half see-through";

    dl.background[0].sprite = "bg/missing.png";
    dl.background[0].opacity = 1;
    dl.background[0].color = Color(0.2f, 0.4f, 0.6f);
    // With both colours the same the style paints one flat colour, so the test does not depend on
    // how it shades from one to the other.
    dl.background[0].color2 = dl.background[0].color;
    EXPECT_TRUE(near(paint(dl).at(200, 400), Color(0.2f, 0.4f, 0.6f))) << "without its picture a layer paints its style";
}

// A row fully covered by a nearer layer lets the painter leave out what lies behind. The rows test
// when that must not happen: with a hole, with half see-through pixels, with clear ones, or when
// the layer itself is faded.
TEST_F(PaintTest, NearerLayersHideOnlyTheRowsTheyCoverEdgeToEdge) {
    // Four art pixels by four: a green row, a green row with a hole, a half
    // see-through blue row and a clear one.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(pic->pixels);
    const int pitch = pic->pitch / 4;
    for (int x = 0; x < 4; ++x) {
        px[x] = 0xff00ff00u;
        px[pitch + x] = x == 2 ? 0 : 0xff00ff00u;
        px[2 * pitch + x] = 0x800000ffu;
        px[3 * pitch + x] = 0;
    }
    std::filesystem::create_directories(dir_ / "bg");
    ASSERT_EQ(IMG_SavePNG(pic, (dir_ / "bg/rows.png").string().c_str()), 0);
    SDL_FreeSurface(pic);

    eng::BackgroundLayer sky;
    sky.color = sky.color2 = Color(1, 0, 0);
    eng::BackgroundLayer rows;
    rows.sprite = "bg/rows.png";
    eng::DrawList dl = stage();
    // The list runs from far to near, so the rows are painted over the sky.
    dl.background = {sky, rows};
    // Each art pixel is a block of 135 window pixels.
    const struct {
        float opacity;
        Color green_row, hole, blue_row, clear_row;
    } cases[] = {
        {1, Color(0, 1, 0), Color(1, 0, 0), Color(0.5f, 0, 0.5f), Color(1, 0, 0)},
        {0.5f, Color(0.5f, 0.5f, 0), Color(1, 0, 0), Color(0.75f, 0, 0.25f), Color(1, 0, 0)},
    };
    for (const auto& c : cases) {
        dl.background[1].opacity = c.opacity;
        plat::FrameImage f = paint(dl);
        EXPECT_TRUE(near(f.at(60, 60), c.green_row)) << c.opacity;
        EXPECT_TRUE(near(f.at(330, 200), c.hole)) << c.opacity << ": the sky shows through the hole";
        EXPECT_TRUE(near(f.at(60, 200), c.green_row)) << c.opacity;
        EXPECT_TRUE(near(f.at(700, 330), c.blue_row)) << c.opacity;
        EXPECT_TRUE(near(f.at(700, 470), c.clear_row)) << c.opacity;
    }
}

TEST_F(PaintTest, FramesStretchTheirNineSliceAndFallBackToFlatColours) {
    // One pixel a cell: red corners, green edges, a blue middle.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    // The middle cell is blue and the corners red, so a cell put in the wrong place or stretched
    // over its neighbour shows as a wrong colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const bool corner = x != 1 && y != 1, middle = x == 1 && y == 1;
            static_cast<uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] =
                corner ? 0xffff0000u : middle ? 0xff0000ffu : 0xff00ff00u;
        }
    std::filesystem::create_directories(dir_ / "ui");
    ASSERT_EQ(IMG_SavePNG(pic, (dir_ / "ui/frame.png").string().c_str()), 0);
    SDL_FreeSurface(pic);

    // At half size the frame covers 50..250 x 50..150 and a picture pixel is 4 / 2 = 2 window pixels.
    eng::FrameCmd f;
    f.path = "ui/frame.png";
    f.rect = {100, 100, 400, 200};
    f.pixel = 4;
    f.fill = Color(1, 1, 0);
    f.edge = Color(1, 0, 1);
    eng::DrawList dl = stage();
    dl.add(f, 0, eng::Space::Screen);
    plat::FrameImage img = paint(dl);
    // The corner takes pixels 50 and 51 and the edge begins at 52. On the right the edge still
    // holds at 247, the corner runs to 249, and 250 is outside the frame.
    const std::pair<Vec2, Color> at[] = {{{50, 50}, Color(1, 0, 0)},   {{51, 51}, Color(1, 0, 0)},
                                         {{52, 50}, Color(0, 1, 0)},   {{247, 51}, Color(0, 1, 0)},
                                         {{50, 100}, Color(0, 1, 0)},  {{150, 100}, Color(0, 0, 1)},
                                         {{249, 149}, Color(1, 0, 0)}, {{250, 100}, Color(0, 0, 0)}};
    for (auto [p, c] : at) EXPECT_TRUE(near(img.at(int(p.x), int(p.y)), c)) << p.x << "," << p.y;

    dl.items.clear();
    // The rectangle is 2 window pixels wide, while two full corners would need 4.
    f.rect = {100, 100, 4, 4};  // smaller than two corners: they shrink, nothing else shows
    dl.add(f, 0, eng::Space::Screen);
    EXPECT_TRUE(near(paint(dl).at(51, 51), Color(1, 0, 0)));

    dl.items.clear();
    f.path = "ui/missing.png";
    f.rect = {100, 100, 400, 200};
    dl.add(f, 0, eng::Space::Screen);
    plat::FrameImage flat = paint(dl);
    EXPECT_TRUE(near(flat.at(150, 100), Color(1, 1, 0))) << "the stand-in's fill";
    EXPECT_TRUE(near(flat.at(50, 100), Color(1, 0, 1))) << "the stand-in's edge";
}

TEST_F(PaintTest, RoundFramesScaleTheirPictureWholeAndFallBackToRings) {
    // Four quadrants, drawn whole over the frame: no cell of it repeats.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    const uint32_t quadrants[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
    for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(pic->pixels)[(i / 2) * pic->pitch / 4 + i % 2] = quadrants[i];
    std::filesystem::create_directories(dir_ / "ui");
    ASSERT_EQ(IMG_SavePNG(pic, (dir_ / "ui/globe.png").string().c_str()), 0);
    SDL_FreeSurface(pic);

    // At half size the frame covers 50..150 x 50..150.
    eng::FrameCmd f;
    f.path = "ui/globe.png";
    f.rect = {100, 100, 200, 200};
    // This is what makes the picture scale as a whole instead of being cut into nine cells.
    f.round = true;
    f.fill = Color(0, 0, 0, 0);
    f.edge = Color(1, 1, 0);
    f.edge_width = 3;
    eng::DrawList dl = stage();
    dl.add(f, 0, eng::Space::Screen);
    plat::FrameImage img = paint(dl);
    // These points lie close to the rectangle's corners and still show the picture, so a round
    // frame does not cut its picture to a circle.
    const std::pair<Vec2, Color> at[] = {{{52, 52}, Color(1, 0, 0)},
                                         {{147, 52}, Color(0, 1, 0)},
                                         {{52, 147}, Color(0, 0, 1)},
                                         {{147, 147}, Color(1, 1, 1)},
                                         {{152, 100}, Color(0, 0, 0)}};
    for (auto [p, c] : at) EXPECT_TRUE(near(img.at(int(p.x), int(p.y)), c)) << p.x << "," << p.y;

    dl.items.clear();
    f.path = "ui/missing.png";
    dl.add(f, 0, eng::Space::Screen);
    plat::FrameImage rings = paint(dl);
    EXPECT_TRUE(near(rings.at(100, 100), Color(0, 0, 0))) << "a clear stand-in keeps its middle clear";
    EXPECT_TRUE(near(rings.at(100, 51), Color(1, 1, 0))) << "its rings lie just inside the rect";
    EXPECT_TRUE(near(rings.at(52, 52), Color(0, 0, 0))) << "and round";
}

TEST_F(PaintTest, TerrainDrawsItsTilesWithLitTops) {
    auto set = std::make_shared<eng::TileSet>();
    // Tile numbers in a grid are one above the place in this list: 1 means the first entry, and a
    // cell that is not set stays empty.
    set->tiles = {{eng::TileCollision::Solid, Color(0.2f, 0.6f, 0.2f), "grass"}};
    eng::TerrainGrid grid(10, 4, 32, set);
    grid.origin = {800, 600};
    // Row 0 is left empty so that the tiles of row 1 have an open top.
    for (int x = 0; x < 10; ++x)
        for (int y = 1; y < 4; ++y) grid.set_tile(x, y, 1);
    eng::DrawList dl = stage();
    dl.add(eng::TerrainCmd{&grid});
    plat::FrameImage f = paint(dl);
    EXPECT_TRUE(near(f.at(400 + 80, 300 + 8), Color(0, 0, 0))) << "row 0 is empty";
    // Cells are 16 window pixels and row 1 starts at 300 + 16 = 316. The body is read 8 pixels
    // down, the top at the second row, where the lit edge lies.
    Color body = f.at(480, 316 + 8), top = f.at(480, 317);
    EXPECT_GT(body.g, 0.45f);
    EXPECT_GT(top.g, body.g + 0.05f) << "an exposed top is lit";
}

TEST_F(PaintTest, ASparseBackdropHoldsOnlyItsDrawnBlocksAndDrawsThemInPlace) {
    // Three lone art pixels on a clear 64 x 36 picture: a 960 x 540 strip of 15-pixel blocks.
    SDL_Surface* pic = filled(64, 36, 0);
    auto* px = static_cast<uint32_t*>(pic->pixels);
    const int stride = pic->pitch / 4;
    px[2 * stride + 3] = 0xffff0000u;
    px[20 * stride + 40] = 0xff00ff00u;
    // A pixel in the picture's last column and last row, where an error of one in finding the
    // blocks would lose it.
    px[35 * stride + 63] = 0x800000ffu;
    save_picture(pic, "bg/dots.png");

    eng::DrawList dl;
    dl.clear_color = Color(0, 0, 0);
    eng::BackgroundLayer l;
    l.sprite = "bg/dots.png";
    l.height = 1080;
    dl.background.push_back(l);
    plat::FrameImage f = paint(dl);
    EXPECT_TRUE(near(f.at(3 * 15 + 7, 2 * 15 + 7), Color(1, 0, 0)));
    EXPECT_TRUE(near(f.at(40 * 15 + 7, 20 * 15 + 7), Color(0, 1, 0)));
    EXPECT_TRUE(near(f.at(63 * 15 + 7, 35 * 15 + 7), Color(0, 0, 0.5f))) << "the see-through pixel blends";
    EXPECT_TRUE(near(f.at(4 * 15 + 7, 2 * 15 + 7), Color(0, 0, 0)));
    // The three blocks cover 675 pixels of the strip's 518400. The limit of a tenth leaves room
    // for how they are stored but fails if the whole strip is kept.
    EXPECT_LT(platform_->picture_memory().backdrops, plat::pixel_bytes(960, 540) / 10);
}

TEST_F(PaintTest, ALightHoldsOneGlowWhateverColoursItTakes) {
    eng::DrawList dl = stage();
    dl.add(eng::LightCmd{{960, 540}, 300, Color(1, 0.5f, 0.2f), 1});
    paint(dl);
    // What one light costs after its first frame. The frames below must not add to it.
    const size_t held = platform_->picture_memory().made;
    plat::FrameImage last;
    for (int i = 1; i <= 30; ++i) {
        auto& light = std::get<eng::LightCmd>(dl.items.back().cmd);
        // The energy climbs to 2.5 and the green to 0.8, so no two frames ask for the same light.
        // A glow stored for each colour or energy would make the memory grow.
        light.energy = 1 + i * 0.05f;
        light.color = Color(1, 0.5f + i * 0.01f, 0.2f);
        last = paint(dl);
    }
    EXPECT_EQ(platform_->picture_memory().made, held);
    EXPECT_GT(last.at(480, 270).r, 0.9f) << "the glow still shows in its colour";
    EXPECT_LT(last.at(480, 270).b, last.at(480, 270).r);
}

TEST_F(PaintTest, ANewStageLetsGoOfEveryPictureOfTheLastOne) {
    save_picture(filled(8, 8, 0xffc08040u), "art/block.png");
    auto set = std::make_shared<eng::TileSet>();
    set->tiles = {{eng::TileCollision::Solid, Color(0.2f, 0.6f, 0.2f), "grass"}};
    eng::TerrainGrid grid(10, 4, 32, set);
    for (int x = 0; x < 10; ++x) grid.set_tile(x, 3, 1);

    // Just the addresses of these two are used, to tell one stage from the other.
    int first = 0, second = 0;
    eng::DrawList dl = stage();
    dl.stage = &first;
    eng::BackgroundLayer back;
    back.sprite = "art/block.png";
    back.height = 1080;
    dl.background.push_back(back);
    eng::SpriteCmd s = sprite({400, 540}, Color(1, 1, 1));
    s.path = "art/block.png";
    dl.add(s);
    // The two sprites and the backdrop share one file but take different ways through the painter,
    // so several kinds of stored picture come into being.
    s.flip_h = true;  // mirrored as it is copied
    s.modulate = Color(1, 0.5f, 0.5f);  // and a tinted copy made for it
    s.pos.x += 200;
    dl.add(s);
    dl.add(eng::TerrainCmd{&grid});
    eng::TextCmd t;
    t.text = "Stage one";
    t.pos = {100, 100};
    t.size = 48;
    dl.add(t, 0, eng::Space::Screen);
    paint(dl);
    plat::PictureMemory held = platform_->picture_memory();
    // Each kind of store must hold something first, or the zero at the end would prove nothing.
    EXPECT_GT(held.pictures, 0u);
    EXPECT_GT(held.backdrops, 0u);
    EXPECT_GT(held.terrain, 0u);
    EXPECT_GT(held.made, 0u);

    // The next stage draws no pictures of its own, so whatever is still counted after it belongs
    // to the last one.
    eng::DrawList next = stage();
    next.stage = &second;
    paint(next);
    EXPECT_EQ(platform_->picture_memory().total(), 0u);
}

TEST_F(PaintTest, TerrainKeepsItsColoursWhileTheStageTintMovesAndRests) {
    auto set = std::make_shared<eng::TileSet>();
    set->tiles = {{eng::TileCollision::Solid, Color(0.8f, 0.7f, 0.6f), "stone"}};
    eng::TerrainGrid grid(40, 20, 32, set);
    for (int x = 0; x < 40; ++x)
        for (int y = 10; y < 20; ++y) grid.set_tile(x, y, 1);
    eng::DrawList dl = stage();
    dl.add(eng::TerrainCmd{&grid});
    // Each frame against the same tint painted by a painter that never saw another.
    const Color tints[] = {{0.7f, 0.8f, 0.9f}, {0.7f, 0.8f, 0.9f}, {0.8f, 0.85f, 0.95f}, {0.9f, 0.9f, 1},
                           {0.5f, 0.6f, 0.7f},  {0.5f, 0.6f, 0.7f}, {0.5f, 0.6f, 0.7f},   {0.5f, 0.6f, 0.7f}};
    // The frames are collected first, because open() below replaces the painter whose memory of
    // earlier tints is being tested.
    std::vector<plat::FrameImage> frames;
    for (Color t : tints) {
        dl.tint = t;
        frames.push_back(paint(dl));
    }
    for (size_t i = 0; i < std::size(tints); ++i) {
        open(960, 540);
        dl.tint = tints[i];
        const plat::FrameImage fresh = paint(dl);
        // The points lie on stone: the grid's filled rows start at window row 160 and it is 640
        // pixels wide.
        for (auto [x, y] : {std::pair{100, 200}, {330, 250}, {600, 300}}) {
            const Color a = frames[i].at(x, y), b = fresh.at(x, y);
            EXPECT_GT(b.r, tints[i].r * 0.5f) << "the stone shows";
            // In steps of 255 a difference of 2 passes and one of 3 fails, which allows for
            // rounding but not for a stale tint.
            EXPECT_TRUE(near(a, b, 2.5f / 255)) << "frame " << i << " at " << x << "," << y;
        }
    }
}

TEST_F(PaintTest, APictureIsHeldOnceAndABackdropsOnlyUntilItsStripIsMade) {
    save_picture(filled(64, 32, 0xff4080c0u), "art/wide.png");

    eng::DrawList dl = stage();
    eng::SpriteCmd s = sprite({400, 540}, Color(1, 1, 1));
    s.path = "art/wide.png";
    s.size = {};
    dl.add(s);
    dl.add(s);  // drawn twice, read once
    plat::FrameImage f = paint(dl);
    EXPECT_TRUE(near(f.at(200, 270), Color(0.25f, 0.5f, 0.75f)));
    // The bytes of a single 64 x 32 picture, although two sprites show it.
    EXPECT_EQ(platform_->picture_memory().pictures, plat::pixel_bytes(64, 32));

    eng::DrawList back = stage();
    eng::BackgroundLayer l;
    l.sprite = "art/wide.png";
    l.height = 1080;
    back.background.push_back(l);
    f = paint(back);
    EXPECT_TRUE(near(f.at(900, 500), Color(0.25f, 0.5f, 0.75f)));
    // The same total as before: the backdrop has read the file but left no second copy behind.
    EXPECT_EQ(platform_->picture_memory().pictures, plat::pixel_bytes(64, 32)) << "the strip is made, its picture let go";
    f = paint(back);
    EXPECT_TRUE(near(f.at(900, 500), Color(0.25f, 0.5f, 0.75f))) << "and not needed again";
}

TEST_F(PaintTest, TerrainKeepsWhatIsInViewAndWhatWasLately) {
    auto set = std::make_shared<eng::TileSet>();
    set->tiles = {{eng::TileCollision::Solid, Color(0.2f, 0.6f, 0.2f), "grass"}};
    eng::TerrainGrid empty(200, 40, 32, set);
    eng::DrawList dl = stage();
    // The command holds a pointer to the grid, so the grid has to outlive the painting of this
    // list.
    dl.add(eng::TerrainCmd{&empty});
    paint(dl);
    EXPECT_EQ(platform_->picture_memory().terrain, 0u) << "clear chunks hold nothing";

    // The grid is 400 * 32 = 12800 wide. The last step of the run puts the camera at 10560, whose
    // view ends at 11520, so there is ground in sight all the way.
    eng::TerrainGrid ground(400, 40, 32, set);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 40; ++y) ground.set_tile(x, y, 1);
    dl = stage();
    dl.add(eng::TerrainCmd{&ground});
    paint(dl);
    const size_t screen = platform_->picture_memory().terrain;
    ASSERT_GT(screen, 0u);
    // Running across the grid a screen a frame holds no more than a screenful and a half
    // (of the 12 or 15 chunks in view).
    for (int i = 1; i <= 5; ++i) {
        dl.time = i * 0.1;
        // One full screen further, so nothing seen in the last frame is still in view.
        dl.camera.position.x += 1920;
        EXPECT_TRUE(near(paint(dl).at(480, 270), Color(0.2f, 0.6f, 0.2f), 0.2f));
        EXPECT_LE(platform_->picture_memory().terrain, screen * 2) << "frame " << i;
    }
    dl.camera.position.x = 960;
    dl.time = 0.7;
    paint(dl);
    dl.camera.position.x += 3 * 1920;
    // The list's own clock decides how old a chunk is. It jumps 2.3 seconds while the camera moves
    // three screens away, so what was seen at 0.7 is past keeping.
    dl.time = 3;
    paint(dl);
    EXPECT_LE(platform_->picture_memory().terrain, screen + screen / 4) << "what was out of view for two seconds went";
}

TEST_F(PaintTest, TerrainChunksHoldOnlyTheBlocksWithTilesOnThem) {
    auto set = std::make_shared<eng::TileSet>();
    set->tiles = {{eng::TileCollision::Solid, Color(0.2f, 0.6f, 0.2f), "grass"}};
    // Two chunks with tiles: the first (cells 0-15) has two far apart, the one
    // at the grid's corner (cells 16-19) one.
    eng::TerrainGrid grid(20, 20, 32, set);
    grid.set_tile(0, 0, 1);
    grid.set_tile(10, 3, 1);
    grid.set_tile(19, 19, 1);
    eng::DrawList dl = stage();
    dl.add(eng::TerrainCmd{&grid});
    // A cell is 16 window pixels here.
    plat::FrameImage f = paint(dl);
    // The centres of the three tiles: cell 10 across and 3 down, for one, is read at 10 * 16 + 8 =
    // 168 and 3 * 16 + 8 = 56.
    for (auto [x, y] : {std::pair{8, 8}, {168, 56}, {312, 312}})
        EXPECT_TRUE(near(f.at(x, y), Color(0.2f, 0.6f, 0.2f), 0.15f)) << x << "," << y;
    EXPECT_TRUE(near(f.at(88, 56), Color(0, 0, 0))) << "between the tiles";
    // One cell of 16 x 16 pixels for each tile. Storing the box around both tiles of the first
    // chunk would take 11 x 4 cells.
    EXPECT_EQ(platform_->picture_memory().terrain, 3 * plat::pixel_bytes(16, 16));

    // A row of one tile from the atlas across both chunks: they share one row of it and keep nothing else.
    save_picture(filled(32, 32, 0xffc08040u), "art/tiles.png");
    // A copy of the set, so adding the picture does not change the tiles of the first grid.
    auto drawn = std::make_shared<eng::TileSet>(*set);
    drawn->image = "art/tiles.png";
    eng::TerrainGrid row(20, 20, 32, drawn);
    for (int x = 0; x < 20; ++x) row.set_tile(x, 5, 1);
    eng::DrawList next = stage();
    next.add(eng::TerrainCmd{&row});
    f = paint(next);
    // Chunks meet at pixel 256, so 250 and 260 lie on either side of the seam.
    for (int x : {8, 250, 260, 312})
        EXPECT_TRUE(near(f.at(x, 88), Color(0.75f, 0.5f, 0.25f), 0.02f)) << x;
    EXPECT_TRUE(near(f.at(8, 72), Color(0, 0, 0))) << "above the row";
    // One row of tiles, as wide as a chunk. The second chunk has just 4 tiles in the row and must
    // find them in the same picture.
    EXPECT_EQ(platform_->picture_memory().terrain, plat::pixel_bytes(16 * plat::TerrainPainter::kChunk, 16));
}

TEST(MadeTexturesTest, PastItsBudgetTheLongestUnusedGoButNotWhatTheLastFrameDrew) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    auto square = [] { return SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888); };
    const size_t one = plat::pixel_bytes(64, 64);
    {
        // The inner block ends the store's life before the renderer that its textures belong to is
        // destroyed.
        plat::MadeTextures made;
        made.add(r, "old", square(), SDL_BLENDMODE_BLEND);
        made.add(r, "older", square(), SDL_BLENDMODE_BLEND);
        made.end_frame(600, 180, 3 * one);
        EXPECT_EQ(made.size(), 2u) << "under the budget nothing goes";
        made.add(r, "new", square(), SDL_BLENDMODE_BLEND);
        // Looking a picture up counts as using it in this frame. With "new" just added, "older" is
        // the one left unused and the first to go.
        made.find("old");
        made.end_frame(600, 180, 2 * one);
        EXPECT_TRUE(made.contains("old"));
        EXPECT_TRUE(made.contains("new"));
        EXPECT_FALSE(made.contains("older"));
        EXPECT_EQ(made.bytes(), 2 * one);
        made.find("old");
        made.find("new");
        made.end_frame(600, 180, one);
        // Both were looked up in this frame, so they stay although together they take twice the
        // budget.
        EXPECT_EQ(made.bytes(), 2 * one) << "what the last frame drew stays, whatever the budget";
        made.end_frame(600, 180, one);
        // Nothing was used this time, so pictures go until three quarters of the budget is left. A
        // single picture is already the whole budget, so both have to go.
        EXPECT_EQ(made.bytes(), 0u) << "down to three quarters of it";
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Solid terrain lets the painter leave out the sky behind it. The test looks for places where that
// would go wrong: a missing tile, a thin plank, the open air beside the grid, and terrain faded by
// the tint.
TEST_F(PaintTest, BackdropsShowWhereverTheTerrainLeavesThemInSight) {
    auto set = std::make_shared<eng::TileSet>();
    set->tiles = {{eng::TileCollision::Solid, Color(0.2f, 0.2f, 0.9f), "stone"},
                  {eng::TileCollision::OneWay, Color(0.2f, 0.2f, 0.9f), "plank"}};
    eng::TerrainGrid grid(20, 20, 32, set);
    for (int x = 0; x < 20; ++x)
        for (int y = 10; y < 20; ++y)
            if (x != 5 || y != 12) grid.set_tile(x, y, 1);
    // The plank's cell spans rows 128 to 143, but the plank fills just its upper part: row 129 is
    // wood and row 140 must be sky.
    grid.set_tile(10, 8, 2);
    eng::BackgroundLayer sky;
    sky.color = sky.color2 = Color(1, 0, 0);
    eng::DrawList dl = stage();
    dl.background.push_back(sky);
    dl.add(eng::TerrainCmd{&grid});
    // A cell is 16 window pixels here.
    plat::FrameImage f = paint(dl);
    EXPECT_LT(f.at(40, 250).r, 0.3f) << "the stone hides the sky";
    EXPECT_TRUE(near(f.at(88, 200), Color(1, 0, 0))) << "through the hole";
    EXPECT_TRUE(near(f.at(168, 140), Color(1, 0, 0))) << "under the plank";
    EXPECT_LT(f.at(168, 129).r, 0.3f) << "the plank itself";
    EXPECT_TRUE(near(f.at(400, 250), Color(1, 0, 0))) << "beside the terrain";

    // At half alpha the stone's red of 0.2 mixes with the sky's 1 to about 0.6. If the sky were
    // still left out, the pixel would stay near 0.1.
    dl.tint = Color(1, 1, 1, 0.5f);
    EXPECT_GT(paint(dl).at(40, 250).r, 0.4f) << "see-through terrain hides nothing";
}

}  // namespace
