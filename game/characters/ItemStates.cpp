/*
 * Runs the clocks behind a hero's timed item effects and shows their state through particles,
 * sprites and sounds. A per-frame step counts the timers down and calls an update method when one
 * expires, while the hero's damage and kill signals enter through small handlers that restart or
 * start effects between frames. State is split: some countdowns live on this node, while stacks
 * and most active flags live on the parent Character, which is looked up again on each use. An
 * update method therefore writes the hero's flag first, then recalculates stats or signals the
 * interface. The node must be a child of a Character before its update methods are called.
 */
#include "game/characters/ItemStates.h"

#include <cmath>

#include "engine/core/Random.h"

#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Builds one looping emitter as a child of the parent, switched off until a state turns it on. The
// end colour is the same hue at zero alpha, so particles fade out instead of vanishing.
eng::ParticleEmitter* aura(eng::Node* parent, const char* name, eng::Color color) {
    auto* e = parent->make_child<eng::ParticleEmitter>(name);
    e->emitting = false;
    e->amount = 14;
    e->lifetime = 0.7;
    e->emission_box = {14, 18};
    e->direction = {0, -1};
    e->speed_min = 15, e->speed_max = 45;
    e->gravity = {0, -30};
    e->size_start = 5;
    e->color_start = color;
    e->color_end = color.with_alpha(0);
    return e;
}

// Clears one_shot before switching, so an emitter turned on here keeps streaming until it is
// turned off. A null emitter is ignored.
void switch_emitter(eng::ParticleEmitter* e, bool on) {
    if (!e) return;
    e->one_shot = false;
    e->emitting = on;
}

}  // namespace

ItemStates::ItemStates() : eng::Node("ItemStates") {
    ApothecaryBelt = aura(this, "ApothecaryBelt", {0.45f, 1, 0.45f, 0.9f});
    FieldRations = aura(this, "FieldRations", {1, 0.85f, 0.45f, 0.9f});
    ShamansTrinket = aura(this, "ShamansTrinket", {0.4f, 0.9f, 1, 0.9f});
    HuntersMedallion = aura(this, "HuntersMedallion", {1, 0.95f, 0.3f, 0.9f});
    BoneEarring = aura(this, "BoneEarring", {0.95f, 0.2f, 0.2f, 0.9f});
    // Preserving Oil is a burst rather than a steady aura, so the shared settings are overridden
    // with more and faster particles.
    PreservingOil = aura(this, "PreservingOil", {1, 0.75f, 0.2f, 1});
    PreservingOil->amount = 40;
    PreservingOil->speed_max = 120;
    AxeofAlerik = make_child<eng::Sprite>("AxeofAlerik");
    AxeofAlerik->shape = eng::PlaceholderShape::Blade;
    AxeofAlerik->size = {14, 30};
    AxeofAlerik->offset = {22, -10};
    AxeofAlerik->base_color = {0.9f, 0.4f, 0.2f};
    AxeofAlerik->visible = false;
    ShieldofAlerik = make_child<eng::Sprite>("ShieldofAlerik");
    ShieldofAlerik->shape = eng::PlaceholderShape::Ring;
    ShieldofAlerik->size = {56, 72};
    ShieldofAlerik->offset = {0, 20};
    ShieldofAlerik->base_color = {0.45f, 0.65f, 1, 0.6f};
    ShieldofAlerik->visible = false;
    FieldRationsAudio = make_child<SoundNode>("FieldRationsAudio", "AUDIO/FieldRations");
    FlameLashAudio = make_child<SoundNode>("FlameLashAudio", "AUDIO/FlameLash");
    PreservingOilAudio = make_child<SoundNode>("PreservingOilAudio", "AUDIO/PreservingOil");
    // Not built with aura(): this one is a single burst in all directions without gravity, fired
    // by restart().
    PolishedMonocle = make_child<eng::ParticleEmitter>("PolishedMonocle");  // the lens catching the light
    PolishedMonocle->emitting = false;
    PolishedMonocle->one_shot = true;
    PolishedMonocle->amount = 48;
    PolishedMonocle->lifetime = 0.3;
    PolishedMonocle->spread = 3.14f;
    PolishedMonocle->speed_min = 90, PolishedMonocle->speed_max = 220;
    PolishedMonocle->gravity = {0, 0};
    PolishedMonocle->square = true;
    PolishedMonocle->size_start = 9, PolishedMonocle->size_end = 2;
    PolishedMonocle->emission_box = {6, 6};
    PolishedMonocle->color_start = {1, 0.95f, 0.55f, 1};
    PolishedMonocle->color_end = {1, 0.75f, 0.2f, 0};
    RustyFlintlockAudio = make_child<SoundNode>("RustyFlintlockAudio", "AUDIO/RustyFlintlock", eng::SoundKind::Shot);
}

