// The export's sections: one record per section range of the main story, with the page values
// and the header and footer stories that the section writer, the story writer and the object
// collection use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/export_settings.h"
#include "hostdoc/sections/section_format.h"
#include "hostdoc/sections/story_kinds.h"

namespace flt::exp {

inline constexpr int32_t DEFAULT_STORY_DISTANCE = 720;  // header and footer distance of a new record
inline constexpr int32_t UNSET_STORY_DISTANCE = 567;    // what a negative stored distance becomes

// One header or footer of a section.
struct ExportStorySlot {
    std::span<const uint8_t> block;    // the story; empty for none
    std::span<const uint8_t> objects;  // object records anchored on its pages
    uint16_t objectCount = 0;
    // The story is the same as the record before's, which writes it: this section takes it over
    // by having no reference of its own.
    bool inherited = false;
    uint32_t relationship = 0;  // filled by the header and footer writer: the part's relationship
    uint32_t writerValue = 0;   // and a further value of that writer
};

// Whether a part is written for the slot.
inline bool WritesStory(const ExportStorySlot& slot) { return !slot.block.empty() && !slot.inherited; }

// No story, or the empty story.
bool IsEmptyStorySlot(const ExportStorySlot& slot);

struct ExportSection {
    uint16_t sectionFormat = 0;  // 1-based into the decoded formats
    uint16_t block = 0;          // 1-based text block of the main story holding the range
    uint16_t range = 0;          // 1-based range within that block
    FH_SECTION_FORMAT fixed{};
    PageBox page;
    uint32_t textWidth = 0;
    uint32_t textHeight = 0;
    int32_t headerDistance = DEFAULT_STORY_DISTANCE;
    int32_t footerDistance = DEFAULT_STORY_DISTANCE;
    std::array<ExportStorySlot, STORY_KIND_COUNT> stories{};
    uint32_t firstPageNumber = 1;
    uint16_t pageNumberFormat = 0;
    bool hasFirstPageStory = false;
    bool restartsNumbering = false;
    bool pageFieldLookedUp = false;

    ExportStorySlot& Story(StoryKind kind) { return stories[static_cast<size_t>(kind)]; }
    const ExportStorySlot& Story(StoryKind kind) const { return stories[static_cast<size_t>(kind)]; }
};

class CSectionCollector {
public:
    // The section formats of the document tail; DecodeSectionFormats fills them.
    std::vector<HostSectionFormat>& Formats() noexcept { return m_formats; }
    const std::vector<HostSectionFormat>& Formats() const noexcept { return m_formats; }

    // Builds the records from the main story of the host block, whose head the caller checked.
    // Inconsistent section ranges fail with ERR_BAD_HOST_DATA.
    void CollectSections(std::span<const uint8_t> hostBlock, const FH_RESULT_HEADER& header, const PageBox& page);

    std::vector<ExportSection>& Records() noexcept { return m_records; }
    const std::vector<ExportSection>& Records() const noexcept { return m_records; }
    // An even header or footer was found: the settings ask for even and odd headers.
    bool EvenAndOddHeaders() const noexcept { return m_evenAndOdd; }

private:
    void CollectBlock(std::span<const uint8_t> hostBlock, uint16_t blockNumber, const TextBlockLayout& layout);
    void CheckRanges(std::span<const FH_SECTION_RANGE> ranges, uint16_t characters) const;
    void AppendRecord(uint16_t blockNumber, uint16_t rangeNumber, uint16_t sectionNumber);
    void TakePageValues(ExportSection& record, const HostSectionFormat& format) const;
    void TakeStories(ExportSection& record, const HostSectionFormat& format) const;
    ExportStorySlot FollowLinks(StoryKind kind, uint16_t link, uint16_t own) const;
    void TakeDistances(ExportSection& record) const;
    void MarkRepeatedStories();
    void LookUpPageFields();
    void FillBlankStories();

    std::vector<HostSectionFormat> m_formats;
    std::vector<ExportSection> m_records;
    PageBox m_page;
    bool m_evenAndOdd = false;
    uint16_t m_lastSection = 0;  // section number of the previous block's last range
};

}  // namespace flt::exp
