/*
 * Puts the boss altar on the stage, then spends the stage's points on props until the points, the
 * fitting kinds or the paths run out, and ends by spawning the hero. Generate_Loot is the loop
 * that drives this: it draws a path and a spot, and the Step it gets back tells it to go on,
 * retire the path or stop. lootnodedictionary holds the taken spots per path, and
 * remaininglootnodes the paths still open. The reward draw is separate and weighs the three tiers
 * by the souls counted so far.
 */
#include "game/world/LootPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/InteractableProp.h"
#include "game/world/props/LootProp.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

// The cast is unchecked. It holds only while the object really is a WorldMaster, so a
// LootPlacement must not be created on its own.
WorldMaster& LootPlacement::world() { return static_cast<WorldMaster&>(*this); }
const WorldMaster& LootPlacement::world() const { return static_cast<const WorldMaster&>(*this); }

// --- altar -------------------------------------------------------------------------------

void LootPlacement::Generate_Teleporter() {
    // The order matters: place_altar sets altarspawnnode, and Set_Loot_Node_Dictionary fills the
    // list that Generate_Loot then removes that path from.
    place_altar();
    Set_Loot_Node_Dictionary();
    Clear_Prop_Counts();
    // No prop shares the altar's path.
    Generate_Loot(world().altarspawnnode.get());
}

void LootPlacement::place_altar() {
    WorldMaster& w = world();
    const std::string& path = w.cathedral ? w.cathedralaltarpath : w.bossaltarpath;
    std::unique_ptr<eng::Node> altar;
    // The existence test keeps a prefab that is simply absent quiet; one that exists but fails to
    // load is logged. Both end with the marker node below.
    if (eng::assets().exists(path, {".json"})) {
        std::string why;
        altar = eng::assets().instance(path, &why);
        if (!altar) eng::log_warn(why);
    }
    // Until the altar prefab exists a bare marker holds its place.
    if (!altar) altar = std::make_unique<eng::Node>("BossAltar");
    eng::Node* a = w.add_child(std::move(altar));
    bossaltar = eng::Handle<eng::Node>(a);
    // Stays empty when a manual marker fixes the altar, so in that case Generate_Loot retires no
    // path and props may use them all.
    w.altarspawnnode = {};
    if (eng::Node* marker = w.manualbossaltarnode.get()) {
        a->set_global_position(marker->global_position());
    } else {
        std::vector<WorldNode*> live;
        for (auto& n : w.spawnnodes)
            if (n) live.push_back(n.get());
        // With neither a marker nor a live path, the altar keeps the position it was added with.
        if (!live.empty()) {
            WorldNode* node = live[size_t(eng::rng().randi_range(0, int(live.size()) - 1))];
            a->set_global_position(node->middle());
            w.altarspawnnode = eng::Handle<WorldNode>(node);
        }
    }
    // Binding the connection to the altar ends it with that node, so the raw pointer in the lambda
    // is not called after the altar is gone.
    w.Update_Altar_Bar.connect(a, [a](double charge) { a->call("Update_Altar_Charge", nlohmann::json::array({charge})); });
    // Comes last because these props are set out around the altar, which must already stand in its
    // final place.
    if (w.cathedral) w.Place_Cathedral_Props();
}

// --- loot ----------------------------------------------------------------------------------

void LootPlacement::Set_Loot_Node_Dictionary() {
    lootnodedictionary.clear();
    remaininglootnodes.clear();
    for (auto& n : world().spawnnodes) {
        if (!n) continue;
        lootnodedictionary[n.get()] = {};
        remaininglootnodes.push_back(n);
    }
}

void LootPlacement::Clear_Prop_Counts() {
    for (auto& [_, row] : game_variables().lootdictionary) row.placed = 0;
}

