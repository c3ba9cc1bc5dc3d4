// Every screen laid out at 1920x1080 and at 1280x720, measured with the font
// the painter uses at the size each window shows it: no two texts may cover
// each other, and every text stays inside the panel it stands on (the
// smallest backing under its anchor, else the screen). Read from the list of
// drawing commands, not from pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/StringTable.h"
#include "game/StartScreen.h"
#include "game/characters/Character.h"
#include "game/characters/HitNumber.h"
#include "game/characters/mobs/MobController.h"
#include "game/ui/EndOfRunScreen.h"
#include "game/ui/HUD.h"
#include "game/RunHistory.h"
#include "game/ui/Journal.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/PlayerPanel.h"
#include "game/ui/RunGraphs.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/WorldWidgets.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/Collector.h"
#include "game/world/props/CollectorsDisplay.h"
#include "game/ui/widgets/Theme.h"
#include "platform/FontMetrics.h"
#include "support/GameFixture.h"

using namespace vethrim;
using eng::Rect2;
using eng::Vec2;

namespace {

// check() fills this for the texts it keeps. Box and anchor have already gone through the camera
// mapping, so texts of the stage and of the overlay are in one coordinate system, and order can be
// compared with Backing::order.
struct Placed {
    std::string text;
    Rect2 box;      // where it shows, in the 1920x1080 picture
    Vec2 anchor;    // the point its layout placed
    size_t order;   // painting order
    bool world;     // on the stage, under the whole overlay
};

// A filled area that a text may stand on. Its alpha decides whether it can hide or cut a text
// painted before it: from 0.85 up it counts as opaque in check().
struct Backing {
    Rect2 box;
    size_t order;
    float alpha;
};

const Rect2 kScreen{0, 0, 1920, 1080};

// The slack lets a box spill over by that much per side, against rounding in the text measurement.
// With the default of 1, a right edge at 1920.8 is still inside kScreen and one at 1921.5 is not;
// 0 makes the test strict.
bool inside(const Rect2& in, const Rect2& out, float slack = 1.0f) {
    return in.left() >= out.left() - slack && in.top() >= out.top() - slack && in.right() <= out.right() + slack &&
           in.bottom() <= out.bottom() + slack;
}

// Boxes that don't meet give a size of zero, not a negative one: spans 0..10 and 15..20 yield 10 -
// 15 = -5, raised to 0. Callers must look at the size, as the position then means nothing.
Rect2 overlap(const Rect2& a, const Rect2& b) {
    float l = std::max(a.left(), b.left()), t = std::max(a.top(), b.top());
    float r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, btm - t)};
}

// Cuts the text at 40 bytes and turns its line breaks into bars, so that a long paragraph stays on
// one line of a failure message.
std::string describe(const Placed& p) {
    std::ostringstream s;
    std::string t = p.text.substr(0, 40);
    std::replace(t.begin(), t.end(), '\n', '|');
    s << "\"" << t << "\" at " << p.box.left() << "," << p.box.top() << " " << p.box.size.x << "x" << p.box.size.y;
    return s.str();
}

