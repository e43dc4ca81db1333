/*
 * Feeds small font tables, written as strings, through CFontTableReader and checks the entries it
 * leaves in a CFontList. FontsPart wraps font elements in a root of the wanted namespace, and Read
 * sets up a SAX engine and a reader for one part. The list belongs to the test and outlives the
 * reader, so it is examined after parsing. The last test reads the font tables of a document
 * corpus and compares the number of entries with a plain text search.
 */
#include "import/fonts/font_table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/package/zip_package.h"
#include "import/fonts/fake_font_system.h"
#include "support/corpus.h"

namespace flt::imp {
namespace {

using test::CFakeFontSystem;
using test::Signature;

constexpr std::string_view TRANSITIONAL = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";

std::string FontsPart(std::string_view ns, std::string_view fonts) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:fonts xmlns:w=\"") + std::string(ns) + "\">" +
           std::string(fonts) + "</w:fonts>";
}

// The span only views the string's memory, so the string must live until parsing ends. A temporary
// passed within the same full expression lives long enough.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void Read(CFontList& fonts, const std::string& part) {
    xml::CSaxEngine engine;
    CFontTableReader reader(engine, fonts);
    reader.Parse(Bytes(part));
}

TEST(FontTableReader, ReadsEachNamedFontInBothVocabularies) {
    // Five font elements give three entries: the empty name and the missing name drop out,
    // together with the charsets inside them.
    constexpr std::string_view FONTS =
        "<w:font w:name=\"Calibri\"><w:panose1 w:val=\"020F0502020204030204\"/><w:charset w:val=\"00\"/>"
        "<w:family w:val=\"swiss\"/><w:pitch w:val=\"variable\"/>"
        "<w:sig w:usb0=\"E00002FF\" w:usb1=\"4000ACFF\" w:usb2=\"00000001\" w:usb3=\"00000000\" w:csb0=\"0000019F\" "
        "w:csb1=\"00000000\"/></w:font>"
        "<w:font w:name=\"\"><w:charset w:val=\"CC\"/></w:font>"
        "<w:font><w:charset w:val=\"CC\"/></w:font>"
        "<w:font w:name=\"Cambria\"><w:altName w:val=\"X\"/><w:charset w:val=\"CC\"/><w:family w:val=\"roman\"/>"
        "<w:pitch w:val=\"fixed\"/></w:font>"
        "<w:font w:name=\"Calibri\"/>";
    // The same markup must give the same list in both namespaces. The fake system is new each
    // time, so its question count starts at 0.
    for (const std::string_view ns : {TRANSITIONAL, STRICT}) {
        CFakeFontSystem system;
        CFontList fonts(system);
        Read(fonts, FontsPart(ns, FONTS));
        ASSERT_EQ(fonts.Count(), 3u) << ns;  // unnamed fonts are skipped, a repeated name is not merged
        const FI_FONT& calibri = fonts.Entry(0);
        EXPECT_EQ(calibri.Face(), u"Calibri");
        EXPECT_EQ(calibri.host.charset, 0);
        // Family swiss (0x20) and variable pitch (0x02) share one byte; Cambria below has roman
        // (0x10) and fixed (0x01).
        EXPECT_EQ(calibri.host.pitchAndFamily, 0x22);
        // The attributes keep their order: usb0 to usb3 fill unicodeSubsets, csb0 and csb1 fill
        // codePages.
        EXPECT_EQ(calibri.signature.unicodeSubsets, (std::array<uint32_t, 4>{0xE00002FF, 0x4000ACFF, 1, 0}));
        EXPECT_EQ(calibri.signature.codePages, (std::array<uint32_t, 2>{0x19F, 0}));
        EXPECT_TRUE(calibri.signatureValid);
        const FI_FONT& cambria = fonts.Entry(1);
        EXPECT_EQ(cambria.Face(), u"Cambria");
        EXPECT_EQ(cambria.host.charset, 204);
        EXPECT_EQ(cambria.host.pitchAndFamily, 0x11);
        EXPECT_FALSE(cambria.signatureValid);
        // The repeated Calibri takes nothing over from the first one. It has no signature, so it
        // accounts for one of the two questions, Cambria for the other.
        EXPECT_EQ(fonts.Entry(2).Face(), u"Calibri");
        // Only the faces without a signature were asked about.
        EXPECT_EQ(system.Questions(), 2);
    }
}

