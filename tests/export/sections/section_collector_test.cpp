/*
 * Checks how section ranges in the main story's text blocks and the host's section formats become
 * the export's section records. The fixture serialises blocks, document tail and formats into one
 * buffer, decodes the formats into the collector and only then collects the ranges, which refer to
 * formats by number. The tests then read the records, each with one slot per kind of header or
 * footer story. Slots are mostly compared by the address of their bytes, which tells whose story
 * was taken even where several stories have the same text.
 */
#include "export/sections/section_collector.h"

#include <gtest/gtest.h>

#include <functional>

#include "hostdoc/format/host_bytes.h"
#include "hostdoc/sections/empty_story.h"

namespace flt::exp {
namespace {

using err::ERR_BAD_HOST_DATA;
using test::Bytes;
using test::CByteWriter;
using test::CodeOf;
using test::Range;

// Leaves a text width of 12240 - 1800 - 1800 = 8640. Sections whose own page values are open fall
// back to these numbers.
constexpr PageBox PAGE{12240, 15840, 1800, 1440, 1800, 1440};

// With an empty list no range section is written at all. That is the case of a host that marked no
// sections, which the collector accepts, not a list with nothing in it.
Bytes MainBlock(std::u16string text, std::initializer_list<FH_SECTION_RANGE> ranges) {
    test::TextBlockSpec spec;
    spec.text = std::move(text);
    if (ranges.size() != 0) spec.sections[SECTION_SECTION_RANGES] = test::SectionRangesSection(ranges);
    return spec.Build();
}

// A story whose text is one character with a page number field on it. The value carries two
// things: with 6 in the upper half and 5 in the lower, the record gets page number format 1 and
// first page 5.
Bytes PageFieldStory(uint32_t value) {
    test::TextBlockSpec spec;
    spec.text = u"p";
    spec.attributes = CByteWriter()
                          .Put(FH_ATTRIBUTE_ENTRY{1, 1, {}, 0, 2})
                          .U16(0)
                          .Put(FH_ATTRIBUTE_ENTRY{2, ATTRIBUTE_PAGE_NUMBER, {}, value, 0})
                          .Take();
    // Has to match the number of entries put into the byte stream above.
    spec.attributeCount = 2;
    return spec.Build();
}

// A section format that leaves its page to the document: -1 marks a margin as open. All four
// distances are 700, so a test that expects another distance has to set it itself.
SectionFormatSource Section() {
    SectionFormatSource section;
    section.fixed.headerDistance = section.fixed.firstHeaderDistance = 700;
    section.fixed.footerDistance = section.fixed.firstFooterDistance = 700;
    section.fixed.marginLeft = section.fixed.marginTop = section.fixed.marginRight = section.fixed.marginBottom = -1;
    section.columns.count = 1;
    return section;
}

// The span does not own its bytes, so the block has to live until Collect has written it out; the
// fixture keeps its stories as members for that reason. A link of 0 means none, other values are
// section numbers counted from 1.
void SetStory(SectionFormatSource& section, StoryKind kind, std::span<const uint8_t> block, uint16_t link = 0) {
    section.stories[static_cast<size_t>(kind)] = {block, link};
}

// A host document: its main story's blocks and its section formats, and the collector over it.
class SectionCollectorTest : public ::testing::Test {
protected:
    // Lays the document out in the order the host has it: result header, text blocks, tail,
    // section formats. Then it reads it back through the same functions the export uses, so a bad
    // range raises its error from here.
    void Collect(const std::vector<Bytes>& blocks, const std::vector<SectionFormatSource>& sections,
                 const PageBox& page = PAGE) {
        CByteWriter sink;
        sink.Put(FH_RESULT_HEADER{HOST_INTERFACE_VERSION, static_cast<uint16_t>(blocks.size()), 14, 0, 0});
        for (const Bytes& block : blocks) sink.Append(block);
        // The tail ends in the number of section formats, and the records follow directly.
        // LocateDocumentTail has to find both again from the bytes alone.
        sink.U32(0).U32(0).U16(static_cast<uint16_t>(sections.size()));
        for (const SectionFormatSource& section : sections) {
            // The record is sized first and then filled, since the writer works in a buffer that
            // is already there.
            Bytes record(SectionFormatSize(section));
            CHostWriter writer(record);
            WriteSectionFormat(writer, section);
            sink.Append(record);
        }
        // The bytes go into the member before anything reads them, so they are still there when a
        // test looks at the records after this call.
        m_host = sink.Take();
        const FH_RESULT_HEADER header = ReadResultHeader(m_host);
        const DocumentTail tail = LocateDocumentTail(m_host, header);
        CHostReader cursor(m_host, ERR_BAD_HOST_DATA);
        cursor.Seek(tail.firstSection);
        // Formats come before ranges: a range that names a section beyond the decoded formats is
        // refused.
        DecodeSectionFormats(m_collector.Formats(), cursor, tail.sectionCount);
        m_collector.CollectSections(m_host, header, page);
    }

