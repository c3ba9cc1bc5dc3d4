// The hero's Azul relics on a stage: each does its thing at tier 1 and more at
// tier 2, an empty slot does nothing, swapping relics takes the old effect
// away, and the Soul Catcher's souls, bolts and decay keep count.
#include <gtest/gtest.h>

#include <functional>

#include "engine/PhysicsFixture.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/DevGrants.h"
#include "game/GameVariables.h"
#include "game/carriers/Carrier.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/AzulItems.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"
#include "game/world/props/Soul.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Gives each test a flat stage with the hero near x 300, plus helpers to change the relic, place
// targets and run frames. The pointers to world and hero belong to the current stage, so they hold
// only until SetUp runs again.
class AzulItem : public vethrim::testing::GameFixture {
public:  // the relic table's measures reach into the stage
    // The terrain below starts at y 256 with one open row over one solid row, so with cells of 32
    // the ground's surface lies at 256 + 32 = 288.
    static constexpr float kFloor = 288;
    eng::SceneTree tree;
    WorldMaster* world = nullptr;
    Character* hero = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        game_variables().Set_Available_Items();
        auto w = std::make_unique<WorldMaster>();
        w->stagetype = 1;
        w->manualplayerstart = {300, kFloor};
        physics_test::add_terrain(w.get(), {std::string(80, '.'), std::string(80, '#')}, {0, 256});
        tree.change_stage(std::move(w));
        step();
        world = dynamic_cast<WorldMaster*>(tree.current_stage());
        ASSERT_TRUE(world);
        // With the spawner stopped, the only targets on the stage are the ones a test places.
        world->SpawnTimer->stop();
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_TRUE(hero);
        // Random critical hits would change damage and set off relic effects. The base is cleared
        // and the stats worked out again so that no chance already derived from it stays behind.
        hero->basecritchance = 0;
        hero->Update_Stats();
        step(10);
    }
    // A null relic empties the slot. The relic's effect on the stats appears only after
    // Update_Stats, and the frame that follows lets its nodes on the stage catch up.
    void hold(const char* relic, int tier) {
        auto& gv = game_variables();
        gv.player1azulitem = relic ? std::optional<std::string>(relic) : std::nullopt;
        gv.player1azultier = tier;
        hero->Update_Stats();
        step();
    }
    // The world takes ownership of the node; the returned pointer is a plain view of it. Health is
    // raised after the first frame so that ordinary hits do not kill the dummy, and zero armor
    // keeps it from reducing damage.
    Character* dummy(float x, int faction = 1) {
        auto node = eng::assets().instance("CHARACTERS/TrainingDummy");
        auto* c = dynamic_cast<Character*>(node.get());
        EXPECT_TRUE(c);
        world->add_child(std::move(node));
        c->faction = faction;
        c->set_global_position({x, kFloor});
        step();
        c->maxhealth = c->health = 1e6;
        c->armor = 0;
        return c;
    }
    // Finds what an effect has put on the stage. Only direct children of the world count, matched
    // by type and exact asset path, and those already queued for deletion are passed over.
    template <class T = Carrier>
    std::vector<T*> made(const std::string& asset) {
        std::vector<T*> out;
        for (auto& n : world->children())
            if (auto* c = dynamic_cast<T*>(n.get()); c && !c->is_queued_for_deletion() && c->assetpath == asset)
                out.push_back(c);
        return out;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // A second is 60 fixed frames. Adding 0.5 rounds to the nearest frame, so a product just under
    // a whole number does not lose one: 1.5 s gives 90 frames.
    void seconds(double s) { step(int(s * 60 + 0.5)); }
    // A killing blow of the hero on `victim`.
    void kill(Character* victim) {
        // The dummy has a million health, so it is first cut to 1 for the blow of 1000 to be
        // certain to kill. The blow goes through the hero's own attack so that on-kill effects
        // take part.
        victim->health = 1;
        hero->Attack_Damage(1000, {victim}, 1, 0, 0, 0);
        step();
    }
};

// What a relic changes, measured on the hero; "none" is the empty slot.
struct RelicCase {
    const char* relic;
    // Sets up its own conditions on a fresh stage and returns one number, which may combine
    // several effects.
    std::function<double(AzulItem&)> measure;
    double none, tier1, tier2;
    // Wide enough only for rounding; a case that measures by chance gives its own.
    double tolerance = 1e-9;
};