// The parameter is the window height. A test brings the tree to some state, runs at least a frame
// so the change reaches the widgets, and then calls check(), which draws the tree itself.
class ScreenLayout : public vethrim::testing::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The texts a player reads, not their keys.
        for (const char* l : {"en", "ru"})
            eng::strings().load_locale(l, std::string(VETHRIM_ASSET_DIR) + "/strings/" + l + ".po");
        eng::strings().set_locale("en");
        game_variables().Translate_Catalogues();
        metrics_ = std::make_unique<plat::FontMetrics>(VETHRIM_ASSET_DIR);
        ASSERT_TRUE(metrics_->has_font()) << "the layout is measured with the game's font";
        // Gives 1 for a height of 1080 and 720 / 1080 = 0.667 for 720. The positions stay those of
        // the 1920x1080 picture in both runs, so what differs is the measured size of the texts.
        metrics_->set_scale(float(GetParam()) / 1080.0f);
        eng::set_text_metrics(metrics_.get());
        // Character select is checked first with its heroes unlocked; FrontEnd later swaps the
        // settings to get the locked ones.
        for (const auto& h : StartScreen::hero_buttons()) game_settings().unlock("Characters", h.key);
    }
    void TearDown() override {
        // The engine holds a plain pointer to an object this fixture owns, so it is withdrawn
        // before metrics_ is destroyed along with the fixture.
        eng::set_text_metrics(nullptr);
        // Destroyed here by hand, because as a member the tree would otherwise outlive the base
        // fixture's TearDown() and its nodes would go after the state set up there.
        tree.reset();
        GameFixture::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tree->run_fixed_frame();
    }
    // Null if the current stage is not a StartScreen, so callers assert on it. The tree owns the
    // stage; the pointer is good until the next change of stage.
    StartScreen* start_screen() {
        tree->change_stage(std::make_unique<StartScreen>());
        frames(2);
        return dynamic_cast<StartScreen*>(tree->current_stage());
    }
    // The hero is chosen before the stage starts. Returns null when the asset's root is not a
    // WorldMaster; starting another stage replaces the one returned here.
    WorldMaster* stage(const char* asset) {
        game_variables().player1character = "wayfarer";
        auto* w = dynamic_cast<WorldMaster*>(start_stage(*tree, asset));
        frames(70);  // the fade-in is over
        return w;
    }

    // Lays the frame out and checks it; `screen` names it in every failure. With `edges`, no text
    // may reach across the edge of a panel or button drawn under it that is not its own.
    void check(const std::string& screen, bool edges = false) {
        eng::DrawList list;
        tree->draw(list);
        // From here on, painting order is the index in this sorted list, for texts and backings
        // alike.
        const auto sorted = list.sorted();
        const eng::Camera2D& cam = list.camera;
        // A disabled camera or a zoom of zero or less counts as 1, so sizes never collapse to
        // nothing.
        const float zoom = cam.enabled && cam.zoom > 0 ? cam.zoom : 1.0f;
        // Maps a stage point to the picture, whose middle is 960,540. With the camera centred on
        // 1000,500 at zoom 2, the point 1100,450 becomes (100,-50) * 2 + (960,540) = 1160,440.
        // Screen items pass unchanged.
        auto place = [&](const eng::DrawItem& item, Vec2 p) {
            if (item.space == eng::Space::Screen || !cam.enabled) return p;
            return (p - cam.center()) * zoom + Vec2{960, 540};
        };
        auto scale = [&](const eng::DrawItem& item) { return item.space == eng::Space::World ? zoom : 1.0f; };
        std::vector<Placed> texts;
        std::vector<Backing> backings;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const eng::DrawItem& item = *sorted[i];
            if (const auto* r = std::get_if<eng::RectCmd>(&item.cmd)) {
                // Backdrops (below the stage's layers), bands and lines are no panels.
                if (r->filled && r->color.a >= 0.3f && r->rect.size.x >= 24 && r->rect.size.y >= 24 &&
                    (item.space == eng::Space::World || item.z >= 0))
                    backings.push_back({Rect2{place(item, r->rect.pos), r->rect.size * scale(item)}, i, r->color.a});
            } else if (const auto* f = std::get_if<eng::FrameCmd>(&item.cmd)) {
                // A framed panel, button or slot, judged by its stand-in's fill.
                const float a = f->fill.a * f->opacity;
                // Fill and opacity multiply, so a fill of 0.8 at an opacity of 0.3 counts as 0.24
                // and is no panel. The size limit is that of plain rectangles and is tested before
                // the zoom.
                if (a >= 0.3f && f->rect.size.x >= 24 && f->rect.size.y >= 24)
                    backings.push_back({Rect2{place(item, f->rect.pos), f->rect.size * scale(item)}, i, a});
            } else if (const auto* s = std::get_if<eng::SpriteCmd>(&item.cmd)) {
                // A plain box drawn for a panel, as the speech bubble is.
                if (s->path.empty() && s->shape == eng::PlaceholderShape::Box && s->base_color.a >= 0.3f) {
                    // A sprite's position is its middle, unlike that of a rectangle or frame, so
                    // half the scaled size is taken off to get the corner: 40x20 at 100,100 starts
                    // at 80,90.
                    Vec2 size = s->size * scale(item);
                    backings.push_back({Rect2{place(item, s->pos) - size * 0.5f, size}, i, s->base_color.a});
                }
            } else if (const auto* t = std::get_if<eng::TextCmd>(&item.cmd)) {
                // Texts that have all but faded out would not be seen, so they can't collide
                // either.
                if (t->text.empty() || t->color.a < 0.05f) continue;
                float k = scale(item);
                // Font size and wrap width grow by the same factor, so the box is measured as it
                // shows: at zoom 2, size 16 wrapped at 100 is measured as size 32 wrapped at 200.
                Vec2 m = t->rich ? metrics_->measure_rich(t->text, t->size * k, t->wrap_width * k)
                                 : metrics_->measure(t->text, t->size * k, t->wrap_width * k);
                if (m.x <= 0 || m.y <= 0) continue;
                Vec2 at = place(item, t->pos);
                // The position is the left edge, the middle or the right edge, by alignment. For x
                // = 500 and a width of 120 the box starts at 500, 440 or 380.
                float left = t->align == eng::Align::Left ? at.x : t->align == eng::Align::Center ? at.x - m.x / 2 : at.x - m.x;
                Rect2 box{left, at.y, m.x, m.y};
                // Moved two units into the text, so that one placed exactly on its panel's edge
                // still finds that panel. A centred text needs just the downward step.
                Vec2 anchor = at + Vec2{t->align == eng::Align::Left ? 2.0f : t->align == eng::Align::Right ? -2.0f : 0.0f, 2};
                if (t->clip.size.x > 0) {
                    Rect2 c{place(item, t->clip.pos), t->clip.size * k};
                    // Just the visible part of a clipped text counts, and one scrolled out
                    // entirely is dropped. The anchor moves to the visible corner below, since the
                    // original position may lie outside the clip.
                    box = overlap(box, c);
                    if (box.size.x <= 0 || box.size.y <= 0) continue;
                    backings.push_back({c, i, 1});  // a scrolled page is the text's panel
                    anchor = box.pos + Vec2{1, 1};
                }
                if (!box.intersects(kScreen)) continue;  // off camera
                texts.push_back({t->text, box, anchor, i, item.space == eng::Space::World});
            }
        }
        // A text under an opaque backing painted later is hidden, not overlapped.
        auto hidden = [&](const Placed& p) {
            // A single backing has to cover the whole box, with no slack. Two panels that cover it
            // between them do not hide it.
            return std::any_of(backings.begin(), backings.end(), [&](const Backing& b) {
                return b.order > p.order && b.alpha >= 0.85f && inside(p.box, b.box, 0);
            });
        };
        std::vector<Placed> shown;
        for (auto& p : texts)
            if (!hidden(p)) shown.push_back(p);
        // A screen that draws no text would pass the loops below without a single comparison, so
        // it fails here. This leaves check() alone; the calling test goes on.
        ASSERT_FALSE(shown.empty()) << screen;
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares a pair once and never a text with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                // The stage's numbers pass under the overlay like the stage itself does.
                if (shown[i].world != shown[j].world) continue;
                Rect2 o = overlap(shown[i].box, shown[j].box);
                // Both directions must exceed one unit: a shared strip of 30 by 0.8 passes, 30 by
                // 1.5 fails.
                EXPECT_FALSE(o.size.x > 1 && o.size.y > 1)
                    << screen << ": " << describe(shown[i]) << " overlaps " << describe(shown[j]);
            }
            // Its panel: the last backing painted under it that holds its anchor.
            Rect2 panel = kScreen;
            // The pick goes by painting order, not by size: for a text of order 9 standing on
            // backings 2 and 5, the panel is 5, while 12 was painted later and is ignored. The >=
            // lets a backing at index 0 be chosen. With no match the screen stays the panel.
            size_t under = 0;
            for (const Backing& b : backings)
                if (b.order < shown[i].order && b.order >= under && b.box.contains(shown[i].anchor)) {
                    under = b.order;
                    panel = b.box;
                }
            EXPECT_TRUE(inside(shown[i].box, panel))
                << screen << ": " << describe(shown[i]) << " runs out of its panel at " << panel.left() << ","
                << panel.top() << " " << panel.size.x << "x" << panel.size.y;
            // Nor is an overlay's text cut by an opaque panel painted over a part of it.
            for (const Backing& b : backings) {
                // Neither condition depends on the backing, so the loop ends at once. Texts
                // covered completely were already taken out by hidden(), which leaves partial cuts
                // to be found here.
                if (!edges || shown[i].world) break;
                Rect2 o = overlap(shown[i].box, b.box);
                EXPECT_FALSE(b.order > shown[i].order && b.alpha >= 0.85f && o.size.x > 2 && o.size.y > 2)
                    << screen << ": " << describe(shown[i]) << " is cut by the panel at " << b.box.left() << ","
                    << b.box.top() << " " << b.box.size.x << "x" << b.box.size.y;
            }
            for (const Backing& b : backings) {
                if (!edges) break;
                // Backings that hold the anchor are the text's own panel or lie around it, and
                // those painted later were handled above. What remains is a neighbour: a label
                // that starts left of a button and runs 10 units into it fails.
                if (b.order >= shown[i].order || b.box.contains(shown[i].anchor)) continue;
                Rect2 o = overlap(shown[i].box, b.box);
                EXPECT_FALSE(o.size.x > 2 && o.size.y > 2 && !inside(shown[i].box, b.box))
                    << screen << ": " << describe(shown[i]) << " reaches into the panel at " << b.box.left() << ","
                    << b.box.top() << " " << b.box.size.x << "x" << b.box.size.y;
            }
        }
    }

    std::unique_ptr<plat::FontMetrics> metrics_;
    // Made anew with the fixture, so no nodes are carried from one test or size to the next.
    std::unique_ptr<eng::SceneTree> tree = std::make_unique<eng::SceneTree>();
};

