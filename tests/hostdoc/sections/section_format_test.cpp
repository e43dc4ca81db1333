/*
 * Checks the section format record from both sides: the writer's bytes are compared at fixed
 * offsets, then decoded again, and hand-made records cover object lists and short or damaged
 * input. A record gives its total size and the size of its fixed part, then come the fixed
 * stories, the columns, the page border and the even stories, with presence bits telling which are
 * there. Since parts have no offsets of their own, a wrong size early on moves what follows. The
 * last test reads the constant empty story block through the text block layout.
 */
#include "hostdoc/sections/section_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "hostdoc/format/host_bytes.h"
#include "hostdoc/sections/empty_story.h"

namespace flt {
namespace {

using err::ERR_BAD_HOST_DATA;
using err::ERR_GENERIC;
using test::Bytes;
using test::CodeOf;
using test::GetAt;
using test::PutAt;

// The enumerators serve as indexes into the source's stories, so the array follows their order.
size_t KindIndex(StoryKind kind) { return static_cast<size_t>(kind); }

// SectionFormatSize and WriteSectionFormat walk the same parts separately. Having nothing left in
// the buffer shows that the two agree; a part added to one must be added to the other.
Bytes Write(const SectionFormatSource& source) {
    Bytes bytes(SectionFormatSize(source));
    CHostWriter writer(bytes);
    WriteSectionFormat(writer, source);
    EXPECT_EQ(writer.Remaining(), 0u);
    return bytes;
}

// The decoder must use up the bytes exactly, even when a record ends early or holds parts it does
// not read. Otherwise the next record would be looked for in the wrong place.
std::vector<HostSectionFormat> Decode(const Bytes& bytes, uint16_t count, int32_t code = ERR_BAD_HOST_DATA) {
    CHostReader cursor(bytes, code);
    std::vector<HostSectionFormat> formats;
    DecodeSectionFormats(formats, cursor, count);
    EXPECT_EQ(cursor.Remaining(), 0u);
    return formats;
}

// Compares length as well as content, which a span has no operator for.
bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) { return std::ranges::equal(a, b); }

// A section as the import fills it: every story kind, the first-page footer and the even footer
// linked, three unequal columns and a page border.
struct FullSection {
    Bytes defaultHeader = test::TextBlock(u"dh");
    Bytes firstHeader = test::TextBlock(u"fh");
    Bytes defaultFooter = test::TextBlock(u"df");
    Bytes evenHeader = test::TextBlock(u"eh");
    SectionFormatSource source;

