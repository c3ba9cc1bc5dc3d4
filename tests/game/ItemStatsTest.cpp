// The hero's statistics from the items held, and the unlocks those statistics earn.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/RunQueries.h"
#include "support/GameFixture.h"

using namespace vethrim;
using vethrim::testing::GameFixture;

namespace {

// Works on a bare Character without a prefab or a stage, marked as player-controlled. The item
// counts live in the shared game variables; hold writes them, lets Update_Stats derive the
// statistics and then runs one process step, in which the unlocks are decided. The tests read the
// hero's fields, listen to its signals or ask whether an item is still locked. The hero lives for
// a whole test, so a second hold shows how the statistics move from one set of items to another.
class ItemStats : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hero = std::make_unique<Character>();
        hero->playerinput = true;
        hero->Set_Level_Steps();
    }
    // Holds exactly these stacks, recomputes, and runs the step after it.
    void hold(std::initializer_list<std::pair<const char*, int>> items) {
        auto& gv = game_variables();
        // Clearing first makes the list exact: without it, the stacks of an earlier hold would add
        // to the new ones.
        for (auto& [_, r] : gv.itemlist) r.count = 0;
        for (auto& [key, n] : items) {
            // A misspelled key stops here and is named, instead of showing up as a statistic that
            // did not move.
            ASSERT_NE(gv.item(key), nullptr) << key;
            gv.set_item_count(key, n);
        }
        hero->Update_Stats();
        // A time step of zero runs the checks without letting any time pass.
        hero->_process(0);
    }
    std::unique_ptr<Character> hero;
};

}  // namespace

TEST_F(ItemStats, NoItemsLeaveTheBaseValues) {
    // Factors such as attack speed rest at 1 and added chances at 0, while armor, jumps, crit and
    // burn chance fall back to the hero's own base fields.
    hold({});
    EXPECT_EQ(hero->critchance, hero->basecritchance);
    EXPECT_EQ(hero->doublecritchance, 0);
    EXPECT_EQ(hero->dodgechance, 0);
    EXPECT_EQ(hero->attackspeed, 1);
    EXPECT_EQ(hero->movementspeedmodifier, 1);
    EXPECT_EQ(hero->armor, hero->basearmor);
    EXPECT_EQ(hero->maxjumps, hero->basejumps);
    EXPECT_EQ(hero->stackmodifier, 1);
    EXPECT_EQ(hero->skillcooldownmodifier, 1);
    EXPECT_EQ(hero->lightsize, 1);
    EXPECT_DOUBLE_EQ(hero->burndamage, 0.4);  // without a Dragonstone
    EXPECT_EQ(hero->burnchance, hero->baseburnchance);
}

TEST_F(ItemStats, RabbitsFeetDodgeTowardTheCap) {
    struct Case {
        int n;
        // The values follow 100 n / (n + 10): one foot gives 100 / 11 = 9.0909 and 89 give 89.899.
        // Ninety reach the cap of 90 exactly, and 400 stay there.
        double dodge;
    } cases[] = {{1, 9.0909}, {10, 50}, {20, 66.6667}, {89, 89.8990}, {90, 90}, {400, 90}};
    for (auto& k : cases) {
        hold({{"lucky_rabbits_foot", k.n}});
        EXPECT_NEAR(hero->dodgechance, k.dodge, 1e-3) << k.n;
    }
}

TEST_F(ItemStats, AmuletOfTheHuntDoublesAFifthOfItsCrits) {
    hold({{"amulet_of_the_hunt", 1}});
    EXPECT_DOUBLE_EQ(hero->critchance, hero->basecritchance + 20);
    // The share of crits that double is n / (n + 4). One amulet gives 1 / 5 of a crit chance of
    // 21, which is 4.2.
    EXPECT_NEAR(hero->doublecritchance, 0.2 * hero->critchance, 1e-12);
    hold({{"amulet_of_the_hunt", 2}, {"whetstone", 1}});
    // Two amulets add 40 and the whetstone 10. The doubled share is now 2 / 6, a third of 51, or
    // 17.
    EXPECT_DOUBLE_EQ(hero->critchance, hero->basecritchance + 50);
    EXPECT_NEAR(hero->doublecritchance, hero->critchance / 3, 1e-12);
}

