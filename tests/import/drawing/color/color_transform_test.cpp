/*
 * Tests the arithmetic on colour records without any XML. One table starts from a colour and an
 * alpha, applies a list of transforms and compares both; further tests cover the parsing of
 * transform values and the replacing of a theme's placeholder colour by a reference. Amounts count
 * 100000 as the whole, so 50000 is 50%, and hues count 21600000 as the full circle. A record
 * without colour must stay without one through every kind of step, though its alpha can still be
 * set.
 */
#include "import/drawing/color/color_transform.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "import/drawing/drawing_test_support.h"

namespace flt::ooxml {
namespace {

using test::Hex;
using vocab::Element;

struct CTransformCase {
    const char* name;
    // Zero is a real start value, black, so the lack of a colour needs the empty optional.
    std::optional<uint32_t> start;  // RRGGBB; none: a record without colour
    // None leaves the alpha unset. An offset then counts from opaque: -20000 gives
    // 100000-20000=80000.
    std::optional<int32_t> startAlpha;
    std::vector<CColorTransform> transforms;
    Colorref color;
    std::optional<int32_t> alpha;
};

void PrintTo(const CTransformCase& row, std::ostream* out) { *out << row.name; }

class ColorTransforms : public ::testing::TestWithParam<CTransformCase> {};

// The list is passed apart from the record, whose own `transforms` stays empty here. For 4472C4
// with lumMod 75000 the luminance falls from about 0.518 to 0.388 while hue and saturation stay;
// the largest channel is then about 150.5 and is cut to 150, the 96 in 2F5496.
TEST_P(ColorTransforms, ChangeTheColourInTheirOwnSpace) {
    const CTransformCase& row = GetParam();
    CSolidColorFillProperties record;
    // Skipped for a row without a start, so the record keeps its default, which must still read as
    // COLOR_AUTO after the transforms.
    if (row.start) record.SetColor(Hex(*row.start));
    record.SetAlpha(row.startAlpha);
    ApplyColorTransforms(record, row.transforms);
    EXPECT_EQ(record.Color(), row.color) << std::hex << record.Color();
    EXPECT_EQ(record.Alpha(), row.alpha);
}

// Expected colours: the HSL arithmetic done by hand (channels truncated); 2F5496 and 8EAADB are
// also the darker and lighter accent shades that editors show for 4472C4.
const CTransformCase TRANSFORM_CASES[] = {
    {"LumModScalesTheLuminance", 0x4472C4, {}, {{Element::lumMod, 75000}}, Hex(0x2F5496), {}},
    {"LumModThenLumOffWorkOnTheKeptLuminance",
     0x4472C4,
     {},
     {{Element::lumMod, 60000}, {Element::lumOff, 40000}},
     Hex(0x8EAADB),
     {}},
    {"TintMovesTowardsWhite", 0x4472C4, {}, {{Element::tint, 40000}}, Hex(0xB4C6E7), {}},
    {"ShadeMovesTowardsBlack", 0xFF0000, {}, {{Element::shade, 50000}}, Hex(0x7F0000), {}},
    {"LumOffIsHeldAtWhite", 0x4472C4, {}, {{Element::lumOff, 90000}}, Hex(0xFFFFFF), {}},
    {"SatModHalvesTheSaturation", 0xFF0000, {}, {{Element::satMod, 50000}}, Hex(0xBF3F3F), {}},
    {"SatZeroGivesGrey", 0xFF0000, {}, {{Element::sat, 0}}, Hex(0x7F7F7F), {}},
    {"SatOffIsHeldAtFull", 0xBF3F3F, {}, {{Element::satOff, 80000}}, Hex(0xFE0000), {}},
    {"HueSetsTheAngle", 0xFF0000, {}, {{Element::hue, 7200000}}, Hex(0x00FF00), {}},
    // A hue goes round the circle rather than stopping at red.
    {"HueOffGoesRoundBackwards", 0x00FF00, {}, {{Element::hueOff, -14400000}}, Hex(0x0000FF), {}},
    {"HueModGoesRoundForwards", 0x00FF00, {}, {{Element::hueMod, 400000}}, Hex(0x00FF00), {}},
    // Black stays black in HSL space; it is not turned into "no colour".
    {"BlackWithLumOffStaysBlack", 0x000000, {}, {{Element::lumOff, 0}}, Hex(0x000000), {}},
    {"BlackWithShadeStaysBlack", 0x000000, {}, {{Element::shade, 50000}}, Hex(0x000000), {}},
    {"BlackWithSatModStaysBlack", 0x000000, {}, {{Element::satMod, 120000}}, Hex(0x000000), {}},
    {"NoColourStaysWithoutOne",
     {},
     {},
     {{Element::tint, 50000}, {Element::lumMod, 50000}, {Element::inv, 0}},
     COLOR_AUTO,
     {}},
    {"RedSetsTheChannelRounded", 0x000000, {}, {{Element::red, 50000}}, Hex(0x800000), {}},
    {"RedModScalesTheChannel", 0xC86432, {}, {{Element::redMod, 50000}}, Hex(0x646432), {}},
    {"RedOffRoundsAwayFromZero", 0xC86432, {}, {{Element::redOff, -10000}}, Hex(0xAE6432), {}},
    {"GreenOffIsHeldAtFull", 0xC86432, {}, {{Element::greenOff, 100000}}, Hex(0xC8FF32), {}},
    {"BlueModIsHeldAtFull", 0xC86432, {}, {{Element::blueMod, 1000000}}, Hex(0xC864FF), {}},
    {"CompTakesEachChannelFromTheLargest", 0xC86432, {}, {{Element::comp, 0}}, Hex(0x006496), {}},
    {"CompLeavesGrey", 0x808080, {}, {{Element::comp, 0}}, Hex(0x808080), {}},
    {"GrayAveragesTheChannels", 0xC86432, {}, {{Element::gray, 0}}, Hex(0x747474), {}},
    {"InvInvertsEveryChannel", 0xC86432, {}, {{Element::inv, 0}}, Hex(0x379BCD), {}},
    {"AlphaSetsTheOpacity", 0x4472C4, {}, {{Element::alpha, 50000}}, Hex(0x4472C4), 50000},
    {"AlphaOffOnUnsetStartsOpaque", 0x4472C4, {}, {{Element::alphaOff, -20000}}, Hex(0x4472C4), 80000},
    {"AlphaOffIsHeldAtOpaque", 0x4472C4, 80000, {{Element::alphaOff, 50000}}, Hex(0x4472C4), 100000},
    {"AlphaModScalesTheAlpha", 0x4472C4, 60000, {{Element::alphaMod, 50000}}, Hex(0x4472C4), 30000},
    {"AlphaModIsHeldAtOpaque", 0x4472C4, 80000, {{Element::alphaMod, 200000}}, Hex(0x4472C4), 100000},
    {"AlphaOnNoColourKeepsNoColour", {}, {}, {{Element::alpha, 25000}}, COLOR_AUTO, 25000},
    {"GammaIsNotApplied", 0x4472C4, {}, {{Element::gamma, 0}}, Hex(0x4472C4), {}},
};

// The table shows two ways of rounding: HSL results are cut, so red at 50% shade is 7F, while
// setting red to 50% rounds 127.5 up to 80. Comp subtracts each channel from the largest: C86432
// is 200, 100, 50 and becomes 0, 100, 150, or 006496; a grey is left as it is instead of turning
// black. Hues wrap: green at 7200000 less 14400000 is -7200000, and one full circle more gives
// 14400000, blue.
INSTANTIATE_TEST_SUITE_P(Each, ColorTransforms, ::testing::ValuesIn(TRANSFORM_CASES));

struct CValueCase {
    Element element;
    const char16_t* text;
    // None means that the text is refused, as opposed to a value of 0.
    std::optional<int32_t> value;
};

TEST(ColorTransformValues, AreReadByTheirTypeAndRefusedOutOfRange) {
    // The limits depend on the element. Alpha ends at 100000, while alphaMod may exceed it but not
    // be negative. AlphaOff may be negative, yet -200000 is too far, whereas redOff takes -300000.
    // A hue must stay below the full circle of 21600000, but hueOff may pass it because the result
    // wraps. A percent sign is understood, so 50% is 50000; a fraction such as 1.5 is refused for
    // a hue offset.
    const CValueCase cases[] = {
        {Element::alpha, u"50000", 50000},
        {Element::alpha, u"120000", {}},
        {Element::alpha, u"50%", 50000},
        {Element::shade, u"-1", {}},
        {Element::alphaOff, u"-20000", -20000},
        {Element::alphaOff, u"-200000", {}},
        {Element::alphaMod, u"250000", 250000},
        {Element::alphaMod, u"-1", {}},
        {Element::red, u"100001", {}},
        {Element::redMod, u"-1", {}},
        {Element::redOff, u"-300000", -300000},
        {Element::lumMod, u"-50000", -50000},
        {Element::hue, u"21599999", 21599999},
        {Element::hue, u"21600000", {}},
        {Element::hueOff, u"-30000000", -30000000},
        {Element::hueOff, u"1.5", {}},
        {Element::tint, u"x", {}},
        {Element::comp, u"", 0},
    };
    for (const CValueCase& row : cases) {
        const CColorTransformRule* rule = FindColorTransformRule(row.element);
        // ASSERT, because the rule is dereferenced on the next line; a missing one ends the test
        // here. The message gives the element as a number to identify the row.
        ASSERT_NE(rule, nullptr) << "element " << static_cast<int>(row.element);
        EXPECT_EQ(ParseColorTransformValue(*rule, row.text), row.value) << "element " << static_cast<int>(row.element);
    }
    // A null rule is how an element is told apart as no usable transform. This holds for gamma,
    // although it is a transform by name, and for a colour element such as srgbClr.
    EXPECT_EQ(FindColorTransformRule(Element::gamma), nullptr);
    EXPECT_EQ(FindColorTransformRule(Element::srgbClr), nullptr);
}

// Builds a phClr record with the given transforms and no colour, as a theme's format entry would
// hold it before a reference is known.
CSolidColorFillProperties Placeholder(std::vector<CColorTransform> transforms) {
    CSolidColorFillProperties record;
    record.kind = Element::schemeClr;
    record.written.scheme = vocab::SchemeColor::phClr;
    record.transforms = std::move(transforms);
    return record;
}

TEST(ResolvePlaceholderColor, GivesThePlaceholderTheReferenceWithTheThemesTransforms) {
    CSolidColorFillProperties reference;
    reference.kind = Element::srgbClr;
    reference.SetColor(Hex(0xFF0000));
    reference.transforms = {{Element::alpha, 40000}};
    // The transform list and the alpha value are separate state: filling the list by hand does not
    // set the alpha, so the test sets both to agree.
    reference.SetAlpha(40000);

    CSolidColorFillProperties target = Placeholder({{Element::shade, 50000}});
    // The list passed is the target's own, which the call also empties, so the shade has to be
    // used before it is lost. Half shade turns FF0000 into 7F0000.
    ResolvePlaceholderColor(reference, target, target.transforms);
    EXPECT_EQ(target.kind, Element::srgbClr);
    EXPECT_EQ(target.Color(), Hex(0x7F0000));
    // The alpha comes from the reference, as the placeholder had none.
    EXPECT_EQ(target.Alpha(), 40000);
    // The transforms are already worked into the colour, so keeping them would invite applying
    // them twice.
    EXPECT_TRUE(target.transforms.empty());
}

// The target is accent1, not the placeholder, so neither the red reference nor the shade may touch
// it. Its own lumMod is not applied either, which leaves 4472C4 as it was; only its list is
// emptied.
TEST(ResolvePlaceholderColor, LeavesOtherColoursButEmptiesTheirTransforms) {
    CSolidColorFillProperties reference;
    reference.SetColor(Hex(0xFF0000));
    CSolidColorFillProperties target;
    target.kind = Element::schemeClr;
    target.written.scheme = vocab::SchemeColor::accent1;
    target.SetColor(Hex(0x4472C4));
    target.transforms = {{Element::lumMod, 75000}};
    ResolvePlaceholderColor(reference, target, {{Element::shade, 50000}});
    EXPECT_EQ(target.Color(), Hex(0x4472C4));
    EXPECT_TRUE(target.transforms.empty());
}

}  // namespace
}  // namespace flt::ooxml
