/*
 * Runs whole imports through RunImport on packages built in memory and checks the return code, the
 * cell and the settings record it leaves. Import puts a built package into a global block and
 * calls the entry point, whose cell goes in holding the interface version and comes back holding
 * the handle of the result block. ReadResult and UnitsOf then take over the returned handles and
 * turn the blocks into plain values, so a handle may be passed to them once. The tests cover
 * failures at successive steps, a full import, the page colour and the equality of the global
 * block, memory and file sources.
 */
#include "import/entry_point.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "platform/file_io.h"
#include "platform/test_files.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

// Fields of the packed settings record, copied out before gtest binds references to them.
template <class T>
T Copy(T value) {
    return value;
}

using flt::test::CDocxBuilder;
using flt::test::CGlobalBlock;
namespace t = flt::test;

const std::string DOCUMENT = t::DocumentXml("<w:p><w:r><w:t>Text</w:t></w:r></w:p>");
constexpr std::string_view CORE_PROPERTIES =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>T</dc:title></cp:coreProperties>)";

// What one call leaves behind. After a successful import it still owns nothing by itself: the
// handles in the cell and the settings must go through ReadResult and UnitsOf to be freed.
struct Outcome {
    uint16_t code = 0;
    uintptr_t cell = 0;
    FH_HOST_SETTINGS settings{};
};

// The second location the host names, as the document's own.
const char16_t DOCUMENT_FOLDER[] = u"C:\\docs\\letter";

// Both option flags are set, so that a null title or property handle afterwards is a finding and
// not just something that was never asked for. The package block is a local and outlives the call;
// the outcome holds no reference to it.
Outcome Import(const CDocxBuilder& builder, uint32_t reserved = 0, uintptr_t version = 1800) {
    const CGlobalBlock block(builder.Build());
    Outcome outcome;
    outcome.cell = version;
    outcome.settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    // The folder has no trailing backslash here, while the whole import expects one in the
    // location of the result. The array has static storage, so the pointer copied out with the
    // settings stays valid.
    outcome.settings.base_location = reinterpret_cast<const uint16_t*>(DOCUMENT_FOLDER);
    outcome.code = RunImport(block.Handle(), QV_NO_FILE, nullptr, &outcome.cell, &outcome.settings, reserved);
    return outcome;
}

// Each failure shows at its own step: the codes prove how far the run sequence went.
TEST(ImportEntry, FailuresOfTheRunSequence) {
    struct Case {
        const char* what;
        CDocxBuilder builder;
        uint16_t code;
    };
    // The second and third cases differ in how the main document is missing: in one no part is
    // declared with its content type, in the other the type is declared for /word/document.xml but
    // only a.xml is in the package, which gives ERR_GENERIC. The last case is well-formed XML and
    // is refused all the same.
    const Case cases[] = {
        {"no content types", CDocxBuilder::WithDocument(DOCUMENT).OmitContentTypes(), err::ERR_BAD_PARAMETER},
        {"no main document", CDocxBuilder().AddDefault("xml", t::CT_XML).AddPart("a.xml", "<a/>"),
         err::ERR_BAD_PARAMETER},
        {"a main document the package lacks",
         CDocxBuilder()
             .AddDefault("xml", t::CT_XML)
             .AddOverride("/word/document.xml", t::CT_DOCUMENT_MAIN)
             .AddPart("a.xml", "<a/>"),
         err::ERR_GENERIC},
        {"malformed package relationships",
         CDocxBuilder::WithDocument(DOCUMENT).AddPart("_rels/.rels", "<Relationships"), err::ERR_BAD_HOST_DATA},
        {"malformed core properties",
         CDocxBuilder::WithDocument(DOCUMENT)
             .AddPart("docProps/core.xml", "<cp:coreProperties")
             .AddOverride("/docProps/core.xml", t::CT_CORE_PROPERTIES),
         err::ERR_BAD_HOST_DATA},
        {"malformed settings",
         CDocxBuilder::WithDocument(DOCUMENT).AddDocumentPart("settings.xml", t::CT_SETTINGS, "settings", "rId9",
                                                              "<w:settings><w:foo></w:settings>"),
         err::ERR_BAD_HOST_DATA},
        {"settings with a document type",
         CDocxBuilder::WithDocument(DOCUMENT).AddDocumentPart("settings.xml", t::CT_SETTINGS, "settings", "rId9",
                                                              "<!DOCTYPE s [<!ENTITY e 'x'>]><s>&e;</s>"),
         err::ERR_BAD_HOST_DATA},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Import(c.builder);
        EXPECT_EQ(outcome.code, c.code) << c.what;
        // The cell held 1800 before the call, so 0 shows that it was cleared and that a host
        // cannot mistake the version for a handle.
        EXPECT_EQ(outcome.cell, 0u) << c.what;
        EXPECT_EQ(Copy(outcome.settings.title), nullptr) << c.what;
        EXPECT_EQ(Copy(outcome.settings.properties), nullptr) << c.what;
    }
}

