/*
 * Pins how lengths, percentages and coordinates are read from text into EMU, twips and
 * half-points. A text with a unit is converted to the target unit, while a bare number, where it
 * is allowed, is taken as already being in it. The conversions hang together through fixed ratios:
 * 914400 EMU to the inch, 12700 to the point, 635 to the twip, and 10 twips to the half-point.
 * Most tables run the same text through several parsers, to show where signs, fractions and range
 * limits part them.
 */
#include "core/values/measures.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

// One row per text; each parser's column is its answer.
struct MeasureCase {
    std::u16string_view text;
    std::optional<int64_t> signedEmu;    // ParseSignedUniversalMeasureEmu
    std::optional<uint32_t> twips;       // ParseUniversalMeasureTwips
    std::optional<int32_t> signedTwips;  // ParseSignedMeasureTwips
};

TEST(Measures, UniversalMeasuresInEmuAndTwips) {
    constexpr auto N = std::nullopt;
    // Twips are the EMU value divided by 635 and rounded: 2.5cm is 900000 EMU or 1417.3 twips, so
    // 1417, and 1cm is 566.9, so 567. A bare number has no unit and is refused in all three
    // columns. Near the top, 10086802315020in is the last whole inch whose EMU fit int64_t, and
    // 2982616in the last whose 4294967040 twips fit uint32_t.
    const MeasureCase cases[] = {
        {u"2.5cm", 900000, 1417, 1417},
        {u"1in", 914400, 1440, 1440},
        {u"1cm", 360000, 567, 567},
        {u"1mm", 36000, 57, 57},
        {u"0.5in", 457200, 720, 720},
        {u"0.7in", 640080, 1008, 1008},
        {u"1pc", 152400, 240, 240},
        {u"1pi", 152400, 240, 240},
        {u"12pt", 152400, 240, 240},
        {u"+3pt", 38100, 60, 60},
        {u"1ptx", 12700, 20, 20},  // what follows the unit is ignored
        {u"-1cm", -360000, N, -567},
        {u"-1in", -914400, N, -1440},  // rounded by magnitude: not -1439
        {u"-1pt", -12700, N, -20},
        {u"-0.5pt", -6350, N, -10},
        {u"12", N, N, N},
        {u"12px", N, N, N},
        {u"12p", N, N, N},
        {u"1.cm", N, N, N},
        {u".5cm", N, N, N},
        {u"--1cm", N, N, N},
        {u"-+1cm", N, N, N},
        {u"1.123456789999in", 1027289, 1618, 1618},  // digits after the ninth ignored
        {u"10086802315020in", 9223372036854288000, N, N},
        {u"10086802315021in", N, N, N},  // the product leaves 64 bits
        {u"2982616in", 2727304070400, 4294967040u, N},
        {u"2982617in", 2727304984800, N, N},  // twips leave 32 bits
        {u"2982616.5in", 2727304527600, N, N},
    };
    for (const MeasureCase& c : cases) {
        EXPECT_EQ(ParseSignedUniversalMeasureEmu(c.text), c.signedEmu) << CaseText(c.text);
        EXPECT_EQ(ParseUniversalMeasureTwips(c.text), c.twips) << CaseText(c.text);
        EXPECT_EQ(ParseSignedMeasureTwips(c.text), c.signedTwips) << CaseText(c.text);
    }
}

// Half a twip is 317.5 EMU, which puts the step between 317 and 318, and at the same distance
// below zero.
TEST(Measures, EmuToTwipsRoundsTheMagnitude) {
    EXPECT_EQ(EmuToTwips(317), 0);
    EXPECT_EQ(EmuToTwips(318), 1);
    EXPECT_EQ(EmuToTwips(-318), -1);
    EXPECT_EQ(EmuToTwips(-914400), -1440);
    // The magnitude of the lowest value, 2^63, does not fit int64_t, so it cannot simply be
    // negated first. Divided by 635 it leaves 128, less than half, so the rounded result equals
    // the truncating division written here.
    EXPECT_EQ(EmuToTwips(std::numeric_limits<int64_t>::min()), std::numeric_limits<int64_t>::min() / 635);
}

