// Mob spawners: each firing operation launches its carrier prefab with its
// coefficients from the right place, and ranged mobs really shoot the hero.
#include "game/carriers/Carrier.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/characters/mobs/MobController.h"
#include "tests/game/CarrierTestStage.h"

using namespace vethrim;

namespace {

// The fixture puts mobs from their prefabs into the stage's world and finds what they launched by
// searching the world's children for carriers. Two tests call a spawner by name and inspect the
// carriers at once, while the last starts the mob's own controller and waits for the hero to be
// hurt.
class MobAttack : public vethrim::testing::CarrierStage {
protected:
    Character* mob(const std::string& path, eng::Vec2 at) {
        auto node = eng::assets().instance(path);
        auto* c = dynamic_cast<Character*>(node.get());
        if (!c) return nullptr;
        // Ownership passes on only after the cast has succeeded; for a missing or different root
        // the node is still held here and freed on return. The raw pointer handed back stays owned
        // by the world.
        node.release();
        world->add_child(std::unique_ptr<eng::Node>(c));
        c->set_global_position(at);
        return c;
    }
    // Keeps the order of the world's children, so the carrier added last is at the back.
    std::vector<Carrier*> carriers() const {
        std::vector<Carrier*> out;
        for (auto& n : world->children())
            if (auto* c = dynamic_cast<Carrier*>(n.get())) out.push_back(c);
        return out;
    }
};

TEST_F(MobAttack, EachSpawnerLaunchesItsPrefabWithItsCoefficients) {
    struct Case {
        const char* method;
        nlohmann::json args;
        const char* asset;
        size_t count;
        double proc, damagemod, weight, knockback;
    } cases[] = {
        {"Stinger_Bolt", {{18, 10}}, "CHARACTERS/Mobs/Hornet/Stinger", 1, 1, 1, 1, 1},
        {"Constructor_Bolt", {{22, 0}, 3}, "CHARACTERS/Mobs/Beholder/ConstructorProjectile", 3, 0.8, 1.5, 1, 1},
        {"Guardian_Bolt", {}, "CHARACTERS/Mobs/Beholder/GuardianBolt", 1, 0.8, 1.6, 1, 1},
        {"Acid_Ball", {{16, 8}}, "CHARACTERS/Mobs/Hornet/AcidBall", 1, 1, 0.5, 1, 1},
        {"Seeking_Wasp", {}, "CHARACTERS/Mobs/Hornet/SeekingWasp", 1, 1, 0.75, 1, 1},
        {"Mortar", {{500, 200}}, "CHARACTERS/Debuffs/MortarProjectile", 1, 1, 1.5, 1, 1},
        {"ThrownAxe", {{14, -48}}, "CHARACTERS/Mobs/Beastman/ThrownAxe", 1, 0.8, 1.2, 1, 1},
        {"Ground_Quill", {}, "CHARACTERS/Mobs/Crawler/Quills", 1, 1, 2, 0, 0},
        {"Spore_Bomb", {}, "CHARACTERS/Mobs/Treeman/SporeBomb", 1, 1, 2.5, 0, 0},
    };
    flat_floor();
    for (auto& k : cases) {
        Character* m = mob("CHARACTERS/Mobs/Hornet/Scornet", {500, 200});
        ASSERT_TRUE(m);
        // The target is set by hand, as no controller is started in this test.
        m->targetposition = {800, kFloor - 40};
        ASSERT_TRUE(m->call(k.method, k.args)) << k.method;
        auto made = carriers();
        ASSERT_EQ(made.size(), k.count) << k.method;
        for (Carrier* c : made) {
            EXPECT_EQ(c->assetpath, k.asset);
            EXPECT_EQ(c->source.get(), m);
            EXPECT_EQ(c->faction, m->faction);
            EXPECT_EQ(c->damage, 0);
            // Comparing the four values as one list shows them all together when a case fails.
            EXPECT_EQ(std::vector<double>({c->proccoef, c->damagecoef, c->weightcoef, c->knockbackcoef}),
                      std::vector<double>({k.proc, k.damagemod, k.weight, k.knockback}))
                << k.method;
        }
        // Frees every child but the first, so the floor, laid once before the loop, stays. The
        // step after it carries out the removals; otherwise the next case would count these
        // carriers as its own.
        for (auto& n : world->children())
            if (n.get() != world->children().front().get()) n->queue_free();
        step();
    }
}

TEST_F(MobAttack, OffsetsMirrorWithTheCasterAndVolleysShareOneMuzzle) {
    flat_floor();
    Character* m = mob("CHARACTERS/Mobs/Beholder/Constructor", {500, 150});
    m->targetposition = {200, kFloor - 40};  // to its left
    // Facing left turns the offset round: 500 - 22 = 478. All three bolts must start from that
    // point.
    m->sprite->flip_h = true;
    m->call("Constructor_Bolt", {{22, 0}, 3});
    auto bolts = carriers();
    ASSERT_EQ(bolts.size(), 3u);
    for (Carrier* b : bolts) {
        EXPECT_EQ(b->global_position(), eng::Vec2(478, 150)) << "22 px in front of a caster facing left";
        EXPECT_LT(b->velocity.x, 0);
    }
    m->sprite->flip_h = false;
    m->targetposition = {800, 200};
    m->call("ThrownAxe", {{14, -48}});
    // The three bolts are still in the world, so the axe is picked as the newest carrier.
    auto* axe = dynamic_cast<ParabolicProjectile*>(carriers().back());
    ASSERT_TRUE(axe);
    // No step has run, so the mob is still at (500, 150); facing right the offset is added as
    // given, 500 + 14 = 514 and 150 - 48 = 102.
    EXPECT_EQ(axe->global_position(), eng::Vec2(514, 102));
    EXPECT_GT(axe->velocity.x, 0);
}

TEST_F(MobAttack, RangedMobsShootTheHeroFromAfar) {
    struct Case {
        const char* prefab;
        eng::Vec2 at;
        const char* carrier;
    } cases[] = {
        {"CHARACTERS/Mobs/Hornet/Scornet", {300, 100}, "CHARACTERS/Mobs/Hornet/Stinger"},
        {"CHARACTERS/Mobs/Hornet/BileHornet", {300, 100}, "CHARACTERS/Mobs/Hornet/AcidBall"},
        {"CHARACTERS/Mobs/Beholder/Constructor", {300, 100}, "CHARACTERS/Mobs/Beholder/ConstructorProjectile"},
        {"CHARACTERS/Mobs/Beholder/Guardian", {300, 100}, "CHARACTERS/Mobs/Beholder/GuardianBolt"},
        {"CHARACTERS/Mobs/Beastman/BeastmanRunt", {300, 100}, "CHARACTERS/Mobs/Beastman/ThrownAxe"},
        {"CHARACTERS/Mobs/Crawler/QuillBeast", {300, 100}, "CHARACTERS/Mobs/Crawler/Quills"},
    };
    for (auto& k : cases) {
        // Laid again for each case, because the clean-up at the end of the loop frees all
        // children, the floor among them.
        flat_floor();
        Character* hero = spawn(900, true);
        // Enough health for the hero to outlast the whole wait, so a loss can be measured.
        hero->maxhealth = hero->health = 1e6;
        Character* m = mob(k.prefab, k.at);
        ASSERT_TRUE(m) << k.prefab;
        // Held in place 600 px from the hero: out of melee reach, inside every ranged band.
        m->basemovementspeed = 0;
        m->Update_Stats();
        if (auto* ai = mob_controller(*m)) ai->Start_AI();
        // Stays true once the expected carrier has been in the world, since it may be gone again
        // by the time the hero's loss is checked. The wait ends when both have happened, or after
        // 15 seconds.
        bool seen = false;
        step_until([&] {
            for (Carrier* c : carriers()) seen = seen || c->assetpath == k.carrier;
            return seen && lost(hero) > 0;
        }, 15.0);
        EXPECT_TRUE(seen) << k.prefab;
        EXPECT_GT(lost(hero), 0) << k.prefab;
        for (auto& n : world->children()) n->queue_free();
        step();
    }
}

}  // namespace
