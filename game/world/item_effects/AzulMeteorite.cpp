/*
 * Runs the meteorite through two phases, switched by the enabled flag. While the flag is false,
 * _process advances the pulse clock that fills the gauge, plays a lead-in sound and ends in
 * Azul_Emission, which asks the world for a mutation and a group of mobs. The world's
 * Place_Meteorite signal, connected in _ready, shows the sprite and sets the flag; after that
 * _process only bobs the sprite, while _physics_process watches TouchArea and passes a hero's
 * touch to Touched, which reports the victory. The registered factory applies the prefab data
 * before it hands the node out.
 */
#include "game/world/item_effects/AzulMeteorite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/RunQueries.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

void MeteoriteGauge::_draw(eng::DrawList& out) {
    // Besides hiding an empty gauge, this keeps a zero max_value away from the division below.
    if (value <= 0 || max_value <= 0) return;
    eng::Vec2 at = global_position();
    float w = 120, h = 8;
    // The clamp matters on the frame a pulse fires, when value has just passed max_value. Halfway,
    // 15 of 30 gives 0.5 and a fill 60 wide.
    float k = float(std::min(1.0, value / max_value));
    out.add(eng::RectCmd{{at.x - w / 2, at.y, w, h}, {0.05f, 0.05f, 0.15f, 0.8f}}, 6);
    out.add(eng::RectCmd{{at.x - w / 2, at.y, w * k, h}, {0.3f, 0.6f, 1.0f, 1}}, 6);
}

AzulMeteorite::AzulMeteorite() : eng::Node("AzulMeteorite") {
    Glow = make_child<eng::ParticleEmitter>("Glow");
    Glow->emitting = false;
    Glow->amount = 24;
    Glow->lifetime = 1.2;
    Glow->gravity = {0, -30};
    Glow->emission_box = {40, 40};
    Glow->color_start = {0.45f, 0.75f, 1.0f, 0.9f};
    Glow->color_end = {0.45f, 0.75f, 1.0f, 0};
    Sprite = make_child<eng::Sprite>("Sprite");
    Sprite->shape = eng::PlaceholderShape::Diamond;
    Sprite->size = {96, 120};
    Sprite->base_color = {0.2f, 0.45f, 0.95f};
    Sprite->outline = {0.85f, 0.95f, 1.0f};
    Sprite->visible = false;
    Sprite->z_index = 4;
    GiantAzul = make_child<MeteoriteGauge>();
    GiantAzul->position = {0, 80};
    Activation = make_child<SoundNode>("Activation", "AUDIO/MeteoriteActivation", eng::SoundKind::Other);
    Activation->placed = true;
    MutationEmission = make_child<eng::ParticleEmitter>("MutationEmission");
    MutationEmission->emitting = false;
    MutationEmission->one_shot = true;
    MutationEmission->amount = 60;
    MutationEmission->lifetime = 1.0;
    MutationEmission->spread = 3.14f;
    MutationEmission->speed_min = 150, MutationEmission->speed_max = 450;
    MutationEmission->size_start = 10;
    MutationEmission->color_start = {0.4f, 0.7f, 1.0f, 1};
    MutationEmission->color_end = {0.4f, 0.7f, 1.0f, 0};
    Light = make_child<eng::Light2D>("Light");
    Light->radius = 260;
    Light->color = {0.35f, 0.6f, 1.0f, 1};
    Light->enabled = false;
    TouchArea = make_child<eng::Area>("TouchArea");
    TouchArea->add_rect({-56, -70, 112, 140});
    TouchArea->collision_layer = layers::Props;
    TouchArea->collision_mask = layers::HurtBox;
    TouchArea->monitorable = false;
}

// Bad data never stops the set-up: each mistake is added to problems and the value set before it
// stays in force.
void AzulMeteorite::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("fields")) {
        const auto& f = data["fields"];
        auto number = [&](const char* key, double& out) {
            if (!f.contains(key)) return;
            if (f[key].is_number()) out = f[key].get<double>();
            else problems.push_back(std::string("field \"") + key + "\" has the wrong type");
        };
        if (!f.is_object()) {
            problems.push_back("\"fields\" is not an object");
        } else {
            number("itemfloatamplitude", itemfloatamplitude);
            number("emissionperiod", emissionperiod);
            number("activationlead", activationlead);
            // The count is read as a double and then cut to a whole number no lower than zero, so
            // 4.9 becomes 4 and -3 becomes 0. Starting from the present count keeps it when the
            // key is absent.
            double n = constructors;
            number("constructors", n);
            constructors = std::max(0, int(n));
            // Catches misspelt keys, which would otherwise be ignored without a word. A new field
            // needs both a number() call above and an entry in this list.
            for (auto& [key, v] : f.items()) {
                static const char* known[] = {"itemfloatamplitude", "emissionperiod", "activationlead", "constructors"};
                bool ok = false;
                for (auto* k : known) ok = ok || key == k;
                if (!ok) problems.push_back("unknown field \"" + key + "\"");
            }
        }
    }
    if (data.contains("sprite")) {
        if (data["sprite"].is_object()) Sprite->configure(data["sprite"]);
        else problems.push_back("\"sprite\" is not an object");
    }
    if (data.contains("area")) {
        const auto& a = data["area"];
        bool ok = a.is_array() && a.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = a[i].is_number();
        // The numeric reads run only once ok has proved four numbers, because && stops early. A
        // valid box replaces the rectangle the constructor added.
        if (ok && a[2].get<float>() > 0 && a[3].get<float>() > 0)
            TouchArea->shapes = {eng::Shape2D::box({a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()})};
        else
            problems.push_back("\"area\" is not [x, y, w, h]");
    }
    // Runs even without "fields", so the gauge is full exactly when the pulse is due.
    GiantAzul->max_value = emissionperiod;
}