// Null when the parent is not a Character, which _ready, call and step each check for.
Character* ItemStates::character() const { return dynamic_cast<Character*>(parent()); }

// Needs the parent in place: it takes the hero's buff position and subscribes to the hero's
// signals. Under any other parent it stays unconnected.
void ItemStates::_ready() {
    Character* c = character();
    if (!c) return;
    position = c->bufflocation;
    c->damagereceived.connect(this, [this] { Damage_Received(); });
    c->onkill.connect(this, [this] { On_Kill(); });
}

// Answers a single method name and returns false for others, so the caller can tell that the name
// was not handled. A recognised name returns true even when there is no hero to fire the bolt.
bool ItemStates::call(const std::string& method, const nlohmann::json& args) {
    if (method != "Wurmskull_Bolt") return false;
    // Reads argument i as a pair of numbers. A missing, wrongly sized or non-numeric entry gives
    // the zero vector instead of an exception from the JSON library.
    auto vec = [&](size_t i) {
        if (!args.is_array() || args.size() <= i || !args[i].is_array() || args[i].size() != 2 ||
            !args[i][0].is_number() || !args[i][1].is_number())
            return eng::Vec2{};
        return eng::Vec2{args[i][0].get<float>(), args[i][1].get<float>()};
    };
    if (Character* c = character()) c->Wurmskull_Bolt(vec(0), vec(1));
    return true;
}

// The countdown is rewound whichever way the state changes. Switching off after a hit thus demands
// a full 3 seconds without damage before step switches the belt on again.
void ItemStates::Update_Apothecarybelt(bool apply) {
    Character* c = character();
    apothecarybeltduration = baseapothecarybeltduration;
    c->apothecarybeltactive = apply;
    c->Update_Stats();
    switch_emitter(ApothecaryBelt, apply);
}

void ItemStates::Update_Fieldrations(bool apply) {
    Character* c = character();
    // The rewind must come before the early return. While the hero keeps standing still, step
    // calls this with true each time 1.5 seconds run out; the repeat just rearms the timer,
    // without another stat update or sound.
    fieldrationsduration = basefieldrationsduration;
    if (c->fieldrationsactive == apply) return;
    c->fieldrationsactive = apply;
    c->Update_Stats();
    switch_emitter(FieldRations, apply);
    if (apply) FieldRationsAudio->play();
}

// Safe to call while already active: a further kill refills the 4 seconds and repeats the
// interface signal with the current item count. Switching off sends 0 and leaves the duration
// alone, since the next start sets it.
void ItemStates::Update_Shamans_Trinket(bool apply) {
    Character* c = character();
    c->shamanstrinketactive = apply;
    switch_emitter(ShamansTrinket, apply);
    if (apply) shamanstrinketduration = baseshamanstrinketduration;
    c->buffUI.emit("shamanstrinket", apply ? item_count("shamans_trinket") : 0);
    c->Update_Stats();
}

// The emitter is moved before the restart so the burst starts at the given point.
void ItemStates::Polished_Monocle_Effect(eng::Vec2 at) {
    PolishedMonocle->set_global_position(at);
    PolishedMonocle->restart();
}

