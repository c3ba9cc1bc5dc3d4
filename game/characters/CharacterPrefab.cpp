// Building a character from its prefab JSON, and its state for the dump.
#include <algorithm>
#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/JsonValues.h"
#include "engine/io/Assets.h"
#include "engine/io/ContentJson.h"
#include "game/characters/Character.h"
#include "game/characters/SpriteSheet.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/PlayerClasses.h"

namespace vethrim {

namespace {

using Field = std::variant<double Character::*, int Character::*, bool Character::*, eng::Vec2 Character::*>;
// A NamedField ties a JSON key to a member pointer. The variant alternative held by the pointer
// carries the member's type, so set_field and get_field choose the conversion from it and no
// separate type tag has to be kept in step.
struct NamedField {
    const char* name;
    Field field;
};

// Every field an asset may set.
const std::vector<NamedField>& base_fields() {
    using C = Character;
    // Built once, on the first call. Both configure and to_json walk this table, so an entry added
    // here becomes settable from an asset and visible in the dump at the same time. A type outside
    // the four alternatives of Field needs a new alternative and a branch in set_field.
    static const std::vector<NamedField> f{
        {"baseexperience", &C::baseexperience}, {"basedamage", &C::basedamage},
        {"basearmorpiercingdamage", &C::basearmorpiercingdamage}, {"basehealth", &C::basehealth},
        {"basearmor", &C::basearmor}, {"baseresistance", &C::baseresistance}, {"baseweight", &C::baseweight},
        {"baseknockback", &C::baseknockback}, {"basecritchance", &C::basecritchance},
        {"basecritdamage", &C::basecritdamage}, {"basehealthregen", &C::basehealthregen},
        {"basehealthsteal", &C::basehealthsteal}, {"basehealthonhit", &C::basehealthonhit},
        {"basebleedchance", &C::basebleedchance}, {"baseburnchance", &C::baseburnchance},
        {"basepoisonchance", &C::basepoisonchance}, {"basefreezechance", &C::basefreezechance},
        {"basecripplechance", &C::basecripplechance}, {"bufflocation", &C::bufflocation},
        {"buffsize", &C::buffsize}, {"playerinput", &C::playerinput}, {"AIinput", &C::AIinput},
        {"staticbody", &C::staticbody}, {"airbornemovement", &C::airbornemovement}, {"debugmode", &C::debugmode},
        {"basemovementspeed", &C::basemovementspeed}, {"spawnoffset", &C::spawnoffset},
        {"fallingdeath", &C::fallingdeath}, {"basejumpspeed", &C::basejumpspeed}, {"faction", &C::faction},
        {"testdiseasedelite", &C::testdiseasedelite}, {"testeruptingelite", &C::testeruptingelite},
        {"testcommanderelite", &C::testcommanderelite}, {"testarmoredelite", &C::testarmoredelite},
        {"worldmasterslavecharacter", &C::worldmasterslavecharacter},
        // Motion numbers that are asset data too.
        {"basejumps", &C::basejumps}, {"gravity", &C::gravity}, {"stepheight", &C::stepheight}, {"basehealthregendelay", &C::basehealthregendelay},
    };
    return f;
}

// What the state dump shows beside the base fields.
const std::vector<NamedField>& state_fields() {
    using C = Character;
    // Read by to_json alone. Since configure doesn't search this table, an asset that sets
    // "health" or "damage" gets an "unknown field" problem; those values are derived from the base
    // fields.
    static const std::vector<NamedField> f{
        {"maxhealth", &C::maxhealth}, {"health", &C::health}, {"damage", &C::damage}, {"armor", &C::armor},
        {"armorpiercingdamage", &C::armorpiercingdamage}, {"resistance", &C::resistance},
        {"attackspeed", &C::attackspeed}, {"movementspeedmodifier", &C::movementspeedmodifier},
        {"critchance", &C::critchance}, {"critdamage", &C::critdamage}, {"doublecritchance", &C::doublecritchance},
        {"dodgechance", &C::dodgechance}, {"weight", &C::weight}, {"knockback", &C::knockback},
        {"hitweightmodifier", &C::hitweightmodifier}, {"knockbackinput", &C::knockbackinput},
        {"healthregen", &C::healthregen}, {"healthregendelay", &C::healthregendelay},
        {"healthsteal", &C::healthsteal}, {"healthonhit", &C::healthonhit}, {"healthstep", &C::healthstep},
        {"damagestep", &C::damagestep}, {"experience", &C::experience}, {"experiencebonus", &C::experiencebonus},
        {"boss", &C::boss}, {"playerlevel", &C::playerlevel}, {"jumps", &C::jumps}, {"maxjumps", &C::maxjumps},
        {"jumpspeed", &C::jumpspeed}, {"statelock", &C::statelock}, {"movementinputlock", &C::movementinputlock},
        {"inputvector", &C::inputvector}, {"skillcooldownmodifier", &C::skillcooldownmodifier},
        {"stackmodifier", &C::stackmodifier}, {"bleedchance", &C::bleedchance}, {"burnchance", &C::burnchance},
        {"poisonchance", &C::poisonchance}, {"freezechance", &C::freezechance},
        {"cripplechance", &C::cripplechance}, {"burndamage", &C::burndamage},
        {"meleedamageboost", &C::meleedamageboost}, {"rangeddamageboost", &C::rangeddamageboost},
    };
    return f;
}

// A brace list of two numbers becomes a JSON array, so a vector is dumped as [x, y].
nlohmann::json vec(eng::Vec2 v) { return {v.x, v.y}; }

using eng::read_vec;

// Accepts exactly four numbers, with width and height above zero: [-8, -30, 16, 30] passes, [0, 0,
// 0, 10] does not. The size test runs after the assignment, so out may have changed although the
// result is false; callers must use it only on true.
bool read_rect(const nlohmann::json& j, eng::Rect2& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return out.size.x > 0 && out.size.y > 0;
}

// Returns false when the JSON value doesn't suit the member's type, which configure turns into a
// problem message. Booleans are strict: 1 is not taken for true.
bool set_field(Character& c, const Field& f, const nlohmann::json& v) {
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_reference_t<decltype(c.*member)>;
            // The lambda is instantiated once for each alternative of Field, so the branches must
            // be if constexpr: a plain if would also have to compile the bool assignment for a
            // Vec2 member.
            if constexpr (std::is_same_v<T, bool>) {
                if (!v.is_boolean()) return false;
                c.*member = v.get<bool>();
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
                // The number is tested before it is stored, so a rejected value leaves the member
                // at what it held before.
                auto n = eng::json_number<T>(v, true);
                if (!n) return false;
                c.*member = *n;
            } else {
                return read_vec(v, c.*member);
            }
            return true;
        },
        f);
}

