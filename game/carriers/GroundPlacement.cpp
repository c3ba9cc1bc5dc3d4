/*
 * Places a carrier on the floor below a point, or retires it when there is none within
 * groundcheckdistance.
 */
#include "game/carriers/GroundPlacement.h"

namespace vethrim {

void GroundCarrier::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"groundcheckdistance", &groundcheckdistance});
}

bool GroundCarrier::Snap_To_Ground(eng::Vec2 point) {
    set_global_position(point);
    auto ground = ground_below(point, float(groundcheckdistance));
    if (!ground) {
        // Removal waits for the end of the frame, so the carrier is made harmless at once.
        live = false;
        HitArea->set_disabled(true);
        queue_free();
        return false;
    }
    set_global_position({point.x, *ground});
    return true;
}

}  // namespace vethrim