void LootPlacement::Generate_Loot(WorldNode* exceptions) {
    // The chain of spot draws runs as a loop, so a long placement never deepens the stack.
    WorldNode* retire = exceptions;
    for (;;) {
        if (retire) std::erase(remaininglootnodes, eng::Handle<WorldNode>(retire));
        retire = nullptr;
        // Handles go empty when their node is freed. They must leave the list before the draw,
        // because the drawn handle is dereferenced without a test.
        std::erase_if(remaininglootnodes, [](const eng::Handle<WorldNode>& h) { return !h; });
        // Running out of paths and switching props off still go through finish_placement;
        // otherwise the hero would not be spawned.
        if (remaininglootnodes.empty() || game_variables().disableprops) {
            finish_placement();
            return;
        }
        WorldNode* node =
            remaininglootnodes[size_t(eng::rng().randi_range(0, int(remaininglootnodes.size()) - 1))].get();
        eng::Vec2 spot = node->random_point();
        // The first prop on a path has no neighbour, so its spot needs no spacing check.
        Step step = lootnodedictionary[node].empty() ? Spawn_Loot(spot, node, spot)
                                                     : Check_Loot_Location(spot, node, 0);
        // Spawn_Loot has already called finish_placement when it reports Over, so calling it here
        // would spawn the hero twice.
        if (step == Step::Over) return;
        if (step == Step::Retire) retire = node;
    }
}

LootPlacement::Step LootPlacement::Check_Loot_Location(eng::Vec2 pathfollow, WorldNode* spawnnode, int attempt) {
    const auto& taken = lootnodedictionary[spawnnode];
    // A gap of exactly 75 counts as free. A path gets three spots per visit: the one passed in as
    // attempt 0, then fresh ones for attempts 1 and 2.
    bool free = std::all_of(taken.begin(), taken.end(),
                            [&](eng::Vec2 p) { return p.distance_to(pathfollow) >= kLootSpacing; });
    if (free) return Spawn_Loot(pathfollow, spawnnode, pathfollow);
    if (attempt < 2) return Reset_Loot_Randomizer(pathfollow, spawnnode, attempt + 1);
    return Step::Retire;
}

LootPlacement::Step LootPlacement::Reset_Loot_Randomizer(eng::Vec2, WorldNode* spawnnode, int attempt) {
    return Check_Loot_Location(spawnnode->random_point(), spawnnode, attempt);
}

int LootPlacement::Select_Loot_Kind() {
    auto& table = game_variables().lootdictionary;
    int points = world().totalpoints;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < table.size(); ++i) {
        const LootRow& row = table[i].second;
        // A perstage of 0 means no limit. With perstage 2, a kind drops out once two are placed; a
        // cost equal to the remaining points still fits.
        if (row.cost <= points && (row.perstage == 0 || row.perstage > row.placed)) candidates.push_back(i);
    }
    if (candidates.empty()) return -1;
    if (candidates.size() == 1) return int(candidates.front());
    totalpropspawnweight = 0;
    for (size_t i : candidates) {
        totalpropspawnweight += table[i].second.weight;
        // Running weights turn the weights into a scale to draw on: weights 10 and 5 give 10 and
        // 15, so a draw of 4 takes the first kind and 12 the second.
        table[i].second.runningweight = totalpropspawnweight;
    }
    // Without any weight the draw's upper bound would fall below zero, so the first candidate is
    // taken.
    if (totalpropspawnweight <= 0) return int(candidates.front());
    int r = eng::rng().randi_range(0, totalpropspawnweight - 1);
    for (size_t i : candidates)
        if (table[i].second.runningweight >= r) return int(i);
    return int(candidates.back());
}

LootPlacement::Step LootPlacement::Spawn_Loot(eng::Vec2 lootlocation, WorldNode* spawnnode, eng::Vec2) {
    WorldMaster& w = world();
    int kind = Select_Loot_Kind();
    if (kind < 0) {
        finish_placement();
        return Step::Over;
    }
    LootRow& row = game_variables().lootdictionary[size_t(kind)].second;
    // Only x is cut to a whole number: 212.8 becomes 212. The same point is stored below, so later
    // spacing checks measure from where the prop stands.
    eng::Vec2 at{std::trunc(lootlocation.x), lootlocation.y};
    std::string why;
    if (auto node = eng::assets().instance(row.asset, &why)) {
        eng::Node* n = w.add_child(std::move(node));
        n->set_global_position(at);
        if (auto* prop = dynamic_cast<LootProp*>(n)) {
            prop->spawnnode = eng::Handle<WorldNode>(spawnnode);
            w.Toggle_Interactables.connect(n, [prop](bool disable) { prop->Boss_Altar_Toggle(disable); });
        } else {
            eng::log_warn(row.asset + ": is not a loot prop; it stands without its path or the boss event's disable");
        }
    } else {
        // The kind still spends its points, so a broken asset cannot stall placement.
        eng::log_warn(why);
    }
    lootnodedictionary[spawnnode].push_back(at);
    w.totalpoints -= row.cost;
    row.placed += 1;
    // Select_Loot_Kind only offers kinds within the budget, so a purchase cannot overdraw it: 10
    // points less a cost of 4 leaves 6 and placement goes on.
    if (w.totalpoints > 0) return Step::Next;
    finish_placement();
    return Step::Over;
}

