// The host document block that the import hands to the host: the result header, the main
// story's text blocks back to back, the reserved word, the document data, and the section-format
// records with their count.
#pragma once

#include <cstdint>
#include <span>

#include "core/memory/global_mem.h"

namespace flt::imp {

struct RESULT_BLOCK_CONTENT {
    uint16_t version = 0;
    std::span<const std::span<const uint8_t>> textBlocks;  // in story order, at least one
    std::span<const uint8_t> documentData;  // as serialised: its u32 size, then the record
    uint16_t sectionCount = 0;
    std::span<const uint8_t> sectionRecords;
};

// Writes the block into one movable global memory block, which `out` holds unlocked. A text
// block whose bytes disagree with the sizes its own headers give, no text block at all or more
// than the header counts, and section records without a count or a count without records are
// internal errors (code 9); std::bad_alloc when the block cannot be had.
void WriteResultBlock(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out);

}  // namespace flt::imp
