// Collision world of the current stage: terrain, kinematic bodies, overlap areas
// and ray casts. The tree steps it after every fixed update; the nodes register
// themselves while they are inside the tree.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace eng {

class Node;
class Area;
class KinematicBody;
class RayCast;
class TerrainNode;
class StageBounds;
class PhysicsWorld;
enum class TileCollision : uint8_t;

// What a ray or a query can meet.
enum RayTarget : uint32_t { RayTerrain = 1u, RayAreas = 2u, RayBodies = 4u, RayAll = 7u };

inline bool excepted(std::span<const Node* const> exceptions, const Node* n) {
    for (const Node* e : exceptions)
        if (e == n) return true;
    return false;
}

struct RayHit {
    Node* collider = nullptr;  // the Area, KinematicBody or TerrainNode met first
    Vec2 point;
    Vec2 normal;
    float fraction = 0;        // along the ray, 0 at its start and 1 at its end
};

// What the world keeps on each registered area and body.
struct PhysicsLink {
    PhysicsWorld* world = nullptr;
    size_t index = 0;            // in the world's list
    uint64_t serial = 0;         // of this registration; 0 while not registered
    std::vector<Area*> monitored_by;  // areas that list this one as overlapping
};

// First terrain contact of a box moving along a motion.
struct SweepHit {
    float t = 1;        // fraction of the motion done before the contact
    Vec2 normal;        // (0,-1) floor, (0,1) ceiling, (±1,0) wall
    TerrainNode* terrain = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Refreshes overlaps (every exit, then every enter) and the enabled ray casts.
    void step(double dt);

    // --- terrain ------------------------------------------------------------
    bool is_solid_at(Vec2 p) const;
    bool is_oneway_at(Vec2 p) const;
    // The y of the first solid or one-way tile top at or below p, within max_distance.
    std::optional<float> floor_below(Vec2 p, float max_distance) const;
    // A box moving by `motion`. One-way tiles stop it only from above: when
    // `oneway_bottom` is set, tiles whose top is at or below it hold the box.
    std::optional<SweepHit> sweep(const Rect2& box, Vec2 motion, std::optional<float> oneway_bottom) const;

    // --- queries --------------------------------------------------------------
    // The first thing the segment meets. Areas and bodies count when their layer
    // meets `mask`; solid tiles always (one-way tiles never stop a ray). A shape
    // the ray starts inside is not met.
    std::optional<RayHit> intersect_ray(Vec2 from, Vec2 to, uint32_t mask, uint32_t targets = RayTerrain | RayBodies,
                                        std::span<const Node* const> exceptions = {}) const;
    // Detectable areas, then bodies, whose shapes overlap the rectangle, in registration order.
    std::vector<Node*> query_rect(const Rect2& r, uint32_t mask, uint32_t targets = RayAreas | RayBodies) const;

    const std::vector<TerrainNode*>& terrains() const { return terrains_; }
    // The rectangle every terrain grid lies in; none without terrain.
    std::optional<Rect2> terrain_bounds() const;
    // The stage's end walls (side walls of every sweep) and floor of last resort.
    const StageBounds* bounds() const { return bounds_; }
    size_t area_count() const;
    size_t body_count() const;

private:
    friend class Area;
    friend class KinematicBody;
    friend class RayCast;
    friend class TerrainNode;
    friend class StageBounds;

    void add_terrain(TerrainNode* t);
    void remove_terrain(TerrainNode* t);
    void set_bounds(StageBounds* b) { bounds_ = b; }
    void clear_bounds(StageBounds* b) {
        if (bounds_ == b) bounds_ = nullptr;
    }
    // Bodies past the end walls go back inside; bodies below the stage are reported.
    void keep_in_bounds();
    std::optional<SweepHit> sweep_bounds(const Rect2& box, Vec2 motion) const;
    void add_area(Area* a);  // these four count as registry changes
    void remove_area(Area* a);
    void add_body(KinematicBody* b);
    void remove_body(KinematicBody* b);
    void add_ray(RayCast* r);
    void remove_ray(RayCast* r);