TEST(Measures, TwipsAndHalfPointMeasures) {
    constexpr auto N = std::nullopt;
    struct Case {
        std::u16string_view text;
        std::optional<uint32_t> twips;
        std::optional<int32_t> signedTwips;
        // A bare number is already in half-points. A measure goes through twips, ten to the
        // half-point: 1.5pt is 30 twips and so 3.
        std::optional<uint32_t> hps;
        std::optional<int32_t> signedHps;
    };
    // Only the twip columns take a bare number with a fraction; the half-point columns refuse
    // 276.0 outright instead of dropping the zero. A fraction still needs a digit after its point,
    // so "12." is refused everywhere. The unsigned columns refuse a minus sign, and the signed
    // ones refuse what is above 2147483647.
    const Case cases[] = {
        {u"24", 24, 24, 24, 24},
        {u"12pt", 240, 240, 24, 24},
        {u"276.0", 276, 276, N, N},    // editors write whole twips with a fraction
        {u"1133.86", 1134, 1134, N, N},
        {u"9360.0", 9360, 9360, N, N},
        {u"0.5", 1, 1, N, N},
        {u"-12.5", N, -13, N, N},      // halves away from zero
        {u"-1in", N, -1440, N, -144},
        {u"-1pt", N, -20, N, -2},      // not -1: the twips were rounded by magnitude first
        {u"1.5pt", 30, 30, 3, 3},
        {u"4294967295", 4294967295u, N, 4294967295u, N},
        {u"4294967296", N, N, N, N},    // refused, not cut to its low 32 bits
        {u"2147483648", 2147483648u, N, 2147483648u, N},
        {u"-2147483648", N, std::numeric_limits<int32_t>::min(), N, std::numeric_limits<int32_t>::min()},
        {u"12.", N, N, N, N},
        {u"abc", N, N, N, N},
        {u"", N, N, N, N},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTwipsMeasure(c.text), c.twips) << CaseText(c.text);
        EXPECT_EQ(ParseSignedTwipsMeasure(c.text), c.signedTwips) << CaseText(c.text);
        EXPECT_EQ(ParseHpsMeasure(c.text), c.hps) << CaseText(c.text);
        EXPECT_EQ(ParseSignedHpsMeasure(c.text), c.signedHps) << CaseText(c.text);
    }
}

