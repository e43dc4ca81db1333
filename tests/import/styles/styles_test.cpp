/*
 * Feeds small styles parts to the reader and checks three stages: the resolved style list, the
 * host style sheet built from it, and the import step that joins the two. Most tests use
 * CStylesHarness, whose Read parses a part and then resolves the list, after which styles are
 * looked up by id. Sheet tests pass that list to BuildHostStyleSheet and walk the resulting bytes
 * entry by entry. Step tests open a whole package and call Read and then ConvertStyles, on good
 * and broken parts and on corpus documents.
 */
#include <gtest/gtest.h>

#include "import/fonts/test_fonts.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/package/zip_package.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "import/formatting/run_properties.h"
#include "import/package/package_input.h"
#include "import/package/part_loader.h"
#include "import/properties/document_settings.h"
#include "import/styles/host_style_sheet.h"
#include "import/styles/styles_import.h"
#include "import/styles/styles_reader.h"
#include "support/corpus.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

// Host records are packed: their fields are compared by value, never bound by reference.
template <class T>
T Copy(T value) {
    return value;
}

// StylesPart binds the same prefix w to either of these, so one set of test elements serves both
// flavours.
constexpr std::string_view TRANSITIONAL = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// The children are pasted in as they are, so they must already be well-formed and use the prefix
// w.
std::string StylesPart(std::string_view ns, std::string_view children) {
    return "<w:styles xmlns:w='" + std::string(ns) + "'>" + std::string(children) + "</w:styles>";
}

// The id also serves as the style's name, and extra is pasted in among the attributes, for example
// w:default='1'.
std::string Style(std::string_view type, std::string_view id, std::string_view inner, std::string_view extra = "") {
    return "<w:style w:type='" + std::string(type) + "' w:styleId='" + std::string(id) + "' " + std::string(extra) +
           "><w:name w:val='" + std::string(id) + "'/>" + std::string(inner) + "</w:style>";
}

// Reads a styles part and resolves it, as the styles step does.
struct CStylesHarness {
    CStyleList styles;
    test::CTestFonts testFonts;
    // Members are initialised in the order they are declared, so this reference has to stand below
    // testFonts.
    CFontList& fonts = testFonts.list;
    CTheme theme;

    // The root handler must be on the engine before parsing starts, or the elements reach no
    // reader. Resolve comes last because a style may name a base that stands further down in the
    // part.
    void Read(std::string_view ns, std::string_view children) {
        xml::CSaxEngine xml;
        CStylesReader reader(xml, fonts, theme, styles);
        xml.PushChildHandler(reader.RootHandler());
        const std::string part = StylesPart(ns, children);
        xml.ParseXml({reinterpret_cast<const uint8_t*>(part.data()), part.size()});
        styles.Resolve();
    }
    // The id must exist in the part that was read: the result of the lookup is dereferenced
    // without a check.
    const FI_STYLE& ById(std::u16string_view id) const { return *styles.At(styles.FindStyleById(id)); }
};

// --- Inheritance.

struct CToggleCase {
    // The pointer to member lets one loop body check a different flag for each element.
    const char* element;
    bool FI_CHAR_FORMAT::*flag;
};

// Along a chain the last value wins: a style that repeats its base's toggle keeps it on.
TEST(StyleChain, ToggleRepeatedOnABaseStaysOn) {
    const CToggleCase cases[] = {{"b", &FI_CHAR_FORMAT::bold},        {"i", &FI_CHAR_FORMAT::italic},
                                 {"caps", &FI_CHAR_FORMAT::caps},     {"strike", &FI_CHAR_FORMAT::strike},
                                 {"vanish", &FI_CHAR_FORMAT::vanish}, {"bCs", &FI_CHAR_FORMAT::boldCs}};
    for (const CToggleCase& row : cases) {
        for (std::string_view ns : {TRANSITIONAL, STRICT}) {
            SCOPED_TRACE(row.element);
            const std::string on = std::string("<w:rPr><w:") + row.element + "/></w:rPr>";
            const std::string off = std::string("<w:rPr><w:") + row.element + " w:val='0'/></w:rPr>";
            CStylesHarness h;
            // A and B both turn the toggle on, C turns it off again, and D and E repeat the A and
            // B pair for character styles.
            h.Read(ns, Style("paragraph", "A", on) + Style("paragraph", "B", "<w:basedOn w:val='A'/>" + on) +
                           Style("paragraph", "C", "<w:basedOn w:val='B'/>" + off) + Style("character", "D", on) +
                           Style("character", "E", "<w:basedOn w:val='D'/>" + on));
            EXPECT_TRUE(h.ById(u"A").run.*row.flag);
            // If values along a chain were toggled against each other, on over on would give off
            // here.
            EXPECT_TRUE(h.ById(u"B").run.*row.flag);
            EXPECT_FALSE(h.ById(u"C").run.*row.flag);
            // A fresh run has no paragraph style beneath it, so E shows what its own chain gives:
            // on, counted once.
            FI_CHAR_FORMAT run;
            ASSERT_TRUE(h.styles.ApplyCharacterStyle(h.styles.FindStyleById(u"E"), run));
            EXPECT_TRUE(run.*row.flag);
        }
    }
}

