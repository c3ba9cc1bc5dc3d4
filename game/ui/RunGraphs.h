// Charts painted with the game's own painter: values over a run's time as
// lines, and groups of values as bars.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/RunHistory.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

namespace ui {

// One line: points of (seconds, value). Each line is scaled to its own
// largest value, which its legend names, so health and damage share a chart.
struct ChartLine {
    std::string name;
    eng::Color color;
    std::vector<eng::Vec2> points;
};

class LineChart : public Widget {
public:
    LineChart(std::string name, eng::Vec2 pos, eng::Vec2 size);
    std::string title;
    std::vector<ChartLine> lines;
    void _draw(eng::DrawList& out) override;
};

// Bars in groups: one group per label, one bar per value, coloured by `colors`.
class BarChart : public Widget {
public:
    BarChart(std::string name, eng::Vec2 pos, eng::Vec2 size);
    std::string title;
    std::vector<std::string> legend;
    std::vector<eng::Color> colors;
    struct Group {
        std::string label;
        std::vector<double> values;
    };
    std::vector<Group> groups;
    // How a value is written above its bar (plain numbers unless set).
    bool time_values = false;
    void _draw(eng::DrawList& out) override;
};

}  // namespace ui

// A run's health, damage dealt and money over its time.
void chart_run(ui::LineChart& chart, const RunEntry& run);
// The seconds each stage of a run took.
void chart_stages(ui::BarChart& chart, const RunEntry& run);
// Wins and losses of every hero over the given runs.
void chart_heroes(ui::BarChart& chart, const std::vector<RunEntry>& runs);

}  // namespace vethrim
