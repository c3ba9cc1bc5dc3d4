// The hero's item triggers on a stage: each trigger item needs a proc weight,
// makes its effect and hurts only the other side; stacks and timed states
// start and end; freed targets and sources leave nothing behind.
#include <gtest/gtest.h>

#include "engine/PhysicsFixture.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/carriers/Carrier.h"
#include "game/characters/Character.h"
#include "game/characters/ItemStates.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Plays the items on a flat stage in real fixed frames and judges them by what the dummies lose
// and by which effects hang under the world. SetUp puts the hero in a world without timed spawns
// or critical hits, so damage can be compared exactly. A test then grants an item, calls the
// hero's roll or stack method directly, lets frames pass and reads the state. Hero, dummies and
// effects belong to the tree; the tests hold plain pointers, which are good only until the node is
// freed.
class ItemTrigger : public vethrim::testing::GameFixture {
protected:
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
        // The tree takes ownership here and leaves w empty, so the world is fetched again from the
        // tree after a frame.
        tree.change_stage(std::move(w));
        step();
        world = dynamic_cast<WorldMaster*>(tree.current_stage());
        ASSERT_TRUE(world);
        // Spawned enemies could take hits or trigger items and so upset the exact counts below.
        world->SpawnTimer->stop();
        hero = dynamic_cast<Character*>(world->player1.get());
        ASSERT_TRUE(hero);
        hero->basecritchance = 0;
        hero->Update_Stats();
        step(10);
    }
    // Sets the count rather than adding to it, so 0 takes the item away. The stats are worked out
    // anew at once, without waiting for a frame.
    void grant(const char* key, int n) {
        game_variables().set_item_count(key, n);
        hero->Update_Stats();
    }
    // Faction 0 is the hero's side, 1 the other. The world owns the dummy; the returned pointer
    // only watches it. Health of a million outlasts even the 1000 point explosion, and without
    // armor the health lost equals the damage dealt.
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
    template <class T = Carrier>
    std::vector<T*> effects(const std::string& asset = "") {
        std::vector<T*> out;
        // Looks at the world's direct children only; an empty asset name lets through whatever has
        // type T.
        for (auto& n : world->children())
            if (auto* c = dynamic_cast<T*>(n.get()); c && (asset.empty() || c->assetpath == asset)) out.push_back(c);
        return out;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // Sixty frames make a second. The added half rounds to the nearest frame: 1.1 s gives 66.5,
    // cut to 66.
    void seconds(double s) { step(int(s * 60 + 0.5)); }
    static double lost(const Character* c) { return c->maxhealth - c->health; }
};

TEST_F(ItemTrigger, EachTriggerItemNeedsProcWeightAndHurtsOnlyTheOtherSide) {
    // The figures without d belong to the raw hit of 100; the others scale with the hero's damage,
    // are cut to whole points and, for blade and lash, are at least 1. With a damage of 12 the
    // blade's 3.6 becomes 3; with 2 its 0.6 would be cut to 0 and is raised to 1.
    struct Case {
        const char* item;
        const char* asset;
        // The damage the dummy takes, from the hero's damage D and a raw hit of 100.
        std::function<double(double)> expected;
    } cases[] = {
        {"crackling_lodestone", "WORLD/ITEM-EFFECTS/Lightning", [](double) { return 340.0; }},
        {"haunted_lantern", "WORLD/ITEM-EFFECTS/HauntedLantern", [](double) { return 300.0; }},
        {"shuriken", "WORLD/ITEM-EFFECTS/Shuriken", [](double d) { return std::trunc(d); }},
        {"wind_blade", "WORLD/ITEM-EFFECTS/WindBlade", [](double d) { return std::max(1.0, std::trunc(0.3 * d)); }},
        {"flame_lash", "WORLD/ITEM-EFFECTS/FlameLash", [](double d) { return std::max(1.0, std::trunc(0.8 * d)); }},
        {"star_in_a_bottle", "WORLD/ITEM-EFFECTS/StarInaBottle", [](double) { return 1000.0; }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.item);
        // The ally stands 20 pixels from the target, so an effect that ignored factions would show
        // in its health.
        Character* ally = dummy(440, 0);
        Character* mob = dummy(420);
        grant(k.item, 1);
        double herohealth = hero->health;
        // Many rolls, so that even a small chance would show itself.
        for (int i = 0; i < 200; ++i) hero->On_Hit_Roll(100, mob->global_position(), 0, mob);
        EXPECT_TRUE(effects(k.asset).empty()) << "proc weight 0 never triggers";
        hero->On_Hit_Roll(100, mob->global_position(), 100, mob);
        auto made = effects(k.asset);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->faction, hero->faction);
        // The lash is only the look; the hero resolves its damage itself.
        if (std::string(k.item) != "flame_lash") {
            EXPECT_EQ(made[0]->source.get(), hero);
        }
        // No second effect from the hits the first one lands.
        grant(k.item, 0);
        double d = hero->damage;
        seconds(3);
        if (std::string(k.item) == "star_in_a_bottle") {
            EXPECT_GE(lost(mob), 1000) << "the explosion, and maybe a graze on the way down";
        } else {
            EXPECT_EQ(lost(mob), k.expected(d));
        }
        EXPECT_EQ(lost(ally), 0);
        EXPECT_EQ(hero->health, herohealth);
        EXPECT_TRUE(effects(k.asset).empty()) << "the effect has removed itself";
        // The cases share one world and place their dummies at the same spots, so these must be
        // gone before the next.
        mob->queue_free();
        ally->queue_free();
        step();
    }
}

