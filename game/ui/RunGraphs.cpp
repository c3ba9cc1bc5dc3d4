/*
 * Turns recorded runs into charts and paints them as draw commands in screen space. The chart
 * functions at the end fill a widget's public fields from run data, and its _draw works out scales
 * and layout from those fields afresh on each call. Both _draw methods begin with frame, which
 * paints panel, title and grid and hands back the plotting area; they then shrink that area for
 * captions or value texts before scaling data into it. Depth rises from kMenuZ plus the widget's
 * z: panel, grid, plain texts, data, then the texts that must stay readable over the data.
 */
#include "game/ui/RunGraphs.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/StringTable.h"
#include "game/StartScreen.h"
#include "game/ui/HeroIcons.h"
#include "game/ui/Journal.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Vec2;

namespace ui {

namespace {

constexpr eng::Color kGrid{1, 1, 1, 0.12f};
constexpr float kTitle = 40, kFoot = 30, kMargin = 14;

void text(eng::DrawList& out, const std::string& s, Vec2 at, float size, eng::Color c, int z,
          eng::Align align = eng::Align::Left) {
    eng::TextCmd t;
    t.text = s;
    t.pos = at;
    t.size = size;
    t.color = c;
    t.align = align;
    t.shadow = kShadow;
    out.add(t, z, eng::Space::Screen);
}

// The panel and title every chart stands on; answers the plotting area.
eng::Rect2 frame(eng::DrawList& out, const Widget& w, const std::string& title, int z) {
    eng::Rect2 r = w.rect();
    out.add(eng::RectCmd{r, kPanel}, z, eng::Space::Screen);
    out.add(eng::RectCmd{r, kPanelEdge, false, 2}, z, eng::Space::Screen);
    text(out, title, {r.left() + kMargin, r.top() + 8}, 26, kGold, z + 2);
    // A widget of 400 by 300 leaves a plot 372 wide (400 - 2 * 14) and 230 high (300 - 40 - 30).
    eng::Rect2 plot{{r.left() + kMargin, r.top() + kTitle}, {r.size.x - 2 * kMargin, r.size.y - kTitle - kFoot}};
    // Five lines at the quarters of the height, both edges included. They are drawn before a chart
    // shrinks its own copy of the plot, so they divide the frame and do not mark values.
    for (int i = 0; i <= 4; ++i) {
        float y = plot.top() + plot.size.y * float(i) / 4;
        out.add(eng::LineCmd{{plot.left(), y}, {plot.right(), y}, kGrid, 1}, z + 1, eng::Space::Screen);
    }
    return plot;
}

// Adding a half before the cast rounds to the nearest whole number: 2.5 gives 3, 2.4 gives 2. This
// holds from zero up, as the cast cuts towards zero.
std::string plain(double v) { return std::to_string(static_cast<long long>(v + 0.5)); }

}  // namespace

LineChart::LineChart(std::string name, Vec2 pos, Vec2 sz) : Widget(std::move(name), pos, sz) {}

void LineChart::_draw(eng::DrawList& out) {
    const int base = kMenuZ + z;
    eng::Rect2 plot = frame(out, *this, title, base);
    // All lines share one time axis, which ends at the latest point of any line. With no point
    // past zero it becomes 1, because the mapping below divides by it.
    float endx = 0;
    for (auto& l : lines)
        for (auto& p : l.points) endx = std::max(endx, p.x);
    if (endx <= 0) endx = 1;
    // The legend runs along the foot, or down the plot's left side when the chart is narrow.
    std::vector<std::string> captions;
    // The width the captions need in one row at size 20, with a gap of 24 for each. Peaks start
    // from zero, so a line without points is captioned (0).
    float legendw = 0;
    for (auto& l : lines) {
        float top = 0;
        for (auto& p : l.points) top = std::max(top, p.y);
        captions.push_back(l.name + " (" + plain(top) + ")");
        legendw += 24 + eng::text_metrics().measure(captions.back(), 20, 0).x;
    }
    // The 60 is kept for the end time, which stands right-aligned in the same foot row. In a plot
    // 372 wide, captions needing 320 are stacked, since only 312 is free.
    const bool stacked = legendw > plot.size.x - 60;
    Vec2 legend = stacked ? Vec2{plot.left() + 6, plot.top() + 4} : Vec2{plot.left(), plot.bottom() + 4};
    if (stacked) {
        // The lines rise only to below the captions, so none is drawn through them.
        const float rows = 24 * float(lines.size()) + 4;
        // Three captions take 3 * 24 + 4 = 76 off the top. Position and height change by the same
        // amount, so the bottom edge stays put unless the minimum height of 1 applies.
        plot.pos.y += rows;
        plot.size.y = std::max(1.0f, plot.size.y - rows);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const ChartLine& l = lines[i];
        float top = 0;
        for (auto& p : l.points) top = std::max(top, p.y);
        text(out, captions[i], legend, stacked ? 18 : 20, l.color, base + 4);
        if (stacked)
            legend.y += 24;
        else
            legend.x += 24 + eng::text_metrics().measure(captions[i], 20, 0).x;
        // A line of zeros then lies along the bottom edge instead of dividing by zero.
        if (top <= 0) top = 1;
        // Screen y grows downwards, so the value is subtracted from the bottom edge. With endx 200
        // and top 50, the point (100, 25) lands in the middle of the plot.
        auto at = [&](Vec2 p) {
            return Vec2{plot.left() + plot.size.x * p.x / endx, plot.bottom() - plot.size.y * p.y / top};
        };
        for (size_t i = 1; i < l.points.size(); ++i)
            out.add(eng::LineCmd{at(l.points[i - 1]), at(l.points[i]), l.color, 3}, base + 3, eng::Space::Screen);
        // A single point makes no segment, so it is shown as a dot.
        if (l.points.size() == 1) out.add(eng::CircleCmd{at(l.points[0]), 4, l.color}, base + 3, eng::Space::Screen);
    }
    text(out, journal_time_text(static_cast<long long>(endx)), {plot.right(), plot.bottom() + 4}, 20, kTextDim, base + 2,
         eng::Align::Right);
}

BarChart::BarChart(std::string name, Vec2 pos, Vec2 sz) : Widget(std::move(name), pos, sz) {}

void BarChart::_draw(eng::DrawList& out) {
    const int base = kMenuZ + z;
    const eng::Rect2 r = rect();
    auto width = [](const std::string& t, float size) { return eng::text_metrics().measure(t, size, 0).x; };
    // The legend stands right of the title, or on a row of its own when both do not fit.
    float legendw = 0;
    for (auto& l : legend) legendw += 24 + width(l, 20);
    // The sizes 26 and 20 must match those the title and legend are drawn with, or the test would
    // misjudge whether they meet.
    const bool legendrow = width(title, 26) + legendw + 2 * kMargin > r.size.x;
    eng::Rect2 plot = frame(out, *this, title, base);
    // One scale serves all groups, so bars can be compared across the whole chart.
    double top = 0;
    for (auto& g : groups)
        for (double v : g.values) top = std::max(top, v);
    if (top <= 0) top = 1;
    float legendx = r.right() - kMargin;
    // Each text is right-aligned and the next goes to its left, so walking backwards leaves the
    // legend reading in its stored order.
    for (size_t i = legend.size(); i-- > 0;) {
        eng::Color c = i < colors.size() ? colors[i] : kText;
        text(out, legend[i], {legendx, r.top() + (legendrow ? 42 : 10)}, 20, c, base + 2, eng::Align::Right);
        legendx -= 24 + width(legend[i], 20);
    }
    // An empty chart keeps its frame and legend; returning here also avoids dividing by zero
    // groups.
    if (groups.empty()) return;
    const float slot = plot.size.x / float(groups.size());
    // Texts wider than their slot take turns between two rows, so neighbours never meet.
    auto value_text = [&](double v) { return time_values ? journal_time_text(static_cast<long long>(v)) : plain(v); };
    float widestvalue = 0, widestlabel = 0;
    size_t bars = 1;
    for (auto& g : groups) {
        widestlabel = std::max(widestlabel, width(g.label, 18));
        bars = std::max(bars, g.values.size());
        for (double v : g.values) widestvalue = std::max(widestvalue, width(value_text(v), 18));
    }
    // With a slot of 60 and two bars, value texts wider than 28 take turns.
    const bool stagger_values = widestvalue > slot / float(bars) - 2;
    const bool stagger_labels = widestlabel > slot - 4;
    const float valueband = stagger_values ? 44 : 24, labelband = stagger_labels ? 22 : 0;
    plot.pos.y += valueband + (legendrow ? 30 : 0);
    // The height also loses the label band, which lifts the bottom edge to make room for a second
    // row of labels.
    plot.size.y -= valueband + labelband + (legendrow ? 30 : 0);
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& values = groups[g].values;
        const float x0 = plot.left() + slot * float(g);
        // Two values in a slot of 100 give bars of (100 - 10) / 2 = 45, and the group starts 5 in,
        // centred. The cap of 60 stops a few groups from becoming broad blocks.
        const float bw = std::min(60.0f, (slot - 10) / float(std::max<size_t>(1, values.size())));
        const float start = x0 + (slot - bw * float(values.size())) / 2;
        for (size_t i = 0; i < values.size(); ++i) {
            float h = float(values[i] / top) * plot.size.y;
            eng::Rect2 bar{{start + bw * float(i) + 2, plot.bottom() - h}, {bw - 4, h}};
            eng::Color c = i < colors.size() ? colors[i] : kGold;
            out.add(eng::RectCmd{bar, c}, base + 3, eng::Space::Screen);
            // With two values per group the bars number 0, 1, 2, 3 across the chart, so the turns
            // carry on from one group to the next.
            const bool raised = stagger_values && (g * values.size() + i) % 2 == 1;
            text(out, value_text(values[i]), {bar.center().x, bar.top() - (raised ? 44 : 22)}, 18, kText, base + 4,
                 eng::Align::Center);
        }
        const bool lowered = stagger_labels && g % 2 == 1;
        // The outer labels are kept off the frame's edge; staggered, they still clear their neighbours.
        const float half = std::min(width(groups[g].label, 18), plot.size.x) / 2;
        const float cx = std::clamp(x0 + slot / 2, plot.left() + half, plot.right() - half);
        text(out, groups[g].label, {cx, plot.bottom() + 4 + (lowered ? 20 : 0)}, 18, kTextDim, base + 2,
             eng::Align::Center);
    }
}

}  // namespace ui