    const std::vector<ExportSection>& Records() const { return m_collector.Records(); }
    const ExportStorySlot& Slot(size_t record, StoryKind kind) const { return Records().at(record).Story(kind); }
    // Takes an index from 0, whereas ranges and links count sections from 1: section 1 is format
    // 0.
    std::span<const uint8_t> FormatBlock(size_t format, StoryKind kind) const {
        return m_collector.Formats().at(format).Story(kind).block;
    }

    Bytes m_host;
    CSectionCollector m_collector;
    const Bytes m_header1 = test::TextBlock(u"h1");
    const Bytes m_header2 = test::TextBlock(u"h2");
    const Bytes m_footer1 = test::TextBlock(u"f1");
};

// One record comes out even with no range and no format. It names format 1, takes the whole page
// of the document and has no header distance, as no format gave one.
TEST_F(SectionCollectorTest, StoryWithoutRangesIsOneSectionWithTheDocumentsPage) {
    Collect({MainBlock(u"text", {})}, {});
    ASSERT_EQ(Records().size(), 1u);
    const ExportSection& s = Records()[0];
    EXPECT_EQ(s.sectionFormat, 1);
    EXPECT_EQ(s.page.width, 12240u);
    EXPECT_EQ(s.page.height, 15840u);
    EXPECT_EQ(s.page.marginLeft, 1800);
    EXPECT_EQ(s.page.marginBottom, 1440);
    EXPECT_EQ(s.textWidth, 12240u - 3600);
    EXPECT_EQ(s.headerDistance, UNSET_STORY_DISTANCE);
}

// The host wrote a section format but marked no ranges: its header is kept, not replaced.
TEST_F(SectionCollectorTest, StoryWithoutRangesKeepsTheFirstSectionFormat) {
    SectionFormatSource section = Section();
    SetStory(section, StoryKind::defaultHeader, m_header1);
    Collect({MainBlock(u"text", {})}, {section});
    ASSERT_EQ(Records().size(), 1u);
    // Same address, so the slot holds the format's own story and not the empty one.
    EXPECT_EQ(Slot(0, StoryKind::defaultHeader).block.data(), FormatBlock(0, StoryKind::defaultHeader).data());
    EXPECT_EQ(Records()[0].headerDistance, 700);
}

// The second block begins with section 1 again, the section the first block ended in, so the range
// carries on and no second record is made. The ends count the terminator: 39999 letters reach to
// 40000, and 499 to 500.
TEST_F(SectionCollectorTest, RangeContinuedInTheNextBlockIsOneSection) {
    Collect({MainBlock(std::u16string(39999, u'a'), {Range(1, 1, 40000)}),
             MainBlock(std::u16string(499, u'b'), {Range(1, 1, 500)})},
            {Section()});
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].block, 1);
}