// A character style turns over what the paragraph's style set: bold on bold is normal text.
// Its own chain still counts once, and an off value clears; properties that are no toggles,
// and direct formatting on top, are set as they stand.
TEST(StyleChain, CharacterStyleTogglesAgainstTheParagraphStyle) {
    const CToggleCase cases[] = {{"b", &FI_CHAR_FORMAT::bold},     {"i", &FI_CHAR_FORMAT::italic},
                                 {"bCs", &FI_CHAR_FORMAT::boldCs}, {"iCs", &FI_CHAR_FORMAT::italicCs},
                                 {"caps", &FI_CHAR_FORMAT::caps},  {"strike", &FI_CHAR_FORMAT::strike},
                                 {"vanish", &FI_CHAR_FORMAT::vanish}};
    for (const CToggleCase& row : cases) {
        SCOPED_TRACE(row.element);
        const std::string on = std::string("<w:rPr><w:") + row.element + "/></w:rPr>";
        const std::string off = std::string("<w:rPr><w:") + row.element + " w:val='0'/></w:rPr>";
        CStylesHarness h;
        // P sets the toggle and Plain doesn't. C sets it, D repeats it over C, and Off names it
        // with the value 0.
        h.Read(TRANSITIONAL, Style("paragraph", "P", on) + Style("paragraph", "Plain", "") +
                                 Style("character", "C", on) + Style("character", "D", "<w:basedOn w:val='C'/>" + on) +
                                 Style("character", "Off", off));
        // P with D is off because D's chain amounts to a single on, which turns over P's on;
        // counting C and D apart would leave it on. P with Off is off because a written 0 clears
        // the flag instead of leaving P's value alone.
        const struct {
            const char16_t* paragraph;
            const char16_t* character;
            bool shown;
        } layers[] = {{u"P", u"C", false},     {u"P", u"D", false},  {u"Plain", u"C", true},
                      {u"Plain", u"D", true},  {u"P", u"Off", false}, {u"Plain", u"Off", false}};
        for (const auto& layer : layers) {
            FI_PARA_FORMAT paragraph;
            FI_CHAR_FORMAT run;
            // The paragraph style has to be loaded first: it fills run with the layer that the
            // character style then toggles against.
            ASSERT_TRUE(h.styles.LoadParagraphStyle(h.styles.FindStyleById(layer.paragraph), paragraph, run));
            ASSERT_TRUE(h.styles.ApplyCharacterStyle(h.styles.FindStyleById(layer.character), run));
            // The pointer difference prints the index of the failing row, from 0 to 5.
            EXPECT_EQ(run.*row.flag, layer.shown) << &layer - layers;
        }
    }
    // Double strike, right-to-left and the rest set their value whatever lies below.
    CStylesHarness h;
    // Both styles set both properties, so if either were treated as a toggle it would come out
    // off.
    h.Read(TRANSITIONAL, Style("paragraph", "P", "<w:rPr><w:dstrike/><w:rtl/></w:rPr>") +
                             Style("character", "C", "<w:rPr><w:dstrike/><w:rtl/></w:rPr>"));
    FI_PARA_FORMAT paragraph;
    FI_CHAR_FORMAT run;
    ASSERT_TRUE(h.styles.LoadParagraphStyle(h.styles.FindStyleById(u"P"), paragraph, run));
    ASSERT_TRUE(h.styles.ApplyCharacterStyle(h.styles.FindStyleById(u"C"), run));
    EXPECT_TRUE(run.doubleStrike);
    EXPECT_TRUE(run.rtl);
}

// Properties recorded after w:adjustRightInd and w:mirrorIndents reach the style and the
// styles based on it.
TEST(StyleChain, ParagraphPropertiesAfterIndentAdjustmentsAreKept) {
    CStylesHarness h;
    h.Read(TRANSITIONAL,
           Style("paragraph", "Base",
                 "<w:pPr><w:adjustRightInd w:val='0'/><w:mirrorIndents/><w:spacing w:after='200' w:line='276.0'/>"
                 "<w:ind w:left='720'/><w:jc w:val='center'/></w:pPr>") +
               Style("paragraph", "Derived", "<w:basedOn w:val='Base'/><w:pPr><w:keepNext/></w:pPr>"));
    // Derived names nothing but w:keepNext, so the other values can only have reached it through
    // Base.
    for (const std::u16string_view id : {u"Base", u"Derived"}) {
        const FI_PARA_FORMAT& p = h.ById(id).paragraph;
        EXPECT_EQ(p.spaceAfter, 200);
        // The measure is written as 276.0 and must be read as a whole number, not rejected for its
        // fraction.
        EXPECT_EQ(p.line, 276);
        EXPECT_EQ(p.indentStart, 720);
        EXPECT_EQ(p.justification, vocab::Jc::center);
        EXPECT_TRUE(p.mirrorIndents);
    }
    EXPECT_TRUE(h.ById(u"Derived").paragraph.keepNext);
    // Inheritance runs one way: what Derived adds must not show up in its base.
    EXPECT_FALSE(h.ById(u"Base").paragraph.keepNext);
}

