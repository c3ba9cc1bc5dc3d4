// Statuses on characters: tick sizes and timing, stacking and wearing off,
// what they do to statistics, their icons, their look, and what happens to
// them when their character dies or is freed.
#include <gtest/gtest.h>

#include <set>

#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/StatusIcons.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Applies statuses to characters, directly or through hits, and steps time in small frames to
// check what follows. Every spawned character reports into two lists shared by the whole test:
// buffUI appends an Icon, the status key with its stack count, and damagereceived appends the
// health lost. Most timing is checked by stepping a character's effects alone, while tests of a
// mob's death and of freeing run whole frames of the tree. Tests that loop over cases clear the
// tick list or free the characters in between, since the lists do not tell characters apart.
struct Icon {
    std::string key;
    int stacks;
    bool operator==(const Icon&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Icon& i) { return out << i.key << " x" << i.stacks; }
};

class Statuses : public vethrim::testing::GameFixture {
protected:
    std::vector<Icon> icons;
    std::vector<double> ticks;  // health lost by each tick, in order
    // Declared after the lists, so it is destroyed before them, while the lists that the
    // characters' callbacks write to still exist.
    eng::SceneTree tree;

    void SetUp() override {
        GameFixture::SetUp();
        register_character_classes();
    }
    // Builds a hero or a mob on opposite factions. The setup runs before the character joins the
    // tree, so values such as basehealth are in place by then. The tree owns the character and the
    // returned pointer is borrowed.
    Character* spawn(bool hero, std::function<void(Character&)> setup = {}) {
        auto c = std::make_unique<Character>();
        c->playerinput = hero;
        c->AIinput = !hero;
        c->faction = hero ? 0 : 1;
        if (setup) setup(*c);
        auto* ch = static_cast<Character*>(tree.root()->add_child(std::move(c)));
        ch->buffUI.connect([this](const std::string& k, int n) { icons.push_back({k, n}); });
        // Health as of the last tick, shared with the callback because that outlives this
        // function. Health assigned directly by a test is not noticed here, so the next entry
        // would include that change.
        auto before = std::make_shared<double>(ch->health);
        ch->damagereceived.connect([this, ch, before] {
            ticks.push_back(*before - ch->health);
            *before = ch->health;
        });
        return ch;
    }
    // The large default health lets a mob outlast the ticks of a test.
    Character* mob(double health = 100000) {
        return spawn(false, [health](Character& c) { c.basehealth = health; });
    }
    // The companion's per-frame step alone, in frames of 0.1 s.
    static void run(Character* c, double seconds) {
        // Rounded because 2.9 / 0.1 comes out just under 29 in doubles and plain truncation would
        // lose a frame.
        for (int i = 0, n = int(std::lround(seconds / 0.1)); i < n; ++i) c->effects->_process(0.1);
    }
    // Keeps the order of the signals and the closing zeros, so a test can compare a status's whole
    // history.
    std::vector<int> icon_counts(const std::string& key) const {
        std::vector<int> out;
        for (auto& i : icons)
            if (i.key == key) out.push_back(i.stacks);
        return out;
    }
};

TEST_F(Statuses, BleedTicksTenTimesInTwoSecondsThenVanishes) {
    // A tick is the whole part of 15 x stacks^1.35 x 0.2: one stack gives 3, ten give 15 x 22.39 x
    // 0.2 = 67.2, so 67.
    struct Case {
        int stacks;
        double tick;
    } cases[] = {{1, 3}, {10, 67}};
    for (auto& k : cases) {
        Character* c = mob();
        ticks.clear();
        c->Apply_Bleed(k.stacks);
        EXPECT_TRUE(c->effects->Bleed->emitting);
        run(c, 0.1);
        ASSERT_EQ(ticks.size(), 1u) << "the first tick comes on the next frame";
        // With the frame before, this makes 3 s, one more than the bleed lasts, so a tick too many
        // would show in the list.
        run(c, 2.9);
        EXPECT_EQ(ticks, std::vector<double>(10, k.tick)) << k.stacks;
        EXPECT_EQ(c->effects->bleedstacks, 0);
        EXPECT_FALSE(c->effects->Bleed->emitting);
        EXPECT_EQ(icons.back(), (Icon{"bleed", 0}));
        c->queue_free();
        tree.end_frame();
    }
}