TEST_F(SectionCollectorTest, EachNewRangeMakesARecordAndRepeatsShareTheirStories) {
    SectionFormatSource first = Section();
    SetStory(first, StoryKind::defaultHeader, m_header1);
    SectionFormatSource second = Section();
    SetStory(second, StoryKind::defaultFooter, m_footer1);
    // Four ranges give four records. The second and third are both section 2, so they share its
    // stories. The last one goes back to section 1 after section 2 and therefore has to write
    // section 1's stories anew.
    Collect({MainBlock(u"abc", {Range(1, 1, 1), Range(2, 2, 2), Range(2, 3, 4)}), MainBlock(u"d", {Range(1, 1, 2)})},
            {first, second});
    ASSERT_EQ(Records().size(), 4u);
    EXPECT_EQ(Records()[2].block, 1);
    // Block and range are counted from 1, and the range count starts again in each block.
    EXPECT_EQ(Records()[2].range, 3);
    EXPECT_EQ(Records()[3].block, 2);
    EXPECT_EQ(Records()[3].range, 1);
    // Section 2 has no header of its own: the empty story keeps section 1's from showing.
    EXPECT_EQ(Slot(1, StoryKind::defaultHeader).block.data(), EmptyStoryBlock().data());
    // The same section goes on: its footer is written once, by the record that began it.
    EXPECT_TRUE(WritesStory(Slot(1, StoryKind::defaultFooter)));
    EXPECT_TRUE(Slot(2, StoryKind::defaultFooter).inherited);
    // An empty span means nothing is written here, unlike the empty story, which is written to
    // hide an earlier one.
    EXPECT_TRUE(Slot(2, StoryKind::defaultHeader).block.empty());
    EXPECT_TRUE(WritesStory(Slot(3, StoryKind::defaultHeader)));
    EXPECT_EQ(Slot(3, StoryKind::defaultFooter).block.data(), EmptyStoryBlock().data());
}

// Every case has exactly one thing wrong. Two formats exist, so section 3 is beyond them, and "ab"
// has its terminator at position 3, so an end of 4 is too far.
TEST_F(SectionCollectorTest, InconsistentRangesAreRefused) {
    struct Case {
        const char* what;
        std::vector<Bytes> blocks;
    };
    const Case cases[] = {
        {"first range not at 1", {MainBlock(u"ab", {Range(1, 2, 3)})}},
        {"first range without end", {MainBlock(u"ab", {Range(1, 1, 0)})}},
        {"section 0", {MainBlock(u"ab", {Range(1, 1, 1), Range(0, 2, 3)})}},
        {"section beyond the formats", {MainBlock(u"ab", {Range(3, 1, 3)})}},
        {"end beyond the terminator", {MainBlock(u"ab", {Range(1, 1, 4)})}},
        {"later block without ranges", {MainBlock(u"ab", {Range(1, 1, 3)}), MainBlock(u"c", {})}},
    };
    for (const Case& c : cases) {
        // A fresh collector for each case, so that formats decoded before a refusal do not count
        // in the next one.
        m_collector = CSectionCollector();
        EXPECT_EQ(CodeOf([&] { Collect(c.blocks, {Section(), Section()}); }), ERR_BAD_HOST_DATA) << c.what;
    }
}

TEST_F(SectionCollectorTest, FirstPageOnlyHeaderUsesTheSecondDistance) {
    SectionFormatSource firstOnly = Section();
    firstOnly.fixed.headerDistance = 700;
    firstOnly.fixed.firstHeaderDistance = 400;
    // A negative distance is no distance: the record shows it as unset.
    firstOnly.fixed.footerDistance = -3;
    SetStory(firstOnly, StoryKind::firstHeader, m_header1);
    // Copied after the first-page header was set, so this section has both headers. The default
    // header then decides and the record has 700, where the first-page header alone gives 400.
    SectionFormatSource both = firstOnly;
    SetStory(both, StoryKind::defaultHeader, m_header2);
    Collect({MainBlock(u"ab", {Range(1, 1, 1), Range(2, 2, 3)})}, {firstOnly, both});
    EXPECT_EQ(Records()[0].headerDistance, 400);
    EXPECT_EQ(Records()[0].footerDistance, UNSET_STORY_DISTANCE);
    EXPECT_TRUE(Records()[0].hasFirstPageStory);
    EXPECT_EQ(Records()[1].headerDistance, 700);
}

