// A short flash where a shot lands: a star that swells and fades, with a
// spray of sparks thrown back toward the shooter. It removes itself.
#pragma once
#include "engine/anim/Tween.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class ImpactFlash : public eng::Node {
public:
    ImpactFlash();

    double duration = 0.18;
    eng::Sprite* sprite = nullptr;
    eng::ParticleEmitter* sparks = nullptr;
    eng::Tween* tween = nullptr;

    // Mirrored when the shot came from the right (the hit lies left of the shooter).
    void Set_Mirrored(bool mirrored);
    void configure(const nlohmann::json& data);

    void _ready() override;
};

}  // namespace vethrim
