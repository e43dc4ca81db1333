// The host document block that the import hands to the host: the result header, the main
// story's text blocks back to back, the reserved word, the document data, and the section-format
// records with their count.
#pragma once

#include <cstdint>
#include <functional>

#include "core/memory/global_mem.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/story/text_block.h"

namespace flt::imp {

// The section-format records, written by their owner once the block is laid out.
struct SECTION_RECORDS {
    uint16_t count = 0;
    uint64_t bytes = 0;
    std::function<void(CHostWriter&)> write;  // may be empty without records
};

struct RESULT_BLOCK_CONTENT {
    const TextBlockList& textBlocks;  // the main story's, in order
    const CDocData& documentData;
    const SECTION_RECORDS& sections;
};

// Writes the block into one movable global memory block, which `out` holds unlocked. No text
// block or more than the header counts, a text block whose bytes do not hold together as one
// block, and section records other than their size announced, are internal errors (code 9);
// std::bad_alloc when the block cannot be had.
void WriteResultBlock(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out);

}  // namespace flt::imp
