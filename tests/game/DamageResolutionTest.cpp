// Damage resolution: dodge, armor and piercing, critical hits, healing caps,
// tick damage, knockback, statistics, deaths, melee hit boxes and carriers.
#include <gtest/gtest.h>

#include "engine/PhysicsFixture.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/HitNumber.h"
#include "game/characters/ItemStates.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Puts heroes and mobs on a bare floor, lets them hit each other directly, by melee, by tick or
// through a carrier, and compares health, hit numbers, signals and statistics with results worked
// out by hand. A hit changes health and statistics within the call, so most checks follow it at
// once; death, stagger and the removal of freed nodes need a step of the tree. Spawned characters
// and hit numbers are children of the root, and tests hold plain pointers to them that end with
// the node. Statistics, item counts and the developer mode are shared through the game variables.
class Damage : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    void SetUp() override {
        GameFixture::SetUp();
        register_character_classes();
        physics_test::add_terrain(tree.root(), {std::string(60, '.'), std::string(60, '#')}, {0, 256});  // floor at 288
    }
    // A character on the floor; mobs have faction 1. Crits are off unless a test turns them on.
    Character* spawn(float x, bool hero, std::function<void(Character&)> setup = {}) {
        auto c = std::make_unique<Character>();
        c->playerinput = hero;
        c->faction = hero ? 0 : 1;
        c->position = {x, 288};
        // Base values belong in setup, because it runs before the character joins the tree and its
        // working values such as maxhealth come from them. Working values such as armor or
        // dodgechance are set on the returned pointer instead.
        if (setup) setup(*c);
        auto* ch = static_cast<Character*>(tree.root()->add_child(std::move(c)));
        // Set after the character has joined the tree, so that nothing done on entry can bring a
        // critical chance back.
        ch->critchance = 0;
        return ch;
    }
    // Numbers already queued for deletion are left out, as they stay among the children until the
    // tree removes them.
    std::vector<HitNumber*> numbers() const {
        std::vector<HitNumber*> out;
        for (auto& n : tree.root()->children())
            if (auto* h = dynamic_cast<HitNumber*>(n.get()); h && !h->is_queued_for_deletion()) out.push_back(h);
        return out;
    }
    // Children are kept in the order they were added, so the last one is the newest. Null when
    // there is none.
    HitNumber* last_number() const {
        auto all = numbers();
        return all.empty() ? nullptr : all.back();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
};

TEST_F(Damage, DodgeDrawCoversZeroTo98) {
    // A hit is dodged when the draw is below the chance. Chance 1 dodges draw 0 alone, 50 dodges 0
    // to 49, and 98.5 already covers all 99 draws, the same as 100.
    struct Case {
        double chance;
        int dodged;
    } cases[] = {{0, 0}, {1, 1}, {50, 50}, {90, 90}, {98.5, 99}, {100, 99}};
    for (auto& k : cases) {
        int n = 0;
        for (int draw = 0; draw <= 98; ++draw) n += Character::dodges(k.chance, draw);
        EXPECT_EQ(n, k.dodged) << k.chance;
    }
}

TEST_F(Damage, FullDodgeShowsDodgeAndChangesNothing) {
    Character* mob = spawn(100, false);
    Character* hero = spawn(150, true);
    hero->dodgechance = 100;
    // The hit weight of 100 would knock the hero back if the hit landed, so a dodge has to stop
    // more than the damage.
    mob->Attack_Damage(30, {hero}, 1, 1, 100, 1);
    EXPECT_EQ(hero->health, hero->maxhealth);
    EXPECT_EQ(hero->knockbackinput, 0);
    ASSERT_NE(last_number(), nullptr);
    EXPECT_EQ(last_number()->text, "DODGE");
    EXPECT_EQ(game_variables().statistics["totaldamagereceived"], 0);
}

TEST_F(Damage, ArmorAndPiercing) {
    struct Case {
        // 100 armor halves 10 to 5, and 10000 would leave almost nothing but for the minimum of 1.
        // Piercing of 0.1 adds 1, a tenth of the raw 10, to both results: 6 and 2.
        double armor, piercing, health_lost;
    } cases[] = {{0, 0, 10}, {100, 0, 5}, {10000, 0, 1}, {100, 0.1, 6}, {10000, 0.1, 2}};
    for (auto& k : cases) {
        Character* mob = spawn(100, false, [&](Character& c) { c.basearmorpiercingdamage = k.piercing; });
        Character* hero = spawn(150, true, [&](Character& c) { c.basehealth = 100; });
        hero->armor = k.armor;
        mob->Attack_Damage(10, {hero}, 1, 1, 0, 1);
        EXPECT_EQ(hero->maxhealth - hero->health, k.health_lost) << k.armor << " " << k.piercing;
        EXPECT_EQ(last_number()->text, std::to_string(int(k.health_lost)));
        mob->queue_free();
        hero->queue_free();
        // The step removes the two freed characters before the next pair is made.
        step();
    }
}