    void sync_terrain() const;
    bool collision_at(Vec2 p, TileCollision kind) const;
    void compact();
    void refresh_overlaps();
    bool overlaps_known() const;
    void sort_order(bool same_items);
    void find_overlaps(size_t area_count, bool same_items);
    void find_changes(size_t area_count);
    struct SweepBox;
    bool boxes_touch(const SweepBox& p, const SweepBox& q) const;
    void collect_changes(size_t area);
    // True when every report due was told and applied.
    bool emit_changes();
    // Tells every area that lists `gone` (an Area or a KinematicBody) that it left.
    void report_departure(Node* gone, std::vector<Area*>& monitored_by, bool body);
    std::optional<RayHit> ray_terrain(Vec2 from, Vec2 to, std::span<const Node* const> exceptions) const;

    // A report due: places in the world's lists, which keep their order until the
    // next `compact`; a place emptied meanwhile drops the report.
    struct Change {
        uint32_t area, other;
        uint32_t at;  // of an exit: where the other stood in the area's list
        bool body;
    };
    void order_by_area(std::vector<Change>& changes);

    std::vector<TerrainNode*> terrains_;
    StageBounds* bounds_ = nullptr;
    std::vector<Area*> areas_;           // registration order; null where one left during a step
    std::vector<KinematicBody*> bodies_;
    std::vector<RayCast*> rays_;
    uint64_t next_serial_ = 1;
    uint64_t registry_changes_ = 1;  // areas and bodies added or removed
    // The count as of the last sweep, when its reports all went through: the
    // lists are then exactly what that sweep found. 0 when they may not be.
    uint64_t settled_at_ = 0;
    bool holes_ = false;
    bool stepping_ = false;

    // What the sweep reads of an area or a body, packed.
    struct SweepBox {
        float left, right, top, bottom;
        float cx, cy, radius;  // its one circle, whose box is exactly its centre ± radius
        uint32_t layer;        // 0 for what cannot be detected
        uint32_t mask;         // 0 for what detects nothing
        uint32_t id;           // areas first, then bodies, in list order
        enum Kind : uint32_t { Circle, Box, Shapes } kind;  // one circle, one rectangle (the box), or more shapes
        Rect2 rect() const { return {left, top, right - left, bottom - top}; }
    };
    // The items in sweep order, field by field, so that one is compared with
    // several at once: [0] as they are, [1] as they were at the last sweep.
    struct MovedColumns {
        std::vector<float> left, right;  // spanning both
        std::vector<float> cx[2], cy[2], radius[2];  // a circle's box is its centre ± radius
        std::vector<int32_t> general;    // -1 for what is not one circle then and now
        std::vector<uint32_t> place;     // in items_
        void resize(size_t n);
    };

    // Scratch of one step, kept to reuse its memory.
    std::vector<SweepBox> items_;      // what takes part, in id order
    std::vector<SweepBox> last_items_; // the items of the last sweep
    std::vector<float> lefts_;         // by place in items_: where it starts along the sweep
    std::vector<uint32_t> order_;      // places in items_ by lefts_; nearly sorted from one step to the next
    std::vector<SweepBox> boxes_;      // items_ in that order, and a box at infinity at the end
    MovedColumns moved_;               // the same for what moved since the last sweep
    std::vector<Vec2> area_pos_;
    // By area: where what it lists stands in the world's lists.
    struct ListedSlots {
        const uint32_t* areas;
        uint32_t area_count;
        const uint32_t* bodies;
        uint32_t body_count;
    };
    std::vector<ListedSlots> listed_;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;  // (area, what it overlaps now)
    std::vector<uint32_t> found_, found_start_, fill_, found_end_;  // by area: what it found, and the room for it
    std::vector<uint32_t> entered_;
    std::vector<uint32_t> marks_;  // by id: scratch of comparing what an area lists with what it found
    std::vector<Change> exits_, enters_, sorted_changes_;
    std::vector<uint32_t> change_start_;
    uint32_t mark_ = 0;
};

}  // namespace eng
