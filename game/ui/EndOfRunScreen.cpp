/*
 * Lays out the end-of-run screen with its texts, grids and chart empty, and leaves the buttons for
 * the owner to connect. Fill rebuilds the records and the unlock grid from the lists it is given,
 * while Show_Run sets the seed line and the chart. run_unlocks gathers the unlock list from the
 * global run variables, so it must be read before those are cleared.
 */
#include "game/ui/EndOfRunScreen.h"

#include "game/GameVariables.h"
#include "engine/text/StringTable.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/RunGraphs.h"
#include "game/ui/widgets/Panel.h"
#include "game/ui/widgets/Picture.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

// The screen stands right of centre: an unlock sliding in from the left edge
// (the third death's Azulmancer) stays clear of it.
EndOfRunScreen::EndOfRunScreen() : ui::Widget("DeathMenu", {}, {1920, 1080}) {
    // The left edge that the other parts are placed from; the backing panel spans 570 to 1890, and
    // the dimming alone covers the full screen.
    constexpr float x = 570;
    auto* dim = make_child<ui::Panel>("Dim", Vec2{0, 0}, Vec2{1920, 1080});
    dim->color = {0, 0, 0, 0.72f};
    // With no edge and no picture, the panel is left as a plain dark tint.
    dim->edge.a = 0;
    dim->picture.clear();
    make_child<ui::Panel>("Backing", Vec2{x, 80}, Vec2{1320, 920});
    EndGameLabel = make_child<ui::Label>("EndGameLabel", "", Vec2{x, 110}, 90, Vec2{1320, 0});
    EndGameLabel->align = eng::Align::Center;
    EndGameLabel->color = ui::kGold;
    RecordGrid = make_child<ui::Widget>("RecordGrid", Vec2{x + 60, 260});
    UnlocksTitle = make_child<ui::Label>("UnlocksTitle", "Unlocked this run", Vec2{x + 890, 260}, 30, Vec2{400, 0});
    UnlocksTitle->color = ui::kGold;
    UnlocksGrid = make_child<ui::Widget>("UnlocksGrid", Vec2{x + 890, 310});
    SeedLabel = make_child<ui::Label>("SeedLabel", "", Vec2{x, 218}, 26, Vec2{1320, 0});
    SeedLabel->align = eng::Align::Center;
    SeedLabel->color = ui::kTextDim;
    RunChart = make_child<ui::LineChart>("RunChart", Vec2{x + 880, 520}, Vec2{420, 330});
    Menu = make_child<ui::Button>("Menu", "Menu", Vec2{x + 170, 880}, Vec2{300, 80}, 38);
    Restart = make_child<ui::Button>("Restart", "Restart", Vec2{x + 510, 880}, Vec2{300, 80}, 38);
    Quit = make_child<ui::Button>("Quit", "Quit", Vec2{x + 850, 880}, Vec2{300, 80}, 38);
}

void EndOfRunScreen::Show_Run(const RunEntry& run) {
    SeedLabel->text = eng::strings().tr("LANG_RUNS_SEED") + " " + std::to_string(run.seed) +
                      (run.daily ? "   (" + eng::strings().tr("LANG_RUNS_DAILY") + ")" : "");
    chart_run(*RunChart, run);
}

std::vector<EndOfRunScreen::Unlock> EndOfRunScreen::run_unlocks() {
    const auto& gv = game_variables();
    std::vector<Unlock> out;
    for (auto& k : gv.unlockeditems) out.push_back({Unlock::Item, k});
    for (auto& k : gv.unlockedazulitems) out.push_back({Unlock::AzulItem, k});
    for (auto& k : gv.unlockedcharacters) out.push_back({Unlock::Character, k});
    return out;
}

// Can be called again: the old rows and pictures are queued for deletion and new ones are built
// from the copied lists.
void EndOfRunScreen::Fill(const std::vector<RecordLine>& l, const std::vector<Unlock>& u) {
    lines = l;
    unlocks = u;
    for (auto& c : RecordGrid->children()) c->queue_free();
    for (auto& c : UnlocksGrid->children()) c->queue_free();
    UnlocksTitle->visible = !unlocks.empty();  // no heading over an empty grid
    for (size_t i = 0; i < lines.size(); ++i) {
        float y = float(i) * 58;
        // Every second row, from the first, gets a faint band to guide the eye. Rows are 58 apart
        // and a band is 54 high, starting 8 above its text: row 2 has its text at 116 and its band
        // from 108 to 162.
        if (i % 2 == 0) {
            auto* band = RecordGrid->make_child<ui::Panel>("Band", Vec2{-16, y - 8}, Vec2{800, 54});
            band->color = {1, 1, 1, 0.035f};
            band->edge.a = 0;
            band->picture.clear();
        }
        RecordGrid->make_child<ui::Label>("Label", lines[i].label, Vec2{0, y}, 30);
        // This run's value is right-aligned to end at 600 and the best starts at 610, so the two
        // stand side by side across a narrow gap.
        auto* now = RecordGrid->make_child<ui::Label>("Current", lines[i].current, Vec2{440, y}, 30, Vec2{160, 0});
        now->align = eng::Align::Right;
        auto* best = RecordGrid->make_child<ui::Label>("Best", lines[i].best, Vec2{610, y}, 30, Vec2{160, 0});
        best->color = ui::kTextDim;
    }
    const auto& gv = game_variables();
    for (size_t i = 0; i < unlocks.size(); ++i) {
        // Four pictures to a row, 96 apart and 84 wide, which leaves gaps of 12. Index 5 lands in
        // column 1 of row 1, at {96, 96}.
        Vec2 at{float(i % 4) * 96, float(i / 4) * 96};
        auto* pic = UnlocksGrid->make_child<ui::Picture>("Unlock", at, Vec2{84, 84});
        eng::SpriteCmd s;
        s.shape = eng::PlaceholderShape::Icon;
        switch (unlocks[i].kind) {
            case Unlock::Item: {
                const ItemRecord* r = gv.item(unlocks[i].key);
                // A key without a record counts as tier 0 and gets the grey tint, so a null result
                // is not dereferenced.
                int tier = r ? r->tier : 0;
                s.path = "SPRITES/UI/Items/" + unlocks[i].key + ".png";
                s.base_color = tier == 2 ? eng::Color(0.95f, 0.45f, 0.35f)
                                         : tier == 1 ? eng::Color(0.45f, 0.8f, 0.45f) : eng::Color(0.8f, 0.8f, 0.82f);
                break;
            }
            case Unlock::AzulItem:
                s.path = "SPRITES/UI/AzulItems/" + unlocks[i].key + ".png";
                s.base_color = {0.3f, 0.55f, 1.0f};
                break;
            // Replaces the whole command, including the icon shape set above, with the hero's own
            // sprite.
            case Unlock::Character: s = hero_sprite(unlocks[i].key, 4); break;
        }
        pic->sprite = s;
    }
}

}  // namespace vethrim
