/*
 * Builds a stage from its map and keeps its hero, camera, sound listener and bounds going while it
 * runs. from_map reads and checks the settings first; once the node is in the tree, _ready starts
 * creation_sequence, which either chains random biome tiles or uses the map's fixed terrain. Every
 * later step leans on the spawn paths, the terrain extent and the difficulty, so the order of
 * calls there matters. Load errors gather in faults, and a stage short of a tile or with a broken
 * hero asks the tree to quit. After that the physics step moves the camera with the hero, while
 * signals from the stage bounds bring back bodies that left the stage.
 */
#include "game/world/WorldMaster.h"

#include <cmath>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/StageBounds.h"
#include "game/DevGrants.h"
#include "game/GameSettings.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/world/StandInHero.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

// Declared ahead because the constructor calls it before its definition below.
static WorldMaster::StageScreens& stage_screens();

// The hook for the screens runs after the child nodes exist, so it can reach the timers, camera
// and tint. With no hook set the stage is built without screens.
WorldMaster::WorldMaster() : eng::Node("WorldMaster") {
    SpawnTimer = make_child<eng::Timer>("SpawnTimer", 1.0, false);
    BossTimer = make_child<eng::Timer>("BossTimer", 60.0, true);
    MusicTimer = make_child<eng::Timer>("MusicTimer", 2.0, true);
    PlayerCamera = make_child<eng::CameraNode>("PlayerCamera");
    Background = make_child<eng::BackgroundNode>("Background");
    Background->z_index = -100;
    Tint = make_child<eng::TintNode>("Tint");
    TweenDriver = make_child<eng::Tween>("Tween");
    make_child<eng::Node>("WorldMusic");
    make_child<eng::Node>("BossMusic");
    if (stage_screens()) stage_screens()(*this);
    BossTimer->timeout.connect(this, [this] { _on_BossTimer_timeout(); });
    MusicTimer->timeout.connect(this, [this] { _on_MusicTimer_timeout(); });
}

// _physics_process sets the listener every step, so it is taken back here or it would outlive the
// stage.
WorldMaster::~WorldMaster() { eng::audio().clear_listener(); }

// A function-local static is built on first use, so the hook can be set at any point of program
// start. It is empty until then.
static WorldMaster::StageScreens& stage_screens() {
    static WorldMaster::StageScreens attach;
    return attach;
}

// Takes effect for stages constructed afterwards, since the constructor reads the hook just once.
void WorldMaster::Set_Stage_Screens(StageScreens attach) { stage_screens() = std::move(attach); }

// Accepts "12,5", "12 , 5" and "12 5", because a blank in the format matches any run of white
// space, even none. Text that fits neither form gives {0, 0}, which the rest of the code treats as
// "no manual start".
static eng::Vec2 parse_point(const std::string& text) {
    float x = 0, y = 0;
    if (std::sscanf(text.c_str(), "%f , %f", &x, &y) == 2 || std::sscanf(text.c_str(), "%f %f", &x, &y) == 2)
        return {x, y};
    return {};
}

