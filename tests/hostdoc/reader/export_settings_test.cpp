/*
 * Checks how the export settings are put together from the host's settings record, the data stored
 * in the document and built-in defaults, in that order of preference. Documents are built in
 * memory, opened through CReadSettings and read with a settings record or with null. Further tests
 * cover the separate title and property blocks, base locations, and the styles and strings of the
 * document data. Memory that cannot be read counts as absent, while damaged records are either
 * ignored or end in an error code, depending on what is wrong.
 */
#include "hostdoc/reader/export_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/reader_test_support.h"
#include "platform/test_pages.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

using test::CodeOf;

constexpr uint32_t OPEN_COLOR = HOST_COLOR_NO_PAGE_COLOR;

// Settings that decide nothing: a page size of 0, margins of -1 and the special colour leave the
// choice to the document or the defaults. Tests start from here and fill in what they need.
FH_HOST_SETTINGS OpenSettings() {
    FH_HOST_SETTINGS settings{};
    settings.margin_left = settings.margin_top = settings.margin_right = settings.margin_bottom = -1;
    settings.page_color = OPEN_COLOR;
    return settings;
}

// Without docData the document has text but no stored settings, so reading it falls through to the
// defaults.
test::BuiltDocument Document(std::optional<test::Bytes> docData) {
    test::CHostDocumentBuilder builder;
    builder.Block(test::CHostBlockBuilder::Paragraphs(u"Text\n").Build());
    if (docData) builder.DocData(std::move(*docData));
    return builder.Build();
}

// Opens the bytes as the host's block and reads the settings against them.
class CReadSettings {
public:
    explicit CReadSettings(const test::Bytes& bytes) : m_block(bytes) { m_document.OpenHostDocument(m_block.Handle()); }
    ExportSettings Read(const FH_HOST_SETTINGS* settings) const { return ReadExportSettings(m_document, settings); }
    // Drops the result and keeps the error code, with ERR_NONE when reading succeeds.
    int32_t Code(const FH_HOST_SETTINGS* settings) const {
        return CodeOf([&] { Read(settings); });
    }

private:
    // Must stay ahead of m_document: the block has to exist before the constructor opens the
    // document on its handle, and it is destroyed after the document.
    test::CTestGlobal m_block;
    CHostDocument m_document;
};

// The values put into the settings record, whether the document has data of its own, and the page
// that must result. An expected colour of nullopt means the export gets no page colour.
struct PageCase {
    const char* what;
    uint32_t width, height;
    int16_t left, top, right, bottom;
    uint32_t color;
    bool withDocData;
    ExportPageSetup expected;
};

TEST(ExportSettings, PageValuesComeFromTheSettingsThenTheDocumentThenTheDefaults) {
    // The document data says 11000 x 16000, margins 1000 1100 1200 1300 and colour 0x00112233.
    const PageCase cases[] = {
        {"settings win", 9000, 12000, 500, 600, 700, 800, 0x00445566, true, {9000, 12000, 500, 600, 700, 800, 0x445566}},
        {"open settings", 0, 0, -1, -1, -1, -1, OPEN_COLOR, true, {11000, 16000, 1000, 1100, 1200, 1300, 0x112233}},
        {"no document data", 0, 0, -1, -1, -1, -1, OPEN_COLOR, false, {12240, 15840, 1800, 1440, 1800, 1440, std::nullopt}},
        {"margins wider than the page", 3000, 0, 1800, -5, 1800, -5, OPEN_COLOR, false, {3000, 15840, 0, 1440, 0, 1440, std::nullopt}},
        {"automatic colour", 0, 0, -1, -1, -1, -1, 0xFF000000, true, {11000, 16000, 1000, 1100, 1200, 1300, std::nullopt}},
        {"automatic text colour", 0, 0, -1, -1, -1, -1, HOST_COLOR_AUTOMATIC, true, {11000, 16000, 1000, 1100, 1200, 1300, std::nullopt}},
        {"no background", 0, 0, -1, -1, -1, -1, HOST_COLOR_NO_BACKGROUND, true, {11000, 16000, 1000, 1100, 1200, 1300, std::nullopt}},
        {"high byte dropped", 0, 0, -1, -1, -1, -1, 0x12345678, true, {11000, 16000, 1000, 1100, 1200, 1300, 0x345678}},
    };
    test::CDocDataBuilder record;
    record.Page(11000, 16000).Margins(1000, 1100, 1200, 1300).PageColor(0x00112233);
    for (const PageCase& c : cases) {
        const test::BuiltDocument document = Document(c.withDocData ? std::optional(record.Build()) : std::nullopt);
        FH_HOST_SETTINGS settings = OpenSettings();
        settings.page_width = c.width;
        settings.page_height = c.height;
        settings.margin_left = c.left;
        settings.margin_top = c.top;
        settings.margin_right = c.right;
        settings.margin_bottom = c.bottom;
        settings.page_color = c.color;
        // The page is copied out here, since the reader and the settings it returns are
        // temporaries that end with this statement.
        const ExportPageSetup page = CReadSettings(document.bytes).Read(&settings).page;
        EXPECT_EQ(page.width, c.expected.width) << c.what;
        EXPECT_EQ(page.height, c.expected.height) << c.what;
        EXPECT_EQ(page.marginLeft, c.expected.marginLeft) << c.what;
        EXPECT_EQ(page.marginTop, c.expected.marginTop) << c.what;
        EXPECT_EQ(page.marginRight, c.expected.marginRight) << c.what;
        EXPECT_EQ(page.marginBottom, c.expected.marginBottom) << c.what;
        EXPECT_EQ(page.color, c.expected.color) << c.what;
    }
    // Without a settings record the document's values stand.
    const ExportSettings read = CReadSettings(Document(record.Build()).bytes).Read(nullptr);
    EXPECT_EQ(read.page.width, 11000u);
    EXPECT_EQ(read.page.color, 0x112233u);
}

