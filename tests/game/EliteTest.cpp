// Elite mobs: what each modifier does to the mob's statistics and to the hero,
// the commander's aura, the armour's stacks, the erupting volleys, what death
// takes away, and the spawn director's elite groups.
#include <gtest/gtest.h>

#include "game/carriers/ParabolicProjectile.h"
#include "game/DevGrants.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/Elite.h"
#include "game/world/WorldMaster.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// Prefab path used by the erupting test and no other, where a real crawler takes the place of the
// bare Character that spawn() builds.
constexpr const char* kCrawler = "CHARACTERS/Mobs/Crawler/Crawler";

// Each test gets its own fixture object, so the tree and the icon log start empty. The tests drive
// time by two separate routes: physics() steps the whole tree, while frames() advances one
// character's elite effects and nothing else.
class Elites : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    // Every buffUI signal in the order it came, from all characters made by spawn(). The entry
    // doesn't say which character sent it, so a check on a key sees the latest sender.
    std::vector<std::pair<std::string, int>> icons;

    // A negative faction means "pick by role": 0 for the hero, 1 for a mob. The round base values,
    // 100 health and 10 damage, are what the expected numbers in the tests are worked out from.
    Character* spawn(bool hero, eng::Vec2 at = {}, int faction = -1) {
        auto c = std::make_unique<Character>();
        c->playerinput = hero;
        c->AIinput = !hero;
        c->faction = faction >= 0 ? faction : hero ? 0 : 1;
        c->basehealth = 100;
        c->basedamage = 10;
        // A static body without gravity stays where the test puts it, so distances to an aura
        // don't drift while physics frames run.
        c->staticbody = true;
        c->gravity = 0;
        c->position = at;
        // The fields must be set before this call, because entering the tree already works out the
        // statistics. The tree owns the character from here on; the returned pointer is only
        // borrowed.
        auto* ch = static_cast<Character*>(tree.root()->add_child(std::move(c)));
        // Connected after add_child, so signals sent while the character enters the tree are not
        // in the log.
        ch->buffUI.connect([this](const std::string& k, int n) { icons.push_back({k, n}); });
        return ch;
    }
    Character* mob(eng::Vec2 at = {}) { return spawn(false, at); }
    // Gives null for a character that has no elite effects yet, which callers have to allow for.
    static EliteEffects* fx(Character* c) { return dynamic_cast<EliteEffects*>(c->eliteeffects.get()); }
    // Calls only the effects' _process, in steps of 0.1 s, so timers move but nothing else in the
    // tree does. The step count is rounded, not cut: 4.9 s must give 49 steps even if the division
    // lands a hair below 49.
    static void frames(Character* c, double seconds) {
        for (int i = 0, n = int(std::lround(seconds / 0.1)); i < n; ++i)
            if (EliteEffects* e = fx(c)) e->_process(0.1);
    }
    void physics(int n) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // Searches from the newest entry backwards. The result -1 means the key was never sent, which
    // differs from 0, the count sent when an effect ends.
    int last_icon(const std::string& key) const {
        for (auto it = icons.rbegin(); it != icons.rend(); ++it)
            if (it->first == key) return it->second;
        return -1;
    }
    // Looks at direct children only, so it counts the projectiles that were added straight under
    // the given node.
    static size_t mortars(eng::Node* root) {
        size_t n = 0;
        for (auto& c : root->children()) n += dynamic_cast<ParabolicProjectile*>(c.get()) != nullptr;
        return n;
    }
};

