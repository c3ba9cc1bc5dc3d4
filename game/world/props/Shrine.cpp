/*
 * Runs a shrine that gives its gift once. For the unknown god, _ready draws the outcome from a
 * weighted table and Pray later hands it out as a mutation, an azulstone or a dropped item. For
 * the red lady, Offer works on the character remembered by the area signals. Use picks between
 * them, then cuts those signals, and a boss event can disable the shrine from outside.
 */
#include "game/world/props/Shrine.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

namespace {

// Table order fixes which draw gives which outcome.
const std::vector<Shrine::Outcome>& unknown_god_weights() {
    // Each entry stores the sum of the weights up to its own: 25, 40, 45, 75, 110, 120, 125, 130.
    // The table is built on the first call and shared afterwards.
    static const std::vector<Shrine::Outcome> table = [] {
        std::vector<Shrine::Outcome> t{{"commonmutation", 25}, {"uncommonmutation", 15}, {"raremutation", 5},
                                       {"common", 30},         {"uncommon", 35},         {"rare", 10},
                                       {"azul", 5},            {"azulstone", 5}};
        int running = 0;
        for (auto& o : t) o.runningtotal = running += o.weight;
        return t;
    }();
    return table;
}

Character* character_of(eng::Area* area) {
    for (eng::Node* n = area; n; n = n->parent())
        if (auto* c = dynamic_cast<Character*>(n)) return c;
    return nullptr;
}

}  // namespace

Shrine::Shrine() : InteractableProp("Shrine") {
    sprite->shape = eng::PlaceholderShape::Diamond;
    sprite->size = {60, 90};
    sprite->offset = {0, -45};
    NameLabel = make_child<eng::Label>("NameLabel");
    NameLabel->position = {0, -140};
    NameLabel->align = eng::Align::Center;
    NameLabel->size = 18;
    NameLabel->visible = false;
    Accent = make_child<eng::ParticleEmitter>("Accent");
    Accent->position = {0, -60};
    Accent->amount = 12;
    Accent->lifetime = 1.2;
    Accent->speed_min = 10;
    Accent->speed_max = 40;
    Accent->gravity = {0, -20};
    Accent->emission_box = {24, 30};
    Accent->size_start = 4;
    Sound = make_child<SoundNode>("Sound", "AUDIO/Shrine", eng::SoundKind::Pickup);
    Sound->placed = true;
    weightdictionary = unknown_god_weights();
}

// The last running total is the sum of all weights, so it follows any change to the table.
int Shrine::total_weight() { return unknown_god_weights().back().runningtotal; }

// Takes the first entry whose running total exceeds r: 24 gives "commonmutation", 25 gives
// "uncommonmutation" and 129 gives "azulstone". An entry of weight 5 thus owns five values of r.
std::string Shrine::outcome_for(int r) {
    for (auto& o : unknown_god_weights())
        if (o.runningtotal > r) return o.type;
    return unknown_god_weights().back().type;
}

void Shrine::Draw_Outcome() {
    auto& rng = eng::rng();
    type = outcome_for(rng.randi_range(0, total_weight() - 1));
    itemkey.clear();
    std::vector<std::string> choices;
    if (type == "common" || type == "uncommon" || type == "rare") {
        choices = game_variables().available_items(type == "common" ? 0 : type == "uncommon" ? 1 : 2);
    } else if (type == "azul") {
        for (auto& [key, record] : game_variables().azulitemlist)
            if (record.unlocked) choices.push_back(key);
    }
    // Mutations and azulstones leave choices empty, as does a tier with nothing available. itemkey
    // then stays empty, which Drop_Item checks.
    if (!choices.empty()) itemkey = choices[size_t(rng.randi_range(0, int(choices.size()) - 1))];
}

