/*
 * Builds, animates and draws the stage banner, the item popup, the unlock panel and the boss bar.
 * For the first three, the owner sets the label texts and starts an animation, the tween then
 * changes opacity or position over time, each frame copies the opacity into the label colours, and
 * drawing paints the background to match. The boss bar has no tween: its parts are switched on and
 * off together, and its frame is drawn only while they show.
 */
#include "game/ui/Popups.h"

#include <algorithm>

#include "game/ui/PlayerPanel.h"
#include "game/ui/widgets/Frames.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// ui::Label draws on the menu layer plus its own depth.
constexpr int label_depth(int depth) { return depth - ui::kMenuZ - 2; }
// For labels of BossBox, which is no PopupWidget and has no depth of its own: places them relative
// to kPopupZ.
constexpr int popup_depth(int depth) { return label_depth(kPopupZ + depth); }

const Color kTitle{1.0f, 0.93f, 0.74f, 1};
const Color kSub{0.86f, 0.88f, 0.95f, 1};

}  // namespace

// --- shared ------------------------------------------------------------------------------------------

PopupWidget::PopupWidget(std::string name, Vec2 pos, Vec2 sz, int depth)
    : ui::Widget(std::move(name), pos, sz), depth(depth) {
    // One tween serves both animations below, so starting either one also stops the other.
    Tween = make_child<eng::Tween>("Tween");
}

// The start value is set at once, so the widget doesn't show its old opacity before the tween's
// first step.
void PopupWidget::Animate_Opacity(float from, float to, double seconds) {
    Tween->stop_all();
    opacity = from;
    Tween->animate<float>(this, [this](float v) { opacity = v; }, from, to, seconds);
    Tween->start();
}

// Moves only x; the vertical place stays as constructed. As with opacity, the start value applies
// immediately.
void PopupWidget::Animate_X(float from, float to, double seconds) {
    Tween->stop_all();
    position.x = from;
    Tween->animate<float>(this, [this](float v) { position.x = v; }, from, to, seconds);
    Tween->start();
}

// Makes an empty label as a child, placed relative to the widget, so it moves along when the
// widget slides. Its depth + 4 lies above the backing and its edge at depth and depth + 1, and
// above the unlock panel's rim at depth + 3.
ui::Label* PopupWidget::text(const char* name, Vec2 pos, float fontsize, Vec2 box, eng::Align align) {
    auto* l = make_child<ui::Label>(name, "", pos, fontsize, box);
    l->align = align;
    l->z = label_depth(depth + 4);
    return l;
}

// Works from the fixed base colour and not from the label's current one, because repeated
// multiplying would fade the text further every frame. A base alpha of 1 at opacity 0.5 gives 0.5.
void PopupWidget::apply_opacity(ui::Label* label, const Color& base) {
    label->color = base.with_alpha(base.a * std::clamp(opacity, 0.0f, 1.0f));
}

// Fills the panel, then draws its 2-pixel outline one depth higher. Alpha is a parameter because
// not every caller follows the widget's opacity.
void PopupWidget::backing(eng::DrawList& out, const Rect2& r, float alpha) const {
    out.add(eng::RectCmd{r, ui::kPanel.with_alpha(ui::kPanel.a * alpha)}, depth, eng::Space::Screen);
    out.add(eng::RectCmd{r, ui::kPanelEdge.with_alpha(ui::kPanelEdge.a * alpha), false, 2}, depth + 1,
            eng::Space::Screen);
}

// --- stage title ---------------------------------------------------------------------------------------

StageName::StageName() : PopupWidget("StageName", {0, 200}, {1920, 190}) {
    // Both labels span the full 1920 pixels, so centring them centres them on the screen. The
    // banner stays hidden until a title is shown.
    StageTitle = text("StageTitle", {0, 38}, 68, {1920, 0}, eng::Align::Center);
    StageSubTitle = text("StageSubTitle", {0, 122}, 32, {1920, 0}, eng::Align::Center);
    StageTitleTimer = make_child<eng::Timer>("StageTitleTimer", 4.0, true);
    visible = false;
}

void StageName::_process(double) {
    apply_opacity(StageTitle, kTitle);
    apply_opacity(StageSubTitle, kSub);
}

