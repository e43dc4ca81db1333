// The frame of a DrawingML drawing in host terms: where a wp:anchor or wp:inline puts the
// shape, how the text wraps round it, its size, identity, name, locks and link, and the same
// identity rules for the non-visual properties of shapes and groups.
#pragma once

#include <cstdint>

#include "core/string_pool.h"
#include "hostdoc/objects/object_records.h"
#include "import/drawing/model/anchor.h"
#include "import/drawing/model/shape.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// What the host's 16-bit size and distance fields can hold; larger values are clamped.
inline constexpr int32_t HOST_MAX_EXTENT = HOST_OBJECT_MAX_EXTENT;

int32_t EmuToHostTwips(int64_t emu);
// A size or distance for a 16-bit field: 0 .. HOST_MAX_EXTENT.
int32_t ClampHostExtent(int64_t twips);

void ApplyAnchorFrame(CFIShape& shape, const ooxml::CAnchor& anchor, CStringPool& names);
void ApplyInlineFrame(CFIShape& shape, const ooxml::CInline& frame, CStringPool& names);
// False when the shape has no object record or is dropped.
bool ApplyShapeFrame(CFIShape& shape, const ooxml::CWordprocessingShape& model, CStringPool& names);
bool ApplyGroupFrame(CFIShape& shape, const ooxml::CWordprocessingGroup& model, CStringPool& names);

// Identity from docPr or cNvPr: id, name and link. A name the ignore rule accepts drops the
// shape (false). The generated-id prefix is stripped; an empty rest gives no name.
bool ApplyDrawingIdentity(CFIShape& shape, const ooxml::CNonVisualDrawingProps& props, CStringPool& names);
void ApplyLocks(CFIShape& shape, bool noMove, bool noResize);

}  // namespace flt::imp