// The reverse of set_field. The explicit json return type lets the branches agree although they
// yield different types.
nlohmann::json get_field(const Character& c, const Field& f) {
    return std::visit(
        [&](auto member) -> nlohmann::json {
            using T = std::remove_cvref_t<decltype(c.*member)>;
            // Reading through a const Character makes the member expression a const reference, so
            // T must be stripped of both const and reference or this comparison would fail for
            // vectors.
            if constexpr (std::is_same_v<T, eng::Vec2>)
                return vec(c.*member);
            else
                return c.*member;
        },
        f);
}

// The map lives inside the function so that it is constructed on the first call, however early in
// start-up a part class is registered.
std::map<std::string, PartFactory>& part_classes() {
    static std::map<std::string, PartFactory> classes;
    return classes;
}

// Builds one entry of "children". A bad entry adds a problem and returns without stopping the loop
// in configure, so its siblings are still built.
void add_part(Character& c, const nlohmann::json& part, std::vector<std::string>& problems) {
    if (!part.is_object() || !part.contains("class") || !part["class"].is_string()) {
        problems.push_back("a child part needs a \"class\"");
        return;
    }
    std::string cls = part["class"].get<std::string>();
    auto it = part_classes().find(cls);
    if (it == part_classes().end()) {
        problems.push_back("unknown child part class \"" + cls + "\"");
        return;
    }
    // The factory gets its own list so that each of its messages can be prefixed with the class
    // name before joining the character's problems.
    std::vector<std::string> own;
    auto node = it->second(part, own);
    for (auto& p : own) problems.push_back(cls + ": " + p);
    // A factory may return null, and then no child is added. Otherwise ownership moves into the
    // node tree, and parts keeps a handle by which to_json finds the part again.
    if (node) c.parts.emplace_back(c.add_child(std::move(node)));
}

}  // namespace

// Registering a class name a second time replaces the earlier factory. Registration has to come
// before a prefab using the class is configured, or add_part reports the class as unknown.
void register_character_part(const std::string& cls, PartFactory factory) {
    part_classes()[cls] = std::move(factory);
}