// Any height other than 1080 is named 1280x720, so a further size in the suite's values needs a
// name here too.
std::string size_name(int height) { return height == 1080 ? "1920x1080" : "1280x720"; }

// The longest text of a table, for the worst case of a pane.
template <class Map, class Text>
std::string longest(const Map& table, Text text) {
    // Returns the key, not the text. Length is counted in bytes, the first of equal texts wins,
    // and an empty table or one of empty texts gives an empty key.
    std::string best;
    size_t n = 0;
    for (auto& [key, r] : table)
        if (text(r).size() > n) {
            n = text(r).size();
            best = key;
        }
    return best;
}

}  // namespace

// One StartScreen is walked through its pages in order, and later steps build on the state left by
// earlier ones, above all on which settings are open.
TEST_P(ScreenLayout, FrontEnd) {
    const std::string at = " at " + size_name(GetParam());
    StartScreen* s = start_screen();
    ASSERT_TRUE(s);
    check("start" + at, true);

    s->Play();
    frames(1);
    check("character select, no hero" + at, true);
    for (const auto& h : StartScreen::hero_buttons()) {
        s->hero_button(h.key)->press();
        frames(1);
        check(std::string("character select, ") + h.title + at, true);
    }
    // SetUp() unlocked the heroes in the settings opened first, so the locked case opens others in
    // a folder of their own. The screen was built under the old ones, hence Set_Hero_Icons()
    // before the buttons are pressed again.
    close_game_settings();
    open_game_settings(profile_dir_ / "fresh");
    s->Set_Hero_Icons();
    for (const auto& h : StartScreen::hero_buttons()) {
        s->hero_button(h.key)->press();
        frames(1);
        check(std::string("character select, locked ") + h.title + at);
    }
    s->Back();

    s->_on_SettingsButton_pressed();
    frames(2);
    check("settings" + at, true);
    s->Settings->Back();
    frames(1);

    s->_on_JournalButton_pressed();
    frames(2);
    Journal* j = s->JournalPage;
    check("journal, items, locked" + at);
    // The settings opened for the locked heroes are still in use, which is why the page could be
    // checked locked just before this.
    game_settings().Unlock_All_Items();
    const auto& gv = game_variables();
    // Description and lore are joined for the comparison, so the pick is the item with the most
    // text in total, not the one with the longest single part.
    j->Set_Item_Labels(longest(gv.itemlist, [](auto& r) { return r.description + r.lore; }));
    frames(1);
    check("journal, items, longest item" + at);
    j->Show_Mutations();
    j->Set_Mutation_Labels(longest(gv.mutationlist, [](auto& r) { return r.description + r.lore; }));
    frames(1);
    check("journal, mutations" + at);
    j->LoreTab->press();
    frames(1);
    check("journal, lore" + at);
    j->Show_Records();
    frames(1);
    for (auto* b : j->characterbuttons) {
        j->Set_Character_Records(b->characterkey);
        frames(1);
        check("journal, records, " + b->text + at);
    }
    // The longest texts a run's entry and details can take.
    RunEntry run;
    run.date = "2026-12-30T23:59:59Z";
    // The largest seed has 20 digits, 18446744073709551615, the widest a 64-bit number can print.
    run.seed = UINT64_MAX;
    run.daily = true;
    run.hero = "bounty hunter";
    run.difficulty = "normal";
    run.outcome = "victory";
    run.time = 35999;
    run.stage = 12;
    run.kills = 99999;
    run.damagedealt = 99999999;
    run.damagetaken = 9999999;
    run.azulitem = "Soulstone_of_Alerik";
    run.cause = "BeastmanChieftain";
    run.items = {{"whetstone", 99}};
    run.mutations = {{"hasten", 99}};
    run.timeline = {{5, 300, 100, 10}, {35999, 10, 99999999, 99999}};
    run.stagestarts = {0, 3000, 6000, 9000, 12000, 15000, 18000, 21000, 24000, 27000};
    std::string error;
    // Written to the folder of the settings now open, and before Show_Runs(), so that the page has
    // entries to list. Twelve copies make a long list.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(append_run(runs_file(game_settings().folder()), run, error)) << error;
    j->Show_Runs();
    frames(1);
    check("journal, runs" + at);
}

