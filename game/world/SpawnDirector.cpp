/*
 * Earns spawn credits on a timer tick and spends them on groups of mobs placed on paths near the
 * hero. Set_Initial_Available_Spawns makes the opening population and then hooks the tick, which
 * runs through Generate_Spawn_Chance and Select_Mob to Spawn_Mobs. After the opening, the
 * director's own groups come out one member at a time: the rest waits in the wave fields until the
 * SpawnWaves node's physics step releases the next. The cheapest prices must be set before mobs
 * are chosen, because the choice reads them. A reported death returns through Remove_Mob, which
 * pays the hero.
 */
#include "game/world/SpawnDirector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Up to this many living mobs the director is eager; beyond it, and up to the
// soft cap, it draws far less often.
constexpr int kFewMobs = 3;
// Limits the ordinary mobs of a group; elites are counted on top of it in some cases, as
// Select_Mob shows.
constexpr int kLargestGroup = 5;
constexpr int kMostElites = 5;

// Runs the pending wave with the director's physics step.
class SpawnWaves : public eng::Node {
public:
    // The reference holds because the node is made as a child of the world, and the world and the
    // director are the same object.
    explicit SpawnWaves(SpawnDirector& d) : eng::Node("SpawnWaves"), director(d) {}
    void _physics_process(double dt) override { director.Process_Spawn_Waves(dt); }
    SpawnDirector& director;
};

int whole(double x) { return int(std::floor(x)); }

// A set can have entries and still offer no place to stand, since handles to freed paths remain in
// it.
bool has_live(const SpawnSet& set) {
    return std::any_of(set.begin(), set.end(), [](const eng::Handle<WorldNode>& h) { return bool(h); });
}

nlohmann::json path_json(const WorldNode& n) {
    auto p = n.global_position();
    return {{"position", {p.x, p.y}}, {"length", n.curve.length()}};
}

}  // namespace

WorldMaster& SpawnDirector::world() { return static_cast<WorldMaster&>(*this); }
const WorldMaster& SpawnDirector::world() const { return static_cast<const WorldMaster&>(*this); }

// Null when the stage's set is unknown; the callers test for it.
const MobSet* SpawnDirector::mob_set() { return game_variables().mob_set(world().mobset); }

// Maps the name in the elite table to a method of Character. An unknown name gives null, and
// Spawn_Mobs then makes the mob without any elite operation, though it was paid for as an elite.
SpawnDirector::EliteOperation SpawnDirector::elite_operation(std::string_view name) {
    if (name == "Apply_Azulborne") return &Character::Apply_Azulborne;
    if (name == "Apply_Commander") return &Character::Apply_Commander;
    if (name == "Apply_Diseased") return &Character::Apply_Diseased;
    if (name == "Apply_Erupting") return &Character::Apply_Erupting;
    if (name == "Apply_Armored") return &Character::Apply_Armored;
    return nullptr;
}

// --- stage start ------------------------------------------------------------------------

void SpawnDirector::Update_Difficulty_Modifier() {
    auto& gv = game_variables();
    WorldMaster& w = world();
    // Fixed when the stage begins; the minute updates only refresh the boss bar.
    if (difficultymodifier == 0.0) {
        // 0 marks a modifier not yet set, and the formula starts at 1, so this runs once. At 10
        // minutes with base difficulty 1, stage 1 gives 3.0 and stage 2 gives 1 + 1.15 * 2 = 3.3,
        // rounded to one decimal.
        double m = 1 + std::pow(1.15, gv.stage - 1) * (gv.runtimeminutes * gv.basedifficulty * 0.2);
        difficultymodifier = std::round(m * 10) / 10;
        gv.difficulty = difficultymodifier;
        w.Update_Mob_Modifiers.emit();
    }
    if (bossevent) w.Update_Boss_Bar.emit();
}

void SpawnDirector::Set_Cheapest_Elite() {
    const auto& types = game_variables().elitemobtypes;
    if (types.empty()) return;
    const EliteType* start = types.find("azulborne");
    cheapestelitemodifier = start ? start->costmultiplier : types.at(0).second.costmultiplier;
    // The result is the smallest multiplier whichever row it started from. Types that are not
    // offered count too, so Select_Mob can pass its price test and still find no elite type to
    // pick.
    for (auto& [key, type] : types) cheapestelitemodifier = std::min(cheapestelitemodifier, type.costmultiplier);
}