// A pitch within 10 % of normal keeps repeated shots from sounding identical.
void ItemStates::Rusty_Flintlock_Audio() {
    RustyFlintlockAudio->pitch_scale = float(eng::rng().randf_range(0.9, 1.1));
    RustyFlintlockAudio->play();
}

void ItemStates::Update_Hunters_Medallion(bool apply) { switch_emitter(HuntersMedallion, apply); }

// The hero has no flag for this state; it is kept here, and step compares against it to call this
// on changes alone.
void ItemStates::Update_Bone_Earring(bool state) {
    boneearringactive = state;
    switch_emitter(BoneEarring, state);
    character()->buffUI.emit("boneearring", state ? item_count("bone_earring") : 0);
}

void ItemStates::Update_Flame_Lash() {
    Character* hero = character();
    WorldMaster* w = hero ? hero->world() : nullptr;
    if (!w) return;
    // Without an effects companion the reach falls back to 125. A target exactly at the reach
    // still counts.
    double reach = hero->effects ? hero->effects->lightsize : 125;
    Targets lashed;
    for (auto& n : w->children()) {
        auto* c = dynamic_cast<Character*>(n.get());
        if (!c || c == hero || c->faction == hero->faction || c->health <= 0) continue;
        if (c->global_position().distance_to(hero->global_position()) > reach) continue;
        lashed.push_back(c);
    }
    // Targets are gathered first and lashed afterwards, because each lash creates an object under
    // the director whose children the loop above walks; adding to that list mid-loop could
    // invalidate the iteration. The damage then goes out in one call for the whole group.
    for (Character* c : lashed) hero->Flame_Lash(c);
    if (lashed.empty()) return;
    FlameLashAudio->play();
    hero->Flame_Lash_Damage(lashed);
}

// A new stack during a running flash restarts it: angle back to 0 and 0.4 seconds on the clock,
// which step counts down before hiding the axe.
void ItemStates::Axe_Of_Alerik_Effect() {
    AxeofAlerik->visible = true;
    AxeofAlerik->rotation = 0;
    axeflash_ = 0.4;
}

void ItemStates::Shield_of_Alerik_Effect(bool state) { ShieldofAlerik->visible = state; }

// The burst ends by itself as a one-shot, so a call with false has nothing to stop.
void ItemStates::Preserving_Oil_Effect(bool active) {
    if (!active) return;
    PreservingOil->one_shot = true;
    PreservingOil->emitting = true;
    PreservingOil->restart();
    PreservingOilAudio->play();
}

// Runs for a held belt even before its buff is active, since the hit must also restart a countdown
// that is partly done.
void ItemStates::Damage_Received() {
    Character* c = character();
    if (c && (c->apothecarybelt > 0 || c->apothecarybeltactive)) Update_Apothecarybelt(false);
}

void ItemStates::On_Kill() {
    if (item_count("shamans_trinket") > 0) Update_Shamans_Trinket(true);
}

