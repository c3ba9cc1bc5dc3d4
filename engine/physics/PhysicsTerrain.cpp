// The terrain half of the physics world: box sweeps, floor and solid look-ups
// and rays through the tile grids.
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StageBounds.h"
#include "engine/physics/TerrainNode.h"

namespace eng {

namespace {

// Used as a marker in the sweep and ray code: an enter time of minus infinity means the spans
// already overlap at the start, and a time of plus infinity is one that never comes.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Boxes this close count as touching, not overlapping: a body resting on a
// floor (give or take rounding) slides over the seams between tiles.
constexpr double kTouch = 0.01;
// Two contacts this close in time are one: the floor wins over the wall.
constexpr double kSameTime = 1e-6;

// When, along one axis, the moving span [b0,b1] starts and stops overlapping
// the tile span [t0,t1]; false when it never does.
bool axis_times(double b0, double b1, double t0, double t1, double d, double& enter, double& exit) {
    // Already overlapping by more than kTouch: there is no entry to report, only the time at which
    // the overlap has shrunk back to kTouch, which is infinite without motion.
    if (b1 - t0 > kTouch && t1 - b0 > kTouch) {
        enter = -kInf;
        exit = d > 0 ? (t1 - b0 - kTouch) / d : d < 0 ? (b1 - t0 - kTouch) / -d : kInf;
        return true;
    }
    // Moving toward the tile from before it. With b1 = 32, t0 = 40 and d = 16 it enters at 0.5. An
    // overlap of up to kTouch would give a small negative time, so that is raised to 0.
    if (d > 0 && b1 <= t0 + kTouch) {
        enter = std::max(0.0, (t0 - b1) / d);
        exit = (t1 - b0) / d;
        return true;
    }
    if (d < 0 && b0 >= t1 - kTouch) {
        enter = std::max(0.0, (b0 - t1) / -d);
        exit = (b1 - t0) / -d;
        return true;
    }
    // Spans that merely touch also end here when d is 0 or points away, so a box resting on a
    // floor can move level or lift off without hitting it.
    return false;
}

// Clamps before the cast, so a far-off coordinate cannot overflow the int. The count must be at
// least 1; sweep skips empty grids first.
int clamp_cell(double v, int count) {
    return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(count - 1)));
}

// The cell a ray at coordinate p (in cells) moving by d is in: on a boundary
// it is the cell the ray goes into.
int entered_cell(double p, double d, bool& on_boundary) {
    // The coordinate comes out of divisions, so anything within 1e-6 of a boundary counts as on
    // it. At p = 3 a ray with negative d is in cell 2, otherwise in cell 3.
    double r = std::round(p);
    on_boundary = std::fabs(p - r) < 1e-6;
    if (on_boundary) return static_cast<int>(r) - (d < 0 ? 1 : 0);
    return static_cast<int>(std::floor(p));
}

}  // namespace

// The queries below read grid.origin, so each one that looks into a grid runs this first.
void PhysicsWorld::sync_terrain() const {
    for (TerrainNode* t : terrains_) t->sync_origin();
}

std::optional<Rect2> PhysicsWorld::terrain_bounds() const {
    sync_terrain();
    std::optional<Rect2> all;
    for (TerrainNode* t : terrains_) all = all ? all->merged(t->grid.bounds()) : t->grid.bounds();
    return all;
}