TEST(FontTableReader, ReadsCharsetsByValueAndByName) {
    struct Case {
        std::string_view element;
        uint8_t charset;
    };
    // Two hexadecimal digits are read as such: A1 is 10 x 16 + 1 = 161. A value of another form is
    // read as decimal, which keeps 186 and makes 0 of "0x". The single digit 1 does not end the
    // element, so the name windows-1253 still decides and gives 161. In the last row x:val belongs
    // to another namespace and does not count.
    const Case cases[] = {
        {"<w:charset w:val=\"A1\"/>", 161},
        {"<w:charset w:val=\"b1\"/>", 177},
        {"<w:charset w:val=\"FF\"/>", 0},    // OEM: not a charset of the host
        {"<w:charset w:val=\"4E\"/>", 128},  // Macintosh Japanese reads as Shift-JIS
        {"<w:charset w:val=\"186\"/>", 186},  // not two digits: decimal
        {"<w:charset w:val=\"0x\"/>", 0},
        {"<w:charset w:characterSet=\"windows-1251\"/>", 204},
        {"<w:charset w:characterSet=\"Shift-JIS\"/>", 128},
        {"<w:charset w:characterSet=\"unknown-set\"/>", 0},
        // Two hexadecimal digits win and end the element.
        {"<w:charset w:characterSet=\"windows-1251\" w:val=\"A2\"/>", 162},
        {"<w:charset w:val=\"A2\" w:characterSet=\"windows-1251\"/>", 162},
        {"<w:charset w:val=\"1\" w:characterSet=\"windows-1253\"/>", 161},
        {"<w:charset w:val=\"CC\" xmlns:x=\"urn:x\" x:val=\"A1\"/>", 204},
    };
    for (const Case& c : cases) {
        CFakeFontSystem system;
        CFontList fonts(system);
        Read(fonts, FontsPart(TRANSITIONAL, "<w:font w:name=\"Face\">" + std::string(c.element) + "</w:font>"));
        ASSERT_EQ(fonts.Count(), 1u) << c.element;
        EXPECT_EQ(fonts.Entry(0).host.charset, c.charset) << c.element;
    }
}

TEST(FontTableReader, LeavesWhatDoesNotParseAsItWas) {
    // A signature word needs eight hexadecimal digits. usb0 has four and csb0 ends in G, so both
    // stay 0, while their neighbours usb1 and csb1 are still taken. The unknown family and pitch
    // words leave their byte at 0.
    constexpr std::string_view FONTS =
        "<w:font w:name=\"Face\"><w:family w:val=\"auto\"/><w:family w:val=\"fancy\"/><w:pitch w:val=\"odd\"/>"
        "<w:sig w:usb0=\"1234\" w:usb1=\"00000002\" w:csb0=\"0000000G\" w:csb1=\"00000004\"/></w:font>";
    CFakeFontSystem system;
    CFontList fonts(system);
    Read(fonts, FontsPart(TRANSITIONAL, FONTS));
    ASSERT_EQ(fonts.Count(), 1u);
    const FI_FONT& face = fonts.Entry(0);
    EXPECT_EQ(face.host.pitchAndFamily, 0);
    EXPECT_EQ(face.signature.unicodeSubsets, (std::array<uint32_t, 4>{0, 2, 0, 0}));
    EXPECT_EQ(face.signature.codePages, (std::array<uint32_t, 2>{0, 4}));
}

