// Whole exports of host documents in forms only a host makes, read back from the package.
#include "export/export_filter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/error.h"
#include "export_run.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/sections/section_format.h"
#include "library/entry_points.h"
#include "platform/file_io.h"
#include "platform/global_memory.h"
#include "platform/test_files.h"
#include "platform/test_pages.h"
#include "support/host_block_builder.h"
#include "support/xml_text.h"

namespace flt::test {
namespace {

constexpr char DOCUMENT[] = "word/document.xml";

// The smallest host document used here: one block and neither document data nor section formats,
// so page and settings come from the export's defaults.
BuiltDocument OneBlock(const BuiltBlock& block) { return CHostDocumentBuilder().Block(block).Build(); }

// Gives the main part of a one-block export. It checks with EXPECT because googletest's ASSERT
// macros return without a value, which a function returning a string can't do. After a failure the
// empty string makes the caller's searches fail too.
std::string DocumentOf(const BuiltBlock& block) {
    const ExportedPackage package = ExportToMemory(OneBlock(block).bytes);
    EXPECT_EQ(package.code, 0);
    return package.code == 0 ? package.Part(DOCUMENT) : std::string();
}

// The record's size is worked out first, because the buffer has to have its full length before the
// writer is set over it.
Bytes SectionRecord(const SectionFormatSource& source) {
    Bytes bytes(SectionFormatSize(source));
    CHostWriter writer(bytes);
    WriteSectionFormat(writer, source);
    return bytes;
}

// An A4 page in twentieths of a point, which differs from the 12240 by 15840 written when a
// document has no section format, so the two can't be mistaken for each other.
SectionFormatSource PlainSection() {
    SectionFormatSource source;
    source.fixed.pageWidth = 11906;
    source.fixed.pageHeight = 16838;
    // Every side its own margin, so that two exchanged sides show.
    source.fixed.marginLeft = 1000;
    source.fixed.marginRight = 1100;
    source.fixed.marginTop = 1200;
    source.fixed.marginBottom = 1300;
    source.fixed.headerDistance = 700;
    source.fixed.footerDistance = 750;
    source.fixed.flags = SECTION_EQUAL_COLUMNS;
    source.columns.count = 1;
    return source;
}

TEST(ExportFilter, TextWithoutStylesOrSectionRangesKeepsEveryParagraphAndProperty) {
    const ExportedPackage package =
        ExportToMemory(OneBlock(CHostBlockBuilder::Paragraphs(u"Hello\nWorld").Build()).bytes);
    ASSERT_EQ(package.code, 0);
    // These parts are expected even from a document that brings only text; the two below appear
    // only when there are styles or properties to put in them.
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", DOCUMENT,
                             "word/settings.xml"}) {
        EXPECT_TRUE(package.Has(name)) << name;
    }
    EXPECT_FALSE(package.Has("word/styles.xml"));
    EXPECT_FALSE(package.Has("docProps/core.xml"));
    const std::string document = WithoutIndentation(package.Part(DOCUMENT));
    EXPECT_NE(document.find(">Hello</w:t>"), std::string::npos);
    EXPECT_NE(document.find(">World</w:t>"), std::string::npos);
    // The closing bracket belongs to the search: it keeps <w:pPr> and <w:pStyle> out of the count.
    EXPECT_EQ(CountOf(document, "<w:p>"), 2U);
    EXPECT_EQ(CountOf(document, "<w:pStyle"), 0U);
    EXPECT_EQ(CountOf(document, "<w:jc w:val=\"left\"/>"), 2U) << "without a style every property is written";
    // One section with the document's defaults closes the body.
    const size_t sectPr = document.find("<w:sectPr>");
    ASSERT_NE(sectPr, std::string::npos);
    // Both searches have to stop at the same place, so the first section to close is also the last
    // thing in the body. They would agree on npos as well, which is why the section is asserted to
    // exist first.
    EXPECT_EQ(document.find("</w:sectPr></w:body>"), document.find("</w:sectPr>"));
    // Without a section format the page is US Letter: 8.5 by 11 inches at 1440 units to the inch.
    EXPECT_NE(document.find("<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), std::string::npos);
    EXPECT_NE(document.find("w:gutter=\"0\""), std::string::npos);
    const std::string settings = WithoutIndentation(package.Part("word/settings.xml"));
    EXPECT_NE(settings.find("<w:defaultTabStop w:val=\"1134\"/>"), std::string::npos);
    EXPECT_NE(settings.find("<w:compat><w:noExtraLineSpacing/>"), std::string::npos);
}

// A word processor shows the page colour only when the settings ask it to show the background.
TEST(ExportFilter, APageColourIsWrittenAndShown) {
    // The host's colour has red in its lowest byte, while the file wants red first: 0x00336699 is
    // written as 996633. The second value stands for no page colour and must leave no trace in
    // either part.
    for (const uint32_t color : {uint32_t{0x00336699}, HOST_COLOR_NO_PAGE_COLOR}) {
        const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"Coloured").Build();
        const ExportedPackage package = ExportToMemory(
            CHostDocumentBuilder().Block(block).DocData(CDocDataBuilder().PageColor(color).Build()).Build().bytes);
        ASSERT_EQ(package.code, 0);
        const std::string document = WithoutIndentation(package.Part(DOCUMENT));
        const std::string settings = WithoutIndentation(package.Part("word/settings.xml"));
        const bool coloured = color != HOST_COLOR_NO_PAGE_COLOR;
        // The background has to stand directly before the body, not merely somewhere in the
        // document. Comparing with coloured lets one line check both that it is there and that it
        // is missing.
        EXPECT_EQ(document.find("<w:background w:color=\"996633\"/><w:body>") != std::string::npos, coloured)
            << document;
        // Catches a second background element, which the search above would not notice.
        EXPECT_EQ(CountOf(document, "<w:background"), coloured ? 1U : 0U);
        // In the settings' own order: before the borders and the default tab stop.
        EXPECT_EQ(settings.find("<w:displayBackgroundShape/><w:defaultTabStop") != std::string::npos, coloured)
            << settings;
        EXPECT_EQ(CountOf(settings, "displayBackgroundShape"), coloured ? 1U : 0U) << settings;
    }
}

TEST(ExportFilter, OneByteTextIsReadInItsCodePage) {
    // In code page 1252 the byte 0xE9 is é and 0x80 is the euro sign; as UTF-8 they become C3 A9
    // and E2 82 AC. The euro is the telling one, since Latin-1 has a control character at 0x80.
    const std::string document =
        DocumentOf(CHostBlockBuilder::Paragraphs(u"Caf\u00E9 \u20AC").ByteText("Caf\xE9 \x80", 1252).Build());
    EXPECT_NE(document.find(">Caf\xC3\xA9 \xE2\x82\xAC</w:t>"), std::string::npos) << document;
}

// Characters of host text and what becomes of them.
TEST(ExportFilter, CharactersBecomeTextBreaksAndHyphens) {
    struct Case {
        std::u16string text;
        std::vector<std::string> expected;  // in this order
        // Pieces that may stand nowhere in the document, whatever the order.
        std::vector<std::string> absent;
    };
    // Form feed, vertical tab and 0x0E become page, line and column breaks, and 0x1F a soft
    // hyphen. The direction mark U+202B and the backspace vanish without splitting the text around
    // them, while tab and no-break space stay. Of the surrogates only the proper pair survives;
    // 0xED is the byte a lone one would start with if it were coded as UTF-8. The literal is split
    // after \x08 because the c that follows would be read as another hex digit.
    const Case cases[] = {
        {u"A\fB", {">A</w:t>", "<w:br w:type=\"page\"/>", "</w:r>", ">B</w:t>"}, {}},
        {u"A\vB", {">A</w:t>", "<w:br w:type=\"textWrapping\"/>", ">B</w:t>"}, {}},
        {u"A\x0E", {">A</w:t>", "<w:br w:type=\"column\"/>"}, {}},
        {u"co\x1Fop", {">co</w:t>", "<w:softHyphen/>", ">op</w:t>"}, {}},
        {u"a\u202Bb\x08" u"c\td\u00A0e", {">ab" "c\td\xC2\xA0" "e</w:t>"}, {}},
        {u"x\xDC00y\xD83D\xDE00z\xD800", {">xy\xF0\x9F\x98\x80z</w:t>"}, {"\xED"}},
    };
    for (const Case& c : cases) {
        const std::string document = DocumentOf(CHostBlockBuilder::Paragraphs(c.text).Build());
        // Each search starts behind the piece found last, so the pieces must come in the order
        // listed. A missing piece leaves the position alone, and the ones after it are still
        // looked for.
        size_t at = 0;
        for (const std::string& piece : c.expected) {
            const size_t found = document.find(piece, at);
            EXPECT_NE(found, std::string::npos) << piece << " in\n" << document;
            if (found != std::string::npos) at = found + piece.size();
        }
        for (const std::string& piece : c.absent) EXPECT_EQ(document.find(piece), std::string::npos) << piece;
    }
}

// The host keeps bookmarks and page fields as runs of no characters; the character after them
// belongs to the run that follows.
TEST(ExportFilter, EmptyRunsDoNotTakeTheNextCharacter) {
    // The second character format, told from the first only by its weight, shows which run a
    // character was given to.
    FH_CHAR_FORMAT bold = DefaultCharFormat();
    bold.weight = 700;
    // MakeRun takes format, start and length, with formats and positions counted from 1. The text
    // holds a, b and its terminator. Run one covers position 1, two empty runs stand at position
    // 2, and the bold run covers 2 and 3. If an empty run took a character, b would be written in
    // the plain format.
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(u"ab")
                                 .CharFormat(DefaultCharFormat())
                                 .CharFormat(bold)
                                 .Run(MakeRun(1, 1, 1))
                                 .Run(MakeRun(1, 2, 0))
                                 .Run(MakeRun(1, 2, 0))
                                 .Run(MakeRun(2, 2, 2))
                                 .ParaFormat(DefaultParaFormat())
                                 .ParaEntry(MakeParaEntry(1, 1, 3))
                                 .Build();
    const std::string document = DocumentOf(block);
    const size_t bRun = document.find(">b</w:t>");
    ASSERT_NE(bRun, std::string::npos) << document;
    EXPECT_NE(document.find(">a</w:t>"), std::string::npos);
    // Searches backwards from the text of b. Only the bold run can have written <w:b/>, so finding
    // one before b means that b was written in that run.
    EXPECT_NE(document.rfind("<w:b/>", bRun), std::string::npos) << "b keeps the bold run's look";
}

TEST(ExportFilter, SectionsWriteTheirHeadersFootersAndBreaks) {
    SectionFormatSource first = PlainSection();
    const BuiltBlock header = CHostBlockBuilder::Paragraphs(u"Head").Build();
    const BuiltBlock footer = CHostBlockBuilder::Paragraphs(u"Foot").Build();
    // A section's stories are indexed by their kind. Only two are filled, and these are the two
    // parts expected below: the number in a part's name is the section's, and _first marks the
    // first page's footer.
    first.stories[static_cast<size_t>(StoryKind::defaultHeader)].block = header.bytes;
    first.stories[static_cast<size_t>(StoryKind::firstFooter)].block = footer.bytes;
    SectionFormatSource second = PlainSection();
    // Same page turns into the continuous section type and landscape into the page's orientation.
    // The first section has neither, so finding them shows that the second section's format was
    // used.
    second.fixed.flags |= SECTION_LANDSCAPE | SECTION_SAME_PAGE;
    second.columns.count = 2;
    second.columns.space = 720;
    // Ranges count paragraph marks and the closing terminator: "One" and its mark are positions 1
    // to 4, "Two" and the terminator 5 to 8. The first argument is the number of the section
    // format.
    const BuiltBlock body = CHostBlockBuilder::Paragraphs(u"One\nTwo")
                                .SectionRange(MakeSectionRange(1, 1, 4))
                                .SectionRange(MakeSectionRange(2, 5, 8))
                                .Build();
    const BuiltDocument doc = CHostDocumentBuilder()
                                  .Block(body)
                                  .SectionFormat(SectionRecord(first))
                                  .SectionFormat(SectionRecord(second))
                                  .Build();
    const ExportedPackage package = ExportToMemory(doc.bytes);
    ASSERT_EQ(package.code, 0);
    ASSERT_TRUE(package.Has("word/header0001.xml"));
    ASSERT_TRUE(package.Has("word/footer0001_first.xml"));
    EXPECT_NE(package.Part("word/header0001.xml").find(">Head</w:t>"), std::string::npos);
    EXPECT_NE(package.Part("word/footer0001_first.xml").find("<w:ftr "), std::string::npos);
    const std::string& document = package.Part(DOCUMENT);
    // The search stops after rId because the number behind it is no concern of this test.
    const size_t headerReference = document.find("<w:headerReference w:type=\"default\" r:id=\"rId");
    const size_t footerReference = document.find("<w:footerReference w:type=\"first\" r:id=\"rId");
    ASSERT_NE(headerReference, std::string::npos) << document;
    EXPECT_LT(headerReference, footerReference);
    // Word shows a first-page footer only in a section that has titlePg. It has to belong to the
    // first section, and so stand before the second one's text.
    EXPECT_LT(document.find("<w:titlePg/>"), document.find(">Two</w:t>"));
    EXPECT_EQ(CountOf(document, "<w:sectPr>"), 2U);
    // Two paragraphs come from the host. The third carries the first section's properties, while
    // those of the last section stand at the end of the body and need no paragraph.
    EXPECT_EQ(CountOf(document, "<w:p>"), 3U) << "the first section ends in a paragraph of its own";
    EXPECT_NE(document.find("<w:type w:val=\"continuous\"/>"), std::string::npos);
    EXPECT_NE(document.find("w:orient=\"landscape\""), std::string::npos);
    EXPECT_NE(document.find("<w:cols w:space=\"720\" w:num=\"2\"/>"), std::string::npos);
    // The four margins differ from one another, so a side written in another's place would show
    // here.
    EXPECT_NE(document.find("<w:pgMar w:top=\"1200\" w:right=\"1100\" w:bottom=\"1300\" w:left=\"1000\" "
                            "w:header=\"700\" w:footer=\"750\" w:gutter=\"0\"/>"),
              std::string::npos);
    const std::string& relationships = package.Part("word/_rels/document.xml.rels");
    // The r:id in the document leads to the header only through this entry.
    EXPECT_NE(relationships.find("Target=\"header0001.xml\""), std::string::npos);
}

// The paragraph that carries a section's end is no paragraph of the host's: a page break before
// it would put the next section, continuous as it may be, on a page of its own.
TEST(ExportFilter, TheParagraphEndingASectionBreaksNoPage) {
    SectionFormatSource continuous = PlainSection();
    continuous.fixed.flags |= SECTION_SAME_PAGE;
    FH_PARA_FORMAT chapter = DefaultParaFormat();
    // One flag that must not pass to the added paragraph and one that must, so the test can tell a
    // dropped page break from a dropped format.
    chapter.flags = PARA_PAGE_BREAK_BEFORE | PARA_KEEP_NEXT;
    // The positions are 1 to 4 for "One", 5 to 12 for "Chapter" and 13 to 16 for "Two" with the
    // terminator. The first section ends at 12, which makes "Chapter" its last paragraph, and the
    // added paragraph that ends the section takes over that look.
    const BuiltBlock body = CHostBlockBuilder()
                                .Text(u"One\nChapter\nTwo")
                                .CharFormat(DefaultCharFormat())
                                .Run(MakeRun(1, 1, 16))
                                .ParaFormat(DefaultParaFormat())
                                .ParaFormat(chapter)
                                .ParaEntry(MakeParaEntry(1, 1, 4))
                                .ParaEntry(MakeParaEntry(2, 5, 12))
                                .ParaEntry(MakeParaEntry(1, 13, 16))
                                .SectionRange(MakeSectionRange(1, 1, 12))
                                .SectionRange(MakeSectionRange(2, 13, 16))
                                .Build();
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder()
                                                       .Block(body)
                                                       .SectionFormat(SectionRecord(PlainSection()))
                                                       .SectionFormat(SectionRecord(continuous))
                                                       .Build()
                                                       .bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    const size_t chapterText = document.find(">Chapter</w:t>");
    const size_t sectionEnd = document.find("<w:sectPr>");
    ASSERT_LT(chapterText, sectionEnd) << document;
    // The host's own paragraph keeps its page break; only the added one goes without.
    EXPECT_LT(document.find("<w:pageBreakBefore/>"), chapterText);
    EXPECT_EQ(CountOf(document, "<w:pageBreakBefore/>"), 1U) << document;
    // Looks from the chapter's text onwards, past that paragraph's own properties, so the keepNext
    // found is the one on the added paragraph.
    EXPECT_LT(document.find("<w:keepNext/>", chapterText), sectionEnd) << "the rest of its look stays";
}

TEST(ExportFilter, PropertiesOfTheSettingsRecordGoIntoCoreAndAppParts) {
    const Bytes title = TerminatedText(u"A title");
    // The block is a row of terminated strings told apart by their place alone: created, modified,
    // author, subject, application and keywords. The order in the loop therefore matters.
    Bytes properties;
    for (std::u16string_view text : {u"2024-05-06T07:08:09Z", u"2024-05-07", u"Ann", u"Sub", u"QV_DOX 1.0.0.0",
                                     u"one\ttwo"}) {
        const Bytes part = TerminatedText(text);
        properties.insert(properties.end(), part.begin(), part.end());
    }
    // Two more zero bytes make an empty UTF-16 string, which ends the row.
    properties.push_back(0);
    properties.push_back(0);
    // The settings hold only the handles, so both blocks have to live until the export has
    // returned.
    const CTestGlobal titleBlock(title);
    const CTestGlobal propertyBlock(properties);
    FH_HOST_SETTINGS settings{};
    // Each of the two handles has its own flag in the options, and both are set here.
    settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    settings.title = titleBlock.Handle();
    settings.properties = propertyBlock.Handle();
    settings.margin_left = settings.margin_top = settings.margin_right = settings.margin_bottom = -1;
    const ExportedPackage package =
        ExportToMemory(OneBlock(CHostBlockBuilder::Paragraphs(u"x").Build()).bytes, &settings);
    ASSERT_EQ(package.code, 0);
    const std::string& core = package.Part("docProps/core.xml");
    // The keywords reach the host's block with a tab between them and are written with a comma.
    for (const char* piece : {"<dc:title>A title</dc:title>", "<dc:subject>Sub</dc:subject>",
                              "<cp:keywords>one,two</cp:keywords>", "<dc:creator>Ann</dc:creator>",
                              "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-05-06T07:08:09Z</dcterms:created>"}) {
        EXPECT_NE(core.find(piece), std::string::npos) << piece << "\n" << core;
    }
    // Creation has to come before modification in the core part, as it does in the host's block.
    EXPECT_LT(core.find("dcterms:created"), core.find("dcterms:modified"));
    EXPECT_NE(package.Part("docProps/app.xml").find("<Application>QV_DOX 1.0.0.0</Application>"), std::string::npos);
}

TEST(ExportFilter, StylesAreWrittenAndParagraphsNameTheirs) {
    FH_STYLE_ENTRY normal = MakeStyleEntry(STYLE_PARAGRAPH, u"Normal");
    normal.charFormat = DefaultCharFormat();
    normal.paraFormat = DefaultParaFormat();
    // The style keeps its paragraphs with the next one while the paragraph below does not. This is
    // the one property in which the two differ.
    normal.paraFormat.flags = PARA_KEEP_NEXT;
    // A copy under the same name. Style ids must be unique within a file, so the second has to
    // become Normal1, while the first keeps Normal and is the default.
    FH_STYLE_ENTRY second = normal;
    const Bytes docData = CDocDataBuilder().Style(normal, u"Normal").Style(second, u"Normal").Build();
    // The style number is in the tail of a paragraph entry and counts from 1, so 2 means the
    // second "Normal". The block has to be built with its tails for the number to be stored.
    FH_PARA_ENTRY_TAIL styleTwo{};
    styleTwo.style = 2;
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(u"x")
                                 .CharFormat(DefaultCharFormat())
                                 .Run(MakeRun(1, 1, 2))
                                 .ParaFormat(DefaultParaFormat())
                                 .ParaEntry(MakeParaEntry(1, 1, 2), styleTwo)
                                 .WithTails(SECTION_PARA_ENTRY_TAILS)
                                 .Build();
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(block).DocData(docData).Build().bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& styles = package.Part("word/styles.xml");
    EXPECT_NE(styles.find("w:styleId=\"Normal\" w:default=\"1\""), std::string::npos) << styles;
    EXPECT_NE(styles.find("w:styleId=\"Normal1\""), std::string::npos);
    const std::string& document = package.Part(DOCUMENT);
    EXPECT_NE(document.find("<w:pStyle w:val=\"Normal1\"/>"), std::string::npos) << document;
    // Leaving the property out would let the style's keepNext through, so the difference has to be
    // written as an explicit off.
    EXPECT_NE(document.find("<w:keepNext w:val=\"off\"/>"), std::string::npos) << "differs from its style";
    EXPECT_EQ(document.find("<w:jc "), std::string::npos) << "equal to its style";
}

// A style's stop at the text edge has no place in the style sheet, where no edge is known: its
// paragraphs write it themselves, at the edge of their section or cell.
TEST(ExportFilter, AStyleStopAtTheTextEdgeIsWrittenByItsParagraphs) {
    FH_STYLE_ENTRY header = MakeStyleEntry(STYLE_PARAGRAPH, u"Header");
    header.charFormat = DefaultCharFormat();
    header.paraFormat = DefaultParaFormat();
    // One stop with a fixed position and one bound to the right text edge, which has no position
    // of its own. Only the first can be written into the style as it stands.
    header.paraFormat.tabs[0] = {TAB_CENTER, 4513};
    header.paraFormat.tabs[1] = {TAB_RIGHT_EDGE, TAB_POSITION_NONE};
    const Bytes docData =
        CDocDataBuilder().Page(12240, 15840).Margins(1440, 1000, 1800, 900).Style(header, u"Header").Build();
    FH_PARA_ENTRY_TAIL styled{};
    styled.style = 1;
    // The same stops as in the style, but with an indent from the right, which moves this
    // paragraph's text edge to 9000 - 300 = 8700.
    FH_PARA_FORMAT own = header.paraFormat;
    own.rightIndent = 300;
    // "a", "b" and "c" with their tabs and the paragraph mark are positions 1 to 6; "d", the tab,
    // "e" and the terminator are 7 to 10. Both entries name the style, but each has its own
    // paragraph format.
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(u"a\tb\tc\nd\te")
                                 .CharFormat(DefaultCharFormat())
                                 .Run(MakeRun(1, 1, 10))
                                 .ParaFormat(header.paraFormat)
                                 .ParaFormat(own)
                                 .ParaEntry(MakeParaEntry(1, 1, 6), styled)
                                 .ParaEntry(MakeParaEntry(2, 7, 10), styled)
                                 .WithTails(SECTION_PARA_ENTRY_TAILS)
                                 .Build();
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(block).DocData(docData).Build().bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& styles = package.Part("word/styles.xml");
    EXPECT_NE(styles.find("<w:tab w:val=\"center\" w:pos=\"4513\"/>"), std::string::npos) << styles;
    // The style sheet must not hold a right stop at all, not even one at a made-up position.
    EXPECT_EQ(styles.find("w:val=\"right\""), std::string::npos) << styles;
    const std::string& document = package.Part(DOCUMENT);
    // 12240 less the margins of 1440 and 1800; the second paragraph's right indent lies before it.
    EXPECT_NE(document.find("<w:tabs>\n\t\t\t\t\t<w:tab w:val=\"right\" w:pos=\"9000\"/>"), std::string::npos)
        << document;
    EXPECT_NE(document.find("<w:tab w:val=\"right\" w:pos=\"8700\"/>"), std::string::npos) << document;
    // The space in the search keeps <w:tabs> out of the count. That leaves one right stop for each
    // paragraph.
    EXPECT_EQ(CountOf(document, "<w:tab "), 2U) << "the centre stop is the style's";
}

// A page wider than 31 bits, and one whose margins leave less than nothing, give a text width held
// to its range instead of one that wraps.
TEST(ExportFilter, PageWidthsAtTheEndOfTheirRangeGiveATextWidth) {
    // The first width is one past the largest signed 32-bit number, the second the largest
    // unsigned one. With a page of 100 the margins take more than there is: 100 - 1440 - 65535 is
    // -66875, which would wrap to a huge width if it were kept unsigned.
    for (const uint32_t width : {0x80000000u, 0xFFFFFFFFu, 100u}) {
        // Adds the width to any failure message below, since the checks are the same on each pass.
        SCOPED_TRACE(width);
        const Bytes docData = CDocDataBuilder().Page(width, 15840).Margins(1440, 1000, 65535, 900).Build();
        const BuiltBlock block = CHostBlockBuilder::Paragraphs(u"Wide").Build();
        const ExportedPackage package =
            ExportToMemory(CHostDocumentBuilder().Block(block).DocData(docData).Build().bytes);
        ASSERT_EQ(package.code, 0);
        EXPECT_NE(package.Part(DOCUMENT).find(">Wide</w:t>"), std::string::npos);
    }
}

TEST(ExportFilter, FileModeKeepsWhatStandsBeforeThePositionAndCutsTheRest) {
    const test::CTempFile file;
    ASSERT_TRUE(file.IsOpen());
    const std::string prefix = "PREFIX";
    // The filler is there to reach beyond the end of the package, so that a file that is not cut
    // shows up by its length.
    const std::string old = prefix + std::string(100000, 'z');
    uint32_t done = 0;
    ASSERT_TRUE(platform::WriteToFile(file.Handle(), old.data(), static_cast<uint32_t>(old.size()), done));
    // The export writes from the current position, so the prefix before it has to stay as it is.
    ASSERT_TRUE(file.Seek(static_cast<int64_t>(prefix.size())));
    const BuiltDocument doc = OneBlock(CHostBlockBuilder::Paragraphs(u"Filed").Build());
    const CTestGlobal block(doc.bytes);
    uint32_t size = 0;
    // A usable file handle selects file mode, which needs no pointer for a package. The size
    // handed back counts the package alone, without the prefix.
    EXPECT_EQ(exp::RunExport(block.Handle(), file.Handle(), nullptr, nullptr, &size), 0);
    const std::optional<uint64_t> length = platform::QueryFileSize(file.Handle());
    ASSERT_TRUE(length.has_value());
    std::string written(static_cast<size_t>(*length), '\0');
    ASSERT_TRUE(file.Seek(0));
    ASSERT_TRUE(platform::ReadFromFile(file.Handle(), written.data(), static_cast<uint32_t>(written.size()), done));
    ASSERT_EQ(done, written.size());
    EXPECT_EQ(written.substr(0, prefix.size()), prefix);
    // Exactly the prefix and the package: any filler left at the end would make the file longer.
    EXPECT_EQ(written.size(), prefix.size() + size);
    // The package has to be complete by itself, so it is read from its own first byte and not from
    // the start of the file.
    const auto parts = ReadPackage(std::span(reinterpret_cast<const uint8_t*>(written.data()) + prefix.size(), size));
    ASSERT_TRUE(parts.has_value());
    EXPECT_NE(parts->at(DOCUMENT).find(">Filed</w:t>"), std::string::npos);
}

TEST(ExportFilter, ArgumentsTheCallCannotUseFailWithTheirCodes) {
    const BuiltDocument good = OneBlock(CHostBlockBuilder::Paragraphs(u"x").Build());
    const CTestGlobal block(good.bytes);
    QV_HGLOBAL package = nullptr;
    // With neither a file nor a pointer for a package there is nowhere to put the result, and that
    // counts as a failure to write.
    EXPECT_EQ(exp::RunExport(block.Handle(), QV_NO_FILE, nullptr, nullptr, nullptr), err::ERR_WRITE);
    // Here the output is fine and the document is missing, which gives a different code.
    EXPECT_EQ(exp::RunExport(nullptr, QV_NO_FILE, &package, nullptr, nullptr), err::ERR_BAD_PARAMETER);
    // The block is well formed apart from its version number, so the code has to come from the
    // version check.
    const BuiltDocument old = CHostDocumentBuilder().Version(1799).Block(CHostBlockBuilder::Paragraphs(u"x").Build()).Build();
    EXPECT_EQ(ExportToMemory(old.bytes).code, err::ERR_INTERFACE_VERSION);
    // The refused call that was given this pointer must not have left a handle in it.
    EXPECT_EQ(package, nullptr);
    // Memory mode without a size pointer still succeeds.
    EXPECT_EQ(exp::RunExport(block.Handle(), QV_NO_FILE, &package, nullptr, nullptr), 0);
    ASSERT_NE(package, nullptr);
    // The handle belongs to the caller once the export succeeds, so the test frees it.
    platform::FreeGlobal(package);
}

// The size goes to the host only where it can be written; a cell the host cannot write keeps
// what it held, and the package is still handed over.
TEST(ExportFilter, AnUnwritableSizeCellIsLeftAsItWas) {
    const BuiltDocument good = OneBlock(CHostBlockBuilder::Paragraphs(u"x").Build());
    const CTestGlobal block(good.bytes);
    // The size cell gets a page of its own, because access can only be set for whole pages.
    CTestPages pages(1);
    ASSERT_TRUE(pages.IsMapped());
    // A pattern that is easily told from a zero or from a plausible package size.
    constexpr uint32_t UNTOUCHED = 0xA5A5A5A5;
    auto* sizeCell = reinterpret_cast<uint32_t*>(pages.Page(0));
    *sizeCell = UNTOUCHED;
    // This comes after the cell is filled, because from here on the test could not write to it
    // either.
    ASSERT_TRUE(pages.SetAccess(0, PageAccess::readOnly));
    QV_HGLOBAL package = nullptr;
    // The call reports success: a size that can't be delivered is no reason to fail the export.
    EXPECT_EQ(exp::RunExport(block.Handle(), QV_NO_FILE, &package, nullptr, sizeCell), 0);
    ASSERT_NE(package, nullptr);
    // The host can still learn about the size from the memory block itself.
    EXPECT_GT(platform::GetGlobalSize(package), 0U);
    EXPECT_EQ(*sizeCell, UNTOUCHED);
    platform::FreeGlobal(package);
}

// A hostile block never makes the export read outside it: each reference pushed out of range
// gives ERR_BAD_HOST_DATA.
TEST(ExportFilter, HostileReferencesAreRefused) {
    struct Mutation {
        const char* what;
        std::function<void(BuiltBlock&)> apply;
    };
    // Overwrites one 16-bit field in a finished block. The block's offset to its runs, the run's
    // index and the field's offset together give the byte position, so the builder never sees the
    // bad value.
    const auto runField = [](BuiltBlock& b, size_t index, size_t field, uint16_t value) {
        PutAt(b.bytes, b.offsets.runs + index * sizeof(FH_RUN_FIXED) + field, value);
    };
    // The same for an entry of the paragraph table, which has its own offset and entry size.
    const auto entryField = [](BuiltBlock& b, size_t index, size_t field, uint16_t value) {
        PutAt(b.bytes, b.offsets.paraEntries + index * sizeof(FH_PARA_ENTRY_FIXED) + field, value);
    };
    // The block below has six positions, one character format and one section format, all counted
    // from 1. So format 0 and format 2 both name nothing, lengths and ends of 60000 and 900 lie
    // far outside the text, and section format 3 does not exist. A second paragraph that starts at
    // 1 stays within the text but overlaps the first, so a range check alone would not catch it.
    const Mutation mutations[] = {
        {"character format 0", [&](BuiltBlock& b) { runField(b, 0, offsetof(FH_RUN_FIXED, charFormat), 0); }},
        {"character format beyond", [&](BuiltBlock& b) { runField(b, 0, offsetof(FH_RUN_FIXED, charFormat), 2); }},
        {"run beyond the text", [&](BuiltBlock& b) { runField(b, 0, offsetof(FH_RUN_FIXED, length), 60000); }},
        {"paragraph format beyond",
         [&](BuiltBlock& b) { entryField(b, 0, offsetof(FH_PARA_ENTRY_FIXED, paraFormat), 7); }},
        {"paragraph end beyond", [&](BuiltBlock& b) { entryField(b, 1, offsetof(FH_PARA_ENTRY_FIXED, end), 900); }},
        {"paragraphs descending", [&](BuiltBlock& b) { entryField(b, 1, offsetof(FH_PARA_ENTRY_FIXED, start), 1); }},
        {"section range without format",
         [&](BuiltBlock& b) { PutAt<uint16_t>(b.bytes, b.offsets.sections.at(SECTION_SECTION_RANGES) + 2, 3); }},
    };
    for (const Mutation& mutation : mutations) {
        // Built anew for each mutation, so that a refusal comes from this one change and not from
        // an earlier one.
        BuiltBlock block =
            CHostBlockBuilder::Paragraphs(u"ab\ncd").SectionRange(MakeSectionRange(1, 1, 6)).Build();
        mutation.apply(block);
        const BuiltDocument doc = CHostDocumentBuilder().Block(block).SectionFormat(SectionRecord(PlainSection())).Build();
        // The code alone doesn't tell the mutations apart, so the message names the one that was
        // let through.
        EXPECT_EQ(ExportToMemory(CExactBytes(doc.bytes).Span()).code, err::ERR_BAD_HOST_DATA) << mutation.what;
    }
}

// A long story comes in blocks; a block that others follow closes on its terminator, and a
// section that goes on into the next block does not end there.
TEST(ExportFilter, AStoryInSeveralBlocksIsOneFlowOfParagraphs) {
    // The block's text is a, b, the paragraph mark and the terminator, hence the range from 1 to
    // 4. The terminator after the mark belongs to no new paragraph.
    const BuiltBlock first = CHostBlockBuilder::Paragraphs(u"ab\n").SectionRange(MakeSectionRange(1, 1, 4)).Build();
    // Positions start again at 1 in each block. The range names section format 1 like the one
    // before it, which is what makes it the same section going on.
    const BuiltBlock second = CHostBlockBuilder::Paragraphs(u"cd").SectionRange(MakeSectionRange(1, 1, 3)).Build();
    const BuiltDocument doc =
        CHostDocumentBuilder().Block(first).Block(second).SectionFormat(SectionRecord(PlainSection())).Build();
    const ExportedPackage package = ExportToMemory(doc.bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& document = package.Part(DOCUMENT);
    // Three would mean that the first block's terminator, or a section end between the blocks, had
    // been written as a paragraph.
    EXPECT_EQ(CountOf(document, "<w:p>"), 2U) << document;
    EXPECT_LT(document.find(">ab</w:t>"), document.find(">cd</w:t>"));
    // The section is closed once, after the second block, although both blocks have a range for
    // it.
    EXPECT_EQ(CountOf(document, "<w:sectPr>"), 1U);
}

TEST(ExportFilter, ALaterBlockWithoutSectionRangesIsRefused) {
    const BuiltBlock first = CHostBlockBuilder::Paragraphs(u"ab\n").SectionRange(MakeSectionRange(1, 1, 4)).Build();
    // A block that stands alone may leave its section ranges out and gets the default section.
    // Here the first block has ranges, so the text of the second would belong to no section, and
    // the document is refused rather than guessed at.
    const BuiltBlock second = CHostBlockBuilder::Paragraphs(u"cd").Build();
    const BuiltDocument doc =
        CHostDocumentBuilder().Block(first).Block(second).SectionFormat(SectionRecord(PlainSection())).Build();
    EXPECT_EQ(ExportToMemory(doc.bytes).code, err::ERR_BAD_HOST_DATA);
}

}  // namespace
}  // namespace flt::test
