#include "core/values/mappers.h"

#include <gtest/gtest.h>

namespace flt {
namespace {

using vocab::Border;
using vocab::ContentType;

TEST(Mappers, LineStylesCountEighthsArtBordersPoints) {
    const Border lines[] = {Border::single, Border::double_, Border::dashed, Border::thick,
                            Border::thinThickThinMediumGap, Border::threeDEngrave, Border::triple, Border::wave,
                            Border::inset, Border::outset, Border::dashDotStroked};
    for (const Border style : lines) EXPECT_TRUE(IsLineBorderStyle(style)) << vocab::NameOf(style).size();
    const Border art[] = {Border::apples, Border::custom, Border::doubleD, Border::nil, Border::none,
                          Border::sun, Border::tornPaper, Border::waveline, Border::zigZagStitch};
    for (const Border style : art) EXPECT_FALSE(IsLineBorderStyle(style)) << vocab::NameOf(style).size();
    EXPECT_FALSE(IsLineBorderStyle(Border::unknown));
}

TEST(Mappers, TwipsToEighthPoints) {
    struct Case {
        int32_t twips;
        uint8_t eighths;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {20, 8}, {637, 255}, {1000, 255},
                          {-5, 0}, {std::numeric_limits<int32_t>::max(), 255}};
    for (const Case& c : cases) EXPECT_EQ(TwipsToEighthPoints(c.twips), c.eighths) << c.twips;
}

TEST(Mappers, ImageContentTypesFold) {
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageDotPng), ContentType::imagePng);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageBmp), ContentType::imageXBmp);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageXMsBmp), ContentType::imageXBmp);
    EXPECT_EQ(NormalizeImageContentType(ContentType::imageJpeg), ContentType::imageJpeg);
    EXPECT_EQ(FindPresetDash(u"sysDashDot"), vocab::PresetLineDash::sysDashDot);
    EXPECT_EQ(FindPresetDash(u"Dash"), vocab::PresetLineDash::unknown);
}

}  // namespace
}  // namespace flt
