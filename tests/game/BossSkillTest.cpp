// Bosses that fight: every boss uses each of its skills against a hero who
// stands his ground, and what the skills throw really lands; the effects
// controllers pick only what reaches and fall back when nothing does; the
// Vethrim One's fall leaves the meteorite whose touch wins the run once.
#include <set>

#include "game/carriers/Carrier.h"
#include "game/carriers/CarrierClasses.h"
#include "game/characters/SoundNode.h"
#include "game/characters/mobs/BossCarriers.h"
#include "game/characters/mobs/BossEffects.h"
#include "game/characters/mobs/GroundAI.h"
#include "game/characters/mobs/MobSpawners.h"
#include "game/ui/HUD.h"
#include "game/world/item_effects/AzulMeteorite.h"
#include "tests/game/GroundAITestStage.h"

using namespace vethrim;

namespace {

// A stage is built with its hero first, then a boss is spawned, and the test steps on and samples
// what is there. Two lists of handles last from one sample to the next: seen_ stops a carrier's
// signal from being connected twice, met_ stops a node from being counted twice.
class BossSkill : public vethrim::testing::MobStage {
protected:
    // A long flat hall; the hero stands at x = 1600 on the floor at y = 608.
    void hall() {
        // Each row is 120 tiles of 32 px: twenty open rows closed by a wall at either end, then a
        // solid one whose top edge lies at 20 × 32 = 640.
        std::vector<std::string> rows(20, "#" + std::string(118, '.') + "#");
        rows.push_back(std::string(120, '#'));
        build(rows, {1600, 608});
    }

    // Every carrier in the stage, beams of a cross included, with the asset it was made from.
    void watch_carriers(std::set<std::string>& landed) {
        // A freed carrier's address comes back with the next one: only live ones count as seen.
        std::erase_if(seen_, [](auto& h) { return !h; });
        // A std::function, since the visit calls itself. The asset travels downward: a carrier
        // whose own assetpath is empty counts under the nearest carrier above it that has one.
        // Nodes that are no carriers are not descended into.
        std::function<void(eng::Node*, const std::string&)> visit = [&](eng::Node* n, const std::string& asset) {
            for (auto& c : n->children()) {
                auto* k = dynamic_cast<Carrier*>(c.get());
                if (!k) continue;
                std::string a = k->assetpath.empty() ? asset : k->assetpath;
                if (std::none_of(seen_.begin(), seen_.end(), [k](auto& h) { return h.get() == k; })) {
                    seen_.emplace_back(k);
                    Character* h = hero;
                    // The asset and the hero are copied because these locals are gone by the time
                    // the signal fires. `landed` is held by reference and belongs to the caller,
                    // so it has to outlive the sampling.
                    k->Damage.connect(k, [&landed, a, h](double, Targets t, double, double, double, double) {
                        if (std::find(t.begin(), t.end(), h) != t.end()) landed.insert(a);
                    });
                }
                visit(k, a);
            }
        };
        visit(world, "");
    }

