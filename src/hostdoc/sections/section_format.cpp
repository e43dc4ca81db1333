/*
 * Converts section-format records between their byte form and the structures that import and
 * export use. Writing first computes the total size, which also validates the column arrays, then
 * emits the fixed part, four stories, columns, border and even stories. Decoding confines each
 * record to its stated size and walks the same order, with object lists read after each group of
 * stories. The presence word steers that walk, so the writer derives it from the data it is about
 * to emit. Decoded stories and object lists remain views into the input bytes, while column arrays
 * are copied.
 */
#include "hostdoc/sections/section_format.h"

#include <algorithm>
#include <cstring>

#include "core/values/narrow.h"

namespace flt {
namespace {

using err::ERR_GENERIC;

constexpr int16_t UNSET_MEASURE = -1;
constexpr size_t SIZE_WORDS = offsetof(FH_SECTION_FORMAT, presence);  // total and fixed-part size

const SectionStorySource& StoryOf(const SectionFormatSource& section, StoryKind kind) {
    return section.stories[static_cast<size_t>(kind)];
}

// Whether the record carries the story's block; a linked even story carries only its link word.
bool WritesBlock(const SectionStorySource& story) { return !story.block.empty() && story.link == 0; }
// A link alone is enough: an even story with link 2 sets its presence bit and takes two bytes,
// with no block behind them.
bool WritesTrailing(const SectionStorySource& story) { return !story.block.empty() || story.link != 0; }

// The stories of the fixed part get a bit only for a block, since their link words have a place
// there anyway. No object-list bit is set, because the writer emits no such lists.
uint16_t PresenceOf(const SectionFormatSource& section) {
    uint32_t presence = 0;
    for (StoryKind kind : FIXED_LINK_KINDS) {
        if (!StoryOf(section, kind).block.empty()) presence |= BitsOf(kind).presence;
    }
    for (StoryKind kind : TRAILING_KINDS) {
        if (WritesTrailing(StoryOf(section, kind))) presence |= BitsOf(kind).presence;
    }
    if (!section.columnWidths.empty()) presence |= PRESENT_COLUMN_WIDTHS;
    if (!section.columnSpaces.empty()) presence |= PRESENT_COLUMN_SPACES;
    if (section.pageBorder) presence |= PRESENT_PAGE_BORDER;
    return static_cast<uint16_t>(presence);
}

void CheckColumns(const SectionFormatSource& section) {
    const size_t count = section.columns.count;
    const bool widthsFit = section.columnWidths.empty() || section.columnWidths.size() == count;
    // Adding one to the size, rather than taking one from the count, keeps a count of 0 from
    // wrapping. Three columns take three widths and two spaces; an empty array passes with any
    // count.
    const bool spacesFit = section.columnSpaces.empty() || section.columnSpaces.size() + 1 == count;
    if (!widthsFit || !spacesFit) err::ThrowError(ERR_GENERIC);
}

void WriteWords(CHostWriter& out, const std::vector<uint32_t>& words) {
    for (uint32_t word : words) out.WriteU32(word);
}

void SetUnsetMeasures(FH_SECTION_FORMAT& fixed) {
    fixed.headerDistance = fixed.firstHeaderDistance = UNSET_MEASURE;
    fixed.footerDistance = fixed.firstFooterDistance = UNSET_MEASURE;
    fixed.marginLeft = fixed.marginTop = fixed.marginRight = fixed.marginBottom = UNSET_MEASURE;
    fixed.fixedSize = SECTION_FORMAT_FIXED_SIZE;
}

HostSectionFormat UnsetFormat() {
    HostSectionFormat format;
    SetUnsetMeasures(format.fixed);
    return format;
}

void MakeSingleColumn(HostSectionFormat& format) {
    format.columns = FH_COLUMN_BLOCK{};
    format.columns.count = 1;
    // Added to the flags so that those already decoded from the record survive.
    format.fixed.flags |= SECTION_EQUAL_COLUMNS;
}

std::span<const uint8_t> ReadStoryBlock(CHostReader& record) {
    const size_t start = record.Position();
    // Called for its effect on the reader: laying out the block moves the position to its end,
    // which gives the length of the span.
    LayOutTextBlock(record);
    return record.Bytes().subspan(start, record.Position() - start);
}

void ReadObjectList(CHostReader& record, HostSectionFormat& format, StoryKind kind) {
    DecodedStory& story = format.stories[static_cast<size_t>(kind)];
    story.objectCount = record.ReadU16();
    // Taken behind the count word, so the span holds object records only.
    const size_t start = record.Position();
    SkipObjectRecords(record, story.objectCount, DOCUMENT_OBJECT_FORM);
    story.objects = record.Bytes().subspan(start, record.Position() - start);
    format.objectCount += story.objectCount;
}

std::vector<uint32_t> ReadWords(CHostReader& record, size_t count) {
    // Reading comes before the allocation, so a count that overruns the record fails without
    // reserving memory for it. The bytes are then copied, as they need not be aligned for 32-bit
    // access.
    const std::span<const uint8_t> bytes = record.ReadBytes(uint64_t{count} * sizeof(uint32_t));
    std::vector<uint32_t> words(count);
    if (count != 0) std::memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

// Columns and page border; false when the record ends with them.
bool ReadColumnsAndBorder(CHostReader& record, HostSectionFormat& format) {
    // A record may stop after its stories. Fewer bytes than a column block count as none, and the
    // section gets one column.
    if (record.Remaining() < sizeof(FH_COLUMN_BLOCK)) {
        MakeSingleColumn(format);
        return false;
    }
    format.columns = record.Read<FH_COLUMN_BLOCK>();
    const uint16_t presence = format.fixed.presence;
    const size_t count = format.columns.count;
    if ((presence & PRESENT_COLUMN_WIDTHS) != 0 && count > 0) format.columnWidths = ReadWords(record, count);
    // There is a space between neighbours only: a count of 3 reads three widths and two spaces, a
    // count of 1 reads no spaces even if the bit is set.
    if ((presence & PRESENT_COLUMN_SPACES) != 0 && count > 1) format.columnSpaces = ReadWords(record, count - 1);
    if ((presence & PRESENT_PAGE_BORDER) == 0) return true;
    if (record.Remaining() < sizeof(FH_PAGE_BORDER)) {
        // Clearing the bit keeps the presence word in step with the empty pageBorder. The result
        // false also ends the decoding before the even stories.
        format.fixed.presence = static_cast<uint16_t>(presence & ~PRESENT_PAGE_BORDER);
        return false;
    }
    format.pageBorder = record.Read<FH_PAGE_BORDER>();
    return true;
}

HostSectionFormat DecodeRecord(CHostReader& cursor) {
    // The size is looked at without moving the cursor, because the record to be cut out starts
    // with this very word.
    const uint32_t totalSize = cursor.At<uint32_t>(cursor.Position());
    CHostReader record = cursor.ReadRecord(totalSize, ERR_GENERIC);
    HostSectionFormat format = UnsetFormat();
    const uint32_t fixedSize = record.At<uint32_t>(sizeof(uint32_t));
    // A fixed part must at least cover the two size words themselves.
    if (fixedSize < SIZE_WORDS) err::ThrowError(err::ERR_BAD_HOST_DATA);
    // Copies the part both sides know. A shorter fixed part leaves the preset values in the
    // remaining fields, a longer one has its surplus skipped by the seek below.
    const std::span<const uint8_t> fixed = record.ReadBytes(std::min(fixedSize, SECTION_FORMAT_FIXED_SIZE));
    std::memcpy(&format.fixed, fixed.data(), fixed.size());
    record.Seek(fixedSize);

    // Zero when the fixed part ends before this field, so the walk then goes straight to the
    // columns.
    const uint16_t presence = format.fixed.presence;
    for (StoryKind kind : FIXED_LINK_KINDS) {
        DecodedStory& story = format.stories[static_cast<size_t>(kind)];
        story.link = FixedLinkWord(format.fixed, kind);
        if ((presence & BitsOf(kind).presence) != 0) story.block = ReadStoryBlock(record);
    }
    // A separate loop, since the object lists stand together behind all four blocks rather than
    // each behind its own story.
    for (StoryKind kind : FIXED_LINK_KINDS) {
        if ((presence & BitsOf(kind).objects) != 0) ReadObjectList(record, format, kind);
    }
    if (!ReadColumnsAndBorder(record, format)) return format;
    for (StoryKind kind : TRAILING_KINDS) {
        if ((presence & BitsOf(kind).presence) == 0) continue;
        DecodedStory& story = format.stories[static_cast<size_t>(kind)];
        story.link = record.ReadU16();
        // A linked story has no block here; reading one would take the following part for text.
        if (story.link == 0) story.block = ReadStoryBlock(record);
    }
    for (StoryKind kind : TRAILING_KINDS) {
        if ((presence & BitsOf(kind).objects) != 0) ReadObjectList(record, format, kind);
    }
    return format;
}

}  // namespace

uint32_t SectionFormatSize(const SectionFormatSource& section) {
    CheckColumns(section);
    // Summed in 64 bits so that large blocks cannot wrap before the narrowing check. The terms
    // must match what WriteSectionFormat emits, or the total size would lead a reader to the wrong
    // start of the next record.
    uint64_t size = sizeof(FH_SECTION_FORMAT) + sizeof(FH_COLUMN_BLOCK);
    for (StoryKind kind : FIXED_LINK_KINDS) size += StoryOf(section, kind).block.size();
    size += sizeof(uint32_t) * (uint64_t{section.columnWidths.size()} + section.columnSpaces.size());
    if (section.pageBorder) size += sizeof(FH_PAGE_BORDER);
    for (StoryKind kind : TRAILING_KINDS) {
        const SectionStorySource& story = StoryOf(section, kind);
        if (WritesTrailing(story)) size += sizeof(uint16_t) + (WritesBlock(story) ? story.block.size() : 0);
    }
    return NarrowChecked<uint32_t>(size);
}

void WriteSectionFormat(CHostWriter& out, const SectionFormatSource& section) {
    FH_SECTION_FORMAT fixed = section.fixed;
    // Computed before the first write, so mismatched column arrays fail with nothing of this
    // record in the output.
    fixed.totalSize = SectionFormatSize(section);
    fixed.fixedSize = SECTION_FORMAT_FIXED_SIZE;
    fixed.presence = PresenceOf(section);
    for (StoryKind kind : FIXED_LINK_KINDS) SetFixedLinkWord(fixed, kind, StoryOf(section, kind).link);
    out.Write(fixed);
    for (StoryKind kind : FIXED_LINK_KINDS) out.WriteBytes(StoryOf(section, kind).block);
    out.Write(section.columns);
    WriteWords(out, section.columnWidths);
    WriteWords(out, section.columnSpaces);
    if (section.pageBorder) {
        // Copied to set the size field, as the source is const; whatever size the caller left
        // there is ignored.
        FH_PAGE_BORDER border = *section.pageBorder;
        border.size = sizeof(FH_PAGE_BORDER);
        out.Write(border);
    }
    for (StoryKind kind : TRAILING_KINDS) {
        const SectionStorySource& story = StoryOf(section, kind);
        if (!WritesTrailing(story)) continue;
        out.WriteU16(story.link);
        if (WritesBlock(story)) out.WriteBytes(story.block);
    }
}

HostSectionFormat DefaultSectionFormat() {
    HostSectionFormat format = UnsetFormat();
    MakeSingleColumn(format);
    return format;
}

void DecodeSectionFormats(std::vector<HostSectionFormat>& formats, CHostReader& cursor, uint16_t count) {
    formats.clear();
    // The count alone could ask for 65535 entries; the bytes left bound it, as no record is
    // smaller than its size words.
    formats.reserve(std::min<size_t>(count, cursor.Remaining() / SIZE_WORDS));  // no room for more
    // Each call leaves the cursor at the next record, even when parts of the current one were not
    // read. If a record fails, formats keeps those decoded before it.
    for (uint16_t i = 0; i < count; ++i) formats.push_back(DecodeRecord(cursor));
}

}  // namespace flt
