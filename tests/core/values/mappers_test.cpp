/*
 * Checks the small conversions between document vocabulary and other values: border styles and
 * widths, image content types, dash names and language identifiers. They are independent of each
 * other and share no state. The cases show what each one does with input it has no mapping for: a
 * sentinel, nullopt, the nearest limit or the value unchanged.
 */
#include "core/values/mappers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace flt {
namespace {

using vocab::Border;
using vocab::ContentType;

TEST(Mappers, LineStylesCountEighthsArtBordersPoints) {
    const Border lines[] = {Border::single, Border::double_, Border::dashed, Border::thick,
                            Border::thinThickThinMediumGap, Border::threeDEngrave, Border::triple, Border::wave,
                            Border::inset, Border::outset, Border::dashDotStroked};
    for (const Border style : lines) EXPECT_TRUE(IsLineBorderStyle(style)) << vocab::NameOf(style).size();
    // Border::nil and Border::none fall on this side too, so a false answer does not by itself
    // mean that there is an art border.
    const Border art[] = {Border::apples, Border::custom, Border::doubleD, Border::nil, Border::none,
                          Border::sun, Border::tornPaper, Border::waveline, Border::zigZagStitch};
    for (const Border style : art) EXPECT_FALSE(IsLineBorderStyle(style)) << vocab::NameOf(style).size();
    EXPECT_FALSE(IsLineBorderStyle(Border::unknown));
}

TEST(Mappers, TwipsToEighthPoints) {
    struct Case {
        int64_t twips;
        uint8_t eighths;
    };
    // Export passes unsigned widths: the largest of those must stay the widest border, not wrap.
    const Case cases[] = {{0, 0},     {1, 1},     {2, 1},     {3, 1},      {4, 2},
                          {20, 8},    {636, 254}, {637, 255}, {700, 255},  {1000, 255},
                          {-5, 0},    {std::numeric_limits<int32_t>::max(), 255},
                          {std::numeric_limits<uint32_t>::max(), 255}};
    for (const Case& c : cases) EXPECT_EQ(TwipsToEighthPoints(c.twips), c.eighths) << c.twips;
}

TEST(Mappers, ImageContentTypesFold) {
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageDotPng), ContentType::imagePng);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageBmp), ContentType::imageXBmp);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageXMsBmp), ContentType::imageXBmp);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageJpeg), ContentType::imageJpeg);
    EXPECT_EQ(FindPresetDash(u"sysDashDot"), vocab::PresetLineDash::sysDashDot);
    // Dash names are matched with their case, so the capital letter is enough to miss.
    EXPECT_EQ(FindPresetDash(u"Dash"), vocab::PresetLineDash::unknown);
}

TEST(Mappers, LanguageIdentifiersFromHexNumbersAndTags) {
    struct Case {
        std::u16string_view text;
        std::optional<uint32_t> lcid;
    };
    const Case cases[] = {
        {u"0409", 0x0409},  // four hexadecimal digits come first
        {u"de-DE", 0x0407},
        {u"ja-JP", 0x0411},
        {u"0000", std::nullopt},  // zero is no language
        {u"", std::nullopt},
        {u"zz-Nowhere", std::nullopt},
    };
    // Copying unit by unit into a narrow string serves the failure message only and suits these
    // ASCII texts.
    for (const Case& c : cases) EXPECT_EQ(ParseLangId(c.text), c.lcid) << std::string(c.text.begin(), c.text.end());
}

}  // namespace
}  // namespace flt