// Does nothing for characters without player input or for a world master's slave character. The
// order matters: what stands before the death check keeps running on a dead hero, what follows it
// freezes.
void ItemStates::step(double dt) {
    Character* c = character();
    if (!c || !c->playerinput || c->worldmasterslavecharacter) return;
    if (axeflash_ > 0) {
        axeflash_ -= dt;
        // Over the 0.4 seconds of the flash this adds up to a turn of about 3.6.
        AxeofAlerik->rotation += float(dt * 9);
        if (axeflash_ <= 0) AxeofAlerik->visible = false;
    }
    // Stacks decay one at a time. The timer is refilled before the stack call, so with a modifier
    // of 1 the axe sheds one per second and the shield below one per three seconds.
    if (c->axeofalerikstacks > 0) {
        c->axeofaleriktimeout -= dt;
        if (c->axeofaleriktimeout <= 0) {
            c->axeofaleriktimeout = 1 * c->alerikstackmodifier;
            c->Axe_Of_Alerik_Stack(-1);
        }
    }
    if (c->shieldofalerikstacks > 0) {
        c->shieldofaleriktimeout -= dt;
        if (c->shieldofaleriktimeout <= 0) {
            c->shieldofaleriktimeout = 3 * c->alerikstackmodifier;
            c->Shield_Of_Alerik_Stack(-1);
        }
    }
    if (c->huntersmedallionstacks > 0) {
        c->huntersmedalliontimeout -= dt;
        // Unlike the Alerik stacks, the medallion loses all its stacks at once when its time is
        // up.
        if (c->huntersmedalliontimeout <= 0) c->Hunters_Medallion_Stack(false);
    }
    if (c->preservingoilactive) {
        c->preservingoiltimeout -= dt;
        if (c->preservingoiltimeout <= 0) {
            c->preservingoilactive = false;
            c->buffUI.emit("preservingoil", 0);
        }
    }
    if (c->current_state == CharacterState::DEAD) return;

    // Counts down only while the belt is held and inactive; activation stops the countdown. Losing
    // the last belt ends the buff at once.
    if (c->apothecarybelt > 0 && !c->apothecarybeltactive) {
        apothecarybeltduration -= dt;
        if (apothecarybeltduration <= 0) Update_Apothecarybelt(true);
    } else if (c->apothecarybelt == 0 && c->apothecarybeltactive) {
        Update_Apothecarybelt(false);
    }

    if (c->fieldrations > 0) {
        // Being airborne or having any horizontal speed rewinds the timer, so the buff needs 1.5
        // unbroken seconds of standing on the floor.
        if (!c->on_floor() || c->velocity.x != 0) {
            fieldrationsduration = basefieldrationsduration;
            if (c->fieldrationsactive) Update_Fieldrations(false);
        } else {
            fieldrationsduration -= dt;
            if (fieldrationsduration <= 0) Update_Fieldrations(true);
        }
    } else if (c->fieldrationsactive) {
        Update_Fieldrations(false);
    }

    if (c->shamanstrinketactive) {
        shamanstrinketduration -= dt;
        if (shamanstrinketduration <= 0) Update_Shamans_Trinket(false);
    }

    if (c->boneearring > 0) {
        // Exactly half counts as low: with 100 maximum health the state starts at 50. Comparing
        // with the stored state avoids a signal on each frame.
        bool low = c->health <= c->maxhealth / 2;
        if (low != boneearringactive) Update_Bone_Earring(low);
    } else if (boneearringactive) {
        Update_Bone_Earring(false);
    }

    // The unlock takes 10 seconds in one stretch off the floor; touching down at 9 seconds starts
    // it over. This is skipped once the item is no longer locked.
    if (item_locked("wind_blade")) {
        if (c->on_floor()) {
            c->windbladeunlock = 10.0;
        } else {
            c->windbladeunlock -= dt;
            if (c->windbladeunlock <= 0) {
                c->windbladeunlock = 10.0;
                Unlock_Item("wind_blade");
            }
        }
    }
}

// The node's own values are written in any case, the hero's only when the parent is a Character,
// so readers must allow for those keys being absent.
nlohmann::json ItemStates::to_json() const {
    const Character* c = character();
    nlohmann::json j;
    j["apothecarybeltduration"] = apothecarybeltduration;
    j["fieldrationsduration"] = fieldrationsduration;
    j["shamanstrinketduration"] = shamanstrinketduration;
    j["boneearringactive"] = boneearringactive;
    if (c) {
        j["axeofalerikstacks"] = c->axeofalerikstacks;
        j["shieldofalerikstacks"] = c->shieldofalerikstacks;
        j["huntersmedallionstacks"] = c->huntersmedallionstacks;
        j["preservingoilactive"] = c->preservingoilactive;
        j["apothecarybeltactive"] = c->apothecarybeltactive;
        j["fieldrationsactive"] = c->fieldrationsactive;
        j["shamanstrinketactive"] = c->shamanstrinketactive;
        j["windbladeunlock"] = c->windbladeunlock;
    }
    return j;
}

}  // namespace vethrim