void StageName::_draw(eng::DrawList& out) {
    // A ribbon across the screen that fades out toward both sides.
    float a = std::clamp(opacity, 0.0f, 1.0f);
    Rect2 r = rect();
    constexpr int kSteps = 48;  // 20-pixel bands: whole pixels, no seams
    float w = r.size.x / (2 * kSteps);
    for (int i = 0; i < kSteps; ++i) {
        float k = float(i + 1) / kSteps;
        // Bands are drawn in mirrored pairs from the outer edges inward and meet at the middle.
        // The alpha grows with the square of k: at full opacity it is 0.62 for the innermost pair
        // (k = 1) but only 0.155 halfway (k = 0.5).
        Color band{0.02f, 0.02f, 0.05f, 0.62f * a * k * k};
        out.add(eng::RectCmd{Rect2{r.left() + float(i) * w, r.top(), w, r.size.y}, band}, kPopupZ,
                eng::Space::Screen);
        out.add(eng::RectCmd{Rect2{r.right() - float(i + 1) * w, r.top(), w, r.size.y}, band}, kPopupZ,
                eng::Space::Screen);
        // The gold lines fade linearly, so they reach further out than the dark ribbon: halfway
        // they still have alpha 0.4.
        Color line = ui::kGold.with_alpha(0.8f * a * k);
        out.add(eng::RectCmd{Rect2{r.left() + float(i) * w, r.top(), w, 2}, line}, kPopupZ + 1, eng::Space::Screen);
        out.add(eng::RectCmd{Rect2{r.right() - float(i + 1) * w, r.top(), w, 2}, line}, kPopupZ + 1,
                eng::Space::Screen);
        out.add(eng::RectCmd{Rect2{r.left() + float(i) * w, r.bottom() - 2, w, 2}, line}, kPopupZ + 1,
                eng::Space::Screen);
        out.add(eng::RectCmd{Rect2{r.right() - float(i + 1) * w, r.bottom() - 2, w, 2}, line}, kPopupZ + 1,
                eng::Space::Screen);
    }
}

// --- item popup ------------------------------------------------------------------------------------------

// On the left under the run's status, clear of the hero in the middle of the screen.
ItemPopup::ItemPopup() : PopupWidget("ItemPopup", {28, 214}, {600, 168}) {
    ItemTitle = text("ItemTitle", {24, 14}, 36, {552, 46}, eng::Align::Center);
    ItemDescription = text("ItemDescription", {24, 66}, 24, {552, 88}, eng::Align::Center);
    // Long descriptions break within the 552-pixel box, which leaves 24 pixels free on both sides.
    ItemDescription->wrap = true;
    ItemTitleTimer = make_child<eng::Timer>("ItemTitleTimer", 2.5, true);
    visible = false;
}

void ItemPopup::_process(double) {
    apply_opacity(ItemTitle, ui::kGold);
    apply_opacity(ItemDescription, ui::kText);
}

void ItemPopup::_draw(eng::DrawList& out) {
    // The same clamped opacity drives the panel and, through apply_opacity, the labels, so they
    // fade together.
    backing(out, rect(), std::clamp(opacity, 0.0f, 1.0f));
}

// --- unlock slide-in ----------------------------------------------------------------------------------------

UnlockMenu::UnlockMenu() : PopupWidget("UnlockMenu", {-kWidth, 430}, {kWidth, kHeight}, kUnlockZ), rim(ui::kGold) {
    // The texts start at x 140, clear of the picture socket that ends at 24 + 96 = 120. Their
    // width of 400 leaves 20 pixels free at the right.
    ItemName = text("ItemName", {140, 18}, 32, {kWidth - 160, 0}, eng::Align::Left);
    ItemUnlockDesc = text("ItemUnlockDesc", {140, 62}, 22, {kWidth - 160, 0}, eng::Align::Left);
    ItemUnlockDesc->wrap = true;
    ItemFadeTimer = make_child<eng::Timer>("ItemFadeTimer", 4.0, true);
    visible = false;
}

void UnlockMenu::_process(double) {
    apply_opacity(ItemName, ui::kGold);
    apply_opacity(ItemUnlockDesc, ui::kText);
}