void Shrine::_ready() {
    InteractableProp::_ready();
    if (shrinetype == "redlady") {
        Set_Prompts("OFFER TO THE RED LADY", "OFFER TO THE RED LADY");
        Label->text = "Press \"" + usekey + "\" to offer to the red lady";
        // Her light and sparks wake only with an offering.
        Accent->emitting = false;
        glow->enabled = false;
    } else {
        if (shrinetype != "unknown") eng::log_warn(name() + ": unknown shrine type \"" + shrinetype + "\"; taken as \"unknown\"");
        shrinetype = "unknown";
        Set_Prompts("PRAY TO AN UNKNOWN GOD", "PRAY TO AN UNKNOWN GOD");
        Label->text = "Press \"" + usekey + "\" to pray to an Unknown God";
        Draw_Outcome();
    }
    // Both connections are kept so that Use can cut them. A disabled shrine ignores a hero who
    // enters, but still handles one who leaves, so the label and the remembered character are
    // cleared.
    selecting_ = InteractArea->area_entered.connect(this, [this](eng::Area* a) {
        if (disabled || !is_hero_area(a)) return;
        NameLabel->visible = true;
        selectedcharacter = eng::Handle<Character>(character_of(a));
    });
    forgetting_ = InteractArea->area_exited.connect(this, [this](eng::Area* a) {
        if (!is_hero_area(a)) return;
        NameLabel->visible = false;
        selectedcharacter = {};
    });
}

void Shrine::Use() {
    if (shrinetype == "redlady")
        Offer();
    else
        Pray();
    // Hidden by hand, because the exit signal that would do it is cut next.
    NameLabel->visible = false;
    selecting_.disconnect();
    forgetting_.disconnect();
    Stop_Reacting();
    // The lady's light stays lit over a made offering.
    if (shrinetype == "redlady") {
        glow->enabled = true;
        sprite->modulate = eng::Color(1, 1, 1, 1);
    }
    Sound->play();
}

void Shrine::Pray() {
    Accent->emitting = false;
    glow->enabled = false;
    WorldMaster* w = world();
    if (!w) return;
    int mitosis = game_variables().mutation_count("mitosis");
    // Tiers 0 to 2 run from common to rare, as in Draw_Outcome. The last branch is left with
    // "common", "uncommon" and "rare", whose item is already in itemkey.
    if (type == "commonmutation")
        w->New_Mutation(0, mitosis);
    else if (type == "uncommonmutation")
        w->New_Mutation(1, mitosis);
    else if (type == "raremutation")
        w->New_Mutation(2, mitosis);
    else if (type == "azulstone")
        w->Update_Azulstones(1);
    else if (type == "azul")
        Drop_Item(true);
    else
        Drop_Item(false);
}

void Shrine::Offer() {
    WorldMaster* w = world();
    // The handle gives null if the character has gone; the stage flag and the unlock go ahead
    // without it.
    if (Character* c = selectedcharacter.get()) c->Apply_Redlady();
    if (w) w->redladystage = true;
    Accent->emitting = true;
    Unlock_Item("priestess_mask");
}

// Needs a world: w is used unchecked, and Pray returns early without one.
void Shrine::Drop_Item(bool azul) {
    WorldMaster* w = world();
    if (itemkey.empty()) {
        eng::log_warn(name() + ": no " + type + " item was available to give");
        return;
    }
    std::string why;
    auto node = eng::assets().instance(w->worlditempath, &why);
    auto* item = dynamic_cast<WorldItem*>(node.get());
    // Checked while node still owns the instance, so one of the wrong type is freed on return.
    if (!item) {
        eng::log_warn(why.empty() ? w->worlditempath + ": is not a world item" : why);
        return;
    }
    // Joins the world first, since a global position depends on the parent. item stays valid
    // because the move passes on ownership, not the object.
    w->add_child(std::move(node));
    item->set_global_position(global_position() - eng::Vec2{0, kDropHeight});
    if (azul) {
        item->azul = true;
        item->itemkey = itemkey;
        item->itemtier = 1;
        item->Set_Azul_Sprite();
    } else {
        item->Set_Item(itemkey);
    }
}

void Shrine::Boss_Altar_Toggle(bool Disable) {
    disabled = Disable;
    // Enabling clears the flag only; the lights and sparks put out earlier are not relit.
    if (!Disable) return;
    Accent->emitting = false;
    // The red lady's glow is spared, so one lit by an offering stays on.
    if (shrinetype == "unknown") glow->enabled = false;
    Hide_Prompts();
    NameLabel->visible = false;
}

}  // namespace vethrim