// A result block read back the way a host walks it: header, text blocks, document data.
struct CResult {
    std::vector<uint8_t> bytes;
    FH_RESULT_HEADER header{};
    std::u16string text;  // the characters of every main-story block in turn
    std::u16string title;
    std::u16string location;
    uint16_t sectionCount = 0;
};

// Adopting the handle ends its life with this call, so everything a test needs is copied into the
// result first. The cell must hold a real handle; callers assert the return code before they come
// here.
CResult ReadResult(uintptr_t cell) {
    const CGlobalBlock block = CGlobalBlock::Adopt(reinterpret_cast<QV_HGLOBAL>(cell));
    CResult result;
    result.bytes = block.Bytes();
    result.header = ReadResultHeader(result.bytes);
    CHostReader cursor(result.bytes, err::ERR_BAD_HOST_DATA);
    // One seek is enough: the text blocks follow one another, and laying out a block moves the
    // cursor on to the next.
    cursor.Seek(result.header.firstTextBlock);
    for (uint16_t i = 0; i < result.header.textBlockCount; ++i) {
        const TextBlockLayout layout = LayOutTextBlock(cursor);  // offsets into the whole block
        for (size_t unit = 0; unit < layout.characters; ++unit) {
            // The units are stored low byte first and are put together from bytes, so their offset
            // need not be even: 0x54 0x00 gives 0x54 | 0x00 << 8, which is 'T'.
            result.text.push_back(static_cast<char16_t>(result.bytes[layout.text + 2 * unit] |
                                                        result.bytes[layout.text + 2 * unit + 1] << 8));
        }
    }
    const DocumentTail tail = LocateDocumentTail(result.bytes, result.header);
    // The tail gives the record's place in the whole block, but the layout works on the record
    // alone, hence the subspan. If no layout comes back, title and location stay empty and a test
    // that expects them fails on the comparison.
    const std::optional<DocDataLayout> data =
        LayOutDocData(std::span(result.bytes).subspan(tail.docData, tail.docDataSize));
    if (data) {
        ReadTextField(data->title, result.title);
        ReadTextField(data->location, result.location);
    }
    result.sectionCount = tail.sectionCount;
    return result;
}

// Gives the whole block, terminators included, so that a test can compare its exact size. The
// handle is used up, which is why some tests call this and drop the result.
std::u16string UnitsOf(QV_HGLOBAL handle) {
    const CGlobalBlock block = CGlobalBlock::Adopt(handle);  // the host frees what it was given
    const std::vector<uint8_t> bytes = block.Bytes();
    // The division rounds down, so the copy never reads past the bytes: 27 bytes would give 13
    // units and a copy of 26 bytes.
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
    return units;
}

constexpr std::string_view APP_PROPERTIES =
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)"
    R"(<Application>Writer</Application></Properties>)";
