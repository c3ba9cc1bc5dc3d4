// Dressed labels are kept between frames, remade in place while they fade,
// and let go once they are no longer shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/TextRenderer.h"

namespace {

// Sets a real TextRenderer on a software renderer whose 64 x 64 target can be read back, so tests
// can look at both the kept textures and their pixels. Without a font the tests are skipped.
class DressedText : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        text_ = std::make_unique<plat::TextRenderer>(renderer_, VETHRIM_ASSET_DIR);
        if (!text_->has_font()) GTEST_SKIP() << "no font";
    }
    void TearDown() override {
        // The order matters: the text renderer goes while the SDL renderer it was built on still
        // exists, and the surface goes last because that renderer draws into it.
        text_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    // The rim's alpha follows the label's, so at alpha 0.5 the rim has 0.425 and the two fade
    // together.
    static plat::TextRenderer::Dress rimmed(float alpha) {
        return {eng::Color(1, 0.8f, 0.2f, alpha), eng::Color(0, 0, 0, 0.85f * alpha), eng::Color(), 2, 0};
    }
    // The highest alpha in the picture, copied as it is onto the cleared target.
    uint32_t densest(const plat::MadeTextures::Entry* e) {
        // Clearing to zero with blending off lets the texture's alpha arrive unchanged. The
        // picture has to fit the 64 x 64 target, because the loops below read its full size from
        // there.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, e->w, e->h};
        SDL_RenderCopy(renderer_, e->texture, nullptr, &to);
        // The texture belongs to the text renderer's store, so its blend mode is put back for
        // later drawing.
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
        uint32_t most = 0;
        for (int y = 0; y < e->h; ++y) {
            // The pitch counts bytes, so the row is found on a byte pointer before it is read as
            // pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch);
            for (int x = 0; x < e->w; ++x) most = std::max(most, row[x] >> 24);
        }
        return most;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<plat::TextRenderer> text_;
};

TEST_F(DressedText, AFadingLabelKeepsOnePictureRemadeAsItFades) {
    const plat::MadeTextures::Entry* first = text_->dressed("42", 24, rimmed(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, text_->run("42", 24)->w + 4) << "the rim reaches two pixels past the words";
    const SDL_Texture* picture = first->texture;
    // One above the highest alpha a byte can hold, so the first frame passes the comparison.
    uint32_t last_alpha = 256;
    for (int frame = 0; frame < 60; ++frame) {
        // Ending the frame first frees the label's picture to be remade. Asked for twice within
        // one frame it would get a second one, as the next test shows.
        text_->end_frame();
        const auto* e = text_->dressed("42", 24, rimmed(1 - frame / 60.0f));
        ASSERT_EQ(e->texture, picture);
        const uint32_t most = densest(e);  // falls with the label's alpha
        EXPECT_LE(most, last_alpha);
        last_alpha = most;
        if (frame == 59) {
            // The last alpha is 1 - 59/60, about 0.017, which would bring a full 255 down to about
            // 4. The limit of 40 leaves room for coarse steps.
            EXPECT_LT(most, 40u);
        }
    }
    EXPECT_EQ(text_->dressed_pictures(), 1u);
}

TEST_F(DressedText, TheSameLabelTwiceInAFrameGetsTwoPicturesAndUnshownOnesGo) {
    const auto* a = text_->dressed("7", 24, rimmed(1));
    const auto* b = text_->dressed("7", 24, rimmed(0.5f));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->texture, b->texture);
    // These are 1600 different texts, and the "7" among them has another size than the two above,
    // so 1602 pictures must be held while the frame lasts.
    for (int i = 0; i < 1600; ++i) text_->dressed(std::to_string(i), 12, rimmed(1));
    EXPECT_EQ(text_->dressed_pictures(), 1602u);
    // No label is asked for during these frames, so the pictures go through age alone.
    for (int frame = 0; frame < 242; ++frame) text_->end_frame();
    EXPECT_EQ(text_->dressed_pictures(), 0u);
}

}  // namespace
