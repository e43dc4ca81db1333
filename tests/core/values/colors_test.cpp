#include "core/values/colors.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"
#include "platform/display.h"

namespace flt {
namespace {

using test::CaseText;
using vocab::PresetColor;

TEST(Colors, HexColorsLongAndShort) {
    struct Case {
        std::u16string_view text;
        std::optional<Colorref> hex;
        std::optional<Colorref> hexOrAuto;
    };
    const Case cases[] = {
        {u"#FF0000", 0x0000FF, 0x0000FF},
        {u"FF0000", 0x0000FF, 0x0000FF},
        {u"00ff00ZZ", 0x00FF00, 0x00FF00},  // units after the colour are ignored
        {u"F0A", 0xAA00FF, 0xAA00FF},
        {u"#F0A", 0xAA00FF, 0xAA00FF},
        {u"#F", std::nullopt, std::nullopt},
        {u"F", std::nullopt, std::nullopt},
        {u"#12345", 0x332211, 0x332211},  // fewer than six left: the short form of the first three
        {u"GG0000", std::nullopt, std::nullopt},
        {u"auto", std::nullopt, COLOR_AUTO},
        {u"Auto", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHexColor(c.text), c.hex) << CaseText(c.text);
        EXPECT_EQ(ParseHexColorOrAuto(c.text), c.hexOrAuto) << CaseText(c.text);
    }
}

TEST(Colors, NamedColors) {
    EXPECT_EQ(ParseHighlightColor(u"yellow"), 0x00FFFFu);
    EXPECT_EQ(ParseHighlightColor(u"none"), COLOR_AUTO);
    EXPECT_EQ(ParseHighlightColor(u"aqua"), std::nullopt);
    EXPECT_EQ(ParsePresetColor(u"aliceBlue"), 0xFFF8F0u);
    EXPECT_EQ(ParsePresetColor(u"AliceBlue"), std::nullopt);
    EXPECT_EQ(FindBasicColorName(u"fuchsia"), PresetColor::fuchsia);
    EXPECT_EQ(FindBasicColorName(u"teal"), PresetColor::teal);
    EXPECT_EQ(FindBasicColorName(u"aliceBlue"), PresetColor::unknown);  // a preset, not basic
    EXPECT_EQ(FindBasicColorName(u"bogus"), PresetColor::unknown);
}

TEST(Colors, SystemColorsReadTheirIndex) {
    EXPECT_EQ(SystemColorIndex(vocab::SystemColor::scrollBar), 0);
    EXPECT_EQ(SystemColorIndex(vocab::SystemColor::menuBar), 30);
    EXPECT_EQ(SystemColorIndex(vocab::SystemColor::unknown), -1);
    EXPECT_EQ(ParseSystemColor(u"window"), platform::SystemColor(5));
    EXPECT_TRUE(ParseSystemColor(u"windowText"));  // black on a stock system, and still a colour
    EXPECT_EQ(ParseSystemColor(u"buttonFace"), std::nullopt);
}

TEST(Colors, VmlColors) {
    struct Case {
        std::u16string_view text;
        std::optional<Colorref> expected;
    };
    const Case cases[] = {
        {u"red", 0x0000FF},
        {u"#00ff00 [3]", 0x00FF00},
        {u"  silver  [12]", 0xC0C0C0},
        {u"#0f0", 0x00FF00},
        {u"aliceBlue", std::nullopt},  // a preset colour, but VML knows only the basic names
        {u" [3]", std::nullopt},
        {u"[3]", std::nullopt},
        {u"", std::nullopt},
        {u"infoBk", platform::SystemColor(24)},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseVmlColor(c.text), c.expected) << CaseText(c.text);
}

TEST(Colors, HslRoundTripLosesAtMostOnePerChannel) {
    constexpr int STEP = 15;
    for (uint32_t red = 0; red <= 255; red += STEP) {
        for (uint32_t green = 0; green <= 255; green += STEP) {
            for (uint32_t blue = 0; blue <= 255; blue += STEP) {
                const Colorref color = blue << 16 | green << 8 | red;
                const Colorref back = HslToRgb(RgbToHsl(color));
                for (const unsigned shift : {0u, 8u, 16u}) {
                    const int before = static_cast<int>(color >> shift & 0xFF);
                    const int after = static_cast<int>(back >> shift & 0xFF);
                    ASSERT_TRUE(after == before || after == before - 1) << std::hex << color << " -> " << back;
                }
            }
        }
    }
}

TEST(Colors, HslOfKnownColors) {
    const HslColor red = RgbToHsl(0x0000FF);
    EXPECT_DOUBLE_EQ(red.hue, 0.0);
    EXPECT_DOUBLE_EQ(red.saturation, 1.0);
    EXPECT_DOUBLE_EQ(red.lightness, 0.5);
    const HslColor blue = RgbToHsl(0xFF0000);
    EXPECT_DOUBLE_EQ(blue.hue, 2.0 / 3.0);
    const HslColor magenta = RgbToHsl(0xFF00FF);  // red largest, hue wraps below 0
    EXPECT_DOUBLE_EQ(magenta.hue, 5.0 / 6.0);
    const HslColor grey = RgbToHsl(0x808080);
    EXPECT_DOUBLE_EQ(grey.saturation, 0.0);
    EXPECT_EQ(HslToRgb(grey), 0x808080u);
    EXPECT_EQ(HslToRgb({0.0, 0.0, 1.2}), 0xFFFFFFu);  // held to the channel, not wrapped
    EXPECT_EQ(HslToRgb({0.0, 1.0, -0.5}), 0u);
    EXPECT_DOUBLE_EQ(HueToChannel(0.0, 1.0, 1.25), 1.0);  // 0.25 after wrapping
    EXPECT_DOUBLE_EQ(HueToChannel(0.0, 1.0, 0.6), (2.0 / 3.0 - 0.6) * 6);
}

}  // namespace
}  // namespace flt