// Returns null with error filled in when the map cannot become a stage; the half-built stage is
// then freed by its unique_ptr. Nothing is spawned yet: the props are only noted down, and the
// world is filled by creation_sequence.
std::unique_ptr<WorldMaster> WorldMaster::from_map(const eng::TiledMap& map, std::string& error) {
    if (map.cls != "WorldMaster") {
        error = "is not a stage (its class is \"" + map.cls + "\", expected \"WorldMaster\")";
        return nullptr;
    }
    auto w = std::make_unique<WorldMaster>();
    w->stageasset = map.path;
    // Faults in the settings collect in this object and are tested once, after the last property
    // has been read.
    eng::PropertyCheck settings{map.properties};
    w->stagetype = settings.whole("stagetype", 0, 0, 1);
    w->tilesetkey = settings.whole("tilesetkey", 0, 0, 1000);
    w->tilesize = settings.whole("tilesize", 3, 1, kMaxTileSize);
    w->cathedral = settings.flag("cathedral", false);
    w->totalpoints = settings.whole("totalpoints", 100, 0, 100000);
    w->stagetitle = settings.text("stagetitle", "Test Title");
    w->stagesubtitle = settings.text("stagesubtitle", "Test Description");
    w->worldmusic = settings.text("worldmusic", "");
    w->manualplayerstart = parse_point(settings.text("manualplayerstart", "0,0"));
    w->BossTimer->wait_time = settings.real("bosstime", 60.0, 0.01, 86400);
    w->Tint->color = eng::Color::from_hex(settings.text("tint", "#ffffffff"), eng::Color(1, 1, 1, 1));
    std::string bg = settings.text("background", "");
    if (!settings.fault.empty()) {
        error = settings.fault;
        return nullptr;
    }
    // Only a generated stage draws tiles from a biome, so a fixed one may carry any key.
    if (w->stagetype == 0 && !game_variables().tile_table(w->tilesetkey)) {
        error = "names the unknown biome key " + std::to_string(w->tilesetkey);
        return nullptr;
    }
    if (!bg.empty()) {
        auto j = eng::assets().load_json(bg, &error);
        if (!j) return nullptr;
        if (std::string fault = w->Background->configure(*j); !fault.empty()) {
            error = "background " + bg + ": " + fault;
            return nullptr;
        }
    }
    // A terrain layer of nothing but zeros has no tiles in it, so no node is made and
    // terrain_extent does not count it.
    if (const eng::TiledLayer* terrain = map.layer("Terrain"); terrain && !map.tilesets.empty()) {
        bool any = false;
        for (auto g : terrain->data) any = any || g != 0;
        if (any) {
            auto t = std::make_unique<eng::TerrainNode>("Terrain", map.make_grid("Terrain"));
            w->FixedTerrain = w->add_child(std::move(t));
        }
    }
    for (auto* o : map.objects_of_type("WorldNode")) {
        // A path needs two points to have a length to walk or spawn along.
        if (o->polyline.size() < 2) continue;
        auto* n = w->make_child<WorldNode>("WorldNode");
        n->position = o->pos;
        for (auto& p : o->polyline) n->curve.add_point(p);
        w->spawnnodes.emplace_back(n);
    }
    for (auto* o : map.objects_of_type("BossAltarLocation")) w->make_child<BossAltarLocation>()->position = o->pos;
    // With several such objects the last one wins.
    for (auto* o : map.objects_of_type("PortalLocation")) w->manualportalnode = o->pos;
    for (auto* o : map.objects_of_type("Prop")) {
        // Placed once the stage's difficulty is known; a prefab that cannot be read fails the stage now.
        PropPlacement p = PropPlacement::from_object(*o);
        if (!eng::assets().prefab(p.prefab, &error)) return nullptr;
        w->stageprops.push_back(std::move(p));
    }
    return w;
}

// Input is hooked up before the stage is built.
void WorldMaster::_ready() {
    auto& in = eng::input();
    in.events.connect(this, [this](const eng::InputEvent& ev) { On_Input(ev); });
    in.pad_connection.connect(this, [this](int device, bool connected) { Pad_Connection(device, connected); });
    // Another brand of pad took over: the prompts redraw its buttons.
    in.pad_style_changed.connect(this, [this] {
        if (controller) Switch_Control_Display.emit(true);
    });
    creation_sequence();
}

// The stage's music goes with the stage.
void WorldMaster::_exit_tree() {
    eng::audio().stop_music("WorldMusic");
    eng::audio().stop_music("BossMusic");
}