void SpawnDirector::Set_Cheapest_Mob() {
    const MobSet* set = mob_set();
    // An unknown or empty set leaves cheapestmob as it was.
    if (!set || set->empty()) return;
    cheapestmob = set->at(0).second.spawnvalue;
    for (auto& [key, record] : *set) cheapestmob = std::min(cheapestmob, record.spawnvalue);
}

void SpawnDirector::Set_Initial_Available_Spawns() {
    auto& gv = game_variables();
    WorldMaster& w = world();
    // The first mobs stand well away from where the hero begins.
    currentspawnnodes.clear();
    eng::Node* hero = w.player1.get();
    if (WorldNode* start = w.playerspawnnode.get(); start || hero) {
        eng::Vec2 from = start ? start->global_position() : hero->global_position();
        // Measured from the hero's start path if there is one, else from the hero with a wider
        // margin. With neither, the list stays empty and the opening mobs have no path to stand
        // on.
        float reach = start ? 1000.f : 3000.f;
        for (auto& n : w.spawnnodes)
            if (n && n->global_position().distance_to(from) > reach) currentspawnnodes.push_back(n);
    }
    if (!gv.disablespawns) {
        // With 100 initial credits, stage 2 gives 100 + 100 * 2 * 0.3 = 160. The tiny addition
        // keeps a rounding error just below a whole number from costing a credit when floored.
        spawncredits = whole(initialspawncredits + initialspawncredits * gv.stage * 0.3 + 1e-9);
        Initial_Mob_Spawn();
    }
    // Hooked even when spawning is disabled, as the tick also keeps the list of nearby paths
    // current.
    hook_spawn_tick();
}

void SpawnDirector::Initial_Mob_Spawn() {
    Select_Mob();
    while (spawncredits > cheapestmob) {
        // A purchase always costs at least one credit, so an unchanged balance means nothing was
        // bought and the loop would never end.
        int before = spawncredits;
        Select_Mob();
        if (spawncredits == before) break;  // nothing affordable after all: a set without such a mob
    }
    // While this flag is set, Spawn_Mobs makes whole groups at once. It falls only after the
    // opening purchases, and from then on the director's groups arrive as waves.
    intitialspawns = false;
    // What the opening left over is discarded, so running play starts from earned credits alone.
    spawncredits = 0;
}

void SpawnDirector::hook_spawn_tick() {
    // A second call would otherwise tick twice per timeout and add a second wave node.
    if (tickconnection.connected()) return;
    WorldMaster& w = world();
    w.SpawnTimer->wait_time = 1.0;
    tickconnection = w.SpawnTimer->timeout.connect(&w, [this] { _on_SpawnTimer_timeout(); });
    w.make_child<SpawnWaves>(*this);
}

// --- running ------------------------------------------------------------------------------

void SpawnDirector::_on_SpawnTimer_timeout() {
    auto& gv = game_variables();
    WorldMaster& w = world();
    // Done before the early return, so the paths follow the hero even on a cleared stage.
    Update_Available_Spawns();
    if (cleared || gv.disablespawns) return;

    // A mob freed without reporting its death no longer holds a place.
    std::erase_if(activemobs, [](const ActiveMob& a) { return !a.mob; });
    int n = int(activemobs.size());
    // The delay uses up whole ticks without a spawn roll. A delay of 6 lasts six ticks with more
    // than three mobs alive, but three ticks with fewer.
    if (spawncycledelay > 0)
        spawncycledelay -= n > kFewMobs ? 1 : 2;
    else if (n <= kFewMobs && n < activemobhardcap)
        Generate_Spawn_Chance(0.75);
    else if (n < activemobsoftcap)
        Generate_Spawn_Chance(0.2);

    w.SpawnTimer->wait_time = 1.0;
    bool charging = !w.BossTimer->is_stopped();
    double rate = charging ? 0.55 : 0.425;
    // At 10 minutes on stage 1 this is 10 * 0.425 * 1.175 + 4 = 8.99, so 8 credits; during the
    // charge the rate gives 10.46, so 10, and 20 in the cathedral. The 4 is a floor that does not
    // depend on time.
    int earned = whole(gv.runtimeminutes * rate * std::pow(1.175, gv.stage) + 4);
    if (charging && w.cathedral) earned *= 2;
    // Added after the roll, so this tick's income can be spent from the next tick on.
    spawncredits += earned;
}