TEST_P(ScreenLayout, InRun) {
    const std::string at = " at " + size_name(GetParam());
    WorldMaster* w = stage("WORLD/Plains/WorldMasterPlains");
    ASSERT_TRUE(w);
    HUD* hud = w->hud;
    auto& gv = game_variables();

    // A busy fight: a full item row, buffs, mutations, the boss bar, an item
    // popup and an unlock sliding in, a mob under bleed, burn and poison with
    // its numbers and the hits on it.
    int n = 0;
    // The counter has already gone up when the count is set, so the items get 2, 3, 1, 2 and so
    // on, which mixes single items with stacks. The loop stops after 18.
    for (auto& [key, r] : gv.itemlist) {
        if (n++ >= 18) break;
        gv.set_item_count(key, 1 + n % 3);
        hud->PlayerUI->Update_Item_List(key);
    }
    for (const char* b : {"bleed", "burning", "poison", "freeze"}) hud->PlayerUI->Buff_Handler(b, 3);
    n = 0;
    for (auto& [key, r] : gv.mutationlist) {
        if (n++ >= 6) break;
        gv.set_mutation_count(key, 2);
        w->Add_Mutation_Icon.emit(key);
    }
    hud->Initialize_Boss_Bar("fallen keeper", "");
    hud->Show_Stage_Title("unstable", "Unstable Intensity");
    hud->Fade_Item_Unlock_In("nomad", "character");
    auto mob = eng::assets().instance("CHARACTERS/Mobs/Crawler/Crawler");
    auto* c = dynamic_cast<Character*>(mob.get());
    ASSERT_TRUE(c);
    // A child's position is relative to its parent, so the stage's own position is taken off. With
    // the player at 500,300 and the stage at 100,0, the mob goes to 660,290, beside the hero and
    // slightly higher.
    c->position = w->player1->global_position() + Vec2{260, -10} - w->global_position();
    // Ownership passes to the stage; c still points to the same object and stays usable below.
    w->add_child(std::move(mob));
    frames(2);
    if (auto* ctl = c->find_child_of_type<MobController>())
        if (auto* bar = dynamic_cast<MobHealthBar*>(ctl->HealthBar.get())) {
            bar->Update_Status_HUD(100, 40);
            for (const char* b : {"bleed", "burning", "poison"}) bar->Buff_Handler(b, 2);
        }
    const std::pair<const char*, HitFlag> hits[] = {
        {"12", HitFlag::Bleed}, {"9", HitFlag::Burn},  {"4", HitFlag::Poison}, {"131", HitFlag::Crit},
        {"57", HitFlag::None},  {"12", HitFlag::Bleed}, {"9", HitFlag::Burn},  {"262", HitFlag::DoubleCrit},
    };
    // The rounds are spaced so that numbers of three ages share the picture: at the check they are
    // 41, 21 and 1 frames old.
    for (int round = 0; round < 3; ++round) {
        for (auto& [text, flag] : hits) Show_Hit_Number(c, c->head_position(), text, flag);
        frames(round == 2 ? 1 : 20);
        hud->Show_Item_Popup("Bottomless Quiver", "Your arrows find more arrows: every fourth shot fires twice.");
    }
    check("busy fight" + at);
    frames(30);
    check("busy fight, half a second on" + at);

    // A tooltip over the item row while paused stands over the dim.
    hud->Pause_Game(true);
    frames(1);
    check("pause" + at, true);
    eng::InputEvent move;
    move.type = eng::InputType::MouseMotion;
    // Needs a filled item row, which the loop at the top of the test provides; the pointer goes to
    // the middle of its first icon.
    move.position = dynamic_cast<ui::Widget*>(hud->PlayerUI->ITEMS->children().front().get())->rect().center();
    eng::input().feed(move);
    frames(1);
    {
        eng::DrawList list;
        tree->draw(list);
        // Both keep the highest z found. If no hover text is drawn, tip stays at -1 and the
        // comparison fails, whatever the dim is.
        int dim = -1, tip = -1;
        for (auto& item : list.items) {
            if (auto* r = std::get_if<eng::RectCmd>(&item.cmd); r && r->rect.size.x == 1920 && item.z >= ui::kMenuZ)
                dim = std::max(dim, item.z);
            // The hover text is recognised by its wrap width of 432 alone, so a change of that
            // width has to be made here as well.
            if (auto* t = std::get_if<eng::TextCmd>(&item.cmd); t && !t->text.empty() && t->wrap_width == 432)
                tip = std::max(tip, item.z);
        }
        EXPECT_GT(tip, dim) << "the item's hover text is drawn over the pause dim";
    }
    check("pause, with a hover text" + at);
    hud->pausemenu->Settings->press();
    frames(1);
    check("pause settings" + at);
    hud->pausemenu->Settings_Back();
    // The game is resumed before the death below, so that its frames are played unpaused.
    hud->Pause_Game(false);
    frames(1);

    gv.statistics["totalkills"] = 12345678;
    gv.statistics["totaldamage"] = 987654321;
    gv.statistics["highestdamagereceived"] = 123456;
    for (auto& [key, r] : gv.itemlist) {
        // Counts the entries already in the list too, so the loop tops it up to nine instead of
        // adding nine.
        if (gv.unlockeditems.size() >= 9) break;
        gv.unlockeditems.push_back(key);
    }
    gv.unlockedcharacters.push_back("nomad");
    move.position = {4, 4};  // the pointer away from the icons
    eng::input().feed(move);
    dynamic_cast<Character*>(w->player1.get())->Player_Death();
    frames(30);
    check("death" + at);
    // Seconds become frames at 60 a second, with half a second to spare: a wait of 2 s would run
    // 150 frames.
    frames(int(hud->DeathTimer->wait_time * 60) + 30);
    ASSERT_TRUE(hud->end_of_run_shown());
    check("end of run" + at);
    hud->Fade_Item_Unlock_In("azulmancer", "character");  // as the third death does
    frames(40);
    check("end of run, an unlock sliding in" + at);
}