// Each section is optional and judged by itself: a malformed one adds a problem, is skipped, and
// the rest still apply. Problems are collected for the caller instead of stopping the build.
void Character::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("fields")) {
        const auto& fields = data["fields"];
        if (!fields.is_object()) {
            problems.push_back("\"fields\" is not an object");
        } else {
            for (auto& item : fields.items()) {
                const std::string& key = item.key();
                const nlohmann::json& value = item.value();
                // Unknown keys are reported rather than ignored, which brings misspelt field names
                // to light.
                auto it = std::find_if(base_fields().begin(), base_fields().end(),
                                       [&](const NamedField& f) { return key == f.name; });
                if (it == base_fields().end())
                    problems.push_back("unknown field \"" + key + "\"");
                else if (!set_field(*this, it->field, value))
                    problems.push_back("field \"" + key + "\" has the wrong type");
            }
        }
    }
    // One scratch rectangle serves body, hurtbox and hitbox; each reads it right after a
    // successful read_rect, so a rejected box can't leak into the next section.
    eng::Rect2 r;
    // The body also becomes the default hurt box. This must stay ahead of "hurtbox", which
    // replaces that default with its own rectangle.
    if (data.contains("body")) {
        if (read_rect(data["body"], r)) {
            shape = r;
            HurtBox->shapes = {eng::Shape2D::box(r)};
        } else {
            problems.push_back("\"body\" is not [x, y, w, h]");
        }
    }
    if (data.contains("hurtbox")) {
        if (read_rect(data["hurtbox"], r))
            HurtBox->shapes = {eng::Shape2D::box(r)};
        else
            problems.push_back("\"hurtbox\" is not [x, y, w, h]");
    }
    if (data.contains("hitbox")) {
        // Given facing right; the box is centred on its node so that a flip mirrors it.
        if (read_rect(data["hitbox"], r)) {
            // For [10, -20, 30, 16] the node goes to x = 25 and the box becomes [-15, -20, 30,
            // 16], which still covers x from 10 to 40. The vertical offset stays in the box, as
            // the node's y is 0.
            HitBox->position = {r.center().x, 0};
            HitBox->shapes = {eng::Shape2D::box({-r.size.x / 2, r.pos.y, r.size.x, r.size.y})};
        } else {
            problems.push_back("\"hitbox\" is not [x, y, w, h]");
        }
    }
    if (data.contains("sprite")) {
        if (data["sprite"].is_object())
            sprite->configure(data["sprite"]);
        else
            problems.push_back("\"sprite\" is not an object");
    }
    if (data.contains("knockbacktime")) {
        if (data["knockbacktime"].is_number())
            KnockbackTimer->wait_time = data["knockbacktime"].get<double>();
        else
            problems.push_back("\"knockbacktime\" is not a number");
    }
    if (data.contains("animations")) {
        if (data["animations"].is_object())
            animation->load_library(data["animations"]);
        else
            problems.push_back("\"animations\" is not an object");
    }
    // Runs after the sprite and animation sections because it works on both. Its result is kept
    // for wear_look in Elite.cpp, which gives sheet-drawn characters a glow.
    drawn_from_sheet = apply_sprite_sheet(*sprite, animation);
    if (data.contains("children")) {
        if (data["children"].is_array())
            for (auto& part : data["children"]) add_part(*this, part, problems);
        else
            problems.push_back("\"children\" is not a list");
    }
    if (data.contains("name") && data["name"].is_string()) set_name(data["name"].get<std::string>());
}

// Later writes win: state fields follow base fields, and parts come last under their own node
// names, so a part named like a field would take over that key.
nlohmann::json Character::to_json() const {
    nlohmann::json j;
    j["name"] = name();
    j["asset"] = assetpath;
    j["position"] = vec(global_position());
    j["velocity"] = vec(velocity);
    j["on_floor"] = is_on_floor();
    j["current_state"] = state_name(current_state);
    for (auto& f : base_fields()) j[f.name] = get_field(*this, f.field);
    for (auto& f : state_fields()) j[f.name] = get_field(*this, f.field);
    // Both conditions are needed: the area may be detectable and yet have left the HurtBox layer,
    // as a corpse does.
    j["hurtbox_detectable"] = HurtBox->is_detectable() && (HurtBox->collision_layer & layers::HurtBox) != 0;
    // Parts that don't implement DumpedPart, and empty handles, make the cast null and are left
    // out.
    for (auto& p : parts)
        if (auto* d = dynamic_cast<const DumpedPart*>(p.get())) j[p->name()] = d->to_json();
    return j;
}

void register_character_classes() {
    // The hero prefabs are built from these parts.
    register_player_classes();
    // The factory runs when an asset of this class is built. Problems are reported under the
    // asset's path, but the character is returned regardless, with whatever sections did apply.
    eng::assets().register_class("Character", [](const std::string& path, const nlohmann::json& data) {
        auto c = std::make_unique<Character>();
        c->assetpath = path;
        std::vector<std::string> problems;
        c->configure(data, problems);
        eng::assets().report_problems(path, problems);
        return std::unique_ptr<eng::Node>(std::move(c));
    });
}

}  // namespace vethrim
