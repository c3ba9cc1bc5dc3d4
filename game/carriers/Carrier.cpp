/*
 * Gives the damage carriers their shared body: child nodes, enemy searches, aiming of the look,
 * prefab data and a JSON dump. The constructor makes the named children first, because configure
 * later finds areas, timers, emitters and sounds by those names. Each physics step then runs the
 * kind's carrier_step, followed by a test that removes carriers far outside the terrain. Hits go
 * from an area to its owning Character, through the faction and health tests, and out as one
 * Send_Damage call. The field table from list_fields serves both configure, which writes through
 * it, and to_json, which reads through it.
 */
#include "game/carriers/Carrier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneTree.h"
#include "engine/io/ContentJson.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

namespace {

// The length must match exactly, and every entry must be a number. On failure the first part of
// out may already be overwritten, so callers may use it only after a true answer.
bool read_numbers(const nlohmann::json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// {"rect": [x, y, w, h]} or {"circle": [x, y, r]}
std::optional<eng::Shape2D> read_shape(const nlohmann::json& j) {
    float v[4];
    if (!j.is_object()) return std::nullopt;
    // Sizes of zero or less are refused, so [0, 0, 0, 8] gives no shape. With both keys present a
    // valid rect wins, and an invalid one falls through to the circle.
    if (j.contains("rect") && read_numbers(j["rect"], 4, v) && v[2] > 0 && v[3] > 0)
        return eng::Shape2D::box({v[0], v[1], v[2], v[3]});
    if (j.contains("circle") && read_numbers(j["circle"], 3, v) && v[2] > 0)
        return eng::Shape2D::circle({v[0], v[1]}, v[2]);
    return std::nullopt;
}

// Null stands both for a missing child and for a child of another type, so configure reports the
// two cases with the same message.
template <class T>
T* child_of_type(eng::Node& parent, const std::string& name) {
    return dynamic_cast<T*>(parent.find_child(name));
}

}  // namespace

// The child names are part of the prefab format: renaming "HitArea" or "DespawnTimer" breaks the
// data that addresses them. The sprite has to exist before a kind's constructor calls add_emitter,
// which reads its colour.
Carrier::Carrier(std::string name) : eng::KinematicBody(std::move(name)) {
    // Nothing detects the carrier's own body; it only meets terrain when a kind asks for it.
    collision_layer = 0;
    collision_mask = layers::Terrain;
    collide_terrain = false;
    shape = {-4, -4, 8, 8};

    sprite = make_child<eng::Sprite>("SpriteParticle");
    sprite->size = {12, 24};
    sprite->shape = eng::PlaceholderShape::Bolt;

    HitArea = make_child<eng::Area>("HitArea");
    HitArea->add_circle({0, 0}, 8);
    HitArea->collision_layer = layers::Carriers;
    HitArea->collision_mask = layers::HurtBox;
    HitArea->monitorable = false;
    HitArea->area_entered.connect(static_cast<eng::Node*>(this), [this](eng::Area* a) { on_area_entered(a); });

    // Nothing in this class starts the timer. Kinds start it when they explode, which leaves a
    // hidden carrier in the world long enough for its last sound and particles.
    DespawnTimer = make_child<eng::Timer>("DespawnTimer", 0.5, true);
    DespawnTimer->timeout.connect(static_cast<eng::Node*>(this), [this] { on_despawn(); });
}

Carrier::~Carrier() = default;

// The parameter order is proc, damage, weight, knockback, while Hit takes them in another order.
// All are doubles, so the compiler won't notice two swapped arguments.
void Carrier::set_coefficients(double proc, double damagemod, double weight, double knockback) {
    proccoef = proc;
    damagecoef = damagemod;
    weightcoef = weight;
    knockbackcoef = knockback;
}

void Carrier::Send_Damage(const Targets& targets) {
    Hit(targets, damage, damagecoef, knockbackcoef, weightcoef, proccoef);
}

// Climbs from the area's parent to the nearest Character above it, however deep the hurt box sits.
// The loop ends on a Character or on null, which is why the plain static_cast is enough. A null
// area gives null.
Character* Carrier::owner_of(const eng::Area* area) {
    eng::Node* n = area ? area->parent() : nullptr;
    while (n && !dynamic_cast<Character*>(n)) n = n->parent();
    return static_cast<Character*>(n);
}

bool Carrier::other_faction(const Character* c) const { return c && c->faction != faction; }

// A null Character is no enemy, so the result of owner_of can be passed straight in.
bool Carrier::is_enemy(const Character* c) const { return other_faction(c) && c->health > 0; }

// A Character with several hurt boxes appears several times among the overlaps, and the search
// through out keeps it to one entry and so to one hit.
Targets Carrier::enemies_in(const eng::Area* area) const {
    Targets out;
    if (!area) return out;
    for (eng::Area* a : area->overlapping_areas()) {
        Character* c = owner_of(a);
        if (is_enemy(c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

// Works in two passes: the physics world returns areas near each shape's bounding box, then the
// shapes themselves are compared. Outside a tree there is no physics world to ask, and the result
// is empty.
Targets Carrier::enemies_touching(const eng::Area* area) const {
    Targets out;
    if (!area || !tree()) return out;
    eng::Vec2 at = area->global_position();
    for (const auto& s : area->shapes) {
        eng::Rect2 bounds = s.bounds();
        // Shape bounds are relative to the area. A circle of radius 8 on an area at (100, 50) is
        // searched as the box from (92, 42) to (108, 58).
        bounds.pos += at;
        for (eng::Node* n : tree()->physics().query_rect(bounds, area->collision_mask, eng::RayAreas)) {
            auto* other = static_cast<eng::Area*>(n);
            Character* c = owner_of(other);
            // Skipping a Character already found saves the shape tests and also prevents
            // duplicates when several of this area's shapes touch it.
            if (!is_enemy(c) || std::find(out.begin(), out.end(), c) != out.end()) continue;
            // The box query also returns areas that only reach a corner of a circle's bounds, so a
            // real shape overlap is needed before the owner counts.
            for (const auto& t : other->shapes)
                if (eng::shapes_overlap(s, at, t, other->global_position())) {
                    out.push_back(c);
                    break;
                }
        }
    }
    return out;
}

void Carrier::face(eng::Vec2 direction) {
    // A zero vector has no direction, so the look keeps its last angle. Kinds rely on this when
    // they pass a velocity that has dropped to zero.
    if (direction.x == 0 && direction.y == 0) return;
    // The quarter turn makes up for a sprite that points up at rotation 0. Direction (1, 0) has
    // angle 0 and gives π/2, while (0, -1) has angle -π/2 and gives 0.
    rotation = direction.angle() + std::numbers::pi_v<float> / 2;
    apply_rotation();
}

// Only the sprite turns; the body and the hit area keep their orientation.
void Carrier::apply_rotation() {
    if (sprite) sprite->rotation = rotation;
}

bool Carrier::terrain_between(eng::Vec2 from, eng::Vec2 to) const {
    if (!tree()) return false;
    auto& world = tree()->physics();
    // The end point is tested by itself first, so a target inside solid terrain counts as blocked
    // whatever the ray reports.
    return world.is_solid_at(to) || world.intersect_ray(from, to, 0, eng::RayTerrain).has_value();
}

std::optional<float> Carrier::ground_below(eng::Vec2 point, float reach) const {
    if (!tree()) return std::nullopt;
    return tree()->physics().floor_below(point, reach);
}

// An emitter that starts switched off is made one-shot, to be fired as a single burst; one that
// starts on keeps running. The colours are taken from the sprite as it is now, and configure
// copies them again if the prefab changes the sprite.
eng::ParticleEmitter* Carrier::add_emitter(const std::string& name, bool emitting) {
    auto* e = make_child<eng::ParticleEmitter>(name);
    e->emitting = emitting;
    if (!emitting) e->one_shot = true;
    e->amount = 12;
    e->lifetime = 0.4;
    e->color_start = sprite->base_color;
    e->color_end = sprite->base_color.with_alpha(0);
    return e;
}

SoundNode* Carrier::add_sound(const std::string& name) {
    auto* s = make_child<SoundNode>(name, "", eng::SoundKind::Other);
    s->positional = true;
    return s;
}

void Carrier::fade_sound(SoundNode* s, double seconds) {
    if (!s) return;
    // Resetting to 0 dB gives every fade the same starting point, even when an earlier one left
    // the sound quieter.
    s->volume_db = 0;
    s->held = true;  // what is left of it ends with the carrier
    s->fade_to(-24, seconds);
}

// This is final so that no kind can lose the stage test; kinds put their movement in carrier_step.
// The test comes after the step and so sees the new position.
void Carrier::_physics_process(double dt) {
    carrier_step(dt);
    if (left_stage()) queue_free();
}

// Far beyond every tile nothing can be met any more: a carrier out there would
// fly on for good. The margin leaves room for what starts above the stage.
bool Carrier::left_stage() const {
    if (!tree()) return false;
    auto bounds = tree()->physics().terrain_bounds();
    // Without terrain there are no bounds to measure against, and the carrier is never removed on
    // this ground.
    if (!bounds) return false;
    // The margin is added on both sides, hence twice in the size. Terrain from (0, 0) to (1000,
    // 500) gives a reach from (-2000, -2000) to (3000, 2500).
    eng::Rect2 reach{bounds->pos - eng::Vec2{kStageMargin, kStageMargin},
                     bounds->size + eng::Vec2{2 * kStageMargin, 2 * kStageMargin}};
    return !reach.contains(global_position());
}

// The entries point into this object, so the list must not outlive it. An override calls its base
// first and then appends its own; a field missing here can be neither set by a prefab nor seen in
// the dump.
void Carrier::list_fields(std::vector<CarrierField>& out) {
    out.push_back({"proccoef", &proccoef});
    out.push_back({"damagecoef", &damagecoef});
    out.push_back({"weightcoef", &weightcoef});
    out.push_back({"knockbackcoef", &knockbackcoef});
    out.push_back({"damage", &damage});
    out.push_back({"faction", &faction});
}

// Applies each valid entry and adds a line to problems for the faults it detects, so one bad entry
// doesn't stop the rest. "sprite" must come before "particles": it recolours all emitters, and a
// particle colour applied earlier would be lost.
void Carrier::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("fields")) {
        std::vector<CarrierField> fields;
        list_fields(fields);
        if (!data["fields"].is_object()) problems.push_back("\"fields\" is not an object");
        else
            for (auto& item : data["fields"].items()) {
                const std::string& key = item.key();
                const nlohmann::json& v = item.value();
                auto it = std::find_if(fields.begin(), fields.end(), [&](const CarrierField& f) { return key == f.name; });
                if (it == fields.end()) {
                    problems.push_back("unknown field \"" + key + "\"");
                    continue;
                }
                // The pointer type held in the table decides which JSON type is accepted. On a
                // mismatch the member keeps its earlier value.
                bool ok = std::visit(
                    [&](auto* member) {
                        using V = std::remove_pointer_t<decltype(member)>;
                        // Flags need their own branch, as only true or false is accepted for them;
                        // a 1 is reported as the wrong type.
                        if constexpr (std::is_same_v<V, bool>) {
                            if (!v.is_boolean()) return false;
                            *member = v.get<bool>();
                        } else {
                            auto n = eng::json_number<V>(v, true);
                            if (!n) return false;
                            *member = *n;
                        }
                        return true;
                    },
                    it->value);
                if (!ok) problems.push_back("field \"" + key + "\" has the wrong type");
            }
    }
    if (data.contains("sprite")) {
        if (data["sprite"].is_object()) {
            sprite->configure(data["sprite"]);
            // Debris and trails take the carrier's colour unless "particles" says otherwise.
            for (auto& c : children())
                if (auto* e = dynamic_cast<eng::ParticleEmitter*>(c.get()))
                    e->color_start = sprite->base_color, e->color_end = sprite->base_color.with_alpha(0);
        } else {
            problems.push_back("\"sprite\" is not an object");
        }
    }
    if (data.contains("body")) {
        float v[4];
        // Width and height must be above 0; otherwise the body set by the constructor stays in
        // place.
        if (read_numbers(data["body"], 4, v) && v[2] > 0 && v[3] > 0) shape = {v[0], v[1], v[2], v[3]};
        else problems.push_back("\"body\" is not [x, y, w, h]");
    }
    // Runs fn over the named entries of one section. A missing section is fine and changes
    // nothing, while one that is not an object is reported once and skipped.
    auto each = [&](const char* key, auto&& fn) {
        if (!data.contains(key)) return;
        if (!data[key].is_object()) {
            problems.push_back(std::string("\"") + key + "\" is not an object");
            return;
        }
        for (auto& [name, v] : data[key].items()) fn(name, v);
    };
    // The given shape replaces all shapes the area had, so a prefab can't add a second one here.
    each("areas", [&](const std::string& name, const nlohmann::json& v) {
        auto* area = child_of_type<eng::Area>(*this, name);
        auto s = read_shape(v);
        if (!area) problems.push_back("no area \"" + name + "\"");
        else if (!s) problems.push_back("area \"" + name + "\" needs {\"rect\": [x, y, w, h]} or {\"circle\": [x, y, r]}");
        else area->shapes = {*s};
    });
    each("timers", [&](const std::string& name, const nlohmann::json& v) {
        auto* t = child_of_type<eng::Timer>(*this, name);
        // A rejected time leaves the timer's wait_time as its kind set it.
        if (!t) problems.push_back("no timer \"" + name + "\"");
        else if (!v.is_number() || v.get<double>() <= 0) problems.push_back("timer \"" + name + "\" needs seconds above 0");
        else t->wait_time = v.get<double>();
    });
    each("particles", [&](const std::string& name, const nlohmann::json& v) {
        auto* e = child_of_type<eng::ParticleEmitter>(*this, name);
        if (!e || !v.is_object()) {
            problems.push_back("no emitter \"" + name + "\"");
            return;
        }
        if (v.contains("color") && v["color"].is_string()) {
            // The end colour is always the start colour at zero alpha, so particles fade out
            // without changing hue.
            eng::Color c = eng::Color::from_hex(v["color"].get<std::string>(), e->color_start);
            e->color_start = c;
            e->color_end = c.with_alpha(0);
        }
        // Low values are raised instead of reported: an amount of 0 becomes 1, and a lifetime of 0
        // becomes 0.01 seconds.
        if (v.contains("amount") && v["amount"].is_number()) e->amount = std::max(1, v["amount"].get<int>());
        if (v.contains("lifetime") && v["lifetime"].is_number()) e->lifetime = std::max(0.01, v["lifetime"].get<double>());
        float r[2];
        if (v.contains("speed") && read_numbers(v["speed"], 2, r)) e->speed_min = r[0], e->speed_max = r[1];
        if (v.contains("size") && read_numbers(v["size"], 2, r)) e->size_start = r[0], e->size_end = r[1];
    });
    // A sound is its path, or {"path": path, "level": dB, "loop": true} (a
    // loop sounds for as long as the carrier lasts).
    each("sounds", [&](const std::string& name, const nlohmann::json& v) {
        auto* s = child_of_type<SoundNode>(*this, name);
        // An object without "path" is itself taken as the path, fails the string test below and is
        // reported there.
        const nlohmann::json& path = v.is_object() && v.contains("path") ? v["path"] : v;
        const bool level_ok = !v.is_object() || !v.contains("level") || v["level"].is_number();
        const bool loop_ok = !v.is_object() || !v.contains("loop") || v["loop"].is_boolean();
        // All parts are checked before the first assignment, so a faulty entry leaves the sound
        // wholly unchanged.
        if (!s || !path.is_string() || !level_ok || !loop_ok) {
            problems.push_back("no sound \"" + name +
                               "\", or its path is not a text, its level not a number or its loop not true or false");
            return;
        }
        s->stream = path.get<std::string>();
        if (v.is_object() && v.contains("level")) s->level_db = v["level"].get<float>();
        if (v.is_object() && v.contains("loop")) s->loop = v["loop"].get<bool>();
    });
    if (data.contains("light")) {
        const auto& l = data["light"];
        if (!l.is_object()) {
            problems.push_back("\"light\" is not an object");
        } else {
            // The light is made only when data asks for one, so light stays null on other
            // carriers. A second call adjusts the existing light and adds no other.
            if (!light) light = make_child<eng::Light2D>("Light");
            if (l.contains("radius") && l["radius"].is_number()) light->radius = l["radius"].get<float>();
            if (l.contains("color") && l["color"].is_string())
                light->color = eng::Color::from_hex(l["color"].get<std::string>(), light->color);
        }
    }
    if (data.contains("name") && data["name"].is_string()) set_name(data["name"].get<std::string>());
}

nlohmann::json Carrier::to_json() {
    nlohmann::json j;
    j["name"] = name();
    j["asset"] = assetpath;
    auto p = global_position();
    j["position"] = {p.x, p.y};
    j["velocity"] = {velocity.x, velocity.y};
    j["live"] = live;
    std::vector<CarrierField> fields;
    list_fields(fields);
    // Fields share the top level with the keys above, so a field called "live" or "name" would
    // overwrite that entry.
    for (auto& f : fields) std::visit([&](auto* m) { j[f.name] = *m; }, f.value);
    return j;
}

}  // namespace vethrim