// Runs the same checks over all four modifiers. From base 100 and 10, an elite has 4 times the
// health (5 times for diseased) and 1.5 times the damage, so 400 or 500 and 15. The armour of 250
// is five stacks of 50.
TEST_F(Elites, EachModifierChangesTheStatisticsOnceAndDeathStopsItsLook) {
    struct Case {
        const char* key;
        double health, damage, armor, burnchance;
        const char* icon;
        // A pointer to member picks the emitter that belongs to the modifier, so one loop body can
        // check a different field in each case.
        eng::ParticleEmitter* EliteEffects::*emitter;
    } cases[] = {
        {"commander", 400, 15, 0, 0, "commander", &EliteEffects::Commander},
        {"diseased", 500, 15, 0, 0, "diseasedelite", &EliteEffects::Diseased},
        {"erupting", 400, 15, 0, 0.2, "eruptingelite", &EliteEffects::Mortar},
        {"armored", 400, 15, 250, 0, "armoredelite", &EliteEffects::Armored},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.key);
        // The log would otherwise carry entries over from the case before.
        icons.clear();
        Character* m = mob();
        eng::Color plain = m->sprite->modulate;
        ASSERT_TRUE(apply_elite(*m, k.key));
        ASSERT_TRUE(apply_elite(*m, k.key));  // a second call changes nothing
        // Recomputing must start from the base values again. If it built on the current ones,
        // damage would go from 15 to 22.5 here.
        m->Update_Stats();
        EXPECT_EQ(m->maxhealth, k.health);
        EXPECT_EQ(m->health, k.health) << "a fresh elite is at full health";
        EXPECT_EQ(m->damage, k.damage);
        EXPECT_EQ(m->armor, k.armor);
        EXPECT_DOUBLE_EQ(m->burnchance, k.burnchance);
        EXPECT_EQ(m->experiencebonus, 1.5);
        EXPECT_GT(last_icon(k.icon), 0);
        EXPECT_NE(m->sprite->modulate, plain) << "an elite is tinted";
        EXPECT_GT(m->sprite->outline.a, 0.f);
        EliteEffects* e = fx(m);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE((e->*k.emitter)->emitting);

        m->health = 0;
        // Death is called directly after zeroing the health, so the check doesn't depend on how
        // damage is dealt.
        m->AI_Death();
        EXPECT_TRUE(e->disabled);
        EXPECT_FALSE((e->*k.emitter)->emitting);
        // Checked for every modifier, not just the commander: no dead elite may leave a ring
        // showing.
        EXPECT_FALSE(e->CommanderRing->visible);
        // The frame after queue_free lets the tree drop the mob, so m and e must not be used past
        // this point.
        m->queue_free();
        physics(1);
    }
}

TEST_F(Elites, AzulborneFollowsTheMutationCount) {
    // Set before the mob is made, because its statistics are first worked out while it enters the
    // tree. With a count of 2, health goes from 100 to 300 and damage from 10 to 20.
    game_variables().set_mutation_count("azulborne", 2);
    Character* m = mob();
    EXPECT_EQ(m->maxhealth, 300);
    EXPECT_EQ(m->damage, 20);
    EXPECT_DOUBLE_EQ(m->attackspeed, 1.2 + 0.8);
    EXPECT_EQ(m->experiencebonus, 1) << "no reward bonus comes with it";
    EXPECT_TRUE(fx(m)->Azulborne->emitting);
    // The icon handler was not connected yet when the mob entered the tree, so a fresh update is
    // needed to get the icon into the log.
    m->Update_Stats();
    EXPECT_EQ(last_icon("azulborne"), 2);

    // A living mob follows a changed count at its next Update_Stats; it doesn't keep the count it
    // was spawned with.
    game_variables().set_mutation_count("azulborne", 0);
    m->Update_Stats();
    EXPECT_EQ(m->maxhealth, 100);
    EXPECT_FALSE(fx(m)->Azulborne->emitting) << "the look goes with the last mutation";
    EXPECT_EQ(last_icon("azulborne"), 0);
}

