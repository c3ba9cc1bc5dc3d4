// A showcase of everything the painter draws: drifting backdrop layers,
// terrain, placeholder sprites of every shape (one mirrored, one animated),
// English and Russian text, rich text with an inline picture, a light,
// lines, circles and a stage tint. Shown by the program's demo option.
#pragma once
#include <memory>

#include "engine/core/Node.h"

namespace vethrim {

std::unique_ptr<eng::Node> make_demo_scene();

}  // namespace vethrim