    std::vector<eng::Handle<Carrier>> seen_;
    // Whether `n` is met for the first time (among nodes still alive).
    bool first_sight(eng::Node* n) {
        // Asking also records, so the answer is true once per living node. Callers put this last
        // in a condition, after the type and asset checks, so that nodes of no interest are not
        // stored.
        std::erase_if(met_, [](auto& h) { return !h; });
        if (std::any_of(met_.begin(), met_.end(), [n](auto& h) { return h.get() == n; })) return false;
        met_.emplace_back(n);
        return true;
    }
    std::vector<eng::Handle<eng::Node>> met_;
};

// The boss acts by its own AI and the test only watches. Each sample adds the animation now
// playing and any new carriers, until all the named ones have turned up and the hero has lost
// health, or the limit of 90 runs out.
TEST_F(BossSkill, EveryBossUsesEachSkillAndItsAttacksLand) {
    struct Case {
        const char* prefab;
        float dx, dy;                          // from the hero
        std::set<std::string> animations;      // each is played at least once
        std::set<std::string> carriers;        // each hits the hero at least once
    } cases[] = {
        {"CHARACTERS/Mobs/VethrimOne/VethrimOne", 500, 0, {"Skill_1", "Skill_2", "Skill_3"},
         {"CHARACTERS/Mobs/VethrimOne/VethrimOneBomb", "CHARACTERS/Mobs/VethrimOne/Slash",
          "CHARACTERS/Mobs/VethrimOne/Cross"}},
        {"CHARACTERS/Mobs/Wraith/WraithLord", 500, 0, {"Skill_1", "Skill_2", "Skill_3"},
         {"CHARACTERS/Mobs/Wraith/WitchFireBolt"}},
        {"CHARACTERS/Mobs/Hornet/HiveQueen", 400, -250, {"Skill_1", "Skill_2", "Skill_3"},
         {"CHARACTERS/Mobs/Hornet/SeekingWasp", "CHARACTERS/Mobs/Hornet/AcidBall", "CHARACTERS/Mobs/Hornet/Stinger"}},
        {"CHARACTERS/Mobs/Tortusk/Tortusk", 700, 0, {"Basic_Attack-1", "Basic_Attack-2"},
         {"CHARACTERS/Mobs/Tortusk/MudBall"}},
        {"CHARACTERS/Mobs/Beastman/Giant", 700, 0, {"Skill_1", "Skill_2"}, {"CHARACTERS/Mobs/Beastman/ThrownAxe"}},
        {"CHARACTERS/Mobs/Yeti/Cyclops", 600, 0, {"Skill_1", "Skill_2", "Skill_3"},
         {"WORLD/ITEM-EFFECTS/Icicle", "WORLD/ITEM-EFFECTS/SnowStorm"}},
        {"CHARACTERS/Mobs/Treeman/FallenKeeper", 500, 0, {"Skill_1", "Skill_2", "Skill_3"},
         {"CHARACTERS/Mobs/Treeman/KeeperLaser", "CHARACTERS/Mobs/Treeman/AmberEruption"}},
        {"CHARACTERS/Mobs/Treeman/WillowWisp", 400, -250, {"Skill_1", "Skill_2"},
         {"CHARACTERS/Mobs/Treeman/PetalMeteor"}},
        {"CHARACTERS/Mobs/Wraith/WraithPriest", 450, 0, {"Basic_Attack-2"}, {"WORLD/ITEM-EFFECTS/WitchingBolt"}},
        // The beam is no carrier: what the hero loses is its work.
        {"CHARACTERS/Mobs/Beholder/Beholder", 350, -250, {"Basic_Attack-1"}, {}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.prefab);
        hall();
        seen_.clear();
        Character* boss = spawn(k.prefab, hero->global_position() + eng::Vec2{k.dx, k.dy});
        ASSERT_NE(boss, nullptr);
        std::set<std::string> played, landed;
        bool done = run_until(90, [&] {
            if (boss->animation->is_playing()) played.insert(boss->animation->current());
            watch_carriers(landed);
            // An empty set passes its loop at once, so for the Beholder the health check alone
            // shows that its attack landed.
            bool all = true;
            for (auto& a : k.animations) all = all && played.count(a);
            for (auto& c : k.carriers) all = all && landed.count(c);
            return all && hero->health < hero->maxhealth;
        });
        for (auto& a : k.animations) EXPECT_TRUE(played.count(a)) << a;
        for (auto& c : k.carriers) EXPECT_TRUE(landed.count(c)) << c;
        EXPECT_TRUE(done);
        EXPECT_LT(hero->health, hero->maxhealth);
    }
}

// The choice is forced here: Pick_Attack is called directly in forty rounds and the resulting
// animations are collected, then skills 1 to 3 are put on cooldown to see what is done when none
// is left.
TEST_F(BossSkill, OnlySkillsThatReachAreChosenElseTheBossPassesOrTeleports) {
    struct Case {
        const char* prefab;
        float distance;
        std::set<std::string> allowed;
        const char* fallback;  // the animation nothing reaching leads to, or "" for a pass
    } cases[] = {
        {"CHARACTERS/Mobs/VethrimOne/VethrimOne", 1500, {"Skill_1"}, "TeleportStart"},
        {"CHARACTERS/Mobs/VethrimOne/VethrimOne", 60, {"Skill_1", "Skill_2", "Skill_3"}, "TeleportStart"},
        {"CHARACTERS/Mobs/Wraith/WraithLord", 600, {"Skill_1", "Skill_2"}, ""},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.prefab) + " at " + std::to_string(k.distance));
        hall();
        Character* boss = spawn(k.prefab, hero->global_position() + eng::Vec2{k.distance, 0});
        run(1.2);  // out of its spawn
        auto* g = ai<GroundAI>(boss);
        ASSERT_TRUE(g);
        g->target = eng::Handle<Character>(hero);
        auto* fx = dynamic_cast<BossEffects*>(g->attached.at(0).get());
        ASSERT_TRUE(fx);
        boss->set_global_position(hero->global_position() + eng::Vec2{k.distance, 0});
        std::set<std::string> chosen;
        for (int i = 0; i < 40; ++i) {
            // A skill without reach stays out of the draw; the others are offered afresh, whatever
            // the round before did to them.
            for (auto& s : fx->availableattack) s.available = s.reach > 0;
            fx->Pick_Attack();
            chosen.insert(boss->animation->current());
            // These three undo the choice, so that the next round starts from an idle boss with no
            // wait running and no attack in progress.
            g->AttackTimer->stop();
            boss->animation->play("Idle");
            boss->End_Attack();
        }
        // Equality asks for two things: each allowed skill came up at least once in the forty
        // rounds, and no other animation did. At 1500 px only Skill_1 may appear, at 60 px all
        // three.
        EXPECT_EQ(chosen, k.allowed);
        for (int n = 1; n <= 3; ++n) fx->Skill_Cooldown(n, 5);
        // Stopped first, so that a timer found running below can only have been started by the
        // pass itself.
        g->AttackCooldown->stop();
        fx->Pick_Attack();
        if (*k.fallback) {
            EXPECT_EQ(boss->animation->current(), k.fallback);
        } else {
            EXPECT_EQ(boss->animation->current(), "Idle");
            EXPECT_FALSE(g->AttackCooldown->is_stopped()) << "a pass waits for the next decision";
        }
        run(5.1);
        for (auto& s : fx->availableattack) EXPECT_TRUE(s.available) << "back once its cooldown has run";
    }
}