// Runs once per stage. Both branches work out the difficulty before the props are placed, and both
// set camera limits and bounds from the terrain: the fixed branch here, the generated one in
// Position_World_Tiles.
void WorldMaster::creation_sequence() {
    auto& gv = game_variables();
    auto& settings = game_settings();
    if (gv.runrandom) {
        eng::rng() = *gv.runrandom;
        gv.runrandom.reset();
    }
    eng::rng().randomize();
    // The stage-change countdown stays stopped until a portal starts it.
    int fps = settings.fps_cap();
    if (tree()) tree()->set_physics_rate(fps);

    if (stagetype == 0) {
        Stage_Handler();
        Place_Stage_Props();
        Append_Tilesets(tilesetkey);
        Generate_World_Tiles(0);
        // Generate_World_Tiles has already asked the tree to quit if a tile failed; going on would
        // set up spawns and events on a stage with gaps.
        if (!faults.empty()) return;
        Set_Cheapest_Elite();
        Set_Cheapest_Mob();
        Set_Initial_Available_Spawns();
        Set_Mutation_Node();
        Start_World_Events();
    } else {
        // The fixed terrain is in place since from_map, so the limits and bounds can be taken at
        // once.
        Set_Camera_Limits();
        Set_Stage_Bounds();
        Spawn_Player();
        Update_Difficulty_Modifier();
        Place_Stage_Props();
        // A fixed stage loaded from its map leads on through its own portal.
        if (!stageasset.empty()) Place_Stage_Portal();
    }
    // Comes after the hero has been placed in the fixed branch, since the spawns line up beside
    // him.
    Place_Dev_Spawns();
    Set_Experience_To_Next_Level();
    Update_Money_UI.emit();
    Display_Stage_Title.emit(stagetitle, stagesubtitle);
    Update_Level_UI.emit();
    PlayerCamera->offset = kCameraOffset;
    screenshake = settings.screen_shake();
    Fade_In_Stage.emit();
    if (!worldmusic.empty()) {
        eng::audio().set_music_volume("WorldMusic", 1.0f);
        eng::audio().play_music("WorldMusic", worldmusic);
    }
    if (settings.get_int("LifetimeRecords", "stage") >= 30) Unlock_Character("nomad");
    (void)gv;
}

// Moves on to the next entry of the stage list and wraps round: with four entries, index 2 becomes
// 3 and 3 becomes 0. An empty list gives last = -1 and so index 0. The stage counter goes up
// before the difficulty is worked out, so the new stage is the one that counts.
void WorldMaster::Stage_Handler() {
    auto& gv = game_variables();
    int last = int(gv.stageindex.size()) - 1;
    gv.nextstageindex = gv.nextstageindex < last ? gv.nextstageindex + 1 : 0;
    gv.stage += 1;
    // Start times are kept in whole seconds of run time: 12 minutes 5 seconds is stored as 725.
    gv.stagestarts.push_back(gv.runtimeminutes * 60LL + gv.runtimeseconds);
    if (gv.stage == 3) Unlock_Item("bottomless_quiver");
    Update_Difficulty_Modifier();
}

// Replaces the tile table rather than adding to it, and lays the interior rows out on a number
// line for the weighted draw. Weights 5, 3 and 2 give drawstart 0, 5 and 8 and a tilesetweight of
// 10. An unknown key leaves everything as it was.
void WorldMaster::Append_Tilesets(int key) {
    auto& gv = game_variables();
    const auto* table = gv.tile_table(key);
    if (!table) return;
    tilesets = *table;
    mobset = gv.tilesets.at(key).mobset;
    standardtiles.clear();
    tilesetweight = 0;
    for (auto& row : tilesets) {
        // Rows that are not interior take no part in the draw; the first two rows of the table are
        // used directly as the stage's ends.
        if (!row.interior) continue;
        standardtiles.push_back({row, tilesetweight});
        tilesetweight += row.weight;
    }
}

// Returns null on failure, whether the map is unreadable or is no valid tile, and adds the reason
// to faults. Generate_World_Tiles relies on that entry to notice the gap once its loop is done.
std::unique_ptr<WorldTile> WorldMaster::load_tile(const std::string& asset) {
    std::string why;
    auto map = eng::assets().load_map(asset, &why);
    if (!map) {
        faults.push_back(why);
        eng::log_error(why);
        return nullptr;
    }
    auto tile = WorldTile::from_map(*map, why);
    if (!tile) {
        std::string msg = asset + ": " + why;
        faults.push_back(msg);
        eng::log_error(msg);
    }
    return tile;
}

