// The built-in player's sense of the terrain: the places a body of the hero's
// size can stand on, and the moves between them (walking, a jump with the
// direction held for a while, a drop off a ledge). Every move is tried out
// first with the stage's own collision and the hero's own numbers, so a route
// only uses what the hero can really do.
#pragma once
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class PhysicsWorld;
}

namespace vethrim {

// What the hero's body can do; a change of any of these makes a new map.
struct HeroMotion {
    eng::Rect2 shape;      // the body relative to the feet
    float speed = 0;       // px/s on the floor
    float jumpspeed = 0;   // px/s up at the start of a jump
    float gravity = 0;     // px/s²
    double dt = 1.0 / 60;  // one physics step
    bool operator==(const HeroMotion&) const = default;
};

// A place to stand: a column of cells and the row of the floor under the feet.
struct Place {
    int cx = 0, fy = 0;
    bool operator==(const Place&) const = default;
};

// How a move is played: Jump pressed at its start or not; the direction held
// for `hold` steps (from the start for a jump, from leaving the floor for a
// drop), or all the way with -1.
struct Move {
    bool jump = false;
    int dir = 0;
    int hold = -1;
    int steps = 0;  // steps it took when tried out, to the landing
};

// The direction a move holds at its step `step`, `airsteps` steps after leaving the floor.
float move_input(const Move& m, int step, bool leftfloor, int airsteps);

class Navigator {
public:
    static constexpr float kCell = 32;

    // A launch pad: whatever enters `area` is thrown up at `speed` px/s, and
    // again every `cooldown` seconds while it stays in it.
    struct Pad {
        eng::Rect2 area;
        float speed = 0;
        double cooldown = 0.5;
    };

    // A new stage or a new body: forgets every place and move.
    void reset(const eng::PhysicsWorld* world, const HeroMotion& motion, std::vector<Pad> pads = {});
    // The terrain changed (a wall went): the moves are tried out again.
    void forget_moves() { moves_.clear(); }
    const HeroMotion& motion() const { return motion_; }
    // The terrain's extent: nothing of the stage lies beyond it.
    float left() const { return left_; }
    float right() const { return right_; }
    float bottom() const { return bottom_; }

    // Where the feet stand on a place, or nothing when the body does not fit there.
    std::optional<float> stand_x(Place p) const;
    // The place under feet standing on a floor, or the nearest one on that floor.
    std::optional<Place> place_at(eng::Vec2 feet) const;

    struct Step {
        Place from, to;
        std::optional<Move> move;  // none: walking along the floor
    };
    // The cheapest way from `from` to a place whose feet come within `reach`
    // px of `goal` horizontally and `rise` px vertically. With no way there,
    // the way to the reachable place nearest to the goal, and `exact` false.
    struct Route {
        std::vector<Step> steps;
        bool exact = false;
    };
    Route route(Place from, eng::Vec2 goal, float reach, float rise = 48);
    // The same toward the places where `distance` (of the feet standing there) is 0.
    Route route(Place from, const std::function<float(eng::Vec2 feet)>& distance);

    // Plays a move from a place in the world; answers where it lands.
    std::optional<Place> try_move(Place from, Move& move) const;

private:
    bool solid(int cx, int cy) const;
    const Pad* pad_under(eng::Vec2 feet) const;
    bool floor_cell(int cx, int cy) const;  // solid or one-way
    const std::vector<std::pair<Place, Move>>& moves_from(Place p);
    static long long key(Place p) { return (long long)(p.cx + 100000) * 200000 + (p.fy + 100000); }

    const eng::PhysicsWorld* world_ = nullptr;
    HeroMotion motion_;
    std::vector<Pad> pads_;
    float bottom_ = 0, left_ = 0, right_ = 0;  // the terrain's extent in px
    std::unordered_map<long long, std::vector<std::pair<Place, Move>>> moves_;
};

}  // namespace vethrim