TEST_F(ItemStats, BurnStrengthFollowsDragonstones) {
    struct Case {
        int n;
        // Each stone adds 0.1 to the burn damage of 0.4 and 10 to the chance, so three give 0.7
        // and 30.
        double burndamage, burnchance;
    } cases[] = {{0, 0.4, 0}, {1, 0.5, 10}, {3, 0.7, 30}};
    for (auto& k : cases) {
        hold({{"dragonstone", k.n}});
        EXPECT_NEAR(hero->burndamage, k.burndamage, 1e-12) << k.n;
        EXPECT_EQ(hero->burnchance, hero->baseburnchance + k.burnchance) << k.n;
    }
}

TEST_F(ItemStats, EachItemMovesItsStatistic) {
    using Read = std::function<double(const Character&)>;
    struct Case {
        const char* item;
        int n;
        // Some readers pack two statistics into one number by weighting one with 100: the
        // powderhorn's 106 is a crit chance of 6 plus 100 for the one horn held.
        Read read;
        double expected;
    } cases[] = {
        {"whetstone", 2, [](auto& c) { return c.critchance; }, 21},
        {"powderhorn", 1, [](auto& c) { return c.critchance + 100 * c.powderhorn; }, 106},
        {"iron_amulet", 3, [](auto& c) { return c.armor; }, 30},
        {"armor_polish", 2, [](auto& c) { return c.resistance; }, 30},
        {"practice_sword", 2, [](auto& c) { return c.attackspeed; }, 1.3},
        {"coconuts_halves", 3, [](auto& c) { return c.movementspeedmodifier; }, 1.3},
        {"pickaxe", 2, [](auto& c) { return c.armorpiercingdamage; }, 0.2},
        {"push_dagger", 2, [](auto& c) { return c.bleedchance; }, 20},
        {"scorpion_tail", 1, [](auto& c) { return c.poisonchance; }, 10},
        {"permafrost", 3, [](auto& c) { return c.freezechance + 100 * c.freezes; }, 320},
        {"ram_skull", 3, [](auto& c) { return c.cripplechance + 100 * c.crippleduration; }, 510},
        {"warhammer", 2, [](auto& c) { return c.knockback + 100 * c.hitweightmodifier; }, 420},
        {"crow_bracer", 3, [](auto& c) { return c.rangeddamageboost; }, 0.3},
        {"hound_vambrace", 2, [](auto& c) { return c.meleedamageboost; }, 0.3},
        {"powder_charged_boot", 2, [](auto& c) { return c.maxjumps; }, 3},
        {"monks_sash", 2, [](auto& c) { return c.jumpspeed; }, 400 * 1.3},
        {"gnarled_root", 2, [](auto& c) { return c.healthregen; }, 2 * (2.0 + 0.8)},
        {"priestess_mask", 2, [](auto& c) { return c.healthonhit; }, 4},
        {"bloodletter", 2, [](auto& c) { return c.healthsteal; }, 0.12},
        {"distilled_ectoplasm", 2, [](auto& c) { return c.distilledectoplasm; }, 2},
        {"flagellants_flail", 2, [](auto& c) { return c.stackmodifier; }, 3},
        {"liquid_courage", 1, [](auto& c) { return c.skillcooldownmodifier; }, 2},
        {"lamp_root", 2, [](auto& c) { return c.lightsize + c.effects->lightsize; }, 1.5 + 187.5},
        {"rusty_flintlock", 2, [](auto& c) { return c.rustyflintlocks; }, 2},
        {"shuriken", 2, [](auto& c) { return c.shuriken; }, 2},
        {"crackling_lodestone", 2, [](auto& c) { return c.cracklinglodestone; }, 2},
        {"prikupine", 2, [](auto& c) { return c.prikupine; }, 2},
    };
    for (auto& k : cases) {
        // Each case holds its item alone, so an expected value contains the base value and this
        // item's share only.
        hold({{k.item, k.n}});
        EXPECT_NEAR(k.read(*hero), k.expected, 1e-9) << k.item;
    }
}