// Names and values of another namespace are passed over, even when they come first.
TEST(FontTableReader, ReadsOnlyWordprocessingAttributes) {
    constexpr std::string_view FONTS =
        "<w:font xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" w14:name=\"Other\" "
        "w:name=\"Face\"><w:family w14:val=\"roman\" w:val=\"swiss\"/><w:pitch w14:val=\"fixed\" "
        "w:val=\"variable\"/></w:font>";
    CFakeFontSystem system;
    CFontList fonts(system);
    Read(fonts, FontsPart(TRANSITIONAL, FONTS));
    ASSERT_EQ(fonts.Count(), 1u);
    EXPECT_EQ(fonts.Entry(0).Face(), u"Face");
    // Swiss and variable, from the w attributes; the w14 values would give 0x11.
    EXPECT_EQ(fonts.Entry(0).host.pitchAndFamily, 0x22);
}

TEST(FontTableReader, TakesOnlyAFontsRoot) {
    CFakeFontSystem system;
    CFontList fonts(system);
    // The font element is a proper one, but under another root it is passed over without an error.
    Read(fonts, "<w:settings xmlns:w=\"" + std::string(TRANSITIONAL) + "\"><w:font w:name=\"A\"/></w:settings>");
    EXPECT_EQ(fonts.Count(), 0u);
    xml::CSaxEngine engine;
    CFontTableReader reader(engine, fonts);
    try {
        // The inner font element is never closed, so Parse has to throw instead of ending quietly.
        reader.Parse(Bytes(FontsPart(TRANSITIONAL, "<w:font w:name=\"A\">")));
        ADD_FAILURE() << "a part that is not well-formed was read";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_BAD_HOST_DATA);
    }
}

// Counts the font elements of a part by their text: a reading independent of the reader's.
size_t CountNamedFonts(const std::string& part) {
    size_t count = 0;
    for (size_t at = part.find("<w:font "); at != std::string::npos; at = part.find("<w:font ", at + 1)) {
        const size_t end = part.find('>', at);
        const std::string element = part.substr(at, end - at);
        if (element.find("w:name=\"\"") == std::string::npos && element.find("w:name=") != std::string::npos) ++count;
    }
    return count;
}

TEST(FontTableReader, ReadsTheFontTablesOfTheCorpus) {
    const auto files = flt::test::CorpusFiles("documents");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << flt::test::CorpusFolder("documents");
    size_t tables = 0;
    for (const auto& path : files) {
        const std::vector<uint8_t> bytes = flt::test::ReadFileBytes(path);
        ZipPackage package;
        // Files that do not open and parts that cannot be read are passed over. The check after
        // the loop keeps this from hiding a failure, as more than half the files must yield a
        // table.
        if (!package.Open(bytes)) continue;
        for (const flt::Part& part : package.Parts()) {
            const std::string name = part.GetName();
            // 13 is the length of fontTable.xml, and only the end of the name is compared,
            // whatever the folder. The size test must come first: with a shorter name the
            // subtraction would wrap round and compare would throw.
            if (name.size() < 13 || name.compare(name.size() - 13, 13, "fontTable.xml") != 0) continue;
            std::vector<uint8_t> data;
            if (part.GetData(data) != ZIP_OK) continue;
            CFakeFontSystem system;
            CFontList fonts(system);
            Read(fonts, std::string(data.begin(), data.end()));
            fonts.AddDefaultFont();
            ++tables;
            const size_t named = CountNamedFonts(std::string(data.begin(), data.end()));
            const FI_FONT& fallback = fonts.Entry(fonts.DefaultFont());
            // AddDefaultFont ran after the part was read, so there is one entry more than the part
            // names when it lacks Times New Roman, and otherwise the same number.
            EXPECT_TRUE(fonts.Count() == named || fonts.Count() == named + 1) << path << " " << fonts.Count();
            EXPECT_EQ(fallback.Face(), u"Times New Roman") << path;
            for (size_t i = 0; i < fonts.Count(); ++i) {
                const FI_FONT& entry = fonts.Entry(static_cast<int32_t>(i));
                EXPECT_FALSE(entry.Face().empty()) << path;
                // The place after the last usable unit must stay null however long the document's
                // name was, since code that reads the face as a terminated string stops there.
                EXPECT_EQ(entry.host.faceName[FONT_FACE_UNITS], u'\0') << path;
            }
        }
    }
    EXPECT_GT(tables, files.size() / 2);
}

}  // namespace
}  // namespace flt::imp