namespace {
constexpr eng::Color kHealth{0.45f, 0.85f, 0.45f, 1}, kDamage{0.95f, 0.45f, 0.35f, 1}, kMoney{1.0f, 0.80f, 0.34f, 1};
constexpr eng::Color kWin{0.45f, 0.8f, 0.95f, 1}, kLoss{0.85f, 0.4f, 0.4f, 1};
}  // namespace

void chart_run(ui::LineChart& chart, const RunEntry& run) {
    auto& s = eng::strings();
    chart.title = s.tr("LANG_GRAPH_OVERTIME");
    // The loop below fills these lines by index, so their order must match its pushes.
    chart.lines = {{s.tr("LANG_GRAPH_HEALTH"), kHealth, {}},
                   {s.tr("LANG_GRAPH_DAMAGE"), kDamage, {}},
                   {s.tr("LANG_GRAPH_MONEY"), kMoney, {}}};
    for (auto& p : run.timeline) {
        float t = float(p.second);
        chart.lines[0].points.push_back({t, float(p.health)});
        chart.lines[1].points.push_back({t, float(p.damage)});
        chart.lines[2].points.push_back({t, float(p.money)});
    }
}

void chart_stages(ui::BarChart& chart, const RunEntry& run) {
    chart.title = eng::strings().tr("LANG_GRAPH_STAGES");
    chart.legend.clear();
    chart.colors = {ui::kGold};
    chart.time_values = true;
    chart.groups.clear();
    auto times = stage_durations(run);
    for (size_t i = 0; i < times.size(); ++i) chart.groups.push_back({std::to_string(i + 1), {double(times[i])}});
}

void chart_heroes(ui::BarChart& chart, const std::vector<RunEntry>& runs) {
    auto& s = eng::strings();
    chart.title = s.tr("LANG_GRAPH_HEROES");
    chart.legend = {s.tr("LANG_GRAPH_WINS"), s.tr("LANG_GRAPH_LOSSES")};
    chart.colors = {kWin, kLoss};
    chart.time_values = false;
    chart.groups.clear();
    for (auto& h : StartScreen::hero_buttons()) {
        double wins = 0, losses = 0;
        for (auto& r : runs)
            if (r.hero == h.key) {
                // A comparison adds 1 or 0; a run with any other outcome counts in neither bar.
                // Heroes without runs still get a group of zeros.
                wins += r.outcome == "victory";
                losses += r.outcome == "death";
            }
        // The first word of the name fits under its bars ("Bounty" of the Bounty Hunter).
        std::string name = hero_title(h.key);
        // Without a space, find gives npos and substr keeps the whole name.
        chart.groups.push_back({name.substr(0, name.find(' ')), {wins, losses}});
    }
}

}  // namespace vethrim
