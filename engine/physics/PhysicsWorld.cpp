#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/RayCast.h"
#include "engine/physics/StageBounds.h"
#include "engine/physics/TerrainNode.h"

namespace eng {

namespace {

template <class T>
bool erase_one(std::vector<T*>& v, const void* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

// Takes `item` off an area's list and its place beside it; `at` is where it is
// likely to stand.
template <class T>
bool unlist_overlap(std::vector<T*>& list, std::vector<uint32_t>& slots, const T* item, size_t at = 0) {
    auto it = at < list.size() && list[at] == item ? list.begin() + at : std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    slots.erase(slots.begin() + (it - list.begin()));
    list.erase(it);
    return true;
}

// Leaves a hole, so that a list being walked keeps its indices; `compact` closes it.
template <class T>
void unlist(std::vector<T*>& list, T* item, size_t index, bool& holes) {
    if (index < list.size() && list[index] == item) {
        list[index] = nullptr;
        holes = true;
    }
}

// Two boxes of the sweep, of one circle each: the bounds and then the circles,
// just as the sweep tests them.
template <class Box>
bool circles_meet(const Box& p, const Box& q) {
    if (!(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)) return false;
    const float r = p.radius + q.radius, dx = p.cx - q.cx, dy = p.cy - q.cy;
    return dx * dx + dy * dy < r * r;
}

// Two boxes of the sweep, of one shape each (a circle or a rectangle).
template <class Box>
bool single_shapes_meet(const Box& p, const Box& q) {
    using K = typename Box::Kind;
    if (p.kind == K::Circle && q.kind == K::Circle) return circles_meet(p, q);
    if (!(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)) return false;
    if (p.kind == K::Box && q.kind == K::Box) return true;
    if (p.kind == K::Box) return rect_overlaps_circle(p.rect(), {q.cx, q.cy}, q.radius);
    return rect_overlaps_circle(q.rect(), {p.cx, p.cy}, p.radius);
}

bool shape_hits_rect(const Area* a, Vec2 at, const Rect2& r) {
    Shape2D box = Shape2D::box(r);
    for (const Shape2D& s : a->shapes)
        if (shapes_overlap(s, at, box, {})) return true;
    return false;
}

}  // namespace

// --- registration -------------------------------------------------------------

void PhysicsWorld::add_terrain(TerrainNode* t) {
    if (std::find(terrains_.begin(), terrains_.end(), t) == terrains_.end()) terrains_.push_back(t);
}

void PhysicsWorld::remove_terrain(TerrainNode* t) { erase_one(terrains_, t); }

void PhysicsWorld::add_area(Area* a) {
    a->link_.world = this;
    a->link_.serial = next_serial_++;
    a->link_.index = areas_.size();
    areas_.push_back(a);
    ++registry_changes_;
}

void PhysicsWorld::add_body(KinematicBody* b) {
    b->link_.world = this;
    b->link_.serial = next_serial_++;
    b->link_.index = bodies_.size();
    bodies_.push_back(b);
    ++registry_changes_;
}

void PhysicsWorld::remove_area(Area* a) {
    if (!a->link_.serial) return;
    a->link_.serial = 0;
    ++registry_changes_;
    unlist(areas_, a, a->link_.index, holes_);
    // What it saw forgets it quietly: it is the one leaving.
    for (Area* other : a->areas_) erase_one(other->link_.monitored_by, a);
    for (KinematicBody* b : a->bodies_) erase_one(b->link_.monitored_by, a);
    a->areas_.clear();
    a->bodies_.clear();
    a->area_slots_.clear();
    a->body_slots_.clear();
    report_departure(a, a->link_.monitored_by, false);
    a->link_.world = nullptr;
}

void PhysicsWorld::remove_body(KinematicBody* b) {
    if (!b->link_.serial) return;
    b->link_.serial = 0;
    ++registry_changes_;
    unlist(bodies_, b, b->link_.index, holes_);
    report_departure(b, b->link_.monitored_by, true);
    b->link_.world = nullptr;
}

void PhysicsWorld::report_departure(Node* gone, std::vector<Area*>& monitored_by, bool body) {
    // The watchers' handlers may free more areas, so work from handles.
    std::vector<Handle<Area>> watchers(monitored_by.begin(), monitored_by.end());
    monitored_by.clear();
    for (auto& h : watchers) {
        Area* a = h.get();
        if (!a) continue;
        if (body) {
            auto* b = static_cast<KinematicBody*>(gone);
            if (unlist_overlap(a->bodies_, a->body_slots_, b)) a->body_exited.emit(b);
        } else {
            auto* other = static_cast<Area*>(gone);
            if (unlist_overlap(a->areas_, a->area_slots_, other)) a->area_exited.emit(other);
        }
    }
}

void PhysicsWorld::add_ray(RayCast* r) {
    r->index_ = rays_.size();
    rays_.push_back(r);
}

void PhysicsWorld::remove_ray(RayCast* r) {
    unlist(rays_, r, r->index_, holes_);
}

void PhysicsWorld::compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase(areas_, nullptr);
    std::erase(bodies_, nullptr);
    std::erase(rays_, nullptr);
    for (size_t i = 0; i < areas_.size(); ++i) areas_[i]->link_.index = i;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->link_.index = i;
    for (size_t i = 0; i < rays_.size(); ++i) rays_[i]->index_ = i;
    for (Area* a : areas_) {
        for (size_t k = 0; k < a->areas_.size(); ++k) a->area_slots_[k] = static_cast<uint32_t>(a->areas_[k]->link_.index);
        for (size_t k = 0; k < a->bodies_.size(); ++k) a->body_slots_[k] = static_cast<uint32_t>(a->bodies_[k]->link_.index);
    }
}

size_t PhysicsWorld::area_count() const {
    return static_cast<size_t>(std::count_if(areas_.begin(), areas_.end(), [](Area* a) { return a; }));
}

size_t PhysicsWorld::body_count() const {
    return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](KinematicBody* b) { return b; }));
}