// Only logs and requests the exit with code 1; control comes back to the caller, which must stop
// building or stay in a valid state by itself.
void WorldMaster::refuse_to_start(const std::string& why) {
    eng::log_error("the stage " + stageasset + " does not start: " + why);
    if (tree()) tree()->quit(1);
}

// The tree owns the tile and tilearray holds a handle to it. Tiles must be added from left to
// right, as Position_World_Tiles lays them out in the order of that array.
WorldTile* WorldMaster::add_tile(std::unique_ptr<WorldTile> tile, const std::string&) {
    if (!tile) return nullptr;
    auto* t = static_cast<WorldTile*>(add_child(std::move(tile)));
    tilearray.emplace_back(t);
    return t;
}

// With tilesize 3 the loop places the left end at i = 0, two drawn tiles at 1 and 2 and the right
// end at 3, so a stage has tilesize + 1 tiles. With tilesize 1 the two ends stand alone.
void WorldMaster::Generate_World_Tiles(int iteration) {
    // One chain from the left edge to the right edge; a loop keeps the stack flat.
    for (int i = iteration; i <= tilesize; ++i) {
        if (tilesets.size() < 2) break;
        if (i == 0) {
            if (auto* t = add_tile(load_tile(tilesets[0].asset), tilesets[0].asset)) t->position = global_position();
        } else if (i < tilesize) {
            // Without any weight there is nothing to draw from, and the range below would be
            // empty; the ends are still placed.
            if (standardtiles.empty() || tilesetweight <= 0) continue;
            const TileRow* pick = Interior_Tile_For(eng::rng().randi_range(0, tilesetweight - 1));
            auto tile = load_tile(pick->asset);
            if (!tile) continue;
            WorldTile* t = add_tile(std::move(tile), pick->asset);
            // Only connected here. The signal is sent from Position_World_Tiles, when the tiles
            // stand at their final places.
            Generate_Spawn_Nodes.connect(t, [t] { t->Generate_Node_Areas(); });
        } else {
            add_tile(load_tile(tilesets[1].asset), tilesets[1].asset);
        }
    }
    if (!faults.empty()) {
        // Short of a tile the stage has a gap, or no floor at all.
        refuse_to_start("it cannot be built from its tiles");
        return;
    }
    Position_World_Tiles({0, 0}, 0);
}

// Picks the last row whose drawstart is not above r. With starts 0, 5 and 8, r = 4 gives the first
// row, 7 the second and 8 the third. A row of weight 0 shares its start with the row after it,
// which then wins, so it is not drawn. The pointer goes stale when Append_Tilesets rebuilds the
// list.
const TileRow* WorldMaster::Interior_Tile_For(int r) const {
    if (standardtiles.empty()) return nullptr;
    const StandardTile* pick = &standardtiles.front();
    for (auto& s : standardtiles)
        if (s.drawstart <= r) pick = &s;
    return &pick->row;
}

void WorldMaster::Position_World_Tiles(eng::Vec2 edgeposition, int iteration) {
    eng::Vec2 edge = edgeposition;
    for (size_t i = size_t(iteration); i < tilearray.size(); ++i) {
        WorldTile* t = tilearray[i].get();
        if (!t) continue;
        t->position = i == 0 ? eng::Vec2{} : edge;
        // The edge is worked out after the move, because the next tile is placed at the rightedge
        // read just below.
        t->Update_Edge();
        if (i > 0) edge = t->rightedge;
    }
    // The tiles have moved since their terrain was made, so the grids take their new origin before
    // the limits and bounds are read from them.
    for (auto& h : tilearray)
        for (auto& c : h->children())
            if (auto* terrain = dynamic_cast<eng::TerrainNode*>(c.get())) terrain->sync_origin();
    Set_Camera_Limits();
    Set_Stage_Bounds();
    // The order counts: spawn nodes are asked for only after the tiles, limits and bounds are
    // settled.
    Generate_Spawn_Nodes.emit();
    Add_Navigation_Coords.emit(*this);
    Generate_Teleporter();
}