void SpawnDirector::Update_Available_Spawns() {
    WorldMaster& w = world();
    // The final event ignores distance and uses its own fixed set of paths.
    if (w.cathedral && finalevent) {
        currentspawnnodes = w.finalbossspawnnodes;
        return;
    }
    eng::Node* hero = w.player1.get();
    // Without a hero the last list stays in use.
    if (!hero) return;
    eng::Vec2 at = hero->global_position();
    auto near = [&](const WorldNode& n) {
        // Distance is taken from a point half the path's length to the right of its origin: a path
        // at x 400 with length 600 is judged from x 1000 / 2 + 200 = 700.
        eng::Vec2 reference = n.global_position() + eng::Vec2{n.length() * 0.5f, 0};
        return reference.distance_to(at) < spawnnodemaximumdistance;
    };
    auto listed = [](const SpawnSet& set, const WorldNode* n) {
        return std::find_if(set.begin(), set.end(), [n](auto& h) { return h.get() == n; }) != set.end();
    };
    // Paths already active keep their place; newly near ones join at the end.
    SpawnSet next;
    for (auto& h : currentspawnnodes)
        if (WorldNode* n = h.get(); n && listed(w.spawnnodes, n) && near(*n)) next.push_back(h);
    for (auto& h : w.spawnnodes)
        if (WorldNode* n = h.get(); n && near(*n) && !listed(next, n)) next.push_back(h);
    // Replaced only after both loops, since the first one still reads the old list. A waiting wave
    // points at this member, so it sees the new paths as well.
    currentspawnnodes = std::move(next);
}

void SpawnDirector::Generate_Spawn_Chance(double thresholdmodifier) {
    int s = eng::rng().randi_range(1, 100);
    const MobSet* set = mob_set();
    if (!set || set->empty()) return;
    int affordable = 0;
    for (auto& [key, record] : *set)
        if (record.spawnvalue < spawncredits) ++affordable;
    // The share of the set that is affordable scales the chance: with 2 of 4 kinds within budget
    // and a modifier of 0.75 the threshold is 37.5, so rolls 1 to 37 spawn.
    double threshold = 100.0 * thresholdmodifier * affordable / double(set->size());
    // Without a live path nothing is chosen, so no credits go to mobs that could not be placed.
    if (s < threshold && has_live(currentspawnnodes)) Select_Mob();
}

void SpawnDirector::Select_Mob() {
    auto& gv = game_variables();
    const MobSet* set = mob_set();
    if (!set) return;
    availablemobs.clear();
    for (auto& [key, record] : *set)
        if (record.spawnvalue <= spawncredits) availablemobs.push_back(key);
    if (availablemobs.empty()) return;
    auto& rng = eng::rng();
    const MobRecord& mob = *set->find(availablemobs[size_t(rng.randi_range(0, int(availablemobs.size()) - 1))]);
    int c = std::max(mob.spawnvalue, 1);  // a free mob still counts one credit in the arithmetic

    std::string elitetype;
    int e = 0, elites = 0;
    // Skips the elite search when even the cheapest elite of this mob would use up the credits.
    if (c * cheapestelitemodifier < spawncredits) {
        std::vector<const Catalogue<EliteType>::Row*> offered;
        for (auto& row : gv.elitemobtypes)
            if (row.second.offered && row.second.costmultiplier * c <= spawncredits) offered.push_back(&row);
        if (!offered.empty()) {
            const auto* pick = offered[size_t(rng.randi_range(0, int(offered.size()) - 1))];
            elitetype = pick->first;
            e = pick->second.costmultiplier * c;
            // The minus one holds back at least one elite's price for ordinary mobs. With 100
            // credits and an elite price of 30, at most 2 elites are drawn.
            elites = std::min(rng.randi_range(0, spawncredits / e - 1), kMostElites);
        }
    }

    int rest = spawncredits - e * elites;
    int most = rest / c;
    // Spends at least about 40% of what the elites left. With 100 credits, a price of 10 and one
    // elite at 30, 70 remain: up to 7 ordinary mobs, but no fewer than 2.
    int least = whole(rest * 0.4 / c);
    int k = std::max(rng.randi_range(1, std::max(most, 1)), least);
    // Above five, the ordinary mobs shrink so that the group totals five: 7 drawn with one elite
    // become 4. A draw of exactly five is kept, and elites then come on top.
    if (k > kLargestGroup) k = kLargestGroup - elites;

    spawncredits -= c * k + e * elites;
    int group = k + elites;
    // Larger groups earn a longer pause: one or two mobs give 3, five give 12.
    spawncycledelay = 3 + 3 * std::max(0, group - 2);
    Spawn_Mobs(mob.asset, group, mob.spawnvalue, nullptr, currentspawnnodes, elitetype, elites);
}