// --- stepping -----------------------------------------------------------------

void PhysicsWorld::step(double) {
    if (stepping_) return;  // a handler stepping the world again would loop
    stepping_ = true;
    sync_terrain();
    keep_in_bounds();
    refresh_overlaps();
    // Rays see the world as it is once every handler has run.
    compact();
    for (size_t i = 0; i < rays_.size(); ++i)
        if (RayCast* r = rays_[i]; r && r->enabled) r->force_raycast_update();
    stepping_ = false;
}

namespace {

bool valid_box(const Rect2& r) {
    return std::isfinite(r.pos.x) && std::isfinite(r.pos.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y) && r.size.x > 0 && r.size.y > 0;
}

bool areas_touch(const Area* a, Vec2 at, const Area* b, Vec2 bt) {
    for (const Shape2D& s : a->shapes)
        for (const Shape2D& t : b->shapes)
            if (shapes_overlap(s, at, t, bt)) return true;
    return false;
}

}  // namespace

void PhysicsWorld::keep_in_bounds() {
    if (!bounds_) return;
    std::vector<Handle<KinematicBody>> fallen, risen;
    for (KinematicBody* b : bodies_) {
        if (!b) continue;
        Rect2 box = b->global_shape();
        if (b->collide_terrain) {
            if (box.left() < bounds_->left)
                b->position.x += bounds_->left - box.left();
            else if (box.right() > bounds_->right)
                b->position.x -= box.right() - bounds_->right;
        }
        if (box.top() > bounds_->bottom)
            fallen.emplace_back(b);
        else if (box.bottom() <= bounds_->top)
            risen.emplace_back(b);
    }
    // Handlers may move or free bodies, so the list is walked first.
    Handle<StageBounds> bounds(bounds_);
    for (auto& h : fallen)
        if (KinematicBody* b = h.get(); b && bounds) bounds->body_fell.emit(b);
    for (auto& h : risen)
        if (KinematicBody* b = h.get(); b && bounds) bounds->body_rose.emit(b);
}