// The summoner and the bolts it throws are both WitchFireBolt children of the world, told apart by
// the summoner flag. The test finds the summoner, keeps its heading and then counts the bolts that
// appear.
TEST_F(BossSkill, ASummonerAloneSendsSevenBoltsBackAlongItsHeadingMirrored) {
    hall();
    hero->set_global_position({3000, 608});  // far beyond its detection
    Character* priest = spawn("CHARACTERS/Mobs/Wraith/WraithLord", {400, 608});
    run(0.1);
    priest->call("Witch_Fire_Summoner", {{0, -200}});
    tree.end_frame();
    WitchFireBolt* summoner = nullptr;
    for (auto& c : world->children())
        if (auto* b = dynamic_cast<WitchFireBolt*>(c.get()); b && b->summoner) summoner = b;
    ASSERT_TRUE(summoner);
    eng::Vec2 h = summoner->heading;
    EXPECT_GT(h.x, 0);
    EXPECT_LT(h.y, 0);
    size_t bolts = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        tree.run_fixed_frame();
        for (auto& c : world->children())
            if (auto* b = dynamic_cast<WitchFireBolt*>(c.get()); b && !b->summoner && first_sight(b)) {
                ++bolts;
                // Mirrored about the horizontal: a summoner heading (0.8, -0.6) would send its
                // bolts along (0.8, 0.6).
                EXPECT_NEAR(b->heading.x, h.x, 1e-4);
                EXPECT_NEAR(b->heading.y, -h.y, 1e-4);
                EXPECT_EQ(b->faction, priest->faction);
            }
    }
    EXPECT_EQ(bolts, 7u);
    EXPECT_FALSE(summoner->live);
}

TEST_F(BossSkill, AmberEruptionsWalkAwayTwelveTimesAtTheAttackSpeed) {
    hall();
    hero->set_global_position({3600, 608});  // out of its sight: it only does what it is told
    Character* keeper = spawn("CHARACTERS/Mobs/Treeman/FallenKeeper", {600, 608});
    run(1.2);
    // At this speed the gap is 0.125 s, or 7.5 steps. Twelve eruptions span 11 × 7.5 = 82.5 steps,
    // so the 120 watched below leave time for a thirteenth to show itself.
    keeper->attackspeed = 2;
    keeper->call("Start_Amber_Explosion", nlohmann::json::array());
    std::vector<std::pair<int, float>> eruptions;  // frame, x
    for (int frame = 1; frame <= 120; ++frame) {
        tree.run_fixed_frame();
        for (auto& c : world->children())
            if (auto* k = dynamic_cast<Carrier*>(c.get());
                k && k->assetpath == "CHARACTERS/Mobs/Treeman/AmberEruption" && first_sight(k))
                eruptions.emplace_back(frame, k->global_position().x);
    }
    ASSERT_EQ(eruptions.size(), 12u);
    EXPECT_NEAR(eruptions[0].second, 612, 0.5) << "the first is 12 px in front";
    for (size_t i = 1; i < eruptions.size(); ++i) {
        // Steps of 96 px from 612 put the twelfth at 612 + 11 × 96 = 1668.
        EXPECT_NEAR(eruptions[i].second - eruptions[i - 1].second, 96, 0.5);
        EXPECT_NEAR(eruptions[i].first - eruptions[i - 1].first, 7.5, 1) << "0.125 s apart at attack speed 2";
    }
}

