// Edits of a packaged text block: the import places floating objects only after its stories are
// packaged, because only then are their anchors known. Each edit lays the block out afresh, grows
// the buffer once, moves the bytes behind each edit point and keeps every position, count, end
// offset and optional section consistent. A block whose layout fails is left unchanged; the
// layout raises its own code.
#pragma once

#include <cstdint>
#include <span>

#include "core/memory/byte_buffer.h"
#include "core/string_pool.h"
#include "hostdoc/story/text_block.h"

namespace flt {

// Inserts the object character at `position` (1-based; beyond the terminator means at the
// terminator) and a zero-filled short-form record of `recordSize` bytes, header included, whose
// payload length is already set. Names the record in SECTION_OBJECT_NAMES when the block has the
// section or the record has a name or a transparency. Anchored shapes of the piece behind the
// position move with the text. A block that would exceed HOST_MAX_BLOCK_CHARACTERS, or a record
// smaller than its header, raise ERR_GENERIC. Answers the record's bytes, valid until the
// buffer is next resized.
std::span<uint8_t> InsertObjectIntoTextBlock(CFTXTB& piece, uint32_t recordSize, uint32_t position, uint16_t blockName,
                                             uint32_t opacity);

// Room for one more long-form record (header and payload, zero-filled) at the end of
// SECTION_LONG_OBJECTS, which is created when absent. Empty for a size no larger than the header.
// A section already holding HOST_MAX_LONG_OBJECTS records raises ERR_GENERIC.
std::span<uint8_t> InsertTextBlockRecordSpace(CByteBuffer& block, uint32_t recordSize);

// Finds or adds name `nameIndex` of the document's pool in the block string list and replaces
// the index by the block's own (0 when the index is 0 or beyond the pool). True when the block
// changed.
bool MapNameIntoTextBlock(CByteBuffer& block, const CStringPool& documentNames, uint32_t& nameIndex);

// Finds or adds every string of the block string list into the pool, in list order; answers the
// pool's count.
uint32_t ReadTextBlockStringList(const CByteBuffer& block, CStringPool& pool);

// Makes the block string list hold exactly the pool's strings in pool order; an empty pool
// removes the section.
void RewriteTextBlockStringList(CByteBuffer& block, const CStringPool& pool);

// Moves the cells of `count` tables (table header and cells, as they lie) for one character
// inserted at `position`.
void ShiftPositionsForInsert(std::span<uint8_t> tables, uint32_t count, uint16_t position);

}  // namespace flt