void PhysicsWorld::refresh_overlaps() {
    compact();
    const size_t na = areas_.size(), nb = bodies_.size();
    // Items: areas 0..na-1, bodies na..na+nb-1. An item takes part when it can
    // detect (mask) or be detected (layer) by another; bodies only ever are detected.
    items_.clear();
    area_pos_.resize(na);
    listed_.resize(na);
    uint32_t layers = 0, masks = 0;
    for (size_t i = 0; i < na; ++i) {
        Area* a = areas_[i];
        const Vec2 at = area_pos_[i] = a->global_position();
        // Read now, beside the rest of the area, and left alone until the reports.
        listed_[i] = {a->area_slots_.data(), static_cast<uint32_t>(a->area_slots_.size()), a->body_slots_.data(),
                      static_cast<uint32_t>(a->body_slots_.size())};
        if (a->shapes.empty()) continue;
        Rect2 box = a->shapes.front().bounds();
        for (size_t k = 1; k < a->shapes.size(); ++k) box = box.merged(a->shapes[k].bounds());
        box.pos += at;
        const uint32_t layer = a->is_detectable() ? a->collision_layer : 0;
        const uint32_t mask = a->is_detecting() ? a->collision_mask : 0;
        if (!(layer || mask) || !valid_box(box)) continue;
        const Shape2D& s = a->shapes.front();
        const auto kind = a->shapes.size() > 1                 ? SweepBox::Shapes
                          : s.kind == Shape2D::Kind::Circle ? SweepBox::Circle
                                                              : SweepBox::Box;
        if (kind == SweepBox::Circle) {
            // Its box follows from the centre and radius, so that comparing circles needs only those.
            const float cx = s.center.x + at.x, cy = s.center.y + at.y, r = s.radius;
            items_.push_back({cx - r, cx + r, cy - r, cy + r, cx, cy, r, layer, mask, static_cast<uint32_t>(i), kind});
        } else {
            items_.push_back({box.left(), box.right(), box.top(), box.bottom(), s.center.x + at.x, s.center.y + at.y,
                              s.radius, layer, mask, static_cast<uint32_t>(i), kind});
        }
        layers |= layer;
        masks |= mask;
    }
    for (size_t j = 0; j < nb; ++j) {
        KinematicBody* b = bodies_[j];
        const Rect2 box = b->global_shape();
        if (b->collision_layer && valid_box(box)) {
            items_.push_back({box.left(), box.right(), box.top(), box.bottom(), 0, 0, 0, b->collision_layer, 0,
                              static_cast<uint32_t>(na + j), SweepBox::Box});
            layers |= b->collision_layer;
        }
    }
    // What no mask meets and what meets no layer only lengthens the sweep.
    std::erase_if(items_, [&](const SweepBox& it) { return !(it.layer & masks) && !(it.mask & layers); });
    marks_.resize(na + nb);
    exits_.clear();
    enters_.clear();
    const bool same_items = last_items_.size() == items_.size() &&
                            std::equal(items_.begin(), items_.end(), last_items_.begin(),
                                       [](const SweepBox& p, const SweepBox& q) { return p.id == q.id; });
    if (same_items && overlaps_known()) {
        find_changes(na);
    } else {
        find_overlaps(na, same_items);
    }
    last_items_.swap(items_);
    // Reports are told area by area in registration order.
    order_by_area(exits_);
    order_by_area(enters_);
    const uint64_t swept_at = registry_changes_;
    settled_at_ = emit_changes() ? swept_at : 0;
}

bool PhysicsWorld::overlaps_known() const {
    // Nothing came or went, every item sees and is seen as before, and each is
    // one shape, which its box describes whole: then what overlapped at the last
    // sweep follows from the last boxes, and the lists hold exactly that.
    if (settled_at_ != registry_changes_) return false;
    for (size_t k = 0; k < items_.size(); ++k) {
        const SweepBox &now = items_[k], &then = last_items_[k];
        if (now.layer != then.layer || now.mask != then.mask || now.kind == SweepBox::Shapes ||
            then.kind == SweepBox::Shapes)
            return false;
    }
    return true;
}

