// A hero drawn from a picture sheet poses in its own frames: the stand-in's
// lean, squash and drawn-on gear give way, while the effects stay.
#pragma once
#include <initializer_list>

#include "engine/render/Nodes2D.h"

namespace vethrim {

inline void pose_from_sheet(eng::Sprite& body, std::initializer_list<eng::Sprite*> gear) {
    body.stretch = {1, 1};
    body.rotation = 0;
    for (eng::Sprite* g : gear)
        if (g) g->visible = false;
}

}  // namespace vethrim
