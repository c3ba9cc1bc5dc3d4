// The carrier classes prefabs name, and the one way spawners create a carrier:
// from its prefab, added to the world before its set-up runs.
#pragma once
#include <memory>
#include <string>

#include "game/carriers/Carrier.h"

namespace eng {
class Node;
}

namespace vethrim {

// LinearProjectile, TickingLinearProjectile, BoomerangProjectile, ParabolicProjectile,
// TimedProjectile, SeekingProjectile, StaticDOTProjectile, GroundProjectile.
void register_carrier_classes();

// Registers a carrier kind under `name`: prefabs of that class are built from
// their data, each problem with the data warned about with the prefab's path.
void register_carrier_factory(const char* name, std::unique_ptr<Carrier> (*make)());
template <class Kind>
void register_carrier_class(const char* name) {
    register_carrier_factory(name, [] { return std::unique_ptr<Carrier>(std::make_unique<Kind>()); });
}

// A carrier built from its prefab, or null with one warning naming the path.
std::unique_ptr<Carrier> make_carrier(const std::string& path);
void warn_carrier_kind(const std::string& path, const char* wanted);

// Creates the prefab's carrier and adds it to `world`, so its creation has run
// when the caller then calls its set-up. Null when the world is gone or the
// prefab does not hold that kind.
template <class Kind>
Kind* spawn_carrier(eng::Node* world, const std::string& path, const char* kind_name) {
    if (!world) return nullptr;
    auto carrier = make_carrier(path);
    auto* kind = dynamic_cast<Kind*>(carrier.get());
    if (!kind) {
        if (carrier) warn_carrier_kind(path, kind_name);
        return nullptr;
    }
    world->add_child(std::move(carrier));
    return kind;
}

}  // namespace vethrim