// Answers the earliest contact as a fraction of the motion, 0 to 1, with a normal facing against
// it. Without oneway_bottom, one-way tiles are ignored.
std::optional<SweepHit> PhysicsWorld::sweep(const Rect2& box, Vec2 motion, std::optional<float> oneway_bottom) const {
    sync_terrain();
    const double dx = motion.x, dy = motion.y;
    const double bl = box.left(), bt = box.top(), br = box.right(), bb = box.bottom();
    // The area covered by the whole motion, widened by 1 px so that tiles the box only touches are
    // among the cells scanned.
    const double sl = std::min(bl, bl + dx) - 1, st = std::min(bt, bt + dy) - 1;
    const double sr = std::max(br, br + dx) + 1, sb = std::max(bb, bb + dy) + 1;
    std::optional<SweepHit> best;
    double best_t = kInf;
    for (TerrainNode* node : terrains_) {
        const TerrainGrid& g = node->grid;
        if (g.width() <= 0 || g.height() <= 0) continue;
        const double c = g.cell(), ox = g.origin.x, oy = g.origin.y;
        if (sr < ox || sl > ox + g.width() * c || sb < oy || st > oy + g.height() * c) continue;
        const int x0 = clamp_cell((sl - ox) / c, g.width()), x1 = clamp_cell((sr - ox) / c, g.width());
        const int y0 = clamp_cell((st - oy) / c, g.height()), y1 = clamp_cell((sb - oy) / c, g.height());
        for (int cy = y0; cy <= y1; ++cy) {
            const double tt = oy + cy * c, tb = tt + c;
            for (int cx = x0; cx <= x1; ++cx) {
                TileCollision kind = g.collision(cx, cy);
                if (kind == TileCollision::None) continue;
                // A one-way tile holds only a descending box whose given bottom was not yet below
                // the tile's top. With the top at 96, a bottom of 96.005 is held and one of 97
                // falls through.
                if (kind == TileCollision::OneWay && (!oneway_bottom || dy <= 0 || *oneway_bottom > tt + kTouch))
                    continue;
                const double tl = ox + cx * c, tr = tl + c;
                double ex, xx, ey, xy;
                if (!axis_times(bl, br, tl, tr, dx, ex, xx) || !axis_times(bt, bb, tt, tb, dy, ey, xy)) continue;
                // The box meets the tile only while both axes overlap, from the later enter to the
                // earlier exit. If one axis is left before the other is entered, the box passes
                // the corner.
                const double enter = std::max(ex, ey), exit = std::min(xx, xy);
                if (enter == -kInf || enter >= exit || enter > 1) continue;  // inside already, or no contact
                // The axis that starts overlapping last is the one that blocks: with ex = 0.25 and
                // ey = 0.5 the box is already over the tile when it lands. Equal times count as
                // vertical.
                const bool vertical = ey >= ex;
                if (kind == TileCollision::OneWay && !vertical) continue;  // one-way tiles have no sides
                Vec2 normal = vertical ? Vec2{0, dy > 0 ? -1.f : 1.f} : Vec2{dx > 0 ? -1.f : 1.f, 0};
                bool sooner = enter < best_t - kSameTime;
                // Lets a vertical contact replace a wall found earlier in the scan at the same
                // time; a wall found second is not sooner and changes nothing.
                bool floor_tie = !sooner && enter <= best_t + kSameTime && vertical && best && best->normal.y == 0;
                if (sooner || floor_tie) {
                    best_t = enter;
                    best = SweepHit{static_cast<float>(enter), normal, node};
                }
            }
        }
    }
    // The stage ends compete with the tiles by time, and on a tie the terrain contact stays.
    if (auto wall = sweep_bounds(box, motion); wall && (!best || wall->t < best->t - kSameTime)) best = wall;
    return best;
}

std::optional<SweepHit> PhysicsWorld::sweep_bounds(const Rect2& box, Vec2 motion) const {
    if (!bounds_ || motion.x == 0) return std::nullopt;
    // Each end is a wall of unbounded height: a box moving toward it stops there.
    double gap = motion.x < 0 ? box.left() - bounds_->left : bounds_->right - box.right();
    double reach = std::fabs(motion.x);
    if (gap > reach) return std::nullopt;
    // With the right end at 1000, a box edge at 990 and motion 40, the gap of 10 gives 0.25. A box
    // already past the end has a negative gap and stops at 0.
    double t = std::clamp(gap / reach, 0.0, 1.0);
    return SweepHit{static_cast<float>(t), Vec2{motion.x < 0 ? 1.f : -1.f, 0}, nullptr};
}

bool PhysicsWorld::is_solid_at(Vec2 p) const { return collision_at(p, TileCollision::Solid); }

bool PhysicsWorld::is_oneway_at(Vec2 p) const { return collision_at(p, TileCollision::OneWay); }

bool PhysicsWorld::collision_at(Vec2 p, TileCollision kind) const {
    sync_terrain();
    for (TerrainNode* node : terrains_) {
        const TerrainGrid& g = node->grid;
        // Rounds down rather than toward zero, so a point just left of or above the grid gets cell
        // -1, not 0. A point on a boundary belongs to the cell to the right or below.
        int cx = static_cast<int>(std::floor((p.x - g.origin.x) / g.cell()));
        int cy = static_cast<int>(std::floor((p.y - g.origin.y) / g.cell()));
        if (g.collision(cx, cy) == kind) return true;
    }
    return false;
}

std::optional<float> PhysicsWorld::floor_below(Vec2 p, float max_distance) const {
    sync_terrain();
    std::optional<float> best;
    for (TerrainNode* node : terrains_) {
        const TerrainGrid& g = node->grid;
        const double c = g.cell();
        int cx = static_cast<int>(std::floor((p.x - g.origin.x) / c));
        if (cx < 0 || cx >= g.width()) continue;
        // The first row whose top is at or below the point, give or take kTouch. With 32 px cells
        // from 0, y = 64.005 still finds the top at 64, while y = 65 starts at 96. Points above
        // the grid start at row 0.
        int cy = std::max(0, static_cast<int>(std::ceil((p.y - kTouch - g.origin.y) / c)));
        for (; cy < g.height(); ++cy) {
            double top = g.origin.y + cy * c;
            if (top > p.y + max_distance) break;
            if (g.collision(cx, cy) != TileCollision::None) {
                // Rows are walked downward, so the first tile that is not None, one-way included,
                // is this grid's nearest; across grids the smallest y wins.
                if (!best || top < *best) best = static_cast<float>(top);
                break;
            }
        }
    }
    return best;
}

