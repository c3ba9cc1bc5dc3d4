// What the hero's Azul relic does: its part of the item recomputation, its
// triggers on kills, crits and skill casts, and the looks that show them.
#include "game/characters/AzulItems.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"
#include "game/world/props/Soul.h"

namespace vethrim {

namespace {

// With no relic held this returns a static empty string, so callers can compare the result with a
// relic name without a null check. Otherwise the reference names the string in the game variables
// itself, so don't keep it past a change of relic.
const std::string& held_relic() {
    static const std::string none;
    const auto& item = game_variables().player1azulitem;
    return item ? *item : none;
}

int tier() { return game_variables().player1azultier; }

// Sets the common look of a small rising puff, switched off at first; the constructor below then
// overrides what differs. The end colour is the start colour at zero alpha, so particles fade out
// without changing hue.
eng::ParticleEmitter* emitter(eng::Node* parent, const char* name, eng::Color color, eng::Vec2 at) {
    auto* e = parent->make_child<eng::ParticleEmitter>(name);
    e->emitting = false;
    e->position = at;
    e->amount = 16;
    e->lifetime = 0.6;
    e->emission_box = {10, 6};
    e->direction = {0, -1};
    e->speed_min = 20, e->speed_max = 50;
    e->gravity = {0, -20};
    e->size_start = 5;
    e->color_start = color;
    e->color_end = color.with_alpha(0);
    return e;
}

// A one-off burst of a looping emitter's particles.
void flare(eng::ParticleEmitter* e) {
    if (!e) return;
    // one_shot limits the emitter to a single burst, and the restart lets a new flare begin while
    // the last one is still running.
    e->one_shot = true;
    e->emitting = true;
    e->restart();
}

}  // namespace

// A chance in percent: tier 1 gives 20 + (10 - 1) = 29, tier 2 gives 39, and each further tier
// adds 10.
double brass_crown_chance(int t) { return 20.0 + (10.0 * t - 1); }

// --- the hero's side ---------------------------------------------------------------------------------

AzulStates* Character::azul_states() {
    // The part is made on first use and found through its handle afterwards. A character without
    // player input gets null, which is why callers test the result. As a child of the character,
    // the part can find its hero again through its parent.
    if (AzulStates* s = azulstates.get()) return s;
    if (!playerinput) return nullptr;
    auto* s = make_child<AzulStates>();
    azulstates = eng::Handle<AzulStates>(s);
    parts.emplace_back(s);
    return s;
}

// The relic methods add to and multiply the hero's stats in place, so the stats have to be
// computed afresh before each call, or the bonus would pile up.
void Character::Azul_Item_Hook() {
    AzulStates* states = azul_states();
    if (!states) return;
    const std::string& item = held_relic();
    if (item == "Knife_of_Prometheus") Knife_of_Prometheus();
    else if (item == "Weeping_Heartstone") Weeping_Heartstone();
    else if (item == "Tricksters_Band") Tricksters_Band();
    else if (item == "Soul_Catcher") Soul_Catcher();
    else if (item == "Righteous_Fury") Righteous_Fury();
    else if (item == "Deathmask_of_Kings") Deathmask_of_Kings();
    else if (item == "Brass_Crown") Brass_Crown();
    else if (item == "Totem_of_the_Crow") Totem_of_the_Crow();
    else if (item == "Soulstone_of_Alerik") Soulstone_of_Alerik();
    // Runs for an empty relic name too, which is how the looks of a relic that was given up are
    // switched off.
    states->Azul_Item_Visible_Toggle(item);
    // Takes the spirit down once another relic, or none, is held. The stacks and the buff display
    // go to zero with it, and clearing the handle lets Soul_Catcher make a new spirit later.
    if (item != "Soul_Catcher" && soulcatcher.get()) {
        states->soulcatcherlink.disconnect();
        states->soulcatcherstacks = 0;
        buffUI.emit("soulcatcher", 0);
        soulcatcher.get()->queue_free();
        soulcatcher = {};
    }
}

void Character::Knife_of_Prometheus() {
    // Each speed's items also drive the other speed.
    double skill = 1 + 0.25 * wayfarerskill3, share = 0.5 * tier();
    movementspeedmodifier +=
        (0.15 * item_count("practice_sword") + 0.1 * berserk + 0.1 * axeofalerikstacks) * skill * share;
    attackspeed +=
        (0.1 * item_count("coconuts_halves") + 0.2 * huntersmedallionstacks + 0.1 * berserk) * skill * share;
}

void Character::Weeping_Heartstone() { healthregen *= 1 + 0.2 * tier(); }

// The cap applies to the sum, so 75 becomes 90 and not 95. The tier plays no part.
void Character::Tricksters_Band() { dodgechance = std::min(90.0, dodgechance + 20); }

void Character::Soul_Catcher() {
    AzulStates* states = azul_states();
    WorldMaster* w = world();
    // The recomputation can run many times while the relic is held, so a living spirit is kept and
    // not doubled.
    if (soulcatcher.get() || !states || !w) return;
    auto* spirit = spawn_item_effect<Spirit>(w, w->soulcatcherpath, "Spirit");
    if (!spirit) return;
    spirit->aiming = false;
    spirit->Set_Variables(1, 1, 1, 1, this, "Soul_Catcher_Bolt");
    soulcatcher = eng::Handle<eng::Node>(spirit);
    eng::Handle<Spirit> h(spirit);
    // The slot holds a handle and not the bare pointer, so a signal that arrives after the spirit
    // is gone does nothing. The connection is kept so that Azul_Item_Hook can cut it.
    states->soulcatcherlink = states->Fire_Soul_Catcher.connect(spirit, [h] {
        if (Spirit* s = h.get()) s->Manual_Fire();
    });
}

void Character::Righteous_Fury() { burndamage += 0.25 * tier(); }

// These three change no stat during the recomputation. The crown and the totem do their work in
// their _Roll methods, and the mask shows itself through Update_Death_Mask_Of_Kings.
void Character::Deathmask_of_Kings() {}
void Character::Brass_Crown() {}
void Character::Totem_of_the_Crow() {}

void Character::Soulstone_of_Alerik() {
    // The modifier is 1.5 at tier 1 and 2 at tier 2. The timeouts are set only while their stacks
    // are at zero, so a recomputation does not restart a timer that is already running; at tier 1
    // they become 1.5 and 4.5.
    alerikstackmodifier = 1.5 + 0.5 * (tier() - 1);
    if (axeofalerikstacks == 0) axeofaleriktimeout = 1 * alerikstackmodifier;
    if (shieldofalerikstacks == 0) shieldofaleriktimeout = 3 * alerikstackmodifier;
}

void Character::Azul_On_Kill(Character* body) {
    if (!playerinput || !body) return;
    // The living spirit decides this, not the relic's name, because the soul needs the spirit as
    // its target. It starts at the height of the body's buff marker.
    if (soulcatcher.get()) Create_Soul(body->global_position() + eng::Vec2{0, body->bufflocation.y});
    if (held_relic() == "Totem_of_the_Crow") Totem_of_the_Crow_Roll(body);
}

void Character::Create_Soul(eng::Vec2 location) {
    WorldMaster* w = world();
    eng::Node* spirit = soulcatcher.get();
    AzulStates* states = azul_states();
    if (!w || !spirit || !states) return;
    auto made = eng::assets().instance(w->soulpath);
    if (!made) return;
    auto* soul = dynamic_cast<Soul*>(w->add_child(std::move(made)));
    if (!soul) return;
    // The method is passed by name, and AzulStates::call answers to that string, so both have to
    // be renamed together.
    soul->Set_Variables(spirit, this, location, states, "Update_Soul_Catcher", false);
}

void Character::Soul_Catcher_Bolt(eng::Vec2 location) {
    WorldMaster* w = world();
    // The hero may have died between the shot and this call, and then no bolt is made.
    if (current_state == CharacterState::DEAD || !w) return;
    if (auto* b = spawn_item_effect<SeekingProjectile>(w, w->soulcatcherboltpath, "SeekingProjectile")) {
        b->Set_Variables(1, 4.0 * tier(), 1, 1, this, 0);
        b->Set_Manual_Position(location);
    }
}

void Character::Totem_of_the_Crow_Roll(Character* body) {
    WorldMaster* w = world();
    if (!body || !body->effects || !w) return;
    const CharacterEffects& e = *body->effects;
    // A totem needs at least one bleed, freeze, poison or burn stack on the body, since those
    // counts are what it is given.
    if (e.bleedstacks <= 0 && e.freezestacks <= 0 && e.poisonstacks <= 0 && e.burnstacks <= 0) return;
    if (auto* t = spawn_item_effect<CrowTotem>(w, w->totemofthecrowpath, "CrowTotem"))
        t->Set_Variables(e.bleedstacks, e.freezestacks, e.poisonstacks, e.burnstacks, damage * burndamage, this,
                         body->global_position());
}

void Character::Brass_Crown_Roll() {
    // The roll covers 1 to 100 inclusive and succeeds at or below the chance, so a chance of 29
    // wins 29 times in 100.
    if (eng::rng().randi_range(1, 100) > brass_crown_chance(tier())) return;
    resetcooldowns.emit();
    if (AzulStates* s = azul_states()) s->Update_Brass_Crown();
}

// The companion's Azul calls go to the hero's Azul part.
void CharacterEffects::Update_Righteous_Fury(int stack) {
    // azul_states returns null for a character without player input, so the call has no effect on
    // mobs.
    if (Character* c = character())
        if (AzulStates* s = c->azul_states()) s->Update_Righteous_Fury(stack);
}

void CharacterEffects::Update_Death_Mask_Of_Kings() {
    if (Character* c = character())
        if (AzulStates* s = c->azul_states()) s->Update_Death_Mask_Of_Kings();
}

// --- the Azul part ---------------------------------------------------------------------------------

AzulStates::AzulStates() : eng::Node("AzulStates") {
    // The knife hangs well above the head, clear of the hero's sprite; fury and its flare above that, the crown at the head.
    KnifeofSharaia = emitter(this, "KnifeofSharaia", {0.55f, 0.85f, 1, 0.95f}, {0, -56});
    KnifeofSharaia->emission_box = {4, 14};
    KnifeofSharaia->amount = 30;
    KnifeofSharaia->size_start = 6;
    KnifeBlade = make_child<eng::Sprite>("KnifeBlade");
    KnifeBlade->shape = eng::PlaceholderShape::Blade;
    KnifeBlade->size = {16, 40};
    KnifeBlade->offset = {0, -56};
    KnifeBlade->base_color = {0.6f, 0.88f, 1};
    KnifeBlade->outline = {0.1f, 0.25f, 0.45f};
    KnifeBlade->visible = false;
    KnifeBlade->z_index = 2;
    RighteousFury = emitter(this, "RighteousFury", {1, 0.5f, 0.1f, 1}, {0, -45});
    RighteousFury->amount = 48;
    RighteousFury->emission_box = {16, 6};
    RighteousFury->speed_min = 40, RighteousFury->speed_max = 90;
    RighteousFury->size_start = 8;
    RighteousFury->color_end = {1, 0.15f, 0.05f, 0};
    // The flare has an emitter of its own because flare() turns one_shot on, which would end the
    // steady flame of RighteousFury.
    RighteousFuryFlare = emitter(this, "RighteousFuryFlare", {1, 0.85f, 0.3f, 1}, {0, -45});
    RighteousFuryFlare->amount = 48;
    RighteousFuryFlare->spread = 3.14f;
    RighteousFuryFlare->speed_min = 120, RighteousFuryFlare->speed_max = 260;
    RighteousFuryFlare->size_start = 8;
    BrassCrown = emitter(this, "BrassCrown", {0.95f, 0.75f, 0.3f, 1}, {0, 0});
    BrassCrown->amount = 36;
    BrassCrown->emission_box = {18, 4};
    BrassCrown->speed_min = 60, BrassCrown->speed_max = 140;
    BrassCrown->size_start = 7;
    DeathMask = emitter(this, "DeathMask", {0.55f, 0.3f, 0.8f, 1}, {0, 0});
    DeathMask->amount = 30;
    DeathMask->spread = 3.14f;
    DeathMask->speed_min = 80, DeathMask->speed_max = 180;
    // Cancels the upward pull that emitter() sets, so the particles keep their course.
    DeathMask->gravity = {0, 0};
    DeathMask->size_start = 7;
    RighteousFuryAudio = make_child<SoundNode>("RighteousFuryAudio", "AUDIO/RighteousFury");
    DeathMaskofKingsAudio = make_child<SoundNode>("DeathMaskofKingsAudio", "AUDIO/DeathMaskofKings");
    BrassCrownAudio = make_child<SoundNode>("BrassCrownAudio", "AUDIO/BrassCrown");
}

Character* AzulStates::character() const { return dynamic_cast<Character*>(parent()); }

void AzulStates::_ready() {
    // The offset waits for _ready because it comes from the parent. The emitter positions set in
    // the constructor are relative to it.
    if (Character* c = character()) position = c->bufflocation;
}

void AzulStates::Azul_Item_Visible_Toggle(const std::string& item) {
    auto keep = [](eng::ParticleEmitter* e, bool on) {
        e->one_shot = false;
        e->emitting = on;
    };
    keep(RighteousFury, item == "Righteous_Fury");
    keep(KnifeofSharaia, item == "Knife_of_Prometheus");
    KnifeBlade->visible = item == "Knife_of_Prometheus";
}

// An update of 1 or more adds one stack, whatever its size; anything lower spends one. The fifth
// stack sets off a volley: 4 stacks and a new soul make 5, which fires five times and leaves 0.
// Spending fires once and refills the timer, while gaining a stack leaves the timer as it stands.
void AzulStates::Update_Soul_Catcher(int update) {
    if (update >= 1) {
        ++soulcatcherstacks;
        if (soulcatcherstacks >= 5) {
            soulcatcherstacks -= 5;
            for (int i = 0; i < 5; ++i) Fire_Soul_Catcher.emit();
        }
    } else if (soulcatcherstacks > 0) {
        Fire_Soul_Catcher.emit();
        --soulcatcherstacks;
        soulcatcherduration = basesoulcatcherduration;
    }
    if (Character* c = character()) c->buffUI.emit("soulcatcher", soulcatcherstacks);
}

void AzulStates::Update_Righteous_Fury(int stack) {
    Character* hero = character();
    WorldMaster* w = hero ? hero->world() : nullptr;
    flare(RighteousFuryFlare);
    if (!w) return;
    // The reach follows the hero's light size, or 125 when the hero has no effects part.
    double reach = hero->effects ? hero->effects->lightsize : 125;
    std::vector<eng::Handle<Character>> burning;
    // Targets are gathered before any burn is applied, so the world's children are not walked
    // while a burn might change them. The hero, the same faction and the dead are left out.
    for (auto& n : w->children()) {
        auto* c = dynamic_cast<Character*>(n.get());
        if (!c || c == hero || c->faction == hero->faction || c->health <= 0) continue;
        if (c->global_position().distance_to(hero->global_position()) > reach) continue;
        burning.emplace_back(c);
    }
    // A burn may end a target; the list is walked through handles.
    for (auto& h : burning)
        if (Character* c = h.get()) c->Apply_Burn(hero->damage * hero->burndamage, tier() * stack);
    // The flare above shows on every call, but the sound needs at least one enemy in reach.
    if (!burning.empty()) RighteousFuryAudio->play();
}

void AzulStates::Update_Death_Mask_Of_Kings() {
    flare(DeathMask);
    DeathMaskofKingsAudio->play();
}

void AzulStates::Update_Brass_Crown() {
    flare(BrassCrown);
    BrassCrownAudio->play();
}

void AzulStates::step(double dt) {
    Character* c = character();
    // The timer stands still without a spirit or without stacks. Otherwise each run-out spends one
    // stack, so 3 stacks leave as three single shots.
    if (!c || !c->soulcatcher.get() || soulcatcherstacks <= 0) return;
    soulcatcherduration -= dt;
    if (soulcatcherduration <= 0) Update_Soul_Catcher(-1);
}

bool AzulStates::call(const std::string& method, const nlohmann::json& args) {
    if (method == "Update_Soul_Catcher") {
        // A missing or non-integer argument counts as 1, so a bare call adds one soul.
        int worth = args.is_array() && !args.empty() && args[0].is_number_integer() ? args[0].get<int>() : 1;
        Update_Soul_Catcher(worth);
        return true;
    }
    if (method == "Soul_Catcher_Bolt") {
        eng::Vec2 at;
        // Expects the position as a pair inside the argument list, such as [[10, 20]]; any other
        // form leaves the default position.
        if (args.is_array() && !args.empty() && args[0].is_array() && args[0].size() == 2 && args[0][0].is_number() &&
            args[0][1].is_number())
            at = {args[0][0].get<float>(), args[0][1].get<float>()};
        if (Character* c = character()) c->Soul_Catcher_Bolt(at);
        return true;
    }
    // False tells the caller that the name is not one of this part's methods; a known name returns
    // true even when no hero is found.
    return false;
}

nlohmann::json AzulStates::to_json() const {
    nlohmann::json j;
    const std::string& item = held_relic();
    // No relic is written as null and not as an empty string. The fields read from the hero below
    // are left out when the parent is not a Character.
    j["item"] = item.empty() ? nlohmann::json() : nlohmann::json(item);
    j["tier"] = tier();
    j["soulcatcherstacks"] = soulcatcherstacks;
    j["soulcatcherduration"] = soulcatcherduration;
    if (const Character* c = character()) {
        j["soulcatcher"] = c->soulcatcher.get() != nullptr;
        j["alerikstackmodifier"] = c->alerikstackmodifier;
        j["deathmaskofkingstimeout"] = c->deathmaskofkingstimeout;
        j["righteousfurytimeout"] = c->righteousfurytimeout;
    }
    j["knifeemitting"] = KnifeofSharaia->emitting;
    j["righteousfuryemitting"] = RighteousFury->emitting;
    j["brasscrownplays"] = BrassCrownAudio->plays;
    j["deathmaskplays"] = DeathMaskofKingsAudio->plays;
    j["righteousfuryplays"] = RighteousFuryAudio->plays;
    return j;
}

}  // namespace vethrim