TEST_F(AzulItem, EachRelicActsAtTierOneScalesWithTierAndAnEmptySlotDoesNothing) {
    auto& gv = game_variables();
    std::vector<RelicCase> cases = {
        {"Knife_of_Prometheus",
         [](AzulItem& f) {
             // Two practice swords provide the attack speed the relic works with. The result is
             // movement speed above 1 minus attackspeed above 1.3, so a change in either one
             // shows.
             game_variables().set_item_count("practice_sword", 2);
             f.hero->Update_Stats();
             return f.hero->movementspeedmodifier - 1 - f.hero->attackspeed + 1.3;
         },
         0, 0.15, 0.3},
        {"Weeping_Heartstone",
         [](AzulItem& f) {
             f.hero->Update_Stats();
             Character& h = *f.hero;
             // Divides by the health that base and level alone would give, leaving just the
             // multiplier.
             return h.maxhealth / (h.basehealth + h.healthstep * (h.playerlevel - 1));
         },
         1, 1.5, 2},
        {"Tricksters_Band",
         // A dodged raw hit of 100 heals 0.5 × tier of it.
         [](AzulItem& f) {
             Character* mob = f.dummy(340);
             // Low health leaves room for the heal, and a dodge chance of 100 makes the dodge
             // certain. In the empty slot the hit is dodged without healing, so the difference is
             // 0.
             f.hero->health = 10;
             f.hero->dodgechance = 100;
             mob->Attack_Damage(100, {f.hero}, 1, 0, 0, 0);
             return f.hero->health - 10;
         },
         0, 50, 100},
        {"Soul_Catcher",
         // Five souls make five bolts of 4 × tier.
         [](AzulItem& f) {
             if (AzulStates* s = f.hero->azul_states())
                 for (int i = 0; i < 5; ++i) s->Update_Soul_Catcher(1);
             double total = 0;
             // Summing the damage checks number and strength together: 5 bolts × 4 = 20 at tier 1,
             // 5 × 8 = 40 at tier 2.
             for (auto* b : f.made("WORLD/ITEM-EFFECTS/SoulCatcherBolt")) total += b->damagecoef;
             return total;
         },
         0, 20, 40},
        {"Righteous_Fury",
         // A critical hit burns what stands in the light, tier stacks per critical.
         [](AzulItem& f) {
             Character* near = f.dummy(360);
             Character* far = f.dummy(1500);
             // These are set after the stats were worked out, so that the hit is surely a single
             // critical and the relic is not still waiting out its timeout.
             f.hero->critchance = 100;
             f.hero->doublecritchance = 0;
             f.hero->righteousfurytimeout = 0;
             f.hero->Attack_Damage(1, {near}, 1, 0, 0, 0);
             EXPECT_EQ(far->effects->burnstacks, 0);
             // Packs two effects into one number: the burn stacks, and ten times the burn damage
             // above 0.4. Tier 1 gives 1 + 10 × 0.25 = 3.5, tier 2 gives 2 + 10 × 0.5 = 7.
             return near->effects->burnstacks + 10 * (f.hero->burndamage - 0.4);
         },
         0, 1 + 2.5, 2 + 5},
        {"Deathmask_of_Kings",
         // Being hit fires the on-kill quills at 0.5 × tier.
         [](AzulItem& f) {
             game_variables().set_item_count("prikupine", 1);
             f.hero->Update_Stats();
             Character* mob = f.dummy(340);
             f.hero->deathmaskofkingstimeout = 0;
             mob->Attack_Damage(1, {f.hero}, 1, 0, 0, 0);
             auto quills = f.made("WORLD/ITEM-EFFECTS/Prikupine");
             // Dividing by 0.7 takes out the quill's own coefficient and leaves the relic's share,
             // so a coefficient of 0.35 reads as 0.5.
             return quills.empty() ? 0.0 : quills.front()->damagecoef / 0.7;
         },
         0, 0.5, 1},
        {"Brass_Crown",
         // The share of ended casts that reset the cooldowns: 29% at tier 1, 39% at tier 2.
         [](AzulItem& f) {
             int resets = 0;
             eng::Connection counting = f.hero->resetcooldowns.connect(f.hero, [&resets] { ++resets; });
             // With 4000 rolls the standard deviation of the share is below 0.008, so the
             // tolerance of 0.03 is nearly four of them.
             if (game_variables().player1azulitem)
                 for (int i = 0; i < 4000; ++i) f.hero->Brass_Crown_Roll();
             // The callback holds a reference to the local counter, so it has to be disconnected
             // before this function returns.
             counting.disconnect();
             return resets / 4000.0;
         },
         0, 0.29, 0.39, 0.03},
        {"Totem_of_the_Crow",
         // A burning victim leaves a totem whose reach grows with the tier.
         [](AzulItem& f) {
             Character* victim = f.dummy(340);
             // The burn must be on the victim before the blow lands, since a victim killed without
             // an affliction leaves no totem.
             victim->Apply_Burn(1, 2);
             f.kill(victim);
             auto totems = f.made<CrowTotem>("WORLD/ITEM-EFFECTS/CrowTotem");
             return totems.empty() ? 0.0 : totems.front()->radius;
         },
         0, 100, 200},
        {"Soulstone_of_Alerik",
         // The Axe of Alerik cap: 3 stacks, the whole part of 3 × 1.5, of 3 × 2.
         [](AzulItem& f) {
             game_variables().set_item_count("axe_of_alerik", 1);
             f.hero->Update_Stats();
             // Twenty attempts exceed the highest cap of 6, so the count that remains is the cap
             // itself.
             for (int i = 0; i < 20; ++i) f.hero->Axe_Of_Alerik_Stack(1);
             return double(f.hero->axeofalerikstacks);
         },
         3, 4, 6},
    };
    // A relic added to the game's list without a case here fails at this point.
    ASSERT_EQ(cases.size(), gv.azulitemlist.size());
    for (auto& k : cases) {
        for (int t = 0; t <= 2; ++t) {
            SCOPED_TRACE(std::string(k.relic) + " tier " + std::to_string(t));
            // Rebuilds the stage for every relic and tier, so items, timeouts and dummies from one
            // measurement cannot reach the next. The pair leaves the fixture set up, ready for the
            // TearDown that the framework runs at the end.
            TearDown();
            SetUp();
            hold(t == 0 ? nullptr : k.relic, t);
            double want = t == 0 ? k.none : t == 1 ? k.tier1 : k.tier2;
            EXPECT_NEAR(k.measure(*this), want, k.tolerance);
        }
    }
}

