/*
 * Builds a dust pile, prices it once when it enters the world, and on use pays that price out and
 * shuts its visuals down.
 */
#include "game/world/props/AzulDustPile.h"

#include <cmath>

#include "game/GameVariables.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

AzulDustPile::AzulDustPile() : InteractableProp("AzulDustPile") {
    sprite->set_name("Dust");
    sprite->shape = eng::PlaceholderShape::Triangle;
    sprite->size = {56, 28};
    sprite->offset = {0, -14};
    sprite->base_color = eng::Color::from_hex("#3f8cff");
    sprite->outline = eng::Color::from_hex("#a8d0ff");
    glow->color = eng::Color::from_hex("#4aa8ff");
    Ambient = make_child<eng::ParticleEmitter>("Ambient");
    Ambient->position = {0, -14};
    Ambient->amount = 6;
    Ambient->lifetime = 1.2;
    Ambient->speed_min = 10;
    Ambient->speed_max = 30;
    Ambient->gravity = {0, -20};
    Ambient->size_start = 4;
    Ambient->color_start = eng::Color::from_hex("#8cc4ff");
    Ambient->color_end = eng::Color::from_hex("#8cc4ff").with_alpha(0);
    Ambient->emission_box = {24, 4};
    PickupSound = make_child<SoundNode>("PickupSound", "AUDIO/DustPickup", eng::SoundKind::Pickup);
    PickupSound->placed = true;
}

// Scales the first tier's base cost by difficulty and stage, each stage after the first adding a
// quarter. A base cost of 25 at difficulty 1 in stage 2 gives 25 * 0.3 * 1.25 = 9.375, floored to
// 9.
int AzulDustPile::dust_value() {
    const auto& gv = game_variables();
    return int(std::floor(gv.tierbasecost[0] * gv.difficulty * 0.3 * ((gv.stage - 1) * 0.25 + 1)));
}

void AzulDustPile::Set_Dust() {
    value = dust_value();
    Set_Prompts("COLLECT", "COLLECT");
}

void AzulDustPile::_ready() {
    InteractableProp::_ready();
    Set_Dust();
}

// Without a world no money is paid, but the pile still goes dark. It is hidden rather than freed
// here, because PickupSound is its child.
void AzulDustPile::Add_Dust() {
    if (WorldMaster* w = world()) w->Update_Money(value);
    sprite->visible = false;
    Ambient->emitting = false;
    Stop_Reacting();
    PickupSound->play();
}

}  // namespace vethrim
