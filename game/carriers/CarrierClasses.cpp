/*
 * Connects the class names used in prefabs to the C++ carrier kinds and builds carriers from
 * prefab paths. Registration stores a factory per name; make_carrier later asks the asset store
 * for an instance, which goes through that factory and its configure call. The classes therefore
 * have to be registered before the first prefab is requested.
 */
#include "game/carriers/CarrierClasses.h"

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "game/carriers/BoomerangProjectile.h"
#include "game/carriers/GroundProjectile.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/carriers/TickingLinearProjectile.h"
#include "game/carriers/TimedProjectile.h"

namespace vethrim {

void register_carrier_factory(const char* name, std::unique_ptr<Carrier> (*make)()) {
    eng::assets().register_class(name, [make](const std::string& path, const nlohmann::json& data) {
        std::unique_ptr<Carrier> c = make();
        // The path is stored before configure runs, so an override can already read it. Problems
        // in the data are reported, but the carrier is still returned with whatever could be
        // applied.
        c->assetpath = path;
        std::vector<std::string> problems;
        c->configure(data, problems);
        eng::assets().report_problems(path, problems);
        return std::unique_ptr<eng::Node>(std::move(c));
    });
}

void register_carrier_classes() {
    register_carrier_class<LinearProjectile>("LinearProjectile");
    register_carrier_class<TickingLinearProjectile>("TickingLinearProjectile");
    register_carrier_class<BoomerangProjectile>("BoomerangProjectile");
    register_carrier_class<ParabolicProjectile>("ParabolicProjectile");
    register_carrier_class<TimedProjectile>("TimedProjectile");
    register_carrier_class<SeekingProjectile>("SeekingProjectile");
    register_carrier_class<StaticDOTProjectile>("StaticDOTProjectile");
    register_carrier_class<GroundProjectile>("GroundProjectile");
}

std::unique_ptr<Carrier> make_carrier(const std::string& path) {
    std::string error;
    auto node = eng::assets().instance(path, &error);
    if (!node) {
        // The loader's own message is preferred, and the general one fills in when it gave none.
        eng::log_warn(error.empty() ? path + ": no such prefab" : error);
        return nullptr;
    }
    if (!dynamic_cast<Carrier*>(node.get())) {
        eng::log_warn(path + ": the prefab is not a damage carrier");
        return nullptr;
    }
    // Ownership is released only after the type test has passed; on the failing path above, node
    // still owns the object and destroys it.
    return std::unique_ptr<Carrier>(static_cast<Carrier*>(node.release()));
}

void warn_carrier_kind(const std::string& path, const char* wanted) {
    eng::log_warn(path + ": the prefab is not a " + wanted);
}

}  // namespace vethrim
