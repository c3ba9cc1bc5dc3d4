/*
 * Ties each item effect type to the name it is registered under. The two need not match:
 * ThrownShuriken goes in as "Shuriken", the node name its constructor also uses.
 */
#include "game/world/item_effects/ItemEffects.h"

namespace vethrim {

void register_item_effect_classes() {
    register_carrier_class<Lightning>("Lightning");
    register_carrier_class<Laser>("Laser");
    register_carrier_class<CrowTotem>("CrowTotem");
    register_carrier_class<FallingStar>("FallingStar");
    register_carrier_class<ThrownShuriken>("Shuriken");
    register_carrier_class<PowderBlast>("PowderBlast");
    register_carrier_class<FlameLash>("FlameLash");
    register_carrier_class<Spirit>("Spirit");
    register_carrier_class<DeathExplosion>("DeathExplosion");
}

}  // namespace vethrim
