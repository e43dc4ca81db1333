/*
 * Checks how run and paragraph records of the import become the host's formats. In the two tables
 * a row's `set` changes a default record, the parameterised test converts it, and the row's
 * `check` examines the result. A run conversion also takes the face of the ascii font from a font
 * list. A paragraph conversion takes its surroundings (text width, columns, header or footer,
 * compatibility switches) and the default tab stops, and writes into a host record that was filled
 * with defaults beforehand. The plain tests go through underlines, charsets, line spacing,
 * alignments, default stops and border widths value by value.
 */
#include "import/formatting/host_formats.h"

#include <gtest/gtest.h>

#include "import/fonts/test_fonts.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "import/formatting/host_values.h"
#include "import/properties/document_settings.h"

namespace flt::imp {
namespace {

using vocab::Rgb;

constexpr Colorref WINDOW_TEXT = 0;  // black

// The face is looked up before the conversion, and Entry throws for an index outside the list. A
// bad font index therefore fails here, which FaceComesFromTheAsciiFont relies on.
CHostRunFormat Convert(const FI_CHAR_FORMAT& format, CFontList& fonts) {
    const FH_CHAR_FORMAT& face = fonts.Entry(format.fonts[static_cast<size_t>(FontSlot::ascii)]).host;
    return ConvertRunFormat(format, face, CRunConversion{WINDOW_TEXT, false});
}

// The name becomes part of the test's name, so it must be unique in its table and made of letters
// and digits, without spaces.
struct CRunCase {
    const char* name;
    std::function<void(FI_CHAR_FORMAT&)> set;
    std::function<void(const CHostRunFormat&)> check;
};
// GoogleTest finds this function through the row's namespace and prints the name; without it a
// failing row would be shown as raw bytes.
void PrintTo(const CRunCase& row, std::ostream* out) { *out << row.name; }

class HostRunFormat : public ::testing::TestWithParam<CRunCase> {};

TEST_P(HostRunFormat, FollowsTheRunRecord) {
    test::CTestFonts testFonts;
    CFontList& fonts = testFonts.list;
    FI_CHAR_FORMAT format;
    GetParam().set(format);
    GetParam().check(Convert(format, fonts));
}

// Each row starts from a default record and sets only what it is about. In HugeSizeSaturates 7000
// x 10 = 70000 is more than a 16-bit height can hold, so it stops at -32768 instead of wrapping
// round.
const CRunCase RUN_CASES[] = {
    {"Defaults", [](FI_CHAR_FORMAT&) {},
     [](const CHostRunFormat& run) {
         // Sizes are in half-points, 10 twips each, so a height of 200 is a size of 20, or 10
         // points. The minus sign asks for the height of the characters and not of the cell, as in
         // a Windows LOGFONT.
         EXPECT_EQ(run.charFormat.height, -200);
         EXPECT_EQ(run.charFormat.weight, 400);
         EXPECT_EQ(std::u16string(run.charFormat.faceName), u"Times New Roman");
         EXPECT_EQ(run.color, HOST_COLOR_AUTOMATIC);
         EXPECT_EQ(run.background, HOST_COLOR_NO_BACKGROUND);
         EXPECT_EQ(run.baseline, 0);
     }},
    {"BoldItalicStrike",
     [](FI_CHAR_FORMAT& f) {
         // The double strike has no form of its own in the result: it sets the same strikeOut as a
         // single one would.
         f.bold = f.italic = f.doubleStrike = true;
         f.size = 24;
     },
     [](const CHostRunFormat& run) {
         EXPECT_EQ(run.charFormat.weight, 700);
         EXPECT_EQ(run.charFormat.italic, 1);
         EXPECT_EQ(run.charFormat.strikeOut, 1);
         EXPECT_EQ(run.charFormat.height, -240);
     }},
    {"ComplexScriptTakesItsOwnSizeAndToggles",
     [](FI_CHAR_FORMAT& f) {
         // With rtl set, the members ending in Cs count. Plain bold is ignored, so the weight
         // stays 400, and sizeCs gives 32 x 10 = 320.
         f.rtl = true;
         f.bold = true;
         f.sizeCs = 32;
         f.italicCs = true;
     },
     [](const CHostRunFormat& run) {
         EXPECT_EQ(run.charFormat.weight, 400);
         EXPECT_EQ(run.charFormat.italic, 1);
         EXPECT_EQ(run.charFormat.height, -320);
     }},
    {"HugeSizeSaturates", [](FI_CHAR_FORMAT& f) { f.size = 7000; },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.charFormat.height, -32768); }},
    {"SuperscriptRaisesByAQuarterOfTheSize",
     [](FI_CHAR_FORMAT& f) {
         // Size 24 is 240 twips, and a quarter of that is the rise of 60.
         f.size = 24;
         f.verticalAlign = vocab::VerticalAlignRun::superscript;
     },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.baseline, 60); }},
    {"SubscriptWithPosition",
     [](FI_CHAR_FORMAT& f) {
         // Position is in half-points too, so 2 raises by 20. Size 25 is 250 twips, whose quarter
         // of 62.5 is cut to 62, and the two add up to -42. In the next row a position of 100
         // would be 1000 and is held at 960.
         f.size = 25;
         f.position = 2;
         f.verticalAlign = vocab::VerticalAlignRun::subscript;
     },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.baseline, 20 - 62); }},
    {"PositionIsClamped", [](FI_CHAR_FORMAT& f) { f.position = 100; },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.baseline, 960); }},
    {"ColourAndHighlight",
     [](FI_CHAR_FORMAT& f) {
         // Highlight and shading are both set, and the highlight gives the background.
         f.color = Rgb(0x123456);
         f.highlight = Rgb(0xFFFF00);
         f.shading.pattern = vocab::Shd::solid;
     },
     [](const CHostRunFormat& run) {
         EXPECT_EQ(run.color, Rgb(0x123456));
         EXPECT_EQ(run.background, Rgb(0xFFFF00));
     }},
    {"AutomaticTextTurnsWhiteOnDarkShading",
     [](FI_CHAR_FORMAT& f) {
         // A solid pattern shows its own colour, not the fill. The text has no colour set, so on
         // this dark ground white is chosen for it; a colour set in the document would be kept, as
         // in the row before.
         f.shading.pattern = vocab::Shd::solid;
         f.shading.color = Rgb(0x1E1E1E);
     },
     [](const CHostRunFormat& run) {
         EXPECT_EQ(run.background, Rgb(0x1E1E1E));
         EXPECT_EQ(run.color, 0xFFFFFFu);
     }},
    {"AutomaticTextStaysOnALightHighlight", [](FI_CHAR_FORMAT& f) { f.highlight = Rgb(0xFFFF00); },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.color, HOST_COLOR_AUTOMATIC); }},
    {"PercentShadingMixesWithWhiteForAnAutomaticFill",
     [](FI_CHAR_FORMAT& f) {
         // No fill is set, so white stands in for it. A quarter of black leaves 255 x 0.75 =
         // 191.25 in each channel, cut to 191, or 0xBF.
         f.shading.pattern = vocab::Shd::pct25;
         f.shading.color = Rgb(0x000000);
     },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.background, Rgb(0xBFBFBF)); }},
    {"ClearShadingShowsItsFill",
     [](FI_CHAR_FORMAT& f) {
         f.shading.pattern = vocab::Shd::clear;
         f.shading.fill = Rgb(0xDDEEFF);
     },
     [](const CHostRunFormat& run) { EXPECT_EQ(run.background, Rgb(0xDDEEFF)); }},
};