TEST_F(Statuses, BleedReappliedKeepsStacksAndRestartsItsTime) {
    Character* c = mob();
    c->Apply_Bleed(1);
    run(c, 1.0);
    c->Apply_Bleed(1);
    run(c, 1.8);
    EXPECT_EQ(c->effects->bleedstacks, 2) << "the second application restarted the two seconds";
    run(c, 0.1);
    EXPECT_EQ(c->effects->bleedstacks, 0);
    // The first tick comes on the first frame and the others 0.2 s apart: five in the first
    // second, then ten in the 1.9 s after the second application.
    ASSERT_EQ(ticks.size(), 15u);
    EXPECT_EQ(ticks.back(), 7);  // whole part of 15 x 2^1.35 x 0.2
    EXPECT_EQ(icon_counts("bleed"), (std::vector<int>{1, 2, 0}));
}

TEST_F(Statuses, BurnHalvesEveryDurationAndForgetsItsStrength) {
    Character* c = mob();
    c->Apply_Burn(0, 8);
    // Whole halves every two seconds: 8, 4, 2, 1, and half of 1 is 0, which ends the burn.
    for (int expected : {4, 2, 1, 0}) {
        run(c, 2.0);
        EXPECT_EQ(c->effects->burnstacks, expected);
    }
    EXPECT_EQ(icon_counts("burning"), (std::vector<int>{8, 4, 2, 1, 0}));
    EXPECT_EQ(ticks.front(), 16);  // base strength 10 x 8 stacks x 0.2
    EXPECT_FALSE(c->effects->Burn->emitting);

    c->Apply_Burn(30, 1);
    c->Apply_Burn(20, 0);  // a weaker burn never lowers the strength
    EXPECT_EQ(c->effects->burndamage, 30);
    // Counts add up, and a negative one takes stacks off: 1 + 0 - 1 leaves none, and that is what
    // resets the strength.
    c->Apply_Burn(0, -1);
    EXPECT_EQ(c->effects->burndamage, 10) << "strength returns to the base once the burn is out";
}

TEST_F(Statuses, BurnTickHasAFloor) {
    // A tick is strength x stacks x 0.2, but at least 4: 30 x 1 gives 6 and 30 x 3 gives 18, while
    // 19 x 1 gives 3.8 and is lifted to 4. A strength of 0 falls back to the base of 10, gives 2,
    // and is lifted as well.
    struct Case {
        double strength;
        int stacks;
        double tick;
    } cases[] = {{30, 1, 6}, {19, 1, 4}, {0, 1, 4}, {30, 3, 18}};
    for (auto& k : cases) {
        Character* c = mob();
        ticks.clear();
        c->Apply_Burn(k.strength, k.stacks);
        run(c, 0.1);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0], k.tick) << k.strength << " x " << k.stacks;
    }
}

TEST_F(Statuses, PoisonScalesWithHealthAndNeverKills) {
    // One stack takes 0.25% of the health, 250 of 100000, and two take 500. For 1000 health two
    // stacks would come to 5, yet the tick is 10, so small shares are raised.
    struct Case {
        double health;
        int stacks;
        double tick;
    } cases[] = {{1000, 2, 10}, {100000, 2, 500}, {100000, 1, 250}};
    for (auto& k : cases) {
        Character* c = mob(k.health);
        ticks.clear();
        c->Apply_Poison(k.stacks);
        run(c, 0.1);
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0], k.tick) << k.health;
    }

    Character* weak = mob(1000);
    // Less than one tick would take. The ticks still come and are reported, but the health stays
    // at 3. Their sizes say nothing here, as the health was set by hand, so they are counted
    // instead.
    weak->health = 3;
    ticks.clear();
    weak->Apply_Poison(4);
    run(weak, 6);
    EXPECT_GE(ticks.size(), 6u);
    EXPECT_EQ(weak->health, 3);
    EXPECT_EQ(weak->effects->poisonstacks, 0) << "4 -> 2 -> 1 -> 0 over three durations of 1.5 s";
}