// Left and top margin differ by one unit, so a mix-up of the two fields would show.
constexpr std::string_view SECTION =
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1417" w:right="1134" w:bottom="1134" w:left="1418" w:header="708" w:footer="708"/></w:sectPr>)";

TEST(ImportEntry, AWholeImportHandsOverTheBlockAndTheSettings) {
    const CDocxBuilder builder =
        CDocxBuilder::WithDocument(t::DocumentXml("<w:p><w:r><w:t>Text</w:t></w:r></w:p>" + std::string(SECTION)))
            .AddPart("docProps/core.xml", CORE_PROPERTIES)
            .AddOverride("/docProps/core.xml", t::CT_CORE_PROPERTIES)
            .AddPart("docProps/app.xml", APP_PROPERTIES)
            .AddOverride("/docProps/app.xml", t::CT_APP_PROPERTIES);
    Outcome outcome = Import(builder);
    ASSERT_EQ(outcome.code, 0);
    ASSERT_NE(outcome.cell, 0u);
    const CResult result = ReadResult(outcome.cell);
    EXPECT_EQ(result.header.version, HOST_INTERFACE_VERSION);
    EXPECT_EQ(result.header.firstTextBlock, 14u);
    // Just the start is compared, because the text goes on after the run with at least the
    // paragraph's end.
    EXPECT_EQ(result.text.substr(0, 4), u"Text");
    EXPECT_EQ(result.title, u"T");
    EXPECT_EQ(result.location, u"C:\\docs\\letter\\");
    EXPECT_EQ(result.sectionCount, 1);
    EXPECT_EQ(Copy(outcome.settings.page_width), 11906u);
    EXPECT_EQ(Copy(outcome.settings.page_height), 16838u);
    EXPECT_EQ(Copy(outcome.settings.margin_left), 1418);
    EXPECT_EQ(Copy(outcome.settings.margin_top), 1417);
    EXPECT_EQ(Copy(outcome.settings.margin_right), 1134);
    EXPECT_EQ(Copy(outcome.settings.margin_bottom), 1134);
    EXPECT_EQ(Copy(outcome.settings.page_color), HOST_COLOR_NO_PAGE_COLOR);
    // The explicit length keeps the terminator in the expected string; without it the constructor
    // would stop at the first zero.
    EXPECT_EQ(UnitsOf(outcome.settings.title), std::u16string(u"T\0", 2));
    // Seven terminated strings of which the fifth is the application name: four empty ones,
    // "Writer" with its terminator, two more empty ones, so 4 + 7 + 2 = 13 units.
    EXPECT_EQ(UnitsOf(outcome.settings.properties), std::u16string(u"\0\0\0\0Writer\0\0\0", 13));
}

TEST(ImportEntry, WithoutPropertiesThePropertyBlockHoldsSevenTerminators) {
    Outcome outcome = Import(CDocxBuilder::WithDocument(DOCUMENT));
    ASSERT_EQ(outcome.code, 0);
    EXPECT_EQ(Copy(outcome.settings.title), nullptr);  // no title, no block
    EXPECT_EQ(UnitsOf(outcome.settings.properties), std::u16string(7, u'\0'));
    const CResult result = ReadResult(outcome.cell);
    EXPECT_EQ(result.text.substr(0, 4), u"Text");
    EXPECT_EQ(Copy(outcome.settings.page_width), DEFAULT_PAGE_WIDTH);
}