// Cases are named after their rows, so a failure reads
// Cases/HostRunFormat.FollowsTheRunRecord/Defaults. The prefix also keeps them apart from the
// plain tests that share the suite name.
INSTANTIATE_TEST_SUITE_P(Cases, HostRunFormat, ::testing::ValuesIn(RUN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostRunFormat, UnderlinesTheHostCanDraw) {
    using vocab::Underline;
    // Thick falls back to the single line. Dotted and wave give 0, the same as no underline.
    const std::pair<Underline, uint8_t> cases[] = {
        {Underline::single, 1}, {Underline::thick, 1}, {Underline::double_, 2}, {Underline::words, 5},
        {Underline::dotted, 0}, {Underline::wave, 0},  {Underline::none, 0},
    };
    test::CTestFonts testFonts;
    CFontList& fonts = testFonts.list;
    for (const auto& [underline, code] : cases) {
        FI_CHAR_FORMAT format;
        format.underline = underline;
        EXPECT_EQ(Convert(format, fonts).charFormat.underline, code) << vocab::NameOf(underline).size();
    }
}

TEST(HostRunFormat, FaceComesFromTheAsciiFont) {
    test::CTestFonts testFonts;
    CFontList& fonts = testFonts.list;
    FI_CHAR_FORMAT format;
    // The hAnsi slot gets a different face, so reading the wrong slot would give Courier New.
    format.fonts[static_cast<size_t>(FontSlot::ascii)] = fonts.FindOrAddFontByName(u"Arial");
    format.fonts[static_cast<size_t>(FontSlot::hAnsi)] = fonts.FindOrAddFontByName(u"Courier New");
    EXPECT_EQ(std::u16string(Convert(format, fonts).charFormat.faceName), u"Arial");
    // The list holds three faces here, at 0 to 2, so 7 is outside it.
    format.fonts[static_cast<size_t>(FontSlot::ascii)] = 7;
    EXPECT_THROW(Convert(format, fonts), err::CError);
}

// The face's charset reaches the host, but the Macintosh one, which the host does not know.
TEST(HostRunFormat, CharsetOfTheFace) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0}, {2, 2}, {204, 204}, {128, 128}, {77, 0}};
    test::CTestFonts testFonts;
    for (const auto& [charset, host] : cases) {
        // This is a copy, so the list's entry is not changed; the conversion takes the charset
        // from the face it is given.
        FH_CHAR_FORMAT face = testFonts.list.Entry(0).host;
        face.charset = charset;
        EXPECT_EQ(ConvertRunFormat(FI_CHAR_FORMAT{}, face, CRunConversion{}).charFormat.charset, host) << int{charset};
    }
}