TEST_P(ScreenLayout, VictoryAndTheCollectorsStage) {
    const std::string at = " at " + size_name(GetParam());
    WorldMaster* w = stage("WORLD/Plains/WorldMasterPlains");
    ASSERT_TRUE(w);
    w->hud->Victory_Start();
    // The 2.5 s are added before the conversion to frames, so a wait of 4 s would run 390.
    frames(int((w->hud->VictoryTimer->wait_time + 2.5) * 60));
    ASSERT_TRUE(w->hud->end_of_run_shown());
    check("victory" + at);

    game_variables().money = 0;
    WorldMaster* caverns = stage("WORLD/Collectors-Caverns/Collectors-Caverns");
    ASSERT_TRUE(caverns);
    // The Collector's longest line, fully typed, and the hero at the second
    // display, which it cannot afford.
    Collector* collector = caverns->find_child_of_type<Collector>();
    ASSERT_TRUE(collector);
    std::string line;
    for (auto* table : {&Collector::base_lines(), &Collector::humor_lines(), &Collector::intro_lines()})
        for (auto& l : *table)
            if (l.size() > line.size()) line = l;
    collector->find_child_of_type<DialogBox>()->Set_Text(line);
    std::vector<CollectorsDisplay*> displays;
    for (auto& ch : caverns->children())
        if (auto* d = dynamic_cast<CollectorsDisplay*>(ch.get())) displays.push_back(d);
    ASSERT_GE(displays.size(), 2u);
    // The children need not be stored from left to right, so sorting by x is what makes
    // displays[1] the second one the hero meets.
    std::sort(displays.begin(), displays.end(),
              [](auto* a, auto* b) { return a->global_position().x < b->global_position().x; });
    // The earlier pointer belongs to the stage that was left, so it is redirected before further
    // use.
    w = caverns;
    w->player1->position = displays[1]->global_position() - w->global_position();
    // Waits until the whole line is typed, plus ten frames: 100 characters at a step of 0.05 s
    // would take 310.
    frames(int(line.size() * DialogBox::kTypeStep * 60) + 10);
    check("the Collector's stage, at the second display" + at);
    // The portal stands apart from the displays and their prompts.
    eng::Node* portal = caverns->portal.get();
    ASSERT_TRUE(portal);
    for (auto* d : displays)
        EXPECT_GT(std::fabs(portal->global_position().x - d->global_position().x), 200) << "the portal covers a display";
}