// Widths of tables and cells: the form decides which width type may take the value.
TEST(Measures, MeasurementOrPercentTellsItsForm) {
    using F = MeasureForm;
    struct Case {
        std::u16string_view text;
        std::optional<MeasureOrPercent> expected;
    };
    // The value's unit depends on the form: a number stays as written, a percentage is in
    // thousandths of a percent (12.5% gives 12500), and a measure is in twips (-2cm is -720000
    // EMU, -1133.9 twips, so -1134). A caller that ignores the form would mix the three up.
    const Case cases[] = {
        {u"2500", MeasureOrPercent{2500, F::number}},
        {u"-300", MeasureOrPercent{-300, F::number}},
        {u"2500.0", MeasureOrPercent{2500, F::number}},
        {u"50%", MeasureOrPercent{50000, F::percent}},
        {u"12.5%", MeasureOrPercent{12500, F::percent}},
        {u"-5%", MeasureOrPercent{-5000, F::percent}},
        {u"1in", MeasureOrPercent{1440, F::measure}},
        {u"-2cm", MeasureOrPercent{-1134, F::measure}},
        {u"2147483648", std::nullopt},
        {u"50 %", std::nullopt},
        {u"auto", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<MeasureOrPercent> got = ParseMeasurementOrPercent(c.text);
        // This has to be an ASSERT: the lines below dereference both optionals, which is valid
        // only when both hold a value. Rows where both are empty are finished here.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << CaseText(c.text);
        if (!got) continue;
        EXPECT_EQ(got->value, c.expected->value) << CaseText(c.text);
        EXPECT_EQ(got->form, c.expected->form) << CaseText(c.text);
    }
}

TEST(Measures, CoordinatesKeepTheirBounds) {
    constexpr auto N = std::nullopt;
    struct Case {
        // Function pointers of one type let parsers with different bounds share the table.
        std::optional<int64_t> (*parse)(std::u16string_view);
        std::u16string_view text;
        std::optional<int64_t> expected;
    };
    using Wide = std::optional<int64_t>;
    // These wrappers widen the result to int64_t, as the table's pointer type demands. They must
    // not capture anything, or they would no longer convert to a plain function pointer.
    const auto coordinate32 = [](std::u16string_view t) -> Wide { return ParseCoordinate32(t); };
    const auto positive32 = [](std::u16string_view t) -> Wide { return ParsePositiveCoordinate32(t); };
    const auto lineWidth = [](std::u16string_view t) -> Wide { return ParseLineWidth(t); };
    // Bare numbers are EMU, and each limit is tested together with its neighbour. The bounds are
    // not symmetric: COORDINATE_MIN lies 12700 EMU, one point, further from zero than
    // COORDINATE_MAX. ParsePositiveCoordinate takes no units at all, so 1in is refused there,
    // while ParseCoordinate and ParseLineWidth convert them.
    const Case cases[] = {
        {ParseCoordinate, u"27273042316900", COORDINATE_MAX},
        {ParseCoordinate, u"27273042316901", N},
        {ParseCoordinate, u"-27273042329600", COORDINATE_MIN},
        {ParseCoordinate, u"-27273042329601", N},
        {ParseCoordinate, u"1.5in", 1371600},
        {ParseCoordinate, u"-2cm", -720000},
        {ParsePositiveCoordinate, u"27273042316900", COORDINATE_MAX},
        {ParsePositiveCoordinate, u"-1", N},
        {ParsePositiveCoordinate, u"1in", N},
        {coordinate32, u"-2147483648", std::numeric_limits<int32_t>::min()},
        {coordinate32, u"2147483648", N},
        {coordinate32, u"1in", 914400},
        {coordinate32, u"2400in", N},  // 2194560000 EMU leave 32 bits
        {positive32, u"-1in", N},
        {positive32, u"0", 0},
        {lineWidth, u"20116800", LINE_WIDTH_MAX},
        {lineWidth, u"20116801", N},
        {lineWidth, u"1pt", 12700},
        {lineWidth, u"-1", N},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.expected) << CaseText(c.text);
}

TEST(Measures, KeepTextParsersKeepWhatIsNoNumber) {
    // The result carries either a number with empty text, or the whole original text when it is
    // not entirely a number. Only empty input gives no result.
    const std::optional<IntOrText> number = ParseIntOrKeepText(u"-7");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->number, -7);
    EXPECT_TRUE(number->text.empty());
    const std::optional<IntOrText> text = ParseIntOrKeepText(u"1.5x");
    ASSERT_TRUE(text);
    // Passes both when the number is absent and when it holds the sentinel, so the test does not
    // fix which of the two marks kept text.
    EXPECT_EQ(text->number.value_or(KEEP_TEXT_NO_INT), KEEP_TEXT_NO_INT);
    EXPECT_EQ(text->text, u"1.5x");
    EXPECT_FALSE(ParseIntOrKeepText(u""));

    // A measure counts as a number here, converted to EMU, and is not kept as text.
    const std::optional<CoordinateOrText> coordinate = ParseCoordinateOrKeepText(u"1in");
    ASSERT_TRUE(coordinate);
    EXPECT_EQ(coordinate->number, 914400);
    const std::optional<CoordinateOrText> name = ParseCoordinateOrKeepText(u"#_x0000_t75");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->number.value_or(KEEP_TEXT_NO_COORDINATE), KEEP_TEXT_NO_COORDINATE);
    EXPECT_EQ(name->text, u"#_x0000_t75");
    EXPECT_FALSE(ParseCoordinateOrKeepText(u""));
}

}  // namespace
}  // namespace flt
