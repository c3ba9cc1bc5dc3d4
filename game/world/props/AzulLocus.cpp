/*
 * Runs a timed challenge: using the prop starts a short warning, after which one kind of mob is
 * chosen, spawned and turned elite, and a countdown runs. The spawn has to fill activemobs, which
 * Remove_Mob then empties one death at a time. Emptying it while the countdown runs drops an item,
 * while running out of time adds a mutation instead. Both endings, and a summon that yields no
 * mobs, pass through the same wind-down.
 */
#include "game/world/props/AzulLocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

AzulLocus::AzulLocus() : InteractableProp("AzulLocus") {
    sprite->shape = eng::PlaceholderShape::Ring;
    sprite->size = {80, 80};
    sprite->offset = {0, -40};
    IdleParticle = make_child<eng::ParticleEmitter>("IdleParticle");
    IdleParticle->position = {0, -40};
    IdleParticle->amount = 16;
    IdleParticle->lifetime = 1.5;
    IdleParticle->direction = {0, -1};
    IdleParticle->spread = 3.14f;
    IdleParticle->speed_min = IdleParticle->speed_max = 25 * 0.25f;
    IdleParticle->gravity = {0, 0};
    IdleParticle->emission_box = {30, 30};
    IdleParticle->size_start = 5;
    Explosion = make_child<eng::ParticleEmitter>("Explosion");
    Explosion->position = {0, -40};
    Explosion->emitting = false;
    Explosion->one_shot = true;
    Explosion->amount = 48;
    Explosion->spread = 3.14f;
    Explosion->speed_min = 120;
    Explosion->speed_max = 320;
    // StartTimer is the three-second warning between Use and Summon, and Timer is the sixty
    // seconds allowed for the fight.
    StartTimer = make_child<eng::Timer>("StartTimer", 3.0, true);
    Timer = make_child<eng::Timer>("Timer", 60.0, true);
    glow->energy = 1;
}

// Shuffles the offered keys from the back, swapping each with a random one at or before it, and
// takes the first, so each is equally likely. With none offered the key is empty.
std::string AzulLocus::draw_elite() {
    std::vector<std::string> offered;
    for (auto& [key, type] : game_variables().elitemobtypes)
        if (type.offered) offered.push_back(key);
    if (offered.empty()) return "";
    auto& rng = eng::rng();
    for (int i = int(offered.size()) - 1; i > 0; --i) std::swap(offered[size_t(i)], offered[size_t(rng.randi_range(0, i))]);
    return offered.front();
}

// Picks evenly among mobs whose single price fits the credits, or the cheapest if none fits. With
// prices 20, 40 and 80, 50 credits choose between the first two, while 10 credits give the 20. An
// empty set returns an empty key, which Summon treats as no mob.
std::string AzulLocus::choose_mob(const MobSet& set) const {
    std::vector<std::string> affordable;
    std::string cheapest;
    int lowest = std::numeric_limits<int>::max();
    for (auto& [key, record] : set) {
        if (record.spawnvalue <= spawncredits) affordable.push_back(key);
        if (record.spawnvalue < lowest) {
            lowest = record.spawnvalue;
            cheapest = key;
        }
    }
    if (affordable.empty()) return cheapest;
    return affordable[size_t(eng::rng().randi_range(0, int(affordable.size()) - 1))];
}

void AzulLocus::_ready() {
    spawncredits = int(basespawncredits * game_variables().difficulty);
    buff = draw_elite();
    Set_Prompts("START", "START");
    if (WorldMaster* w = world()) w->Switch_Control_Display.connect(this, [this](bool s) { Toggle(s); });
    StartTimer->timeout.connect(this, [this] { Summon(); });
    Timer->timeout.connect(this, [this] { End_Event(false); });
    entered_ = InteractArea->area_entered.connect(this, [this](eng::Area* a) {
        if (disabled || open || !is_hero_area(a)) return;
        (controller ? ControllerLabel : Label)->visible = true;
        interactable = true;
    });
    exited_ = InteractArea->area_exited.connect(this, [this](eng::Area* a) {
        if (!is_hero_area(a)) return;
        interactable = false;
        // Once started, the warning and the countdown stay on show.
        if (!running()) Hide_Prompts();
    });
}

void AzulLocus::Use() {
    ControllerLabel->visible = false;
    Label->text = "GET READY...";
    Label->visible = true;
    StartTimer->start();
    rise_ = 0;
    IdleParticle->amount = 128;
}

