/*
 * Works out which floor cells the hero's body can stand on and searches for the cheapest chain of
 * walks, jumps and drops between them. A search starts at a standable place and settles places in
 * order of cost, asking for the moves out of each as it gets there. Those moves are found by
 * playing candidate inputs step by step against the stage's collision, and are then cached per
 * place. The cache and the terrain's extent hold for one world and one body, so reset must come
 * before any search, and changed terrain needs the cache dropped.
 */
#include "game/autoplay/Navigator.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/StageBounds.h"
#include "engine/physics/TerrainNode.h"

namespace vethrim {

namespace {

constexpr int kMaxMoveSteps = 240;  // four seconds in the air is a fall out of the stage
constexpr float kFloorProbe = 1.0f;
// The holds tried for a jump and for a drop off a ledge.
constexpr int kJumpHolds[] = {-1, 4, 10, 18, 28};
constexpr int kDropHolds[] = {-1, 0, 6, 14};
// A move costs its steps and this much for lining up at its start.
constexpr double kMoveOverhead = 6;

// The body's slide through the terrain, as the hero's own body does it.
struct SimBody {
    eng::Vec2 feet, velocity;
    bool on_floor = true, on_ceiling = false;
};

// Moves the feet and sets the contact flags but leaves the velocity alone; try_move reacts to the
// flags on its next step.
void slide(const eng::PhysicsWorld& world, const eng::Rect2& shape, SimBody& b, double dt) {
    eng::Vec2 motion = b.velocity * float(dt);
    // Taken once before moving, so every sweep of this step judges one-way floors by where the
    // body's bottom started.
    std::optional<float> oneway = b.feet.y + shape.bottom();
    b.on_floor = b.on_ceiling = false;
    eng::Vec2 moved;
    for (int i = 0; i < 4 && (motion.x != 0 || motion.y != 0); ++i) {
        eng::Rect2 box{b.feet + moved + shape.pos, shape.size};
        auto hit = world.sweep(box, motion, oneway);
        if (!hit) {
            moved += motion;
            break;
        }
        moved += motion * hit->t;
        motion = motion * (1 - hit->t);
        if (hit->normal.y != 0) {
            (hit->normal.y < 0 ? b.on_floor : b.on_ceiling) = true;
            // Only the blocked axis is dropped; the rest of the motion goes on in the next pass,
            // so a body falling against a wall still falls.
            motion.y = 0;
        } else {
            motion.x = 0;
        }
    }
    // A body that ends within a pixel above a floor is set down on it. A rising body is left out,
    // or a jump would be pulled back at its start.
    if (!b.on_floor && b.velocity.y >= 0) {
        eng::Rect2 box{b.feet + moved + shape.pos, shape.size};
        if (auto hit = world.sweep(box, {0, kFloorProbe}, oneway); hit && hit->normal.y < 0) {
            moved.y += kFloorProbe * hit->t;
            b.on_floor = true;
        }
    }
    b.feet += moved;
}

}  // namespace

// A jump with hold 4 presses the direction on steps 0 to 3. A drop with hold 6 presses it all the
// way to the edge and for six steps in the air; with hold 0 it lets go once off the floor.
float move_input(const Move& m, int step, bool leftfloor, int airsteps) {
    bool held = m.jump ? (m.hold < 0 || step < m.hold) : (!leftfloor || m.hold < 0 || airsteps < m.hold);
    return held ? float(m.dir) : 0.f;
}

void Navigator::reset(const eng::PhysicsWorld* world, const HeroMotion& motion, std::vector<Pad> pads) {
    world_ = world;
    motion_ = motion;
    pads_ = std::move(pads);
    moves_.clear();
    bottom_ = 0;
    left_ = 1e9f;
    right_ = -1e9f;
    if (!world_) return;
    for (eng::TerrainNode* t : world_->terrains()) {
        t->sync_origin();
        eng::Rect2 r = t->grid.bounds();
        bottom_ = std::max(bottom_, r.bottom());
        left_ = std::min(left_, r.left());
        right_ = std::max(right_, r.right());
    }
}

bool Navigator::solid(int cx, int cy) const {
    if (!world_) return false;
    // The cell's centre is looked up in each terrain's own grid: column 2 has its centre at 80 px,
    // which is local column 0 in a grid of 32 px cells starting at 64.
    eng::Vec2 at{(float(cx) + 0.5f) * kCell, (float(cy) + 0.5f) * kCell};
    for (eng::TerrainNode* t : world_->terrains()) {
        const eng::TerrainGrid& g = t->grid;
        int lx = int(std::floor((at.x - g.origin.x) / g.cell())), ly = int(std::floor((at.y - g.origin.y) / g.cell()));
        if (g.collision(lx, ly) == eng::TileCollision::Solid) return true;
    }
    return false;
}

bool Navigator::floor_cell(int cx, int cy) const {
    if (!world_) return false;
    eng::Vec2 at{(float(cx) + 0.5f) * kCell, (float(cy) + 0.5f) * kCell};
    for (eng::TerrainNode* t : world_->terrains()) {
        const eng::TerrainGrid& g = t->grid;
        int lx = int(std::floor((at.x - g.origin.x) / g.cell())), ly = int(std::floor((at.y - g.origin.y) / g.cell()));
        if (g.collision(lx, ly) != eng::TileCollision::None) return true;
    }
    return false;
}

const Navigator::Pad* Navigator::pad_under(eng::Vec2 feet) const {
    const eng::Rect2 body{feet + motion_.shape.pos, motion_.shape.size};
    for (const Pad& pad : pads_)
        if (pad.area.intersects(body)) return &pad;
    return nullptr;
}

std::optional<float> Navigator::stand_x(Place p) const {
    if (!floor_cell(p.cx, p.fy)) return std::nullopt;
    const eng::Rect2& s = motion_.shape;
    float top = float(p.fy) * kCell + s.top();
    // The rows the body fills: with its top 50 px above the feet and floor row 10, the top is at
    // 270 px, so rows 8 and 9 must be free.
    int rows0 = int(std::floor(top / kCell)), rows1 = p.fy - 1;
    bool leftwall = false, rightwall = false;
    for (int cy = rows0; cy <= rows1; ++cy) {
        if (solid(p.cx, cy)) return std::nullopt;
        leftwall = leftwall || solid(p.cx - 1, cy);
        rightwall = rightwall || solid(p.cx + 1, cy);
    }
    const float lo = float(p.cx) * kCell, hi = lo + kCell;
    // Walls push the feet off the column's centre. For column 5 (160 to 192 px) and a body
    // reaching 20 px to each side, a left wall gives 180.5; walls on both sides leave no room, as
    // 180.5 exceeds 171.5.
    float minx = leftwall ? lo - s.left() + 0.5f : lo, maxx = rightwall ? hi - s.right() - 0.5f : hi - 0.01f;
    // The stage's end walls stop the body as a wall does.
    if (const eng::StageBounds* b = world_->bounds()) {
        minx = std::max(minx, b->left - s.left() + 0.5f);
        maxx = std::min(maxx, b->right - s.right() - 0.5f);
    }
    if (minx > maxx) return std::nullopt;
    const float x = std::clamp(lo + kCell / 2, minx, maxx);
    // Nobody stands on a launch pad: it throws whatever comes onto it.
    if (pad_under({x, float(p.fy) * kCell})) return std::nullopt;
    return x;
}

std::optional<Place> Navigator::place_at(eng::Vec2 feet) const {
    // The row is rounded, as resting feet may be slightly off the floor line. Nearby columns are
    // tried because a body can rest on a ledge by its edge with its feet over the gap.
    Place p{int(std::floor(feet.x / kCell)), int(std::lround(feet.y / kCell))};
    for (int d : {0, -1, 1, -2, 2})
        if (stand_x({p.cx + d, p.fy})) return Place{p.cx + d, p.fy};
    return std::nullopt;
}

std::optional<Place> Navigator::try_move(Place from, Move& m) const {
    auto x0 = stand_x(from);
    if (!x0 || !world_) return std::nullopt;
    const float full = motion_.speed;
    SimBody b;
    b.feet = {*x0, float(from.fy) * kCell};
    bool airborne = false, left_floor = false;
    int airsteps = 0;
    const Pad* pad = nullptr;
    double padclock = 0;
    for (int k = 0; k < kMaxMoveSteps; ++k) {
        if (!b.on_floor) left_floor = true;
        float input = move_input(m, k, left_floor, airsteps);
        if (m.jump && k == 0) {
            b.velocity.y = -motion_.jumpspeed;
            airborne = true;
        }
        if (!b.on_floor) {
            b.velocity.y += float(motion_.gravity * motion_.dt);
            // In the air the speed only drifts toward the input: with the direction released, 300
            // px/s becomes 279 after one step and about 259 after two.
            b.velocity.x = eng::lerpf(b.velocity.x, full * input, 0.07f);
            if (std::fabs(b.velocity.x) > 2 * std::fabs(full)) b.velocity.x *= 0.9f;
        } else {
            b.velocity.x = input * full;
            // The small downward speed keeps the body touching the floor on each step, so that
            // losing contact means it has walked off the edge.
            if (!airborne) b.velocity.y = 25;
        }
        if (b.on_ceiling) b.velocity.y = 5;
        slide(*world_, motion_.shape, b, motion_.dt);
        if (left_floor) ++airsteps;
        // A launch pad throws the body up as it comes onto the pad, and again while it stays.
        const Pad* now = pad_under(b.feet);
        // The clock runs only while the body stays on the same pad; coming onto a pad throws at
        // once and restarts it.
        if (now && (now != pad || (padclock -= motion_.dt) <= 0)) {
            padclock = now->cooldown;
            b.velocity.y = -now->speed;
            b.on_floor = false;
            airborne = true;
        }
        pad = now;
        if (b.feet.y > bottom_ + 64 || b.feet.x < left_ - 64 || b.feet.x > right_ + 64) return std::nullopt;
        // Counts as a landing only after the body has been off the floor and is no longer rising.
        // Landing back on the starting place is no move.
        if (b.on_floor && (airborne || left_floor) && b.velocity.y >= 0 && k > 0) {
            m.steps = k + 1;
            auto p = place_at(b.feet);
            if (!p || *p == from) return std::nullopt;
            return p;
        }
        if (airborne && b.on_floor && b.velocity.y > 0) airborne = false;
        // A drop that has not left the floor after three cells is a walk, not a drop.
        if (!m.jump && !left_floor && std::fabs(b.feet.x - *x0) > 3 * kCell) return std::nullopt;
    }
    return std::nullopt;
}

const std::vector<std::pair<Place, Move>>& Navigator::moves_from(Place p) {
    // An empty result is cached too. The returned list stays valid until the moves are forgotten
    // or the navigator is reset.
    auto [it, fresh] = moves_.try_emplace(key(p));
    if (!fresh) return it->second;
    auto& out = it->second;
    auto add = [&](Move m) {
        if (auto to = try_move(p, m)) {
            for (auto& [q, old] : out)
                if (q == *to) {
                    // One move is kept per landing place, the one with the fewest steps.
                    if (m.steps < old.steps) old = m;
                    return;
                }
            out.emplace_back(*to, m);
        }
    };
    Move up{true, 0, -1};
    add(up);
    for (int dir : {-1, 1}) {
        for (int hold : kJumpHolds) add(Move{true, dir, hold});
        // Drops only from the end of a floor.
        if (!stand_x({p.cx + dir, p.fy}))
            for (int hold : kDropHolds) add(Move{false, dir, hold});
    }
    return out;
}

Navigator::Route Navigator::route(Place from, eng::Vec2 goal, float reach, float rise) {
    return route(from, [&](eng::Vec2 feet) {
        // Height beyond `rise` counts double. With reach 40 and rise 48, feet 100 px aside and 96
        // px below the goal are at 60 + 96 = 156.
        return std::max(0.f, std::fabs(feet.x - goal.x) - reach) + std::max(0.f, std::fabs(feet.y - goal.y) - rise) * 2;
    });
}

Navigator::Route Navigator::route(Place from, const std::function<float(eng::Vec2 feet)>& distance) {
    Route r;
    if (!stand_x(from)) return r;
    struct Seen {
        double cost;
        Place parent;
        std::optional<Move> move;
    };
    std::unordered_map<long long, Seen> seen;
    using Item = std::pair<double, long long>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    std::unordered_map<long long, Place> places;
    auto push = [&](Place to, Place parent, double cost, std::optional<Move> move) {
        auto k = key(to);
        auto s = seen.find(k);
        // The start has cost 0, so nothing replaces its entry, and the walk back along the parents
        // ends there.
        if (s != seen.end() && s->second.cost <= cost) return;
        seen[k] = {cost, parent, move};
        places[k] = to;
        open.push({cost, k});
    };
    // Reads stand_x unchecked, so only places that can be stood on may be pushed.
    auto goal_distance = [&](Place p) { return distance({*stand_x(p), float(p.fy) * kCell}); };
    push(from, from, 0, std::nullopt);
    // Costs are in physics steps: at 240 px/s and 60 steps a second a cell takes 8. A 40-step jump
    // costs 46, so it loses to walking five cells but beats six.
    const double walkcost = kCell / std::max(1.f, float(motion_.speed * motion_.dt));
    std::optional<Place> best;
    float bestdistance = 1e30f;
    std::unordered_map<long long, bool> done;
    while (!open.empty()) {
        auto [cost, k] = open.top();
        open.pop();
        // A place is queued again when a cheaper way turns up; the dearer entries left behind are
        // skipped here.
        if (done[k]) continue;
        done[k] = true;
        Place p = places[k];
        float d = goal_distance(p);
        // Places come out cheapest first, so on equal distance the one cheaper to reach stays.
        if (d < bestdistance) {
            bestdistance = d;
            best = p;
        }
        // An empty route with `exact` true means the start already fits the goal; with `exact`
        // false, nothing nearer was found or the start cannot be stood on.
        if (d <= 0) {
            r.exact = true;
            break;
        }
        for (int dir : {-1, 1})
            if (Place q{p.cx + dir, p.fy}; stand_x(q)) push(q, p, cost + walkcost, std::nullopt);
        for (auto& [q, m] : moves_from(p)) push(q, p, cost + m.steps + kMoveOverhead, m);
    }
    if (!best) return r;
    for (Place at = *best; !(at == from);) {
        const Seen& s = seen[key(at)];
        r.steps.push_back({s.parent, at, s.move});
        at = s.parent;
    }
    std::reverse(r.steps.begin(), r.steps.end());
    return r;
}

}  // namespace vethrim