// Document defaults under the style chain under direct formatting, each layer replacing only
// what it names.
TEST(StyleChain, DefaultsUnderStylesUnderDirectFormatting) {
    CStylesHarness h;
    // The theme's face must be known before Read, which replaces the theme reference in the
    // document defaults by that face.
    h.theme.SetFontIndex(vocab::Theme::majorHAnsi, h.fonts.FindOrAddFontByName(u"Cambria"));
    const int32_t cambria = h.fonts.FindOrAddFontByName(u"Cambria");
    h.Read(TRANSITIONAL,
           "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='22'/><w:color w:val='112233'/>"
           "<w:rFonts w:asciiTheme='majorHAnsi'/></w:rPr></w:rPrDefault>"
           "<w:pPrDefault><w:pPr><w:spacing w:after='160'/></w:pPr></w:pPrDefault></w:docDefaults>" +
               Style("paragraph", "Heading", "<w:rPr><w:b/><w:rFonts w:asciiTheme='minorHAnsi'/></w:rPr>") +
               Style("paragraph", "Sub",
                     "<w:basedOn w:val='Heading'/><w:rPr><w:sz w:val='28'/>"
                     "<w:rFonts w:ascii='Arial'/></w:rPr>"));
    // The defaults' theme font became its face.
    EXPECT_EQ(h.styles.DocumentRun().fonts[0], cambria);
    EXPECT_EQ(h.styles.DocumentRun().themeFonts[0], vocab::Theme::unknown);

    FI_PARA_FORMAT paragraph;
    FI_CHAR_FORMAT run;
    // Each value comes from another layer: 160 and the colour from the defaults, bold from
    // Heading, and 28 from Sub, over the defaults' 22.
    ASSERT_TRUE(h.styles.LoadParagraphStyle(h.styles.FindStyleById(u"Sub"), paragraph, run));
    EXPECT_EQ(paragraph.paragraphStyle, h.styles.FindStyleById(u"Sub"));
    EXPECT_EQ(paragraph.spaceAfter, 160);
    EXPECT_TRUE(run.bold);
    EXPECT_EQ(run.size, 28);
    EXPECT_EQ(run.color, vocab::Rgb(0x112233));
    // A face named by a style clears the theme font it inherits.
    EXPECT_EQ(run.fonts[0], h.fonts.FindOrAddFontByName(u"Arial"));
    EXPECT_EQ(run.themeFonts[0], vocab::Theme::unknown);
    // Only the defaults' theme reference is turned into a face. A style keeps its own, so Heading
    // still holds minorHAnsi after Sub has replaced it for itself.
    EXPECT_EQ(h.ById(u"Heading").run.themeFonts[0], vocab::Theme::minorHAnsi);

    // The applier works on the run it was given. Direct formatting assigns the value, so off means
    // off, and the size set by the style is left alone.
    CRunPropertyApplier direct(run);
    direct.SetProperty(vocab::Element::b, PROPERTY_OFF);
    EXPECT_FALSE(run.bold);
    EXPECT_EQ(run.size, 28);
}

TEST(StyleChain, BasesBoundByIdAndType) {
    CStylesHarness h;
    // Early names a base that comes later in the part. OnChar and List name styles of another
    // type, and Self names itself.
    h.Read(TRANSITIONAL, Style("paragraph", "Early", "<w:basedOn w:val='Late'/>") +
                             Style("paragraph", "OnChar", "<w:basedOn w:val='Char'/>") +
                             Style("character", "Char", "") + Style("paragraph", "Late", "") +
                             Style("numbering", "List", "<w:basedOn w:val='Late'/>") +
                             Style("paragraph", "Self", "<w:basedOn w:val='Self'/>"));
    EXPECT_EQ(h.ById(u"Early").baseIndex, h.styles.FindStyleById(u"Late"));
    // Index 0 means no base, since styles count from 1. The id of a refused base is cleared too,
    // as the next check shows.
    EXPECT_EQ(h.ById(u"OnChar").baseIndex, 0u);
    EXPECT_TRUE(h.ById(u"OnChar").basedOn.empty());
    EXPECT_EQ(h.ById(u"List").baseIndex, 0u);
    EXPECT_EQ(h.ById(u"Self").baseIndex, 0u);
}