// Strings one after another, with a further zero unit as the end of the list. Their position gives
// them their meaning: created, modified, creator, subject, application, keywords.
test::Bytes PropertyBlock(std::initializer_list<std::u16string_view> strings) {
    test::CByteWriter out;
    for (std::u16string_view text : strings) out.Text(text);
    out.U16(0);
    return out.Take();
}

// Open settings that hand over a title block and a property block, with the options that say so.
FH_HOST_SETTINGS WithPropertyBlocks(const test::CTestGlobal& title, const test::CTestGlobal& properties) {
    FH_HOST_SETTINGS settings = OpenSettings();
    settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    settings.title = title.Handle();
    settings.properties = properties.Handle();
    return settings;
}

TEST(ExportSettings, PropertyStringsAndTitleFromTheirBlocks) {
    // The empty fourth string keeps its place, so the application behind it is still found and the
    // list does not end there. The tabs between the keywords come back as commas.
    const test::CTestGlobal properties(
        PropertyBlock({u"2016-07-22T10:30:00", u"2016-07-22", u"Ann", u"", u"Host 1.0", u"red\tgreen\tblue"}));
    const test::CTestGlobal title(test::TerminatedText(u"Letter"));
    FH_HOST_SETTINGS settings = WithPropertyBlocks(title, properties);

    ExportProperties read;
    ReadExportPropertyStrings(settings, read);
    // Both dates must be present before they are dereferenced below. The second has no time part,
    // hence its precision of a day.
    ASSERT_TRUE(read.created && read.modified);
    EXPECT_EQ(read.created->Time().hour, 10);  // a time without zone is UTC
    EXPECT_EQ(read.modified->Precision(), DatePrecision::day);
    EXPECT_EQ(read.creator, u"Ann");
    EXPECT_FALSE(read.subject.has_value());  // empty strings are skipped
    EXPECT_EQ(read.application, u"Host 1.0");
    EXPECT_EQ(read.keywords, u"red,green,blue");
    EXPECT_EQ(read.title, u"Letter");

    settings.options = 0;  // the blocks are read only when their options say so
    // A fresh object, so values from the first reading cannot hide in it.
    ExportProperties none;
    ReadExportPropertyStrings(settings, none);
    EXPECT_FALSE(none.title || none.created || none.creator);
}

TEST(ExportSettings, AStringNotEndedInsideItsBlockAndAllAfterItAreAbsent) {
    test::Bytes cut = PropertyBlock({u"not a date", u"2016-07-22T10:30:00Z", u"Ann", u"Subject"});
    // Four bytes go: the end mark of the list and the terminator of "Subject". The text itself
    // stays, but reading it would run past the block.
    cut.resize(cut.size() - 2 * sizeof(char16_t));  // "Subject" loses its terminator, the block its end
    const test::CTestGlobal properties(cut);
    // Three bytes hold one whole unit and half of another, with no terminator among them.
    const test::CTestGlobal title(test::Bytes{'T', 0, 'o'});  // unterminated
    const FH_HOST_SETTINGS settings = WithPropertyBlocks(title, properties);
    ExportProperties read;
    ReadExportPropertyStrings(settings, read);
    // A string that does not parse as a date loses its own value and nothing more; the next
    // strings keep their places.
    EXPECT_FALSE(read.created.has_value());  // no date
    EXPECT_TRUE(read.modified.has_value());
    EXPECT_EQ(read.creator, u"Ann");
    EXPECT_FALSE(read.subject || read.application || read.keywords);
    EXPECT_FALSE(read.title.has_value());
}