// The default header's link words of three sections, and which format's block the record of the
// last section gets (-1: none).
TEST_F(SectionCollectorTest, LinksLeadToTheFirstSectionWithItsOwnStory) {
    struct Case {
        const char* what;
        std::array<uint16_t, 3> links;
        size_t record;
        int format;
    };
    // Links are followed from section to section. In {0, 1, 2} section 3 leads to 2 and 2 to 1,
    // whose link is 0, so format 0 supplies the story. In {2, 3, 2} section 1 leads to 2 and then
    // round between 2 and 3 without coming back to 1, so a check for the starting section alone
    // would not end.
    const Case cases[] = {
        {"link to section 1", {0, 0, 1}, 2, 0},
        {"link through section 2", {0, 1, 2}, 2, 0},
        {"link to itself", {0, 0, 3}, 2, -1},
        {"link back to itself", {0, 3, 2}, 2, -1},
        {"cycle avoiding the section", {2, 3, 2}, 0, -1},
        {"link beyond the formats", {0, 0, 9}, 2, -1},
    };
    for (const Case& c : cases) {
        std::vector<SectionFormatSource> sections(3, Section());
        // All three sections get the same text, linked or not. Only the address tells whose block
        // was taken, and a link counts before the section's own block.
        for (size_t i = 0; i < 3; ++i) SetStory(sections[i], StoryKind::defaultHeader, m_header1, c.links[i]);
        m_collector = CSectionCollector();
        Collect({MainBlock(u"abc", {Range(1, 1, 1), Range(2, 2, 2), Range(3, 3, 4)})}, sections);
        const ExportStorySlot& slot = Slot(c.record, StoryKind::defaultHeader);
        if (c.format < 0) {
            EXPECT_TRUE(IsEmptyStorySlot(slot)) << c.what;
        } else {
            EXPECT_EQ(slot.block.data(), FormatBlock(static_cast<size_t>(c.format), StoryKind::defaultHeader).data())
                << c.what;
        }
    }
}

// An inherited header stays the earlier section's: written once there, not replaced by the
// empty story here.
TEST_F(SectionCollectorTest, InheritedStoriesAreNotLost) {
    SectionFormatSource first = Section();
    SetStory(first, StoryKind::defaultHeader, m_header1);
    SetStory(first, StoryKind::defaultFooter, m_footer1);
    first.fixed.flags = SECTION_INHERIT_FIRST_HEADER;  // on the first section: nothing to inherit
    SectionFormatSource second = Section();
    second.fixed.flags = SECTION_INHERIT_DEFAULT_HEADER;
    SetStory(second, StoryKind::defaultFooter, m_footer1, 1);
    Collect({MainBlock(u"ab", {Range(1, 1, 1), Range(2, 2, 3)})}, {first, second});

    EXPECT_TRUE(IsEmptyStorySlot(Slot(0, StoryKind::firstHeader)));
    for (StoryKind kind : {StoryKind::defaultHeader, StoryKind::defaultFooter}) {
        const ExportStorySlot& inherited = Slot(1, kind);
        EXPECT_FALSE(IsEmptyStorySlot(inherited));
        EXPECT_TRUE(inherited.inherited);
        // Inherited slots still point at the story but must not be written, or the same header
        // would go into the package twice.
        EXPECT_FALSE(WritesStory(inherited));
        EXPECT_EQ(inherited.block.data(), Slot(0, kind).block.data());
        EXPECT_TRUE(WritesStory(Slot(0, kind)));
    }
}

