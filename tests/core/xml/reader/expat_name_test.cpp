// Qualified names as the reader hands them over, split into prefix and local name; a colon
// anywhere but once between two names leaves no qualified name.
#include "core/xml/reader/expat_name.h"

#include <gtest/gtest.h>

#include <string>

namespace flt::xml {
namespace {

TEST(ExpatName, SplitsPrefixAndLocalName) {
    const struct {
        const char* what;
        std::u16string raw;
        std::u16string prefix;
        std::u16string local;
    } cases[] = {
        {"local name alone", u"val", u"", u"val"},
        {"prefixed", u"w:val", u"w", u"val"},
        {"long prefix", u"w14:paraId", u"w14", u"paraId"},
        {"one unit on either side", u"a:b", u"a", u"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQualifiedName name;
        ASSERT_TRUE(SplitQualifiedName(c.raw.c_str(), name));
        EXPECT_EQ(name.prefix, c.prefix);
        EXPECT_EQ(name.local, c.local);
        EXPECT_EQ(name.qualified, c.raw);
    }
}

TEST(ExpatName, RefusesColonsThatNamespacesDoNotAllow) {
    for (const std::u16string raw : {u":val", u"w:", u"a:b:c", u"a::b", u":"}) {
        SCOPED_TRACE(std::string(raw.begin(), raw.end()));
        CQualifiedName name;
        EXPECT_FALSE(SplitQualifiedName(raw.c_str(), name));
    }
}

}  // namespace
}  // namespace flt::xml