// --- Paragraph formats.

struct CParagraphCase {
    // As in CRunCase, but `set` may change the surroundings as well as the record.
    const char* name;
    std::function<void(FI_PARA_FORMAT&, CParagraphConversion&)> set;
    std::function<void(const FH_PARA_FORMAT&)> check;
};
void PrintTo(const CParagraphCase& row, std::ostream* out) { *out << row.name; }

class HostParagraphFormat : public ::testing::TestWithParam<CParagraphCase> {};

// 6.5 inches at 1440 twips each. The rows about the right edge place their stops relative to this
// width.
constexpr int32_t PAGE_TEXT_WIDTH = 9360;

TEST_P(HostParagraphFormat, FollowsTheParagraphRecord) {
    FI_PARA_FORMAT format;
    CParagraphConversion where;
    where.availableWidth = PAGE_TEXT_WIDTH;
    GetParam().set(format, where);
    FH_PARA_FORMAT host = DefaultHostParagraphFormat();
    host.listKind = LIST_BULLET;  // the list data is not the conversion's
    ConvertParagraphFormat(format, where, CDefaultTabStops(DEFAULT_TAB_INTERVAL), host);
    EXPECT_EQ(host.listKind, LIST_BULLET);
    GetParam().check(host);
}

// A host tab stop as {kind, position}, comparable and printable.
using Stop = std::pair<int, int>;

Stop StopOf(const FH_TAB_STOP& stop) {
    // Building the pair straight from the fields would bind references to members that may be
    // unaligned.
    const int kind = stop.kind;  // copies: the record is packed
    const int position = stop.position;
    return {kind, position};
}

