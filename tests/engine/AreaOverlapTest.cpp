// Overlap areas: the order of reports, layers, disabling, freed partners,
// handlers that change the world, and the grid against a plain all-pairs check.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/Area.h"

using namespace eng;
using namespace physics_test;

namespace {

Area* add_area(Node* parent, const std::string& name, Vec2 at, Rect2 r = {0, 0, 50, 50}) {
    auto* a = parent->make_child<Area>(name);
    a->add_rect(r);
    a->position = at;
    return a;
}

// Writes "A+B" when A sees B enter and "A-B" when it sees B leave.
struct Log {
    std::vector<std::string> lines;
    void watch(Area* a) {
        a->area_entered.connect(a, [this, a](Area* o) { lines.push_back(a->name() + "+" + o->name()); });
        a->area_exited.connect(a, [this, a](Area* o) { lines.push_back(a->name() + "-" + o->name()); });
        a->body_entered.connect(a, [this, a](KinematicBody* b) { lines.push_back(a->name() + "+" + b->name()); });
        a->body_exited.connect(a, [this, a](KinematicBody* b) { lines.push_back(a->name() + "-" + b->name()); });
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(AreaOverlap, EveryExitComesBeforeEveryEnterInRegistrationOrder) {
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* a1 = add_area(tree.root(), "A1", {0, 0});
    Area* a2 = add_area(tree.root(), "A2", {200, 0});
    Area* b = add_area(tree.root(), "B", {10, 0});
    for (Area* a : {a1, a2, b}) log.watch(a);
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A1+B", "B+A1"}));

    b->position = {210, 0};
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A1-B", "B-A1", "A2+B", "B+A2"}));
    EXPECT_EQ(a2->overlapping_areas(), std::vector<Area*>{b});
    EXPECT_TRUE(a1->overlapping_areas().empty());

    tree.run_fixed_frame();
    EXPECT_TRUE(log.take().empty());  // nothing changed, nothing reported
}

TEST(AreaOverlap, ListsKeepTheOrderOverlapsBeganAndShapesAreExact) {
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0}, {0, 0, 100, 100});
    Area* late = add_area(tree.root(), "Late", {500, 0});
    Area* early = add_area(tree.root(), "Early", {10, 10});
    tree.run_fixed_frame();
    late->position = {20, 20};
    tree.run_fixed_frame();
    EXPECT_EQ(a->overlapping_areas(), (std::vector<Area*>{early, late}));

    // A circle of radius 10 at (300, 300) against boxes near its corner.
    auto* round = tree.root()->make_child<Area>("Round");
    round->add_circle({300, 300}, 10);
    Area* near = add_area(tree.root(), "Near", {306, 306}, {0, 0, 10, 10});   // corner 8.5 px away
    Area* apart = add_area(tree.root(), "Apart", {308, 308}, {0, 0, 10, 10});  // corner 11.3 px away
    Area* edge = add_area(tree.root(), "Edge", {310, 290}, {0, 0, 10, 20});    // touching only
    tree.run_fixed_frame();
    EXPECT_TRUE(round->overlaps_area(near));
    EXPECT_FALSE(round->overlaps_area(apart));
    EXPECT_FALSE(round->overlaps_area(edge));
    EXPECT_TRUE(near->overlaps_area(round));
}

struct LayerCase {
    uint32_t mask, layer;
    bool monitoring, monitorable, seen;
};

TEST(AreaOverlap, MaskMeetsLayerAndBothSidesAgree) {
    const LayerCase cases[] = {
        {1, 1, true, true, true},   {2, 1, true, true, false}, {6, 4, true, true, true},
        {1, 1, false, true, false}, {1, 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " layer " << c.layer);
        SceneTree tree;
        Area* a = add_area(tree.root(), "A", {0, 0});
        Area* b = add_area(tree.root(), "B", {10, 10});
        a->collision_mask = c.mask;
        a->monitoring = c.monitoring;
        b->collision_layer = c.layer;
        b->collision_mask = 0;
        b->monitorable = c.monitorable;
        tree.run_fixed_frame();
        EXPECT_EQ(a->overlaps_area(b), c.seen);
        EXPECT_FALSE(b->overlaps_area(a));  // B's mask is 0: it sees nothing
    }
}

TEST(AreaOverlap, BodiesEnterAndLeaveByLayer) {
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0}, {0, 0, 100, 100});
    a->collision_mask = 2;
    log.watch(a);
    Mover* hero = add_mover(tree.root(), {50, 50});
    hero->set_name("Hero");
    hero->collision_layer = 2;
    Mover* other = add_mover(tree.root(), {60, 60});
    other->set_name("Other");
    other->collision_layer = 1;
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+Hero"}));
    EXPECT_EQ(a->overlapping_bodies(), std::vector<KinematicBody*>{hero});

    hero->position = {300, 50};
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A-Hero"}));
    EXPECT_FALSE(a->overlaps_body(hero));
}

