/*
 * Builds the stage's HUD before the touch controls, which become its children and receive its
 * PlayerUI, and has both listen to the stage.
 */
#include "game/ui/PlayScreens.h"

#include "game/ui/HUD.h"
#include "game/ui/TouchControls.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

void attach_play_screens(WorldMaster& stage) {
    stage.hud = stage.make_child<HUD>();
    stage.hud->Listen_To(stage);
    stage.hud->Touch = stage.hud->make_child<TouchControls>(stage.hud->PlayerUI);
    stage.hud->Touch->Listen_To(stage);
}

}  // namespace vethrim