TEST(StyleChain, CyclesAndDeepChainsAreCut) {
    CStylesHarness h;
    std::string chain;
    // Longer than MAX_BASE_CHAIN, so the chain has to be cut once.
    constexpr int DEEP = 300;
    for (int i = 0; i < DEEP; ++i) {
        // Each style is based on the one with the next number, and S299 names S300, which doesn't
        // exist. The indent equals the style's number, so a value taken from the wrong style would
        // show.
        chain += Style("paragraph", "S" + std::to_string(i),
                       "<w:basedOn w:val='S" + std::to_string(i + 1) + "'/><w:pPr><w:ind w:left='" + std::to_string(i) +
                           "'/></w:pPr>");
    }
    h.Read(TRANSITIONAL, Style("paragraph", "A", "<w:basedOn w:val='B'/><w:rPr><w:b/></w:rPr>") +
                             Style("paragraph", "B", "<w:basedOn w:val='A'/><w:rPr><w:i/></w:rPr>") + chain);
    // Which of the two is cut is left open; the rule is only that the loop is broken once and both
    // styles keep their own formatting.
    const bool aBased = h.ById(u"A").baseIndex != 0;
    const bool bBased = h.ById(u"B").baseIndex != 0;
    EXPECT_NE(aBased, bBased);  // exactly one of the two loses its base
    EXPECT_TRUE(h.ById(u"A").run.bold && h.ById(u"B").run.italic);

    // Widening byte by byte works here because the ids are plain ASCII.
    const auto id = [](int i) {
        const std::string digits = "S" + std::to_string(i);
        return std::u16string(digits.begin(), digits.end());
    };
    for (int i = 0; i < DEEP; ++i) EXPECT_EQ(h.ById(id(i)).paragraph.indentStart, i);  // its own value on top
    // Resolving S0 walks 256 styles up and cuts the last of them from its base.
    EXPECT_NE(h.ById(id(MAX_BASE_CHAIN - 2)).baseIndex, 0u);
    // The limit is 256: S0 to S255 make up the first chain, so S254 keeps its base and S255 loses
    // it. S256 begins a new chain that ends at S299, only 44 styles long, and is left whole.
    EXPECT_EQ(h.ById(id(MAX_BASE_CHAIN - 1)).baseIndex, 0u);
    EXPECT_NE(h.ById(id(MAX_BASE_CHAIN)).baseIndex, 0u);
}

// The values of a style's children and its conditions' types are read from the element's own
// namespace; one of another namespace is passed over.
TEST(StyleChain, ValuesOfOtherNamespacesArePassedOver) {
    CStylesHarness h;
    h.Read(TRANSITIONAL,
           Style("paragraph", "Base", "") + Style("table", "Grid", "") +
               "<w:style w:type='paragraph' w:styleId='Mine' xmlns:w14='http://schemas.microsoft.com/office/word/"
               "2010/wordml'><w:name w14:val='Other' w:val='Mine name'/><w:basedOn w14:val='Base'/>"
               "<w:next w14:val='Grid' w:val='Base'/></w:style>"
               "<w:style w:type='table' w:styleId='Banded' xmlns:w14='http://schemas.microsoft.com/office/word/"
               "2010/wordml'><w:tblStylePr w14:type='wholeTable' w:type='firstRow'><w:rPr><w:b/></w:rPr>"
               "</w:tblStylePr><w:tblStylePr w14:type='lastRow'><w:rPr><w:i/></w:rPr></w:tblStylePr></w:style>");
    const FI_STYLE& mine = h.ById(u"Mine");
    EXPECT_EQ(mine.name, u"Mine name");
    // Base exists and is of the right type, but only the foreign attribute names it, so no base is
    // bound.
    EXPECT_EQ(mine.baseIndex, 0u);
    EXPECT_EQ(mine.next, u"Base");
    const auto& conditions = h.ById(u"Banded").conditions;
    // The first condition has both attributes and must follow w:type, which makes it firstRow. The
    // other has only the foreign one, so neither it nor wholeTable may hold any properties.
    EXPECT_FALSE(conditions[static_cast<size_t>(vocab::TblStyleOverrideType::firstRow)].runList.IsEmpty());
    EXPECT_TRUE(conditions[static_cast<size_t>(vocab::TblStyleOverrideType::wholeTable)].runList.IsEmpty());
    EXPECT_TRUE(conditions[static_cast<size_t>(vocab::TblStyleOverrideType::lastRow)].runList.IsEmpty());
}

// Table properties are kept for table styles alone: other styles' unknown children, their
// w:tblPr and their conditions' w:tcPr make no record.
TEST(StyleRecords, OnlyTableStylesKeepTableProperties) {
    CStylesHarness h;
    const std::string table = "<w:tblPr><w:tblInd w:w='120' w:type='dxa'/></w:tblPr>";
    // The table properties sit between other children here, so the reader has to pass over each of
    // them and still finish the style.
    const std::string odd = "<w:qFormat/><w:uiPriority w:val='9'/>" + table +
                            "<w:tblStylePr w:type='firstRow'><w:tcPr><w:noWrap/></w:tcPr></w:tblStylePr>";
    h.Read(TRANSITIONAL, Style("paragraph", "Para", odd) + Style("character", "Char", odd) +
                             Style("numbering", "List", odd) + Style("table", "Grid", table + "<w:qFormat/>"));
    // The record must be absent altogether, not merely empty, for every type but table.
    for (std::u16string_view id : {u"Para", u"Char", u"List"}) EXPECT_EQ(h.ById(id).table, nullptr);
    ASSERT_NE(h.ById(u"Grid").table, nullptr);
    EXPECT_EQ(h.ById(u"Grid").table->whole.table.indent, 120);
}