TEST_F(Statuses, FreezeSlowsWhileItLastsAndTicksEveryHalfSecond) {
    Character* hero = spawn(true);
    hero->Apply_Freeze(2);
    EXPECT_EQ(hero->freezestacks, 2);
    // A stack adds 0.05 to the divisor, so two stacks give 1 / 1.1, for the hero's attacks and
    // walk alike.
    EXPECT_NEAR(hero->attackspeed, 1 / 1.1, 1e-9);
    EXPECT_NEAR(hero->movementspeedmodifier, 1 / 1.1, 1e-9);
    run(hero, 1.0);
    EXPECT_EQ(ticks, (std::vector<double>{10, 10}));  // whole part of 10 x 2^1.1 x 0.5
    run(hero, 1.0);
    EXPECT_EQ(hero->freezestacks, 1) << "halved after two seconds";
    run(hero, 2.0);
    EXPECT_EQ(hero->freezestacks, 0);
    EXPECT_EQ(hero->attackspeed, 1);
    EXPECT_EQ(icon_counts("freeze"), (std::vector<int>{2, 1, 0}));

    // A mob's attacks slow by a fifth at any count; only its walk scales with the stacks.
    for (int stacks : {1, 5}) {
        Character* m = mob();
        m->Apply_Freeze(stacks);
        EXPECT_DOUBLE_EQ(m->attackspeed, 1.2 * 0.8) << stacks;
        // Multiplying by the divisor, 1.25 for five stacks, undoes the freeze and leaves the mob's
        // own walking modifier. That varies between 0.85 and 1.15, so a range is checked.
        double unfrozen = m->movementspeedmodifier * (1 + 0.05 * stacks);
        EXPECT_GE(unfrozen, 0.85 - 1e-9);
        EXPECT_LE(unfrozen, 1.15 + 1e-9);
    }
}

TEST_F(Statuses, EctoplasmTakesTheStrongestAndWearsOff) {
    // Both orders must end at 3: the stronger count wins, and the two are not added up to 4.
    for (auto order : {std::pair{3, 1}, std::pair{1, 3}}) {
        Character* hero = spawn(true);
        hero->effects->Update_Ectoplasm_Stacks(order.first);
        hero->effects->Update_Ectoplasm_Stacks(order.second);
        EXPECT_EQ(hero->effects->ectoplasmstacks, 3);
        EXPECT_EQ(hero->ectoplasmdebuffs, 3);
        EXPECT_NEAR(hero->movementspeedmodifier, 1 / 1.5, 1e-9);
        run(hero, 1.4);
        EXPECT_EQ(hero->ectoplasmdebuffs, 3);
        // At 1.5 s the stacks go from 3 straight to 0, without the halving that burn, poison and
        // freeze go through.
        run(hero, 0.1);
        EXPECT_EQ(hero->ectoplasmdebuffs, 0);
        EXPECT_EQ(hero->movementspeedmodifier, 1);
        EXPECT_EQ(icons.back(), (Icon{"ectoplasm", 0}));
        EXPECT_TRUE(ticks.empty()) << "ectoplasm only slows";
        hero->queue_free();
        tree.end_frame();
    }
}

TEST_F(Statuses, HitsOfAChillingAttackerSpreadEctoplasm) {
    Character* hero = spawn(true);
    Character* m = mob();
    m->distilledectoplasm = 2;
    // The last argument is the proc weight of the hit; at 1 the attacker's on-hit effects carry
    // over.
    m->Attack_Damage(1, {hero}, 1, 0, 0, 1);
    EXPECT_EQ(hero->effects->ectoplasmstacks, 2);
    EXPECT_TRUE(hero->effects->Ectoplasm->emitting);
}

// The hero's items feed its on-hit chances; a landed hit rolls each of them on the target.
TEST_F(Statuses, ItemsOfTheHeroCarryTheirStatusesOnAHit) {
    // One item and what a single hit of its holder should leave on the target. The member pointer
    // is null where the held count alone makes the roll certain; otherwise it names the base
    // chance to raise.
    struct Case {
        const char* item;
        int held;
        double Character::*base;  // topped up so that the roll cannot fail
        double topup;
        std::function<int(Character&)> applied;
        int expected;
    } cases[] = {
        {"push_dagger", 10, nullptr, 0, [](Character& m) { return m.effects->bleedstacks; }, 1},
        {"dragonstone", 10, nullptr, 0, [](Character& m) { return m.effects->burnstacks; }, 1},
        {"scorpion_tail", 10, nullptr, 0, [](Character& m) { return m.effects->poisonstacks; }, 1},
        {"permafrost", 3, &Character::basefreezechance, 80, [](Character& m) { return m.effects->freezestacks; }, 3},
        {"ram_skull", 1, &Character::basecripplechance, 90, [](Character& m) { return int(m.crippled); }, 1},
    };
    auto& gv = game_variables();
    // Sets every count to zero before the given ones, so that items of an earlier case do not join
    // in.
    auto hold = [&](std::initializer_list<std::pair<const char*, int>> items) {
        for (auto& [_, r] : gv.itemlist) r.count = 0;
        for (auto& [key, n] : items) gv.set_item_count(key, n);
    };
    for (auto& k : cases) {
        hold({{k.item, k.held}});
        Character* hero = spawn(true);
        // The base chance has to be set before Update_Stats, which works it into the chance that
        // the hit rolls.
        if (k.base) hero->*k.base = k.topup;
        hero->Update_Stats();
        Character* m = mob();
        // The same mob takes both hits, so the zero checked here shows that the stacks found later
        // come from the second hit.
        hero->Attack_Damage(1, {m}, 1, 0, 0, 0);
        EXPECT_EQ(k.applied(*m), 0) << k.item << ": a hit of proc weight 0 carries nothing";
        hero->Attack_Damage(1, {m}, 1, 0, 0, 1);
        EXPECT_EQ(k.applied(*m), k.expected) << k.item;
        hero->queue_free();
        m->queue_free();
        tree.end_frame();
    }
    // Held before the hero is spawned, so no Update_Stats call is needed. Two flails turn the one
    // burn stack into 3, and ten Dragonstones give 0.5 + 0.1 x 9 = 1.4 times the hero's damage.
    hold({{"dragonstone", 10}, {"flagellants_flail", 2}});
    Character* hero = spawn(true);
    Character* m = mob();
    hero->Attack_Damage(1, {m}, 1, 0, 0, 1);
    EXPECT_EQ(m->effects->burnstacks, 3) << "the flail multiplies what each hit applies";
    EXPECT_DOUBLE_EQ(m->effects->burndamage, hero->damage * 1.4);  // 0.5 + 0.1 per further Dragonstone
}