TEST_F(BossSkill, ARisingBombBurstsOnceOnGroundAndVanishesOverAPit) {
    // With 32 px tiles the ground runs to x = 640, the pit from there to 1280, then ground again
    // to 1920. So 200 lies over ground, 900 over the pit, and the boss at 1800 stands on the far
    // side.
    std::vector<std::string> rows(20, std::string(60, '.'));
    rows.push_back(std::string(20, '#') + std::string(20, '.') + std::string(20, '#'));
    build(rows, {200, 640});
    Character* one = spawn("CHARACTERS/Mobs/VethrimOne/VethrimOne", {1800, 640});
    run(0.1);
    int bursts = 0;
    for (float x : {200.f, 900.f}) {
        one->targetposition = {x, 600};
        auto* bomb = spawn_carrier<VethrimOneBomb>(world, "CHARACTERS/Mobs/VethrimOne/VethrimOneBomb", "VethrimOneBomb");
        ASSERT_TRUE(bomb);
        // Counts targets, not signals: a burst that meets the hero adds one, a burst that meets
        // nobody adds nothing.
        bomb->Damage.connect(bomb, [&](double, Targets t, double, double, double, double) { bursts += int(t.size()); });
        // The bomb is given y = 576, yet reads 640 straight afterwards with no frame run between,
        // so this call itself sets it down on the ground below.
        bomb->Set_Variables(1, 2.5, 0, 0, one, 0, {x, 576});
        if (x > 800) {
            eng::Handle<VethrimOneBomb> held(bomb);
            tree.end_frame();
            EXPECT_FALSE(held) << "no ground below: gone at the end of the frame";
            continue;
        }
        float ground = bomb->global_position().y;
        EXPECT_FLOAT_EQ(ground, 640);
        // Sampled on both sides of the burst: after 0.6 s it is still live, about 60 px up near y
        // = 580; by 0.8 s it has ended, no more than 70 px up.
        run(0.6);
        EXPECT_TRUE(bomb->live);
        EXPECT_NEAR(ground - bomb->global_position().y, 60, 8);
        run(0.2);
        EXPECT_FALSE(bomb->live);
        EXPECT_NEAR(ground - bomb->global_position().y, 67, 3);
    }
    EXPECT_EQ(bursts, 1) << "the hero stood on it once; the pit bomb never burst";
}

TEST_F(BossSkill, TheVethrimOnesFallLeavesTheMeteoriteWhoseTouchWinsOnce) {
    hall();
    Character* one = spawn("CHARACTERS/Mobs/VethrimOne/VethrimOne", hero->global_position() + eng::Vec2{900, 0});
    tree.end_frame();
    AzulMeteorite* m = stage_meteorite(world);
    ASSERT_TRUE(m) << "the fight brings its meteorite";
    run(1.0);
    EXPECT_FALSE(m->enabled);
    EXPECT_FALSE(m->Sprite->visible);
    // Standing on it before the boss falls wins nothing.
    hero->set_global_position(m->global_position() + eng::Vec2{0, 60});
    run(0.5);
    EXPECT_FALSE(world->victory);
    // Moved away before the fall, so that the hero is not already standing on the meteorite when
    // it appears.
    hero->set_global_position({1600, 608});
    one->health = 0;
    one->AI_Death();
    run(0.5);
    EXPECT_TRUE(m->enabled);
    EXPECT_TRUE(m->Sprite->visible);
    EXPECT_FALSE(world->victory);
    // Stepping off and on again makes a second contact; the music count below shows that it
    // changes nothing.
    for (int pass = 0; pass < 2; ++pass) {
        hero->set_global_position(m->global_position() + eng::Vec2{0, 60});
        run(0.3);
        hero->set_global_position({1600, 608});
        run(0.3);
    }
    EXPECT_TRUE(world->victory);
    EXPECT_FALSE(m->enabled);
    EXPECT_EQ(world->hud->VictoryMusic->plays, 1);
}

}  // namespace

