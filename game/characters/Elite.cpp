/*
 * Turns characters into elites and runs the effects that come with it. The Apply_ methods set
 * flags on the Character, and elite_effects creates on demand an EliteEffects companion under the
 * character's effects node, holding the emitters, the commander's aura and the timers. The numbers
 * are worked out in Update_Stats from those flags, so a flag must be set before that call. The
 * companion's _process counts down the disease, the mortar and the regrowth of armor plates, while
 * disableAI shuts the elite's own effects down for good.
 */
#include "game/characters/Elite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/RunQueries.h"

namespace vethrim {

namespace {

const eng::Color azulcolor{0.3f, 0.6f, 1.0f};
const eng::Color commandercolor{1.0f, 0.82f, 0.25f};
const eng::Color diseasedcolor{0.62f, 0.95f, 0.3f};
const eng::Color diseasedhaze{0.55f, 0.35f, 0.65f};
const eng::Color eruptingcolor{1.0f, 0.45f, 0.08f};
const eng::Color armoredcolor{0.85f, 0.9f, 1.0f};

// Creates a silent emitter, owned by the parent, that fades from its colour to transparent.
// Callers override what differs afterwards; emission is switched on when the modifier is applied.
eng::ParticleEmitter* stream(eng::Node* parent, const char* name, eng::Color c, int amount, double lifetime) {
    auto* p = parent->make_child<eng::ParticleEmitter>(name);
    p->emitting = false;
    p->amount = amount;
    p->lifetime = lifetime;
    p->color_start = c;
    p->color_end = c.with_alpha(0);
    p->size_start = 5;
    p->size_end = 1;
    p->emission_box = {15, 15};
    return p;
}

// An elite's look replaces its sprite's own colours; hit flashes and status
// tints come back to it.
void wear_look(Character& c, const std::string& key) {
    // A character without a sprite keeps its modifier and merely has no look to change.
    if (!c.sprite) return;
    EliteLook look = elite_look(key);
    // The current alpha is carried over, so a sprite that is partly faded when it becomes elite
    // stays faded.
    float alpha = c.sprite->modulate.a;
    // The tint multiplies originalcolor, so two modifiers combine: white turned commander and then
    // erupting has a green of 0.85 * 0.5 = 0.425. The outline is simply that of the last one
    // applied.
    c.originalcolor = (c.originalcolor * look.tint).with_alpha(c.originalcolor.a);
    c.sprite->modulate = c.originalcolor.with_alpha(alpha);
    c.sprite->outline = look.outline;
    // A picture has no drawn outline to recolour: the elite glows in its colour instead.
    if (c.drawn_from_sheet) {
        // The glow is looked up by name first, so a second modifier recolours the existing light
        // instead of stacking another.
        auto* glow = dynamic_cast<eng::Light2D*>(c.get_node("EliteGlow"));
        if (!glow) glow = c.make_child<eng::Light2D>("EliteGlow");
        glow->color = look.outline.with_alpha(1);
        // Sized from the longer side of the body: a 20 by 40 shape gives a radius of 36.
        glow->radius = std::max(c.shape.size.x, c.shape.size.y) * 0.9f;
        glow->energy = 0.45f;
        glow->position = {0, c.shape.center().y};
    }
}

}  // namespace

// An unknown key yields a white tint, which leaves colours as they are under multiplication, and a
// fully transparent outline.
EliteLook elite_look(const std::string& key) {
    if (key == "commander") return {{1.0f, 0.85f, 0.45f}, commandercolor};
    if (key == "diseased") return {{0.8f, 0.6f, 0.9f}, diseasedcolor};
    if (key == "erupting") return {{1.0f, 0.5f, 0.35f}, eruptingcolor};
    if (key == "armored") return {{0.72f, 0.8f, 1.0f}, armoredcolor};
    return {{1, 1, 1}, {0, 0, 0, 0}};
}

// Builds all parts idle. The Apply_ methods switch on what a given modifier needs, so one
// companion can serve several modifiers at once.
EliteEffects::EliteEffects() : eng::Node("EliteEffects") {
    // The first shot comes at a random point between a quarter of the interval and the whole of
    // it, so mobs created together don't fire in step. Later shots use the full interval.
    mortartimeout = eng::rng().randf_range(basemortartimeout / 4, basemortartimeout);

    Azulborne = stream(this, "Azulborne", azulcolor, 36, 1.0);  // azure motes rising off the body
    Azulborne->color_end = eng::Color(0.7f, 0.9f, 1.0f, 0);
    Azulborne->speed_min = 15;
    Azulborne->speed_max = 45;
    Azulborne->gravity = {0, -60};
    Azulborne->size_start = 7;
    Azulborne->size_end = 2;

    Commander = stream(this, "Commander", commandercolor, 14, 1.1);  // golden sparks climbing to a crown
    Commander->speed_min = 20;
    Commander->speed_max = 50;
    Commander->gravity = {0, -40};
    Commander->spread = 0.3f;
    Commander->square = true;

    Diseased = stream(this, "Diseased", diseasedhaze, 16, 1.4);  // a sickly haze that hangs and sinks
    Diseased->color_end = diseasedcolor.with_alpha(0);
    Diseased->spread = 3.14f;
    Diseased->speed_min = 5;
    Diseased->speed_max = 20;
    Diseased->gravity = {0, 25};
    Diseased->size_start = 8;
    Diseased->size_end = 3;

    Mortar = stream(this, "Mortar", eruptingcolor, 40, 0.7);  // embers spat upwards, smoke behind
    Mortar->color_end = eng::Color(0.25f, 0.2f, 0.2f, 0);
    Mortar->speed_min = 60;
    Mortar->speed_max = 140;
    Mortar->spread = 0.5f;
    Mortar->gravity = {0, 180};
    Mortar->size_start = 4;

    Armored = stream(this, "Armored", armoredcolor, 10, 0.5);  // glints off the plates
    Armored->square = true;
    Armored->spread = 3.14f;
    Armored->speed_min = 0;
    Armored->speed_max = 10;
    Armored->gravity = {0, 0};
    Armored->size_start = 4;
    Armored->size_end = 4;

    DiseasedDebuff = stream(this, "DiseasedDebuff", diseasedcolor, 8, 0.8);  // the hero's mark of the disease
    DiseasedDebuff->color_end = diseasedhaze.with_alpha(0);
    DiseasedDebuff->emission_box = {8, 2};
    DiseasedDebuff->speed_min = 10;
    DiseasedDebuff->speed_max = 25;
    DiseasedDebuff->gravity = {0, 30};
    DiseasedDebuff->size_start = 4;

    CommanderRing = make_child<eng::Sprite>("CommanderRing");
    CommanderRing->shape = eng::PlaceholderShape::Ring;
    CommanderRing->base_color = commandercolor;
    CommanderRing->modulate = eng::Color(1, 1, 1, 0.22f);
    CommanderRing->visible = false;

    // The aura senses hurt boxes but can't be sensed itself: it has no layer and isn't
    // monitorable. Monitoring stays off until Start_Commander_Aura, so companions of other elites
    // inspire nobody.
    CommanderArea = make_child<eng::Area>("CommanderArea");
    CommanderArea->collision_layer = 0;
    CommanderArea->collision_mask = layers::HurtBox;
    CommanderArea->monitorable = false;
    CommanderArea->monitoring = false;
    CommanderArea->area_entered.connect(this, [this](eng::Area* a) { aura_entered(a); });
    CommanderArea->area_exited.connect(this, [this](eng::Area* a) { aura_exited(a); });
}

// The companion hangs under the effects node, which hangs under the character, hence two steps up.
// The result is null while it is detached, so callers have to check it.
Character* EliteEffects::character() const {
    return parent() ? dynamic_cast<Character*>(parent()->parent()) : nullptr;
}

// Returns the existing companion or builds one. The size and position setup below therefore runs
// once, with the buffsize and bufflocation of that moment.
EliteEffects* elite_effects(Character& c) {
    if (auto* e = dynamic_cast<EliteEffects*>(c.eliteeffects.get())) return e;
    auto* e = c.effects->make_child<EliteEffects>();
    c.eliteeffects = eng::Handle<eng::Node>(e);
    float size = float(c.buffsize);
    // DiseasedDebuff is left out because it keeps the small box from the constructor.
    for (auto* p : {e->Azulborne, e->Commander, e->Diseased, e->Mortar, e->Armored}) p->emission_box = {size, size};
    e->Commander->position = {0, float(-1.5 * c.buffsize)};
    e->DiseasedDebuff->position = {0, float(-1.5 * c.buffsize)};
    // The aura is centred on the body, its ring lies on the ground under the feet.
    eng::Vec2 feet = eng::Vec2{0, 0} - c.bufflocation;
    // Positions are relative to the effects node. With a bufflocation of {0, -40} the feet are at
    // {0, 40} and the aura's centre at {0, 20}, halfway between.
    e->CommanderArea->position = feet + eng::Vec2{0, float(c.bufflocation.y / 2)};
    e->CommanderArea->add_circle({0, 0}, float(e->commanderradius));
    e->CommanderRing->position = feet;
    // As wide as the aura and strongly flattened: a radius of 100 gives 200 by 16, which reads as
    // a ring lying on the ground.
    e->CommanderRing->size = {float(2 * e->commanderradius), float(0.16 * e->commanderradius)};
    c.disableAI.connect(e, [e](bool d) { e->Disable_Debuff(d); });
    return e;
}

// --- statistics hook --------------------------------------------------------------------

void Character::Set_Elites() {
    // The old count is needed to notice a drop to zero, which must still reach Apply_Azulborne to
    // stop the motes. Going from zero to zero does nothing.
    int before = azulborne;
    azulborne = mutation_count("azulborne");
    // A pool that takes the last mutation away takes its look and icon with it.
    if (azulborne != 0 || before != 0) Apply_Azulborne();
}

// --- the five modifiers ---------------------------------------------------------------------

void Character::Apply_Azulborne() {
    // With azulborne at 0 a companion is touched if it exists but not created just to switch it
    // off. This method must not call Update_Stats, which reaches it through Update_AI_Level and
    // Set_Elites and would recurse without end.
    if (!worldmasterslavecharacter && (azulborne != 0 || eliteeffects)) {
        EliteEffects* e = elite_effects(*this);
        e->Azulborne->emitting = azulborne != 0 && !e->disabled;
    }
    buffUI.emit("azulborne", azulborne);
}

void Character::Apply_Commander() {
    // A repeated call or a dead character changes nothing, so the tint in wear_look is applied
    // once per modifier.
    if (commander || current_state == CharacterState::DEAD) return;
    commander = 1;
    EliteEffects* e = elite_effects(*this);
    e->Commander->emitting = true;
    e->Start_Commander_Aura();
    experiencebonus = 1.5;
    buffUI.emit("commander", 1);
    wear_look(*this, "commander");
    // Comes after the flag is set, since Update_AI_Level reads it for health and damage.
    Update_Stats();
}

void Character::Apply_Diseased() {
    if (diseased || current_state == CharacterState::DEAD) return;
    diseased = 1;
    EliteEffects* e = elite_effects(*this);
    e->Diseased->emitting = true;
    experiencebonus = 1.5;
    buffUI.emit("diseasedelite", 1);
    wear_look(*this, "diseased");
    // Every landed hit infects, whatever its proc weight; a dodged hit lands nothing.
    hiteffects.connect(e, [this](double, eng::Vec2, double, Character* body) {
        if (diseased && body && body != this) body->Apply_Diseased_Debuff(true);
    });
    Update_Stats();
}

void Character::Apply_Erupting() {
    if (erupting || current_state == CharacterState::DEAD) return;
    erupting = 1;
    // This sets the mortar flag; the countdown then starts from the random delay drawn in the
    // constructor.
    elite_effects(*this)->Update_Mortar(1);
    experiencebonus = 1.5;
    buffUI.emit("eruptingelite", 1);
    wear_look(*this, "erupting");
    Update_Stats();
}

void Character::Apply_Armored() {
    if (armored || current_state == CharacterState::DEAD) return;
    armored = 1;
    // Needs no Update_Stats of its own: adding the first plates calls it, and armored is already
    // set by then.
    elite_effects(*this)->Update_Armored();
    experiencebonus = 1.5;
    wear_look(*this, "armored");
}

void Character::Apply_Inspired(bool value) {
    // Counts the auras covering this character. Under two commanders the count is 2, and leaving
    // one keeps the bonus; the floor at 0 absorbs a surplus removal.
    inspired += value ? 1 : -1;
    if (inspired < 0) inspired = 0;
    if (inspired > 0) {
        // A fixed bonus, so overlapping auras don't add up.
        inspiredmodifier = 0.25;
        buffUI.emit("inspired", 1);
    } else {
        inspiredmodifier = 0;
        buffUI.emit("inspired", 0);
    }
    Update_Stats();
}

void Character::Apply_Diseased_Debuff(bool value) {
    if (value) {
        // A new infection restarts the countdown at 3 and doesn't deepen the effect.
        diseaseddebuff = 0.25;
        buffUI.emit("diseaseddebuff", 1);
        diseasetimeout = 3;
    } else {
        diseaseddebuff = 0;
        buffUI.emit("diseaseddebuff", 0);
    }
    // Infecting creates a companion even on a character that is no elite, because its _process is
    // what ends the debuff. Clearing doesn't create one.
    if (value || eliteeffects) elite_effects(*this)->Show_Disease(value);
    Update_Stats();
}

bool apply_elite(Character& c, const std::string& key) {
    // The elite type's data names the operation, which is matched here to a method. True means the
    // operation was recognised, not that it took hold: the Apply_ methods may still decline.
    const EliteType* type = game_variables().elite_type(key);
    if (!type) return false;
    const std::string& op = type->operation;
    if (op == "Apply_Commander")
        c.Apply_Commander();
    else if (op == "Apply_Diseased")
        c.Apply_Diseased();
    else if (op == "Apply_Erupting")
        c.Apply_Erupting();
    else if (op == "Apply_Armored")
        c.Apply_Armored();
    else if (op == "Apply_Azulborne")
        c.Apply_Azulborne();
    else
        return false;
    return true;
}

// --- the companion's parts -----------------------------------------------------------------

void EliteEffects::Update_Mortar(int active) {
    mortarelite = active != 0;
    Mortar->emitting = mortarelite && !disabled;
}

void EliteEffects::Fire_Mortar() {
    // Rearmed before anything else, so the timer restarts even when no character is found.
    mortartimeout = basemortartimeout;
    Character* c = character();
    if (!c) return;
    eng::Vec2 at = global_position();
    // The call goes by name, with an argument list holding a single [x, y] point, hence the nested
    // arrays. All shots of the volley start from the same position.
    for (int i = 0; i < mortarvolley; ++i) c->call("Mortar", nlohmann::json::array({nlohmann::json::array({at.x, at.y})}));
}

void EliteEffects::Update_Armored() {
    if (armoredelite) return;
    Character* c = character();
    if (!c) return;
    // Set after the owner is found, so a call made too early can be repeated. It must precede
    // later hits, because Remove_Armored_Stack ignores them while it is false.
    armoredelite = true;
    // Five plates add 250 armor for a mob, at 50 each in Update_AI_Buffs.
    Add_Armored_Stack(5);
    if (!armoredconnected_) {
        armoredconnected_ = true;
        c->damagereceived.connect(this, [this] { Remove_Armored_Stack(); });
    }
}

// The outline of an armored elite fades as its plates break.
static void armour_look(Character& c) {
    if (!c.sprite) return;
    // Five plates give full opacity, two give 0.15 + 0.85 * 0.4 = 0.49, and none leaves a faint
    // 0.15. Above five the share is capped.
    float share = float(c.armoredstacks) / 5.0f;
    c.sprite->outline = armoredcolor.with_alpha(0.15f + 0.85f * std::min(1.0f, share));
}

void EliteEffects::Add_Armored_Stack(int count) {
    Character* c = character();
    if (!c) return;
    c->armoredstacks += count;
    c->buffUI.emit("armoredelite", c->armoredstacks);
    c->buffUI.emit("brokenarmoredelite", 0);
    // Gaining a plate restarts the wait, so plates grow back one at a time.
    armoredduration = basearmoredduration;
    c->Update_Stats();
    Armored->emitting = !disabled;
    armour_look(*c);
}

void EliteEffects::Remove_Armored_Stack() {
    Character* c = character();
    if (!c || !armoredelite) return;
    // Each damagereceived signal costs one plate, however large the damage, and the count stops at
    // zero.
    if (c->armoredstacks > 0) c->armoredstacks -= 1;
    // Being hit restarts the wait as well, so regrowth needs a pause of a full interval between
    // hits.
    armoredduration = basearmoredduration;
    if (c->armoredstacks == 0) {
        c->buffUI.emit("brokenarmoredelite", 1);
        Armored->emitting = false;
    }
    c->Update_Stats();
    c->buffUI.emit("armoredelite", c->armoredstacks);
    armour_look(*c);
}

void EliteEffects::Start_Commander_Aura() {
    CommanderArea->monitoring = true;
    CommanderRing->visible = true;
}

void EliteEffects::aura_entered(eng::Area* area) {
    Character* c = character();
    if (!c || disabled || !area) return;
    // The area must be the HurtBox of a character of the same faction, so other areas on the same
    // body don't count it again.
    auto* owner = dynamic_cast<Character*>(area->parent());
    // A commander leads the others: its own body inside its aura is no follower.
    if (!owner || owner == c || owner->HurtBox != area || owner->faction != c->faction) return;
    // The area pointer identifies the entry on exit, while the handle guards against an owner
    // freed in the meantime.
    inspired_.push_back({area, eng::Handle<Character>(owner)});
    owner->Apply_Inspired(true);
}

void EliteEffects::aura_exited(eng::Area* area) {
    if (disabled) return;
    // Only bodies recorded on entry are released, which keeps each removal paired with one earlier
    // Apply_Inspired(true).
    auto at = std::find_if(inspired_.begin(), inspired_.end(), [area](const Inspired& i) { return i.area == area; });
    if (at == inspired_.end()) return;
    // Copied out first, because erasing invalidates the iterator.
    eng::Handle<Character> owner = at->owner;
    inspired_.erase(at);
    if (Character* o = owner.get()) o->Apply_Inspired(false);
}

// The flag passed by disableAI is ignored: either value shuts the companion down, and nothing
// turns it on again.
void EliteEffects::Disable_Debuff(bool) {
    if (disabled) return;
    // Set before the aura is switched off, so exit signals arriving from that return early in
    // aura_exited and can't lift the same inspiration twice.
    disabled = true;
    // Lift the inspiration of everything the aura still covers before it goes dark.
    auto covered = std::move(inspired_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The loop below
    // works on the separate list.
    inspired_.clear();
    if (CommanderArea->is_detecting())
        for (auto& i : covered)
            if (Character* o = i.owner.get()) o->Apply_Inspired(false);
    CommanderArea->monitoring = false;
    CommanderArea->set_disabled(true);
    CommanderRing->visible = false;
    // DiseasedDebuff is missing here because it marks a debuff this character suffers, which
    // _process still runs out and switches off.
    for (auto* p : {Azulborne, Commander, Diseased, Mortar, Armored}) p->emitting = false;
}

void EliteEffects::Show_Disease(bool active) { DiseasedDebuff->emitting = active; }

void EliteEffects::_process(double dt) {
    Character* c = character();
    if (!c || c->worldmasterslavecharacter) return;
    // The debuff runs out on its own, also after the elite that gave it has died.
    if (c->diseaseddebuff != 0) {
        c->diseasetimeout -= dt;
        if (c->diseasetimeout <= 0) c->Apply_Diseased_Debuff(false);
    }
    if (disabled) return;
    if (mortarelite) {
        mortartimeout -= dt;
        if (mortartimeout <= 0) Fire_Mortar();
    }
    // Runs while a plate is missing. At five plates the countdown rests, and Add_Armored_Stack has
    // already reset it for the next loss.
    if (armoredelite && c->armoredstacks <= 4) {
        armoredduration -= dt;
        if (armoredduration <= 0) Add_Armored_Stack(1);
    }
}

}  // namespace vethrim
