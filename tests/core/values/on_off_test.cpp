/*
 * Compares two readings of boolean text: both know 1, 0, true and false, but only the on/off
 * reading also takes on and off. Matching is case-sensitive.
 */
#include "core/values/on_off.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"

namespace flt {
namespace {

using test::CaseText;

TEST(OnOff, TheTwoVocabulariesDifferInOnAndOff) {
    struct Case {
        std::u16string_view text;
        std::optional<bool> onOff;
        std::optional<bool> xsd;
        std::u16string_view normalized;
    };
    const Case cases[] = {
        {u"1", true, true, u"1"},
        {u"true", true, true, u"true"},
        {u"on", true, std::nullopt, u"true"},
        {u"0", false, false, u"0"},
        {u"false", false, false, u"false"},
        {u"off", false, std::nullopt, u"false"},
        {u"True", std::nullopt, std::nullopt, u"True"},
        {u"yes", std::nullopt, std::nullopt, u"yes"},
        {u"", std::nullopt, std::nullopt, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseOnOff(c.text), c.onOff) << CaseText(c.text);
        EXPECT_EQ(ParseXsdBoolean(c.text), c.xsd) << CaseText(c.text);
        EXPECT_EQ(IsXsdBoolean(c.text), c.xsd.has_value()) << CaseText(c.text);
        // NormalizeOnOff works in place and so needs a copy. It rewrites only on and off, to true
        // and false; 1 and 0 stay as they are yet still count as recognised, and unknown text is
        // left untouched.
        std::u16string text(c.text);
        EXPECT_EQ(NormalizeOnOff(text), c.onOff.has_value()) << CaseText(c.text);
        EXPECT_EQ(text, c.normalized) << CaseText(c.text);
    }
}

}  // namespace
}  // namespace flt