// The page colour reaches the host's settings: a theme colour over the RGB written beside it, and
// the RGB alone where the package has no theme.
TEST(ImportEntry, ThePageBackgroundTakesItsThemeColour) {
    constexpr std::string_view THEME =
        "<a:theme xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='T'><a:themeElements>"
        "<a:clrScheme name='C'><a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme>"
        "</a:themeElements></a:theme>";
    std::string xml = DOCUMENT;
    // The background element belongs in front of the body. Should the body tag ever be written
    // differently, find returns npos and insert throws.
    xml.insert(xml.find("<w:body>"), "<w:background w:color='FF0000' w:themeColor='accent1'/>");
    for (const bool withTheme : {true, false}) {
        CDocxBuilder builder = CDocxBuilder::WithDocument(xml);
        if (withTheme) builder.AddDocumentPart("theme/theme1.xml", t::CT_THEME, "theme", "rIdT", std::string(THEME));
        // The setting that shows the page background is present in both rounds, so the theme is
        // the one thing that differs between them.
        builder.AddDocumentPart("settings.xml", t::CT_SETTINGS, "settings", "rIdS",
                                "<w:settings xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
                                "<w:displayBackgroundShape/></w:settings>");
        Outcome outcome = Import(builder);
        ASSERT_EQ(outcome.code, 0) << withTheme;
        EXPECT_EQ(Copy(outcome.settings.page_color), flt::vocab::Rgb(withTheme ? 0x4F81BD : 0xFF0000)) << withTheme;
        // Called for their side effect: they free the two blocks that this round was given.
        UnitsOf(outcome.settings.properties);
        ReadResult(outcome.cell);
    }
}

// The same package, from each source and with any sixth argument, gives the same block.
TEST(ImportEntry, EverySourceGivesTheSameBlock) {
    const std::vector<uint8_t> package = CDocxBuilder::WithDocument(DOCUMENT).Build();
    // A call names one source and leaves the others empty. A bare pointer carries no size, so
    // memory_length tells the import how many bytes it may read there.
    const auto importFrom = [&](QV_HGLOBAL block, QV_FILE file, const void* bytes, uint32_t reserved) {
        uintptr_t cell = HOST_INTERFACE_VERSION;
        FH_HOST_SETTINGS settings{};
        settings.memory_length = static_cast<uint32_t>(package.size());
        EXPECT_EQ(RunImport(block, file, bytes, &cell, &settings, reserved), 0);
        // A cell of 0 becomes an empty vector. The later check that the expected bytes are not
        // empty keeps two failed imports from passing as equal.
        return cell == 0 ? std::vector<uint8_t>() : CGlobalBlock::Adopt(reinterpret_cast<QV_HGLOBAL>(cell)).Bytes();
    };
    const CGlobalBlock global(package);
    const std::vector<uint8_t> expected = importFrom(global.Handle(), QV_NO_FILE, nullptr, 0);
    ASSERT_FALSE(expected.empty());
    // The same global block serves a second time, so the first import must have left it whole and
    // still owned by the test.
    EXPECT_EQ(importFrom(global.Handle(), QV_NO_FILE, nullptr, 0xFFFFFFFFu), expected);
    EXPECT_EQ(importFrom(nullptr, QV_NO_FILE, package.data(), 0), expected);
    test::CTempFile file;
    uint32_t written = 0;
    ASSERT_TRUE(platform::WriteToFile(file.Handle(), package.data(), static_cast<uint32_t>(package.size()), written));
    // Writing leaves the file position behind the last byte, so it is set back before the import
    // gets the handle.
    ASSERT_TRUE(file.Seek(0));
    EXPECT_EQ(importFrom(nullptr, file.Handle(), nullptr, 0), expected);
}

TEST(ImportEntry, ArgumentFailuresBeforeAnythingIsRead) {
    const CDocxBuilder builder = CDocxBuilder::WithDocument(DOCUMENT);
    // One below the version that the other tests pass in.
    EXPECT_EQ(Import(builder, 0, 1799).code, err::ERR_INTERFACE_VERSION);
    uintptr_t cell = 1800;
    // With no block, file or memory there is nothing to read. The settings pointer is null as
    // well, and the call still reports the read error and clears the cell.
    EXPECT_EQ(RunImport(nullptr, QV_NO_FILE, nullptr, &cell, nullptr, 0), err::ERR_READ);
    EXPECT_EQ(cell, 0u);
}

}  // namespace
}  // namespace flt::imp