// --- Defaults and built-in numbers.

TEST(StyleDefaults, LastMarkedDefaultWinsElseNormal) {
    // Both P1 and P2 are marked and the later one wins. Normal isn't marked, so its name doesn't
    // help it.
    CStylesHarness marked;
    marked.Read(TRANSITIONAL, Style("paragraph", "Normal", "") + Style("paragraph", "P1", "", "w:default='1'") +
                                  Style("paragraph", "P2", "", "w:default='1'") +
                                  Style("character", "C1", "", "w:default='1'"));
    EXPECT_EQ(marked.styles.DefaultParagraphStyle(), marked.styles.FindStyleById(u"P2"));
    EXPECT_EQ(marked.styles.DefaultCharacterStyle(), marked.styles.FindStyleById(u"C1"));

    // With no mark at all the style called Normal serves, wherever it stands in the part.
    CStylesHarness normal;
    normal.Read(TRANSITIONAL, Style("paragraph", "Other", "") + Style("paragraph", "Normal", ""));
    EXPECT_EQ(normal.styles.DefaultParagraphStyle(), normal.styles.FindStyleById(u"Normal"));
}

// Without a default paragraph style a Normal style is added with the document defaults, under
// a name no style has.
TEST(StyleDefaults, AddedNormalStyleStartsFromTheDocumentDefaults) {
    CStylesHarness h;
    // The first style is only named Normal; its id is Body and it is a custom style, so it doesn't
    // count as the default. With Normal and Normal1 both taken as names, the added style becomes
    // Normal2.
    h.Read(TRANSITIONAL,
           "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='24'/></w:rPr></w:rPrDefault></w:docDefaults>"
           "<w:style w:type='paragraph' w:styleId='Body' w:customStyle='1'><w:name w:val='Normal'/></w:style>" +
               Style("paragraph", "Normal1", "", "w:customStyle='1'"));
    ASSERT_EQ(h.styles.Count(), 3u);
    const FI_STYLE& added = *h.styles.At(h.styles.DefaultParagraphStyle());
    // The added style goes to the end, so it has the index 3 and the indexes of the styles read
    // before it don't move.
    EXPECT_EQ(h.styles.DefaultParagraphStyle(), 3u);
    EXPECT_EQ(added.id, u"Normal");
    EXPECT_EQ(added.name, u"Normal2");
    EXPECT_EQ(added.run.size, 24);
    EXPECT_FALSE(added.builtIn);  // the host knows no added style by number
}

// The added style takes the first free number, however many names before it are taken.
TEST(StyleDefaults, AddedNormalStyleTakesTheFirstFreeNumber) {
    constexpr int TAKEN = 20000;
    std::string styles = "<w:style w:type='character' w:styleId='c'><w:name w:val='Normal'/></w:style>";
    // Names run down from Normal20000 to Normal1 with a gap at 10000, so the answer is neither
    // next to the last name read nor above the highest. The styles are character styles: a name
    // counts as taken whatever the type of its holder.
    for (int n = TAKEN; n >= 1; --n) {
        if (n == TAKEN / 2) continue;
        styles += "<w:style w:type='character' w:styleId='c" + std::to_string(n) + "'><w:name w:val='Normal" +
                  std::to_string(n) + "'/></w:style>";
    }
    CStylesHarness h;
    h.Read(TRANSITIONAL, styles);
    const std::string expected = "Normal" + std::to_string(TAKEN / 2);
    EXPECT_EQ(h.styles.At(h.styles.DefaultParagraphStyle())->name, std::u16string(expected.begin(), expected.end()));
}

TEST(StyleDefaults, BuiltInNumbers) {
    struct CCase {
        std::u16string_view id;
        // Optional, because 0 is a real number here, that of Normal, and can't also mean unknown.
        std::optional<uint16_t> number;
    };
    const CCase cases[] = {{u"Normal", 0},
                           {u"Heading1", 1},
                           {u"DefaultParagraphFont", 65},
                           {u"Title", 62},
                           {u"heading1", std::nullopt},
                           {u"MyStyle", std::nullopt}};
    for (const CCase& row : cases) EXPECT_EQ(FindBuiltInStyle(row.id), row.number);

    CStylesHarness h;
    h.Read(TRANSITIONAL, Style("paragraph", "Heading1", "") + Style("paragraph", "Heading2", "", "w:customStyle='1'"));
    EXPECT_EQ(h.ById(u"Heading1").builtIn, 1);
    // Heading2 carries an id the host knows, but w:customStyle makes it the document's own style,
    // so it gets no number.
    EXPECT_FALSE(h.ById(u"Heading2").builtIn);
}

// --- The host style sheet.

struct CSheetEntry {
    // Fixed part of the entry; the name follows it in the sheet's bytes and is kept apart below.
    FH_STYLE_ENTRY entry;
    std::u16string name;
};

