// The order of the floating objects of a story: every shape of the story's packaged blocks,
// groups followed by their descendants, renumbered into the host's z-order, in which the objects
// behind the text that the text flows round come first, those it does not flow round below
// zero, and the objects in front of the text after them.
#pragma once

#include <vector>

#include "hostdoc/story/text_block.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// The shapes of the blocks' shape lists that are not dropped, in order, each group followed by
// its descendants depth first. Walks without recursion.
std::vector<CFIShape*> CollectShapes(const TextBlockList& blocks);

// Gives every shape that becomes a host object of its own its new z-order, and the wrap that
// the host gives the descendants of a group; answers the shapes renumbered, in list order.
std::vector<CFIShape*> CollectAnchoredObjects(const TextBlockList& blocks);

// Placed in the text as a character: an inline root, or an object placed inline.
inline bool IsInlineShape(const CFIShape& shape) { return shape.state.inlineRoot || shape.state.placedInline; }

}  // namespace flt::imp