// Merges the bounds of every TerrainNode named "Terrain" below the stage, so a map's own terrain
// and that of the tiles are both covered. Empty when there is none, and callers then leave limits
// and bounds alone. Each grid is synced first, as its node may have moved.
std::optional<eng::Rect2> WorldMaster::terrain_extent() {
    std::optional<eng::Rect2> all;
    std::function<void(eng::Node*)> visit = [&](eng::Node* n) {
        if (auto* t = dynamic_cast<eng::TerrainNode*>(n); t && t->name() == "Terrain") {
            t->sync_origin();
            all = all ? all->merged(t->grid.bounds()) : t->grid.bounds();
        }
        for (auto& c : n->children()) visit(c.get());
    };
    visit(this);
    return all;
}

// The top is left open here.
void WorldMaster::Set_Camera_Limits() {
    // Keep the view inside the terrain so nothing shows past the world's floor or ends.
    auto all = terrain_extent();
    if (!all) return;
    PlayerCamera->limit_left = all->left();
    PlayerCamera->limit_right = all->right();
    PlayerCamera->limit_bottom = all->bottom();
}

// Replaces an earlier StageBounds, so it can be called again when the terrain changes. Both
// signals lead to Return_To_Stage, where the flag tells rising from falling.
void WorldMaster::Set_Stage_Bounds() {
    auto all = terrain_extent();
    if (!all) return;
    if (auto* old = find_child("StageBounds")) old->queue_free();
    auto* bounds = make_child<eng::StageBounds>(all->left(), all->right(), all->bottom(), all->top());
    bounds->body_fell.connect(this, [this](eng::KinematicBody* b) { Return_To_Stage(b, false); });
    // Above the tiles there is nothing to stand on or to fight: whoever gets up there
    // (over an outer wall, up a shaft, a flier chasing them) comes back down.
    bounds->body_rose.connect(this, [this](eng::KinematicBody* b) { Return_To_Stage(b, true); });
}

// Samples every spawn path and prefers the smallest horizontal distance; height decides only
// between equal ones. A body that fell out thus returns near the x where it was lost, even if
// another path is closer in a straight line. Without paths it falls back to a manual start, and
// without that it returns nothing.
std::optional<eng::Vec2> WorldMaster::Nearest_Ground(eng::Vec2 p) const {
    std::optional<eng::Vec2> best;
    float bestdx = 0, bestdy = 0;
    for (auto& h : spawnnodes) {
        const WorldNode* n = h.get();
        if (!n) continue;
        float len = n->curve.length();
        // Steps of 16, with the last cut to the exact end: a path of length 40 is sampled at 0,
        // 16, 32 and 40. A path of length 0 still gives its one point.
        for (float d = 0;; d = std::min(len, d + 16)) {
            eng::Vec2 q = n->global_point_at(d);
            float dx = std::fabs(q.x - p.x), dy = std::fabs(q.y - p.y);
            if (!best || dx < bestdx || (dx == bestdx && dy < bestdy)) {
                best = q;
                bestdx = dx;
                bestdy = dy;
            }
            if (d >= len) break;
        }
    }
    if (!best && manualplayerstart != eng::Vec2{}) best = manualplayerstart;
    return best;
}