TEST(ExportSettings, TheDocumentsTitleAndLocationFillWhatTheSettingsLeaveOpen) {
    test::CDocDataBuilder record;
    record.Title(u"Stored title").Location(u"C:/docs/stored.docx");
    const test::BuiltDocument document = Document(record.Build());
    const CReadSettings reader(document.bytes);

    // With open settings the stored title is used, and the stored location becomes the hyperlink
    // base with backslashes.
    FH_HOST_SETTINGS settings = OpenSettings();
    ExportSettings read = reader.Read(&settings);
    EXPECT_EQ(read.properties.title, u"Stored title");
    ASSERT_TRUE(read.hyperlinkBase.has_value());
    EXPECT_EQ(read.hyperlinkBase->text, u"C:\\docs\\stored.docx");

    // Two zero units form an empty but terminated string, unlike the unterminated title in the
    // test before.
    const test::CTestGlobal emptyTitle(test::Bytes{0, 0, 0, 0});
    // Kept in a named string because the settings hold a bare pointer into it, which must stay
    // valid until Read returns.
    const std::u16string base = u"http://example.com/a/b";
    settings.options = QV_OPT_TITLE_BLOCK;
    settings.title = emptyTitle.Handle();
    settings.base_location = reinterpret_cast<const uint16_t*>(base.c_str());
    read = reader.Read(&settings);
    EXPECT_EQ(read.properties.title, u"");  // an empty title counts as given
    ASSERT_TRUE(read.hyperlinkBase.has_value());
    EXPECT_EQ(read.hyperlinkBase->text, base);
    EXPECT_EQ(read.hyperlinkBase->location.kind, LocationKind::uri);
}

TEST(ExportSettings, FileLocationsBecomePaths) {
    // File URIs and drive paths turn into Windows paths, and a host in a file URI becomes the
    // server of a UNC path. A closing separator is kept, and web addresses keep their forward
    // slashes.
    const struct {
        std::u16string base;
        std::u16string text;
    } cases[] = {
        {u"C:/docs/letter/", u"C:\\docs\\letter\\"},
        {u"file:///C:/docs/a.docx", u"C:\\docs\\a.docx"},
        {u"file://server/share/a.docx", u"\\\\server\\share\\a.docx"},
        {u"\\\\server\\share\\", u"\\\\server\\share\\"},
        {u"https://example.com/x/", u"https://example.com/x/"},
    };
    const test::BuiltDocument document = Document(std::nullopt);
    const CReadSettings reader(document.bytes);
    for (const auto& c : cases) {
        FH_HOST_SETTINGS settings = OpenSettings();
        settings.base_location = reinterpret_cast<const uint16_t*>(c.base.c_str());
        const ExportSettings read = reader.Read(&settings);
        ASSERT_TRUE(read.hyperlinkBase.has_value());
        EXPECT_EQ(read.hyperlinkBase->text, c.text);
    }
}

TEST(ExportSettings, UnreadableSettingsAndStringsCountAsAbsent) {
    test::CTestPages pages(1);
    // The page must be mapped and its access removed before its address is used, or the test would
    // not be about unreadable memory.
    ASSERT_TRUE(pages.IsMapped() && pages.SetAccess(0, test::PageAccess::none));
    const test::BuiltDocument document = Document(std::nullopt);
    const CReadSettings reader(document.bytes);
    const auto* unreadable = reinterpret_cast<const FH_HOST_SETTINGS*>(pages.Page(0));
    // 12240 is the default width, as the document has no data either; the settings pointer is not
    // null, so the null case does not cover this.
    EXPECT_EQ(reader.Read(unreadable).page.width, 12240u);

    // Here the record itself can be read and the string it points to cannot, so just the hyperlink
    // base is missing.
    FH_HOST_SETTINGS settings = OpenSettings();
    settings.base_location = reinterpret_cast<const uint16_t*>(pages.Page(0));
    EXPECT_FALSE(reader.Read(&settings).hyperlinkBase.has_value());
}

