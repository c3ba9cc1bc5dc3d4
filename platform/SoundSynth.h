// Short sounds made up on the spot for sounds whose asset has no file, one
// recognisable shape per kind: a thump for a hit, a rising chirp for a jump,
// a bright two-note ping for a pick-up, an arpeggio for a level-up, a soft
// blip for the menu. Other kinds have no sound.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"

namespace plat {

// Interleaved signed 16-bit stereo at `rate` samples per second; empty for Other.
std::vector<int16_t> synthesize(eng::SoundKind kind, int rate, float pitch = 1);

}  // namespace plat
