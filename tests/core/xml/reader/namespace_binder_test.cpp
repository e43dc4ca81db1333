// The engine reads parts without the reader's namespace processing and binds prefixes itself: it
// must refuse exactly the parts that a namespace-aware reader refuses, and bind names as one would.
#include "core/xml/reader/namespace_binder.h"

#include <expat.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "reader_test_support.h"

namespace flt::xml {
namespace {

using test::CProbeReader;
using vocab::Element;
using vocab::Namespace;

// The error code the engine must give for each refused row; any other code fails the test.
constexpr int32_t NOT_WELL_FORMED = 2;
constexpr const char16_t* W_URI = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";

struct CVerdictCase {
    const char* name;
    std::string_view xml;
    bool refused;
};

void PrintTo(const CVerdictCase& row, std::ostream* out) { *out << row.name; }

// The reference verdict comes from expat with its own namespace processing switched on. U+FFFF
// separates URI and local name because XML does not allow that character in a document, so it
// cannot clash with either.
bool NamespaceAwareReaderRefuses(std::string_view xml) {
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, u'\uFFFF'),
                                                                         &XML_ParserFree);
    // XML_TRUE marks this as the last piece of input, so an unfinished document counts as refused
    // too.
    return XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK;
}

// Gives 0 when the part reads to its end. The probe does nothing, so the code depends on the
// engine alone and not on what a handler asks for.
int32_t EngineCode(std::string_view xml) {
    CSaxEngine engine;
    CProbeReader reader(engine, [](CSaxEngine&) {});
    try {
        reader.Parse(xml);
        return 0;
    } catch (const err::CError& error) {
        return error.Code();
    }
}

class NamespaceBinderVerdict : public ::testing::TestWithParam<CVerdictCase> {};

TEST_P(NamespaceBinderVerdict, RefusesWhatANamespaceAwareReaderRefuses) {
    // Checks the row against expat first and stops there on a mismatch, so a mistake in the table
    // is not reported as a fault of the engine.
    ASSERT_EQ(NamespaceAwareReaderRefuses(GetParam().xml), GetParam().refused) << "the table is wrong";
    EXPECT_EQ(EngineCode(GetParam().xml), GetParam().refused ? NOT_WELL_FORMED : 0);
}