TEST_F(ItemStats, TimedStatesAddTheirRegeneration) {
    // The timed states are switched by their own systems; the recomputation reads them.
    hero->apothecarybeltactive = true;
    // Starting at -1 keeps a reported 0 apart from no report.
    int belticon = -1;
    hero->buffUI.connect([&](const std::string& key, int n) {
        if (key == "apothecarybelt") belticon = n;
    });
    hold({{"apothecary_belt", 2}});
    // Two belts give 2 × 4.8 = 9.6 while the belt's state is on.
    EXPECT_NEAR(hero->healthregen, 2 * (4.0 + 0.8), 1e-9);
    EXPECT_EQ(belticon, 2);
    hero->apothecarybeltactive = false;
    hero->fieldrationsactive = true;
    // The belts are still held but their state is off, so they add nothing to the regeneration and
    // the icon is reported as 0.
    hold({{"field_rations", 3}, {"apothecary_belt", 2}});
    EXPECT_NEAR(hero->healthregen, 80 * 0.08, 1e-9);
    EXPECT_EQ(belticon, 0);
    hero->shamanstrinketactive = true;
    hold({{"field_rations", 3}, {"shamans_trinket", 2}});
    // The rations' state is still on from above, and the active trinket doubles their 6.4 to 12.8.
    EXPECT_NEAR(hero->healthregen, 80 * 0.08 * 2, 1e-9);
}

TEST_F(ItemStats, QuiverAndCooldownsAreAnnounced) {
    // Neither starting value is one the signals should bring, so the checks fail if a signal does
    // not arrive.
    int quivers = -1;
    double cooldowns = 0;
    hero->itemquiver.connect([&](int n) { quivers = n; });
    hero->playerskills.connect([&](double m) { cooldowns = m; });
    hold({{"bottomless_quiver", 2}, {"liquid_courage", 3}});
    EXPECT_EQ(quivers, 2);
    // The cooldown factor is one plus the bottles held: 1 + 3 = 4.
    EXPECT_EQ(cooldowns, 4);
}

TEST_F(ItemStats, WurmskullSpiritsAreOnlyAdded) {
    hold({{"wurmskull", 2}});
    EXPECT_EQ(hero->wurmskull, 2);
    // Dropping from two skulls to one leaves both spirits. The count on the hero rises to the
    // number held but does not follow it down.
    hold({{"wurmskull", 1}});
    EXPECT_EQ(hero->wurmskull, 2);
    hold({{"wurmskull", 3}});
    EXPECT_EQ(hero->wurmskull, 3);
}

TEST_F(ItemStats, ExactlyFiveLampRootsUnlockFlameLash) {
    // Six is tried before five because an unlock stays once earned; afterwards it would prove
    // nothing.
    for (int n : {4, 6}) {
        hold({{"lamp_root", n}});
        EXPECT_TRUE(item_locked("flame_lash")) << n;
    }
    // The steps of hold are done by hand here so that the lock can be looked at between the
    // recomputation and the process step.
    game_variables().set_item_count("lamp_root", 5);
    hero->Update_Stats();
    EXPECT_TRUE(item_locked("flame_lash"));  // the test runs after the current step
    hero->_process(0);
    EXPECT_FALSE(item_locked("flame_lash"));
}

TEST_F(ItemStats, StatisticThresholdsUnlockTheirItems) {
    struct Case {
        const char* item;
        // One stack less must miss the threshold: nine feet give 47.4 against 50, 14 coconuts 2.4
        // against 2.5, nine swords 2.35 against 2.5 and 14 amulets 140 against 150.
        int below, at;  // stacks just under and at the threshold
        const char* unlocks;
        // Picks which of the two lock queries is asked, as the first row's unlock is looked up
        // separately from the others.
        bool azul;
    } cases[] = {
        {"lucky_rabbits_foot", 9, 10, "Tricksters_Band", true},       // dodge 50
        {"coconuts_halves", 14, 15, "hunters_medallion", false},      // movement 2.5
        {"whetstone", 9, 10, "amulet_of_the_hunt", false},           // crit 1 + 100
        {"practice_sword", 9, 10, "axe_of_alerik", false},           // attack speed 2.5
        {"iron_amulet", 14, 15, "shield_of_alerik", false},          // armor 150
    };
    auto locked = [](const Case& k) { return k.azul ? azul_item_locked(k.unlocks) : item_locked(k.unlocks); };
    for (auto& k : cases) {
        // The lower count has to come first, while the item is still locked.
        hold({{k.item, k.below}});
        EXPECT_TRUE(locked(k)) << k.item;
        hold({{k.item, k.at}});
        EXPECT_FALSE(locked(k)) << k.item;
    }
    // This unlock depends on the player level, so no items are held; hold is called just to
    // recompute and run the check.
    game_variables().playerlevel = 19;
    hold({});
    EXPECT_TRUE(item_locked("bleeding_chalice"));
    game_variables().playerlevel = 20;
    hold({});
    EXPECT_FALSE(item_locked("bleeding_chalice"));
}