TEST(ExportSettings, TheDocumentDataBringsStylesStringsAndBookmarks) {
    test::CDocDataBuilder record;
    record.Style(test::MakeStyleEntry(STYLE_PARAGRAPH, u"Normal"), u"Normal")
        .Style(test::MakeStyleEntry(STYLE_CHARACTER, u"Strong"), u"Strong")
        .String(u"mark")
        .String(u"")
        .Bookmark(test::MakeBookmark(1, 3, 1));
    const test::BuiltDocument document = Document(record.Build());
    const ExportSettings read = CReadSettings(document.bytes).Read(nullptr);
    // Stops the test here if the record is missing, because docData is dereferenced below.
    ASSERT_TRUE(read.docData.has_value());
    ASSERT_EQ(read.styles.size(), 2u);
    EXPECT_EQ(read.styles[1].name, u"Strong");
    // The empty string is counted too, and numbering starts at 1, so "mark" is string 1.
    EXPECT_EQ(read.strings.Count(), 2u);
    EXPECT_EQ(read.strings.At(1), u"mark");
    EXPECT_EQ(read.docData->bookmarkCount, 1);
    EXPECT_TRUE(read.sections.empty());
}

TEST(ExportSettings, TheTailLiesBehindTheDocumentLevelRecords) {
    // The text block's stated size is wrong, which does not matter when records follow it.
    test::CDocDataBuilder record;
    record.Page(7000, 8000);
    test::CHostDocumentBuilder builder;
    const uint8_t frame[] = {9, 9, 9};
    // The object record lies between the text block and the document data, so the tail has to be
    // found by passing over it.
    builder.Block(test::CHostBlockBuilder::Paragraphs(u"x").Build()).DocumentObject(0x8008, frame).DocData(record.Build());
    test::BuiltDocument document = builder.Build();
    test::PutAt<uint32_t>(document.bytes, document.offsets.blocks[0] + 4 + 2 * sizeof(char16_t), 0xFFFFFF);
    const ExportSettings read = CReadSettings(document.bytes).Read(nullptr);
    // The offset proves that the record was found where the builder put it; the width proves that
    // it was then read.
    EXPECT_EQ(read.tail.docData, document.offsets.docData);
    EXPECT_EQ(read.page.width, 7000u);
}

TEST(ExportSettings, HostileTailsAndRecords) {
    // Each mutation damages one field of a freshly built document. The flag docDataUsed matters
    // only for ERR_NONE, where a record that was ignored shows as the default page width.
    struct Case {
        const char* what;
        void (*mutate)(test::BuiltDocument&);
        int32_t code;
        bool docDataUsed;
    };
    // A head size of 40 makes the record unusable but is no error, so the defaults apply. Sizes
    // and counts that reach beyond their data are errors: a name of 40 bytes in the entry for
    // "Normal", three strings where one is stored, or five section formats that the block does not
    // hold.
    const Case cases[] = {
        {"as built", [](test::BuiltDocument&) {}, err::ERR_NONE, true},
        {"record size beyond the block",
         [](test::BuiltDocument& d) { test::PutAt<uint32_t>(d.bytes, d.offsets.tail + 4, 0xFFFFFFF0); },
         err::ERR_BAD_HOST_DATA, false},
        {"head size below the head",
         [](test::BuiltDocument& d) { test::PutAt<uint16_t>(d.bytes, d.offsets.docData, 40); }, err::ERR_NONE, false},
        {"style entry shorter than its name",
         [](test::BuiltDocument& d) {
             const size_t entry = d.offsets.docData + DOC_DATA_HEADER_SIZE;
             test::PutAt<uint16_t>(d.bytes, entry + offsetof(FH_STYLE_ENTRY, nameSize), 40);
         },
         err::ERR_GENERIC, true},
        {"string list longer than its size",
         [](test::BuiltDocument& d) {
             const size_t strings = d.offsets.docData + offsetof(FH_DOC_DATA, stringCount);
             test::PutAt<uint16_t>(d.bytes, strings, 3);
         },
         err::ERR_GENERIC, true},
        {"section formats beyond the block",
         [](test::BuiltDocument& d) { test::PutAt<uint16_t>(d.bytes, d.offsets.sectionCount, 5); }, err::ERR_BAD_HOST_DATA,
         true},
    };
    test::CDocDataBuilder record;
    record.Page(7000, 8000).Style(test::MakeStyleEntry(STYLE_PARAGRAPH, u"Normal"), u"Normal").String(u"one");
    for (const Case& c : cases) {
        test::BuiltDocument document = Document(record.Build());
        c.mutate(document);
        // Opening takes place outside Code, so the codes compared below come from reading the
        // settings; an error on opening would end the test as an exception.
        const CReadSettings reader(document.bytes);
        EXPECT_EQ(reader.Code(nullptr), c.code) << c.what;
        if (c.code == err::ERR_NONE) {
            const ExportSettings read = reader.Read(nullptr);
            EXPECT_EQ(read.docData.has_value(), c.docDataUsed) << c.what;
            EXPECT_EQ(read.page.width, c.docDataUsed ? 7000u : 12240u) << c.what;
        }
    }
}

}  // namespace
}  // namespace flt
