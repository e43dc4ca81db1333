/*
 * Pins how percentages and angles are read. A text with a percent sign is scaled to thousandths of
 * a percent, while a bare number, accepted only with numberOrPercent, is taken as being in that
 * unit already. The ranged parsers then put limits on the same scaled value.
 */
#include "core/values/percent.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

TEST(Percent, ParsePercentageReadsBothForms) {
    struct Case {
        std::u16string_view text;
        std::optional<int32_t> percentOnly;
        std::optional<int32_t> numberOrPercent;
    };
    // So 50% gives 50000 but a bare 50 stays 50. The scaled value must fit int32_t: 2147483% gives
    // 2147483000, just inside. A digit is needed on both sides of the point, and a plus sign is
    // refused.
    const Case cases[] = {
        {u"50%", 50000, 50000},
        {u"12.5%", 12500, 12500},
        {u"-5%", -5000, -5000},
        {u"0.0005%", 1, 1},    // half a thousandth rounds away from zero
        {u"-0.0005%", -1, -1},
        {u"33.3333333333333%", 33333, 33333},  // digits after the ninth are ignored
        {u"50", std::nullopt, 50},
        {u"50000", std::nullopt, 50000},
        {u"50%x", std::nullopt, std::nullopt},
        {u"5.%", std::nullopt, std::nullopt},
        {u".5%", std::nullopt, std::nullopt},
        {u"%", std::nullopt, std::nullopt},
        {u"+5%", std::nullopt, std::nullopt},
        {u"2147483%", 2147483000, 2147483000},
        {u"2147484%", std::nullopt, std::nullopt},  // the x 1000 product leaves 32 bits
        {u"4294967296%", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePercentage(c.text, PercentForm::percentOnly), c.percentOnly) << CaseText(c.text);
        EXPECT_EQ(ParsePercentage(c.text, PercentForm::numberOrPercent), c.numberOrPercent) << CaseText(c.text);
    }
}

TEST(Percent, RangedParsersRefuseWhatLiesOutside) {
    struct Case {
        std::optional<int32_t> (*parse)(std::u16string_view, PercentForm);
        std::u16string_view text;
        std::optional<int32_t> expected;
    };
    // The limits are inclusive and apply after scaling: -100.001% becomes -100001 and is refused,
    // as is the bare 100001. ParsePositivePercentage has only the lower limit 0, so 250% passes.
    const Case cases[] = {
        {ParsePositivePercentage, u"250%", 250000},
        {ParsePositivePercentage, u"-1", std::nullopt},
        {ParsePositiveFixedPercentage, u"100%", 100000},
        {ParsePositiveFixedPercentage, u"100001", std::nullopt},
        {ParsePositiveFixedPercentage, u"-1%", std::nullopt},
        {ParseFixedPercentage, u"-100%", -100000},
        {ParseFixedPercentage, u"-100.001%", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.parse(c.text, PercentForm::numberOrPercent), c.expected) << CaseText(c.text);
    }
}

TEST(Percent, FixedAngleSpansOneTurn) {
    // Both ends belong to the range: 0 and the full turn of 21600000 are each accepted, and the
    // full turn is not reduced to 0.
    EXPECT_EQ(ParsePositiveFixedAngle(u"0"), 0);
    EXPECT_EQ(ParsePositiveFixedAngle(u"21600000"), 21600000);
    EXPECT_EQ(ParsePositiveFixedAngle(u"21600001"), std::nullopt);
    EXPECT_EQ(ParsePositiveFixedAngle(u"-1"), std::nullopt);
}

}  // namespace
}  // namespace flt