void PhysicsWorld::sort_order(bool same_items) {
    const size_t n = lefts_.size();
    // Places in items_ follow the ids, so they break ties between equal left edges.
    auto before = [this](uint32_t p, uint32_t q) {
        const float lp = lefts_[p], lq = lefts_[q];
        return lp < lq || (lp == lq && p < q);
    };
    if (same_items && order_.size() == n) {
        // Things move little in a step: an insertion sort of the last order is nearly free.
        for (size_t k = 1; k < n; ++k) {
            const uint32_t v = order_[k];
            size_t j = k;
            for (; j > 0 && before(v, order_[j - 1]); --j) order_[j] = order_[j - 1];
            order_[j] = v;
        }
    } else {
        order_.resize(n);
        for (size_t k = 0; k < n; ++k) order_[k] = static_cast<uint32_t>(k);
        std::sort(order_.begin(), order_.end(), before);
    }
}

bool PhysicsWorld::boxes_touch(const SweepBox& p, const SweepBox& q) const {
    if (p.kind != SweepBox::Shapes && q.kind != SweepBox::Shapes) return single_shapes_meet(p, q);
    // An area of several shapes; the other is an area or a body (one rectangle).
    const size_t na = areas_.size();
    if (p.id < na && q.id < na) return areas_touch(areas_[p.id], area_pos_[p.id], areas_[q.id], area_pos_[q.id]);
    if (p.id < na) return shape_hits_rect(areas_[p.id], area_pos_[p.id], q.rect());
    return shape_hits_rect(areas_[q.id], area_pos_[q.id], p.rect());
}

void PhysicsWorld::find_overlaps(size_t na, bool same_items) {
    // Sweep and prune along x: a side-scrolling stage is wide and low, so the
    // items whose spans start inside one's span are nearly all real neighbours.
    const size_t n = items_.size();
    lefts_.resize(n);
    for (size_t k = 0; k < n; ++k) lefts_[k] = items_[k].left;
    sort_order(same_items);
    boxes_.resize(n + 1);
    for (size_t k = 0; k < n; ++k) boxes_[k] = items_[order_[k]];
    boxes_[n].left = std::numeric_limits<float>::infinity();  // ends every sweep
    const SweepBox* box = boxes_.data();
    // Tells emit(area, other) of every pair where the area sees the other, and
    // done(k) once nothing more can be found for box[k].
    auto sweep = [&](auto&& emit, auto&& done) {
        for (size_t k = 0; k < n; ++k) {
            const SweepBox& p = box[k];
            for (size_t m = k + 1; box[m].left < p.right; ++m) {
                const SweepBox& q = box[m];
                const bool p_sees_q = (p.mask & q.layer) != 0, q_sees_p = (q.mask & p.layer) != 0;
                if ((!p_sees_q && !q_sees_p) || !(p.top < q.bottom && q.top < p.bottom && p.left < q.right)) continue;
                // Overlap is symmetric, so one exact test serves both directions.
                if (p.kind == SweepBox::Circle && q.kind == SweepBox::Circle) {  // the crowd's usual case
                    const float r = p.radius + q.radius, dx = p.cx - q.cx, dy = p.cy - q.cy;
                    if (!(dx * dx + dy * dy < r * r)) continue;
                } else if (!boxes_touch(p, q))
                    continue;
                if (p_sees_q) emit(p.id, q.id);
                if (q_sees_p) emit(q.id, p.id);
            }
            done(k);
        }
    };
    // What area i found ends up in found_ from found_start_[i] to fill_[i]. With the
    // same items as last step, each area's run is sized from what it found then, with
    // room to spare, laid out in sweep order, so that the runs being written lie
    // together, and written straight away; the sweep meets an item last in its
    // own turn, so an area is compared with what it lists at once, while what it
    // found is still at hand. Only when a run overflows is the sweep done again
    // into pairs, grouped by a counting sort.
    if (same_items && found_start_.size() == na && fill_.size() == na && found_end_.size() == na) {
        for (size_t i = 0; i < na; ++i) {
            found_end_[i] = fill_[i] - found_start_[i];  // what it found last step
            found_start_[i] = fill_[i] = 0;
        }
        uint32_t total = 0;
        for (size_t k = 0; k < n; ++k) {
            const uint32_t id = box[k].id;
            if (id >= na) continue;
            const uint32_t had = found_end_[id];
            found_start_[id] = fill_[id] = total;
            found_end_[id] = total += had + had / 4 + 4;
        }
        found_.resize(total);
        uint32_t* fill = fill_.data();
        const uint32_t* limit = found_end_.data();
        uint32_t* found = found_.data();
        bool overflow = false;
        sweep(
            [&](uint32_t area, uint32_t other) {
                uint32_t& f = fill[area];
                if (f < limit[area]) found[f] = other;
                ++f;
            },
            [&](size_t k) {
                // What an area a few places on lists is fetched while this one is compared.
                if (k + 3 < n && box[k + 3].id < na) __builtin_prefetch(listed_[box[k + 3].id].areas);
                const uint32_t id = box[k].id;
                if (id >= na || overflow) return;
                if (fill[id] > limit[id]) overflow = true;
                else collect_changes(id);
            });
        if (!overflow) {
            // Areas left out of the sweep (items_ are in id order) lose what they list.
            for (size_t i = 0, next = 0; i < na; ++i)
                if (next < n && items_[next].id == i) ++next;
                else collect_changes(i);
            return;
        }
        exits_.clear();
        enters_.clear();
    }
    size_t pairs = 0;
    sweep(
        [&](uint32_t area, uint32_t other) {
            if (pairs == pairs_.size()) pairs_.resize(2 * pairs_.size() + 64);
            pairs_[pairs++] = {area, other};
        },
        [](size_t) {});
    found_start_.assign(na, 0);
    found_end_.assign(na, 0);
    uint32_t* start = found_start_.data();
    uint32_t* end = found_end_.data();
    const std::pair<uint32_t, uint32_t>* pair = pairs_.data();
    for (size_t k = 0; k < pairs; ++k) ++end[pair[k].first];
    for (size_t i = 0, total = 0; i < na; ++i) start[i] = static_cast<uint32_t>(total), total += end[i];
    found_.resize(pairs);
    fill_ = found_start_;
    uint32_t* fill = fill_.data();
    uint32_t* found = found_.data();
    for (size_t k = 0; k < pairs; ++k) found[fill[pair[k].first]++] = pair[k].second;
    found_end_ = fill_;
    for (size_t i = 0; i < na; ++i) collect_changes(i);
}