TEST_F(Statuses, AMobsChancesAndTheJadeDaggerBleedTheirVictims) {
    Character* hero = spawn(true);
    Character* m = mob();
    m->basepoisonchance = 100;
    m->Update_Stats();
    m->Attack_Damage(1, {hero}, 1, 0, 0, 1);
    EXPECT_EQ(hero->effects->poisonstacks, 1);

    game_variables().set_item_count("jade_dagger", 2);
    hero->Update_Stats();
    int bled = 0;
    for (int i = 0; i < 200; ++i) {
        // Stacks are cleared and the hero healed before each hit, so every round is a separate
        // trial and he cannot die on the way. The dagger answers the blow: its holder is hit and
        // the attacker bleeds.
        m->effects->Update_Bleed_Stacks(0);
        hero->health = hero->maxhealth;
        m->Attack_Damage(1, {hero}, 1, 0, 0, 1);
        if (m->effects->bleedstacks > 0) {
            EXPECT_EQ(m->effects->bleedstacks, 2);
            ++bled;
        }
    }
    // 200 hits at 50 in 99 give about 101 bleeds with a standard deviation of about 7, so both
    // bounds lie some four deviations away.
    EXPECT_GT(bled, 70);  // 50 in 99
    EXPECT_LT(bled, 130);
}

TEST_F(Statuses, TheDirectorsHiddenDamageSourceNeverTicks) {
    Character* source = spawn(false, [](Character& c) { c.worldmasterslavecharacter = true; });
    double health = source->health;
    source->Apply_Bleed(5);
    source->Crippled_Stack(1, 1);
    run(source, 3);
    EXPECT_EQ(source->health, health);
}

TEST_F(Statuses, ALongerCrippleOutlastsAShorterOne) {
    Character* hero = spawn(true);
    hero->Crippled_Stack(1, 5);
    hero->Crippled_Stack(1, 3);
    EXPECT_EQ(hero->damage, 9);  // whole part of 12 x 0.8
    EXPECT_NEAR(hero->movementspeedmodifier, 0.6, 1e-9);
    EXPECT_EQ(hero->weight, 25 - 6.25);
    run(hero, 4.9);
    EXPECT_EQ(hero->crippled, 1);
    run(hero, 0.1);
    EXPECT_EQ(hero->crippled, 0);
    EXPECT_EQ(hero->damage, 12);
    EXPECT_EQ(hero->weight, 25);
    // Crippled does not add up: the second application signals the same count of 1 again.
    EXPECT_EQ(icon_counts("crippled"), (std::vector<int>{1, 1, 0}));

    hero->Crippled_Stack(1, 2);
    run(hero, 2.0);
    EXPECT_EQ(hero->crippled, 0) << "an ended cripple leaves no time behind for the next";
}

TEST_F(Statuses, RedLadyOfferingHalvesTheHerosHealth) {
    Character* hero = spawn(true);
    ASSERT_EQ(hero->maxhealth, 80);
    hero->Apply_Redlady();
    EXPECT_EQ(hero->maxhealth, 40);
    EXPECT_EQ(hero->health, 40);
    // The recomputation must neither bring back 80 nor halve once more to 20.
    hero->Update_Stats();
    EXPECT_EQ(hero->maxhealth, 40) << "it lasts through every recomputation";
    EXPECT_EQ(icon_counts("redladyoffering"), (std::vector<int>{1}));
}

