// Writes the records of a story piece as one host text block, sized in advance and allocated
// once: text, count header, fixed arrays, object records, cell-format parts, attribute entries,
// then the optional sections in the order of their flags.
#pragma once

#include <cstdint>
#include <span>

#include "core/memory/byte_buffer.h"
#include "core/string_pool.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/story/story_builder.h"

namespace flt {

// What a block takes from outside its piece.
struct TextBlockContext {
    uint16_t sections = HOST_DEFAULT_SECTIONS;  // the optional sections the import asks for
    const CStringPool& names;                   // list texts and fonts, object names
    const CStringPool& bookmarkNames;
    std::span<const FH_SECTION_RANGE> sectionRanges;  // main story only
};

// The piece must be terminated, hold at most HOST_MAX_BLOCK_CHARACTERS characters, and have at
// least one run, character format, paragraph entry and paragraph format; its pools must hold no
// unused format. Anything else, or a count or index beyond 16 bits, fails with code 9.
CByteBuffer WriteTextBlock(const CStoryBuilder& piece, const TextBlockContext& context);

}  // namespace flt
