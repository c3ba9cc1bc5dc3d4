/*
 * Runs a stage's boss event from the altar's start to the portal, the stage change and the end of
 * the run. Starting the event spawns bosses and starts BossTimer; it closes in End_Boss_Event once
 * the timer has run out and no boss is left, whichever comes last. The flags bossevent, charging,
 * cleared and finalevent, partly held by the WorldMaster, decide which calls still count. Bosses
 * are tracked as handles in activeboss, filled by setup_boss and emptied by Remove_Boss. Music
 * fades share one tween driver and one timer.
 */
#include "game/world/BossEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/Sounds.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/Soul.h"

namespace vethrim {

// The cast is unchecked: a BossEvents must exist only as the base part of a WorldMaster.
WorldMaster& BossEvents::world() { return static_cast<WorldMaster&>(*this); }
const WorldMaster& BossEvents::world() const { return static_cast<const WorldMaster&>(*this); }

// What a dying character asks of the event: the director is found from the character.
void Remove_Boss(WorldMaster* world, Character* boss, int experience) {
    if (world) world->Remove_Boss(boss, experience);
}

bool altar_charging(const WorldMaster* world) { return world && world->charging; }

void Set_Up_Altar_Soul(eng::Node* soul, Character* source) {
    // A node that is no Soul, or a source without a world, leaves the soul as it was.
    auto* s = dynamic_cast<Soul*>(soul);
    WorldMaster* w = source ? world_of(source) : nullptr;
    if (!s || !w) return;
    s->Set_Variables(w->soulcatch.get(), source, soul->global_position(), w->bossaltar.get(), "Collect_Soul",
                     source->boss);
}

namespace {

// Caps elites and plain bosses separately, so one wave may hold more than four in all.
constexpr int kMostBosses = 4;
// The music fades from 0 dB to -40 dB.
constexpr float kQuiet = 0.01f;

// Indexed by tilesetkey; Remove_Boss checks the range 0 to 3 before it reads here, so the two must
// change together.
const char* const kBiomeBossUnlocks[] = {"warhammer", "haunted_lantern", "permafrost", "scorpion_tail"};

}  // namespace

// Counts only handles that still hold a boss; emptied ones may stay in the list until Remove_Boss
// sweeps them out.
int BossEvents::living_bosses() const {
    return int(std::count_if(activeboss.begin(), activeboss.end(), [](auto& h) { return bool(h); }));
}

// --- the boss event ----------------------------------------------------------------------

void BossEvents::Start_Boss_Altar_Event() {
    WorldMaster& w = world();
    // An event runs once: neither a second start while it is on nor one after the stage is cleared
    // gets through.
    if (w.bossevent || w.cleared) return;
    charging = true;
    w.bossevent = true;
    if (!w.cathedral) {
        Select_Boss();
        w.Toggle_Interactables.emit(true);
        // The stage music stops here, so its fade has nothing left to end: were its
        // timer to run out now, it would take the boss music with it.
        eng::audio().stop_music("WorldMusic");
        w.MusicTimer->stop();
    } else {
        // The cathedral picks no boss here; its fight is started by Spawn_Vethrim_One.
        w.Altar_Laser.emit(true);
    }
    // Started even if Select_Boss found no boss: the timeout then sees none living and closes the
    // event.
    w.BossTimer->start();
}

void BossEvents::Select_Boss() {
    WorldMaster& w = world();
    auto& gv = game_variables();
    w.Update_Available_Spawns();
    const MobSet* set = w.mob_set();
    std::vector<const MobSet::Row*> candidates;
    if (set)
        for (auto& row : *set)
            if (row.second.boss) candidates.push_back(&row);
    // Without a candidate the random index below would have an empty range.
    if (candidates.empty()) {
        eng::log_warn_once("noboss:" + w.mobset, "the mob set \"" + w.mobset + "\" holds no boss; the event has none");
        return;
    }
    auto& rng = eng::rng();
    const MobSet::Row& boss = *candidates[size_t(rng.randi_range(0, int(candidates.size()) - 1))];
    // At least 1, because the budget is divided by it.
    int c = std::max(boss.second.spawnvalue, 1);
    // A difficulty modifier of 1.5 gives a budget of 375.
    int budget = int(std::floor(250 * w.difficultymodifier));

    std::string elitetype;
    int elites = 0;
    // Elites are bought first and plain bosses from what remains. With c = 40, a budget of 250 and
    // a multiplier of 5, one elite costs 200 and the 50 left buy one plain boss.
    if (budget >= c * w.cheapestelitemodifier) {
        std::vector<const Catalogue<EliteType>::Row*> offered;
        for (auto& row : gv.elitemobtypes)
            if (row.second.offered && row.second.costmultiplier * c <= budget) offered.push_back(&row);
        if (!offered.empty()) {
            const auto* pick = offered[size_t(rng.randi_range(0, int(offered.size()) - 1))];
            elitetype = pick->first;
            int cost = c * pick->second.costmultiplier;
            elites = budget / cost;
            if (elites > 0) {
                // Paid before the cap: what elites beyond the fourth would have cost is not given
                // back for plain bosses.
                budget -= elites * cost;
                elites = std::min(elites, kMostBosses);
            }
        }
    }
    int n = std::min(budget / c, kMostBosses);
    // A boss dearer than the whole budget still comes: 250 / 300 gives 0, raised to 1. With elites
    // present, no plain boss is needed.
    if (n <= 1 && elites == 0) n = 1;
    Spawn_Boss(boss.second.asset, n + elites, elitetype, elites);
    if (elites > 0) {
        // Runs the operations that Spawn_Boss connected, so it has to come after the spawning and
        // before the disconnect.
        w.Set_Elite_Mobs.emit();
        w.Disconnect_Elite_Signal();
    }
    Set_Boss_Music(boss.first);
    w.Update_Boss_Bar.emit();
    w.Show_Boss_Bar.emit(boss.first, "");
}

// Both spawners call this after add_child. The entry in activeboss is what Remove_Boss looks for:
// a boss not registered here would neither pay out nor end the event.
void BossEvents::setup_boss(Character* boss) {
    WorldMaster& w = world();
    boss->Set_Boss_Scaling();
    play(sfx::BossAppear);
    activeboss.emplace_back(boss);
    boss->Update_AI_Level(w.difficultymodifier);
    w.Update_Mob_Modifiers.connect(boss, [boss] { boss->Update_Stats(); });
    boss->damagereceived.connect(&w, [&w] { w.Update_Boss_Bar.emit(); });
}

void BossEvents::Spawn_Boss(const std::string& boss, int number, const std::string& elitetype, int elites) {
    WorldMaster& w = world();
    // Stays null for an empty or unknown elite type; all the bosses are then plain.
    SpawnDirector::EliteOperation operation = nullptr;
    if (const EliteType* type = elitetype.empty() ? nullptr : game_variables().elite_type(elitetype))
        operation = SpawnDirector::elite_operation(type->operation);
    // One loop in place of a chain of calls in which each boss spawns the next.
    for (; number > 0; --number) {
        std::string why;
        auto node = eng::assets().instance(boss, &why);
        auto* b = dynamic_cast<Character*>(node.get());
        if (!b) {
            eng::log_warn_once("boss:" + boss, why.empty() ? boss + ": is not a character; no boss" : why);
            // Gives up the remaining bosses too, since they would come from the same asset.
            return;
        }
        std::vector<WorldNode*> paths;
        for (auto& h : w.currentspawnnodes)
            if (h) paths.push_back(h.get());
        eng::Vec2 at;
        // The first place available is taken: a random spawn path, the altar's own path, the
        // altar, then the hero.
        if (!paths.empty())
            at = paths[size_t(eng::rng().randi_range(0, int(paths.size()) - 1))]->random_point();
        else if (WorldNode* altarpath = w.altarspawnnode.get())
            at = altarpath->random_point();
        else if (eng::Node* altar = w.bossaltar.get())
            // A fixed altar has no path of its own: the boss comes where the altar stands.
            at = altar->global_position();
        else if (eng::Node* hero = w.player1.get())
            at = hero->global_position();
        at.y -= float(b->spawnoffset);
        // The point is global while the position is relative to the world node, hence the
        // subtraction. It is set before add_child, so the boss enters the tree in place.
        b->position = at - w.global_position();
        w.add_child(std::move(node));
        setup_boss(b);
        if (elites > 0 && operation) {
            w.Set_Elite_Mobs.connect(b, [b, operation] { (b->*operation)(); });
            // Counts down with each connection, so the first bosses spawned are the elites.
            --elites;
        }
    }
}

void BossEvents::Spawn_Vethrim_One(eng::Vec2 location) {
    WorldMaster& w = world();
    // finalevent is set only at the end, so a failed load leaves it false and a later call can try
    // again.
    if (w.finalevent) return;
    const MobRecord* record = game_variables().mob("vethrim one");
    if (!record) return;
    std::string why;
    auto node = eng::assets().instance(record->asset, &why);
    auto* b = dynamic_cast<Character*>(node.get());
    if (!b) {
        eng::log_warn(why.empty() ? record->asset + ": is not a character" : why);
        return;
    }
    b->position = location - w.global_position();
    w.add_child(std::move(node));
    setup_boss(b);
    w.Update_Boss_Bar.emit();
    w.Show_Boss_Bar.emit("vethrim one", "");
    // Set together with bossevent and without starting BossTimer: if the timer is stopped, this
    // boss's death closes the fight at once through Remove_Boss.
    w.finalevent = true;
    w.bossevent = true;
}

void BossEvents::Remove_Boss(Character* bossID, int experience) {
    WorldMaster& w = world();
    auto it = std::find_if(activeboss.begin(), activeboss.end(), [bossID](auto& h) { return h.get() == bossID; });
    if (it == activeboss.end()) return;  // reported twice: paid once
    activeboss.erase(it);
    // Also drops handles whose boss went without reporting, or they would count as alive below.
    std::erase_if(activeboss, [](auto& h) { return !h; });
    bool alive = !activeboss.empty();
    // The event stays open while another boss lives or the timer runs. Such a death unlocks the
    // item of the tileset: key 2 gives "permafrost".
    if (alive || !w.BossTimer->is_stopped()) {
        if (w.tilesetkey >= 0 && w.tilesetkey < 4) Unlock_Item(kBiomeBossUnlocks[w.tilesetkey]);
    } else if (w.finalevent) {
        // In the cathedral, End_Boss_Event returns from its final branch without touching the
        // music, so the fade starts here.
        Stop_Boss_Music();
        // The final fight is over: its mobs go and the event closes.
        End_Boss_Event();
    } else {
        End_Boss_Event();
    }
    if (!alive) w.Hide_Boss_Bar.emit();
    // Paid on every branch above, with the same amount as experience and as money.
    w.Update_Player_Experience(experience);
    w.Update_Money(experience);
}

void BossEvents::Soul_Collected(bool boss) {
    // A soul still in flight when the rewards were drawn comes too late.
    if (world().cleared) return;
    if (boss)
        world().bosssoul += 1;
    else
        world().souls += 1;
}

// Bosses that outlive the timer keep the event open; the death of the last one then ends it in
// Remove_Boss.
void BossEvents::_on_BossTimer_timeout() {
    charging = false;
    if (living_bosses() == 0) End_Boss_Event();
}

void BossEvents::End_Boss_Event() {
    WorldMaster& w = world();
    // Has to precede the check of cleared: the cathedral's altar event sets that flag when it
    // ends, and the final fight must still be able to close after it.
    if (w.cathedral && w.finalevent) {
        w.finalevent = false;
        w.bossevent = false;
        w.cleared = true;
        w.Remove_Mobs.emit();
        return;
    }
    if (w.cleared) return;
    // Set before the calls below, so that a second entry returns above and souls collected from
    // now on no longer count.
    w.cleared = true;
    w.bossevent = false;
    charging = false;
    if (eng::Node* altar = w.bossaltar.get()) altar->call("End_Boss_Event", nlohmann::json::array());
    if (!w.cathedral) {
        Stop_Boss_Music();
        if (eng::Node* driver = w.mutationmaster.get()) driver->call("World_Cleared", nlohmann::json::array());
        // A boss soul weighs ten: 3 of them and 20 common souls make exactly 50, which is enough.
        if (w.souls + 10 * w.bosssoul >= 50) Unlock_Azul_Item("Soul_Catcher");
        if (mutation_count("lightning") > 0) Unlock_Item("crackling_lodestone");
        if (mutation_count("explosive") > 0) Unlock_Item("powderhorn");
        w.Spawn_Boss_Items();
    } else {
        w.Disable_Boss_Wall.emit();
        w.Altar_Laser.emit(false);
        w.Remove_Mobs.emit();
        Spawn_Portal();
    }
}

void BossEvents::Boss_Event_Step() {
    WorldMaster& w = world();
    // The altar bar follows the time left and gets no more updates once the timer stops, even if
    // bosses remain.
    if (w.bossevent && !w.BossTimer->is_stopped()) w.Update_Altar_Bar.emit(w.BossTimer->time_left());
}

// Places a prop at a global point and returns it, or logs the reason and returns null; a caller
// that keeps the node has to check.
eng::Node* BossEvents::add_prop(const std::string& path, eng::Vec2 at) {
    WorldMaster& w = world();
    std::string why;
    auto node = eng::assets().instance(path, &why);
    if (!node) {
        eng::log_warn(why);
        return nullptr;
    }
    node->position = at - w.global_position();
    return w.add_child(std::move(node));
}

void BossEvents::Spawn_Portal() {
    WorldMaster& w = world();
    // One portal at a time: while the handle holds, neither this nor Place_Stage_Portal adds
    // another.
    if (portal) return;
    eng::Vec2 at = w.bossaltar ? w.bossaltar->global_position() : eng::Vec2{};
    if (eng::Node* p = add_prop(redladystage ? w.redportalpath : w.portalpath, at)) portal = eng::Handle<eng::Node>(p);
}

void BossEvents::Place_Stage_Portal() {
    WorldMaster& w = world();
    if (portal) return;
    // A point set by hand wins over the search through the paths.
    if (w.manualportalnode) {
        if (eng::Node* p = add_prop(w.portalpath, *w.manualportalnode)) portal = eng::Handle<eng::Node>(p);
        return;
    }
    // Picks the path whose end lies furthest right; on a tie the earlier one stays. The portal
    // then stands 96 back along the curve: at 404 on a length of 500, at the very start when the
    // path is 96 or shorter.
    const WorldNode* far = nullptr;
    eng::Vec2 end;
    for (auto& h : w.spawnnodes) {
        const WorldNode* n = h.get();
        if (!n || n->curve.length() <= 0) continue;
        eng::Vec2 e = n->global_point_at(n->curve.length());
        if (!far || e.x > end.x) {
            far = n;
            end = e;
        }
    }
    if (!far) return;
    // A little inside the path's end, so the hero can stand in front of it.
    eng::Vec2 at = far->global_point_at(std::max(0.0f, far->curve.length() - 96));
    if (eng::Node* p = add_prop(w.portalpath, at)) portal = eng::Handle<eng::Node>(p);
}

// --- cathedral -------------------------------------------------------------------------------

void BossEvents::Place_Cathedral_Props() {
    WorldMaster& w = world();
    // All the props are placed relative to the altar, so it must already stand; without it nothing
    // is added.
    eng::Node* altar = w.bossaltar.get();
    if (!altar) return;
    // The arena: the altar on its dais, the wall closing the hall to its right,
    // the trigger past the wall and the final boss's spot further on.
    eng::Vec2 a = altar->global_position();
    add_prop(w.cathedrallaserpath, a);
    add_prop(w.cathedralwallpath, a + eng::Vec2{112, 32});
    add_prop(w.cathedrallightenpath, a + eng::Vec2{224, 32});
    add_prop(w.vethrimonespawnpath, a + eng::Vec2{320, 32});
}

// --- stage change ------------------------------------------------------------------------------

void BossEvents::Start_Stage_Change() {
    // The first flag covers the countdown, the second the time after it, so a change can't be
    // started twice.
    if (stagechanging || stagechanged) return;
    stagechanging = true;
    world().Fade_Out_Stage.emit();
}

void BossEvents::Stage_Change_Step(double dt) {
    // Does nothing until Start_Stage_Change has run; then dt is taken off the timeout until it
    // reaches zero.
    if (!stagechanging) return;
    stagechangetimeout -= dt;
    if (stagechangetimeout > 0) return;
    stagechanging = false;
    Change_Stage();
}

// Yields an empty string when there is no stage to go to. The pick from a row is random, so two
// calls may differ; Change_Stage stores the one it uses in nextstage.
std::string BossEvents::Next_Stage_Asset() const {
    const WorldMaster& w = world();
    if (w.stagetype == 0) return redladystage ? bloodhillspath : collectorspath;
    const auto& gv = game_variables();
    if (gv.stageindex.empty()) return {};
    // The index wraps around: with 5 rows, 7 reads row 2.
    const auto& row = gv.stageindex[size_t(gv.nextstageindex) % gv.stageindex.size()];
    if (row.empty()) return {};
    return row[size_t(eng::rng().randi_range(0, int(row.size()) - 1))];
}

void BossEvents::Change_Stage() {
    WorldMaster& w = world();
    if (stagechanged) return;
    // Set before the work and never taken back here, so a failed load is not tried again and the
    // records are not counted twice.
    stagechanged = true;
    auto& settings = game_settings();
    if (w.stagetype == 0) {
        settings.add_value("LifetimeRecords", "stage", 1);
        const std::string& hero = game_variables().player1character;
        if (game_variables().playercharacters.count(hero)) settings.add_value(hero, "stage", 1);
    }
    // Saved before the checks below, so the record is kept even if the hero is dead or no stage
    // loads.
    settings.Save_Config();
    auto* hero = dynamic_cast<Character*>(w.player1.get());
    if (hero && hero->health <= 0) return;
    nextstage = Next_Stage_Asset();
    if (nextstage.empty() || !w.tree()) return;
    std::string error;
    if (!load_stage(*w.tree(), nextstage, error)) eng::log_error("cannot load the next stage: " + error);
}

// --- the end of the run ------------------------------------------------------------------------------

void BossEvents::Victory() {
    WorldMaster& w = world();
    if (victory) return;
    victory = true;
    w.Start_Victory.emit();
    // Both players are cut at once, without the fade used when a boss event ends.
    eng::audio().stop_music("BossMusic");
    eng::audio().stop_music("WorldMusic");
    w.SpawnTimer->stop();
}

void BossEvents::Victory_Screen() {
    WorldMaster& w = world();
    Unlock_Character("bounty hunter");
    if (auto* hero = dynamic_cast<Character*>(w.player1.get())) {
        // Stops the hero in every respect: state and movement input are locked, the speed is
        // cleared and processing is off.
        hero->statelock = hero->movementinputlock = true;
        hero->velocity = {};
        hero->processing = false;
    }
    if (eng::Node* driver = w.mutationmaster.get()) {
        // Called while the driver still processes; only then is it switched off.
        driver->call("World_Cleared", nlohmann::json::array());
        driver->processing = false;
    }
}

void BossEvents::Player_Death() { world().SpawnTimer->stop(); }

// --- music ----------------------------------------------------------------------------------------------

void BossEvents::fade_music(const std::string& player) {
    WorldMaster& w = world();
    w.TweenDriver->animate<float>(&w, [player](float v) { eng::audio().set_music_volume(player, v); }, 1.0f, kQuiet,
                                  2.0, eng::Trans::Linear);
    w.TweenDriver->start();
    w.MusicTimer->start();
}

void BossEvents::Stop_World_Music() { fade_music("WorldMusic"); }

void BossEvents::Stop_Boss_Music() { fade_music("BossMusic"); }

void BossEvents::Set_Boss_Music(const std::string& musickey) {
    const std::string* path = game_variables().boss_music(musickey);
    if (!path) return;
    // An earlier fade may have left this player at kQuiet, so the volume is restored before the
    // new track starts.
    eng::audio().set_music_volume("BossMusic", 1.0f);
    eng::audio().play_music("BossMusic", *path);
}

void BossEvents::_on_MusicTimer_timeout() {
    auto& audio = eng::audio();
    // The timer doesn't know which fade started it: world music that still plays is taken to be
    // the one. Hence Start_Boss_Altar_Event stops both that music and the timer before boss music
    // begins.
    if (audio.music_playing("WorldMusic")) {
        audio.stop_music("WorldMusic");
    } else {
        audio.stop_music("BossMusic");
        audio.stop_music("WorldMusic");
    }
}

// A snapshot of the event's state. Emptied handles are skipped, so the list may be shorter than
// activeboss, and the portal is given only as present or not.
nlohmann::json BossEvents::boss_json() const {
    const WorldMaster& w = world();
    nlohmann::json bosses = nlohmann::json::array();
    for (auto& h : activeboss)
        if (const Character* c = h.get()) bosses.push_back({{"asset", c->assetpath}, {"health", c->health}});
    return {
        {"bossevent", w.bossevent},
        {"charging", charging},
        {"cleared", w.cleared},
        {"finalevent", w.finalevent},
        {"activeboss", bosses},
        {"bosstimeleft", w.BossTimer->time_left()},
        {"redladystage", redladystage},
        {"portal", bool(portal)},
        {"stagechanging", stagechanging},
        {"stagechangetimeout", stagechangetimeout},
        {"victory", victory},
    };
}

}  // namespace vethrim
