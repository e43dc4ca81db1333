/*
 * Reads theme XML with CThemeReader and checks the colours, fonts and fill and line styles that
 * come out. CReadTheme does the whole read in its constructor: a reader built on a SAX engine
 * fills a CTheme and asks a fake font table for indexes, and the tests then look at those two
 * results. The ThemeReader fixture puts one sample document through this under each of two
 * namespace URIs. The other tests cover an absent part, a foreign root, malformed XML, remapped
 * colour slots and a corpus of documents.
 */
#include "import/theme/theme_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/package/zip_package.h"
#include "core/values/colors.h"
#include "import/drawing/drawing_test_support.h"
#include "platform/display.h"
#include "support/corpus.h"

namespace flt::imp {
namespace {

using test::Hex;
using vocab::Element;
using vocab::SchemeColor;
using vocab::Theme;
using vocab::ThemeColor;

// A font table that keeps what the theme asked of it; entry 0 is the default face.
class CFakeFontTable final : public IThemeFontTable {
public:
    struct CEntry {
        std::u16string face;
        uint8_t charset = 0;
        uint8_t pitchFamily = 0;
        Element script = Element::unknown;
    };

    explicit CFakeFontTable(int32_t defaultIndex = 0) : m_default(defaultIndex) {}

    int32_t DefaultFontIndex() const override { return m_default; }
    // The request is logged before the lookup, so requests counts calls while entries counts
    // distinct fonts. Only face and charset decide a match: a later request that differs just in
    // pitchFamily or script gets the old index, and the entry keeps its first values.
    int32_t FindOrAddThemeFont(const CThemeFontFace& font) override {
        requests.push_back({std::u16string(font.face), font.charset, font.pitchFamily, font.script});
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].face == font.face && entries[i].charset == font.charset) return static_cast<int32_t>(i);
        }
        entries.push_back(requests.back());
        return static_cast<int32_t>(entries.size() - 1);
    }

    // The fallback face is stored with charset 0, so a request for that face finds index 0 only if
    // its charset is 0 too.
    std::vector<CEntry> entries{{std::u16string(THEME_FALLBACK_FACE)}};
    std::vector<CEntry> requests;

private:
    int32_t m_default;
};

// The {a} mark is filled in by test::WithNamespace before parsing. The second scheme, under
// extraClrSchemeLst, gives accent1 as 000000; the tests expect 4472C4, so a reader that let this
// scheme overwrite the first would fail.
constexpr std::string_view THEME_XML = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<a:theme xmlns:a="{a}" name="Office Theme">
 <a:themeElements>
  <a:clrScheme name="Office">
   <a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>
   <a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
   <a:dk2><a:srgbClr val="44546A"/></a:dk2>
   <a:lt2><a:srgbClr val="E7E6E6"/></a:lt2>
   <a:accent1><a:srgbClr val="4472C4"/></a:accent1>
   <a:accent2><a:srgbClr val="FF0000"/></a:accent2>
   <a:accent3><a:srgbClr val="A5A5A5"/></a:accent3>
   <a:accent4><a:srgbClr val="FFC000"/></a:accent4>
   <a:accent5><a:srgbClr val="5B9BD5"/></a:accent5>
   <a:accent6><a:srgbClr val="70AD47"/></a:accent6>
   <a:hlink><a:srgbClr val="0563C1"/></a:hlink>
   <a:folHlink><a:srgbClr val="954F72"/></a:folHlink>
  </a:clrScheme>
  <a:fontScheme name="Office">
   <a:majorFont>
    <a:latin typeface="Calibri Light" panose="020F0302020204030204"/><a:ea typeface=""/><a:cs typeface=""/>
    <a:font script="Jpan" typeface="Yu Gothic Light"/>
   </a:majorFont>
   <a:minorFont>
    <a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface="Arial" charset="-78" pitchFamily="34"/>
   </a:minorFont>
  </a:fontScheme>
  <a:fmtScheme name="Office">
   <a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:gradFill/><a:gradFill/></a:fillStyleLst>
   <a:lnStyleLst><a:ln w="6350"/><a:ln w="12700"/><a:ln w="19050"/></a:lnStyleLst>
   <a:effectStyleLst><a:effectStyle/></a:effectStyleLst>
   <a:bgFillStyleLst><a:solidFill/><a:solidFill/><a:gradFill/></a:bgFillStyleLst>
  </a:fmtScheme>
 </a:themeElements>
 <a:objectDefaults/>
 <a:extraClrSchemeLst><a:extraClrScheme><a:clrScheme name="Other">
  <a:accent1><a:srgbClr val="000000"/></a:accent1>
 </a:clrScheme></a:extraClrScheme></a:extraClrSchemeLst>