TEST_F(Damage, CriticalAndDoubleCritical) {
    // A critical hit doubles 10 to 20 and a double critical makes it 40. The flags exclude each
    // other: a double critical does not also count as a plain one.
    struct Case {
        double doublecrit;
        double lost;
        bool crit_flag, double_flag;
    } cases[] = {{0, 20, true, false}, {100, 40, false, true}};
    for (auto& k : cases) {
        Character* hero = spawn(100, true);
        Character* mob = spawn(150, false, [](Character& c) { c.basehealth = 1000; });
        hero->critchance = 100;
        hero->doublecritchance = k.doublecrit;
        hero->Attack_Damage(10, {mob}, 1, 1, 0, 1);
        EXPECT_EQ(mob->maxhealth - mob->health, k.lost);
        EXPECT_EQ(last_number()->crit, k.crit_flag);
        EXPECT_EQ(last_number()->doublecrit, k.double_flag);
        hero->queue_free();
        mob->queue_free();
        step();
    }
}

TEST_F(Damage, RawDamageComesFromTheAttackerWhenNotGiven) {
    Character* hero = spawn(100, true);  // damage 12
    Character* mob = spawn(150, false);
    // A raw damage of 0 means the attacker's own, here 12 x 1.5 = 18.
    hero->Attack_Damage(0, {mob}, 1.5, 1, 0, 1);
    EXPECT_EQ(mob->health, mob->maxhealth - 18);
    auto& s = game_variables().statistics;
    EXPECT_EQ(s["totaldamage"], 18);
    EXPECT_EQ(s["highestdamage"], 18);
    // A direct hit sets the regeneration delay to its base value, which tick damage does not do.
    EXPECT_EQ(mob->healthregendelay, mob->basehealthregendelay);
}

TEST_F(Damage, HealingIsCappedAtTheMaximum) {
    Character* hero = spawn(100, true);
    Character* mob = spawn(150, false, [](Character& c) { c.basehealth = 1000; });
    hero->healthonhit = 5;
    hero->healthsteal = 0.5;
    // Room for 3 points, while the hit heals 7: the rest must be lost and not lift health above
    // the maximum.
    hero->health = hero->maxhealth - 3;
    hero->Attack_Damage(20, {mob}, 1, 1, 0, 0.5);
    EXPECT_EQ(hero->health, hero->maxhealth);
    // The number shows the gains as computed: on hit 2 (5 × 0.5), steal 5 (20 × 0.5 × 0.5).
    auto all = numbers();
    // The hit leaves the damage number and the healing number, with the healing one added last.
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(all.back()->heal);
    EXPECT_EQ(all.back()->text, "+7");
    // Tiny gains are at least 1.
    hero->health = 10;
    hero->healthonhit = 0;
    hero->healthsteal = 0.01;
    hero->Attack_Damage(20, {mob}, 1, 1, 0, 0.1);
    // 20 x 0.01 x 0.1 is 0.02, raised to 1. Healing on hit is 0 here and adds nothing, so the
    // minimum applies to a gain that exists and not to a missing one.
    EXPECT_EQ(hero->health, 11);
}

TEST_F(Damage, AFoeDrinksOnlyWhatAHeroKeptAliveLoses) {
    // The developer mode keeps the hero at 1 at least: life steal takes what the
    // hero really lost, so a vampiric boss cannot drink forever from it.
    game_variables().devmode = true;
    Character* hero = spawn(100, true, [](Character& c) { c.basehealth = 100; });
    Character* mob = spawn(150, false, [](Character& c) { c.basehealth = 1000; });
    mob->healthsteal = 3;
    // With 100 health the hero loses the full 10 and the mob drinks 10 x 3 = 30. With 5 he stops
    // at 1, has lost 4, and the mob drinks 12.
    for (auto [herohealth, gain] : {std::pair{100.0, 30.0}, std::pair{5.0, 12.0}}) {
        hero->health = herohealth;
        mob->health = 500;
        mob->Attack_Damage(10, {hero}, 1, 1, 0, 1);
        EXPECT_EQ(mob->health, 500 + gain) << herohealth;
    }
    EXPECT_EQ(hero->health, 1);
    // Without it the steal counts the whole hit.
    game_variables().devmode = false;
    hero->health = 5;
    mob->health = 500;
    mob->Attack_Damage(10, {hero}, 1, 1, 0, 1);
    // The full 10 x 3 = 30, although the hero had just 5 to lose.
    EXPECT_EQ(mob->health, 530);
}