// Entries vary in length: a fixed part, then the name in UTF-16. The walk moves on by entrySize,
// so that must be above 0, and it stops when less than a fixed part is left.
std::vector<CSheetEntry> EntriesOf(const CStyleSheet& sheet) {
    std::vector<CSheetEntry> entries;
    const std::span<const uint8_t> bytes = sheet.Bytes();
    for (size_t at = 0; at + sizeof(FH_STYLE_ENTRY) <= bytes.size();) {
        CSheetEntry read;
        // Copied out because an entry can begin at any byte offset, where reading it in place
        // could be misaligned.
        std::memcpy(&read.entry, bytes.data() + at, sizeof(FH_STYLE_ENTRY));
        // nameSize counts bytes, terminator included: a name of 6 letters has 14 bytes, which
        // makes 7 units and a string of 6. A size of 0 gives an empty name without going below
        // zero.
        const size_t units = read.entry.nameSize / sizeof(char16_t);
        read.name.resize(units > 0 ? units - 1 : 0);
        std::memcpy(read.name.data(), bytes.data() + at + sizeof(FH_STYLE_ENTRY), read.name.size() * sizeof(char16_t));
        entries.push_back(read);
        at += read.entry.entrySize;
    }
    return entries;
}

TEST(HostStyleSheet, EntriesOfParagraphAndCharacterStyles) {
    CStylesHarness h;
    // Six styles go in and four come out: the default character style and the table style get no
    // entry, so the numbers of those behind them close up.
    h.Read(TRANSITIONAL, Style("paragraph", "Normal", "<w:next w:val='Normal'/>", "w:default='1'") +
                             Style("character", "DefaultParagraphFont", "", "w:default='1'") +
                             Style("paragraph", "Heading1",
                                   "<w:basedOn w:val='Normal'/><w:next w:val='Later'/>"
                                   "<w:pPr><w:keepNext/><w:shd w:val='clear' w:fill='000080'/></w:pPr>"
                                   "<w:rPr><w:sz w:val='32'/></w:rPr>") +
                             Style("table", "Grid", "") + Style("character", "Strong", "<w:rPr><w:b/></w:rPr>") +
                             Style("paragraph", "Later", ""));
    CStyleSheet sheet;
    const CDefaultTabStops tabs(DEFAULT_TAB_INTERVAL);
    BuildHostStyleSheet(h.styles, STYLE_CONVERSION{h.fonts, h.theme, tabs, CRunConversion{}}, sheet);
    const std::vector<CSheetEntry> entries = EntriesOf(sheet);
    ASSERT_EQ(entries.size(), 4u);
    ASSERT_EQ(sheet.Count(), 4u);
    EXPECT_EQ(entries[0].name, u"Normal");
    EXPECT_EQ(entries[1].name, u"Heading1");
    EXPECT_EQ(entries[2].name, u"Strong");
    EXPECT_EQ(entries[3].name, u"Later");

    const FH_STYLE_ENTRY& normal = entries[0].entry;
    EXPECT_EQ(Copy(normal.kind), STYLE_PARAGRAPH);
    // References between entries count from 1, which leaves 0 free to mean the style itself.
    EXPECT_EQ(Copy(normal.next), 0);  // itself
    EXPECT_EQ(Copy(normal.hasLevel), 1);
    // The level is the style's built-in number: 0 for Normal and 1 for Heading1.
    EXPECT_EQ(Copy(normal.level), 0u);

    const FH_STYLE_ENTRY& heading = entries[1].entry;
    EXPECT_EQ(Copy(heading.basedOn), 1);
    // Later is fourth in the sheet and comes after this entry, so places must be known before the
    // first reference is written.
    EXPECT_EQ(Copy(heading.next), 4);
    EXPECT_EQ(Copy(heading.level), 1u);
    // 32 half-points are 16 points or 320 twips, and the record holds the height as a negative
    // number.
    EXPECT_EQ(Copy(heading.charFormat.height), -320);
    EXPECT_NE(Copy(heading.paraFormat.flags & PARA_KEEP_NEXT), 0);
    EXPECT_EQ(Copy(heading.background), vocab::Rgb(0x000080));  // the paragraph's shading behind its text
    EXPECT_EQ(Copy(heading.textColor), 0xFFFFFFu);              // automatic text on a dark shading

    // A character style keeps only what it names.
    const FH_STYLE_ENTRY& strong = entries[2].entry;
    EXPECT_EQ(Copy(strong.kind), STYLE_CHARACTER);
    // The mask is compared as a whole, so a bit for a property that the style doesn't name would
    // fail.
    EXPECT_EQ(Copy(strong.propertyMask), uint32_t{STYLE_SETS_BOLD});
    EXPECT_EQ(Copy(strong.charFormat.weight), 700);
    // Height, face and colour stay zero because the style doesn't set them; the mask tells that
    // these zeros are no values.
    EXPECT_EQ(Copy(strong.charFormat.height), 0);
    EXPECT_EQ(Copy(strong.charFormat.faceName[0]), u'\0');
    EXPECT_EQ(Copy(strong.textColor), 0u);
    EXPECT_EQ(Copy(strong.level), FindBuiltInStyle(u"Strong").value_or(0));

    // Styles the sheet leaves out stand for the default paragraph style.
    EXPECT_EQ(h.ById(u"DefaultParagraphFont").hostNumber, 1);
    EXPECT_EQ(h.ById(u"Grid").hostNumber, 1);
}