TEST(AreaOverlap, DisabledAreasNeitherSeeNorAreSeen) {
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0});
    Area* b = add_area(tree.root(), "B", {10, 10});
    log.watch(a);
    log.watch(b);
    tree.run_fixed_frame();
    log.take();

    a->set_disabled(true);
    EXPECT_TRUE(a->overlapping_areas().empty());  // at once
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A-B", "B-A"}));
    run(tree, 2);
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(b->overlaps_area(a));

    a->set_disabled(false);
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+B", "B+A"}));
}

TEST(AreaOverlap, AnEnterDroppedBecauseAHandlerDisabledThePartnerIsToldNextStep) {
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* z = add_area(tree.root(), "Z", {500, 0});
    Area* y = add_area(tree.root(), "Y", {510, 0});
    Area* a = add_area(tree.root(), "A", {0, 0});
    Area* b = add_area(tree.root(), "B", {10, 0});
    for (Area* x : {z, y, a, b}) log.watch(x);
    bool once = false;
    z->area_entered.connect(z, [&](Area*) {
        if (!std::exchange(once, true)) b->set_disabled(true);
    });
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"Z+Y", "Y+Z"}));  // B went dark before A and B were told
    b->set_disabled(false);  // back as it was when the step began
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+B", "B+A"}));
    tree.run_fixed_frame();
    EXPECT_TRUE(log.take().empty());
}

TEST(AreaOverlap, FreedPartnersAreReportedLeavingWhileStillAlive) {
    std::string seen_alive;
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0}, {0, 0, 100, 100});
    a->collision_mask = 3;
    log.watch(a);
    Area* b = add_area(tree.root(), "B", {10, 10});
    log.watch(b);
    Mover* body = add_mover(tree.root(), {50, 50});
    body->set_name("Body");
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+B", "A+Body", "B+A", "B+Body"}));

    a->area_exited.connect(a, [&](Area* o) { seen_alive = o->name() + " at " + std::to_string(o->position.x); });
    b->queue_free();
    tree.run_fixed_frame();  // freed at the end of this frame
    EXPECT_EQ(log.take(), (Lines{"A-B"}));  // B leaves quietly itself
    EXPECT_EQ(seen_alive, "B at 10.000000");
    EXPECT_TRUE(a->overlapping_areas().empty());

    tree.root()->remove_child(body);  // immediately
    EXPECT_EQ(log.take(), (Lines{"A-Body"}));
    EXPECT_TRUE(a->overlapping_bodies().empty());
    run(tree, 2);
    EXPECT_TRUE(log.take().empty());
}

TEST(AreaOverlap, HandlersMayFreeAndCreateAreasDuringTheReports) {
    Log log;  // outlives the tree, which reports exits while it is torn down
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0}, {0, 0, 100, 100});
    Area* victim = add_area(tree.root(), "Victim", {20, 20});
    Area* c = add_area(tree.root(), "C", {40, 40});
    for (Area* x : {a, victim, c}) log.watch(x);
    // On its first report A removes Victim at once, whose own reports are still due,
    // and drops a new area into the overlap.
    bool once = false;
    a->area_entered.connect(a, [&](Area*) {
        if (std::exchange(once, true)) return;
        tree.root()->remove_child(victim);
        add_area(tree.root(), "New", {30, 30});
    });
    tree.run_fixed_frame();
    // Victim was reported entering A, then leaving it when removed; it reported nothing itself.
    EXPECT_EQ(log.take(), (Lines{"A+Victim", "A-Victim", "A+C", "C+A"}));
    EXPECT_EQ(a->overlapping_areas(), std::vector<Area*>{c});
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+New", "C+New"}));

    // An area freeing itself from its own report.
    c->area_entered.connect(c, [&](Area*) { tree.root()->remove_child(c); });
    add_area(tree.root(), "Newer", {45, 45});
    tree.run_fixed_frame();
    EXPECT_EQ(log.take(), (Lines{"A+Newer", "C+Newer", "A-C"}));
    EXPECT_EQ(a->overlapping_areas().size(), 2u);  // New, Newer
}

