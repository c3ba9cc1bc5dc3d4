/*
 * Turns the stacks of two mutations into timed strikes on the stage. The counts are read from the
 * game variables when the node becomes ready and again at each Update_Mob_Modifiers of the
 * director. Until World_Cleared, a mutation with stacks counts down its own cooldown; at zero its
 * activation rearms the cooldown, picks a point near an active spawn path and spawns a carrier
 * there. The node must be a direct child of the WorldMaster, since without one no strike position
 * is found.
 */
#include "game/world/WorldMutationMaster.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/GameVariables.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

WorldMutationMaster::WorldMutationMaster() : eng::Node("WorldMutationMaster") {}

WorldMaster* WorldMutationMaster::director() const { return dynamic_cast<WorldMaster*>(parent()); }

void WorldMutationMaster::_ready() {
    if (WorldMaster* w = director()) {
        damageslave = w->slavecharacter;
        w->Update_Mob_Modifiers.connect(this, [this] { Update_World_Mutation_Values(); });
    }
    // The signal only reports later changes, so stacks already held are read here.
    Update_World_Mutation_Values();
}

void WorldMutationMaster::Update_World_Mutation_Values() {
    const auto& gv = game_variables();
    lightningstorm = gv.mutation_count("lightning");
    firestorm = gv.mutation_count("firestorm");
}

void WorldMutationMaster::World_Cleared() { cleared_ = true; }

void WorldMutationMaster::_process(double dt) {
    if (cleared_) return;
    // The cooldown stands still without stacks: a first stack gained mid-stage still waits out the
    // initial 5 seconds.
    if (lightningstorm > 0) {
        lightningstormcooldown -= dt;
        if (lightningstormcooldown <= 0) Activate_Lightning_Mutation();
    }
    if (firestorm > 0) {
        firestormcooldown -= dt;
        if (firestormcooldown <= 0) Activate_Firestorm_Mutation();
    }
}

bool WorldMutationMaster::strike_position(eng::Vec2& at) const {
    WorldMaster* w = director();
    if (!w) return false;
    std::vector<WorldNode*> paths;
    for (const auto& h : w->currentspawnnodes)
        if (WorldNode* p = h.get()) paths.push_back(p);
    if (paths.empty()) return false;
    WorldNode* path = paths[size_t(eng::rng().randi_range(0, int(paths.size()) - 1))];
    // The shift is horizontal only: a strike may land up to 64 units past a path's end, at the
    // height of the drawn point.
    at = path->random_point() + eng::Vec2{float(eng::rng().randf_range(-64, 64)), 0};
    return true;
}

void WorldMutationMaster::Activate_Lightning_Mutation() {
    // Rearmed before the search for a position, so a stage without paths is tried again after a
    // cooldown, not every frame. With 2 stacks the draw of 0.2 to 2.0 becomes 0.1 to 1.0 seconds.
    lightningstormcooldown = eng::rng().randf_range(0.2, lightningstormmaxcooldown) / std::max(1, lightningstorm);
    eng::Vec2 at;
    if (!strike_position(at)) return;
    WorldMaster* w = director();
    if (auto* l = spawn_carrier<Lightning>(w, w->worldlightningpath, "Lightning"))
        l->Set_Variables(1, 4.0 * lightningstorm, 0, 0, damageslave.get(), at, 0);
}

void WorldMutationMaster::Activate_Firestorm_Mutation() {
    firestormcooldown = eng::rng().randf_range(0.5, firestormmaxcooldown) / std::max(1, firestorm);
    eng::Vec2 at;
    if (!strike_position(at)) return;
    WorldMaster* w = director();
    if (auto* f = spawn_carrier<StaticDOTProjectile>(w, w->firestormpath, "StaticDOTProjectile"))
        f->Set_Variables(1, 0.4 * firestorm, 0, 0, damageslave.get(), 0, at);
}

bool WorldMutationMaster::call(const std::string& method, const nlohmann::json& args) {
    if (method == "World_Cleared") {
        World_Cleared();
        return true;
    }
    if (method == "Update_World_Mutation_Values") {
        Update_World_Mutation_Values();
        return true;
    }
    return eng::Node::call(method, args);
}

nlohmann::json WorldMutationMaster::to_json() const {
    return {{"lightningstorm", lightningstorm}, {"lightningstormcooldown", lightningstormcooldown},
            {"firestorm", firestorm}, {"firestormcooldown", firestormcooldown}, {"cleared", cleared_}};
}

void register_world_mutation_classes() {
    eng::assets().register_class("WorldMutationMaster", [](const std::string&, const nlohmann::json&) {
        return std::make_unique<WorldMutationMaster>();
    });
}

}  // namespace vethrim