// Duplicate attributes are judged by URI and local name, not by prefix. With a and c both bound to
// u, a:b and c:b are the same name and the part is refused. In SamePrefixesRebound the inner
// element binds a to v and b to u, so a:q and b:q differ; comparing with the outer binding of a
// would refuse it wrongly. The rows named AfterColon use characters that may continue a name but
// not begin one: the local part has to be a valid name by itself.
const CVerdictCase VERDICT_CASES[] = {
    {"PrefixedElement", "<a:b xmlns:a='u'/>", false},
    {"DeclaredAfterUseOnTheSameElement", "<x a:b='1' xmlns:a='u'/>", false},
    {"InnerDeclarationOfTheSamePrefix", "<x xmlns:a='u'><y xmlns:a='v'/><a:z/></x>", false},
    {"XmlPrefixWithoutDeclaration", "<x xml:space='preserve'><xml:y/></x>", false},
    {"XmlPrefixDeclaredAsItIs", "<x xmlns:xml='http://www.w3.org/XML/1998/namespace' xml:lang='en'/>", false},
    {"DefaultNamespaceUndeclared", "<x xmlns='u'><y xmlns=''/></x>", false},
    {"LocalNameBeyondAscii", "<a:\xc3\xa9 xmlns:a='u'/>", false},
    {"AttributeCalledLikeAPrefix", "<x xmlnsa='1' a:xmlns='2' xmlns:a='u'/>", false},
    {"OneUriTwoPrefixesOtherLocalNames", "<x xmlns:a='u' xmlns:b='u' a:p='1' b:q='2'/>", false},
    {"OneLocalNameInTwoNamespaces", "<x xmlns:a='u' xmlns:b='v' a:p='1' b:p='2' p='3'/>", false},
    {"SamePrefixesRebound", "<x xmlns:a='u'><y xmlns:a='v' xmlns:b='u' a:q='1' b:q='2'/></x>", false},
    {"ProcessingInstruction", "<?target data?><x/>", false},
    {"UndeclaredElementPrefix", "<a:b/>", true},
    {"UndeclaredAttributePrefix", "<x a:b='1'/>", true},
    {"PrefixOutOfScope", "<x><y xmlns:a='u'/><a:z/></x>", true},
    {"XmlnsAsElementPrefix", "<xmlns:x/>", true},
    {"TwoColons", "<a:b:c xmlns:a='u'/>", true},
    {"ColonFirst", "<:a/>", true},
    {"ColonLast", "<a: xmlns:a='u'/>", true},
    {"DigitAfterColon", "<a:1b xmlns:a='u'/>", true},
    {"HyphenAfterColon", "<x a:-b='1' xmlns:a='u'/>", true},
    {"MiddleDotAfterColon", "<a:\xc2\xb7 xmlns:a='u'/>", true},
    {"CombiningMarkAfterColon", "<a:\xcc\x80 xmlns:a='u'/>", true},
    {"ArabicDigitAfterColon", "<a:\xd9\xa3 xmlns:a='u'/>", true},
    {"DeclarationWithTwoColons", "<x xmlns:a:b='u'/>", true},
    {"PrefixUndeclared", "<x xmlns:a=''/>", true},
    {"XmlPrefixElsewhere", "<x xmlns:xml='u'/>", true},
    {"XmlnsPrefixDeclared", "<x xmlns:xmlns='u'/>", true},
    {"XmlUriForAnotherPrefix", "<x xmlns:a='http://www.w3.org/XML/1998/namespace'/>", true},
    {"XmlnsUriForAPrefix", "<x xmlns:a='http://www.w3.org/2000/xmlns/'/>", true},
    {"XmlnsUriAsDefault", "<x xmlns='http://www.w3.org/2000/xmlns/'/>", true},
    {"XmlUriAsDefault", "<x xmlns='http://www.w3.org/XML/1998/namespace'/>", true},
    {"OneUriTwoPrefixesOneLocalName", "<x a:b='1' c:b='2' xmlns:a='u' xmlns:c='u'/>", true},
    {"OuterAndInnerPrefixesOfOneUri", "<x xmlns:a='u'><y xmlns:b='u' a:q='1' b:q='2'/></x>", true},
    {"ColonInProcessingInstruction", "<x><?a:b c?></x>", true},
    {"ColonInProcessingInstructionBeforeRoot", "<?a:b?><x/>", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, NamespaceBinderVerdict, ::testing::ValuesIn(VERDICT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// An unprefixed element takes the default namespace in force, an unprefixed attribute none.
TEST(NamespaceBinder, BindsNamesToTheDeclarationsInForce) {
    // One scope serves all three Bind calls below and nothing is taken out of it between them, so
    // each call sees the declarations of the earlier ones, like nested elements. The binder's
    // results describe the latest call only.
    CNamespaceScope scope;
    CNamespaceBinder binder;
    // Names and values alternate in one flat array closed by a null pointer, the layout that expat
    // hands to a start-element handler.
    const char16_t* rootAttributes[] = {u"xmlns", u"u:default", u"xmlns:w", W_URI, u"w:val", u"1", u"id", u"2",
                                        nullptr};
    ASSERT_TRUE(binder.Bind(u"document", rootAttributes, scope));
    EXPECT_EQ(binder.Element().uri, u"u:default");
    // The URI is kept although the vocabulary does not know it. A foreign namespace is unknown;
    // having no namespace is none.
    EXPECT_EQ(binder.Element().ns, Namespace::unknown);
    // Four pairs go in and the two declarations are filtered out, leaving w:val and id in document
    // order.
    ASSERT_EQ(binder.Attributes().size(), 2u);
    EXPECT_EQ(binder.Attributes()[0].name.ns, Namespace::w);
    EXPECT_EQ(binder.Attributes()[0].name.name.local, u"val");
    EXPECT_EQ(binder.Attributes()[1].name.ns, Namespace::none);
    EXPECT_EQ(binder.Attributes()[1].name.uri, u"");

    // The empty xmlns switches off the default namespace from here on, while w still resolves
    // through the declaration on the root. The xml prefix needs no declaration.
    const char16_t* childAttributes[] = {u"xmlns", u"", u"xml:space", u"preserve", nullptr};
    ASSERT_TRUE(binder.Bind(u"w:t", childAttributes, scope));
    EXPECT_EQ(binder.Element().ns, Namespace::w);
    ASSERT_EQ(binder.Attributes().size(), 1u);
    EXPECT_EQ(binder.Attributes()[0].name.ns, Namespace::xml);
    // Adding 2 skips the xmlns pair, so this call declares nothing itself. The unprefixed t still
    // gets no namespace, because the empty default from the previous call hides u:default.
    ASSERT_TRUE(binder.Bind(u"t", childAttributes + 2, scope));
    EXPECT_EQ(binder.Element().ns, Namespace::none);
    EXPECT_EQ(binder.Element().uri, u"");
}

}  // namespace
}  // namespace flt::xml