// The follower and the hero both stand between two commanders 100 apart. The inspired field counts
// the covering auras, while the modifier is 0.25 for one aura or two. Stacked, it would give 10 x
// 1.5 = 15 damage, not 12.
TEST_F(Elites, CommanderAuraInspiresItsFactionAndTwoAurasDoNotStack) {
    Character* a = mob({0, 0});
    Character* b = mob({100, 0});
    Character* follower = mob({50, 0});
    Character* hero = spawn(true, {60, 0});
    a->Apply_Commander();
    b->Apply_Commander();
    // Aura cover is picked up during fixed frames, so a few have to pass before the checks.
    physics(3);
    EXPECT_EQ(follower->inspired, 2);
    EXPECT_EQ(follower->inspiredmodifier, 0.25);
    EXPECT_EQ(follower->damage, 12) << "10 x 1.25, whole part";
    EXPECT_EQ(hero->inspired, 0) << "the hero is of another faction";

    a->health = 0;
    a->AI_Death();
    // No frame runs between the death and this check, so the dying commander has to withdraw its
    // aura at once.
    EXPECT_EQ(follower->inspired, 1) << "one aura still covers it";
    EXPECT_EQ(follower->inspiredmodifier, 0.25);
    b->health = 0;
    b->AI_Death();
    physics(2);
    EXPECT_EQ(follower->inspired, 0);
    EXPECT_EQ(follower->inspiredmodifier, 0);
    EXPECT_EQ(follower->damage, 10);
}

TEST_F(Elites, ACommanderIsNotInspiredByItsOwnAura) {
    Character* lone = mob({0, 0});
    lone->Apply_Commander();
    physics(3);
    EXPECT_EQ(lone->inspired, 0) << "nor faster for it";
    EXPECT_EQ(lone->inspiredmodifier, 0);
    EXPECT_EQ(lone->damage, 15) << "1.5 x base, not 1.75";

    Character* other = mob({100, 0});
    other->Apply_Commander();
    physics(3);
    // With two commanders in reach of each other, a count of 2 would mean that the own aura had
    // slipped in.
    EXPECT_EQ(lone->inspired, 1) << "only the other commander's aura counts";
    EXPECT_EQ(other->inspired, 1);
    lone->queue_free();
    other->queue_free();
    physics(1);
}

TEST_F(Elites, CommanderAuraLiftsWhenAMobWalksOut) {
    Character* c = mob({0, 0});
    Character* follower = mob({50, 0});
    c->Apply_Commander();
    physics(2);
    ASSERT_EQ(follower->inspired, 1);
    // Moves the follower far out of reach without killing anyone, so the aura has to notice the
    // exit by itself.
    follower->position = {5000, 0};
    physics(2);
    EXPECT_EQ(follower->inspired, 0);
    // The end of the effect is announced as a count of 0, which tells the display to take the icon
    // away.
    EXPECT_EQ(last_icon("inspired"), 0);
}

TEST_F(Elites, DiseasedHitsSlowTheHeroForThreeSecondsUnlessDodged) {
    Character* hero = spawn(true);
    Character* m = mob({40, 0});
    m->Apply_Diseased();
    // The unslowed speed, kept so that both the slow and its end can be measured against it.
    double speed = hero->movementspeedmodifier;

    hero->dodgechance = 100;  // every hit is dodged
    m->Attack_Damage(1, {hero}, 1, 0, 0, 0);
    EXPECT_EQ(hero->diseaseddebuff, 0);
    // Recomputing drops the dodge chance that was written in by hand above; without it the next
    // hit would be dodged as well.
    hero->Update_Stats();

    m->Attack_Damage(1, {hero}, 1, 0, 0, 0);  // proc weight 0 still infects
    EXPECT_EQ(hero->diseaseddebuff, 0.25);
    EXPECT_NEAR(hero->movementspeedmodifier, speed * 0.75, 1e-9);
    EXPECT_EQ(last_icon("diseaseddebuff"), 1);
    EXPECT_TRUE(fx(hero)->DiseasedDebuff->emitting);

    m->health = 0;
    m->AI_Death();  // the debuff outlives the elite
    // The debuff's clock runs in the hero's own effects, so the hero is the one advanced. At 2.0 s
    // it still holds; 1.1 s more makes 3.1 s, just past the three seconds.
    frames(hero, 2.0);
    EXPECT_EQ(hero->diseaseddebuff, 0.25);
    frames(hero, 1.1);
    EXPECT_EQ(hero->diseaseddebuff, 0);
    EXPECT_NEAR(hero->movementspeedmodifier, speed, 1e-9);
    EXPECT_EQ(last_icon("diseaseddebuff"), 0);
    EXPECT_FALSE(fx(hero)->DiseasedDebuff->emitting);
}

