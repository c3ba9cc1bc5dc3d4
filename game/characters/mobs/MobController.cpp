/*
 * Binds a controller to the Character above it and then runs on that character's signals. _ready
 * stores the handle, without which the targeting and turning methods return early. The inputlock
 * flag links the stages: it starts set, is cleared when spawning ends or an attack is interrupted,
 * and is set again on disabling, which also starts the timer that frees the mob. Target_Check
 * chooses among the characters owners_in finds, configure fills fields, areas and parts from
 * prefab data, and call hands methods on to spawners and attached parts.
 */
#include "game/characters/mobs/MobController.h"

#include <algorithm>
#include <map>

#include "engine/core/SceneTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/mobs/MobSpawners.h"

namespace vethrim {

namespace {

// Takes [x, y, w, h] with a positive width and height. A flat box such as [0, 0, 0, 50] is refused
// after out has been written, so out may be used only when the answer is true.
bool read_rect(const nlohmann::json& j, eng::Rect2& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return out.size.x > 0 && out.size.y > 0;
}

nlohmann::json vec(eng::Vec2 v) { return {v.x, v.y}; }

// The map is a local static, so it exists at the first registration, even one made while other
// statics are still being initialised.
std::map<std::string, ControllerPartFactory>& controller_parts() {
    static std::map<std::string, ControllerPartFactory> classes;
    return classes;
}

}  // namespace

// Registering a class name a second time replaces the earlier factory.
void register_controller_part(const std::string& cls, ControllerPartFactory factory) {
    controller_parts()[cls] = std::move(factory);
}

MobController::MobController(std::string name) : eng::Node(std::move(name)) {
    DetectionBox = make_child<eng::Area>("DetectionBox");
    // The box spans 700 px to either side, 400 px up and 100 px down from the mob's origin, until
    // prefab data replaces it.
    DetectionBox->add_rect({-700, -400, 1400, 500});
    // Asked only when a detection is due: a wide box listing every hurt box every
    // step would cost more than all the chasing.
    DetectionBox->monitoring = false;
    DetectionBox->monitorable = false;
    DetectionBox->collision_mask = layers::HurtBox;
    AttackArea = make_child<eng::Area>("AttackArea");
    AttackArea->add_rect({-60, -70, 120, 70});
    AttackArea->monitorable = false;
    AttackArea->collision_mask = layers::HurtBox;
    DetectionTimer = make_child<eng::Timer>("DetectionTimer", 0.25, true);
    AttackCooldown = make_child<eng::Timer>("AttackCooldown", 1.0, true);
    AttackTimer = make_child<eng::Timer>("AttackTimer", 1.0, true);
    DeathTimer = make_child<eng::Timer>("DeathTimer", 5.0, true);
}

// Without a Character as parent nothing is connected and character() stays null, so the controller
// remains idle.
void MobController::_ready() {
    auto* c = dynamic_cast<Character*>(parent());
    if (!c) return;
    character_ = eng::Handle<Character>(c);
    if (auto* bar = find_child("HealthBar")) HealthBar = eng::Handle<eng::Node>(bar);
    c->endspawn.connect(this, [this] { Start_AI(); });
    c->statusbar.connect(this, [this](double maxhealth, double health) {
        if (auto* bar = HealthBar.get()) bar->call("Update_Status_HUD", {maxhealth, health});
    });
    c->buffUI.connect(this, [this](const std::string& key, int count) {
        if (auto* bar = HealthBar.get()) bar->call("Buff_Handler", {key, count});
    });
    c->disableAI.connect(this, [this](bool d) { Disable_AI(d); });
    c->charactersignals.connect(this, [this] { Connect_Nodes(); });
    c->attackinterrupt.connect(this, [this] { Manual_Attack_Interrupt(); });
    // Disable_AI starts this timer, so the mob is removed once the wait after its disabling is
    // over.
    DeathTimer->timeout.connect(this, [this] {
        if (Character* mob = character()) mob->queue_free();
    });
}

// A speed of zero or less also counts as 1, so callers can divide by the result.
double MobController::attack_speed() const {
    Character* c = character();
    return c && c->attackspeed > 0 ? c->attackspeed : 1.0;
}

Character* MobController::owner_of(const eng::Area* area) {
    return area ? dynamic_cast<Character*>(area->parent()) : nullptr;
}

// Lists each opposing character once, even when several of its areas or several shapes of this
// area match. The mob itself and members of its faction are left out, as are areas whose parent is
// not a Character.
std::vector<Character*> MobController::owners_in(const eng::Area& area) const {
    std::vector<Character*> out;
    Character* self = character();
    if (!self) return out;
    auto consider = [&](eng::Node* n) {
        Character* owner = owner_of(dynamic_cast<eng::Area*>(n));
        if (!owner || owner == self || owner->faction == self->faction) return;
        if (std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
    };
    // A detecting area already has its overlaps at hand. One with monitoring off, such as
    // DetectionBox, is looked up in the physics world instead, by the bounding box of each shape
    // shifted to the area's global position.
    if (area.is_detecting()) {
        for (eng::Area* a : area.overlapping_areas()) consider(a);
    } else if (tree() && !area.is_disabled()) {
        eng::Vec2 at = area.global_position();
        for (auto& s : area.shapes) {
            eng::Rect2 r = s.bounds();
            r.pos += at;
            for (eng::Node* n : tree()->physics().query_rect(r, area.collision_mask, eng::RayAreas)) consider(n);
        }
    }
    return out;
}

// Reads the overlaps AttackArea keeps itself, with no physics query as a fallback and no look at
// factions.
bool MobController::in_attack_area(const Character* c) const {
    if (!c) return false;
    for (eng::Area* a : AttackArea->overlapping_areas())
        if (owner_of(a) == c) return true;
    return false;
}

// With no target the nearest candidate is taken, and only that case answers true; switching from
// one target to another answers false.
bool MobController::Target_Check() {
    Character* self = character();
    if (!self) return false;
    eng::Vec2 at = self->global_position();
    auto candidates = owners_in(*DetectionBox);
    Character* current = target.get();
    if (!current) {
        Character* best = nullptr;
        float bestd = 0;
        for (Character* c : candidates) {
            float d = at.distance_to(c->global_position());
            if (!best || d < bestd) best = c, bestd = d;
        }
        if (best) target = eng::Handle<Character>(best);
        return best != nullptr;
    }
    for (Character* c : candidates) {
        if (c == current) continue;
        float d = at.distance_to(c->global_position());
        // A rival must be less than half as far away as the current target, which stops the mob
        // from wavering between two at similar distances. With the target at 400 px, one at 190
        // takes over and one at 210 does not; after that switch the next must be nearer than 95.
        if (d < 0.5f * at.distance_to(current->global_position())) current = c;
    }
    target = eng::Handle<Character>(current);
    return false;
}

// With spriteflip off the mob keeps its side. The early return for an unchanged side matters
// because the hit box is mirrored by negating its x: doing that twice for one turn would put it
// behind the mob.
bool MobController::face(float direction) {
    Character* c = character();
    if (!c || !spriteflip || direction == 0) return false;
    bool flip = direction < 0;
    if (c->sprite->flip_h == flip) return false;
    c->sprite->flip_h = flip;
    c->HitBox->position.x = -c->HitBox->position.x;
    on_turned(flip);
    return true;
}

// Only the height of the target's bufflocation is added, so the aim point stays on the target's
// own x. Without a target the character keeps its previous targetposition.
void MobController::Set_Parent_Target() {
    Character* c = character();
    Character* t = target.get();
    if (!c || !t) return;
    c->targetposition = t->global_position() + eng::Vec2{0, t->bufflocation.y};
}

// Gives control back at once, but restarts the attack cooldown, so the broken-off attack still
// costs its wait. The attack timer is stopped so that it does not run out for an attack that has
// ended.
void MobController::Manual_Attack_Interrupt() {
    inputlock = false;
    if (Character* c = character()) c->Attack_Interrupt();
    AttackCooldown->start();
    AttackTimer->stop();
}

// Works one way: false is ignored and does not wake the mob again. Clearing inputvector removes
// the last movement input, which would otherwise remain while the lock is set. The timeout event
// goes out last, when the lock is set and both attack timers are stopped.
void MobController::Disable_AI(bool disabled) {
    if (!disabled) return;
    AttackTimer->stop();
    AttackCooldown->stop();
    inputlock = true;
    if (Character* c = character()) c->inputvector = {};
    DeathTimer->start();
    events.manualattacktimeout.emit();
}

// Each bad entry adds a problem and leaves its default in place, and reading goes on, so one pass
// reports as many mistakes as it can. Keys that are absent change nothing.
void MobController::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("fields")) {
        const auto& fields = data["fields"];
        if (!fields.is_object()) {
            problems.push_back("controller \"fields\" is not an object");
        } else {
            for (auto& [key, value] : fields.items()) {
                FieldResult r = set_field(key, value);
                if (r == FieldResult::Unknown) problems.push_back("unknown controller field \"" + key + "\"");
                if (r == FieldResult::WrongType) problems.push_back("controller field \"" + key + "\" has the wrong type");
            }
        }
    }
    for (eng::Area* area : {DetectionBox, AttackArea}) {
        if (!data.contains(area->name())) continue;
        eng::Rect2 r;
        if (read_rect(data[area->name()], r))
            area->shapes = {eng::Shape2D::box(r)};
        else
            problems.push_back("\"" + area->name() + "\" is not [x, y, w, h]");
    }
    if (data.contains("parts")) {
        static const nlohmann::json none = nlohmann::json::array();
        // A value that is not a list is reported and then treated as an empty one, so the loop
        // below needs no case of its own.
        const auto& parts = data["parts"].is_array() ? data["parts"] : none;
        if (!data["parts"].is_array()) problems.push_back("\"parts\" is not a list");
        for (auto& part : parts) {
            std::string cls = part.is_object() && part.contains("class") && part["class"].is_string()
                                  ? part["class"].get<std::string>()
                                  : "";
            auto it = controller_parts().find(cls);
            if (it == controller_parts().end()) {
                problems.push_back(cls.empty() ? "a controller part needs a \"class\""
                                               : "unknown controller part class \"" + cls + "\"");
                continue;
            }
            // The part writes to a list of its own, so that each of its problems can be prefixed
            // with its class name.
            std::vector<std::string> own;
            auto node = it->second(part, own);
            for (auto& p : own) problems.push_back(cls + ": " + p);
            // The part becomes a child of the controller, and attached keeps only a handle to it.
            // List order is kept, and it decides which part is offered a call first.
            if (node) attached.emplace_back(add_child(std::move(node)));
        }
    }
    if (data.contains("AttackTimer")) {
        if (data["AttackTimer"].is_number() && data["AttackTimer"].get<double>() >= 0)
            AttackTimer->wait_time = data["AttackTimer"].get<double>();
        else
            problems.push_back("\"AttackTimer\" is not a duration");
    }
}