</a:theme>)";

// Asks the platform at run time, so the expected window colours follow the machine's settings and
// not the lastClr values in the sample; with no answer the expectation falls to COLOR_AUTO.
Colorref SystemColorOf(vocab::SystemColor color) {
    return platform::SystemColor(SystemColorIndex(color)).value_or(COLOR_AUTO);
}

// Both members exist before the constructor body runs, so the reader works on a live theme and
// table, and it is gone again when the body ends. An empty xml builds the reader but skips Read,
// which stands for a document without a theme part. An error from Read leaves through the
// constructor.
struct CReadTheme {
    explicit CReadTheme(std::string_view xml, int32_t defaultFont = 0) : fonts(defaultFont) {
        xml::CSaxEngine engine;
        CThemeReader reader(engine, theme, fonts);
        if (!xml.empty()) reader.Read(test::AsBytes(xml));
    }
    CTheme theme;
    CFakeFontTable fonts;
};

struct CResolveCase {
    CThemeColorRef ref;
    Colorref color;
};

class ThemeReader : public ::testing::TestWithParam<std::string_view> {
protected:
    ThemeReader() : m_read(test::WithNamespace(THEME_XML, GetParam())) {}
    const CTheme& ReadTheme() const { return m_read.theme; }
    const CFakeFontTable& Fonts() const { return m_read.fonts; }

private:
    CReadTheme m_read;
};

TEST_P(ThemeReader, ResolvesThemeColoursWithShadeAndTint) {
    // For accent1 with shade 0xBF, the highest channel 196 and the lowest 68 give luminance
    // 264/510, about 0.518; times 191/255 it is about 0.388, and with hue and saturation kept
    // these channels become 150 and 47, or 0x96 and 0x2F. Where both are given the tint alone
    // counts: shade 0x80 with tint 0x99 expects the same FF6565 as the tint by itself.
    const CResolveCase cases[] = {
        {{ThemeColor::background1, {}, {}}, SystemColorOf(vocab::SystemColor::window)},
        {{ThemeColor::text1, {}, {}}, SystemColorOf(vocab::SystemColor::windowText)},
        {{ThemeColor::background2, {}, {}}, Hex(0xE7E6E6)},
        {{ThemeColor::text2, {}, {}}, Hex(0x44546A)},
        {{ThemeColor::accent1, {}, {}}, Hex(0x4472C4)},
        {{ThemeColor::accent6, {}, {}}, Hex(0x70AD47)},
        {{ThemeColor::hyperlink, {}, {}}, Hex(0x0563C1)},
        {{ThemeColor::followedHyperlink, {}, {}}, Hex(0x954F72)},
        {{ThemeColor::none, {}, {}}, COLOR_AUTO},
        {{ThemeColor::unknown, {}, {}}, COLOR_AUTO},
        // The darker accent that headings use.
        {{ThemeColor::accent1, 0xBF, {}}, Hex(0x2F5496)},
        // Red has luminance 0.5: a tint of 99 gives 0.5 x 0.6 + 0.4 = 0.7, a shade of 80 about 0.251.
        {{ThemeColor::accent2, {}, 0x99}, Hex(0xFF6565)},
        {{ThemeColor::accent2, 0x80, {}}, Hex(0x800000)},
        {{ThemeColor::accent2, 0x80, 0x99}, Hex(0xFF6565)},
        {{ThemeColor::accent2, 0xFF, {}}, Hex(0xFF0000)},
        {{ThemeColor::accent2, 0x00, {}}, Hex(0x000000)},
    };
    for (const CResolveCase& row : cases) {
        EXPECT_EQ(ReadTheme().ResolveThemeColor(row.ref), row.color)
            << "slot " << static_cast<int>(row.ref.color) << " shade " << row.ref.shade.value_or(0) << " tint "
            << row.ref.tint.value_or(0);
    }
}

TEST_P(ThemeReader, DerivesBackgroundAndTextSlotsAndTheDefaultShapeColour) {
    const auto& light1 = ReadTheme().Color(SchemeColor::lt1);
    // The kind shows that bg1 takes over the lt1 slot with its system colour element, and not just
    // the resolved value.
    EXPECT_EQ(ReadTheme().Color(SchemeColor::bg1).kind, Element::sysClr);
    EXPECT_EQ(ReadTheme().Color(SchemeColor::bg1).Color(), light1.Color());
    EXPECT_EQ(ReadTheme().Color(SchemeColor::tx2).written.srgb, Hex(0x44546A));
    EXPECT_FALSE(ReadTheme().Color(SchemeColor::phClr).HasColor());
    EXPECT_EQ(ReadTheme().defaultShapeColor, light1.Color());
}

