// The screens a stage shows its player: the HUD with the hero's panel and the
// touch controls, made a part of the stage and listening to the director's events.
#pragma once

namespace vethrim {

class WorldMaster;

void attach_play_screens(WorldMaster& stage);

}  // namespace vethrim