TEST_F(Statuses, ADeadMobStopsAtOnce) {
    Character* m = mob(80);
    m->Apply_Bleed(10);
    m->Apply_Poison(3);
    // Ten stacks of bleed take 67 a tick, so the second tick uses up the 80 health; poison alone
    // would not kill. The limit of 30 frames ends the loop if the death does not come.
    for (int i = 0; i < 30 && m->current_state != CharacterState::DEAD; ++i) tree.run_fixed_frame();
    ASSERT_EQ(m->current_state, CharacterState::DEAD);
    EXPECT_TRUE(m->effects->disabled);
    size_t seen = ticks.size();
    double health = m->health;
    // Applied to a corpse, the burn is refused: no stacks, no ticks and no change of health in the
    // 120 frames after.
    m->Apply_Burn(50, 5);
    for (int i = 0; i < 120; ++i) tree.run_fixed_frame();
    EXPECT_EQ(ticks.size(), seen);
    EXPECT_EQ(m->health, health);
    EXPECT_EQ(m->effects->burnstacks, 0);
    for (auto* e : {m->effects->Bleed, m->effects->Burn, m->effects->Poison}) EXPECT_FALSE(e->emitting);
    EXPECT_EQ(m->sprite->modulate.r, m->originalcolor.r) << "a corpse loses its status colour";
}

TEST_F(Statuses, ADeadHeroKeepsCountingButNeitherBleedsNorShowsIt) {
    Character* hero = spawn(true);
    hero->Apply_Burn(0, 4);
    hero->health = 0;
    hero->Player_Death();
    ticks.clear();
    // Unlike a dead mob's, the hero's stacks go on halving, 4 to 2 in two seconds, while damage,
    // flames and colour stay away.
    run(hero, 2.0);
    EXPECT_EQ(hero->effects->burnstacks, 2);
    EXPECT_TRUE(ticks.empty()) << "ticks need health above 0";
    EXPECT_EQ(hero->health, 0);
    EXPECT_FALSE(hero->effects->Burn->emitting);
    EXPECT_EQ(hero->sprite->modulate, hero->originalcolor);
}

TEST_F(Statuses, AFreedCharacterTakesItsStatusesWithIt) {
    Character* m = mob();
    // The handle turns false once the character is gone, so it can be asked when the plain pointer
    // must no longer be touched.
    eng::Handle<Character> handle(m);
    m->Apply_Bleed(3);
    m->Apply_Freeze(2);
    m->Crippled_Stack(1, 4);
    tree.run_fixed_frame();
    m->queue_free();
    // Many frames instead of one, so that anything still due for the three statuses would get its
    // chance to run after the free.
    for (int i = 0; i < 60; ++i) tree.run_fixed_frame();
    EXPECT_FALSE(handle);
}

TEST_F(Statuses, ACharacterUnderAStatusWearsItsColour) {
    Character* m = mob();
    eng::Color own = m->sprite->modulate;
    m->Apply_Freeze(1);
    run(m, 0.1);
    eng::Color frozen = m->sprite->modulate;
    EXPECT_GT(frozen.b, frozen.r);
    m->Hit_Flash();
    run(m, 0.1);
    EXPECT_GT(m->sprite->modulate.r, 1) << "the hit flash is not painted over";
    // Stopped and answered by hand, because run steps the effects alone and the timer would not
    // advance.
    m->HitFlashTimer->stop();
    m->_on_HitFlashTimer_timeout();
    run(m, 0.1);
    EXPECT_EQ(m->sprite->modulate, frozen);
    m->Apply_Freeze(-1);
    run(m, 0.1);
    EXPECT_EQ(m->sprite->modulate, own);
}

TEST_F(Statuses, EveryStatusIconIsInTheTable) {
    std::set<std::string> keys;
    for (auto& b : buffspath()) {
        EXPECT_TRUE(keys.insert(b.key).second) << "twice: " << b.key;
        // rfind from position 0 can match at the very start alone, which makes it a test of the
        // prefix.
        EXPECT_EQ(std::string(b.icon).rfind("SPRITES/UI/Buffs/", 0), 0u) << b.key;
    }
    // A status added to the table has to be counted here as well.
    EXPECT_EQ(keys.size(), 27u);
    for (const char* key : {"bleed", "burning", "poison", "freeze", "ectoplasm", "crippled", "redladyoffering"})
        EXPECT_FALSE(buff_icon(key).empty()) << key;
    EXPECT_EQ(buff_icon("Bleed"), "");
}

}  // namespace
