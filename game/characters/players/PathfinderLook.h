// The Pathfinder's placeholder look: a green hood, a quiver on the back and a
// bow held out front that draws before each shot and glows for the energy
// arrow, a tucked hop, and a burst of leaves where the vault lands.
#pragma once
#include "game/characters/players/HeroLook.h"

namespace vethrim {

class PathfinderLook : public HeroLook {
public:
    PathfinderLook();

    eng::Sprite* Hood = nullptr;
    eng::Sprite* Quiver = nullptr;
    eng::Sprite* Bow = nullptr;
    eng::Sprite* String = nullptr;
    eng::Sprite* Glow = nullptr;
    eng::ParticleEmitter* VaultBurst = nullptr;
    eng::ParticleEmitter* HopTrail = nullptr;

    // The bow snaps after a shot; `charged` for the energy arrow and the barrage.
    void Loose(bool charged);
    // Leaves scatter where the vault lands.
    void Vault();


private:
    void Pose(const Moment& m, double dt) override;
    double snap_ = 0;
    bool charged_ = false;
    bool loosed_ = false;
};

}  // namespace vethrim