// One even header anywhere switches even and odd pages apart for the whole document. Section 1 has
// none, so its default header is written a second time as the even one; otherwise its even pages
// would show no header.
TEST_F(SectionCollectorTest, EvenPagesShowTheDefaultHeaderWhereNoEvenOneExists) {
    SectionFormatSource first = Section();
    SetStory(first, StoryKind::defaultHeader, m_header1);
    SectionFormatSource second = Section();
    SetStory(second, StoryKind::defaultHeader, m_header2);
    SetStory(second, StoryKind::evenHeader, m_header1);
    Collect({MainBlock(u"ab", {Range(1, 1, 1), Range(2, 2, 3)})}, {first, second});
    EXPECT_TRUE(m_collector.EvenAndOddHeaders());
    EXPECT_EQ(Slot(0, StoryKind::evenHeader).block.data(), Slot(0, StoryKind::defaultHeader).block.data());
    EXPECT_TRUE(WritesStory(Slot(0, StoryKind::evenHeader)));
    EXPECT_EQ(Slot(1, StoryKind::evenHeader).block.data(), FormatBlock(1, StoryKind::evenHeader).data());
}

// A first footer alone makes the first page different, so section 1 needs its default header
// repeated for that page. Section 2 has no first-page story, so its first-page slots stay empty
// and nothing is written for them.
TEST_F(SectionCollectorTest, FirstPageShowsTheDefaultHeaderOnlyWithADifferentFirstPage) {
    SectionFormatSource titled = Section();
    SetStory(titled, StoryKind::defaultHeader, m_header1);
    SetStory(titled, StoryKind::firstFooter, m_footer1);
    SectionFormatSource plain = Section();
    SetStory(plain, StoryKind::defaultHeader, m_header2);
    Collect({MainBlock(u"ab", {Range(1, 1, 1), Range(2, 2, 3)})}, {titled, plain});
    EXPECT_EQ(Slot(0, StoryKind::firstHeader).block.data(), Slot(0, StoryKind::defaultHeader).block.data());
    EXPECT_FALSE(Records()[1].hasFirstPageStory);
    EXPECT_TRUE(Slot(1, StoryKind::firstHeader).block.empty());
    EXPECT_TRUE(Slot(1, StoryKind::firstFooter).block.empty());
}

TEST_F(SectionCollectorTest, RestartedNumberingTakesStyleAndStartFromThePageField) {
    SectionFormatSource section = Section();
    section.fixed.flags = SECTION_RESTART_NUMBERING;
    // The lower half, 5, becomes the first page number, and the upper half, 6, becomes page number
    // format 1.
    const Bytes story = PageFieldStory(6u << 16 | 5);
    SetStory(section, StoryKind::defaultFooter, story);
    Collect({MainBlock(u"ab", {Range(1, 1, 3)})}, {section});
    const ExportSection& s = Records()[0];
    EXPECT_TRUE(s.restartsNumbering);
    EXPECT_TRUE(s.pageFieldLookedUp);
    EXPECT_EQ(s.pageNumberFormat, 1);
    EXPECT_EQ(s.firstPageNumber, 5u);
}

// Margins of 1800 + 1800 = 3600 do not fit a page 3000 wide, so both go to 0 and the text takes
// the full width. The vertical ones fit: 100 of its own and 1440 from the document leave 15840 -
// 1540 = 14300.
TEST_F(SectionCollectorTest, OpenPageValuesTakeTheDocumentsAndTooWideMarginsGo) {
    SectionFormatSource section = Section();
    section.fixed.pageWidth = 3000;
    section.fixed.marginLeft = 1800;
    section.fixed.marginRight = 1800;
    section.fixed.marginTop = 100;
    Collect({MainBlock(u"ab", {Range(1, 1, 3)})}, {section});
    const ExportSection& s = Records()[0];
    EXPECT_EQ(s.page.width, 3000u);
    EXPECT_EQ(s.textWidth, 3000u);
    EXPECT_EQ(s.page.marginLeft, 0);
    EXPECT_EQ(s.page.marginRight, 0);
    EXPECT_EQ(s.page.height, 15840u);
    EXPECT_EQ(s.page.marginTop, 100);
    EXPECT_EQ(s.page.marginBottom, 1440);
    EXPECT_EQ(s.textHeight, 15840u - 1540);
}

}  // namespace
}  // namespace flt::exp