namespace {

TEST_F(BossSkill, TheCrossBurnsThroughItsFourBeamsUntilItsTimeIsUp) {
    hall();
    Character* one = spawn("CHARACTERS/Mobs/VethrimOne/VethrimOne", {3000, 640});
    run(0.1);
    auto* cross = spawn_carrier<Cross>(world, "CHARACTERS/Mobs/VethrimOne/Cross", "Cross");
    ASSERT_TRUE(cross);
    int hits = 0;
    // Hits are read from the beams themselves, connected before Set_Variables starts the cross so
    // that no early one is missed.
    for (KeeperLaser* b : cross->beams)
        b->Damage.connect(b, [&](double, Targets t, double, double, double, double) {
            if (std::find(t.begin(), t.end(), hero) != t.end()) ++hits;
        });
    eng::Handle<Cross> held(cross);
    cross->Set_Variables(0.6, 0.5, 0, 0, one, 0, hero->global_position(), hero->global_position() + eng::Vec2{0, -150}, 3);
    // Half a second in, the beams have their full width and reach over 100 px. At 0.5 + 2.6 = 3.1
    // s they are out, just after the 3 passed above as the last argument.
    run(0.5);
    for (KeeperLaser* b : cross->beams) {
        EXPECT_TRUE(b->casting);
        EXPECT_FLOAT_EQ(b->Line->width, float(b->maxwidth));
        EXPECT_GT(b->Line->end.length(), 100);
    }
    run(2.6);
    EXPECT_GT(hits, 0) << "one of the turning beams crossed the hero below it";
    EXPECT_FALSE(cross->beams[0]->casting);
    int after = hits;
    run(1);
    EXPECT_EQ(hits, after);
    EXPECT_FALSE(held) << "removed once its beams are out";
}

}  // namespace

namespace {

// The leap beside the target never ends in the wall by the target, past it, on top of the
// target, or up on the roof over the hall: the boss lands where the hero can reach it.
TEST_F(BossSkill, TheSlashJumpLandsInTheTargetsHall) {
    // Rows 0 to 7 are sky, 8 and 9 the roof over columns 0 to 59, 10 to 19 the hall, row 20 the
    // floor. A block fills columns 56 to 59 of the hall, and the hero at 1740 stands 52 px from
    // its face at 1792.
    const std::string sky = "#" + std::string(118, '.') + "#";
    const std::string roof = std::string(60, '#') + std::string(59, '.') + "#";
    const std::string hall_row = "#" + std::string(55, '.') + "####" + std::string(59, '.') + "#";
    std::vector<std::string> rows(8, sky);
    rows.insert(rows.end(), 2, roof);
    rows.insert(rows.end(), 10, hall_row);
    rows.push_back(std::string(120, '#'));
    build(rows, {1740, 608});
    run(0.5);
    const float wall = 56 * 32, ceiling = 10 * 32;
    Character* one = spawn("CHARACTERS/Mobs/VethrimOne/VethrimOne", hero->global_position() - eng::Vec2{300, 0});
    auto& physics = tree.physics();
    // Each jump starts where the last one ended, so different starting points are tried. No frame
    // runs in between: the position is read just as Slash_Jump leaves it.
    for (int i = 0; i < 200; ++i) {
        one->targetposition = hero->global_position();
        Slash_Jump(*one);
        eng::Rect2 box = one->global_shape();
        ASSERT_LE(box.right(), wall + 1) << "jump " << i;
        // Only 52 px are free between the hero and the wall, so keeping 100 px away leaves just
        // the left side, x at 1640 or less.
        ASSERT_GE(std::fabs(one->global_position().x - hero->global_position().x), 100) << "jump " << i;
        ASSERT_GE(box.top(), ceiling - 1) << "jump " << i;
        // Two corners and the centre are probed. The corners are drawn in by 1 px, since a box
        // resting against a tile shares its edge and could count as solid.
        for (eng::Vec2 p : {box.pos + eng::Vec2{1, 1}, box.center(), eng::Vec2{box.right() - 1, box.bottom() - 1}})
            ASSERT_FALSE(physics.is_solid_at(p)) << "jump " << i;
    }
}

}  // namespace
