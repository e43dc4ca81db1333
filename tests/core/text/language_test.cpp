#include "core/text/language.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(Language, TagsGiveTheirLocaleIdentifiers) {
    const struct {
        const char16_t* tag;
        Lcid lcid;
    } cases[] = {
        {u"en-US", 0x0409}, {u"EN-us", 0x0409}, {u"de-DE", 0x0407}, {u"fr-CA", 0x0C0C},
        {u"zh-TW", 0x0404}, {u"he-IL", 0x040D}, {u"sr-Latn-RS", 0x241A},
        {u"en", 0x0409},  // a bare language is its most likely region
        {u"de", 0x0407},  {u"", 0},           {u"not a tag", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageTagToLcid(c.tag), c.lcid) << Narrow(c.tag);
}

TEST(Language, IdentifiersGiveTheirTags) {
    const struct {
        Lcid lcid;
        const char* tag;
    } cases[] = {
        {0x0409, "en-US"}, {0x10407, "de-DE"},  // the sort variant is dropped
        {0x0804, "zh-CN"}, {0x0404, "zh-TW"}, {0x241A, "sr-Latn-RS"}, {0x0C0C, "fr-CA"},
    };
    for (const auto& c : cases) {
        std::u16string tag = u"stale";
        ASSERT_TRUE(LcidToLanguageTag(c.lcid, tag)) << std::hex << c.lcid;
        EXPECT_EQ(Narrow(tag), c.tag);
    }
    std::u16string tag = u"stale";
    EXPECT_FALSE(LcidToLanguageTag(0x1234, tag));  // no locale has that identifier
    EXPECT_TRUE(tag.empty());
}

}  // namespace
}  // namespace flt