// Clips the ray to each grid, then walks it cell by cell to the first Solid tile; one-way tiles do
// not stop it. The nearest hit over all grids wins.
std::optional<RayHit> PhysicsWorld::ray_terrain(Vec2 from, Vec2 to, std::span<const Node* const> exceptions) const {
    sync_terrain();
    std::optional<RayHit> best;
    for (TerrainNode* node : terrains_) {
        if (excepted(exceptions, node)) continue;
        const TerrainGrid& g = node->grid;
        const int w = g.width(), h = g.height();
        if (w <= 0 || h <= 0) continue;
        const double c = g.cell();
        // In cells, relative to the grid.
        const double fx = (from.x - g.origin.x) / c, fy = (from.y - g.origin.y) / c;
        const double dx = (static_cast<double>(to.x) - from.x) / c, dy = (static_cast<double>(to.y) - from.y) / c;
        double t0 = 0, t1 = 1;
        int enter_axis = -1;
        const double o[2] = {fx, fy}, d[2] = {dx, dy}, hi[2] = {double(w), double(h)};
        bool miss = false;
        // Narrows t0 to t1 to the part of the ray inside the grid. With w = 10, fx = -2 and dx =
        // 8, x is inside from 0.25 to 1.5, so t0 becomes 0.25. enter_axis stays -1 when the ray
        // starts inside.
        for (int a = 0; a < 2 && !miss; ++a) {
            if (d[a] == 0) {
                miss = o[a] < 0 || o[a] > hi[a];
                continue;
            }
            double ta = -o[a] / d[a], tb = (hi[a] - o[a]) / d[a];
            if (ta > tb) std::swap(ta, tb);
            if (ta > t0) { t0 = ta; enter_axis = a; }
            t1 = std::min(t1, tb);
        }
        if (miss || t0 > t1) continue;
        if (best && t0 > best->fraction) continue;

        bool on_x, on_y;
        int ix = entered_cell(fx + dx * t0, dx, on_x), iy = entered_cell(fy + dy * t0, dy, on_y);
        // A ray along the far edge, or rounding at the entry point, can name a cell just outside
        // the grid.
        ix = std::clamp(ix, 0, w - 1);
        iy = std::clamp(iy, 0, h - 1);
        auto solid = [&](int x, int y) { return g.collision(x, y) == TileCollision::Solid; };
        auto sign = [](double v) { return v > 0 ? 1.f : -1.f; };

        double hit_t = -1;
        Vec2 normal;
        // The walk below tests only cells it steps into, so the first cell is checked here. Its
        // normal comes from the side crossed into the grid, or from the boundary the ray starts
        // on, y before x at a corner.
        if (solid(ix, iy)) {
            if (enter_axis >= 0) {
                hit_t = t0;
                normal = enter_axis == 0 ? Vec2{-sign(dx), 0} : Vec2{0, -sign(dy)};
            } else if (on_y && dy != 0) {
                hit_t = 0;
                normal = {0, -sign(dy)};
            } else if (on_x && dx != 0) {
                hit_t = 0;
                normal = {-sign(dx), 0};
            }
            // Otherwise the ray starts inside this tile, which it does not meet.
        }
        if (hit_t < 0) {
            const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
            // tmx and tmy are the times of the next cell boundary on each axis. With fx = 2.25, ix
            // = 2 and dx = 4, the first is at 0.1875 and the following ones come every 0.25.
            double tmx = dx != 0 ? (ix + (dx > 0 ? 1 : 0) - fx) / dx : kInf;
            double tmy = dy != 0 ? (iy + (dy > 0 ? 1 : 0) - fy) / dy : kInf;
            const double tdx = dx != 0 ? 1 / std::fabs(dx) : kInf, tdy = dy != 0 ? 1 / std::fabs(dy) : kInf;
            while (true) {
                double t;
                // Crosses whichever boundary comes first. Equal times step in y, and so does a ray
                // of zero length, whose infinite t then ends the loop.
                if (tmx < tmy) {
                    ix += sx;
                    t = tmx;
                    tmx += tdx;
                    normal = {-float(sx), 0};
                } else {
                    iy += sy;
                    t = tmy;
                    tmy += tdy;
                    normal = {0, -float(sy)};
                }
                if (t > t1 || !g.inside(ix, iy)) break;
                if (solid(ix, iy)) {
                    hit_t = t;
                    break;
                }
            }
        }
        // On equal fractions the hit from the grid registered earlier is kept.
        if (hit_t < 0 || (best && hit_t >= best->fraction)) continue;
        float f = static_cast<float>(hit_t);
        best = RayHit{node, from + (to - from) * f, normal, f};
    }
    return best;
}

}  // namespace eng
