// Teaches the asset registry the prop prefabs: chests, the dust pile, the
// world item, the item-disappear effect and the standing props.
#pragma once

namespace vethrim {

void register_prop_classes();

}  // namespace vethrim