std::vector<Stop> Stops(const FH_PARA_FORMAT& host) {
    std::vector<Stop> stops;
    for (const FH_TAB_STOP& stop : host.tabs) stops.push_back(StopOf(stop));
    return stops;
}

// Default stops every 720 twips from `from`, left-aligned, filled up to fourteen slots.
std::vector<Stop> WithDefaults(std::vector<Stop> stops, int from) {
    // The loop ends by the number of slots, not by a position, because the host's table has a
    // fixed length. With one stop given and `from` at 1440, thirteen defaults follow, the last at
    // 1440 + 12 x 720 = 10080.
    for (int position = from; stops.size() < HOST_TAB_STOPS; position += 720) stops.push_back({TAB_LEFT, position});
    return stops;
}

// The size is in eighths of a point, the space already in twips.
FI_BORDER MakeBorder(vocab::Border style, int32_t size, int32_t space = 0) {
    FI_BORDER border;
    border.style = style;
    border.size = size;
    border.space = space;
    return border;
}

const CParagraphCase PARAGRAPH_CASES[] = {
    {"Defaults", [](FI_PARA_FORMAT&, CParagraphConversion&) {},
     [](const FH_PARA_FORMAT& host) {
         // Widow control is on unless the document turns it off. The single line style is set even
         // though no side is drawn: it is a style, not a side. A line spacing of 100 is a
         // percentage.
         EXPECT_EQ(host.flags, PARA_WIDOW_CONTROL);
         EXPECT_EQ(host.lineSpacing, 100);
         EXPECT_EQ(host.borderFlags, BORDER_SINGLE_LINE);
         EXPECT_EQ(Stops(host), WithDefaults({}, 720));
     }},
    {"AlignmentAndFlags",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         f.justification = vocab::Jc::center;
         f.keepLines = f.keepNext = f.pageBreakBefore = true;
         f.widowControl = false;
     },
     [](const FH_PARA_FORMAT& host) {
         // The whole field is compared, so this also shows that the widow control bit, set by
         // default, is gone.
         EXPECT_EQ(host.flags, PARA_ALIGN_CENTER | PARA_KEEP_LINES | PARA_KEEP_NEXT | PARA_PAGE_BREAK_BEFORE);
     }},
    {"RightToLeftSwapsLeadingAndTrailing",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // Right means the trailing side here, which in a right-to-left paragraph is the left one.
         // The default stops change sides as well.
         f.bidi = true;
         f.justification = vocab::Jc::right;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.flags & PARA_ALIGN_MASK, PARA_ALIGN_LEFT);
         EXPECT_EQ(host.tabs[0].kind, TAB_RIGHT);
     }},
    {"KashidaJustification", [](FI_PARA_FORMAT& f, CParagraphConversion&) { f.justification = vocab::Jc::lowKashida; },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(host.flags & ~PARA_WIDOW_CONTROL, 0xC200); }},
    {"HangingIndentNeverReachesLeftOfTheMargin",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // The first line would start at 200 - 360 = -160, left of the margin, so the hanging part
         // is cut to 200 and the line starts at 0. The negative end indent becomes 0.
         f.indentStart = 200;
         f.hanging = 360;
         f.indentEnd = -50;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.leftIndent, 200);
         EXPECT_EQ(host.firstIndent, -200);
         EXPECT_EQ(host.rightIndent, 0);
     }},
    {"LargeIndentsSaturate",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // The host's fields are signed 16-bit numbers. Without the limit 40000 would wrap round
         // to -25536 and pull the text out to the left.
         f.indentStart = 40000;
         f.firstLine = 70000;
         f.spaceAfter = 99999;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.leftIndent, 32767);
         EXPECT_EQ(host.firstIndent, 32767);
         EXPECT_EQ(host.spaceAfter, 32767);
     }},
    {"AutospacingGivesNoSpace",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // Autospacing is decided for each side: the space before is dropped, the space after
         // stays.
         f.spaceBefore = 100;
         f.spaceAfter = 200;
         f.beforeAutospacing = true;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.spaceBefore, 0);
         EXPECT_EQ(host.spaceAfter, 200);
     }},
    {"IgnoredAutospacingKeepsTheSpace",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         f.spaceBefore = 100;
         f.beforeAutospacing = true;
         where.ignoreHtmlAutospacing = true;
     },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(host.spaceBefore, 100); }},
    {"BottomBorderAlone",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // The width is (4 x 20 + 4) >> 3 = 10 twips. No border between paragraphs is given, so
         // BORDER_NONE_BETWEEN is set; the next row has one and loses that flag.
         f.borders[BorderSide::bottom] = MakeBorder(vocab::Border::single, 4, 20);
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.borderFlags, BORDER_SINGLE_LINE | BORDER_BOTTOM | BORDER_NONE_BETWEEN);
         EXPECT_EQ(host.borderWidth, 10);
         EXPECT_EQ(host.borderSpacing, 20);
     }},
    {"FirstDrawnSideGivesTheValues",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // The host record holds one style, width and spacing for the whole paragraph. The bottom
         // side is asked before the left, so its values are used although the left border is set
         // first here.
         f.borders[BorderSide::left] = MakeBorder(vocab::Border::thick, 3, 40);
         f.borders[BorderSide::bottom] = MakeBorder(vocab::Border::double_, 6, 80);
         f.borders[BorderSide::between] = MakeBorder(vocab::Border::single, 4, 0);
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(host.borderFlags, BORDER_DOUBLE_LINE | BORDER_BOTTOM | BORDER_LEFT);
         EXPECT_EQ(host.borderWidth, 15);  // the bottom's (6 x 20 + 4) >> 3
         EXPECT_EQ(host.borderSpacing, 80);
     }},
    {"LeftIndentAddsAStopBeforeTheDefaults", [](FI_PARA_FORMAT& f, CParagraphConversion&) { f.indentStart = 720; },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(Stops(host), WithDefaults({{TAB_LEFT, 720}}, 1440));
     }},
    {"NoLeftIndentStopWhenTheCompatibilitySwitchIsOff",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         f.indentStart = 720;
         where.leftIndentTab = false;
     },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(Stops(host), WithDefaults({}, 720)); }},
    {"DocumentStopsThenDefaultsAfterTheLast",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // Defaults go on from the first multiple of 720 after the last document stop. 720 and
         // 1440 lie before 2000 and are left out, so 2160 is next.
         f.tabs.SetTabStop({vocab::TabJc::center, 1000});
         f.tabs.SetTabStop({vocab::TabJc::decimal, 2000});
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(Stops(host), WithDefaults({{TAB_CENTER, 1000}, {TAB_DECIMAL, 2000}}, 2160));
     }},
    {"RightStopAtTheRightEdgeIsTheEdgeStop",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // Three twips short of the text width still counts as the edge. Such a stop becomes
         // TAB_RIGHT_EDGE, which carries position 0, and no defaults follow it: the slots left
         // over are marked as unused.
         f.tabs.SetTabStop({vocab::TabJc::left, 500});
         f.tabs.SetTabStop({vocab::TabJc::right, PAGE_TEXT_WIDTH - 3});
     },
     [](const FH_PARA_FORMAT& host) {
         std::vector<Stop> expected = {{TAB_LEFT, 500}, {TAB_RIGHT_EDGE, 0}};
         expected.resize(HOST_TAB_STOPS, {TAB_LEFT, TAB_POSITION_NONE});
         EXPECT_EQ(Stops(host), expected);
     }},
    {"InColumnsThereIsNoRightEdge",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         // With several columns even a stop exactly at the text width stays an ordinary right stop
         // with its own position.
         f.tabs.SetTabStop({vocab::TabJc::right, PAGE_TEXT_WIDTH});
         where.multipleColumns = true;
     },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(StopOf(host.tabs[0]), Stop(TAB_RIGHT, PAGE_TEXT_WIDTH)); }},
    {"HeaderStopBeyondTheEdgeIsPulledBack",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         // 12000 lies beyond the text width of 9360, so in a header or footer this stop moves to
         // 9359, one twip inside. It keeps its alignment, and the centre stop is not touched.
         f.tabs.SetTabStop({vocab::TabJc::center, 4680});
         f.tabs.SetTabStop({vocab::TabJc::right, 12000});
         where.headerFooter = true;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(StopOf(host.tabs[0]), Stop(TAB_CENTER, 4680));
         EXPECT_EQ(StopOf(host.tabs[1]), Stop(TAB_RIGHT, PAGE_TEXT_WIDTH - 1));
     }},
    {"HeaderStopBeyondAStopAtTheEdgeStaysWhereItIs",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         // 9359 is already taken by the left stop. Pulling the last one back would put two stops
         // at one position, so it stays at 12000.
         f.tabs.SetTabStop({vocab::TabJc::center, 4680});
         f.tabs.SetTabStop({vocab::TabJc::left, PAGE_TEXT_WIDTH - 1});
         f.tabs.SetTabStop({vocab::TabJc::decimal, 12000});
         where.headerFooter = true;
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(StopOf(host.tabs[1]), Stop(TAB_LEFT, PAGE_TEXT_WIDTH - 1));
         EXPECT_EQ(StopOf(host.tabs[2]), Stop(TAB_DECIMAL, 12000));
     }},
    {"HangingIndentOfMoreThan28TwipsMakesStops",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         // 29 is the smallest hanging indent that affects the stops: the defaults then begin after
         // the indent of 1000, at 1440. With 28, in the next row, they begin at 720 as usual.
         f.indentStart = 1000;
         f.hanging = 29;
         where.leftIndentTab = false;
     },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(Stops(host), WithDefaults({}, 1440)); }},
    {"HangingIndentOf28TwipsMakesNone",
     [](FI_PARA_FORMAT& f, CParagraphConversion& where) {
         f.indentStart = 1000;
         f.hanging = 28;
         where.leftIndentTab = false;
     },
     [](const FH_PARA_FORMAT& host) { EXPECT_EQ(Stops(host), WithDefaults({}, 720)); }},
    {"StopsBeyondTheFieldRangeSaturate",
     [](FI_PARA_FORMAT& f, CParagraphConversion&) {
         // TAB_POSITION_NONE marks an unused slot, so a stop too far out is held one below it; at
         // the mark itself it would vanish. No default fits after it, so the next slot is unused.
         f.tabs.SetTabStop({vocab::TabJc::left, 50000});
     },
     [](const FH_PARA_FORMAT& host) {
         EXPECT_EQ(StopOf(host.tabs[0]), Stop(TAB_LEFT, TAB_POSITION_NONE - 1));
         EXPECT_EQ(StopOf(host.tabs[1]), Stop(TAB_LEFT, TAB_POSITION_NONE));
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostParagraphFormat, ::testing::ValuesIn(PARAGRAPH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostParagraphFormat, LineSpacing) {
    using vocab::LineSpacingRule;
    struct CLine {
        int32_t line;
        LineSpacingRule rule;
        uint16_t spacing;
        bool exact;
    };
    // Under auto_ the line is in 240ths, so 360 gives 360 x 100 / 240 = 150 percent. Under exact
    // and atLeast it is in twips, marked by bit 15. A negative line is exact whatever its rule
    // says, and atLeast with 0 falls back to 100 percent. 40000 is first held to 0x7FFF and then
    // gets the mark, which makes 0xFFFF.
    const CLine cases[] = {
        {360, LineSpacingRule::auto_, 150, false},
        {240, LineSpacingRule::exact, 0x8000 | 240, true},
        {300, LineSpacingRule::atLeast, 0x8000 | 300, false},
        {0, LineSpacingRule::atLeast, 100, false},
        {-300, LineSpacingRule::auto_, 0x8000 | 300, true},
        {40000, LineSpacingRule::exact, 0xFFFF, true},     // held to 15 bits, never spilling into bit 15
        {1000000, LineSpacingRule::auto_, 0x7FFF, false},  // a percentage never looks like twips
    };
    for (const CLine& row : cases) {
        FI_PARA_FORMAT format;
        format.line = row.line;
        format.lineRule = row.rule;
        FH_PARA_FORMAT host = DefaultHostParagraphFormat();
        ConvertParagraphFormat(format, CParagraphConversion{}, CDefaultTabStops(DEFAULT_TAB_INTERVAL), host);
        EXPECT_EQ(host.lineSpacing, row.spacing) << row.line;
        // Exact and atLeast both carry bit 15 in the spacing, so this flag alone tells them apart.
        EXPECT_EQ((host.flags & PARA_LINE_SPACING_EXACT) != 0, row.exact) << row.line;
    }
}

// Each justification in a left-to-right and in a right-to-left paragraph, where start and end trade sides.
TEST(HostParagraphFormat, EachJustificationHasItsHostAlignment) {
    using vocab::Jc;
    struct Case {
        Jc jc;
        uint16_t leftToRight;
        uint16_t rightToLeft;
    };
    // Kashida is justified alignment with one more flag, so the comparison below has to let both
    // parts through its mask.
    constexpr uint16_t KASHIDA = PARA_ALIGN_JUSTIFY | PARA_JUSTIFY_KASHIDA;
    // The document's left and right behave like start and end, so they trade sides with the
    // paragraph's direction; centred and justified text does not.
    const Case cases[] = {
        {Jc::left, PARA_ALIGN_LEFT, PARA_ALIGN_RIGHT},
        {Jc::start, PARA_ALIGN_LEFT, PARA_ALIGN_RIGHT},
        {Jc::numTab, PARA_ALIGN_LEFT, PARA_ALIGN_RIGHT},
        {Jc::right, PARA_ALIGN_RIGHT, PARA_ALIGN_LEFT},
        {Jc::end, PARA_ALIGN_RIGHT, PARA_ALIGN_LEFT},
        {Jc::center, PARA_ALIGN_CENTER, PARA_ALIGN_CENTER},
        {Jc::both, PARA_ALIGN_JUSTIFY, PARA_ALIGN_JUSTIFY},
        {Jc::distribute, PARA_ALIGN_JUSTIFY, PARA_ALIGN_JUSTIFY},
        {Jc::thaiDistribute, PARA_ALIGN_JUSTIFY, PARA_ALIGN_JUSTIFY},
        {Jc::lowKashida, KASHIDA, KASHIDA},
        {Jc::mediumKashida, KASHIDA, KASHIDA},
        {Jc::highKashida, KASHIDA, KASHIDA},
    };
    for (const Case& c : cases) {
        for (const bool bidi : {false, true}) {
            FI_PARA_FORMAT format;
            format.justification = c.jc;
            format.bidi = bidi;
            FH_PARA_FORMAT host = DefaultHostParagraphFormat();
            ConvertParagraphFormat(format, CParagraphConversion{}, CDefaultTabStops(), host);
            EXPECT_EQ(host.flags & (PARA_ALIGN_MASK | PARA_JUSTIFY_KASHIDA), bidi ? c.rightToLeft : c.leftToRight)
                << vocab::NameOf(c.jc).size() << " bidi " << bidi;
        }
    }
}

// Each tab alignment at 1000 twips, left to right and right to left; bar and clear stops give none.
TEST(HostParagraphFormat, EachTabAlignmentHasItsHostKind) {
    using vocab::TabJc;
    struct Case {
        TabJc jc;
        int leftToRight;  // -1: no stop there
        int rightToLeft;
    };
    const Case cases[] = {
        {TabJc::left, TAB_LEFT, TAB_RIGHT},
        {TabJc::start, TAB_LEFT, TAB_RIGHT},
        {TabJc::num, TAB_LEFT, TAB_RIGHT},
        {TabJc::right, TAB_RIGHT, TAB_LEFT},
        {TabJc::end, TAB_RIGHT, TAB_LEFT},
        {TabJc::center, TAB_CENTER, TAB_CENTER},
        {TabJc::decimal, TAB_DECIMAL, TAB_DECIMAL},
        {TabJc::bar, -1, -1},
        {TabJc::clear, -1, -1},
    };
    for (const Case& c : cases) {
        for (const bool bidi : {false, true}) {
            FI_PARA_FORMAT format;
            format.bidi = bidi;
            format.tabs.SetTabStop({c.jc, 1000});
            CParagraphConversion where;
            where.availableWidth = PAGE_TEXT_WIDTH;
            FH_PARA_FORMAT host = DefaultHostParagraphFormat();
            ConvertParagraphFormat(format, where, CDefaultTabStops(), host);
            // The stop is looked for by its position, because the other slots may hold defaults.
            // -1 remains when no slot stands at 1000, as with bar and clear.
            int kind = -1;
            for (const FH_TAB_STOP& stop : host.tabs) {
                if (StopOf(stop).second == 1000) kind = StopOf(stop).first;
            }
            EXPECT_EQ(kind, bidi ? c.rightToLeft : c.leftToRight) << vocab::NameOf(c.jc).size() << " bidi " << bidi;
        }
    }
}

TEST(DefaultTabStops, EveryIntervalWhileTheFieldHoldsIt) {
    CDefaultTabStops defaults;
    defaults.SetDefaultTabStops(1134);
    // 14 x 1134 = 15876 is the last of the fourteen slots.
    EXPECT_EQ(StopOf(defaults.Table(false)[13]), Stop(TAB_LEFT, 15876));
    EXPECT_EQ(StopOf(defaults.Table(true)[0]), Stop(TAB_RIGHT, 1134));
    defaults.SetDefaultTabStops(5000);
    // 6 x 5000 = 30000 still fits the field, while 35000 would not, so the slots are unused from
    // there on.
    EXPECT_EQ(StopOf(defaults.Table(false)[5]), Stop(TAB_LEFT, 30000));
    EXPECT_EQ(StopOf(defaults.Table(false)[6]), Stop(TAB_LEFT, TAB_POSITION_NONE));
    // An interval of 0 gives no stops at all, instead of a table full of stops at position 0.
    defaults.SetDefaultTabStops(0);
    EXPECT_EQ(StopOf(defaults.Table(false)[0]), Stop(TAB_LEFT, TAB_POSITION_NONE));
}

TEST(BorderWidth, ByStyleAndSize) {
    using vocab::Border;
    struct CWidth {
        Border style;
        int32_t size;
        BorderArt art;
        int32_t twips;
    };
    // One line is (size x 20 + 4) >> 3 twips wide, so size 4 gives 84 >> 3 = 10. A double border
    // counts twice and a triple one three times. Size 0 stands for a line of 15, which makes 30
    // for the double one. When art is allowed, its size is in whole points, 10 x 20 = 200; as a
    // mere line the same border gives 204 >> 3 = 25. None and nil have no width whatever their
    // size.
    const CWidth cases[] = {
        {Border::none, 8, BorderArt::allowed, 0},      {Border::nil, 8, BorderArt::allowed, 0},
        {Border::double_, 0, BorderArt::lineOnly, 30}, {Border::double_, 4, BorderArt::lineOnly, 20},
        {Border::thick, 0, BorderArt::lineOnly, 15},   {Border::triple, 4, BorderArt::lineOnly, 30},
        {Border::single, 4, BorderArt::lineOnly, 10},  {Border::single, 0, BorderArt::lineOnly, 15},
        {Border::apples, 10, BorderArt::allowed, 200}, {Border::apples, 10, BorderArt::lineOnly, 25},
    };
    for (const CWidth& row : cases) {
        EXPECT_EQ(BorderWidthTwips(MakeBorder(row.style, row.size), row.art), row.twips) << static_cast<int>(row.style);
    }
}

}  // namespace
}  // namespace flt::imp