void WorldMaster::Return_To_Stage(eng::KinematicBody* body, bool above) {
    auto* c = dynamic_cast<Character*>(body);
    auto* item = dynamic_cast<WorldItem*>(body);
    // Over the stage only what stands there or flies about is brought back; a body thrown up
    // falls back of itself, and projectiles may pass over on their way down.
    const bool flier = c && c->airbornemovement;
    if (above && !flier && !((c || item) && body->is_on_floor())) return;
    // A flier may stay above for a while. The count works because it is reported again on each
    // step it stays up: a gap between last and now starts a new count. If first is step 100, it is
    // brought back at step 100 + kFlierStepsAbove.
    if (above && flier) {
        const uint64_t now = tree() ? tree()->physics_frames() : 0;
        // Clearing drops entries of bodies long gone; a flier still up there merely starts
        // counting afresh.
        if (fliers_above.size() > 256) fliers_above.clear();  // only the count of who is up there now matters
        TimeAbove& t = fliers_above[body];
        if (t.last + 1 != now) t.first = now;
        t.last = now;
        if (now - t.first < kFlierStepsAbove) return;
        fliers_above.erase(body);
    }
    // Without any known ground a character or item is removed too, since there is nowhere to put
    // it.
    auto ground = Nearest_Ground(body->global_position());
    if ((!c && !item) || !ground) {
        // A projectile or effect that fell out has nothing left to do.
        body->queue_free();
        return;
    }
    ++rescues;
    eng::log_warn("stage " + stageasset + ": " + body->name() + (above ? " rose above" : " fell below") + " the stage at x " +
                  std::to_string(int(body->global_position().x)) + "; put back on the nearest ground");
    body->set_global_position(*ground);
    // Speed is cleared so that the body does not carry its fall or knockback on from the new
    // place. In the else branch item cannot be null, as bodies that are neither have returned
    // above.
    if (c) {
        c->velocity = {};
        c->knockbackinput = 0;
    } else {
        item->velocity = {};
    }
}

// Builds the chosen hero, hooks him to the stage's signals and sets his starting place. player1 is
// a handle, so later code must expect it to be empty.
void WorldMaster::Spawn_Player() {
    auto& gv = game_variables();
    std::unique_ptr<eng::Node> hero;
    auto rec = gv.playercharacters.find(gv.player1character);
    // A hero without a prefab yet is played by a stand-in; a prefab that is there but broken stops the stage.
    if (rec != gv.playercharacters.end() && eng::assets().exists(rec->second.prefab, {".json", ""})) {
        std::string why;
        hero = eng::assets().instance(rec->second.prefab, &why);
        if (!hero) {
            faults.push_back(why);
            refuse_to_start("its hero cannot be built (" + why + ")");
        }
    }
    // Also reached after a broken prefab: the quit is only requested, and the code below needs a
    // node to work with.
    if (!hero) hero = std::make_unique<StandInHero>();
    eng::Node* h = add_child(std::move(hero));
    h->draw_over_siblings = true;  // in sight in a crowd and before a boss twice his size
    player1 = eng::Handle<eng::Node>(h);
    if (auto* c = dynamic_cast<Character*>(h)) {
        Update_Player_Level.connect(c, [c] { c->Update_Stats(); });
        Remote_On_Kill_Effect.connect(c, [c](double d, double p, eng::Node* b) {
            c->On_Kill_Roll(d, p, dynamic_cast<Character*>(b));
        });
    }
    if (stagetype == 0) {
        if (manualplayerstart != eng::Vec2{}) {
            // A non-zero manual start takes precedence over a random path.
            h->position = manualplayerstart;
        } else {
            std::vector<WorldNode*> live;
            for (auto& n : spawnnodes)
                if (n) live.push_back(n.get());
            if (!live.empty()) {
                WorldNode* node = live[size_t(eng::rng().randi_range(0, int(live.size()) - 1))];
                h->set_global_position(node->random_point());
                playerspawnnode = eng::Handle<WorldNode>(node);
            } else {
                // No path to stand on: start above the first tile's middle and fall.
                h->position = {960, 0};
            }
            SpawnTimer->start();
        }
    } else {
        h->position = manualplayerstart;
    }
    // Puts the camera on the hero at once instead of leaving it elsewhere until the first physics
    // step.
    PlayerCamera->position = h->global_position();
}