TEST_F(Elites, ArmourBreaksHitByHitAndRegrowsOnlyWhenLeftAlone) {
    Character* hero = spawn(true);
    Character* m = mob({40, 0});
    m->Apply_Armored();
    ASSERT_EQ(m->armoredstacks, 5);
    // Each hit breaks one stack whatever its damage. Five hits of 1 take all five stacks but
    // hardly touch the 400 health, so the mob lives on for the regrowth checks.
    for (int i = 0; i < 5; ++i) hero->Attack_Damage(1, {m}, 1, 0, 0, 0);
    EXPECT_EQ(m->armoredstacks, 0);
    EXPECT_EQ(m->armor, 0);
    EXPECT_EQ(last_icon("brokenarmoredelite"), 1);
    EXPECT_FALSE(fx(m)->Armored->emitting);
    frames(m, 4.9);
    EXPECT_EQ(m->armoredstacks, 0);
    // Together with the 4.9 s before, this makes 5.1 s without a hit, just over the five seconds
    // one stack needs. That stack is worth 50 armour.
    frames(m, 0.2);
    EXPECT_EQ(m->armoredstacks, 1);
    EXPECT_EQ(m->armor, 50);
    EXPECT_EQ(last_icon("brokenarmoredelite"), 0);

    // A tick of damage every 0.2 s keeps the plates from growing back.
    for (int i = 0; i < 40; ++i) {
        // The first tick breaks the stack that has just regrown. The 40 rounds last 8 s in all,
        // longer than the five-second wait, so the count stays at 0 only if each tick starts the
        // wait again.
        m->Debuff_Damage(1, "bleed");
        frames(m, 0.2);
    }
    EXPECT_EQ(m->armoredstacks, 0);

    m->health = 0;
    m->AI_Death();
    frames(m, 12);
    EXPECT_EQ(m->armoredstacks, 0) << "a dead elite regrows nothing";
}

TEST_F(Elites, EruptingFiresThreeMortarsEveryFiveSecondsUntilItDies) {
    auto made = eng::assets().instance(kCrawler);
    ASSERT_NE(made, nullptr);
    auto* m = static_cast<Character*>(tree.root()->add_child(std::move(made)));
    m->Apply_Erupting();
    EliteEffects* e = fx(m);
    // The first wait is drawn at random between 1.25 and 5 s, so the test reads it from the
    // effects and can't assume a number.
    EXPECT_GE(e->mortartimeout, 1.25);
    EXPECT_LE(e->mortartimeout, 5.0);
    EXPECT_EQ(m->burnchance, 0.2);
    double first = e->mortartimeout;
    frames(m, first + 0.1);
    EXPECT_EQ(mortars(tree.root()), 3u);
    // The timer is back at 5 s less the time already run. The tolerance is a little more than one
    // 0.1 s step, since frames() rounds the random wait to whole steps.
    EXPECT_NEAR(e->mortartimeout, 4.9, 0.11);
    frames(m, 5.0);
    // The first three are still counted because frames() doesn't step the tree, so no projectile
    // flies on or lands.
    EXPECT_EQ(mortars(tree.root()), 6u);

    auto again = eng::assets().instance(kCrawler);
    auto* early = static_cast<Character*>(tree.root()->add_child(std::move(again)));
    early->Apply_Erupting();
    early->health = 0;
    early->AI_Death();
    size_t before = mortars(tree.root());
    // Ten seconds is well beyond the longest first wait of 5 s, so a live elite would surely have
    // fired.
    frames(early, 10);
    EXPECT_EQ(mortars(tree.root()), before) << "killed before its first volley";
}

TEST_F(Elites, UnknownEliteKeyChangesNothing) {
    Character* m = mob();
    EXPECT_FALSE(apply_elite(*m, "golden"));
    EXPECT_EQ(m->experiencebonus, 1);
    // The key has to be rejected before any effects are created for the mob.
    EXPECT_EQ(m->eliteeffects.get(), nullptr);
}