void SpawnDirector::Spawn_Mobs(const std::string& mobpath, int numberofspawns, int spawnvalue, eng::Node* prop,
                               const SpawnSet& spawnlocation, const std::string& elitetype, int elites) {
    WorldMaster& w = world();
    MobOwner* owner = this;
    eng::Node* ownernode = &w;
    // A prop that can own mobs gets them in its own list and hears of their deaths; otherwise the
    // director stays the owner.
    if (prop) {
        if (auto* o = dynamic_cast<MobOwner*>(prop)) {
            owner = o;
            ownernode = prop;
        } else {
            eng::log_warn_once("spawnowner:" + prop->name(), prop->name() + " cannot own mobs; the director keeps them");
        }
    }
    bool propowner = owner != this;
    EliteOperation operation = nullptr;
    if (const EliteType* type = elitetype.empty() ? nullptr : game_variables().elite_type(elitetype))
        operation = elite_operation(type->operation);

    for (int remaining = numberofspawns; remaining > 0;) {
        // A null result still uses up a member, and an elite place if one is due, so a broken
        // asset cannot keep the loop running.
        Character* mob = spawn_one(mobpath, spawnvalue, ownernode, *owner, spawnlocation);
        --remaining;
        // The first mobs of a group are its elites.
        if (!elitetype.empty() && elites > 0) {
            // The signal serves as a one-time call: connect this mob, emit, then disconnect. If
            // the connection stayed, the next elite's emit would apply the operation to this mob
            // again.
            if (mob && operation) w.Set_Elite_Mobs.connect(mob, [mob, operation] { (mob->*operation)(); });
            --elites;
            w.Set_Elite_Mobs.emit();
            Disconnect_Elite_Signal();
        }
        // Only the director's own groups after the opening are spread out; a prop's group and the
        // opening groups are finished within this loop.
        if (remaining > 0 && !propowner && !intitialspawns) {
            Set_Wave_Spawn_Variables(mobpath, remaining, spawnvalue, spawnlocation, elitetype, elites);
            return;
        }
    }
    // Sent once after the full group, so that a listener finds all of its mobs in place.
    if (propowner && numberofspawns > 0) w.Prop_Modifiers.emit();
}

Character* SpawnDirector::spawn_one(const std::string& mobpath, int spawnvalue, eng::Node* ownernode,
                                    MobOwner& owner, const SpawnSet& spawnlocation) {
    WorldMaster& w = world();
    std::vector<WorldNode*> paths;
    for (auto& h : spawnlocation)
        if (h) paths.push_back(h.get());
    // No path to stand on (all far from the hero, or gone): this member is not made.
    if (paths.empty()) return nullptr;
    auto node = eng::assets().instance(mobpath);
    if (!node) return nullptr;
    auto* mob = dynamic_cast<Character*>(node.get());
    if (!mob) {
        eng::log_warn_once("mob:" + mobpath, mobpath + ": is not a character; not spawned");
        return nullptr;
    }
    // Each live path is equally likely, whatever its length.
    WorldNode* path = paths[size_t(eng::rng().randi_range(0, int(paths.size()) - 1))];
    eng::Vec2 at = path->random_point() - eng::Vec2{0, float(mob->spawnoffset)};
    // The spot is in global coordinates while position is relative to the parent, so the world's
    // own offset is taken off before the mob is added.
    mob->position = at - w.global_position();
    w.add_child(std::move(node));
    w.SpawnTimer->start();

    mob->Update_AI_Level(difficultymodifier);
    // Bound to the mob, like Remove_Mobs below, so the captured pointer is not used after the mob
    // is freed.
    w.Update_Mob_Modifiers.connect(mob, [mob] { mob->Update_Stats(); });
    owner.activemobs.push_back({eng::Handle<Character>(mob), spawnvalue});
    MobOwner* o = &owner;  // the owner object is `ownernode` itself: the connection dies with it
    mob->removeAI.connect(ownernode, [o](Character* m, int experience) { o->Remove_Mob(m, experience); });
    w.Remove_Mobs.connect(mob, [mob] { mob->AI_Clear(); });
    return mob;
}