TEST_P(ThemeReader, PutsTheFontSchemeIntoTheFontTable) {
    // Entries: 0 the default face, 1 Calibri Light, 2 Calibri, 3 Arial; empty faces are the default.
    const std::pair<Theme, int32_t> slots[] = {
        {Theme::majorAscii, 1}, {Theme::majorHAnsi, 1}, {Theme::majorEastAsia, 0}, {Theme::majorBidi, 0},
        {Theme::minorAscii, 2}, {Theme::minorHAnsi, 2}, {Theme::minorEastAsia, 0}, {Theme::minorBidi, 3},
    };
    for (const auto& [slot, index] : slots) EXPECT_EQ(ReadTheme().FontIndex(slot), index) << static_cast<int>(slot);

    // Two groups with latin, ea and cs each make six requests. The three empty faces arrive as
    // requests for the fallback face and match entry 0, so only three entries are added.
    ASSERT_EQ(Fonts().requests.size(), 6u);  // a:font entries per script are not asked for
    const CFakeFontTable::CEntry& arial = Fonts().entries.at(3);
    EXPECT_EQ(arial.face, u"Arial");
    // As an unsigned byte, -78 is 256 - 78 = 178, or 0xB2.
    EXPECT_EQ(arial.charset, 0xB2);  // written as the signed byte -78
    EXPECT_EQ(arial.pitchFamily, 34);
    EXPECT_EQ(arial.script, Element::cs);
    EXPECT_EQ(Fonts().requests.at(1).face, THEME_FALLBACK_FACE);
    EXPECT_EQ(Fonts().requests.at(1).script, Element::ea);
}

// An a:gradFill without content still has to take its place in the list, because shapes name a
// style by position: dropping one would shift those after it.
TEST_P(ThemeReader, KeepsAPlaceForEveryStyleOfTheFormatScheme) {
    EXPECT_EQ(ReadTheme().fillStyles.size(), 3u);
    EXPECT_EQ(ReadTheme().backgroundFillStyles.size(), 3u);
    EXPECT_EQ(ReadTheme().lineStyles.size(), 3u);
}

TEST_P(ThemeReader, ReadsTheFillAndLineStylesForShapesToReferTo) {
    const CTheme& theme = ReadTheme();
    ASSERT_EQ(theme.fillStyles.size(), 3u);
    EXPECT_EQ(theme.fillStyles[0]->kind, Element::solidFill);
    ASSERT_TRUE(theme.fillStyles[0]->solid);
    // The placeholder is kept as written and unresolved, since the real colour is known only when
    // a shape uses the style.
    EXPECT_EQ(theme.fillStyles[0]->solid->written.scheme, SchemeColor::phClr);
    EXPECT_EQ(theme.fillStyles[1]->kind, Element::gradFill);
    EXPECT_EQ(theme.backgroundFillStyles[2]->kind, Element::gradFill);
    ASSERT_EQ(theme.lineStyles.size(), 3u);
    // The width is the raw value of w in EMU; 12700 is one point.
    EXPECT_EQ(theme.lineStyles[1]->width, 12700);
}

INSTANTIATE_TEST_SUITE_P(BothNamespaces, ThemeReader, ::testing::Values(test::DRAWING_URI, test::STRICT_DRAWING_URI));

TEST(ThemeWithoutPart, LeavesEveryColourUnsetAndEveryFontTheDefault) {
    // Nothing is parsed, so an index of 7 has to come from DefaultFontIndex() and cannot be
    // mistaken for a zeroed field.
    const CReadTheme read("", 7);
    for (const int32_t index : read.theme.fonts) EXPECT_EQ(index, 7);
    for (int slot = 0; slot < static_cast<int>(ooxml::SCHEME_COLOR_COUNT); ++slot) {
        // The shade is given to show that shading is not applied to an unset colour: COLOR_AUTO
        // has to come back unchanged.
        EXPECT_EQ(read.theme.ResolveThemeColor({static_cast<ThemeColor>(slot), 0x80, {}}), COLOR_AUTO) << slot;
    }
    EXPECT_EQ(read.theme.defaultShapeColor, SystemColorOf(vocab::SystemColor::windowText));
    EXPECT_TRUE(read.fonts.requests.empty());
}