TEST_F(Elites, TheDeveloperGrantMakesPlacedPrefabsElite) {
    std::string error;
    EXPECT_FALSE(apply_grants({"elite:golden"}, error));
    EXPECT_NE(error.find("golden"), std::string::npos) << error;
    Character* plain = mob();
    // After a refused grant there is no elite to hand out, so this leaves the mob plain.
    make_dev_elite(*plain);
    EXPECT_EQ(plain->experiencebonus, 1);

    ASSERT_TRUE(apply_grants({"elite:armored"}, error)) << error;
    Character* m = mob();
    make_dev_elite(*m);
    EXPECT_EQ(m->armoredstacks, 5);
    // An empty list is valid and clears the elite. The grant is kept apart from any character, so
    // it lasts until it is replaced.
    ASSERT_TRUE(apply_grants({}, error));
    Character* after = mob();
    make_dev_elite(*after);
    EXPECT_EQ(after->armored, 0) << "the next set of grants replaces the elite";
}

// The director's elite groups on a real Plains stage with real crawlers.
TEST_F(Elites, DirectorPaysForEliteGroupsAndTheirFirstMobsAreElites) {
    // Whether a group gets elites depends on the random draw, so seeds are tried until one does.
    // The test ends at that seed, and fails if none of the 40 brings one.
    for (int seed = 1; seed <= 40; ++seed) {
        eng::rng().set_seed(uint64_t(seed));
        eng::SceneTree stage;
        auto* w = dynamic_cast<WorldMaster*>(start_stage(stage, "WORLD/Plains/WorldMasterPlains"));
        ASSERT_NE(w, nullptr);
        // With the regular spawning off, the group counted below comes from the one Select_Mob
        // call.
        game_variables().disablespawns = true;
        // A set with one kind of mob fixes the price: 10 credits for a plain crawler and 50 for an
        // elite one.
        MobSet crawler;
        crawler.add("crawler", *game_variables().mob_set("plainsmobs")->find("crawler"));
        game_variables().mobsets.add("crawleronly", crawler);
        w->mobset = "crawleronly";
        w->currentspawnnodes = w->spawnnodes;
        // Characters already on the stage, remembered so that they are not taken for members of
        // the new group.
        std::vector<Character*> before;
        for (auto& c : w->children())
            if (auto* ch = dynamic_cast<Character*>(c.get())) before.push_back(ch);
        w->spawncredits = 100;
        w->Select_Mob();
        int paid = 100 - w->spawncredits;
        // The cost is read right after the purchase, but the mobs need these frames to appear.
        for (int i = 0; i < 200; ++i) stage.run_fixed_frame();
        std::vector<Character*> group;
        for (auto& c : w->children())
            if (auto* ch = dynamic_cast<Character*>(c.get());
                ch && std::find(before.begin(), before.end(), ch) == before.end())
                group.push_back(ch);
        int elites = 0, flags = 0;
        for (Character* m : group) {
            // The reward bonus marks an elite independently of the modifier flags, so the two
            // counts can be checked against each other.
            bool elite = m->experiencebonus == 1.5;
            elites += elite;
            flags += m->commander + m->diseased + m->erupting + m->armored;
            if (elite) {
                EXPECT_NE(m->eliteeffects.get(), nullptr);
            }
        }
        EXPECT_EQ(flags, elites) << "each elite carries exactly one modifier";
        // For example, three mobs with one elite among them must cost 10 x 2 + 50 = 70. This is
        // checked for groups without elites too.
        EXPECT_EQ(paid, 10 * (int(group.size()) - elites) + 50 * elites) << "seed " << seed;
        if (elites == 0) continue;
        EXPECT_EQ(group.front()->experiencebonus, 1.5) << "the first mobs of a group are its elites";
        // Once the group is out, nothing may stay connected to the signal, or a later group could
        // be made elite by it.
        EXPECT_EQ(w->Set_Elite_Mobs.connection_count(), 0u);
        return;
    }
    FAIL() << "no seed drew an elite group";
}

}  // namespace