TEST_F(AzulItem, AnEmptySlotShowsNothingAndMakesNoSpiritOrSouls) {
    hold(nullptr, 0);
    AzulStates* s = hero->azul_states();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->KnifeofSharaia->emitting);
    EXPECT_FALSE(s->RighteousFury->emitting);
    // The spirit is checked twice, through the hero's reference here and among the world's
    // children below.
    EXPECT_FALSE(hero->soulcatcher.get());
    kill(dummy(340));
    step(5);
    for (auto& n : world->children()) EXPECT_FALSE(dynamic_cast<Soul*>(n.get()));
    EXPECT_TRUE(made<Spirit>("WORLD/ITEM-EFFECTS/SoulCatcher").empty());
}

TEST_F(AzulItem, SwappingRelicsTakesTheOldEffectAway) {
    hold("Soul_Catcher", 1);
    AzulStates* s = hero->azul_states();
    ASSERT_TRUE(hero->soulcatcher.get());
    // Two souls stay below the five that fire, so there is a count for the swap to clear.
    s->Update_Soul_Catcher(1);
    s->Update_Soul_Catcher(1);
    hold("Knife_of_Prometheus", 1);
    EXPECT_FALSE(hero->soulcatcher.get());
    EXPECT_EQ(s->soulcatcherstacks, 0);
    EXPECT_TRUE(made<Spirit>("WORLD/ITEM-EFFECTS/SoulCatcher").empty());
    EXPECT_TRUE(s->KnifeofSharaia->emitting);

    // Baselines are read while the Knife is held; the later checks compare with them, so each
    // relic must add its own bonus and remove the previous one's.
    double dodge = hero->dodgechance, burn = hero->burndamage;
    hold("Tricksters_Band", 2);
    EXPECT_FALSE(s->KnifeofSharaia->emitting);
    EXPECT_DOUBLE_EQ(hero->dodgechance, dodge + 20);
    hold("Righteous_Fury", 2);
    EXPECT_DOUBLE_EQ(hero->dodgechance, dodge);
    EXPECT_DOUBLE_EQ(hero->burndamage, burn + 0.5);
    EXPECT_TRUE(s->RighteousFury->emitting);
    hold("Soulstone_of_Alerik", 1);
    EXPECT_DOUBLE_EQ(hero->burndamage, burn);
    EXPECT_FALSE(s->RighteousFury->emitting);
    hold("Weeping_Heartstone", 1);
    // The Soulstone was held just before, so a modifier of 1.0 shows that its raised stack cap has
    // been withdrawn.
    EXPECT_DOUBLE_EQ(hero->alerikstackmodifier, 1.0);
}