// Needs the difficulty to be known, so creation_sequence calls it after
// Update_Difficulty_Modifier. Placements that yield no node are skipped, and clearing the list
// keeps a second call from placing the props twice.
void WorldMaster::Place_Stage_Props() {
    for (auto& p : stageprops)
        if (auto node = p.make()) add_child(std::move(node));
    stageprops.clear();
}

// Sets the spawns in a row to the hero's right, 40 above his position, at 160, 300, 440 and so on.
// An asset that fails to load leaves no gap, since x grows only after a success. Without a hero
// the row starts from the world's origin.
void WorldMaster::Place_Dev_Spawns() {
    eng::Node* hero = player1.get();
    float x = 160;
    for (auto& path : devspawns) {
        std::string asset = path == "DUMMY" ? "CHARACTERS/TrainingDummy" : path;
        auto node = eng::assets().instance(asset);
        if (!node) continue;
        eng::Node* n = add_child(std::move(node));
        n->set_global_position((hero ? hero->global_position() : eng::Vec2{}) + eng::Vec2{x, -40});
        x += 140;
        if (auto* c = dynamic_cast<Character*>(n)) {
            // The name is captured by value, because the callback runs long after the loop's
            // string is gone.
            c->removeAI.connect(this, [asset](Character*, int) { eng::log_info(asset + " died"); });
            Update_Mob_Modifiers.connect(c, [c] { c->Update_Stats(); });
            make_dev_elite(*c);
        }
    }
}

// Kicks the camera in a random direction and stores a weaker strength for the next kick.
// _physics_process repeats the call with resetduration false until shaketime runs out: strength 1
// moves the view by 20, then 16, then 12.8. The kicks add up in the offset, so
// Restore_Screen_Shake has to follow.
void WorldMaster::Screen_Shake(double strength, bool resetduration) {
    if (!screenshake) return;
    eng::Vec2 dir{float(eng::rng().randf_range(-200, 200)), float(eng::rng().randf_range(-200, 200))};
    dir = dir.normalized();
    PlayerCamera->offset += dir * float(strength * 20.0);
    if (resetduration) shaketime = 0.1;
    shakestrength = strength * 0.8;
}

// Returns to the fixed offset that creation_sequence set, which drops whatever the random kicks
// have added up to.
void WorldMaster::Restore_Screen_Shake() {
    PlayerCamera->offset = kCameraOffset;
    shakestrength = 0;
}

// Fades from the present tint to white, which from_map also uses when a stage names no tint,
// within one second.
void WorldMaster::Disable_Tint() {
    TweenDriver->animate<eng::Color>(Tint, [this](eng::Color c) { Tint->color = c; }, Tint->color,
                                     eng::Color(1, 1, 1, 1), 1.0, eng::Trans::Quad, eng::Ease::Out);
    TweenDriver->start();
}

// Switches between keyboard and pad prompts, and signals only on a real change. Mouse events leave
// the mode alone, so moving the mouse does not take a pad player's prompts away.
void WorldMaster::On_Input(const eng::InputEvent& ev) {
    using eng::InputType;
    if (ev.type == InputType::MouseButton || ev.type == InputType::MouseMotion) return;
    if (ev.type == InputType::Key) {
        if (controller) {
            controller = false;
            Switch_Control_Display.emit(false);
        }
        return;
    }
    // A stick must pass half its travel to count: a drift of 0.3 is ignored, while -0.8 switches
    // to the pad.
    bool pad_event = ev.type == InputType::JoyButton || (ev.type == InputType::JoyAxis && std::fabs(ev.value) > 0.5f);
    if (!pad_event) return;
    // Noted on every pad event, even when the pad is already active, so Pad_Connection knows which
    // device was used last.
    padinuse = ev.device;
    if (!controller) {
        controller = true;
        Switch_Control_Display.emit(true);
    }
}

// Reacts only to losing the pad in use: if device 1 gave the last input, unplugging device 0
// changes nothing. The prompts switch to the keyboard before Pad_Lost goes out, so its listeners
// already find the new mode.
void WorldMaster::Pad_Connection(int device, bool connected) {
    if (connected || !controller || device != padinuse) return;
    controller = false;
    Switch_Control_Display.emit(false);
    Pad_Lost.emit();
}