// The chart is drawn straight into a list, without tree or camera, so the commands' positions can
// be compared as they are.
TEST_P(ScreenLayout, AChartsCaptionsStayClearOfItsLines) {
    // The end-of-run chart's size, narrow enough that the captions stand in a column over the plot.
    ui::LineChart chart("Chart", {0, 0}, {420, 330});
    chart.title = "Over the run";
    for (const char* name : {"Health (99999)", "Damage dealt (99999999)", "Money (99999)"})
        chart.lines.push_back({name, ui::kText, {{0, 0}, {30, 100}, {60, 50}, {90, 100}}});
    eng::DrawList list;
    chart._draw(list);
    // Downwards is positive, so captions takes the largest bottom edge and highest the smallest y
    // of a line. A caption at 60 that is 18 high ends at 78: a line peaking at 80 passes, one at
    // 75 fails.
    float captions = 0, highest = 1080;
    for (const auto* item : list.sorted()) {
        // The bracket after a space tells the captions from the title and the axis texts.
        if (const auto* t = std::get_if<eng::TextCmd>(&item->cmd); t && t->text.find(" (") != std::string::npos)
            captions = std::max(captions, t->pos.y + metrics_->measure(t->text, t->size, 0).y);
        // The width sets the plotted lines apart from the thinner ones, which may pass behind the
        // captions.
        if (const auto* l = std::get_if<eng::LineCmd>(&item->cmd); l && l->width > 2)
            highest = std::min({highest, l->a.y, l->b.y});
    }
    ASSERT_GT(captions, 0);
    EXPECT_GE(highest, captions) << "a line rises into the captions";
}

