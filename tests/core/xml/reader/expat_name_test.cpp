// Names as the reader hands them over, split into URI, local name and prefix: the terminated
// string and its view give the same parts.
#include "core/xml/reader/expat_name.h"

#include <gtest/gtest.h>

#include <string>

namespace flt::xml {
namespace {

TEST(ExpatName, SplitsUriLocalNameAndPrefix) {
    const std::u16string sep(1, NAME_SEPARATOR);
    const struct {
        const char* what;
        std::u16string raw;
        std::u16string uri;
        std::u16string local;
        std::u16string prefix;
    } cases[] = {
        {"bare local name", u"val", u"", u"val", u""},
        {"namespace without prefix", u"urn:x" + sep + u"p", u"urn:x", u"p", u""},
        {"namespace and prefix", u"urn:x" + sep + u"p" + sep + u"w", u"urn:x", u"p", u"w"},
        {"empty local name", u"urn:x" + sep, u"urn:x", u"", u""},
        {"a third separator stays in the prefix", u"u" + sep + u"l" + sep + u"a" + sep + u"b", u"u", u"l",
         u"a" + sep + u"b"},
        {"empty", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const CSplitName& name : {SplitName(c.raw.c_str()), SplitName(std::u16string_view(c.raw))}) {
            EXPECT_EQ(name.uri, c.uri);
            EXPECT_EQ(name.local, c.local);
            EXPECT_EQ(name.prefix, c.prefix);
        }
    }
}

}  // namespace
}  // namespace flt::xml
