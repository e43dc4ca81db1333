/*
 * Feeds small snippets of WordprocessingML run and paragraph properties through the readers and
 * checks the character and paragraph records that result. The harness wraps a snippet in a root
 * element, parses it, and lets the reader send values to a sink, which is either the applier or a
 * recorder whose list is replayed into that applier. The table tests repeat each row for two
 * namespaces and both roads, so one expectation has to hold four times. The tests at the end drive
 * the tab list directly, without any XML, to pin down its order, replacement and capacity rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/fonts/test_fonts.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/property_list.h"
#include "import/formatting/run_properties.h"

namespace flt::imp {
namespace {

using vocab::Rgb;

constexpr std::string_view TRANSITIONAL = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// Builds a one-element document around the children, which are pasted in verbatim and so must be
// well-formed and use the w: prefix bound here. Wrap("rPr", ns, "<w:b/>") gives <w:rPr
// xmlns:w='...'><w:b/></w:rPr>. The views are turned into strings first because a std::string and
// a std::string_view cannot be joined with +.
std::string Wrap(std::string_view root, std::string_view ns, std::string_view children) {
    return "<w:" + std::string(root) + " xmlns:w='" + std::string(ns) + "'>" + std::string(children) +
           "</w:" + std::string(root) + ">";
}

// Views the string's own storage without copying, so the string must outlive the span. Passing a
// temporary and keeping the result would leave it dangling.
std::span<const uint8_t> Bytes(const std::string& xml) {
    return {reinterpret_cast<const uint8_t*>(xml.data()), xml.size()};
}

// The two roads of a property: applied where it is read, or recorded into a property list (as
// for a style) and applied from there.
enum class Road { direct, recorded };
constexpr Road ROADS[] = {Road::direct, Road::recorded};

// Reads the children of a w:rPr or w:pPr into a record through the reader and applier under test.
class CPropertyHarness {
public:
    // The applier holds on to the local record and fills it while Parse runs, during parsing on
    // the direct road and during the replay on the recorded one. The record is therefore complete
    // only once Parse has returned.
    FI_CHAR_FORMAT ReadRun(std::string_view ns, std::string_view children, Road road = Road::direct) {
        FI_CHAR_FORMAT format;
        CRunPropertyApplier applier(format);
        Parse("rPr", ns, children, road, applier, xml::MakeHandler<&CPropertyHarness::OpenRun>(this));
        return format;
    }

    // The format passed in is the starting state, as styles might have left it, and comes back
    // with the read properties laid over it. What the children do not mention keeps its incoming
    // value, which is how the border test below checks for untouched sides.
    FI_PARA_FORMAT ReadParagraph(std::string_view ns, std::string_view children, FI_PARA_FORMAT format = {},
                                 Road road = Road::direct) {
        CParagraphPropertyApplier applier(format);
        // Names are appended during parsing, so a second read on the same harness would otherwise
        // add to the first one's list.
        m_others.clear();
        Parse("pPr", ns, children, road, applier, xml::MakeHandler<&CPropertyHarness::OpenParagraph>(this));
        return format;
    }

    // Emptied at the start of each read. It stays empty on the direct road, and after a recorded
    // read it still holds what was replayed.
    FI_PROPERTY_LIST recorded;

    test::CTestFonts testFonts;

    // Refers into testFonts, so it has to be declared after it and before m_run, which is built
    // from it. The checks look fonts up through this same list, so the indices they get can be
    // compared with those the reader stored.
    CFontList& fonts = testFonts.list;
    std::u16string m_others;  // names of the children handed on as no paragraph property

private:
    // Shared by both reads. The order matters: the sink must be chosen and the handler pushed
    // before ParseXml, because the open callback uses m_sink as soon as the root element arrives,
    // and the replay can only follow once the whole snippet has been recorded.
    void Parse(std::string_view root, std::string_view ns, std::string_view children, Road road, IPropertySink& applier,
               xml::CHandler open) {
        recorded.Clear();
        CPropertyRecorder recorder(recorded);
        // On either road this points at an object on the stack, the caller's applier or the
        // recorder above, so it is only usable until the read returns. The cast gives both
        // branches of the conditional a common pointer type.
        m_sink = road == Road::direct ? static_cast<IPropertySink*>(&applier) : &recorder;
        m_xml.PushChildHandler(open);
        // Kept in a named variable because Bytes only views it, and the text has to stay alive
        // throughout ParseXml.
        const std::string xml = Wrap(root, ns, children);
        m_xml.ParseXml(Bytes(xml));
        // On the recorded road the applier has seen nothing until this point. Without the replay
        // the format would come back as it went in.
        if (road == Road::recorded) recorded.Replay(applier);
    }

    void OpenRun() { m_run.Open(*m_sink, {}); }
    // Unlike runs, paragraphs get a second handler, called for children that the paragraph reader
    // does not treat as properties of its record.
    void OpenParagraph() { m_paragraph.Open(*m_sink, {}, xml::MakeHandler<&CPropertyHarness::OnOther>(this)); }
    // Adds the current element's name and a space, so names appear in document order with a
    // trailing space after the last. It does not go into the element, so the children of a
    // reported w:rPr are not listed.
    void OnOther() {
        m_others += vocab::NameOf(m_xml.CurrentElement());
        m_others += u' ';
    }

    // Members are initialised in declaration order and both readers are built from the engine, so
    // it must stay above them.
    xml::CSaxEngine m_xml;
    CRunPropertyReader m_run{m_xml, fonts};
    CParagraphPropertyReader m_paragraph{m_xml};
    IPropertySink* m_sink = nullptr;
};

// One row: the name becomes part of the test name, the children are the XML to read, and the check
// receives the finished record. It also gets the font list, since font slots hold indices that
// mean something only together with that list.
struct CRunCase {
    const char* name;
    std::string_view children;
    std::function<void(const FI_CHAR_FORMAT&, CFontList&)> check;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the row type. Without it the row would be dumped as raw bytes.
void PrintTo(const CRunCase& row, std::ostream* out) { *out << row.name; }

class RunProperties : public ::testing::TestWithParam<CRunCase> {};

// Each case reads the same properties in both vocabularies, on both roads.
TEST_P(RunProperties, ReadIntoTheCharacterRecord) {
    for (std::string_view ns : {TRANSITIONAL, STRICT}) {
        for (const Road road : ROADS) {
            // A new harness for each pass keeps fonts and recorded properties from one pass out of
            // the next, which matters to the row that counts fonts.
            CPropertyHarness harness;
            const FI_CHAR_FORMAT format = harness.ReadRun(ns, GetParam().children, road);
            // The trace lasts until the end of the loop body and so must come before the check. It
            // tells which of the four passes a failure belongs to.
            SCOPED_TRACE(::testing::Message() << ns << (road == Road::direct ? " direct" : " recorded"));
            GetParam().check(format, harness.fonts);
        }
    }
}

// Several rows repeat an element to separate "falls back" from "keeps the old value". A yellow
// highlight followed by an unknown name ends as COLOR_AUTO, so the unknown name resets the field
// instead of leaving yellow in place.
const CRunCase RUN_CASES[] = {
    {"TogglesAbsentValIsOn", "<w:b/><w:i w:val='0'/><w:caps w:val='true'/><w:vanish w:val='off'/><w:strike w:val='x'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_TRUE(f.bold);
         EXPECT_FALSE(f.italic);
         EXPECT_TRUE(f.caps);
         EXPECT_FALSE(f.vanish);
         // The value 'x' is no recognised boolean, and the toggle still comes out on. Here only
         // '0' and 'off' turn one off.
         EXPECT_TRUE(f.strike);
     }},
    {"SizesInHalfPointsOrMeasures", "<w:sz w:val='24'/><w:szCs w:val='3pt'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.size, 24);
         // Sizes are kept in half-points. A bare number is taken as such, while a measure with a
         // unit is converted: 3pt is 3 * 2 = 6.
         EXPECT_EQ(f.sizeCs, 6);
     }},
    {"SizeThatIsZeroMissingOrBadLeavesTheDefault", "<w:sz w:val='0'/><w:sz/><w:szCs w:val='big'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.size, DEFAULT_FONT_SIZE);
         EXPECT_EQ(f.sizeCs, DEFAULT_FONT_SIZE);
     }},
    {"ColourWithThemeReference", "<w:color w:val='FF0000' w:themeColor='accent2' w:themeTint='99' w:themeShade='zz'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.color, Rgb(0xFF0000));
         EXPECT_EQ(f.themeColor.color, vocab::ThemeColor::accent2);
         // Tint and shade are read as hexadecimal, so '99' is 0x99 and not ninety-nine. 'zz' is
         // not hexadecimal and leaves the shade unset without spoiling the rest of the element.
         EXPECT_EQ(f.themeColor.tint, 0x99);
         EXPECT_FALSE(f.themeColor.shade);
     }},
    {"AutomaticColourAndUnknownThemeName", "<w:color w:val='auto' w:themeColor='purple'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.color, COLOR_AUTO);
         EXPECT_EQ(f.themeColor.color, vocab::ThemeColor::none);
     }},
    {"HighlightByNameElseNone", "<w:highlight w:val='yellow'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) { EXPECT_EQ(f.highlight, Rgb(0xFFFF00)); }},
    {"UnknownHighlightIsNone", "<w:highlight w:val='yellow'/><w:highlight w:val='glitter'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) { EXPECT_EQ(f.highlight, COLOR_AUTO); }},
    {"UnderlineByName", "<w:u w:val='dotted'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) { EXPECT_EQ(f.underline, vocab::Underline::dotted); }},
    {"UnknownUnderlineIsSingle", "<w:u w:val='sparkly'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) { EXPECT_EQ(f.underline, vocab::Underline::single); }},
    {"UnderlineWithoutValChangesNothing", "<w:u w:color='FF0000'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) { EXPECT_EQ(f.underline, vocab::Underline::none); }},
    {"VerticalAlignmentAndPosition", "<w:vertAlign w:val='superscript'/><w:position w:val='-4'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.verticalAlign, vocab::VerticalAlignRun::superscript);
         EXPECT_EQ(f.position, -4);
     }},
    {"UnknownVerticalAlignmentIsBaselinePositionWithoutValIsZero",
     "<w:vertAlign w:val='superscript'/><w:vertAlign w:val='up'/><w:position w:val='6'/><w:position/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.verticalAlign, vocab::VerticalAlignRun::baseline);
         // The second w:position has no value and resets the 6 read before it to 0. This differs
         // from w:u, where an element without w:val leaves the underline alone.
         EXPECT_EQ(f.position, 0);
     }},
    {"Languages", "<w:lang w:val='de-DE' w:eastAsia='0411' w:bidi='xx-nowhere'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         // A language may be given as a tag or as a hexadecimal number: 'de-DE' becomes 0x0407 and
         // '0411' becomes 0x0411. An unknown tag leaves its field unset.
         EXPECT_EQ(f.language, 0x0407u);
         EXPECT_EQ(f.languageEastAsia, 0x0411u);
         EXPECT_FALSE(f.languageBidi);
     }},
    {"FontsByFaceAndTheme",
     "<w:rFonts w:asciiTheme='minorHAnsi' w:ascii='Arial' w:hAnsi='arial' w:cstheme='majorBidi'/>",
     [](const FI_CHAR_FORMAT& f, CFontList& fonts) {
         const int32_t arial = fonts.FindOrAddFontByName(u"Arial");
         EXPECT_EQ(f.fonts[static_cast<size_t>(FontSlot::ascii)], arial);
         // 'arial' and 'Arial' share one index, so face names are matched without regard to case.
         EXPECT_EQ(f.fonts[static_cast<size_t>(FontSlot::hAnsi)], arial);
         // Only a theme font was named for this slot, so its face index stays at the default font.
         EXPECT_EQ(f.fonts[static_cast<size_t>(FontSlot::cs)], fonts.DefaultFont());
         // A theme font named in the same element wins over the face beside it.
         EXPECT_EQ(f.themeFonts[static_cast<size_t>(FontSlot::ascii)], vocab::Theme::minorHAnsi);
         EXPECT_EQ(f.themeFonts[static_cast<size_t>(FontSlot::hAnsi)], vocab::Theme::unknown);
         EXPECT_EQ(f.themeFonts[static_cast<size_t>(FontSlot::cs)], vocab::Theme::majorBidi);
         // Arial is counted once despite its two spellings, and the theme names add no entries of
         // their own.
         EXPECT_EQ(fonts.Count(), 2u);
     }},
    {"Shading", "<w:shd w:val='pct25' w:color='000000' w:fill='auto' w:themeFill='accent1'/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         EXPECT_EQ(f.shading.pattern, vocab::Shd::pct25);
         EXPECT_EQ(f.shading.color, Rgb(0x000000));
         EXPECT_EQ(f.shading.fill, COLOR_AUTO);
         EXPECT_EQ(f.shading.themeFill.color, vocab::ThemeColor::accent1);
     }},
    {"OtherPropertiesAreSkippedWithTheirContent", "<w:smallCaps/><w:rPrChange><w:b/></w:rPrChange><w:i/>",
     [](const FI_CHAR_FORMAT& f, CFontList&) {
         // The w:b inside w:rPrChange must not reach the record, while the w:i after it must,
         // which shows that skipping ends at the right closing tag.
         EXPECT_FALSE(f.bold);
         EXPECT_TRUE(f.italic);
     }},
};

// GoogleTest requires these names to be unique within the suite and made of letters, digits and
// underscores, so a row name with a space or hyphen would be rejected.
INSTANTIATE_TEST_SUITE_P(Cases, RunProperties, ::testing::ValuesIn(RUN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct CParagraphCase {
    const char* name;
    std::string_view children;
    std::function<void(const FI_PARA_FORMAT&)> check;
};
void PrintTo(const CParagraphCase& row, std::ostream* out) { *out << row.name; }

class ParagraphProperties : public ::testing::TestWithParam<CParagraphCase> {};

TEST_P(ParagraphProperties, ReadIntoTheParagraphRecord) {
    for (std::string_view ns : {TRANSITIONAL, STRICT}) {
        for (const Road road : ROADS) {
            CPropertyHarness harness;
            SCOPED_TRACE(::testing::Message() << ns << (road == Road::direct ? " direct" : " recorded"));
            GetParam().check(harness.ReadParagraph(ns, GetParam().children, {}, road));
        }
    }
}

// As in the run table, later elements in a row act on what earlier ones left, so their order is
// part of the case.
const CParagraphCase PARAGRAPH_CASES[] = {
    {"Toggles", "<w:keepNext/><w:keepLines w:val='1'/><w:widowControl w:val='0'/><w:bidi/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_TRUE(f.keepNext);
         EXPECT_TRUE(f.keepLines);
         EXPECT_FALSE(f.widowControl);
         EXPECT_TRUE(f.bidi);
         EXPECT_FALSE(f.pageBreakBefore);
     }},
    {"SpacingRoundsFractionalTwips",
     "<w:spacing w:before='120' w:after='240.4' w:line='276.6' w:lineRule='exact' w:beforeAutospacing='1'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.spaceBefore, 120);
         EXPECT_EQ(f.spaceAfter, 240);
         // Fractions are rounded to the nearest twip, not cut off: 276.6 becomes 277, while 240.4
         // above becomes 240.
         EXPECT_EQ(f.line, 277);
         EXPECT_EQ(f.lineRule, vocab::LineSpacingRule::exact);
         EXPECT_TRUE(f.beforeAutospacing);
     }},
    {"SpacingThatDoesNotParseKeepsTheField", "<w:spacing w:line='lots' w:lineRule='sometimes' w:after='-5'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.line, DEFAULT_LINE);
         EXPECT_EQ(f.lineRule, vocab::LineSpacingRule::auto_);
         // A negative distance after the paragraph is refused, whereas indents and frame offsets
         // may be negative, as other rows show.
         EXPECT_EQ(f.spaceAfter, 0);
     }},
    {"HangingWinsOverFirstLineInEitherOrder", "<w:ind w:left='720' w:hanging='360' w:firstLine='720'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.indentStart, 720);
         EXPECT_EQ(f.hanging, 360);
         // Within one element a hanging indent suppresses the first-line indent, even though
         // w:firstLine comes later among the attributes.
         EXPECT_EQ(f.firstLine, 0);
     }},
    {"FirstLineAfterAnEarlierHanging", "<w:ind w:hanging='360'/><w:ind w:firstLine='200' w:end='-100'/>",
     [](const FI_PARA_FORMAT& f) {
         // Across elements the later one decides: reading w:firstLine='200' sets the earlier
         // hanging indent of 360 back to 0.
         EXPECT_EQ(f.hanging, 0);
         EXPECT_EQ(f.firstLine, 200);
         EXPECT_EQ(f.indentEnd, -100);
     }},
    {"HangingWithASignIsReadWithout", "<w:ind w:start='1in' w:hanging='-360'/>",
     [](const FI_PARA_FORMAT& f) {
         // One inch is 1440 twips.
         EXPECT_EQ(f.indentStart, 1440);
         EXPECT_EQ(f.hanging, 360);
     }},
    {"JustificationAndBoundedValues",
     "<w:jc w:val='center'/><w:jc w:val='middle'/><w:outlineLvl w:val='2'/><w:outlineLvl w:val='12'/>"
     "<w:textDirection w:val='tbRl'/><w:textAlignment w:val='sideways'/>",
     [](const FI_PARA_FORMAT& f) {
         // 'middle' is not a known name and leaves the earlier 'center' standing, unlike an
         // unknown highlight, which resets its field. The outline level behaves alike: 12 is out
         // of range, so the 2 stays.
         EXPECT_EQ(f.justification, vocab::Jc::center);
         EXPECT_EQ(f.outlineLevel, 2);
         EXPECT_EQ(f.textDirection, vocab::TextDirection::tbRl);
         EXPECT_EQ(f.textAlignment, vocab::TextAlignment::baseline);
     }},
    {"BorderSides",
     "<w:pBdr><w:top w:val='single' w:sz='4' w:space='1' w:color='FF0000' w:shadow='1'/>"
     "<w:end w:val='double' w:sz='6'/><w:between w:val='fancy'/><w:extra/></w:pBdr>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.borders[BorderSide::top].style, vocab::Border::single);
         EXPECT_EQ(f.borders[BorderSide::top].size, 4);
         // Border space is given in points and stored in twips, so 1 becomes 1 * 20 = 20. The size
         // on the line above is stored as written.
         EXPECT_EQ(f.borders[BorderSide::top].space, 20);
         EXPECT_EQ(f.borders[BorderSide::top].color, Rgb(0xFF0000));
         EXPECT_TRUE(f.borders[BorderSide::top].shadow);
         // w:end is stored as the right side, so both spellings fill the same entry.
         EXPECT_EQ(f.borders[BorderSide::right].style, vocab::Border::double_);
         EXPECT_EQ(f.borders[BorderSide::between].style, vocab::Border::none);
         EXPECT_TRUE(f.borders[BorderSide::bottom].IsNone());
     }},
    {"TabStopsInPositionOrder",
     "<w:tabs><w:tab w:val='right' w:pos='9360'/><w:tab w:val='center' w:pos='4680.2'/>"
     "<w:tab w:val='bar' w:pos='100'/><w:tab w:val='clear' w:pos='4680'/><w:tab w:val='decimal' "
     "w:pos='2000'/></w:tabs>",
     [](const FI_PARA_FORMAT& f) {
         // ASSERT rather than EXPECT, because the lines below index the list. The steps are: 9360
         // and 4680 go in (4680.2 is rounded), the bar at 100 is ignored, the clear at 4680
         // removes the centre stop, and 2000 is inserted ahead of 9360.
         ASSERT_EQ(f.tabs.Stops().size(), 2u);
         EXPECT_EQ(f.tabs.Stops()[0], (FI_TAB_STOP{vocab::TabJc::decimal, 2000}));
         EXPECT_EQ(f.tabs.Stops()[1], (FI_TAB_STOP{vocab::TabJc::right, 9360}));
     }},
    {"EveryToggleSets",
     "<w:keepNext/><w:keepLines/><w:pageBreakBefore/><w:bidi/><w:contextualSpacing/><w:suppressLineNumbers/>"
     "<w:suppressAutoHyphens/><w:kinsoku/><w:wordWrap/><w:overflowPunct/><w:topLinePunct/><w:autoSpaceDE/>"
     "<w:autoSpaceDN/><w:snapToGrid/><w:suppressOverlap/><w:adjustRightInd/><w:mirrorIndents/>",
     [](const FI_PARA_FORMAT& f) {
         // Must be kept in step with the XML above. A failure here does not say which flag was
         // missed, as the loop only sees the values. widowControl is not in the list and is
         // covered by the first row, where it is switched off.
         for (const bool flag :
              {f.keepNext, f.keepLines, f.pageBreakBefore, f.bidi, f.contextualSpacing, f.suppressLineNumbers,
               f.suppressAutoHyphens, f.kinsoku, f.wordWrap, f.overflowPunct, f.topLinePunct, f.autoSpaceDE,
               f.autoSpaceDN, f.snapToGrid, f.suppressOverlap, f.adjustRightInd, f.mirrorIndents}) {
             EXPECT_TRUE(flag);
         }
     }},
    // The values after these two are the ones a recorded style used to lose.
    {"IndentAdjustmentsDoNotEndTheProperties",
     "<w:adjustRightInd w:val='0'/><w:mirrorIndents/><w:spacing w:after='200'/><w:ind w:left='360'/>"
     "<w:jc w:val='right'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_FALSE(f.adjustRightInd);
         EXPECT_TRUE(f.mirrorIndents);
         EXPECT_EQ(f.spaceAfter, 200);
         EXPECT_EQ(f.indentStart, 360);
         EXPECT_EQ(f.justification, vocab::Jc::right);
     }},
    {"LinesAndCharacterIndents",
     "<w:spacing w:beforeLines='50' w:afterLines='100' w:afterAutospacing='off'/>"
     "<w:ind w:startChars='200' w:endChars='100' w:hangingChars='150' w:firstLineChars='50'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.spaceBeforeLines, 50);
         EXPECT_EQ(f.spaceAfterLines, 100);
         EXPECT_FALSE(f.afterAutospacing);
         EXPECT_EQ(f.indentStartChars, 200);
         EXPECT_EQ(f.indentEndChars, 100);
         EXPECT_EQ(f.hangingChars, 150);
         // The character-based indents follow the same rule as the twip ones: hangingChars of 150
         // forces firstLineChars to 0 although 50 was given.
         EXPECT_EQ(f.firstLineChars, 0);
     }},
    {"ListAndDivision",
     "<w:numPr><w:ilvl w:val='2'/><w:numId w:val='7'/></w:numPr><w:divId w:val='99'/>"
     "<w:textboxTightWrap w:val='allLines'/>",
     [](const FI_PARA_FORMAT& f) {
         // Level and number sit one element deeper, inside w:numPr, while the w:divId after it is
         // again a direct child of the paragraph properties.
         EXPECT_EQ(f.numbering.level, 2);
         EXPECT_EQ(f.numbering.numId, 7);
         EXPECT_EQ(f.divId, 99);
         EXPECT_EQ(f.textboxTightWrap, vocab::TextboxTightWrap::allLines);
     }},
    {"Frame",
     "<w:framePr w:dropCap='drop' w:lines='3' w:w='2000.4' w:h='500' w:vSpace='10' w:hSpace='20' w:wrap='tight'"
     " w:hAnchor='page' w:vAnchor='margin' w:x='-100' w:xAlign='right' w:y='50' w:yAlign='sideways' w:hRule='exact'"
     " w:anchorLock='1'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_TRUE(f.frame.present);
         EXPECT_EQ(f.frame.dropCap, vocab::DropCap::drop);
         EXPECT_EQ(f.frame.lines, 3);
         EXPECT_EQ(f.frame.width, 2000);
         EXPECT_EQ(f.frame.height, 500);
         EXPECT_EQ(f.frame.vSpace, 10);
         EXPECT_EQ(f.frame.hSpace, 20);
         EXPECT_EQ(f.frame.wrap, vocab::Wrap::tight);
         EXPECT_EQ(f.frame.hAnchor, vocab::HAnchor::page);
         EXPECT_EQ(f.frame.vAnchor, vocab::VAnchor::margin);
         EXPECT_EQ(f.frame.x, -100);
         EXPECT_EQ(f.frame.xAlign, vocab::XAlign::right);
         EXPECT_EQ(f.frame.y, 50);
         EXPECT_EQ(f.frame.yAlign, vocab::YAlign::center);  // an unknown name
         EXPECT_EQ(f.frame.heightRule, vocab::HeightRule::exact);
         EXPECT_TRUE(f.frame.anchorLock);
     }},
    {"StartAndEndBorderSidesAreLeftAndRight", "<w:pBdr><w:start w:val='dotted'/><w:right w:val='thick'/></w:pBdr>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.borders[BorderSide::left].style, vocab::Border::dotted);
         EXPECT_EQ(f.borders[BorderSide::right].style, vocab::Border::thick);
     }},
    {"Shading", "<w:shd w:val='solid' w:color='1E1E1E'/>",
     [](const FI_PARA_FORMAT& f) {
         EXPECT_EQ(f.shading.pattern, vocab::Shd::solid);
         EXPECT_EQ(f.shading.color, Rgb(0x1E1E1E));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParagraphProperties, ::testing::ValuesIn(PARAGRAPH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST beside the fixture of the same name works because the table tests are registered
// under the prefixed suite name Cases/ParagraphProperties.
TEST(ParagraphProperties, ChildrenThatAreNoPropertyOfTheRecordGoToTheirOwner) {
    CPropertyHarness harness;
    const FI_PARA_FORMAT format =
        harness.ReadParagraph(TRANSITIONAL, "<w:pStyle w:val='x'/><w:keepNext/><w:rPr><w:b/></w:rPr><w:sectPr/>");
    EXPECT_TRUE(format.keepNext);
    // w:keepNext is missing because the reader consumed it itself, and the w:b inside w:rPr is
    // missing because only direct children are handed on.
    EXPECT_EQ(harness.m_others, u"pStyle rPr sectPr ");
}

// A border element names some sides; the sides it leaves out keep what styles gave them.
TEST(ParagraphProperties, BorderElementKeepsTheSidesItDoesNotName) {
    CPropertyHarness harness;
    FI_PARA_FORMAT styled;
    styled.borders[BorderSide::left].style = vocab::Border::dotted;
    const FI_PARA_FORMAT format =
        harness.ReadParagraph(TRANSITIONAL, "<w:pBdr><w:top w:val='single'/></w:pBdr>", styled);
    EXPECT_EQ(format.borders[BorderSide::left].style, vocab::Border::dotted);
    EXPECT_EQ(format.borders[BorderSide::top].style, vocab::Border::single);
}

// The stops in set are applied one after another, so their order is part of the case. The expected
// list is compared element by element, in position order.
struct CTabCase {
    const char* name;
    std::vector<FI_TAB_STOP> set;
    std::vector<FI_TAB_STOP> expected;
};
void PrintTo(const CTabCase& row, std::ostream* out) { *out << row.name; }

class TabList : public ::testing::TestWithParam<CTabCase> {};

TEST_P(TabList, StaysSortedWithoutDuplicates) {
    FI_TAB_LIST tabs;
    for (const FI_TAB_STOP& stop : GetParam().set) tabs.SetTabStop(stop);
    // Compares length as well as content, so an expected empty list passes only if no stop is
    // left.
    EXPECT_TRUE(std::ranges::equal(tabs.Stops(), GetParam().expected));
}

using vocab::TabJc;
// A clear stop is an instruction and is not stored: in the third row the one at 100 empties the
// list, and those at 101 and 500 leave no entry behind. A stop at position 0 or below is dropped,
// so the smallest usable position is 1.
const CTabCase TAB_CASES[] = {
    {"InsertsInPositionOrder",
     {{TabJc::left, 300}, {TabJc::left, 100}, {TabJc::right, 200}},
     {{TabJc::left, 100}, {TabJc::right, 200}, {TabJc::left, 300}}},
    {"SamePositionKeepsTheLaterAlignment", {{TabJc::left, 100}, {TabJc::center, 100}}, {{TabJc::center, 100}}},
    {"ClearRemovesOnlyAnExactPosition",
     {{TabJc::left, 100}, {TabJc::clear, 101}, {TabJc::clear, 100}, {TabJc::clear, 500}},
     {}},
    {"BarUnknownAndNonPositiveAreIgnored",
     {{TabJc::bar, 100}, {TabJc::unknown, 200}, {TabJc::left, 0}, {TabJc::left, -5}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TabList, ::testing::ValuesIn(TAB_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TabList, KeepsTheLeftmostStopsWhenFull) {
    FI_TAB_LIST tabs;
    // Offers five stops more than fit, in rising order. The surplus ones lie to the right of
    // everything stored, so they are the ones turned away.
    for (int32_t i = 1; i <= static_cast<int32_t>(FI_TAB_LIST::CAPACITY) + 5; ++i)
        tabs.SetTabStop({TabJc::left, i * 10});
    // A stop left of all others must still get in when the list is full, at the cost of the
    // rightmost one. With a capacity of 4, say, the loop would leave 10, 20, 30, 40, and this call
    // would turn that into 5, 10, 20, 30.
    tabs.SetTabStop({TabJc::right, 5});
    ASSERT_EQ(tabs.Stops().size(), FI_TAB_LIST::CAPACITY);
    EXPECT_EQ(tabs.Stops().front(), (FI_TAB_STOP{TabJc::right, 5}));
    // The last stop is CAPACITY - 1 times 10 and not CAPACITY times 10, because the insertion at 5
    // pushed out the one at the end.
    EXPECT_EQ(tabs.Stops().back().position, static_cast<int32_t>(FI_TAB_LIST::CAPACITY - 1) * 10);
}

}  // namespace
}  // namespace flt::imp
