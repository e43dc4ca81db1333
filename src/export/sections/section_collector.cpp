#include "export/sections/section_collector.h"

#include <cstring>
#include <optional>

#include "core/values/narrow.h"
#include "hostdoc/sections/empty_story.h"

namespace flt::exp {
namespace {

using err::ERR_BAD_HOST_DATA;

// Host page-number styles of a page-number field, and the section's page-number format for each.
struct PageStyleFormat {
    uint16_t style;
    uint16_t format;
};
// Formats: 0 arabic, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter.
constexpr PageStyleFormat PAGE_STYLE_FORMATS[] = {{PAGE_STYLE_ARABIC, 0},
                                                  {PAGE_STYLE_LOWER_LETTER, 4},
                                                  {PAGE_STYLE_UPPER_LETTER, 3},
                                                  {PAGE_STYLE_UPPER_ROMAN, 1},
                                                  {PAGE_STYLE_LOWER_ROMAN, 2}};

// A header or footer story, and the default story that stands in for it where it is missing.
struct StandIn {
    StoryKind kind;
    StoryKind fromDefault;
};
constexpr StandIn EVEN_STAND_INS[] = {{StoryKind::evenHeader, StoryKind::defaultHeader},
                                      {StoryKind::evenFooter, StoryKind::defaultFooter}};
constexpr StandIn FIRST_STAND_INS[] = {{StoryKind::firstHeader, StoryKind::defaultHeader},
                                       {StoryKind::firstFooter, StoryKind::defaultFooter}};
constexpr StoryKind DEFAULT_KINDS[] = {StoryKind::defaultHeader, StoryKind::defaultFooter};

ExportStorySlot SlotOf(const DecodedStory& story) {
    ExportStorySlot slot;
    slot.block = story.block;
    slot.objects = story.objects;
    slot.objectCount = story.objectCount;
    return slot;
}

ExportStorySlot EmptyStorySlot() {
    ExportStorySlot slot;
    slot.block = EmptyStoryBlock();
    return slot;
}

bool HoldsStory(const ExportStorySlot& slot) { return !slot.block.empty(); }

bool SameStory(const ExportStorySlot& a, const ExportStorySlot& b) {
    return HoldsStory(a) && a.block.data() == b.block.data() && a.block.size() == b.block.size();
}

void MarkInherited(ExportStorySlot& slot) {
    if (HoldsStory(slot)) slot.inherited = true;
}

// A story another slot shows on its own: it keeps the story and writes it.
ExportStorySlot Taken(const ExportStorySlot& slot) {
    ExportStorySlot taken = slot;
    taken.inherited = false;
    return taken;
}

std::vector<FH_SECTION_RANGE> SectionRangesOf(std::span<const uint8_t> hostBlock, const TextBlockLayout& layout) {
    const HostArea& area = layout.Section(SECTION_SECTION_RANGES);
    std::vector<FH_SECTION_RANGE> ranges(area.count);
    if (!ranges.empty()) std::memcpy(ranges.data(), hostBlock.data() + area.records, area.RecordBytes());
    return ranges;
}

// The first page-number field among the block's attribute entries.
std::optional<FH_ATTRIBUTE_ENTRY> FindPageNumberField(std::span<const uint8_t> block) {
    CHostReader cursor(block, ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);
    CHostReader entries(block.first(layout.attributes.end), ERR_BAD_HOST_DATA);
    entries.Seek(layout.attributes.records);
    for (uint16_t i = 0; i < layout.attributes.count; ++i) {
        const auto entry = entries.Read<FH_ATTRIBUTE_ENTRY>();
        if (entry.type == ATTRIBUTE_PAGE_NUMBER) return entry;
        entries.Skip(entry.dataLength);
    }
    return std::nullopt;
}

void TakePageField(ExportSection& record, const FH_ATTRIBUTE_ENTRY& field) {
    const uint32_t style = field.value >> PAGE_STYLE_SHIFT;
    for (const PageStyleFormat& known : PAGE_STYLE_FORMATS) {
        if (known.style == style) record.pageNumberFormat = known.format;
    }
    record.firstPageNumber = field.value & PAGE_START_MASK;
}

// The text's extent across a page side between two margins; where nothing is left between them
// the text takes the whole side and both margins become 0.
uint32_t TextSpan(uint32_t side, int32_t& nearMargin, int32_t& farMargin) {
    const int64_t span = int64_t{side} - nearMargin - farMargin;
    if (span >= 1) return static_cast<uint32_t>(span);
    nearMargin = farMargin = 0;
    return side;
}

}  // namespace

bool IsEmptyStorySlot(const ExportStorySlot& slot) {
    return !HoldsStory(slot) || slot.block.data() == EmptyStoryBlock().data();
}

void CSectionCollector::CollectSections(std::span<const uint8_t> hostBlock, const FH_RESULT_HEADER& header,
                                        const PageBox& page) {
    m_records.clear();
    m_page = page;
    m_evenAndOdd = false;
    m_lastSection = 0;
    CHostReader cursor(hostBlock, ERR_BAD_HOST_DATA);
    cursor.Seek(header.firstTextBlock);
    for (uint16_t block = 1; block <= header.textBlockCount; ++block) {
        const TextBlockLayout layout = LayOutTextBlock(cursor);
        if (layout.Section(SECTION_SECTION_RANGES).count != 0) {
            CollectBlock(hostBlock, block, layout);
            continue;
        }
        // Only a story that marks no sections at all is one section, the first.
        if (block != 1) err::ThrowError(ERR_BAD_HOST_DATA);
        if (m_formats.empty()) m_formats.push_back(DefaultSectionFormat());
        AppendRecord(block, 1, 1);
        break;
    }
    MarkRepeatedStories();
    LookUpPageFields();
    FillBlankStories();
}

void CSectionCollector::CollectBlock(std::span<const uint8_t> hostBlock, uint16_t blockNumber,
                                     const TextBlockLayout& layout) {
    const std::vector<FH_SECTION_RANGE> ranges = SectionRangesOf(hostBlock, layout);
    CheckRanges(ranges, layout.characters);
    // A first range of the section the previous block ended in continues that section.
    const size_t first = ranges.front().sectionFormat == m_lastSection ? 1 : 0;
    for (size_t i = first; i < ranges.size(); ++i) {
        AppendRecord(blockNumber, static_cast<uint16_t>(i + 1), ranges[i].sectionFormat);
    }
    m_lastSection = ranges.back().sectionFormat;
}

void CSectionCollector::CheckRanges(std::span<const FH_SECTION_RANGE> ranges, uint16_t characters) const {
    const uint32_t terminator = uint32_t{characters} + 1;
    if (ranges.front().start != 1 || ranges.front().end == 0) err::ThrowError(ERR_BAD_HOST_DATA);
    for (const FH_SECTION_RANGE& range : ranges) {
        const bool knownFormat = range.sectionFormat >= 1 && range.sectionFormat <= m_formats.size();
        if (!knownFormat || range.start > terminator || range.end > terminator) err::ThrowError(ERR_BAD_HOST_DATA);
    }
}

void CSectionCollector::AppendRecord(uint16_t blockNumber, uint16_t rangeNumber, uint16_t sectionNumber) {
    ExportSection record;
    if (!m_records.empty() && m_records.back().sectionFormat == sectionNumber) {
        record = m_records.back();
    } else {
        const HostSectionFormat& format = m_formats[sectionNumber - 1u];
        record.sectionFormat = sectionNumber;
        record.fixed = format.fixed;
        TakePageValues(record, format);
        TakeStories(record, format);
        TakeDistances(record);
        record.restartsNumbering = (format.fixed.flags & SECTION_RESTART_NUMBERING) != 0;
        record.hasFirstPageStory =
            HoldsStory(record.Story(StoryKind::firstHeader)) || HoldsStory(record.Story(StoryKind::firstFooter));
        if (HoldsStory(record.Story(StoryKind::evenHeader)) || HoldsStory(record.Story(StoryKind::evenFooter))) {
            m_evenAndOdd = true;
        }
    }
    record.block = blockNumber;
    record.range = rangeNumber;
    m_records.push_back(record);
}

// Page size and margins, the document's where the format leaves them open; a text area of no
// width or height gives up its margins.
void CSectionCollector::TakePageValues(ExportSection& record, const HostSectionFormat& format) const {
    const FH_SECTION_FORMAT& f = format.fixed;
    PageBox& page = record.page;
    page.width = f.pageWidth != 0 ? f.pageWidth : m_page.width;
    page.height = f.pageHeight != 0 ? f.pageHeight : m_page.height;
    page.marginLeft = f.marginLeft >= 0 ? f.marginLeft : m_page.marginLeft;
    page.marginTop = f.marginTop >= 0 ? f.marginTop : m_page.marginTop;
    page.marginRight = f.marginRight >= 0 ? f.marginRight : m_page.marginRight;
    page.marginBottom = f.marginBottom >= 0 ? f.marginBottom : m_page.marginBottom;
    record.textWidth = TextSpan(page.width, page.marginLeft, page.marginRight);
    record.textHeight = TextSpan(page.height, page.marginTop, page.marginBottom);
}

void CSectionCollector::TakeStories(ExportSection& record, const HostSectionFormat& format) const {
    for (size_t k = 0; k < STORY_KIND_COUNT; ++k) {
        const auto kind = static_cast<StoryKind>(k);
        const DecodedStory& own = format.Story(kind);
        ExportStorySlot& slot = record.Story(kind);
        if (own.link == 0) {
            slot = SlotOf(own);
            const bool inherits = (format.fixed.flags & BitsOf(kind).inherit) != 0;
            if (!HoldsStory(slot) && inherits && !m_records.empty()) slot = m_records.back().Story(kind);
        } else if (own.link != record.sectionFormat) {
            slot = FollowLinks(kind, own.link, record.sectionFormat);
        }
    }
}

// The story of the first section reached through the link words that has its own; none when the
// links lead back to the section itself, out of the formats, or round a cycle.
ExportStorySlot CSectionCollector::FollowLinks(StoryKind kind, uint16_t link, uint16_t own) const {
    uint16_t section = link;
    for (size_t step = 0; step < m_formats.size(); ++step) {
        if (section == own || section == 0 || section > m_formats.size()) break;
        const DecodedStory& story = m_formats[section - 1u].Story(kind);
        if (story.link == 0) return SlotOf(story);
        section = story.link;
    }
    return {};
}

// The second distance serves a section whose only header (footer) is its first-page one.
void CSectionCollector::TakeDistances(ExportSection& record) const {
    const auto onlyFirst = [&record](StoryKind first, StoryKind dflt, StoryKind even) {
        return HoldsStory(record.Story(first)) && !HoldsStory(record.Story(dflt)) && !HoldsStory(record.Story(even));
    };
    const FH_SECTION_FORMAT& f = record.fixed;
    const int16_t header = onlyFirst(StoryKind::firstHeader, StoryKind::defaultHeader, StoryKind::evenHeader)
                               ? f.firstHeaderDistance
                               : f.headerDistance;
    const int16_t footer = onlyFirst(StoryKind::firstFooter, StoryKind::defaultFooter, StoryKind::evenFooter)
                               ? f.firstFooterDistance
                               : f.footerDistance;
    record.headerDistance = header < 0 ? UNSET_STORY_DISTANCE : header;
    record.footerDistance = footer < 0 ? UNSET_STORY_DISTANCE : footer;
}

// A story that a record shares with the record before it is written there; so are all the
// stories of a record that continues the same section.
void CSectionCollector::MarkRepeatedStories() {
    for (size_t i = m_records.size(); i > 1; --i) {
        ExportSection& record = m_records[i - 1];
        const ExportSection& before = m_records[i - 2];
        const bool sameSection = record.sectionFormat == before.sectionFormat;
        for (size_t k = 0; k < STORY_KIND_COUNT; ++k) {
            if (sameSection || SameStory(record.stories[k], before.stories[k])) MarkInherited(record.stories[k]);
        }
    }
}

void CSectionCollector::LookUpPageFields() {
    for (ExportSection& record : m_records) {
        if (!record.restartsNumbering || record.pageFieldLookedUp) continue;
        for (const ExportStorySlot& slot : record.stories) {
            if (!HoldsStory(slot)) continue;
            if (const std::optional<FH_ATTRIBUTE_ENTRY> field = FindPageNumberField(slot.block)) {
                TakePageField(record, *field);
                break;
            }
        }
        record.pageFieldLookedUp = true;
    }
}

// Where the host shows nothing but the package would show a neighbour's story, the empty story
// goes in; where the host shows the default story on even or first pages, it is named there.
void CSectionCollector::FillBlankStories() {
    std::array<bool, std::size(FIRST_STAND_INS)> firstChain{};
    for (size_t i = 0; i < m_records.size(); ++i) {
        ExportSection& p = m_records[i];
        ExportSection* q = i + 1 < m_records.size() ? &m_records[i + 1] : nullptr;
        for (StoryKind kind : DEFAULT_KINDS) {
            if (q != nullptr && !IsEmptyStorySlot(p.Story(kind)) && !HoldsStory(q->Story(kind))) {
                q->Story(kind) = EmptyStorySlot();
            }
        }
        if (m_evenAndOdd) {
            for (const StandIn& even : EVEN_STAND_INS) {
                if (IsEmptyStorySlot(p.Story(even.kind)) && !IsEmptyStorySlot(p.Story(even.fromDefault))) {
                    p.Story(even.kind) = Taken(p.Story(even.fromDefault));
                }
                if (q != nullptr && !HoldsStory(q->Story(even.kind))) q->Story(even.kind) = EmptyStorySlot();
            }
        }
        for (size_t s = 0; s < std::size(FIRST_STAND_INS); ++s) {
            const StandIn& first = FIRST_STAND_INS[s];
            if (!p.hasFirstPageStory) {
                p.Story(first.kind) = {};
                continue;
            }
            if (firstChain[s] && !HoldsStory(p.Story(first.kind))) p.Story(first.kind) = EmptyStorySlot();
            if (IsEmptyStorySlot(p.Story(first.kind)) && !IsEmptyStorySlot(p.Story(first.fromDefault))) {
                p.Story(first.kind) = Taken(p.Story(first.fromDefault));
                firstChain[s] = true;
            }
        }
    }
}

}  // namespace flt::exp