void AzulMeteorite::_ready() {
    Sprite->visible = false;
    GiantAzul->value = 0;
    if (WorldMaster* w = world_of(this)) w->Place_Meteorite.connect(this, [this] { Place_Meteorite(); });
}

void AzulMeteorite::Place_Meteorite() {
    Sprite->visible = true;
    Light->enabled = true;
    Glow->emitting = true;
    enabled = true;
    // Touched later clears enabled, which sends _process back to its pulse branch; with this flag
    // off, that branch does no more than hold the gauge at zero.
    mutationsactive = false;
    mutationtick = 0;
    GiantAzul->value = 0;
    MutationEmission->emitting = false;
}

void AzulMeteorite::_process(double dt) {
    if (enabled) {
        // Up and down by the amplitude each second, easing in and out.
        floattime_ += dt;
        // A two-second cycle folded into a rise and a fall. At 1.5 s, k is 1.5, u is 0.5 and eased
        // is 0.5, so an amplitude of 8 puts the sprite 4 above its rest.
        double k = std::fmod(floattime_, 2.0);
        double u = k < 1 ? k : 2 - k;
        double eased = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        Sprite->position.y = float(-itemfloatamplitude * eased);
        return;
    }
    WorldMaster* w = world_of(this);
    auto* hero = w ? dynamic_cast<Character*>(w->player1.get()) : nullptr;
    // Only the gauge is emptied here. mutationtick keeps its value, so an interrupted pulse goes
    // on from where it stopped.
    if (!mutationsactive || !w || !w->finalevent || !hero || hero->health <= 0) {
        GiantAzul->value = 0;
        return;
    }
    mutationtick += dt;
    GiantAzul->value = mutationtick;
    // With a period of 30 and a lead of 4 the sound starts at 26 s. The flag holds it to one play
    // per pulse, since the condition stays true on the frames that follow.
    if (!activationplayed && mutationtick >= emissionperiod - activationlead) {
        activationplayed = true;
        Activation->play();
    }
    if (mutationtick >= emissionperiod) {
        mutationtick = 0;
        activationplayed = false;
        Azul_Emission();
    }
}

void AzulMeteorite::Azul_Emission() {
    MutationEmission->restart();
    WorldMaster* w = world_of(this);
    if (!w) return;
    int r = eng::rng().randi_range(1, 100);
    // A roll of 96 or more gives tier 2, 71 to 95 gives tier 1 and 70 or less gives tier 0.
    int tier = r > 95 ? 2 : r > 70 ? 1 : 0;
    w->New_Mutation(tier, mutation_count("mitosis"));
    // Without a "constructor" record there is no asset to spawn, and a count of zero in the prefab
    // switches the spawn off.
    if (const MobRecord* m = game_variables().mob("constructor"); m && constructors > 0)
        w->Spawn_Mobs(m->asset, constructors, 0, nullptr, w->currentspawnnodes, "", 0);
}

void AzulMeteorite::_physics_process(double) {
    if (!enabled || touched_) return;
    for (eng::Area* a : TouchArea->overlapping_areas()) {
        // The overlap yields an area, so the parents are climbed until a Character turns up. The
        // loop ends on a Character or on null, which is what makes the static_cast below valid.
        eng::Node* n = a->parent();
        while (n && !dynamic_cast<Character*>(n)) n = n->parent();
        auto* c = static_cast<Character*>(n);
        if (c && c->faction == 0 && c->playerinput && c->health > 0) {
            Touched();
            return;
        }
    }
}

// The guard is repeated because this method is public. Both flags change before Victory is called,
// so a nested call returns at once.
void AzulMeteorite::Touched() {
    if (!enabled || touched_) return;
    touched_ = true;
    enabled = false;
    if (WorldMaster* w = world_of(this)) w->Victory();
}

bool AzulMeteorite::call(const std::string& method, const nlohmann::json& args) {
    // The comma runs the void method first and then returns true to say the name was handled.
    if (method == "Place_Meteorite") return Place_Meteorite(), true;
    if (method == "_on_VethrimOneSpawn_vethrimonemutations") return _on_VethrimOneSpawn_vethrimonemutations(), true;
    return eng::Node::call(method, args);
}

nlohmann::json AzulMeteorite::to_json() const {
    auto p = global_position();
    return {{"position", {p.x, p.y}}, {"enabled", enabled}, {"mutationsactive", mutationsactive},
            {"mutationtick", mutationtick}, {"visible", Sprite->visible}};
}

// Looks at direct children only and returns the first match. A meteorite already queued for
// deletion is passed over, so a replacement can be found while the old one still hangs in the
// tree.
AzulMeteorite* stage_meteorite(const eng::Node* world) {
    if (!world) return nullptr;
    for (auto& c : world->children())
        if (auto* m = dynamic_cast<AzulMeteorite*>(c.get()); m && !m->is_queued_for_deletion()) return m;
    return nullptr;
}

void register_azul_meteorite() {
    eng::assets().register_class("AzulMeteorite", [](const std::string& path, const nlohmann::json& data) {
        auto m = std::make_unique<AzulMeteorite>();
        std::vector<std::string> problems;
        m->configure(data, problems);
        // Problems are reported but do not block creation; the node is returned with whatever
        // values were accepted.
        eng::assets().report_problems(path, problems);
        return std::unique_ptr<eng::Node>(std::move(m));
    });
}

}  // namespace vethrim