void WorldMaster::_process(double dt) { Stage_Change_Step(dt); }

void WorldMaster::_physics_process(double dt) {
    Boss_Event_Step();
    // When the hero is gone the handle is empty and the camera stays where it last was.
    if (eng::Node* h = player1.get()) PlayerCamera->position = h->global_position();
    // The second value shrinks as the zoom grows: at zoom 2 it is {480, 270}.
    eng::audio().set_listener(PlayerCamera->view_center(), eng::Vec2{960, 540} / PlayerCamera->zoom);
    // shaketime is set to exactly 0 at the end, which is what stops this block on later steps.
    if (shaketime != 0 && screenshake) {
        shaketime -= dt;
        if (shaketime <= 0) {
            shaketime = 0;
            Restore_Screen_Shake();
        } else {
            Screen_Shake(shakestrength, false);
        }
    }
}

// A snapshot of the stage's state for inspection. Handles whose node is gone are left out of
// lists, and single nodes that are missing are written as null, so readers can rely on the keys
// being there.
nlohmann::json WorldMaster::to_json() const {
    nlohmann::json j;
    j["stageasset"] = stageasset;
    j["stagetype"] = stagetype;
    j["tilesetkey"] = tilesetkey;
    j["tilesize"] = tilesize;
    j["cathedral"] = cathedral;
    j["totalpoints"] = totalpoints;
    j["stagetitle"] = stagetitle;
    j["stagesubtitle"] = stagesubtitle;
    j["manualplayerstart"] = {manualplayerstart.x, manualplayerstart.y};
    j["mobset"] = mobset;
    j["tilesetweight"] = tilesetweight;
    nlohmann::json tiles = nlohmann::json::array();
    for (auto& t : tilearray)
        if (t) tiles.push_back(t->asset);
    j["tilearray"] = tiles;
    nlohmann::json nodes = nlohmann::json::array();
    for (auto& n : spawnnodes)
        if (n) {
            auto p = n->global_position();
            nodes.push_back({{"position", {p.x, p.y}}, {"length", n->curve.length()}});
        }
    j["spawnnodes"] = nodes;
    auto points = [](const std::vector<eng::Vec2>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (auto& p : v) a.push_back({p.x, p.y});
        return a;
    };
    j["jumpnodes"] = points(jumpnodes);
    j["fallnodes"] = points(fallnodes);
    j["finalbossspawnnodes"] = finalbossspawnnodes.size();
    if (const eng::Node* m = manualbossaltarnode.get()) {
        auto p = m->global_position();
        j["manualbossaltarnode"] = {p.x, p.y};
    } else {
        j["manualbossaltarnode"] = nullptr;
    }
    if (auto* p = playerspawnnode.get()) {
        auto gp = p->global_position();
        j["playerspawnnode"] = {{"position", {gp.x, gp.y}}, {"length", p->curve.length()}};
    } else {
        j["playerspawnnode"] = nullptr;
    }
    j["camera"] = {{"position", {PlayerCamera->position.x, PlayerCamera->position.y}},
                   {"offset", {PlayerCamera->offset.x, PlayerCamera->offset.y}}};
    j["controller"] = controller;
    j["screenshake"] = screenshake;
    j["faults"] = faults;
    // The terrain's extent, as the camera keeps to it.
    j["bounds"] = {{"left", PlayerCamera->limit_left}, {"right", PlayerCamera->limit_right},
                   {"bottom", PlayerCamera->limit_bottom}};
    j["rescues"] = rescues;
    // update merges the keys of spawn_json into the top level and replaces equal names, while
    // rewards, loot and bossevents each get an object of their own.
    j.update(spawn_json());
    j["rewards"] = rewards_json();
    j["loot"] = loot_json();
    j["bossevents"] = boss_json();
    return j;
}

}  // namespace vethrim
