/*
 * Builds packages with header and footer parts, runs the body import over them and checks which
 * section holds which story. CHeaderDocument collects parts, relationships and settings and turns
 * them into a package; the string helpers write the section properties that refer to them. After
 * Run, a section's story of a given kind is its own block, an inherit flag, a link to an earlier
 * section, or nothing, and the small query functions read these from the harness. One test also
 * feeds the imported document to the export's section collector to see that shared stories are
 * found again.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/sections/section_collector.h"
#include "hostdoc/sections/empty_story.h"
#include "import/body/body_test_support.h"

namespace flt::imp {
namespace {

using test::CBodyHarness;
using test::Copy;
using test::CDocxBuilder;
using test::Document;
using test::WordPart;

constexpr std::string_view CT_HEADER = flt::test::CT_HEADER;
constexpr std::string_view CT_FOOTER = flt::test::CT_FOOTER;

// A package whose body is `body`, with header and footer parts rH1.. and rF1.. of one paragraph
// each holding their name, and the settings `settings` (none when empty).
class CHeaderDocument {
public:
    // The body is taken as finished markup; its r:id values must match the ids given to Header,
    // Footer or Raw if the references are to resolve.
    explicit CHeaderDocument(std::string body) : m_body(std::move(body)) {}

    // The part gets the header content type and relationship whatever `root` says, because Build
    // chooses those by the footer flag alone.
    CHeaderDocument& Header(std::string id, std::string root = "hdr") { return Part(std::move(id), std::move(root), false); }
    CHeaderDocument& Footer(std::string id) { return Part(std::move(id), "ftr", true); }
    CHeaderDocument& EvenAndOddHeaders() {
        // This is an assignment, so repeated calls still give a single element.
        m_settings = "<w:evenAndOddHeaders/>";
        return *this;
    }
    // Adds just a relationship with no part behind it. A test that needs the part adds it to the
    // builder afterwards, and the target is relative to the folder of word/document.xml: Hdr.xml
    // means word/Hdr.xml.
    CHeaderDocument& Raw(std::string id, std::string type, std::string target, std::string mode = {}) {
        m_raw.push_back({std::move(id), std::move(type), std::move(target), std::move(mode)});
        return *this;
    }

    CDocxBuilder Build() const {
        CDocxBuilder builder = CDocxBuilder::WithDocument(Document(m_body));
        for (const CPart& part : m_parts) {
            // The id doubles as file name, relationship id and paragraph text, so a story's text
            // tells which part it was read from.
            const std::string content = "<w:p><w:r><w:t>" + part.id + "</w:t></w:r></w:p>";
            builder.AddDocumentPart(part.id + ".xml", part.footer ? CT_FOOTER : CT_HEADER, part.footer ? "footer" : "header",
                                    part.id, WordPart(part.root, content));
        }
        for (const CRaw& raw : m_raw) builder.AddRelationship("word/document.xml", raw.id, raw.type, raw.target, raw.mode);
        // Without settings no settings part is written at all, so those documents run on the
        // import's defaults.
        if (!m_settings.empty()) {
            builder.AddDocumentPart("settings.xml", flt::test::CT_SETTINGS, "settings", "rIdSettings",
                                    WordPart("settings", m_settings));
        }
        return builder;
    }

private:
    struct CPart {
        std::string id;
        std::string root;
        bool footer;
    };
    struct CRaw {
        std::string id, type, target, mode;
    };

    CHeaderDocument& Part(std::string id, std::string root, bool footer) {
        m_parts.push_back({std::move(id), std::move(root), footer});
        return *this;
    }

    std::string m_body;
    std::vector<CPart> m_parts;
    std::vector<CRaw> m_raw;
    std::string m_settings;
};

std::string Reference(std::string_view element, std::string_view type, std::string_view id) {
    return "<w:" + std::string(element) + " w:type='" + std::string(type) + "' r:id='" + std::string(id) + "'/>";
}
std::string HeaderRef(std::string_view type, std::string_view id) { return Reference("headerReference", type, id); }
std::string FooterRef(std::string_view type, std::string_view id) { return Reference("footerReference", type, id); }

// A paragraph that ends a section with these properties, and the body's last section.
std::string SectionBreak(std::string_view properties) {
    // Section properties inside a paragraph's own properties end the section with that paragraph,
    // so the paragraph still belongs to the section it closes.
    return "<w:p><w:pPr><w:sectPr>" + std::string(properties) + "</w:sectPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>";
}
std::string LastSection(std::string_view properties) {
    // The last section has its properties directly in the body, behind the last paragraph, so this
    // piece must come last in a body string.
    return "<w:p><w:r><w:t>y</w:t></w:r></w:p><w:sectPr>" + std::string(properties) + "</w:sectPr>";
}

std::u16string StoryText(const CBodyHarness& harness, size_t section, StoryKind kind) {
    const std::span<const uint8_t> block = harness.Sections().at(section).Story(kind).block;
    // The marker keeps a section without a block apart from one whose block exists but holds no
    // text.
    if (block.empty()) return u"<none>";
    return std::u16string(test::ReadBlock(block).Chars());
}

// Compares whole blocks byte for byte with the import's blank story. That is stricter than finding
// no text, and it fails for a section that has no block.
bool IsEmptyStory(const CBodyHarness& harness, size_t section, StoryKind kind) {
    const std::span<const uint8_t> block = harness.Sections().at(section).Story(kind).block;
    const std::span<const uint8_t> empty = EmptyStoryBlock();
    return std::ranges::equal(block, empty);
}

// The link is the number of the section that holds the story, counted from 1; 0 means there is no
// link.
uint16_t LinkOf(const CBodyHarness& harness, size_t section, StoryKind kind) {
    return harness.Sections().at(section).Story(kind).link;
}

// The flag says that the section shows the same story as the section directly before it, and each
// story kind has its own bit.
bool Inherits(const CBodyHarness& harness, size_t section, StoryKind kind) {
    return (harness.Sections().at(section).fixed.flags & BitsOf(kind).inherit) != 0;
}

TEST(HeadersFooters, AllSixKinds) {
    // The even kinds need the document setting and the first-page kinds need w:titlePg, so both
    // are present here. The references are out of the usual order on purpose of the check: each
    // story must be found by its type, not by its position.
    const std::string references = HeaderRef("even", "EH") + HeaderRef("default", "DH") + FooterRef("even", "EF") +
                                   FooterRef("default", "DF") + HeaderRef("first", "FH") + FooterRef("first", "FF") +
                                   "<w:titlePg/>";
    CHeaderDocument document(LastSection(references));
    document.Header("EH").Header("DH").Footer("EF").Footer("DF").Header("FH").Footer("FF").EvenAndOddHeaders();
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 1u);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::evenHeader), u"EH");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"DH");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::evenFooter), u"EF");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultFooter), u"DF");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::firstHeader), u"FH");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::firstFooter), u"FF");
    // The last paragraph of a header ends with the terminator, not with a line feed.
    const test::CBlock block = test::ReadBlock(harness.Sections()[0].Story(StoryKind::defaultHeader).block);
    ASSERT_EQ(block.paragraphs.size(), 1u);
    // D, H and the terminator make three characters, so the end position counts the terminator.
    EXPECT_EQ(Copy(block.paragraphs[0].end), 3);
}

TEST(HeadersFooters, SectionsThatShareAPartReadItOnceAndInherit) {
    const std::string ref = HeaderRef("default", "A");
    CHeaderDocument document(SectionBreak(ref) + SectionBreak(ref) + LastSection(ref));
    document.Header("A");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 3u);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"A");
    // The later sections carry only the flag: no block of their own, and link 0, because the story
    // is already in force from the section before.
    for (size_t section : {1u, 2u}) {
        EXPECT_EQ(StoryText(harness, section, StoryKind::defaultHeader), u"<none>");
        EXPECT_TRUE(Inherits(harness, section, StoryKind::defaultHeader));
        EXPECT_EQ(LinkOf(harness, section, StoryKind::defaultHeader), 0);
    }
}

TEST(HeadersFooters, EarlierPartAfterAnotherIsALink) {
    CHeaderDocument document(SectionBreak(HeaderRef("default", "A")) + SectionBreak(HeaderRef("default", "B")) +
                             SectionBreak(HeaderRef("default", "A")) + LastSection(HeaderRef("default", "A")));
    document.Header("A").Header("B");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 4u);
    EXPECT_EQ(StoryText(harness, 1, StoryKind::defaultHeader), u"B");
    // Section 2 cannot inherit, as that would give it B. A was stored in section 0, which is
    // number 1, so the link is 1.
    EXPECT_EQ(LinkOf(harness, 2, StoryKind::defaultHeader), 1);
    EXPECT_EQ(StoryText(harness, 2, StoryKind::defaultHeader), u"<none>");
    EXPECT_EQ(LinkOf(harness, 3, StoryKind::defaultHeader), 1);  // the link is passed on
    // The section before shows A through a link and has no block, and the same link is repeated
    // here in place of the inherit flag.
    EXPECT_FALSE(Inherits(harness, 3, StoryKind::defaultHeader));
}

// The export follows inherit flags and links back to the one story that the import wrote.
TEST(HeadersFooters, ExportFindsTheSharedStoriesAgain) {
    // The order A, A, B, A exercises all three forms at once: own block, inherit flag, own block,
    // and a link back to the first section.
    CHeaderDocument document(SectionBreak(HeaderRef("default", "A")) + SectionBreak(HeaderRef("default", "A")) +
                             SectionBreak(HeaderRef("default", "B")) + LastSection(HeaderRef("default", "A")));
    document.Header("A").Header("B");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    const std::vector<uint8_t> host = harness.HostDocument();
    const FH_RESULT_HEADER header = ReadResultHeader(host);
    const DocumentTail tail = LocateDocumentTail(host, header);
    CHostReader cursor(host, err::ERR_BAD_HOST_DATA);
    cursor.Seek(tail.firstSection);
    exp::CSectionCollector collector;
    // The section formats are decoded into the collector first, with the cursor already at the
    // first section; CollectSections then works on the same host bytes.
    DecodeSectionFormats(collector.Formats(), cursor, tail.sectionCount);
    collector.CollectSections(host, header, PageBox{12240, 15840, 1440, 1440, 1440, 1440});
    ASSERT_EQ(collector.Records().size(), 4u);
    // This helper does not follow flags or links itself, so the text it finds shows that the
    // collector has already resolved them.
    const auto storyOf = [&](size_t record) {
        const std::span<const uint8_t> block = collector.Records()[record].Story(StoryKind::defaultHeader).block;
        return block.empty() ? std::u16string(u"<none>") : std::u16string(test::ReadBlock(block).Chars());
    };
    EXPECT_EQ(storyOf(0), u"A");
    EXPECT_EQ(storyOf(1), u"A");
    EXPECT_EQ(storyOf(2), u"B");
    EXPECT_EQ(storyOf(3), u"A");
    // The record keeps the mark that the story was inherited even though its block is now filled
    // in.
    EXPECT_TRUE(collector.Records()[1].Story(StoryKind::defaultHeader).inherited);
}

TEST(HeadersFooters, SectionWithoutReferencesCarriesTheHeadersOn) {
    CHeaderDocument document(SectionBreak(HeaderRef("default", "A") + FooterRef("default", "F")) + LastSection(""));
    document.Header("A").Footer("F");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_TRUE(Inherits(harness, 1, StoryKind::defaultHeader));
    EXPECT_TRUE(Inherits(harness, 1, StoryKind::defaultFooter));
    // No first-page header was ever given, so there is nothing to carry on. Section 0 does not
    // inherit either, since it holds the story itself.
    EXPECT_FALSE(Inherits(harness, 1, StoryKind::firstHeader));
    EXPECT_FALSE(Inherits(harness, 0, StoryKind::defaultHeader));
}

// Only a page-number field carries a section's numbering: a header without one stays shared
// between sections numbered differently.
TEST(HeadersFooters, HeaderWithoutAPageNumberIsSharedWhateverTheNumbering) {
    // The three sections differ in number format or start value, and the last one has no reference
    // of its own, yet all of them share the one stored story.
    CHeaderDocument document(SectionBreak(HeaderRef("default", "A") + "<w:pgNumType w:fmt='lowerRoman' w:start='3'/>") +
                             SectionBreak(HeaderRef("default", "A") + "<w:pgNumType w:start='1'/>") +
                             LastSection("<w:pgNumType w:fmt='upperLetter' w:start='5'/>"));
    document.Header("A");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"A");
    for (size_t section : {1u, 2u}) {
        EXPECT_EQ(StoryText(harness, section, StoryKind::defaultHeader), u"<none>");
        EXPECT_TRUE(Inherits(harness, section, StoryKind::defaultHeader));
    }
}

TEST(HeadersFooters, FirstPageHeaderWaitsForASectionWithATitlePage) {
    CHeaderDocument document(SectionBreak(HeaderRef("first", "T")) + LastSection("<w:titlePg/>"));
    document.Header("T");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    // The reference sits in a section without w:titlePg, so no story is written there. It stays in
    // force, and the next section, which has the title page but no reference, receives the story.
    EXPECT_EQ(StoryText(harness, 0, StoryKind::firstHeader), u"<none>");
    EXPECT_EQ(StoryText(harness, 1, StoryKind::firstHeader), u"T");
}

TEST(HeadersFooters, TitlePagesFollowTheFirstPageStory) {
    CHeaderDocument document(SectionBreak(HeaderRef("first", "T") + "<w:titlePg/>") + SectionBreak("<w:titlePg/>") +
                             SectionBreak("") + LastSection("<w:titlePg/>"));
    document.Header("T");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    ASSERT_EQ(harness.Sections().size(), 4u);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::firstHeader), u"T");
    EXPECT_TRUE(Inherits(harness, 1, StoryKind::firstHeader));  // right behind the chain
    EXPECT_FALSE(Inherits(harness, 2, StoryKind::firstHeader));  // no title page
    EXPECT_EQ(LinkOf(harness, 2, StoryKind::firstHeader), 0);
    // Section 2 shows no first-page header, so section 3 has no neighbour to inherit from and must
    // link to section number 1, where T is stored.
    EXPECT_EQ(LinkOf(harness, 3, StoryKind::firstHeader), 1);  // the chain was broken
}

TEST(HeadersFooters, TitlePageWithoutItsOwnHeaderShowsABlankOne) {
    CHeaderDocument document(LastSection(HeaderRef("default", "A") + "<w:titlePg/>"));
    document.Header("A");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    // The section has a default header but none for its title page, so a blank story is written
    // for the first page. There is no footer of any kind, so the footer side gets nothing.
    EXPECT_TRUE(IsEmptyStory(harness, 0, StoryKind::firstHeader));
    EXPECT_EQ(StoryText(harness, 0, StoryKind::firstFooter), u"<none>");
}

TEST(HeadersFooters, EvenAndOddPagesBothGetAStory) {
    // Each side lacks the opposite half: the header has no even story and the footer no default
    // one. With even and odd pages on, the missing half is filled with a blank story.
    CHeaderDocument document(LastSection(HeaderRef("default", "A") + FooterRef("even", "E")));
    document.Header("A").Footer("E").EvenAndOddHeaders();
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"A");
    EXPECT_TRUE(IsEmptyStory(harness, 0, StoryKind::evenHeader));
    EXPECT_EQ(StoryText(harness, 0, StoryKind::evenFooter), u"E");
    EXPECT_TRUE(IsEmptyStory(harness, 0, StoryKind::defaultFooter));
}

TEST(HeadersFooters, EvenReferencesNeedTheSetting) {
    // EvenAndOddHeaders is not called, so the even reference is ignored although its part exists
    // and is usable.
    CHeaderDocument document(LastSection(HeaderRef("even", "E") + HeaderRef("default", "A")));
    document.Header("E").Header("A");
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::evenHeader), u"<none>");
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"A");
}

// References that lead nowhere usable give no story, and no failure.
TEST(HeadersFooters, UnusableReferencesArePassedOver) {
    // Each reference fails for a different reason: Gone has no part behind its relationship, Wrong
    // is a header used as a footer, External points outside the package, Styles has an unrelated
    // relationship type, sideways is no known type, and Unknown has no relationship. The title
    // page and the even setting are on, so a missing story is not just a kind that was switched
    // off.
    const std::string references = HeaderRef("default", "Gone") + FooterRef("default", "Wrong") +
                                   HeaderRef("first", "External") + FooterRef("first", "Styles") +
                                   HeaderRef("sideways", "A") + HeaderRef("even", "Unknown") + "<w:titlePg/>";
    CHeaderDocument document(LastSection(references));
    document.Header("Wrong", "hdr")
        .Raw("Gone", flt::test::TransitionalRelationship("header"), "nowhere.xml")
        .Raw("External", flt::test::TransitionalRelationship("header"), "http://example.invalid/h.xml", "External")
        .Raw("Styles", flt::test::TransitionalRelationship("styles"), "Wrong.xml")
        .Header("A")
        .EvenAndOddHeaders();
    CBodyHarness harness(document.Build());
    ASSERT_EQ(harness.Run(), 0);
    for (const StoryKind kind : {StoryKind::defaultHeader, StoryKind::defaultFooter, StoryKind::firstFooter,
                                 StoryKind::evenHeader}) {
        // The expected marker also rules out a blank story: with nothing usable on either side, no
        // filler is written.
        EXPECT_EQ(StoryText(harness, 0, kind), u"<none>") << static_cast<int>(kind);
    }
}

TEST(HeadersFooters, FooterReferencingAHeaderRootGivesNoStory) {
    CHeaderDocument document(LastSection(FooterRef("default", "H")));
    // Reference and relationship both say footer, so only the root element of the part is wrong.
    // The part is added by hand because Footer would write the matching root.
    document.Raw("H", flt::test::TransitionalRelationship("footer"), "Hdr.xml");
    CDocxBuilder builder = document.Build();
    builder.AddPart("word/Hdr.xml", WordPart("hdr", "<w:p><w:r><w:t>h</w:t></w:r></w:p>"));
    CBodyHarness harness(builder);
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultFooter), u"<none>");
}

TEST(HeadersFooters, StrictPartsAndRelationships) {
    const std::string body = "<w:p/><w:sectPr>" + HeaderRef("default", "S") + "</w:sectPr>";
    // The package is put together by hand because CHeaderDocument writes transitional markup.
    // Document, part and relationship type all have to be strict here.
    CDocxBuilder builder = CDocxBuilder::WithDocument(Document(body, true));
    builder.AddPart("word/s.xml", WordPart("hdr", "<w:p><w:r><w:t>strict</w:t></w:r></w:p>", true))
        .AddOverride("/word/s.xml", CT_HEADER)
        .AddRelationship("word/document.xml", "S", flt::test::StrictRelationship("header"), "s.xml");
    CBodyHarness harness(builder);
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(StoryText(harness, 0, StoryKind::defaultHeader), u"strict");
}

TEST(HeadersFooters, HeaderLongerThanABlockIsCut) {
    // The text must be longer than HOST_MAX_BLOCK_CHARACTERS for the cut to happen; keep this
    // above the limit if the limit changes.
    const std::string text(70000, 'h');
    CHeaderDocument document(LastSection(HeaderRef("default", "Long")));
    document.Raw("Long", flt::test::TransitionalRelationship("header"), "long.xml");
    CDocxBuilder builder = document.Build();
    builder.AddPart("word/long.xml", WordPart("hdr", "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>"));
    CBodyHarness harness(builder);
    ASSERT_EQ(harness.Run(), 0);
    const test::CBlock block = test::ReadBlock(harness.Sections()[0].Story(StoryKind::defaultHeader).block);
    EXPECT_EQ(block.Characters(), HOST_MAX_BLOCK_CHARACTERS);
    // The cut still leaves the terminator as the last character, within the maximum and not on top
    // of it.
    EXPECT_EQ(block.text.back(), HOST_STORY_TERMINATOR);
}

}  // namespace
}  // namespace flt::imp