TEST(AreaOverlap, GridAgreesWithAllPairsForScatteredAndMovingAreas) {
    SceneTree tree;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-500, 3000), size(4, 200);
    std::vector<Area*> areas;
    for (int i = 0; i < 300; ++i) {
        auto* a = tree.root()->make_child<Area>("A" + std::to_string(i));
        if (i % 3 == 0)
            a->add_circle({0, 0}, size(rng) / 2);
        else
            a->add_rect({0, 0, size(rng), size(rng)});
        if (i % 50 == 0) a->add_rect({-1000, -1000, 2500, 2500});  // a large one
        a->position = {pos(rng), pos(rng) / 4};
        // More layer values than the grid keeps apart, so some share a bucket.
        a->collision_layer = 1u << (i % 11);
        a->collision_mask = (i % 4) ? 0x155u : 0x6AAu;
        areas.push_back(a);
    }
    areas[5]->position = {1e6f, 1e6f};  // far away from the rest
    auto all_pairs = [&](Area* a) {
        std::vector<Area*> out;
        for (Area* b : areas) {
            if (b == a || !(a->collision_mask & b->collision_layer)) continue;
            bool hit = false;
            for (auto& s : a->shapes)
                for (auto& t : b->shapes) hit |= shapes_overlap(s, a->position, t, b->position);
            if (hit) out.push_back(b);
        }
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        tree.run_fixed_frame();
        size_t total = 0;
        for (Area* a : areas) {
            auto got = a->overlapping_areas();
            std::sort(got.begin(), got.end());
            auto want = all_pairs(a);
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << a->name() << " in round " << round;
            total += want.size();
        }
        EXPECT_GT(total, 50u);
        for (Area* a : areas) a->position += {pos(rng) / 20, pos(rng) / 20};
    }
}

// A plain model of the reports, run beside the world over many random steps:
// movement, crowding into one spot, disabling, flags and layers flipped, areas
// added and removed. Every report, its order, and every list must agree.
struct ReportModel {
    struct Entry {
        Node* other;
        uint64_t began;
    };
    std::vector<Area*> areas;  // registration order
    std::vector<KinematicBody*> bodies;
    std::map<const Area*, std::vector<Entry>> lists;
    uint64_t next = 0;

    static bool touches(const Area* a, const Area* b) {
        for (auto& s : a->shapes)
            for (auto& t : b->shapes)
                if (shapes_overlap(s, a->global_position(), t, b->global_position())) return true;
        return false;
    }
    static bool touches(const Area* a, const KinematicBody* b) {
        for (auto& s : a->shapes)
            if (shapes_overlap(s, a->global_position(), Shape2D::box(b->global_shape()), {})) return true;
        return false;
    }
    std::vector<Node*> overlapping_now(const Area* a) const {
        std::vector<Node*> out;
        if (!a->is_detecting()) return out;
        for (Area* b : areas)
            if (b != a && b->is_detectable() && (a->collision_mask & b->collision_layer) && touches(a, b)) out.push_back(b);
        for (KinematicBody* b : bodies)
            if ((a->collision_mask & b->collision_layer) && touches(a, b)) out.push_back(b);
        return out;
    }
    Lines step() {
        Lines out;
        std::map<const Area*, std::vector<Node*>> now;
        for (Area* a : areas) now[a] = overlapping_now(a);
        // An area tells of the areas it listed, then of the bodies.
        for (Area* a : areas)
            for (bool body : {false, true})
                std::erase_if(lists[a], [&](const Entry& e) {
                    const bool gone = (dynamic_cast<KinematicBody*>(e.other) != nullptr) == body &&
                                      std::find(now[a].begin(), now[a].end(), e.other) == now[a].end();
                    if (gone) out.push_back(a->name() + "-" + e.other->name());
                    return gone;
                });
        for (Area* a : areas)
            for (Node* o : now[a]) {
                auto& list = lists[a];
                if (std::none_of(list.begin(), list.end(), [&](const Entry& e) { return e.other == o; })) {
                    out.push_back(a->name() + "+" + o->name());
                    list.push_back({o, next++});
                }
            }
        return out;
    }
    // The areas that list the one leaving see it go, in the order they began to.
    Lines remove(Area* gone) {
        std::vector<std::pair<uint64_t, Area*>> watchers;
        for (Area* a : areas)
            for (auto& e : lists[a])
                if (e.other == gone) watchers.push_back({e.began, a});
        std::sort(watchers.begin(), watchers.end());
        Lines out;
        for (auto& [began, a] : watchers) {
            out.push_back(a->name() + "-" + gone->name());
            std::erase_if(lists[a], [&](const Entry& e) { return e.other == gone; });
        }
        lists.erase(gone);
        std::erase(areas, gone);
        return out;
    }
    template <class T>
    std::vector<T*> listed(const Area* a) {
        std::vector<T*> out;
        if (a->is_detecting())
            for (auto& e : lists[a])
                if (auto* t = dynamic_cast<T*>(e.other)) out.push_back(t);
        return out;
    }
};