void UnlockMenu::_draw(eng::DrawList& out) {
    Rect2 r = rect();
    // This panel enters by sliding, so its backing is drawn at full strength whatever the opacity.
    backing(out, r, 1);
    // A bright edge on the side it slides from.
    out.add(eng::RectCmd{Rect2{r.right() - 6, r.top(), 6, r.size.y}, rim}, depth + 2, eng::Space::Screen);
    // Centred vertically: (150 - 96) / 2 leaves 27 pixels above and below.
    Rect2 socket{r.left() + 24, r.top() + (r.size.y - 96) / 2, 96, 96};
    out.add(eng::RectCmd{socket, {0.02f, 0.03f, 0.06f, 0.95f}}, depth + 1, eng::Space::Screen);
    // The rim lies one depth above the picture, so a sprite can't cover it.
    out.add(eng::RectCmd{socket, rim, false, 3}, depth + 3, eng::Space::Screen);
    // Position and size are set on a copy, which leaves the stored sprite unchanged. An 80-pixel
    // picture in the 96-pixel socket keeps an 8-pixel margin.
    if (icon) {
        eng::SpriteCmd s = *icon;
        s.pos = socket.center();
        s.size = {80, 80};
        out.add(s, depth + 2, eng::Space::Screen);
    }
}

// --- boss bar -------------------------------------------------------------------------------------------------

BossBox::BossBox() : ui::Widget("BossBox", {960 - 450, 22}, {900, 110}) {
    // The box runs from x 510 to 1410, centred on a 1920-wide screen. The parts are placed
    // relative to it: title at the top, gauge at 50 and subtitle below.
    BossTitle = make_child<ui::Label>("BossTitle", "", Vec2{0, 0}, 36, Vec2{900, 0});
    BossTitle->align = eng::Align::Center;
    BossTitle->color = kTitle;
    ProgressBar = make_child<PanelGauge>("ProgressBar", PanelGauge::Style::Bar, Vec2{0, 50}, Vec2{900, 30});
    ProgressBar->back = {0.08f, 0.02f, 0.03f, 0.92f};
    ProgressBar->fill = {0.78f, 0.1f, 0.12f, 1};
    ProgressBar->edge = {0.02f, 0.0f, 0.0f, 0.95f};
    // The gauge has no range until the first boss health update sets one.
    ProgressBar->max_value = 0;
    BossHealth = make_child<ui::Label>("BossHealth", "", Vec2{0, 52}, 22, Vec2{900, 0});
    BossHealth->align = eng::Align::Center;
    BossSubtitle = make_child<ui::Label>("BossSubtitle", "", Vec2{0, 86}, 22, Vec2{900, 0});
    BossSubtitle->align = eng::Align::Center;
    BossSubtitle->color = kSub;
    // The health text lies on top of the gauge, so the labels need a depth well above the frame,
    // which is drawn at kPanelZ.
    for (ui::Label* l : {BossTitle, BossHealth, BossSubtitle}) l->z = popup_depth(6);
}

// The gauge stands for the whole group, because Show switches all four parts together.
bool BossBox::shown() const { return ProgressBar->visible; }

// Only the children are switched, not the box itself, which is why _draw has to ask shown() before
// it paints the frame.
void BossBox::Show(bool on) {
    for (ui::Widget* w : std::initializer_list<ui::Widget*>{ProgressBar, BossHealth, BossTitle, BossSubtitle})
        w->visible = on;
}

void BossBox::_draw(eng::DrawList& out) {
    if (!shown()) return;
    // The frame is derived from the gauge's own rectangle, 6 pixels larger on each side: 900 by 30
    // becomes 912 by 42.
    Rect2 bar = ProgressBar->rect();
    // A dark frame with gold points at its corners holds the gauge.
    Rect2 box{bar.pos - Vec2{6, 6}, bar.size + Vec2{12, 12}};
    out.add(ui::frame(ui::kFrameBossBar, box, {0.02f, 0.02f, 0.04f, 0.85f}, ui::kPanelEdge, 2, 2), kPanelZ, eng::Space::Screen);
}

}  // namespace vethrim