void PhysicsWorld::MovedColumns::resize(size_t n) {
    for (auto* v : {&left, &right}) v->resize(n);
    for (int w = 0; w < 2; ++w)
        for (auto* v : {&cx[w], &cy[w], &radius[w]}) v->resize(n);
    general.resize(n);
    place.resize(n);
}

namespace {

// Four lanes at once; the compiler maps them onto the machine's vectors.
using Floats4 = float __attribute__((vector_size(16)));
using Masks4 = int32_t __attribute__((vector_size(16)));  // -1 where true

template <class V, class T>
V load4(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
Floats4 all4(float x) { return Floats4{x, x, x, x}; }
bool any4(Masks4 m) {
    uint64_t halves[2];
    std::memcpy(halves, &m, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// One circle of the sweep, in every lane, against four in columns: what
// circles_meet tells of each pair.
struct CircleIn4 {
    Floats4 l, r, t, b, cx, cy, radius;
};
struct CircleColumns {
    const float *cx, *cy, *radius;
};
[[gnu::always_inline]] inline Masks4 circles_meet4(const CircleIn4& p, const CircleColumns& q, size_t j) {
    const Floats4 qx = load4<Floats4>(q.cx + j), qy = load4<Floats4>(q.cy + j), qr = load4<Floats4>(q.radius + j);
    const Floats4 rr = p.radius + qr, dx = p.cx - qx, dy = p.cy - qy;
    return (p.l < qx + qr) & (qx - qr < p.r) & (p.t < qy + qr) & (qy - qr < p.b) & (dx * dx + dy * dy < rr * rr);
}

}  // namespace

void PhysicsWorld::find_changes(size_t na) {
    // The lists hold what overlapped at the last sweep, so only the pairs whose
    // overlap began or ended since need telling: sweep the spans covering both
    // places of each item and compare the pair then and now.
    const size_t n = items_.size();
    lefts_.resize(n);
    for (size_t k = 0; k < n; ++k) lefts_[k] = std::min(items_[k].left, last_items_[k].left);
    sort_order(true);
    MovedColumns& c = moved_;
    // Past the end, spans at infinity end every sweep, and four lanes read past the last item.
    constexpr size_t kPadding = 8;
    c.resize(n + kPadding);
    for (size_t k = 0; k < n; ++k) {
        const uint32_t i = order_[k];
        const SweepBox* box[2] = {&items_[i], &last_items_[i]};
        c.left[k] = lefts_[i];
        c.right[k] = std::max(box[0]->right, box[1]->right);
        for (int w = 0; w < 2; ++w) c.cx[w][k] = box[w]->cx, c.cy[w][k] = box[w]->cy, c.radius[w][k] = box[w]->radius;
        c.general[k] = box[0]->kind == SweepBox::Circle && box[1]->kind == SweepBox::Circle ? 0 : -1;
        c.place[k] = i;
    }
    std::fill(c.left.begin() + static_cast<ptrdiff_t>(n), c.left.end(), std::numeric_limits<float>::infinity());
    auto tell = [&](uint32_t area, uint32_t other, bool began) {
        const Change ch = other < na ? Change{area, other, 0, false} : Change{area, static_cast<uint32_t>(other - na), 0, true};
        (began ? enters_ : exits_).push_back(ch);
    };
    for (size_t k = 0; k < n; ++k) {
        const float span_right = c.right[k];
        const SweepBox &p_now = items_[c.place[k]], &p_then = last_items_[c.place[k]];
        // What changed between the item at k and the one at m: `began` when known, else tested here.
        auto consider = [&](size_t m, std::optional<bool> began) {
            const SweepBox &q_now = items_[c.place[m]], &q_then = last_items_[c.place[m]];
            const bool p_sees_q = (p_now.mask & q_now.layer) != 0, q_sees_p = (q_now.mask & p_now.layer) != 0;
            if (!p_sees_q && !q_sees_p) return;
            if (!began) {
                const bool now = single_shapes_meet(p_now, q_now);
                if (now == single_shapes_meet(p_then, q_then)) return;
                began = now;
            }
            if (p_sees_q) tell(p_now.id, q_now.id, *began);
            if (q_sees_p) tell(q_now.id, p_now.id, *began);
        };
        if (c.general[k]) {
            for (size_t m = k + 1; c.left[m] < span_right; ++m) consider(m, std::nullopt);
            continue;
        }
        CircleIn4 p[2];
        CircleColumns q[2];
        for (int w = 0; w < 2; ++w) {
            const SweepBox& at = w ? p_then : p_now;
            p[w] = {all4(at.left), all4(at.right), all4(at.top), all4(at.bottom), all4(at.cx), all4(at.cy), all4(at.radius)};
            q[w] = {c.cx[w].data(), c.cy[w].data(), c.radius[w].data()};
        }
        const Floats4 right4 = all4(span_right);
        for (size_t j = k + 1; c.left[j] < span_right; j += 4) {
            const Masks4 now = circles_meet4(p[0], q[0], j);
            const Masks4 general = load4<Masks4>(c.general.data() + j);
            const Masks4 todo = (load4<Floats4>(c.left.data() + j) < right4) & ((now ^ circles_meet4(p[1], q[1], j)) | general);
            if (!any4(todo)) continue;
            for (int lane = 0; lane < 4; ++lane)
                if (todo[lane]) consider(j + lane, general[lane] ? std::nullopt : std::optional<bool>(now[lane] != 0));
        }
    }
    // An exit is told where the partner stands in the area's list, as a full
    // comparison tells it.
    for (Change& c : exits_) {
        const Area* a = areas_[c.area];
        const std::vector<uint32_t>& slots = c.body ? a->body_slots_ : a->area_slots_;
        c.at = static_cast<uint32_t>(std::find(slots.begin(), slots.end(), c.other) - slots.begin());
    }
    // What the next full comparison would size its room from is out of date.
    found_start_.clear();
}

void PhysicsWorld::order_by_area(std::vector<Change>& changes) {
    // A counting sort by area, then each area's own: areas before bodies, exits
    // in list order, enters in registration order. Grouped, the second sort
    // moves reports only among an area's few, and none when they came in order.
    const size_t na = areas_.size();
    change_start_.assign(na + 1, 0);
    for (const Change& c : changes) ++change_start_[c.area + 1];
    for (size_t i = 0; i < na; ++i) change_start_[i + 1] += change_start_[i];
    sorted_changes_.resize(changes.size());
    for (const Change& c : changes) sorted_changes_[change_start_[c.area]++] = c;
    changes.swap(sorted_changes_);
    auto before = [](const Change& p, const Change& q) {
        if (p.area != q.area) return p.area < q.area;
        if (p.body != q.body) return q.body;
        return p.at != q.at ? p.at < q.at : p.other < q.other;
    };
    for (size_t k = 1; k < changes.size(); ++k) {
        if (!before(changes[k], changes[k - 1])) continue;
        const Change v = changes[k];
        size_t j = k;
        for (; j > 0 && before(v, changes[j - 1]); --j) changes[j] = changes[j - 1];
        changes[j] = v;
    }
}

void PhysicsWorld::collect_changes(size_t index) {
    const ListedSlots& listed_slots = listed_[index];
    const uint32_t na = static_cast<uint32_t>(areas_.size());
    const std::span<const uint32_t> found(found_.data() + found_start_[index], found_.data() + fill_[index]);
    const uint32_t self = static_cast<uint32_t>(index);
    if (mark_ > std::numeric_limits<uint32_t>::max() - 2) {
        std::fill(marks_.begin(), marks_.end(), 0);
        mark_ = 0;
    }
    // Mark what overlaps now; whatever it lists without the mark has left. What
    // it lists is marked again as listed, so that whatever keeps the first mark
    // has entered. The lists hold only registered areas and bodies.
    uint32_t* marks = marks_.data();
    const uint32_t now = ++mark_, listed = ++mark_;
    for (uint32_t id : found) marks[id] = now;
    const uint32_t* slots = listed_slots.areas;
    for (uint32_t k = 0; k < listed_slots.area_count; ++k) {
        uint32_t& m = marks[slots[k]];
        if (m != now) exits_.push_back({self, slots[k], k, false});
        m = listed;
    }
    slots = listed_slots.bodies;
    for (uint32_t k = 0; k < listed_slots.body_count; ++k) {
        uint32_t& m = marks[na + slots[k]];
        if (m != now) exits_.push_back({self, slots[k], k, true});
        m = listed;
    }
    // Enters are told in registration order.
    entered_.clear();
    for (uint32_t id : found)
        if (marks[id] == now) entered_.push_back(id);
    std::sort(entered_.begin(), entered_.end());
    for (uint32_t id : entered_) enters_.push_back(id < na ? Change{self, id, 0, false} : Change{self, id - na, 0, true});
}

bool PhysicsWorld::emit_changes() {
    // Each change is applied as it is reported, so a handler that frees a
    // partner (or itself) finds the lists as the reports so far describe them.
    // Until the next compact a place in the lists keeps its area or body, or
    // is emptied when that one leaves the world.
    auto exits = std::move(exits_);
    auto enters = std::move(enters_);
    bool told_all = true;
    auto drop = [&told_all] { told_all = false; };
    // An area's exits were collected in list order: each one taken off moves the
    // next one place forward, unless a handler changed the list meanwhile.
    uint32_t area = std::numeric_limits<uint32_t>::max(), taken[2] = {};
    // Fetched ahead: the partner's list of watchers, two exits on, and the partner
    // itself four on, so that reading where the first stands does not wait.
    auto watchers_of = [&](const Change& c) -> const void* {
        if (c.body) return bodies_[c.other] ? bodies_[c.other]->link_.monitored_by.data() : nullptr;
        return areas_[c.other] ? areas_[c.other]->link_.monitored_by.data() : nullptr;
    };
    for (size_t e = 0; e < exits.size(); ++e) {
        const Change& c = exits[e];
        if (e + 4 < exits.size()) {
            const Change& later = exits[e + 4];
            __builtin_prefetch(later.body ? static_cast<const void*>(bodies_[later.other]) : areas_[later.other]);
        }
        if (e + 2 < exits.size()) __builtin_prefetch(watchers_of(exits[e + 2]));
        if (c.area != area) area = c.area, taken[0] = taken[1] = 0;
        Area* a = areas_[c.area];
        if (!a) {
            drop();
            continue;
        }
        uint32_t& before = taken[c.body];
        const uint32_t at = c.at - before;
        if (c.body) {
            KinematicBody* b = bodies_[c.other];
            if (!b || !unlist_overlap(a->bodies_, a->body_slots_, b, at)) {
                drop();
                continue;
            }
            ++before;
            erase_one(b->link_.monitored_by, a);
            a->body_exited.emit(b);
        } else {
            Area* o = areas_[c.other];
            if (!o || !unlist_overlap(a->areas_, a->area_slots_, o, at)) {
                drop();
                continue;
            }
            ++before;
            erase_one(o->link_.monitored_by, a);
            a->area_exited.emit(o);
        }
    }
    for (const Change& c : enters) {
        Area* a = areas_[c.area];
        if (!a || !a->is_detecting()) {
            drop();
            continue;
        }
        if (c.body) {
            KinematicBody* b = bodies_[c.other];
            if (!b) {
                drop();
                continue;
            }
            a->bodies_.push_back(b);
            a->body_slots_.push_back(c.other);
            b->link_.monitored_by.push_back(a);
            a->body_entered.emit(b);
        } else {
            Area* o = areas_[c.other];
            if (!o || !o->is_detectable()) {
                drop();
                continue;
            }
            a->areas_.push_back(o);
            a->area_slots_.push_back(c.other);
            o->link_.monitored_by.push_back(a);
            a->area_entered.emit(o);
        }
    }
    // Hand the memory back for the next step.
    exits.clear();
    enters.clear();
    exits_ = std::move(exits);
    enters_ = std::move(enters);
    return told_all;
}

// --- queries ------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::intersect_ray(Vec2 from, Vec2 to, uint32_t mask, uint32_t targets,
                                                  std::span<const Node* const> exceptions) const {
    std::optional<RayHit> best;
    if (targets & RayTerrain) {
        best = ray_terrain(from, to, exceptions);
    }
    const Vec2 d = to - from;
    const Rect2 span{std::min(from.x, to.x), std::min(from.y, to.y), std::fabs(d.x), std::fabs(d.y)};
    auto near_span = [&](const Rect2& r) {
        return r.left() <= span.right() && span.left() <= r.right() && r.top() <= span.bottom() &&
               span.top() <= r.bottom();
    };
    auto consider = [&](Node* n, const SegmentHit& h) {
        if (!best || h.t < best->fraction) best = RayHit{n, from + d * h.t, h.normal, h.t};
    };
    if (targets & RayAreas) {
        for (Area* a : areas_) {
            if (!a || !a->is_detectable() || !(a->collision_layer & mask) || excepted(exceptions, a)) continue;
            if (!near_span(a->global_bounds())) continue;
            Vec2 at = a->global_position();
            for (const Shape2D& s : a->shapes)
                if (auto h = segment_shape(from, d, s, at)) consider(a, *h);
        }
    }
    if (targets & RayBodies) {
        for (KinematicBody* b : bodies_) {
            if (!b || !(b->collision_layer & mask) || excepted(exceptions, b)) continue;
            Rect2 r = b->global_shape();
            if (!near_span(r)) continue;
            if (auto h = segment_rect(from, d, r)) consider(b, *h);
        }
    }
    return best;
}

std::vector<Node*> PhysicsWorld::query_rect(const Rect2& r, uint32_t mask, uint32_t targets) const {
    std::vector<Node*> out;
    if (targets & RayAreas)
        for (Area* a : areas_)
            if (a && a->is_detectable() && (a->collision_layer & mask) && shape_hits_rect(a, a->global_position(), r))
                out.push_back(a);
    if (targets & RayBodies)
        for (KinematicBody* b : bodies_)
            if (b && (b->collision_layer & mask) && b->global_shape().intersects(r)) out.push_back(b);
    return out;
}

}  // namespace eng
