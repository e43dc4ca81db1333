// Text blocks for the tests of the block layout, which state how many records a block counts
// rather than the records themselves: the records are zero-filled unless given, and the count
// header is sized here. Blocks made of real records come from support/host_block_builder.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "support/host_block_builder.h"

namespace flt::test {

// A text block with zero-filled records unless given. Optional sections are raw bytes by flag,
// count words included, and are flagged when given.
struct TextBlockSpec {
    std::u16string text;  // without terminator
    bool wide = true;
    uint16_t runs = 1, charFormats = 1, paraEntries = 1, paraFormats = 1;
    Bytes shortObjects;  // c5 records, counted by shortObjectCount
    uint16_t shortObjectCount = 0;
    Bytes inlineTables;
    uint16_t inlineTableCount = 0;
    uint16_t cellFormats = 0;
    Bytes attributes;
    uint16_t attributeCount = 0;
    std::map<uint16_t, Bytes> sections;

    Bytes Build() const {
        CByteWriter rest;
        rest.Zeros(size_t{runs} * sizeof(FH_RUN_FIXED))
            .Zeros(size_t{charFormats} * CHAR_FORMAT_FIXED_SIZE)
            .Zeros(size_t{paraEntries} * sizeof(FH_PARA_ENTRY_FIXED))
            .Zeros(size_t{paraFormats} * PARA_FORMAT_FIXED_SIZE)
            .Append(shortObjects)
            .Append(inlineTables)
            .Zeros(size_t{cellFormats} * CELL_FORMAT_FIXED_SIZE)
            .Append(attributes);
        uint16_t flags = 0;
        for (const auto& [flag, bytes] : sections) {
            flags = static_cast<uint16_t>(flags | flag);
            rest.Append(bytes);
        }
        CByteWriter block;
        block.U32(static_cast<uint32_t>(text.size()) | (wide ? HOST_TEXT_UTF16 << 16 : 0u));
        for (char16_t unit : text) wide ? block.U16(unit) : block.U8(static_cast<uint8_t>(unit));
        wide ? block.U16(0) : block.U8(0);
        FH_COUNT_HEADER counts{};
        counts.endOffset = static_cast<uint32_t>(COUNT_HEADER_REST + rest.Size());
        counts.runCount = runs;
        counts.charFormatCount = charFormats;
        counts.paraEntryCount = paraEntries;
        counts.paraFormatCount = paraFormats;
        counts.shortObjectCount = shortObjectCount;
        counts.inlineTableCount = inlineTableCount;
        counts.cellFormatCount = cellFormats;
        counts.attributeEntryCount = attributeCount;
        counts.sections = flags;
        block.Put(counts).Append(rest.Get());
        return block.Take();
    }
};

inline Bytes TextBlock(std::u16string text) {
    TextBlockSpec spec;
    spec.text = std::move(text);
    return spec.Build();
}

inline Bytes SectionRangesSection(std::initializer_list<FH_SECTION_RANGE> ranges) {
    CByteWriter sink;
    sink.U16(static_cast<uint16_t>(ranges.size()));
    for (const FH_SECTION_RANGE& range : ranges) sink.Put(range);
    return sink.Take();
}

inline FH_SECTION_RANGE Range(uint16_t section, uint16_t start, uint16_t end) {
    FH_SECTION_RANGE range{};
    range.sectionFormat = section;
    range.start = start;
    range.end = end;
    return range;
}

// The code of the CError that f raises, ERR_NONE when it raises none.
template <typename F>
int32_t CodeOf(F&& f) {
    try {
        f();
    } catch (const err::CError& error) {
        return error.Code();
    }
    return err::ERR_NONE;
}

}  // namespace flt::test
