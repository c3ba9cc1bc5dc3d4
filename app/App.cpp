#include "app/App.h"

#include "engine/core/SceneTree.h"

namespace vethrim {

int run_app(int, char**) {
    eng::SceneTree tree;
    for (int i = 0; i < 10; ++i) tree.run_fixed_frame();
    return 0;
}

}  // namespace vethrim
