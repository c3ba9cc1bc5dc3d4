// The end-of-run screen: the title, this run's records beside the earlier
// bests, what the run unlocked, and the ways out (Menu, Restart, Quit).
#pragma once
#include <string>
#include <vector>

#include "game/RunHistory.h"
#include "game/ui/RunRecords.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

namespace ui {
class LineChart;
}

class EndOfRunScreen : public ui::Widget {
public:
    EndOfRunScreen();

    ui::Label* EndGameLabel = nullptr;
    ui::Widget* RecordGrid = nullptr;
    ui::Label* UnlocksTitle = nullptr;
    ui::Widget* UnlocksGrid = nullptr;
    ui::Button *Menu = nullptr, *Restart = nullptr, *Quit = nullptr;
    ui::Label* SeedLabel = nullptr;
    ui::LineChart* RunChart = nullptr;

    struct Unlock {
        enum Kind { Item, AzulItem, Character } kind;
        std::string key;
    };
    // The run's unlocks in the order of the screen: items, Azul items, heroes.
    static std::vector<Unlock> run_unlocks();

    void Fill(const std::vector<RecordLine>& lines, const std::vector<Unlock>& unlocks);
    // The run's seed and its graph beside the records.
    void Show_Run(const RunEntry& run);
    // The texts shown, line by line: label, current, best (for tests and dumps).
    std::vector<RecordLine> lines;
    std::vector<Unlock> unlocks;
};

}  // namespace vethrim
