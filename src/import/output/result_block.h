// The host document block that the import hands to the host: the result header, the main
// story's text blocks back to back, the reserved word, the document data, and the section-format
// records with their count.
#pragma once

#include <span>

#include "core/memory/global_mem.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/sections/section_format.h"
#include "hostdoc/story/text_block.h"

namespace flt::imp {

struct RESULT_BLOCK_CONTENT {
    const TextBlockList& textBlocks;  // the main story's, in order
    const CDocData& documentData;
    std::span<const SectionFormatSource> sections;
};

// Writes the block into one movable global memory block, which `out` holds unlocked. No text
// block, more text blocks or sections than the header and the tail count, and a text block whose
// bytes do not hold together as one block, are internal errors (code 9); std::bad_alloc when the
// block cannot be had. Answers the bytes written; a text frame's nested document is such a block
// without sections.
size_t WriteResultBlock(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out);

}  // namespace flt::imp