TEST_F(Damage, PoisonNeverKills) {
    Character* mob = spawn(100, false);
    mob->health = 5;
    mob->Debuff_Damage(100, "poison");
    // A poison tick that would kill is dropped whole: health stays at 5 instead of falling to 1,
    // and the number shows 0. The same amount as bleed does kill.
    EXPECT_EQ(mob->health, 5);
    EXPECT_EQ(last_number()->text, "0");
    EXPECT_TRUE(last_number()->poison);
    mob->Debuff_Damage(100, "bleed");
    EXPECT_LE(mob->health, 0);
    EXPECT_TRUE(last_number()->bleed);
}

TEST_F(Damage, TickDamageMeetsResistanceAndCounts) {
    Character* mob = spawn(100, false, [](Character& c) { c.baseresistance = 100; });
    mob->Debuff_Damage(15, "burning");
    // A resistance of 100 halves 15 to 7.5, and the fraction is dropped. The statistic counts the
    // 7 that was taken and not the raw 15.
    EXPECT_EQ(mob->maxhealth - mob->health, 7);  // 7.5 whole
    EXPECT_TRUE(last_number()->burn);
    EXPECT_EQ(game_variables().statistics["totaldebuffdamage"], 7);
    EXPECT_EQ(mob->healthregendelay, 1.0) << "ticks do not restart the regeneration delay";
}

TEST_F(Damage, TickKillReachesTheDirectorsOnKillEvent) {
    WorldMaster* world = static_cast<WorldMaster*>(tree.root()->add_child(std::make_unique<WorldMaster>()));
    auto c = std::make_unique<Character>();
    c->faction = 1;
    // The mob is a child of the director here and not of the root, since its death has to be
    // reported to the director.
    auto* mob = static_cast<Character*>(world->add_child(std::move(c)));
    Character* killed = nullptr;
    world->Remote_On_Kill_Effect.connect([&](double, double, eng::Node* body) { killed = static_cast<Character*>(body); });
    mob->health = 3;
    mob->Debuff_Damage(10, "bleed");
    // Checked without a step: the event is sent from within the tick call, ahead of the DEAD
    // state, and without an attacker having struck.
    EXPECT_EQ(killed, mob);
}

TEST_F(Damage, KnockbackNeedsHitWeight) {
    // The mob weighs 25, so an interrupt by weight needs more than 37.5: 30 pushes it but 40 also
    // interrupts. In the last case 30 damage exceeds a quarter of the 100 health and does both,
    // despite a hit weight of just 1.
    struct Case {
        double hitweight, damage;
        double knockback;
        int interrupts;
    } cases[] = {
        {0, 500, 0, 0},    // hit weight 0 never knocks back or interrupts, whatever the damage
        {20, 1, 0, 0},     // lighter than the target's weight 25
        {30, 1, 200, 0},   // heavier, but not 1.5 times
        {40, 1, 200, 1},   // more than 1.5 times
        {1, 30, 200, 1},   // more than a quarter of the maximum health
    };
    for (auto& k : cases) {
        Character* hero = spawn(200, true);
        Character* mob = spawn(150, false, [](Character& c) { c.basehealth = 100000; });
        mob->Update_Stats();
        // Set after Update_Stats, which would work the maximum out again from the base health. A
        // maximum of 100 puts the quarter at 25.
        mob->health = mob->maxhealth = 100;
        int interrupts = 0;
        mob->attackinterrupt.connect([&] { ++interrupts; });
        // The mob is put into an attack so that there is something to interrupt.
        mob->Attack_State(1);
        hero->Attack_Damage(k.damage, {mob}, 1, 1, k.hitweight, 1);
        // The mob stands at 150 and the hero at 200, so the push is negative. In the cases without
        // knockback this compares with -0.0, which equals 0.
        EXPECT_EQ(mob->knockbackinput, -k.knockback) << "the target is left of the attacker";
        EXPECT_EQ(interrupts, k.interrupts) << k.hitweight;
        hero->queue_free();
        mob->queue_free();
        step();
    }
}

