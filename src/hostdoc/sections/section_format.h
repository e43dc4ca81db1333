// Section-format records, one per document section, behind the document data in the document
// tail: page values, header and footer distances, flags, columns, page border and the section's
// header and footer stories as complete text blocks. The import writes them, the export decodes
// them; both follow the layout in docs/host-format.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/sections/story_kinds.h"

namespace flt {

// What the import hands over for one section.
struct SectionStorySource {
    std::span<const uint8_t> block;  // the story's own text block; empty when it has none
    uint16_t link = 0;               // n: the story is that of section n (then no block is written)
};

struct SectionFormatSource {
    FH_SECTION_FORMAT fixed{};  // sizes, presence flags and link words are the writer's
    std::array<SectionStorySource, STORY_KIND_COUNT> stories{};  // by StoryKind
    FH_COLUMN_BLOCK columns{};
    std::vector<uint32_t> columnWidths;  // columns of unequal width: one per column
    std::vector<uint32_t> columnSpaces;  // and one fewer spaces
    std::optional<FH_PAGE_BORDER> pageBorder;
};

// The record's total size. Column arrays that disagree with the column count raise ERR_GENERIC,
// as does a record beyond 32-bit sizes.
uint32_t SectionFormatSize(const SectionFormatSource& section);
void WriteSectionFormat(CHostWriter& out, const SectionFormatSource& section);

// One story slot of a decoded record.
struct DecodedStory {
    std::span<const uint8_t> block;    // the story's own text block; empty when the record has none
    std::span<const uint8_t> objects;  // object records anchored on its pages (document-level form)
    uint16_t objectCount = 0;
    uint16_t link = 0;  // 0 own story, n the story of section n
};

// A decoded record. Spans point into the host block, which outlives the export.
struct HostSectionFormat {
    FH_SECTION_FORMAT fixed{};  // distances and margins -1 where a short fixed part leaves them
    std::array<DecodedStory, STORY_KIND_COUNT> stories{};
    uint32_t objectCount = 0;
    FH_COLUMN_BLOCK columns{};
    std::vector<uint32_t> columnWidths;  // when the record carries them
    std::vector<uint32_t> columnSpaces;
    std::optional<FH_PAGE_BORDER> pageBorder;

    const DecodedStory& Story(StoryKind kind) const { return stories[static_cast<size_t>(kind)]; }
};

// What a record of nothing but its fixed sizes decodes to: page values unset, one column.
HostSectionFormat DefaultSectionFormat();

// Replaces formats with count records decoded from the cursor on, and moves the cursor behind
// them. A record that leaves the cursor's bytes fails with the cursor's code, parts that leave
// the record's total size with ERR_GENERIC.
void DecodeSectionFormats(std::vector<HostSectionFormat>& formats, CHostReader& cursor, uint16_t count);

}  // namespace flt