TEST_F(ItemTrigger, PowderhornKillAndExplosionSpawns) {
    Character* mob = dummy(420);
    grant("powderhorn", 2);
    hero->Powderhorn(mob);
    // No frame passes between the two calls, so the cooldown cannot have run down.
    hero->Powderhorn(mob);
    ASSERT_EQ(effects("WORLD/ITEM-EFFECTS/PowderHorn").size(), 1u) << "the cooldown holds the second";
    EXPECT_DOUBLE_EQ(effects("WORLD/ITEM-EFFECTS/PowderHorn")[0]->damagecoef, 0.9);
    seconds(1);
    EXPECT_EQ(lost(mob), std::max(1.0, std::trunc(0.9 * hero->damage)));

    grant("prikupine", 1);
    grant("cleansing_wand", 1);
    // The mob counts as the kill though it still stands. The effects are read without a step
    // because they join the world during the call.
    hero->On_Kill_Roll(1, 1, mob);
    EXPECT_EQ(effects("WORLD/ITEM-EFFECTS/Prikupine").size(), 3u);
    ASSERT_EQ(effects("WORLD/ITEM-EFFECTS/CleansingWand").size(), 1u);
    EXPECT_DOUBLE_EQ(effects("WORLD/ITEM-EFFECTS/CleansingWand")[0]->damagecoef, 0.15);

    mob->Death_Explosion(2);
    auto boom = effects<DeathExplosion>();
    ASSERT_EQ(boom.size(), 1u);
    EXPECT_EQ(boom[0]->faction, 1);
    EXPECT_DOUBLE_EQ(boom[0]->damagecoef, 12);
    // Y grows downwards, so -48 lies above the mob.
    EXPECT_EQ(boom[0]->global_position(), mob->global_position() + eng::Vec2(0, -48));
}

TEST_F(ItemTrigger, AlerikStacksCapAndDecay) {
    for (int axes : {1, 3}) {
        grant("axe_of_alerik", axes);
        hero->axeofalerikstacks = 0;
        for (int i = 0; i < 10; ++i) hero->Axe_Of_Alerik_Stack(1);
        // One axe allows 3 stacks and three allow 7; ten gains pass both caps.
        int cap = 3 + 2 * (axes - 1);
        EXPECT_EQ(hero->axeofalerikstacks, cap);
        EXPECT_DOUBLE_EQ(hero->axeofaleriktimeout, 1.0) << "a gain at the cap delays the decay";
    }
    double fast = hero->attackspeed;
    // Just over the 1 s timeout: one stack of the 7 falls, not the whole pile, and the attack
    // speed follows it down.
    seconds(1.1);
    EXPECT_EQ(hero->axeofalerikstacks, 6);
    EXPECT_LT(hero->attackspeed, fast);
    seconds(7);
    EXPECT_EQ(hero->axeofalerikstacks, 0);

    grant("shield_of_alerik", 1);
    Character* mob = dummy(420);
    hero->Hit_Received_Roll(mob);
    EXPECT_EQ(hero->shieldofalerikstacks, 1);
    EXPECT_TRUE(hero->item_states()->ShieldofAlerik->visible);
    seconds(3.2);
    EXPECT_EQ(hero->shieldofalerikstacks, 0);
    EXPECT_FALSE(hero->item_states()->ShieldofAlerik->visible);
}