void SpawnDirector::Set_Wave_Spawn_Variables(const std::string& mobpath, int numberofspawns, int spawnvalue,
                                             const SpawnSet& spawnlocation, const std::string& elitetype,
                                             int elites) {
    // Added to what is left of the old delay, so time overshot in the last step shortens this
    // wait: -0.01 plus 0.30 waits 0.29 seconds.
    spawnwavedelay += eng::rng().randf_range(0.1, 0.6);
    wavepath = mobpath;
    wavespawns = numberofspawns;
    wavespawnvalue = spawnvalue;
    // Keeps the address, not a copy, so the set must outlive the wave. There is one slot for a
    // pending wave, and storing another replaces it.
    wavespawnlocation = &spawnlocation;
    waveelitetypes = elitetype;
    waveelites = elites;
}

void SpawnDirector::Process_Spawn_Waves(double dt) {
    if (wavespawns <= 0) return;
    if (spawnwavedelay > 0) spawnwavedelay -= dt;
    if (spawnwavedelay > 0) return;
    // Spawning the next member stores the rest again, so take the wave off first.
    static const SpawnSet nowhere;
    // Moved into locals because Spawn_Mobs takes them by reference and may write these same
    // members again before it returns.
    std::string path = std::exchange(wavepath, {}), elitetype = std::exchange(waveelitetypes, {});
    int count = std::exchange(wavespawns, 0), value = std::exchange(wavespawnvalue, 0);
    int elites = std::exchange(waveelites, 0);
    const SpawnSet* where = std::exchange(wavespawnlocation, nullptr);
    Spawn_Mobs(path, count, value, nullptr, where ? *where : nowhere, elitetype, elites);
}

// Drops all listeners of the signal, so nothing else can stay connected to it across an elite
// spawn.
void SpawnDirector::Disconnect_Elite_Signal() { world().Set_Elite_Mobs.disconnect_all(); }

void SpawnDirector::Remove_Mob(Character* mobID, int experience) {
    auto it = std::find_if(activemobs.begin(), activemobs.end(), [mobID](const ActiveMob& a) { return a.mob == mobID; });
    if (it == activemobs.end()) return;  // reported twice: paid once
    // Taken off the list before paying, so anything the reward signals set off already sees the
    // mob gone. The one value is paid twice over, as money and as experience: 12 gives 12 of each.
    activemobs.erase(it);
    world().Update_Money(experience);
    world().Update_Player_Experience(experience);
}

// --- dump -----------------------------------------------------------------------------------

nlohmann::json SpawnDirector::spawn_json() const {
    nlohmann::json mobs = nlohmann::json::array();
    // Freed mobs are left out, so this list can be shorter than activemobs until the next tick
    // prunes it.
    for (auto& a : activemobs)
        if (const Character* c = a.mob.get()) mobs.push_back({c->assetpath, a.spawnvalue});
    nlohmann::json nodes = nlohmann::json::array();
    for (auto& h : currentspawnnodes)
        if (const WorldNode* n = h.get()) nodes.push_back(path_json(*n));
    return {
        {"difficultymodifier", difficultymodifier},
        {"spawncredits", spawncredits},
        {"initialspawncredits", initialspawncredits},
        {"activemobs", mobs},
        {"currentspawnnodes", nodes},
        {"availablemobs", availablemobs},
        {"cheapestmob", cheapestmob},
        {"cheapestelitemodifier", cheapestelitemodifier},
        {"spawncycledelay", spawncycledelay},
        {"intitialspawns", intitialspawns},
        {"spawnwavedelay", spawnwavedelay},
        {"wavepath", wavepath},
        {"wavespawns", wavespawns},
        {"wavespawnvalue", wavespawnvalue},
        {"waveelitetypes", waveelitetypes},
        {"waveelites", waveelites},
        {"cleared", cleared},
    };
}

}  // namespace vethrim