void AzulLocus::Summon() {
    // Started before the spawn because Remove_Mob only declares a win while this timer is running.
    Timer->start();
    WorldMaster* w = world();
    const MobSet* set = w ? w->mob_set() : nullptr;
    mobkey = set ? choose_mob(*set) : "";
    const MobRecord* mob = set && !mobkey.empty() ? set->find(mobkey) : nullptr;
    if (mob) {
        spawncredits -= kMobs * mob->spawnvalue;
        spawnlocation.clear();
        if (spawnnode) {
            spawnlocation.push_back(spawnnode);
        } else {
            // Set down by hand rather than by loot placement: the nearest path will do.
            eng::Handle<WorldNode> nearest;
            // The first live node always beats this starting value. If no node is left,
            // spawnlocation goes to Spawn_Mobs empty.
            float best = std::numeric_limits<float>::max();
            for (auto& h : w->spawnnodes)
                if (h) {
                    float d = (h->middle() - global_position()).length();
                    if (d < best) best = d, nearest = h;
                }
            if (nearest) spawnlocation.push_back(nearest);
        }
        // Connected only around Spawn_Mobs, so a Prop_Modifiers signal sent for some other spawn
        // does not reach this locus.
        modifiers_ = w->Prop_Modifiers.connect(this, [this] { Apply_Modifier(); });
        w->Spawn_Mobs(mob->asset, kMobs, mob->spawnvalue, this, spawnlocation, "", 0);
        modifiers_.disconnect();
    }
    if (activemobs.empty()) {
        // Nothing could be summoned: no fight, so neither reward nor punishment.
        eng::log_warn(name() + ": could not summon its mobs; the challenge is called off");
        // Otherwise the timeout would still call End_Event(false) and punish the player for a
        // fight that never began.
        Timer->stop();
        Wind_Down();
    }
}

// Borrows the shared Set_Elite_Mobs signal: hooks up each living mob, emits once, then unhooks
// them so later emissions do not apply the operation again. An unknown buff or operation leaves
// the mobs ordinary.
void AzulLocus::Apply_Modifier() {
    // Dropped first, so one summon applies the modifier at most once.
    modifiers_.disconnect();
    WorldMaster* w = world();
    const EliteType* type = game_variables().elite_type(buff);
    SpawnDirector::EliteOperation operation = type ? SpawnDirector::elite_operation(type->operation) : nullptr;
    if (!w || !operation) return;
    std::vector<eng::Connection> hooks;
    for (auto& a : activemobs)
        if (Character* mob = a.mob.get()) hooks.push_back(w->Set_Elite_Mobs.connect(mob, [mob, operation] { (mob->*operation)(); }));
    w->Set_Elite_Mobs.emit();
    for (auto& h : hooks) h.disconnect();
}

// The same amount is paid as money and as experience. A mob not on the list is ignored, so a
// repeated report pays once. Kills after the time has run out still pay but no longer win.
void AzulLocus::Remove_Mob(Character* mobID, int experience) {
    auto it = std::find_if(activemobs.begin(), activemobs.end(), [mobID](const ActiveMob& a) { return a.mob == mobID; });
    if (it == activemobs.end()) return;
    activemobs.erase(it);
    if (WorldMaster* w = world()) {
        w->Update_Money(experience);
        w->Update_Player_Experience(experience);
    }
    if (activemobs.empty() && !Timer->is_stopped()) End_Event(true);
}

void AzulLocus::Wind_Down() {
    Hide_Prompts();
    IdleParticle->emitting = false;
    glow->enabled = false;
    // Takes rise_ out of the range _physics_process animates, so the ramp stops.
    rise_ = -1;
}

void AzulLocus::End_Event(bool complete) {
    Wind_Down();
    WorldMaster* w = world();
    if (!w) return;
    if (!complete) {
        w->New_Mutation(0, game_variables().mutation_count("mitosis"));
        return;
    }
    // Keeps the timeout from also delivering the failure after a win, and ends the countdown text.
    Timer->stop();
    Explosion->restart();
    std::string why;
    auto node = eng::assets().instance(w->worlditempath, &why);
    // A failed load and a prefab of another type both give null here; an empty reason means the
    // latter. The item pointer stays valid after the move because the world then owns the node.
    if (auto* item = dynamic_cast<WorldItem*>(node.get())) {
        w->add_child(std::move(node));
        item->set_global_position(global_position() - eng::Vec2{0, kDropHeight});
        item->Item_Tier_Randomization(chestrarity);
    } else {
        eng::log_warn(why.empty() ? w->worlditempath + ": is not a world item" : why);
    }
}

void AzulLocus::_physics_process(double dt) {
    InteractableProp::_physics_process(dt);
    // Ramps over one second from Use, raising particle speed from 6.25 to 50 and glow from 1 to 2.
    // Halfway, the speed is 25 * 1.125 = 28.125 and the glow 1.5.
    if (rise_ >= 0 && rise_ < 1) {
        rise_ = std::min(1.0, rise_ + dt);
        float t = float(rise_);
        IdleParticle->speed_min = IdleParticle->speed_max = 25 * (0.25f + (2 - 0.25f) * t);
        glow->energy = 1 + t;
    }
    // Fractions are cut off, so 59.9 seconds left reads 59.
    if (!Timer->is_stopped()) Label->text = "TIME REMAINING: " + std::to_string(int(Timer->time_left()));
}

void AzulLocus::Boss_Altar_Toggle(bool Disable) {
    // A fight under way runs on.
    if (open) return;
    disabled = Disable;
    if (!Disable) return;
    IdleParticle->emitting = false;
    glow->enabled = false;
    Hide_Prompts();
    // Cleared by hand because a hero already standing inside would otherwise keep the right to use
    // it until leaving.
    interactable = false;
}

}  // namespace vethrim