// The root holds a clrScheme with a dk1 colour, yet nothing is taken from it, as the root element
// is not a:theme. The tx1 slot is checked as well because it is derived from dk1.
TEST(ThemeWithoutPart, AnotherRootReadsNothing) {
    const CReadTheme read(
        test::WithNamespace("<a:themeOverride xmlns:a='{a}'><a:clrScheme><a:dk1>"
                            "<a:srgbClr val='112233'/></a:dk1></a:clrScheme></a:themeOverride>",
                            test::DRAWING_URI));
    EXPECT_FALSE(read.theme.Color(SchemeColor::dk1).HasColor());
    EXPECT_FALSE(read.theme.Color(SchemeColor::tx1).HasColor());
}

TEST(ThemeReaderFailures, MalformedPartRaisesCode2) {
    try {
        // The a:themeElements element is still open when a:theme ends, so the error comes out of
        // the CReadTheme constructor.
        const CReadTheme read(
            test::WithNamespace("<a:theme xmlns:a='{a}'><a:themeElements></a:theme>", test::DRAWING_URI));
        FAIL() << "no error raised";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_BAD_HOST_DATA);
    }
}

TEST(ThemeColorMapping, CopiesTheSlotThatTheMappingNames) {
    CReadTheme read(test::WithNamespace(THEME_XML, test::DRAWING_URI));
    const std::pair<vocab::ColorSchemeIndex, SchemeColor> sources[] = {
        {vocab::ColorSchemeIndex::accent3, SchemeColor::accent3},
        {vocab::ColorSchemeIndex::dark1, SchemeColor::dk1},
        {vocab::ColorSchemeIndex::dark2, SchemeColor::dk2},
        {vocab::ColorSchemeIndex::followedHyperlink, SchemeColor::folHlink},
        {vocab::ColorSchemeIndex::hyperlink, SchemeColor::hlink},
        {vocab::ColorSchemeIndex::light1, SchemeColor::lt1},
        {vocab::ColorSchemeIndex::light2, SchemeColor::lt2},
        {vocab::ColorSchemeIndex::unknown, SchemeColor::unknown},
    };
    for (const auto& [value, slot] : sources) EXPECT_EQ(SchemeColorOf(value), slot) << static_cast<int>(value);

    // The destination comes first: bg1 takes accent1. Then background1 resolves to 4472C4 and,
    // with shade 0xBF, to the same 2F5496 as accent1, so the shade works on the copied colour.
    read.theme.CopyColorSlot(SchemeColor::bg1, SchemeColorOf(vocab::ColorSchemeIndex::accent1));
    EXPECT_EQ(read.theme.ResolveThemeColor({ThemeColor::background1, {}, {}}), Hex(0x4472C4));
    EXPECT_EQ(read.theme.ResolveThemeColor({ThemeColor::background1, 0xBF, {}}), Hex(0x2F5496));
}

TEST(ThemeCorpus, EveryThemeGivesTwelveColoursAndSixFonts) {
    const auto files = test::CorpusFiles("documents");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << test::CorpusFolder("documents");
    constexpr SchemeColor NAMED[] = {SchemeColor::accent1, SchemeColor::accent2, SchemeColor::accent3,
                                     SchemeColor::accent4, SchemeColor::accent5, SchemeColor::accent6,
                                     SchemeColor::dk1,     SchemeColor::dk2,     SchemeColor::folHlink,
                                     SchemeColor::hlink,   SchemeColor::lt1,     SchemeColor::lt2};
    size_t themes = 0;
    for (const auto& path : files) {
        const std::vector<uint8_t> bytes = test::ReadFileBytes(path);
        ZipPackage package;
        if (!package.Open(bytes)) continue;
        const Part* part = package.FindPartUtf8("word/theme/theme1.xml");
        std::vector<uint8_t> data;
        if (part == nullptr || part->GetData(data) != ZIP_OK) continue;
        ++themes;
        const CReadTheme read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        for (const SchemeColor slot : NAMED) {
            EXPECT_TRUE(read.theme.Color(slot).HasColor()) << path << " slot " << static_cast<int>(slot);
        }
        EXPECT_EQ(read.theme.Color(SchemeColor::tx1).Color(), read.theme.Color(SchemeColor::dk1).Color()) << path;
        EXPECT_EQ(read.theme.defaultShapeColor, read.theme.Color(SchemeColor::lt1).Color()) << path;
        EXPECT_EQ(read.fonts.requests.size(), 6u) << path;
        EXPECT_EQ(read.theme.FontIndex(Theme::minorHAnsi), read.theme.FontIndex(Theme::minorAscii)) << path;
        EXPECT_EQ(read.theme.lineStyles.size(), 3u) << path;
    }
    // Files that do not open or have no readable theme part are passed over above, so this count
    // keeps the test from passing when no theme was read at all.
    EXPECT_GT(themes, 0u);
}

}  // namespace
}  // namespace flt::imp