// A style that the part leaves unnamed is listed by its id, never as a blank name.
TEST(HostStyleSheet, StylesWithoutANameAreListedByTheirId) {
    CStylesHarness h;
    // Quote has no w:name at all, Key has one with an empty value, and the last style has neither
    // name nor id.
    h.Read(TRANSITIONAL, Style("paragraph", "Normal", "", "w:default='1'") +
                             "<w:style w:type='paragraph' w:styleId='Quote'><w:rPr><w:i/></w:rPr></w:style>"
                             "<w:style w:type='character' w:styleId='Key'><w:name w:val=''/></w:style>"
                             "<w:style w:type='paragraph'><w:basedOn w:val='Quote'/></w:style>");
    CStyleSheet sheet;
    CDefaultTabStops tabs;
    BuildHostStyleSheet(h.styles, STYLE_CONVERSION{h.fonts, h.theme, tabs, CRunConversion{}}, sheet);
    const std::vector<CSheetEntry> entries = EntriesOf(sheet);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].name, u"Quote");
    EXPECT_EQ(entries[2].name, u"Key");
    EXPECT_EQ(entries[3].name, u"");  // nor an id to show
    // Even the style without id and name keeps its place and its base: Quote is second in the
    // sheet.
    EXPECT_EQ(Copy(entries[3].entry.basedOn), 2);
}