    FullSection() {
        source.fixed.headerDistance = 700;
        source.fixed.firstHeaderDistance = 600;
        source.fixed.pageWidth = 12240;
        source.fixed.marginLeft = 1440;
        source.fixed.flags = SECTION_PORTRAIT | SECTION_NEW_PAGE | SECTION_RESTART_NUMBERING;
        source.stories[KindIndex(StoryKind::defaultHeader)].block = defaultHeader;
        source.stories[KindIndex(StoryKind::firstHeader)].block = firstHeader;
        source.stories[KindIndex(StoryKind::defaultFooter)].block = defaultFooter;
        // A story has either a block or a link here. This one has no block, so only its link word
        // is written.
        source.stories[KindIndex(StoryKind::firstFooter)].link = 1;
        source.stories[KindIndex(StoryKind::evenHeader)].block = evenHeader;
        source.stories[KindIndex(StoryKind::evenFooter)].link = 2;
        source.columns.count = 3;
        source.columns.separator = COLUMN_SEPARATOR_LINE;
        // Three columns take three widths but two spaces, one for each gap; the writer refuses
        // other sizes.
        source.columnWidths = {3000, 2000, 1000};
        source.columnSpaces = {300, 200};
        FH_PAGE_BORDER border{};
        border.width[1] = 20;
        border.color[1] = 0xFF;
        border.flags = PAGE_BORDER_FROM_TEXT | PAGE_BORDER_AROUND_HEADER;
        source.pageBorder = border;
    }
};

TEST(SectionFormat, PartsStandInRecordOrder) {
    const FullSection section;
    const Bytes bytes = Write(section.source);
    // The fixed part takes 50 bytes and the three fixed stories with blocks follow it. The column
    // block takes 28 bytes, its three widths 12 and its two spaces 8, then the border 44. At the
    // end stand the even header, as a link word and a block, and the even footer, as a link word
    // alone.
    const size_t block = section.defaultHeader.size();  // all four blocks have two characters
    const size_t columns = 50 + 3 * block;
    const size_t border = columns + 28 + 12 + 8;
    const size_t trailing = border + 44;
    ASSERT_EQ(bytes.size(), trailing + 2 + block + 2);

    EXPECT_EQ(GetAt<uint32_t>(bytes, 0), bytes.size());
    EXPECT_EQ(GetAt<uint32_t>(bytes, 4), 50u);
    // The source never sets the presence word, so the writer has derived these bits from the
    // stories, columns and border it was given. Plain numbers hold the stored form fixed even if a
    // named constant changes.
    EXPECT_EQ(GetAt<uint16_t>(bytes, 8), 0x1 | 0x2 | 0x4 | 0x80 | 0x8000 | 0x1000 | 0x2000 | 0x4000);
    EXPECT_EQ(GetAt<uint16_t>(bytes, 14), 700);
    EXPECT_EQ(GetAt<uint16_t>(bytes, 16), 600);
    EXPECT_EQ(GetAt<uint32_t>(bytes, 22), 12240u);
    EXPECT_EQ(GetAt<uint16_t>(bytes, 30), 1440);
    EXPECT_EQ(GetAt<uint32_t>(bytes, 38), 0x80000000u | 0x200 | 0x400);
    EXPECT_EQ(GetAt<uint16_t>(bytes, 42), 0);
    EXPECT_EQ(GetAt<uint16_t>(bytes, 48), 1);  // the first-page footer's link
    EXPECT_TRUE(SameBytes(std::span(bytes).subspan(50, block), section.defaultHeader));
    EXPECT_TRUE(SameBytes(std::span(bytes).subspan(50 + block, block), section.firstHeader));
    EXPECT_TRUE(SameBytes(std::span(bytes).subspan(50 + 2 * block, block), section.defaultFooter));
    EXPECT_EQ(GetAt<uint16_t>(bytes, columns), 3);
    EXPECT_EQ(GetAt<uint16_t>(bytes, columns + 2), 15);
    // The widths start behind the 28-byte column block and the spaces behind three widths of 4
    // bytes, at 40.
    EXPECT_EQ(GetAt<uint32_t>(bytes, columns + 28), 3000u);
    EXPECT_EQ(GetAt<uint32_t>(bytes, columns + 40), 300u);
    // The border begins with its own size, 44.
    EXPECT_EQ(GetAt<uint16_t>(bytes, border), 44);
    EXPECT_EQ(GetAt<uint16_t>(bytes, border + 4), 20);
    EXPECT_EQ(GetAt<uint32_t>(bytes, border + 22), 0xFFu);
    EXPECT_EQ(GetAt<uint32_t>(bytes, border + 34), 0x3u);
    // The link word of an even story stands in front of its block and is 0 when there is one.
    EXPECT_EQ(GetAt<uint16_t>(bytes, trailing), 0);
    EXPECT_TRUE(SameBytes(std::span(bytes).subspan(trailing + 2, block), section.evenHeader));
    EXPECT_EQ(GetAt<uint16_t>(bytes, trailing + 2 + block), 2);  // the even footer's link, no block
}

TEST(SectionFormat, DecodesWhatTheWriterWrote) {
    const FullSection section;
    Bytes bytes = Write(section.source);
    // The second record comes from an empty source. It is found only through the first one's total
    // size, so its presence of 0 shows that the decoder moved on correctly.
    const Bytes second = Write(SectionFormatSource{});
    bytes.insert(bytes.end(), second.begin(), second.end());

    const std::vector<HostSectionFormat> formats = Decode(bytes, 2);
    ASSERT_EQ(formats.size(), 2u);
    const HostSectionFormat& f = formats[0];
    EXPECT_EQ(f.fixed.headerDistance, 700);
    EXPECT_EQ(f.fixed.marginLeft, 1440);
    EXPECT_TRUE(SameBytes(f.Story(StoryKind::defaultHeader).block, section.defaultHeader));
    EXPECT_TRUE(SameBytes(f.Story(StoryKind::firstHeader).block, section.firstHeader));
    EXPECT_TRUE(SameBytes(f.Story(StoryKind::defaultFooter).block, section.defaultFooter));
    EXPECT_TRUE(f.Story(StoryKind::firstFooter).block.empty());
    EXPECT_EQ(f.Story(StoryKind::firstFooter).link, 1);
    EXPECT_TRUE(SameBytes(f.Story(StoryKind::evenHeader).block, section.evenHeader));
    EXPECT_TRUE(f.Story(StoryKind::evenFooter).block.empty());
    EXPECT_EQ(f.Story(StoryKind::evenFooter).link, 2);
    EXPECT_EQ(f.columns.count, 3);
    EXPECT_EQ(f.columnWidths, (std::vector<uint32_t>{3000, 2000, 1000}));
    EXPECT_EQ(f.columnSpaces, (std::vector<uint32_t>{300, 200}));
    ASSERT_TRUE(f.pageBorder.has_value());
    EXPECT_EQ(f.pageBorder->width[1], 20);
    EXPECT_EQ(formats[1].fixed.presence, 0);
    EXPECT_FALSE(formats[1].pageBorder.has_value());
}

// The host anchors objects on header and footer pages: lists of document-level records, those of
// the four fixed stories before the columns, those of the even stories at the end.
TEST(SectionFormat, ReadsTheObjectListsOfHeadersAndFooters) {
    // A record is a 36-byte header with the payload length at byte 22, followed by the payload.
    // For {3, 0} the list is a count word of 2 and records of 39 and 36 bytes.
    constexpr size_t OBJECT_HEADER = 36;
    constexpr size_t OBJECT_LENGTH_AT = 22;
    const auto objectList = [&](std::initializer_list<uint32_t> payloads) {
        Bytes list(sizeof(uint16_t), 0);
        PutAt<uint16_t>(list, 0, static_cast<uint16_t>(payloads.size()));
        for (uint32_t payload : payloads) {
            // Filled with a value other than zero, so that a decoder taking the length from
            // another place would read nonsense.
            Bytes record(OBJECT_HEADER + payload, 0xA5);
            PutAt<uint32_t>(record, OBJECT_LENGTH_AT, payload);
            list.insert(list.end(), record.begin(), record.end());
        }
        return list;
    };
    const Bytes header = test::TextBlock(u"dh");
    const Bytes headerObjects = objectList({3, 0});
    const Bytes evenFooterObjects = objectList({2});
    Bytes columns(sizeof(FH_COLUMN_BLOCK), 0);
    PutAt<uint16_t>(columns, 0, 1);
    Bytes bytes(SECTION_FORMAT_FIXED_SIZE, 0);
    PutAt<uint32_t>(bytes, 4, SECTION_FORMAT_FIXED_SIZE);
    PutAt<uint16_t>(bytes, 8, PRESENT_DEFAULT_HEADER | OBJECTS_DEFAULT_HEADER | OBJECTS_EVEN_FOOTER);
    // The order is that of the record: the header's block and then its objects, the columns, and
    // last the even footer's objects. The even footer has an object list although its story is not
    // marked as present.
    for (const Bytes* part : std::to_array<const Bytes*>({&header, &headerObjects, &columns, &evenFooterObjects})) {
        bytes.insert(bytes.end(), part->begin(), part->end());
    }
    // The total size can be set only now that the parts are in place.
    PutAt<uint32_t>(bytes, 0, static_cast<uint32_t>(bytes.size()));

    const HostSectionFormat f = Decode(bytes, 1).at(0);
    EXPECT_TRUE(SameBytes(f.Story(StoryKind::defaultHeader).block, header));
    EXPECT_EQ(f.Story(StoryKind::defaultHeader).objectCount, 2);
    // The objects leave out the count word, which is reported as objectCount.
    EXPECT_TRUE(
        SameBytes(f.Story(StoryKind::defaultHeader).objects, std::span(headerObjects).subspan(sizeof(uint16_t))));
    EXPECT_EQ(f.Story(StoryKind::evenFooter).objectCount, 1);
    EXPECT_EQ(f.Story(StoryKind::evenFooter).objects.size(), OBJECT_HEADER + 2);
    // The format's own count adds up both lists, 2 and 1.
    EXPECT_EQ(f.objectCount, 3u);
    EXPECT_EQ(f.columns.count, 1);
}

TEST(SectionFormat, RecordEndingAfterItsFixedPartIsOneEqualColumn) {
    Bytes bytes(50, 0);
    PutAt<uint32_t>(bytes, 0, 50);
    PutAt<uint32_t>(bytes, 4, 50);
    // The bits promise a border and an even header, but the record stops at byte 50. The decoder
    // must take the end of the record over the bits, and fill in a single column with the
    // equal-columns flag.
    PutAt<uint16_t>(bytes, 8, PRESENT_PAGE_BORDER | PRESENT_EVEN_HEADER);
    const HostSectionFormat f = Decode(bytes, 1).at(0);
    EXPECT_EQ(f.columns.count, 1);
    EXPECT_NE(f.fixed.flags & SECTION_EQUAL_COLUMNS, 0u);
    EXPECT_FALSE(f.pageBorder.has_value());
    EXPECT_TRUE(f.Story(StoryKind::evenHeader).block.empty());
}

TEST(SectionFormat, ShortFixedPartLeavesTheRestUnsetAndPartsFollowIt) {
    // A fixed part of 14 bytes ends before the header distance, which stands at 14 in a full
    // record. Fields not reached read as -1, so they can be told from a stored 0, and the 28-byte
    // column block starts at 14.
    Bytes bytes(14 + 28, 0);
    PutAt<uint32_t>(bytes, 0, static_cast<uint32_t>(bytes.size()));
    PutAt<uint32_t>(bytes, 4, 14);
    PutAt<uint16_t>(bytes, 14, 2);  // the column count, right behind the short fixed part
    const HostSectionFormat f = Decode(bytes, 1).at(0);
    EXPECT_EQ(f.fixed.headerDistance, -1);
    EXPECT_EQ(f.fixed.footerDistance, -1);
    EXPECT_EQ(f.fixed.marginBottom, -1);
    EXPECT_EQ(f.columns.count, 2);
}

TEST(SectionFormat, PageBorderCutShortEndsTheRecord) {
    SectionFormatSource source;
    source.stories[KindIndex(StoryKind::evenHeader)].link = 1;
    // Behind the columns only the 2 bytes of the link word are left. With the border bit set, the
    // decoder looks for a 44-byte border there, clears the bit when it does not fit and gives up
    // the rest of the record, so the link of 1 never arrives.
    Bytes bytes = Write(source);  // 50 + 28 + 2
    PutAt<uint16_t>(bytes, 8, PRESENT_PAGE_BORDER | PRESENT_EVEN_HEADER);
    const HostSectionFormat f = Decode(bytes, 1).at(0);
    EXPECT_FALSE(f.pageBorder.has_value());
    EXPECT_EQ(f.fixed.presence & PRESENT_PAGE_BORDER, 0);
    EXPECT_EQ(f.Story(StoryKind::evenHeader).link, 0);  // not read
}

// Each mutation of a sound pair of records, and its code: a record leaving the block fails with
// the cursor's code (here ERR_BAD_HOST_DATA), parts leaving the record's own size with ERR_GENERIC.
TEST(SectionFormat, RefusesHostileRecordsWithTheirCodes) {
    const FullSection section;
    Bytes sound = Write(section.source);
    // Also the offset of the second record, since that one is appended right behind.
    const size_t first = sound.size();
    const size_t block = section.defaultHeader.size();
    const Bytes tail = Write(SectionFormatSource{});
    sound.insert(sound.end(), tail.begin(), tail.end());

    struct Case {
        const char* what;
        std::function<void(Bytes&)> mutate;
        int32_t code;
        uint16_t count = 2;
    };
    // Sizes 6 and 7 are just under the 8 bytes of the two size words. A total of 50 plus one block
    // has room for one of the three fixed stories. The second record ends with its columns, so
    // marking an even header there leaves no byte for the link word. The last case changes nothing
    // and asks for a third record.
    const Case cases[] = {
        {"total size beyond the block", [&](Bytes& b) { PutAt<uint32_t>(b, first, 0xFFFFFFFF); }, ERR_BAD_HOST_DATA},
        {"total size too small for the size words", [&](Bytes& b) { PutAt<uint32_t>(b, first, 6); }, ERR_GENERIC},
        {"fixed part shorter than its size words", [](Bytes& b) { PutAt<uint32_t>(b, 4, 7); }, ERR_BAD_HOST_DATA},
        {"fixed part beyond the record", [](Bytes& b) { PutAt<uint32_t>(b, 4, 0x7FFFFFFF); }, ERR_GENERIC},
        {"stories beyond the record", [&](Bytes& b) { PutAt<uint32_t>(b, 0, static_cast<uint32_t>(50 + block)); },
         ERR_GENERIC},
        {"story block beyond the record", [](Bytes& b) { PutAt<uint32_t>(b, 50 + 10, 0xFFFFFF00); }, ERR_GENERIC},
        {"object list beyond the record",
         [](Bytes& b) { PutAt<uint16_t>(b, 8, GetAt<uint16_t>(b, 8) | OBJECTS_DEFAULT_HEADER); }, ERR_GENERIC},
        {"more column widths than the record holds", [&](Bytes& b) { PutAt<uint16_t>(b, 50 + 3 * block, 0xFFFF); },
         ERR_GENERIC},
        {"link word of an even story missing", [&](Bytes& b) { PutAt<uint16_t>(b, first + 8, PRESENT_EVEN_HEADER); },
         ERR_GENERIC},
        {"more records than the block holds", [](Bytes&) {}, ERR_BAD_HOST_DATA, 3},
    };
    for (const Case& c : cases) {
        Bytes bytes = sound;
        c.mutate(bytes);
        CHostReader cursor(bytes, ERR_BAD_HOST_DATA);
        std::vector<HostSectionFormat> formats;
        EXPECT_EQ(CodeOf([&] { DecodeSectionFormats(formats, cursor, c.count); }), c.code) << c.what;
    }
}

TEST(SectionFormat, WriterRefusesColumnArraysThatDisagreeWithTheCount) {
    SectionFormatSource source;
    source.columns.count = 2;
    // Two columns with one width; the spaces are still empty. The size calculation itself refuses
    // this, before a buffer exists.
    source.columnWidths = {1000};
    EXPECT_EQ(CodeOf([&] { SectionFormatSize(source); }), ERR_GENERIC);
    source.columnWidths = {1000, 1000};
    source.columnSpaces = {10, 10};
    EXPECT_EQ(CodeOf([&] { SectionFormatSize(source); }), ERR_GENERIC);
    source.columnSpaces = {10};
    // The matching arrays take two widths and one space, 12 bytes.
    EXPECT_EQ(SectionFormatSize(source), 50u + 28 + 12);
}

TEST(EmptyStory, IsOneConstantBlockWithoutCharacters) {
    const std::span<const uint8_t> story = EmptyStoryBlock();
    ASSERT_EQ(story.size(), EMPTY_STORY_BYTES);
    // Two calls must return the same memory, not equal copies.
    EXPECT_EQ(EmptyStoryBlock().data(), story.data());
    CHostReader cursor(story, ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);
    EXPECT_EQ(layout.characters, 0);
    EXPECT_EQ(layout.characterWidth, HOST_WIDE_CHARACTER);
    EXPECT_EQ(layout.counts.sections, SECTION_CHAR_FORMAT_TAILS);
    EXPECT_EQ(layout.end, EMPTY_STORY_BYTES);
    EXPECT_EQ(layout.parsedEnd, EMPTY_STORY_BYTES);
    // With no characters, the paragraph covers the terminator alone, at position 1.
    const auto entry = GetAt<FH_PARA_ENTRY_FIXED>(story, layout.paraEntries.records);
    EXPECT_EQ(entry.start, 1);
    EXPECT_EQ(entry.end, 1);
    // Only fields of the fixed part can be checked on this value, since the tail lies in a section
    // of its own.
    const auto format = GetAt<FH_CHAR_FORMAT>(story, layout.charFormats.records);  // its fixed part
    EXPECT_EQ(format.height, -10);
    EXPECT_EQ(format.weight, 400);
    EXPECT_EQ(std::string_view(format.faceNameAnsi), "Arial");
    // Index 13 is the fourteenth tab stop. Its position is fourteen steps of 1134, or 15876, which
    // still fits 16 signed bits.
    const auto tab = GetAt<FH_TAB_STOP>(
        story, layout.paraFormats.records + offsetof(FH_PARA_FORMAT, tabs) + size_t{13} * sizeof(FH_TAB_STOP));
    EXPECT_EQ(tab.kind, TAB_LEFT);
    EXPECT_EQ(int16_t{tab.position}, 14 * 1134);
}

}  // namespace
}  // namespace flt
