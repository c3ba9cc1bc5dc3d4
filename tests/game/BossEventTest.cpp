// The boss event on real stages: the altar starts it once, bosses come, souls
// reach the altar, it ends only when the charge is out and the bosses are
// dead, a reward is taken, the portal opens and the run moves on; and the
// cathedral's survival event that leads to the final boss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/RunQueries.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/BossAltar.h"
#include "game/world/props/CathedralProps.h"
#include "game/world/props/Portal.h"
#include "game/world/props/WorldItem.h"
#include "game/catalogues/ItemPictures.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Plays the boss event on stages loaded from their real assets, with the hero, the altar and the
// WorldMaster working together. SetUp fills the item pool and binds the keys, open loads a stage
// and fetches the three pointers, and start_event has the hero use the altar and waits until the
// event runs. From there BossTimer measures the charge, while kill and seconds bring about the end
// in either order. The pointers belong to the stage opened last and must not be used once a stage
// change has freed it.
class BossEvent : public GameFixture {
protected:
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    BossAltar* altar = nullptr;
    Character* hero = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        game_variables().Set_Available_Items();
        game_settings().apply_bindings(eng::input());
    }
    // The short default charge lets a test sit through the whole event in about two seconds; a
    // test that needs the charge to last passes a longer one. A failed ASSERT in here leaves only
    // this helper.
    void open(const std::string& asset, double chargeseconds = 2.0) {
        // Set before the stage starts, so that no wave begins during its first frames.
        game_variables().disablespawns = true;
        world = dynamic_cast<WorldMaster*>(start_stage(tree, asset));
        ASSERT_TRUE(world);
        altar = dynamic_cast<BossAltar*>(world->bossaltar.get());
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_TRUE(altar) << "the stage's altar is not a boss altar";
        ASSERT_TRUE(hero);
        // Has to be set before the event starts the timer, as it gives the length of the charge.
        world->BossTimer->wait_time = chargeseconds;
        // The mobs already placed stay away from the hero's tests.
        world->Remove_Mobs.emit();
        step(2);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // Rounds to the nearest frame at 60 per second: 2.1 s gives 126. Plain truncation could lose a
    // frame when the product falls just short of a whole number.
    void seconds(double s) { step(int(s * 60 + 0.5)); }
    // One frame with the action down and one with it up, so that two calls in a row count as two
    // separate presses.
    void press(const std::string& action) {
        eng::input().action_press(action);
        step();
        eng::input().action_release(action);
        step();
    }
    void hero_to(eng::Vec2 at) {
        hero->set_global_position(at);
        // Clearing the velocity keeps an earlier fall or run from carrying the hero off the spot.
        // The frames that follow let altar, portal and triggers notice it, since tests read their
        // flags right after this call.
        hero->velocity = {};
        step(3);
    }
    // Walks up to the altar, uses it and waits out its start delay.
    void start_event() {
        hero_to(altar->global_position());
        press("Interact");
        ASSERT_TRUE(altar->open);
        // Six frames beyond the delay, so the charge has already run for about a tenth of a second
        // when this helper returns.
        seconds(altar->StartEvent->wait_time + 0.1);
        ASSERT_TRUE(world->bossevent);
    }
    // Takes the direct way to death without dealing damage. Callers run at least a frame before
    // they check what the death led to.
    static void kill(Character* c) {
        c->health = 0;
        c->AI_Death();
    }
    // Handles whose boss has been freed test false and are skipped, so the result can be shorter
    // than activeboss.
    std::vector<Character*> bosses() const {
        std::vector<Character*> out;
        for (auto& h : world->activeboss)
            if (h) out.push_back(h.get());
        return out;
    }
    // Searches only the direct children of the stage and passes over nodes already queued for
    // deletion.
    template <class T>
    std::vector<T*> children_of() const {
        std::vector<T*> out;
        for (auto& c : world->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST_F(BossEvent, TheAltarStartsTheEventOnceWithABoss) {
    open("WORLD/Plains/WorldMasterPlains");
    EXPECT_EQ(world->soulcatch.get(), altar->Gem);
    start_event();
    EXPECT_TRUE(world->charging);
    ASSERT_EQ(bosses().size(), 1u) << "difficulty 1 draws one boss";
    Character* boss = bosses()[0];
    EXPECT_TRUE(boss->boss);
    EXPECT_EQ(boss->assetpath, "CHARACTERS/Mobs/Beastman/Giant") << "the Plains' only boss";
    EXPECT_TRUE(altar->ChargeBar->visible);

    // Both ways into the event are tried again while it runs. About 1.9 s of the charge are left
    // here; a restart would show nearly 2 s after the two frames, so a smaller value proves that
    // the timer ran on.
    double left = world->BossTimer->time_left();
    world->Start_Boss_Altar_Event();
    altar->Activate_Altar();
    step(2);
    EXPECT_EQ(bosses().size(), 1u) << "a second start draws no more bosses";
    EXPECT_LT(world->BossTimer->time_left(), left) << "nor restarts the charge";
}

TEST_F(BossEvent, TheBossMusicTakesOverFromTheStagesMusicAndKeepsPlaying) {
    open("WORLD/Plains/WorldMasterPlains");
    auto& audio = eng::audio();
    EXPECT_TRUE(audio.music_playing("WorldMusic"));
    EXPECT_EQ(audio.music_path("WorldMusic"), "AUDIO/MUSIC/Vethrim - Plains.ogg");
    start_event();
    EXPECT_FALSE(audio.music_playing("WorldMusic"));
    EXPECT_EQ(audio.music_path("BossMusic"), "AUDIO/MUSIC/Vethrim - The Giant.ogg");
    seconds(world->MusicTimer->wait_time + 1);
    EXPECT_TRUE(audio.music_playing("BossMusic")) << "the stage music's fade must not end the boss music";
}

TEST_F(BossEvent, EndsOnlyWhenTheChargeIsOutAndTheBossesAreDead) {
    for (bool killfirst : {true, false}) {
        SCOPED_TRACE(killfirst ? "boss killed during the charge" : "boss alive when the charge ends");
        // The second round shares the fixture with the first, so the run's variables are put back
        // and the item pool is filled again before the stage opens.
        reset_game_variables();
        game_variables().Set_Available_Items();
        open("WORLD/Plains/WorldMasterPlains");
        start_event();
        Character* boss = bosses().at(0);
        // The first round may have unlocked the warhammer already, so the second compares with the
        // state found here and not with a fixed value.
        bool warhammerlocked = item_locked("warhammer");
        if (killfirst) {
            int money = game_variables().money;
            kill(boss);
            step();
            EXPECT_FALSE(world->cleared) << "the charge still runs";
            EXPECT_GT(game_variables().money, money) << "the boss pays at once";
            EXPECT_FALSE(item_locked("warhammer")) << "an early kill in the Plains unlocks the warhammer";
            // A full charge length is more than enough, as part of the charge has already passed
            // in start_event and in the step after the kill.
            seconds(world->BossTimer->wait_time);
            EXPECT_TRUE(world->cleared);
        } else {
            seconds(world->BossTimer->wait_time + 0.1);
            EXPECT_FALSE(world->charging);
            EXPECT_FALSE(world->cleared) << "the boss still lives";
            EXPECT_TRUE(world->bossevent);
            kill(boss);
            step();
            EXPECT_TRUE(world->cleared);
            EXPECT_EQ(item_locked("warhammer"), warhammerlocked) << "a kill after the charge unlocks nothing";
        }
        EXPECT_FALSE(world->bossevent);
        EXPECT_TRUE(altar->itemcollection) << "the rewards are offered";
        EXPECT_FALSE(altar->item1key.empty());
        EXPECT_FALSE(altar->item2key.empty());
        EXPECT_FALSE(world->portal) << "no portal before a reward is taken";
    }
}

TEST_F(BossEvent, TheRewardsShowTheItemsOwnPictures) {
    open("WORLD/Plains/WorldMasterPlains");
    const auto& gv = game_variables();
    std::vector<std::string> commons = gv.available_items(0);
    // With fewer than two commons the draws below could never give two different rewards.
    ASSERT_GE(commons.size(), 2u);
    // Two common rewards side by side: each shows its own picture, as the panel does.
    for (int i = 0; i < 8; ++i) {
        altar->Set_Item_1(0);
        altar->Set_Item_2(0);
        // Draws can repeat, hence several tries. With even draws from only two items, eight equal
        // pairs in a row would come once in 256 runs.
        if (altar->item1key != altar->item2key) break;
    }
    ASSERT_NE(altar->item1key, altar->item2key);
    for (auto [sprite, key] : {std::pair{altar->Item1, altar->item1key}, std::pair{altar->Item2, altar->item2key}}) {
        SCOPED_TRACE(key);
        eng::SpriteCmd look = item_sprite(key);
        EXPECT_EQ(sprite->texture, look.path);
        EXPECT_EQ(sprite->shape, look.shape);
        EXPECT_TRUE(sprite->base_color == look.base_color);
    }
    // Two items may share a texture or a colour, but not both at once.
    EXPECT_FALSE(altar->Item1->texture == altar->Item2->texture && altar->Item1->base_color == altar->Item2->base_color)
        << "two rewards must not look alike";
}

TEST_F(BossEvent, SoulsOfMobsDyingDuringTheChargeReachTheAltar) {
    // The charge must outlast the three seconds the souls are given to arrive; with the default of
    // two it would end on the way.
    open("WORLD/Plains/WorldMasterPlains", 30);
    start_event();
    auto spawn = [&](eng::Vec2 at) {
        auto node = eng::assets().instance("CHARACTERS/Mobs/Crawler/Crawler");
        auto* c = dynamic_cast<Character*>(node.get());
        world->add_child(std::move(node));
        // Placed after it joins the stage, because a global position depends on the parent.
        c->set_global_position(at);
        step();
        return c;
    };
    kill(spawn(altar->global_position() + eng::Vec2{300, 0}));
    // The charge still has most of its 30 seconds to go, so this death does not clear the event
    // and the soul is still gathered.
    kill(bosses().at(0));
    seconds(3);
    EXPECT_EQ(world->souls, 1);
    EXPECT_EQ(world->bosssoul, 1) << "a boss's soul counts as a boss soul";

    // Ends the charge by hand instead of waiting out the remaining seconds. The timer is stopped
    // first so that it cannot fire a second time later; with the boss dead, the handler clears the
    // event at once.
    world->BossTimer->stop();
    world->_on_BossTimer_timeout();
    ASSERT_TRUE(world->cleared);
    kill(spawn(altar->global_position() + eng::Vec2{300, 0}));
    seconds(3);
    EXPECT_EQ(world->souls, 1) << "no souls once the charge is out";
}

TEST_F(BossEvent, TakingARewardOpensThePortalThatChangesTheStage) {
    open("WORLD/Plains/WorldMasterPlains");
    auto& gv = game_variables();
    auto& settings = game_settings();
    start_event();
    kill(bosses().at(0));
    seconds(world->BossTimer->wait_time);
    ASSERT_TRUE(altar->itemcollection);

    // Standing at the second reward and taking it.
    hero_to(altar->global_position() + eng::Vec2{76, 0});
    ASSERT_TRUE(altar->item2collect);
    // Copied before the press, to be compared with the item that appears on the ground.
    std::string key = altar->item2key;
    press("Interact");
    EXPECT_FALSE(altar->itemcollection) << "the other reward is lost";
    auto items = children_of<WorldItem>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemkey, key);
    auto* portal = dynamic_cast<Portal*>(world->portal.get());
    ASSERT_TRUE(portal);
    press("Interact");
    EXPECT_FALSE(altar->itemcollection);
    EXPECT_EQ(children_of<WorldItem>().size() + (items[0]->taken ? 1 : 0), 1u) << "one reward only";

    // A way-out portal ignores the hero until its opening delay has passed.
    hero_to(portal->global_position());
    EXPECT_FALSE(portal->interactable);
    seconds(portal->Timer->wait_time);
    hero_to(portal->global_position() + eng::Vec2{10, 0});
    ASSERT_TRUE(portal->interactable);

    // An unusual sum, so that money carried over cannot be mistaken for a starting value.
    int money = gv.money = 321;
    int stage = gv.stage, next = gv.nextstageindex;
    auto records = settings.get_int("LifetimeRecords", "stage");
    // The handle turns false when the node is freed, which the plain world pointer could not show.
    eng::Handle<eng::Node> old(world);
    press("Interact");
    // The portal's timer runs first and the stage's countdown after it, with 12 frames to spare.
    // The sum is worked out before any frame runs, while the portal and the old stage still exist.
    seconds(portal->StageTimer->wait_time + world->stagechangetimeout + 0.2);
    EXPECT_FALSE(old) << "the old stage is freed";
    auto* collector = dynamic_cast<WorldMaster*>(tree.current_stage());
    ASSERT_TRUE(collector);
    EXPECT_EQ(collector->stageasset, "WORLD/Collectors-Caverns/Collectors-Caverns");
    EXPECT_EQ(settings.get_int("LifetimeRecords", "stage"), records + 1);
    EXPECT_EQ(gv.money, money);
    EXPECT_EQ(gv.stage, stage) << "the Collector's stage is no generated stage";
    EXPECT_EQ(gv.nextstageindex, next);

    // The Collector's stage leads on through its own portal to the next biome.
    auto* way = dynamic_cast<Portal*>(collector->portal.get());
    ASSERT_TRUE(way);
    // The detour left nextstageindex alone, so the Collector's stage leads to the biome that was
    // already next.
    EXPECT_EQ(collector->Next_Stage_Asset(), gv.stageindex.at(size_t(next)).at(0));
    // Called directly instead of through the portal, so only the stage's own countdown has to be
    // waited out.
    collector->Start_Stage_Change();
    seconds(collector->stagechangetimeout + 0.2);
    auto* woods = dynamic_cast<WorldMaster*>(tree.current_stage());
    ASSERT_TRUE(woods);
    EXPECT_EQ(woods->stageasset, gv.stageindex.at(size_t(next)).at(0));
    EXPECT_EQ(gv.stage, stage + 1);
    EXPECT_EQ(settings.get_int("LifetimeRecords", "stage"), records + 1) << "only generated stages count";
}

TEST_F(BossEvent, StageChangeWaysOut) {
    open("WORLD/Plains/WorldMasterPlains");
    // Must be set before the portal is spawned, since it decides which portal comes and where it
    // leads.
    world->redladystage = true;
    world->Spawn_Portal();
    EXPECT_EQ(world->portal->name(), "RedPortal");
    EXPECT_EQ(world->Next_Stage_Asset(), "WORLD/BloodHills/WorldMasterBloodHills");

    // A hero who dies during the countdown stays; the records grow by exactly one.
    auto records = game_settings().get_int("LifetimeRecords", "stage");
    // The record is counted when the change starts, not when the new stage loads: it grows
    // although the hero dies and the stage stays. The second call must not count again.
    world->Start_Stage_Change();
    world->Start_Stage_Change();
    hero->health = 0;
    seconds(2);
    EXPECT_EQ(tree.current_stage(), world);
    EXPECT_TRUE(world->nextstage.empty());
    EXPECT_EQ(game_settings().get_int("LifetimeRecords", "stage"), records + 1);
}

TEST_F(BossEvent, TheCathedralsSurvivalOpensTheWayToTheFinalBoss) {
    open("WORLD/CathedralofAzul/WorldMasterCathedralofAzul");
    auto lasers = children_of<CathedralBossAltarLaser>();
    auto walls = children_of<CathedralWall>();
    auto triggers = children_of<CathedralLighten>();
    auto spawns = children_of<VethrimOneSpawn>();
    // These counts stop the test before the first elements are used below.
    ASSERT_EQ(lasers.size(), 1u);
    ASSERT_EQ(walls.size(), 1u);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_TRUE(walls[0]->solid());
    EXPECT_FALSE(lasers[0]->active);

    start_event();
    EXPECT_TRUE(bosses().empty()) << "a survival, no boss";
    EXPECT_TRUE(lasers[0]->active);
    seconds(world->BossTimer->wait_time);
    EXPECT_TRUE(world->cleared);
    EXPECT_FALSE(lasers[0]->active);
    // The wall reacts to the cleared stage a frame later.
    step();
    EXPECT_FALSE(walls[0]->solid()) << "the wall opens";
    EXPECT_TRUE(world->portal) << "the cathedral's portal comes at once";
    EXPECT_FALSE(altar->itemcollection) << "and no rewards";

    // Passing the trigger twice still brings one final boss.
    eng::Vec2 t = triggers[0]->global_position();
    // On the trigger, 200 px off it and back on: three moves make two passes.
    hero_to(t);
    hero_to(t + eng::Vec2{200, 0});
    hero_to(t);
    EXPECT_EQ(triggers[0]->passes, 2);
    // The two timers run one after the other: the trigger's delay first, then the spawn point's.
    seconds(triggers[0]->Timer->wait_time + spawns[0]->Timer->wait_time + 0.2);
    ASSERT_EQ(bosses().size(), 1u);
    EXPECT_TRUE(world->finalevent);
    EXPECT_EQ(bosses()[0]->assetpath, "CHARACTERS/Mobs/VethrimOne/VethrimOne");
    // Time for a second boss to show up if the second pass had started another spawn.
    seconds(4);
    EXPECT_EQ(bosses().size(), 1u);

    kill(bosses()[0]);
    step();
    EXPECT_FALSE(world->finalevent) << "its death closes the final fight";
    // Looks at the list itself, as bosses() would also come back empty for handles that are merely
    // dead.
    EXPECT_TRUE(world->activeboss.empty());
}

// The arena is built from the last tile's marker, read once that tile stands
// at the stage's right end; its trigger waits for the survival.
TEST_F(BossEvent, TheCathedralArenaStandsInTheLastTileAndWaitsForTheSurvival) {
    for (int seed = 1; seed <= 6; ++seed) {
        // The seed is set before the stage is built, so each round gets its own repeatable layout.
        eng::rng().set_seed(uint64_t(seed));
        open("WORLD/CathedralofAzul/WorldMasterCathedralofAzul");
        auto* last = dynamic_cast<eng::TerrainNode*>(world->tilearray.back()->find_child("Terrain"));
        ASSERT_TRUE(last);
        // The grid's origin is brought up to date first, because its bounds are compared with
        // global positions below.
        last->sync_origin();
        eng::Rect2 arena = last->grid.bounds();
        // Compares only the horizontal position, with both edges left out.
        auto inside = [&](const eng::Node* n) {
            float x = n->global_position().x;
            return x > arena.left() && x < arena.right();
        };
        auto walls = children_of<CathedralWall>();
        auto triggers = children_of<CathedralLighten>();
        auto spawns = children_of<VethrimOneSpawn>();
        ASSERT_EQ(walls.size(), 1u);
        ASSERT_EQ(triggers.size(), 1u);
        ASSERT_EQ(spawns.size(), 1u);
        EXPECT_TRUE(inside(altar)) << "seed " << seed << ": altar at " << altar->global_position().x;
        EXPECT_TRUE(inside(children_of<CathedralBossAltarLaser>().at(0)));
        EXPECT_TRUE(inside(walls[0]) && inside(triggers[0]) && inside(spawns[0])) << "seed " << seed;
        // The wall is closed until the survival is over, so the hero and the far end of every
        // spawn path must lie to its left.
        float wall = walls[0]->global_position().x;
        EXPECT_LT(hero->global_position().x, wall) << "seed " << seed << ": the hero starts behind the wall";
        for (auto& n : world->spawnnodes)
            EXPECT_LT(n->global_point_at(n->curve.length()).x, wall) << "seed " << seed;

        // Walking across the trigger before the survival lights nothing and wakes no boss.
        hero_to(triggers[0]->global_position());
        hero_to(triggers[0]->global_position() + eng::Vec2{-200, 0});
        // Both delays and half a second more go by, so a boss woken too early would be standing
        // there by now.
        seconds(triggers[0]->Timer->wait_time + spawns[0]->Timer->wait_time + 0.5);
        EXPECT_EQ(triggers[0]->passes, 0) << "seed " << seed;
        EXPECT_TRUE(bosses().empty()) << "seed " << seed;
        EXPECT_FALSE(world->finalevent);
    }
}

TEST_F(BossEvent, BossCountFollowsTheBudget) {
    open("WORLD/Plains/WorldMasterPlains");
    world->Set_Cheapest_Elite();
    // The count does not simply grow with the modifier. It climbs to four bosses at 22.4, drops
    // back to one a further 5.6 higher at 28.0, and is three again at 40.0.
    struct Case {
        double modifier;
        size_t bosses;
    } cases[] = {{1.0, 1}, {11.2, 2}, {16.8, 3}, {22.4, 4}, {28.0, 1}, {40.0, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.modifier);
        // Empties only the list of handles, so that each round counts its own draw; the bosses
        // drawn before are not freed by this.
        world->activeboss.clear();
        world->difficultymodifier = c.modifier;
        world->Select_Boss();
        EXPECT_EQ(bosses().size(), c.bosses);
    }
}

TEST_F(BossEvent, VictoryStartsOnceAndTheScreenUnlocksTheBountyHunter) {
    open("WORLD/Plains/WorldMasterPlains");
    world->Victory();
    world->Victory();
    EXPECT_TRUE(world->victory);
    EXPECT_TRUE(world->SpawnTimer->is_stopped());
    // Called directly, without waiting for the victory to lead to it.
    world->Victory_Screen();
    EXPECT_TRUE(game_settings().character_unlocked("bounty hunter"));
    EXPECT_TRUE(hero->movementinputlock);
}