// With a second shape on some areas, and with one shape each: the world keeps
// what it knows from step to step only for areas of one shape.
void check_reports_against_model(bool second_shapes) {
    SCOPED_TRACE(second_shapes ? "some areas of two shapes" : "areas of one shape each");
    Log log;  // outlives the tree, which reports exits while it is torn down
    ReportModel model;
    SceneTree tree;
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    int named = 0;
    auto add = [&] {
        auto* a = tree.root()->make_child<Area>("A" + std::to_string(named++));
        if (chance(0.5f)) a->add_circle({uniform(-10, 10), uniform(-10, 10)}, uniform(5, 40));
        else a->add_rect({uniform(-30, 0), uniform(-30, 0), uniform(5, 60), uniform(5, 60)});
        if (second_shapes && chance(0.2f)) a->add_circle({uniform(-40, 40), 0}, uniform(5, 20));
        a->position = {uniform(0, 600), uniform(0, 300)};
        a->collision_layer = chance(0.8f) ? 1 : 2;
        a->collision_mask = chance(0.8f) ? 1 : 3;
        log.watch(a);
        model.areas.push_back(a);
    };
    for (int i = 0; i < 60; ++i) add();
    for (int i = 0; i < 8; ++i) {
        auto* b = tree.root()->make_child<KinematicBody>("B" + std::to_string(i));
        b->position = {uniform(0, 600), uniform(0, 300)};
        b->collision_layer = i % 2 ? 1 : 2;
        model.bodies.push_back(b);
    }
    size_t reports = 0;
    for (int step = 0; step < 400; ++step) {
        const bool crowd = step % 25 == 24;  // everything into one spot, far more overlaps than the step before
        for (Area* a : model.areas)
            a->position = crowd ? Vec2{uniform(280, 320), uniform(140, 160)}
                                : a->position + Vec2{uniform(-12, 12), uniform(-12, 12)};
        for (KinematicBody* b : model.bodies) b->position += {uniform(-12, 12), uniform(-12, 12)};
        Area* some = model.areas[std::uniform_int_distribution<size_t>(0, model.areas.size() - 1)(rng)];
        if (chance(0.1f)) some->set_disabled(!some->is_disabled());
        if (chance(0.05f)) some->monitoring = !some->monitoring;
        if (chance(0.05f)) some->monitorable = !some->monitorable;
        if (chance(0.05f)) some->collision_layer ^= 2;
        if (chance(0.05f)) add();
        if (chance(0.05f) && model.areas.size() > 30) {
            Lines want = model.remove(some);
            tree.root()->remove_child(some);
            ASSERT_EQ(log.take(), want) << "removing in step " << step;
        }
        tree.run_fixed_frame();
        Lines want = model.step();
        reports += want.size();
        ASSERT_EQ(log.take(), want) << "in step " << step;
        for (Area* a : model.areas) {
            ASSERT_EQ(a->overlapping_areas(), model.listed<Area>(a)) << a->name() << " in step " << step;
            ASSERT_EQ(a->overlapping_bodies(), model.listed<KinematicBody>(a)) << a->name() << " in step " << step;
        }
    }
    EXPECT_GT(reports, 5000u);
}

TEST(AreaOverlap, ReportsMatchAPlainModelOverManyRandomSteps) {
    check_reports_against_model(true);
    check_reports_against_model(false);
}

TEST(AreaOverlap, QueryRectFindsDetectableAreasAndBodies) {
    SceneTree tree;
    Area* a = add_area(tree.root(), "A", {0, 0});
    Area* hidden = add_area(tree.root(), "Hidden", {0, 0});
    hidden->monitorable = false;
    Area* other_layer = add_area(tree.root(), "Layer2", {0, 0});
    other_layer->collision_layer = 2;
    Mover* body = add_mover(tree.root(), {30, 40});
    add_area(tree.root(), "Far", {500, 0});
    auto found = tree.physics().query_rect({20, 20, 10, 10}, 1);
    EXPECT_EQ(found, (std::vector<Node*>{a, body}));
    EXPECT_EQ(tree.physics().query_rect({20, 20, 10, 10}, 3, RayAreas), (std::vector<Node*>{a, other_layer}));
}

}  // namespace
