// Where a ground mob goes when walking straight at its target does not get it
// there: jump and fall points of the stage, and teleports between spawn paths.
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/characters/Character.h"
#include "game/characters/mobs/GroundAI.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// The nearest point whose height is within `band` of `at`, if the first one
// taken lies within `reach`; later ones replace it only by being nearer.
std::optional<eng::Vec2> nearest(const std::vector<eng::Vec2>& points, eng::Vec2 at, float band, float reach) {
    std::optional<eng::Vec2> best;
    float bestd = 0;
    for (eng::Vec2 p : points) {
        if (std::fabs(p.y - at.y) > band) continue;
        float d = at.distance_to(p);
        if (best ? d < bestd : d < reach) best = p, bestd = d;
    }
    return best;
}

// Whether the path leads to `goal`: level with it and reaching under it, give or
// take a few steps. A path across a gap from the target does not.
bool leads_to(const WorldNode& n, eng::Vec2 goal) {
    constexpr float kLevelBand = 64, kSideReach = 128;
    eng::Vec2 at = n.global_position();
    if (std::fabs(at.y - goal.y) > kLevelBand || n.curve.point_count() == 0) return false;
    float lo = INFINITY, hi = -INFINITY;
    for (eng::Vec2 p : n.curve.points()) lo = std::min(lo, at.x + p.x), hi = std::max(hi, at.x + p.x);
    return goal.x >= lo - kSideReach && goal.x <= hi + kSideReach;
}

}  // namespace

void GroundAI::navigate_to(eng::Vec2 point) {
    targetpositionoverride = true;
    overrideposition = point;
    overrideduration = 10;
}

void GroundAI::Jump_Navigation_Check() {
    Character* self = character();
    WorldMaster* w = world_of(this);
    if (!self || !w) return;
    eng::Vec2 at = self->global_position();
    auto node = nearest(w->jumpnodes, at, 256, 1500);
    if (!node) node = nearest(w->jumpnodes, at, INFINITY, 2500);
    if (!node) return;
    // Aim past the point, onto what it leads up to.
    navigate_to(*node + eng::Vec2{node->x > at.x ? 64.f : -64.f, 0});
}

void GroundAI::Fall_Navigation_Check() {
    Character* self = character();
    WorldMaster* w = world_of(this);
    if (!self || !w) return;
    if (auto node = nearest(w->fallnodes, self->global_position(), 128, 1500)) navigate_to(*node);
}

void GroundAI::Gen_Navigation_Check() {
    Character* self = character();
    if (!self) return;
    float dy = targetposition.y - self->global_position().y;
    if (dy < -256)
        Jump_Navigation_Check();
    else if (dy > 256)
        Fall_Navigation_Check();
    else
        targetpositionoverride = false;
}

void GroundAI::Teleport_Node_Select() {
    Character* self = character();
    Character* t = target.get();
    WorldMaster* w = world_of(this);
    if (!self || !t || !w) return;
    eng::Vec2 at = self->global_position();
    eng::Vec2 goal = t->global_position();
    // The path the mob stands on is never a replacement.
    WorldNode* own = nullptr;
    float ownd = 0;
    for (auto& h : w->spawnnodes) {
        WorldNode* n = h.get();
        if (!n || std::fabs(n->global_position().y - at.y) > 12) continue;
        float d = at.distance_to(n->global_position());
        if (!own || d < ownd) own = n, ownd = d;
    }
    bool grounded = t->is_on_floor();
    WorldNode* pick = nullptr;
    for (auto& h : w->spawnnodes) {
        WorldNode* n = h.get();
        if (!n) continue;
        eng::Vec2 p = n->global_position();
        bool level = std::fabs(p.y - goal.y) <= 64;
        if (!pick) {
            if (goal.distance_to(p) <= teleportdistance && (!grounded || level)) pick = n;
            continue;
        }
        if (n == own) continue;
        eng::Vec2 q = pick->global_position();
        bool nearer = grounded ? std::fabs(p.x - goal.x) < std::fabs(q.x - goal.x) && level
                               : goal.distance_to(p) < goal.distance_to(q);
        if (nearer) pick = n;
    }
    if (!pick) return;
    teleportnode = eng::Handle<WorldNode>(pick);
    // A path that does not lead to a grounded target would only send the mob off its
    // far end and back to teleport again: it goes to the target itself instead.
    teleporttotarget = grounded && !leads_to(*pick, goal);
    self->Teleporting_State();
    self->animation->play("TeleportStart");
}

void GroundAI::Teleport() {
    Character* self = character();
    if (!self) return;
    AttackCooldown->start(attackteleportcooldown);
    if (Character* t = target.get(); t && teleporttotarget)
        self->set_global_position(t->global_position());
    else if (WorldNode* n = teleportnode.get())
        self->set_global_position(n->random_point());
    teleporttotarget = false;
    self->animation->play("TeleportEnd");
}

void GroundAI::Teleport_to_Target() {
    Character* self = character();
    if (Character* t = target.get(); self && t) self->set_global_position(t->global_position());
}

void GroundAI::Manual_Teleport() {
    Character* self = character();
    if (!self) return;
    AttackCooldown->start(attackteleportcooldown);
    self->Teleporting_State();
    self->animation->play("TeleportStart");
}

}  // namespace vethrim
