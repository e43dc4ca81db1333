/*
 * Packs the text of a text box and the frame's own document data into one nested document, lets
 * the measurer settle the frame's size, and writes the result into a text block. BuildTextFrame
 * sets the order: the look goes into the document data before that data is serialised, and
 * measuring comes before the record is written, because the record's header carries the measured
 * size. A frame placed as a character gets the short header and a position in the text, while
 * another frame gets the long header in space reserved among the block's records.
 */
#include "import/drawing/frames/text_frame.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/error.h"
#include "core/memory/global_mem.h"
#include "core/values/narrow.h"
#include "hostdoc/edit/text_block_edit.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/objects/object_records.h"
#include "import/drawing/placement/floating_records.h"
#include "import/output/result_block.h"

namespace flt::imp {
namespace {

constexpr uint16_t FULL_SCALE = 100;
constexpr uint32_t MAX_FRAME_COLOR = 0xFFFFFF;  // a COLORREF; above it no colour is set

// Only the first block is looked at: a list whose first block is missing or has no bytes counts as
// empty, whatever follows it.
bool IsEmptyBlock(const TextBlockList& content) {
    return content.empty() || content.front() == nullptr || content.front()->Bytes().Size() == 0;
}

uint16_t LockFlags(const CFIShape& shape) {
    uint16_t flags = 0;
    if (shape.state.lockedMove) flags |= OBJECT_LOCKED_MOVE;
    if (shape.state.lockedResize) flags |= OBJECT_LOCKED_SIZE;
    return flags;
}

// A negative opacity becomes 0 before the cast, since -1 would otherwise turn into 4294967295.
uint32_t OpacityOf(const CFIShape& shape) { return static_cast<uint32_t>(std::max(shape.opacity, 0)); }

// The anchor as a position of the block, within its text and its terminator.
uint32_t BlockPosition(const CFIShape& shape, const CFTXTB& block) {
    // Positions in the block count from 1. For a block from 100 to 150, an anchor at 120 gives 20,
    // one at or before 100 gives 1, and one at 200 is held at 51, the place of the terminator.
    const size_t local =
        shape.placement.anchorPosition > block.Start() ? shape.placement.anchorPosition - block.Start() : 1;
    return NarrowClamped<uint32_t>(std::min(local, block.End() - block.Start() + 1));
}

}  // namespace

bool IsInlineTextFrame(const CFIShape& shape) {
    return shape.depth == 1 && (shape.state.inlineRoot || shape.state.placedInline);
}

void CTextFrameBuilder::CreateFrameDocData(CFIShape& shape) const {
    if (!shape.frameDocData) shape.frameDocData = std::make_shared<CDocData>();
    CDocData* data = shape.frameDocData.get();
    data->SetBlob(m_context.document.StyleSheet());
    // As for the document's own list, a pool beyond the count fields is left out.
    const CStringPool& strings = m_context.strings;
    // The pool goes in whole or not at all: 65535 strings still pass, 65536 do not.
    if (strings.Count() <= std::numeric_limits<uint16_t>::max() &&
        strings.ByteSize() <= std::numeric_limits<uint32_t>::max()) {
        data->SetStrings(strings);
    }
}

// In a frame's document data the margins are its insets, the page colour its fill and the
// border its line.
void CTextFrameBuilder::TakeFrameLook(CFIShape& shape) const {
    CreateFrameDocData(shape);
    CDocData& data = *shape.frameDocData;
    data.SetMargins(shape.textInsets.left, shape.textInsets.top, shape.textInsets.right, shape.textInsets.bottom);
    data.SetPageColor(shape.fillColor <= MAX_FRAME_COLOR ? shape.fillColor : NO_FILL_COLOR);
    // The shape can hold a line width although it is not stroked, so the border is written as 0
    // then.
    data.SetBorderWidth(shape.state.stroked ? HostExtent(shape.lineWidth) : uint16_t{0});
}

bool CTextFrameBuilder::BuildTextFrame(CFIShape& shape, CFTXTB& block) {
    // Done before the test for text, so a shape without text still leaves with its document data
    // filled in.
    TakeFrameLook(shape);
    if (IsEmptyBlock(shape.textContent)) {
        shape.textContent.clear();
        return false;
    }
    uint32_t name = shape.nameIndex;
    // Index 0 means the shape has no name. The mapping works on a local copy, so the shape keeps
    // its index into the document's names.
    if (name != 0) {
        MapNameIntoTextBlock(block.Bytes(), m_context.objectNames, name);
        shape.state.frameNameListed = true;
    }
    CGlobalMem document;
    const size_t size = WriteResultBlock(RESULT_BLOCK_CONTENT{shape.textContent, *shape.frameDocData, {}}, document);
    // Must come before either record is written: WriteInlineTextFrame copies the width and height
    // from the frame as it stands after measuring.
    m_context.measurer.MeasureTextFrame(shape, document.Handle());
    if (!shape.state.filled) shape.opacity = 0;

    // The span only views the memory held by `document`, which therefore has to live until the
    // record is written.
    const auto* bytes = static_cast<const uint8_t*>(document.GetPointer());
    const std::span<const uint8_t> content(bytes, size);
    const uint16_t blockName = NarrowChecked<uint16_t>(name);
    bool floating = false;
    if (IsInlineTextFrame(shape)) {
        WriteInlineTextFrame(shape, block, content, blockName);
    } else {
        floating = WriteFloatingTextFrame(shape, block, content, blockName);
    }
    // The text goes even when no room was found for a floating record, so a frame cannot be built
    // a second time from the same shape.
    shape.textContent.clear();
    return floating;
}

void CTextFrameBuilder::WriteInlineTextFrame(CFIShape& shape, CFTXTB& block, std::span<const uint8_t> content,
                                             uint16_t blockName) const {
    CRecordSizeSum size;
    size.Add(SHORT_OBJECT_HEADER_SIZE);
    size.Add(content.size());
    FH_SHORT_OBJECT_HEADER header{};
    header.kind = OBJECT_TEXT_FRAME;
    header.flags = LockFlags(shape);
    header.scaleX = FULL_SCALE;
    header.scaleY = FULL_SCALE;
    header.width = HostExtent(shape.frame.Width());
    header.height = HostExtent(shape.frame.Height());
    header.payloadLength = static_cast<uint32_t>(content.size());

    // Bookmarks are shifted by the anchor's position in the story, while the insertion below takes
    // a position counted within the block.
    if (m_storyBookmarks != nullptr) {
        m_storyBookmarks->ShiftBookmarksForInsert(NarrowClamped<uint32_t>(shape.placement.anchorPosition));
    }
    const std::span<uint8_t> record =
        InsertObjectIntoTextBlock(block, size.Total(), BlockPosition(shape, block), blockName, OpacityOf(shape));
    CHostWriter out(record);
    out.Write(header);
    out.WriteBytes(content);
    shape.state.frameWrittenInline = true;
}

// When the block has no room for one more floating record, the frame is left out.
bool CTextFrameBuilder::WriteFloatingTextFrame(CFIShape& shape, CFTXTB& block, std::span<const uint8_t> content,
                                               uint16_t blockName) const {
    CRecordSizeSum size;
    size.Add(LONG_OBJECT_HEADER_SIZE);
    size.Add(content.size());
    FH_LONG_OBJECT_HEADER header = FloatingHeader(shape, block, blockName);
    header.kind = OBJECT_TEXT_FRAME;
    // Added to the flags FloatingHeader has set, where the inline header starts from zero and can
    // simply be assigned.
    header.flags |= LockFlags(shape);
    header.payloadLength = static_cast<uint32_t>(content.size());
    const std::span<uint8_t> room = InsertTextBlockRecordSpace(block.Bytes(), size.Total());
    if (room.empty()) return false;
    CHostWriter out(room);
    out.Write(header);
    out.WriteBytes(content);
    return true;
}

}  // namespace flt::imp