// The host reads a style's face in the ANSI code page as well as in UTF-16; a face that has
// no exact form there keeps only its wide name, and a long one is cut to what the field holds.
TEST(HostStyleSheet, FacesAlsoInTheAnsiCodePage) {
    // The last face has 39 characters and is cut to 31, which leaves the last place in the field
    // for the terminator.
    const struct {
        const char* face;
        std::string_view ansi;
    } cases[] = {
        {"Arial", "Arial"},
        {"Garamond \xC3\x89tude", "Garamond \xC9tude"},
        {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D", ""},
        {"Abcdefghij Klmnopqrst Uvwxyz 0123456789", "Abcdefghij Klmnopqrst Uvwxyz 01"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.face);
        CStylesHarness h;
        h.Read(TRANSITIONAL,
               Style("paragraph", "Normal", "", "w:default='1'") +
                   Style("paragraph", "Faced", std::string("<w:rPr><w:rFonts w:ascii='") + row.face + "'/></w:rPr>") +
                   Style("character", "Bold", "<w:rPr><w:b/></w:rPr>"));
        CStyleSheet sheet;
        const CDefaultTabStops tabs(DEFAULT_TAB_INTERVAL);
        BuildHostStyleSheet(h.styles, STYLE_CONVERSION{h.fonts, h.theme, tabs, CRunConversion{}}, sheet);
        const std::vector<CSheetEntry> entries = EntriesOf(sheet);
        ASSERT_EQ(entries.size(), 3u);
        const auto ansi = [](const FH_STYLE_ENTRY& entry) {
            // The view spans the whole field, not just the text, so that its last byte can be
            // checked for the terminator before the text is cut at the first zero.
            const std::string_view field(entry.charFormat.faceNameAnsi, sizeof entry.charFormat.faceNameAnsi);
            EXPECT_EQ(field.back(), '\0');
            return std::string(field.substr(0, field.find('\0')));
        };
        // Neither Normal nor the document defaults name a face here, yet a paragraph entry must
        // carry one.
        EXPECT_EQ(ansi(entries[0].entry), "Times New Roman");
        EXPECT_EQ(ansi(entries[1].entry), row.ansi);
        // The character style leaves its face empty, so that bold doesn't change the font of the
        // text it is laid on.
        EXPECT_EQ(ansi(entries[2].entry), "");  // a character style that names no face
    }
}

// A style's face and charset are chosen as those of body text: a right-to-left style is set in
// its complex-script face, and a face of a right-to-left charset serves other text as Western.
TEST(HostStyleSheet, FaceAndCharsetAsForBodyText) {
    CStylesHarness h;
    // David is added with its charset before the part is read, so that the styles naming it find
    // this entry.
    FI_FONT david = FI_FONT::Make(u"David");
    david.host.charset = 177;
    h.fonts.AddCurrentFontEntry(david);
    h.Read(TRANSITIONAL,
           Style("paragraph", "Normal", "", "w:default='1'") +
               Style("paragraph", "Arabic",
                     "<w:rPr><w:rtl/><w:rFonts w:ascii='Courier New' w:cs='Arial'/><w:lang w:bidi='ar-SA'/></w:rPr>") +
               Style("paragraph", "Latin", "<w:rPr><w:rFonts w:ascii='David'/></w:rPr>") +
               Style("character", "Hebrew", "<w:rPr><w:rtl/><w:rFonts w:cs='David'/></w:rPr>"));
    CStyleSheet sheet;
    const CDefaultTabStops tabs(DEFAULT_TAB_INTERVAL);
    BuildHostStyleSheet(h.styles, STYLE_CONVERSION{h.fonts, h.theme, tabs, CRunConversion{}}, sheet);
    const std::vector<CSheetEntry> entries = EntriesOf(sheet);
    ASSERT_EQ(entries.size(), 4u);
    const auto face = [](const FH_STYLE_ENTRY& entry) {
        // The packed record is copied to a local first, and the string is then built from that
        // copy up to its terminator.
        const FH_CHAR_FORMAT format = entry.charFormat;
        return std::u16string(format.faceName);
    };
    // w:rtl makes the w:cs face count, so Arial is taken although w:ascii names Courier New.
    EXPECT_EQ(face(entries[1].entry), u"Arial");
    EXPECT_EQ(Copy(entries[1].entry.charFormat.charset), 178);
    EXPECT_EQ(face(entries[2].entry), u"David");
    // The same face gives two charsets: 0 for the left-to-right style here, and its own 177 for
    // the right-to-left one below.
    EXPECT_EQ(Copy(entries[2].entry.charFormat.charset), 0);
    EXPECT_EQ(face(entries[3].entry), u"David");
    EXPECT_EQ(Copy(entries[3].entry.charFormat.charset), 177);
}

// --- The styles step.

std::vector<uint8_t> PackageWithStyles(std::string_view styles) {
    // The body is empty because only the styles part matters, and the tests give the part's path
    // to the step themselves.
    return flt::test::CDocxBuilder::WithDocument(
               "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/"
               "2006/main'><w:body/></w:document>")
        .AddPart("word/styles.xml", styles)
        .Build();
}

// The loader is built from zip and xml, and the step takes references to most of the members above
// it, so the order of declaration is also the order in which they must be built.
struct CStepHarness {
    ZipPackage zip;
    xml::CSaxEngine xml;
    CPartLoader loader{zip, xml};
    test::CTestFonts testFonts;
    CFontList& fonts = testFonts.list;
    CTheme theme;
    FI_DOCUMENT_SETTINGS settings;
    CDocData document;
    CStylesImport step{FI_STYLES_COLLABORATORS{xml, loader, fonts, theme, settings, document}};

    // The package is opened in the body, after all members exist, so the loader and the step start
    // out over a zip that isn't open yet.
    explicit CStepHarness(const std::vector<uint8_t>& package) { OpenPackageBytes(package, zip); }
};

TEST(StylesStep, BrokenOrMissingPartsLeaveNoStylesAndNoFailure) {
    const std::string good = StylesPart(TRANSITIONAL, Style("paragraph", "Normal", ""));
    const struct {
        const char* name;
        std::string part;
        std::u16string path;
        // Expected count for both the sheet and the style list. The part without styles gives 0:
        // no Normal style is added to an empty list.
        uint16_t sheet;
    } cases[] = {
        {"Good", good, u"/word/styles.xml", 1},
        {"NotWellFormed", "<w:styles xmlns:w='x'><w:style>", u"/word/styles.xml", 0},
        {"NoStyles", StylesPart(TRANSITIONAL, ""), u"/word/styles.xml", 0},
        {"Missing", good, u"/word/other.xml", 0},
        {"NoSlot", good, u"", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> package = PackageWithStyles(row.part);
        CStepHarness h(package);
        h.step.Read(row.path);
        // Called after failed reads as well: it must cope with an empty list and leave the sheet
        // empty.
        h.step.ConvertStyles(nullptr);
        EXPECT_EQ(h.document.StyleSheet().Count(), row.sheet);
        EXPECT_EQ(h.step.Styles().Count(), row.sheet);
        // The loader must have let go of the part even when parsing broke off in the middle.
        EXPECT_TRUE(h.loader.IsIdle());
    }
}

// Real documents' styles parts convert, each with a default paragraph style in the sheet.
TEST(StylesCorpus, EveryStylesPartConverts) {
    const std::vector<std::filesystem::path> files = flt::test::CorpusFiles("documents");
    // A checkout without the corpus skips the test instead of failing it.
    if (files.empty()) GTEST_SKIP() << "no corpus folder";
    size_t withStyles = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<uint8_t> bytes = flt::test::ReadFileBytes(file);
        // A new harness for each file keeps the styles, fonts and theme of one document out of the
        // next.
        CStepHarness h(bytes);
        if (!h.loader.HasPart(u"/word/styles.xml")) continue;
        h.step.Read(u"/word/styles.xml");
        h.step.ConvertStyles(nullptr);
        // Parts that yield no styles are passed over and not counted, since they have no default
        // style to check.
        if (h.step.Styles().IsEmpty()) continue;
        ++withStyles;
        EXPECT_NE(h.step.Styles().DefaultParagraphStyle(), 0u);
        EXPECT_GT(h.document.StyleSheet().Count(), 0u);
    }
    // Without this the test would pass even if every file had been skipped by the two continue
    // statements.
    EXPECT_GT(withStyles, 0u);
}

}  // namespace
}  // namespace flt::imp