TEST_F(AzulItem, SoulsFlyToTheCatcherFireInFivesAndDecayOneEveryTwoSeconds) {
    hold("Soul_Catcher", 1);
    AzulStates* s = hero->azul_states();
    Character* victim = dummy(360);
    kill(victim);
    seconds(1.5);
    EXPECT_EQ(s->soulcatcherstacks, 1) << "the soul of a kill reaches the spirit";
    // Four more souls join the one from the kill; the fifth fires the bolts and sets the count
    // back to 0.
    for (int i = 0; i < 4; ++i) s->Update_Soul_Catcher(1);
    EXPECT_EQ(s->soulcatcherstacks, 0);
    EXPECT_EQ(made("WORLD/ITEM-EFFECTS/SoulCatcherBolt").size(), 5u);

    seconds(5);  // the bolts run out
    for (int i = 0; i < 3; ++i) s->Update_Soul_Catcher(1);
    // The decay timer is put back to its full length, so that 2.1 s covers exactly one decay of
    // two seconds: 3 souls become 2, and the single bolt comes from the one lost.
    s->soulcatcherduration = s->basesoulcatcherduration;
    seconds(2.1);
    EXPECT_EQ(s->soulcatcherstacks, 2);
    EXPECT_EQ(made("WORLD/ITEM-EFFECTS/SoulCatcherBolt").size(), 1u);
}

TEST_F(AzulItem, RelicEdges) {
    // Trickster's Band stops at 90 dodge.
    game_variables().set_item_count("lucky_rabbits_foot", 30);  // 75
    hold("Tricksters_Band", 1);
    EXPECT_DOUBLE_EQ(hero->dodgechance, 90);

    // Ten hits in half a second wake the mask once.
    game_variables().set_item_count("lucky_rabbits_foot", 0);
    hold("Deathmask_of_Kings", 1);
    Character* mob = dummy(340);
    // Clears the timeout so that the first hit can wake the mask.
    hero->deathmaskofkingstimeout = 0;
    // Two frames after each hit spread the ten over 20 frames, a third of a second, and the sound
    // played once proves that the later nine were held back.
    for (int i = 0; i < 10; ++i) {
        mob->Attack_Damage(1, {hero}, 1, 0, 0, 0);
        step(2);
    }
    EXPECT_EQ(hero->azul_states()->DeathMaskofKingsAudio->plays, 1);

    // The crown's chance is exact at the edges of the draw.
    EXPECT_DOUBLE_EQ(brass_crown_chance(1), 29);
    // The chance is in percent and grows by 10 per tier: 29, 39, 49.
    EXPECT_DOUBLE_EQ(brass_crown_chance(3), 49);

    // An unpoisoned victim leaves no crow totem.
    hold("Totem_of_the_Crow", 1);
    kill(dummy(400));
    EXPECT_TRUE(made("WORLD/ITEM-EFFECTS/CrowTotem").empty());
}

// A grant is a relic name with an optional tier after a colon. Leaving it out means tier 1, and
// tier 0 empties the slot.
TEST_F(AzulItem, GrantsFillAndEmptyTheSlot) {
    auto& gv = game_variables();
    std::string error;
    ASSERT_TRUE(apply_grants({"Brass_Crown:3"}, error)) << error;
    EXPECT_EQ(gv.player1azulitem.value_or(""), "Brass_Crown");
    EXPECT_EQ(gv.player1azultier, 3);
    ASSERT_TRUE(apply_grants({"Soul_Catcher"}, error)) << error;
    EXPECT_EQ(gv.player1azultier, 1);
    ASSERT_TRUE(apply_grants({"Soul_Catcher:0"}, error)) << error;
    EXPECT_FALSE(gv.player1azulitem);
    // The good grant stands before the unknown one, and the slot is empty beforehand. It stays
    // empty only if the whole list is checked before any of it is applied.
    EXPECT_FALSE(apply_grants({"Brass_Crown:2", "Brass_Clown"}, error));
    EXPECT_FALSE(gv.player1azulitem) << "a bad grant changes nothing";
    EXPECT_NE(error.find("Brass_Clown"), std::string::npos);
}

}  // namespace