TEST_F(Damage, AHitThatKnocksAMobBackStaggersIt) {
    struct Case {
        const char* what;
        bool hero, attacking;
        double hitweight;
        bool staggers;
    } cases[] = {
        {"a heavy hit on an idle mob", false, false, 30, true},
        {"a light hit", false, false, 20, false},
        {"a heavy hit on an attacking mob it does not interrupt", false, true, 30, false},
        {"a hit that interrupts the attack", false, true, 40, true},
        {"a heavy hit on the hero", true, false, 30, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        Character* attacker = spawn(200, !k.hero);
        // The huge base health keeps a damage of 1 far below a quarter of the maximum, so the hit
        // weight alone decides.
        Character* target = spawn(150, k.hero, [](Character& c) { c.basehealth = 100000; });
        target->Update_Stats();
        // Set after Update_Stats, so that the recalculation cannot replace it.
        target->weight = 25;
        // The test connects the signal itself, so that an interrupting hit really ends the attack
        // state before the stagger is checked.
        target->attackinterrupt.connect([target] { target->Attack_Interrupt(); });
        step();
        if (k.attacking) target->Attack_State(1);
        attacker->Attack_Damage(1, {target}, 1, 1, k.hitweight, 1);
        EXPECT_EQ(target->current_state == CharacterState::KNOCKBACK, k.staggers);
        EXPECT_EQ(target->staggered(), k.staggers);
        if (k.staggers) {
            EXPECT_EQ(target->animation->current(), "Hit");
            step();
            EXPECT_NE(target->sprite->rotation, 0.f) << "it recoils";
            // The timer's seconds turned into frames, with two more to make up for the cut
            // fraction and the frame in which it runs out.
            step(int(target->KnockbackTimer->wait_time * 60) + 2);
            EXPECT_FALSE(target->staggered()) << "it catches itself when its stagger time is over";
            EXPECT_EQ(target->sprite->rotation, 0.f);
        }
        attacker->queue_free();
        target->queue_free();
        step();
    }
}

TEST_F(Damage, MonocleGlintsOnAFreshTargetAndTheFlintlockFires) {
    // The items are counted before the hero is spawned, because he takes his item effects from
    // them; the check for one flintlock below confirms it.
    game_variables().set_item_count("polished_monocle", 1);
    game_variables().set_item_count("rusty_flintlock", 1);
    Character* hero = spawn(200, true);
    Character* mob = spawn(150, false, [](Character& c) { c.basehealth = 100000; });
    mob->Update_Stats();
    ItemStates* states = hero->item_states();
    ASSERT_NE(states, nullptr);
    ASSERT_EQ(hero->rustyflintlocks, 1);
    hero->Attack_Damage(10, {mob}, 1, 1, 0, 1);
    EXPECT_TRUE(states->PolishedMonocle->emitting) << "the first hit finds the target unhurt";
    EXPECT_LT(states->PolishedMonocle->global_position().distance_to(mob->head_position()), 1);
    // Put out by hand, so that a second glint would be visible in the check after the loop.
    states->PolishedMonocle->emitting = false;
    int shots = 0;
    // The flintlock fires by chance, hence the many hits. Even at 13 each they take at most 3900,
    // so the mob lives through them, and with no step in between it cannot heal back to full.
    for (int i = 0; i < 300; ++i) {
        double before = mob->health;
        hero->Attack_Damage(10, {mob}, 1, 1, 0, 1);
        shots += before - mob->health > 10;  // 13 with the flintlock's 30 %
    }
    EXPECT_FALSE(states->PolishedMonocle->emitting) << "never again on a hurt target";
    EXPECT_GT(shots, 0);
    EXPECT_EQ(states->RustyFlintlockAudio->plays, shots) << "every shot is heard";
}

TEST_F(Damage, DeathComesInTheNextPhysicsStep) {
    Character* hero = spawn(100, true);
    Character* mob = spawn(150, false, [](Character& c) { c.baseexperience = 12; });
    std::vector<int> rewards;
    mob->removeAI.connect([&](Character*, int xp) { rewards.push_back(xp); });
    // Damage equal to the mob's health brings it to exactly 0.
    hero->Attack_Damage(mob->health, {mob}, 1, 1, 0, 1);
    EXPECT_EQ(mob->health, 0);
    EXPECT_EQ(game_variables().statistics["totalkills"], 1);
    // The kill is already counted here, but the state changes only in the next step.
    EXPECT_NE(mob->current_state, CharacterState::DEAD);
    hero->Attack_Damage(5, {mob}, 1, 1, 0, 1);  // a target at exactly 0 still resolves
    EXPECT_EQ(mob->health, -5);
    hero->Attack_Damage(5, {mob}, 1, 1, 0, 1);  // below 0 it is skipped
    EXPECT_EQ(mob->health, -5);
    step();
    EXPECT_EQ(mob->current_state, CharacterState::DEAD);
    // A single reward, although the mob was struck again after reaching 0.
    EXPECT_EQ(rewards, std::vector<int>{12});
    // A dead mob can no longer be found by hits, as its hurt box is off and its layer bit cleared,
    // but it keeps its body shape.
    EXPECT_FALSE(mob->HurtBox->is_detectable());
    EXPECT_EQ(mob->HurtBox->collision_layer & layers::HurtBox, 0u);
    EXPECT_FALSE(mob->physicsbox->disabled);
}

TEST_F(Damage, HeroDeathDisablesThePlayer) {
    Character* hero = spawn(100, true);
    Character* mob = spawn(150, false);
    bool disabled = false;
    hero->disableplayer.connect([&](bool d) { disabled = d; });
    mob->Attack_Damage(1000, {hero}, 1, 1, 0, 1);
    // Without the step the hero would be at or below 0 health but not yet dead, and the signal
    // would not have come.
    step();
    EXPECT_TRUE(disabled);
    EXPECT_EQ(hero->current_state, CharacterState::DEAD);
    EXPECT_TRUE(hero->movementinputlock);
    EXPECT_EQ(game_variables().statistics["highestdamagereceived"], 1000);
}

TEST_F(Damage, BasicAttackHitsOnlyOtherFactionsInTheHitBox) {
    Character* hero = spawn(100, true);
    // The ally stands between the hero and the mob, well within reach, so it is his faction that
    // spares him and not the distance.
    Character* ally = spawn(160, true);
    Character* mob = spawn(170, false);
    Character* far = spawn(600, false);
    // The physics has to run before the hit box can tell who is inside it.
    step(2);
    hero->Basic_Attack(1, 1, 0, 1);
    EXPECT_EQ(mob->maxhealth - mob->health, 12);
    EXPECT_EQ(ally->health, ally->maxhealth);
    EXPECT_EQ(far->health, far->maxhealth);
    EXPECT_EQ(hero->health, hero->maxhealth);
}

TEST_F(Damage, CarrierOfAFreedAttackerDoesNothing) {
    Character* mob = spawn(100, false);
    Character* hero = spawn(150, true);
    Character* friendly = spawn(160, false);
    DamageLink carrier;
    // The carrier takes over the mob's faction here, which later decides whom it may hit.
    carrier.Set_Source(mob);
    EXPECT_EQ(carrier.faction, 1);
    // A raw damage of 0 falls back to the source's own 12, as in a direct attack.
    carrier.Hit({hero, friendly}, 0, 1, 1, 0, 1);
    EXPECT_EQ(hero->maxhealth - hero->health, 12);
    EXPECT_EQ(friendly->health, friendly->maxhealth) << "its own faction is never hit";
    mob->queue_free();
    step();
    // Read again after the step, in which the hero's health may have changed by itself, so that
    // the comparison covers the second hit alone.
    double before = hero->health;
    carrier.Hit({hero}, 0, 1, 1, 0, 1);
    EXPECT_EQ(hero->health, before);
}

TEST_F(Damage, NoHitNumbersWhenTheSettingIsOff) {
    // Turned off before the hit, since the number is made while the hit is resolved.
    game_settings().Save_Value("Graphics", "damagenumber", false);
    Character* hero = spawn(100, true);
    Character* mob = spawn(150, false);
    hero->Attack_Damage(5, {mob}, 1, 1, 0, 1);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Damage, ScriptedHitOnTheTrainingDummy) {
    auto hero_node = eng::assets().instance("CHARACTERS/Players/WayfarerMain");
    auto dummy_node = eng::assets().instance("CHARACTERS/TrainingDummy");
    ASSERT_TRUE(hero_node && dummy_node);
    auto* hero = static_cast<Character*>(tree.root()->add_child(std::move(hero_node)));
    auto* dummy = static_cast<Character*>(tree.root()->add_child(std::move(dummy_node)));
    hero->position = {100, 288};
    dummy->position = {160, 288};
    step(3);
    EXPECT_EQ(dummy->current_state, CharacterState::IDLE) << "no spawn state without AIinput";
    int deaths = 0;
    dummy->removeAI.connect([&](Character*, int) { ++deaths; });
    // These characters come from prefabs and not from spawn, so the critical chance has to be
    // cleared here for the damage to be exact.
    hero->critchance = 0;
    hero->Basic_Attack(1, 1, 10, 1);
    EXPECT_EQ(dummy->maxhealth - dummy->health, hero->damage);
    EXPECT_EQ(last_number()->text, std::to_string(int(hero->damage)));
    while (dummy->health > 0) hero->Attack_Damage(100, {dummy}, 1, 1, 0, 1);
    step();
    // The removal signal comes once, in the step after the killing hit, however many hits it took.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(dummy->to_json()["current_state"], "DEAD");
}

}  // namespace