void LootPlacement::finish_placement() { world().Spawn_Player(); }

// --- altar rewards ------------------------------------------------------------------------------

int LootPlacement::Select_Item_Tier() {
    // A boss soul weighs as much as ten souls. With 5 souls and 1 boss soul b is 1, giving weights
    // 50, 25 and 4; with none b is 0, the weights are 50, 0 and 0, and the result is always
    // common.
    double b = (souls + 10.0 * bosssoul) / 15.0;
    int weights[3] = {50, int(std::floor(25 * b)), int(std::floor(3 * 1.5 * b))};
    int total = 0;
    for (size_t i = 0; i < 3; ++i) {
        bossaltardrops[i].weight = weights[i];
        total += weights[i];
        bossaltardrops[i].runningweight = total;
    }
    int r = eng::rng().randi_range(0, total - 1);
    for (int i = 0; i < 3; ++i)
        if (bossaltardrops[size_t(i)].runningweight >= r) return i;
    return 0;
}

void LootPlacement::Spawn_Boss_Items() {
    eng::Node* altar = bossaltar.get();
    // Both tiers are drawn before the altar is tested, so the random sequence advances equally
    // with or without an altar. The two draws are independent and may give the same tier.
    int first = Select_Item_Tier();
    int second = Select_Item_Tier();
    if (!altar) return;
    altar->call("Set_Item_1", nlohmann::json::array({first}));
    altar->call("Set_Item_2", nlohmann::json::array({second}));
    altar->call("Toggle_Item_Collection", nlohmann::json::array({true}));
}

nlohmann::json LootPlacement::loot_json() const {
    nlohmann::json j;
    nlohmann::json paths = nlohmann::json::array();
    // Walks spawnnodes instead of the dictionary, whose order follows pointer values and could
    // differ from run to run. Freed paths are skipped, so positions in the output may not match
    // indices in spawnnodes.
    for (auto& n : world().spawnnodes) {
        if (!n) continue;
        auto it = lootnodedictionary.find(n.get());
        nlohmann::json props = nlohmann::json::array();
        if (it != lootnodedictionary.end())
            for (auto& p : it->second) props.push_back({p.x, p.y});
        paths.push_back(props);
    }
    j["lootnodedictionary"] = paths;
    j["remaininglootnodes"] = remaininglootnodes.size();
    j["totalpropspawnweight"] = totalpropspawnweight;
    if (const eng::Node* a = bossaltar.get()) {
        auto p = a->global_position();
        j["bossaltar"] = {p.x, p.y};
    } else {
        j["bossaltar"] = nullptr;
    }
    j["altarspawnnode"] = bool(world().altarspawnnode);
    nlohmann::json drops = nlohmann::json::object();
    for (auto& d : bossaltardrops) drops[d.tier] = {d.weight, d.runningweight};
    j["bossaltardrops"] = drops;
    j["souls"] = souls;
    j["bosssoul"] = bosssoul;
    nlohmann::json props = nlohmann::json::array(), items = nlohmann::json::array();
    for (auto& c : world().children()) {
        auto p = c->global_position();
        if (dynamic_cast<const LootProp*>(c.get())) {
            nlohmann::json e{{"name", c->name()}, {"position", {p.x, p.y}}};
            if (auto* ip = dynamic_cast<const InteractableProp*>(c.get())) {
                e["open"] = ip->open;
                e["interactable"] = ip->interactable;
                e["disabled"] = ip->disabled;
            }
            props.push_back(e);
        } else if (auto* item = dynamic_cast<const WorldItem*>(c.get())) {
            items.push_back({{"itemkey", item->itemkey},
                             {"itemtier", item->itemtier},
                             {"azul", item->azul},
                             {"selected", item->selected},
                             {"position", {p.x, p.y}},
                             {"on_floor", item->is_on_floor()}});
        }
    }
    j["props"] = props;
    j["worlditems"] = items;
    return j;
}

}  // namespace vethrim
