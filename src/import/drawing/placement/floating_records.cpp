/*
 * Writes the long-form record of a floating shape into an already packaged text block.
 * WriteShapePictures measures the payload, maps the object's name into the block, takes the header
 * from FloatingHeader and only then opens room for both parts. The shape's position, wrap, anchor
 * flags and z-order are copied as they stand, so they must be final before the call.
 */
#include "import/drawing/placement/floating_records.h"

#include <algorithm>

#include "core/values/narrow.h"
#include "hostdoc/edit/text_block_edit.h"

namespace flt::imp {
namespace {

constexpr uint16_t FULL_SCALE = 100;

int32_t Clamp32(int64_t value) noexcept { return NarrowClamped<int32_t>(value); }

// The anchor as a position of the block, within its text and terminator.
uint16_t BlockAnchor(const CFIShape& shape, const CFTXTB& block) {
    const size_t characters = block.End() - block.Start();
    // The comparison keeps the unsigned subtraction from wrapping. In a block from 10 to 30,
    // anchor 15 gives 5, anchor 10 or less gives 1, and anchor 40 is held to 21, the terminator.
    const size_t local =
        shape.placement.anchorPosition > block.Start() ? shape.placement.anchorPosition - block.Start() : 1;
    return NarrowChecked<uint16_t>(std::clamp<size_t>(local, 1, characters + 1));
}

}  // namespace

uint16_t LongRecordWrap(HostWrap wrap) noexcept {
    switch (wrap) {
    case HostWrap::topAndBottom: return HOST_WRAP_TOP_BOTTOM;
    case HostWrap::none: return HOST_WRAP_NONE;
    default: return HOST_WRAP_AROUND;
    }
}

FH_LONG_OBJECT_HEADER FloatingHeader(const CFIShape& shape, const CFTXTB& block, uint16_t blockName) {
    FH_LONG_OBJECT_HEADER header{};
    header.wrap = LongRecordWrap(shape.placement.wrap);
    header.anchor = BlockAnchor(shape, block);
    // The record starts at the outer edge of the wrap distance: a shape at 1000 with a left
    // distance of 100 gets x = 900.
    header.x = Clamp32(int64_t{shape.placement.absolutePosition[0]} - shape.placement.wrapDistances.left);
    header.y = Clamp32(int64_t{shape.placement.absolutePosition[1]} - shape.placement.wrapDistances.top);
    header.width = shape.frame.Width();
    header.height = shape.frame.Height();
    header.scaleX = FULL_SCALE;
    header.scaleY = FULL_SCALE;
    // Only the alignment bits pass, so no other anchor flag can reach the header.
    header.flags = static_cast<uint16_t>(shape.placement.anchorFlags &
                                         (OBJECT_ANCHOR_LEFT | OBJECT_ANCHOR_RIGHT | OBJECT_ANCHOR_CENTER));
    // A negative z-order puts only unwrapped objects behind the text; the flag says it for all.
    if (shape.state.behindText) header.flags |= OBJECT_BEHIND_TEXT;
    header.wrapDistance[WRAP_SIDE_LEFT] = HostExtent(shape.placement.wrapDistances.left);
    header.wrapDistance[WRAP_SIDE_TOP] = HostExtent(shape.placement.wrapDistances.top);
    header.wrapDistance[WRAP_SIDE_RIGHT] = HostExtent(shape.placement.wrapDistances.right);
    header.wrapDistance[WRAP_SIDE_BOTTOM] = HostExtent(shape.placement.wrapDistances.bottom);
    header.name = blockName;
    header.zOrder = shape.placement.zOrder;
    // A negative opacity would turn into a huge unsigned number, so it is raised to 0 first.
    header.transparency = TransparencyOf(static_cast<uint32_t>(std::max(shape.opacity, 0)));
    return header;
}

bool WriteShapePictures(CFIShape& shape, CFTXTB& block, const CStringPool& names, CObjectRecordWriter& writer) {
    if (!shape.object) return false;
    CFObj& record = *shape.object;
    record.width = shape.frame.Width();
    record.height = shape.frame.Height();
    const uint64_t payload = ObjectPayloadLength(record);
    // Leaving here, before the name is mapped, keeps the block unchanged for an object with
    // nothing to write.
    if (payload == 0) return false;
    CRecordSizeSum size;
    size.Add(LONG_OBJECT_HEADER_SIZE);
    size.Add(payload);

    uint32_t name = record.nameIndex != 0 ? record.nameIndex : shape.nameIndex;
    // Goes in as an index into the pool and comes back as the block's own name, which must fit 16
    // bits.
    MapNameIntoTextBlock(block.Bytes(), names, name);
    FH_LONG_OBJECT_HEADER header = FloatingHeader(shape, block, NarrowChecked<uint16_t>(name));
    CObjectRecordWriter::CompleteLongHeader(header, record, static_cast<uint32_t>(payload));

    // The span points into the block, so nothing may resize the block until the payload is
    // written.
    const std::span<uint8_t> room = InsertTextBlockRecordSpace(block.Bytes(), size.Total());
    CHostWriter out(room);
    out.Write(header);
    writer.WritePayload(out, record);
    record.ResetPictureRecord();
    record.kind = OBJECT_KIND_NONE;  // written: nothing is left to write twice
    return true;
}

}  // namespace flt::imp