// A missing target is written as null and a missing character as a zero drive, so both keys are
// present in either case.
nlohmann::json MobController::to_json() const {
    nlohmann::json j;
    j["class"] = name();
    Character* t = target.get();
    j["target"] = t ? nlohmann::json(t->name()) : nlohmann::json(nullptr);
    Character* c = character();
    j["drive"] = vec(c ? c->inputvector : eng::Vec2{});
    j["attackcooldown"] = AttackCooldown->time_left();
    j["attackcooldownrunning"] = !AttackCooldown->is_stopped();
    j["attacktimer"] = AttackTimer->time_left();
    j["inputlock"] = inputlock;
    return j;
}

// Returns the first controller among the character's parts; handles that no longer lead to a node
// are passed over by the cast.
MobController* mob_controller(const Character& c) {
    for (auto& p : c.parts)
        if (auto* m = dynamic_cast<MobController*>(p.get())) return m;
    return nullptr;
}

// The first to accept a method ends the search: the mob's spawners, then the attached parts in
// order, then the base node. A part therefore does not receive a method that a spawner or an
// earlier part has already taken.
bool MobController::call(const std::string& method, const nlohmann::json& args) {
    if (Character* c = character(); c && call_mob_spawner(*c, method, args)) return true;
    for (auto& p : attached)
        if (eng::Node* n = p.get(); n && n->call(method, args)) return true;
    return eng::Node::call(method, args);
}

}  // namespace vethrim
