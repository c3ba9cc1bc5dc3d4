// Pad mappings a player adds for pads SDL does not know: the community's
// gamecontrollerdb.txt, one mapping a line, read besides SDL's own.
#pragma once
#include <string>

namespace plat {

// Adds the mappings in `path` if the file is there; says how many it took,
// or what was wrong. Returns the number of mappings added or changed
// (0 for no file), -1 when the file is there but cannot be read.
int load_controller_mappings(const std::string& path);

}  // namespace plat
