// Carriers that sit on the floor: they drop from their given point onto the
// ground below it, or remove themselves when there is none.
#pragma once
#include "game/carriers/Carrier.h"

namespace vethrim {

class GroundCarrier : public Carrier {
public:
    using Carrier::Carrier;

    // How far below its point a carrier looks for ground (the `GroundCheck` probe).
    double groundcheckdistance = 1500;

    void list_fields(std::vector<CarrierField>& out) override;

protected:
    // Moves to the ground below the world point; false (and removed at the end
    // of the frame) when there is none.
    bool Snap_To_Ground(eng::Vec2 point);
};

}  // namespace vethrim