TEST_P(ScreenLayout, ABarChartsLabelsStayOffItsFrame) {
    // The journal's wins-and-losses chart: six hero names, wider than their slots.
    ui::BarChart chart("Chart", {0, 0}, {482, 274});
    chart.title = "Wins and losses per hero";
    for (const char* name : {"Wayfarer", "Azulmancer", "Marauder", "Bounty", "Hashashim", "Pathfinder"})
        chart.groups.push_back({name, {0, 1}});
    eng::DrawList list;
    chart._draw(list);
    int labels = 0;
    for (const auto* item : list.sorted()) {
        const auto* t = std::get_if<eng::TextCmd>(&item->cmd);
        // Leaves the hero names: centred texts of three characters or more. The count of six at
        // the end shows that none was missed and nothing else slipped in.
        if (!t || t->align != eng::Align::Center || t->text.size() < 3) continue;
        const float w = metrics_->measure(t->text, t->size, 0).x;
        // Eight units stay free on both sides of the 482 wide chart. A name centred at 40 and 60
        // wide starts at 10 and passes; at 70 wide it would start at 5 and fail.
        EXPECT_GE(t->pos.x - w / 2, 8) << t->text << " touches the left edge";
        EXPECT_LE(t->pos.x + w / 2, 482 - 8) << t->text << " touches the right edge";
        ++labels;
    }
    EXPECT_EQ(labels, 6);
}

// Runs the tests above once per height, with the suffix h1080 or h720, as a test name may hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothSizes, ScreenLayout, ::testing::Values(1080, 720),
                         [](const ::testing::TestParamInfo<int>& i) { return "h" + std::to_string(i.param); });