TEST_F(ItemTrigger, TimedStatesStartAndEnd) {
    grant("hunters_medallion", 2);
    hero->On_Kill_Roll(1, 1, nullptr);
    EXPECT_EQ(hero->huntersmedallionstacks, 2);
    seconds(4.1);
    EXPECT_EQ(hero->huntersmedallionstacks, 0);

    grant("shamans_trinket", 1);
    hero->On_Kill_Roll(1, 1, nullptr);
    EXPECT_TRUE(hero->shamanstrinketactive);
    // The kills fall at 0 s and 3 s. At 6 s the first would have run out, while the second holds
    // until 7 s; the last check comes at 7.2 s.
    seconds(3);
    hero->On_Kill_Roll(1, 1, nullptr);
    seconds(3);
    EXPECT_TRUE(hero->shamanstrinketactive) << "the second kill restarted the 4 s";
    seconds(1.2);
    EXPECT_FALSE(hero->shamanstrinketactive);

    grant("apothecary_belt", 1);
    seconds(3.1);
    EXPECT_TRUE(hero->apothecarybeltactive);
    double regen = hero->healthregen;
    // Only the signal is sent, so the belt must answer to it without any health being lost.
    hero->damagereceived.emit();
    EXPECT_FALSE(hero->apothecarybeltactive);
    EXPECT_LT(hero->healthregen, regen);
    seconds(3.1);
    EXPECT_TRUE(hero->apothecarybeltactive);

    grant("preserving_oil", 2);
    hero->health = 0.05 * hero->maxhealth;
    Character* mob = dummy(420);
    // The hit is far beyond the health left, so the hero lives only through the oil. Health is
    // read before another frame can change it.
    mob->Attack_Damage(1e5, {hero}, 1, 0, 0, 0);
    EXPECT_EQ(hero->health, std::min(200.0, hero->maxhealth));
    EXPECT_TRUE(hero->preservingoilactive);
    seconds(10.1);
    EXPECT_FALSE(hero->preservingoilactive);
}

TEST_F(ItemTrigger, FreedTargetsAndSourcesLeaveNothing) {
    grant("crackling_lodestone", 1);
    grant("shuriken", 1);
    // The position alone is enough for the strike.
    hero->On_Hit_Roll(100, {420, kFloor}, 100, nullptr);  // a target already gone
    EXPECT_EQ(effects<Lightning>().size(), 1u);
    grant("crackling_lodestone", 0);
    grant("shuriken", 0);
    seconds(2);

    Character* mob = dummy(420);
    Character* caster = dummy(100, 0);
    // Strike, explosion and spirit all name the caster as their source and are still under way
    // when it is freed.
    auto* strike = spawn_item_effect<Lightning>(world, world->lightningpath, "Lightning");
    strike->Set_Variables(0.5, 1, 1, 1, caster, mob->global_position(), 500);
    auto* boom = spawn_item_effect<DeathExplosion>(world, world->deathexplosionpath, "DeathExplosion");
    boom->Set_Variables(0.5, 6, 0, 0, caster, 0, mob->global_position());
    auto* spirit = spawn_item_effect<Spirit>(world, world->wurmskullpath, "Spirit");
    spirit->Set_Variables(1, 1, 1, 1, caster, "Wurmskull_Bolt");
    // The spirit is expected to remove itself, so a plain pointer could not be asked afterwards;
    // the handle then gives null.
    eng::Handle<Spirit> spirit_h(spirit);
    caster->queue_free();
    step();
    double before = lost(mob);
    seconds(2);
    EXPECT_EQ(lost(mob), before) << "nothing resolves a freed source's damage";
    EXPECT_FALSE(spirit_h.get()) << "a spirit without an owner goes";
}

TEST_F(ItemTrigger, WurmskullSpiritsFloatAboveAndShootBolts) {
    Character* mob = dummy(560);
    grant("wurmskull", 2);
    auto spirits = effects<Spirit>();
    ASSERT_EQ(spirits.size(), 2u);
    grant("wurmskull", 1);
    EXPECT_EQ(effects<Spirit>().size(), 2u) << "losing a skull leaves its spirit";
    seconds(2);
    for (Spirit* s : spirits) EXPECT_LT(s->global_position().y, hero->global_position().y + hero->bufflocation.y);
    // The moment of the first hit is not fixed, so this waits up to 300 frames and stops at the
    // first damage. Looking before stepping also counts a hit from the two seconds above.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 5; ++i) {
            if (lost(mob) > 0) return true;
            step();
        }
        return false;
    }()) << "the spirits' bolts reach the mob";
}

}  // namespace
