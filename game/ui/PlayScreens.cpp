#include "game/ui/PlayScreens.h"

#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

void attach_play_screens(WorldMaster& stage) {
    stage.hud = stage.make_child<HUD>();
    stage.hud->Listen_To(stage);
}

}  // namespace vethrim
