// The host records of floating objects, added to the packaged block of their anchor once their
// place is known: a long-form header filled from the shape, then the object's payload.
#pragma once

#include "core/string_pool.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/story/text_block.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// The wrap of a long-form record for a shape's wrap.
uint16_t LongRecordWrap(HostWrap wrap) noexcept;

// The long header of a floating shape: wrap, anchor (its position in the block), frame less the
// left and top wrap distances, scales 100, anchor flags, distances, name, z-order, transparency.
FH_LONG_OBJECT_HEADER FloatingHeader(const CFIShape& shape, const CFTXTB& block, uint16_t blockName);

// Writes the record of the shape's queued object into the block and resets the object; false
// when the shape has no object or the object no payload. The object is named by its own name,
// else by the shape's (indexes into `names`).
bool WriteShapePictures(CFIShape& shape, CFTXTB& block, const CStringPool& names, CObjectRecordWriter& writer);

}  // namespace flt::imp
