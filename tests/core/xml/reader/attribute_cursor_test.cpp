/*
 * Feeds small XML literals to CSaxEngine and checks what a handler can read from the attributes of
 * the current element: the forward-only cursor, prefix lookup and the typed value readers. In each
 * test CProbeReader calls a lambda for the elements as they are parsed, the lambda pushes what it
 * reads into a vector, and the expectations compare that vector once Parse has returned. The
 * cursor position lives in the engine, so the order of calls inside a lambda decides what the
 * later calls still find.
 */
#include "core/xml/reader/attribute_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "reader_test_support.h"

namespace flt::xml {
namespace {

using test::CProbeReader;
using vocab::Attribute;
using vocab::Element;
using vocab::MakeNameKey;
using vocab::Namespace;
using vocab::XmlNameKey;

using CAttributeList = std::vector<std::pair<XmlNameKey, std::u16string>>;

// Runs the cursor to its end, so a second call on the same element gives an empty list. The values
// become strings of their own because the list is compared only after parsing has finished.
CAttributeList ReadAll(CSaxEngine& xml) {
    CAttributeList list;
    while (xml.NextAttribute()) list.emplace_back(xml.AttributeKey(), xml.AttributeValue());
    return list;
}

TEST(AttributeCursor, HidesDeclarationsAndForeignAttributesAndReadsOnce) {
    CSaxEngine xml;
    std::vector<CAttributeList> firstLoops;
    std::vector<CAttributeList> secondLoops;
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        firstLoops.push_back(ReadAll(engine));
        secondLoops.push_back(ReadAll(engine));
    });
    reader.Parse(
        "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
        " xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006' mc:Ignorable='w14' w:foo='1'>"
        "<c:chart xmlns:c='http://schemas.openxmlformats.org/drawingml/2006/chart'"
        " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
        " r:id='rId5' x:y='z' xmlns:x='urn:vendor' type='t&amp;u'/></w:document>");
    // The xmlns declarations, mc:Ignorable and x:y are absent; x is bound to urn:vendor only after
    // its use, on the same element. w:foo stays because its namespace is known although its name
    // is not. The unprefixed type is keyed with the namespace of its element, chart, and its value
    // arrives with the entity already resolved.
    const CAttributeList expected[] = {
        {{MakeNameKey(Namespace::w, Attribute::unknown), u"1"}},
        {{MakeNameKey(Namespace::r, Attribute::id), u"rId5"}, {MakeNameKey(Namespace::chart, Attribute::type), u"t&u"}},
    };
    EXPECT_EQ(firstLoops, std::vector<CAttributeList>(std::begin(expected), std::end(expected)));
    // Two empty lists, one for each element: the first loop had used up the cursor.
    EXPECT_EQ(secondLoops, std::vector<CAttributeList>(2));
}

TEST(AttributeCursor, FindAttributeMovesForwardOnly) {
    CSaxEngine xml;
    std::vector<std::u16string> found;
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        // The document order is w, h, orient. Looking for h steps over w, orient still lies ahead,
        // and the final search for w runs off the end and gives "-".
        for (Attribute name : {Attribute::h, Attribute::orient, Attribute::w}) {
            found.push_back(engine.FindAttribute(name) ? std::u16string(engine.AttributeValue()) : u"-");
        }
    });
    reader.Parse("<pgSz w='1' h='2' orient='landscape'/>");
    EXPECT_EQ(found, (std::vector<std::u16string>{u"2", u"landscape", u"-"}));
}

// Declarations are filed for every element, the root included, whether or not its handler
// reads attributes; an inner declaration hides an outer one until its element ends.
TEST(AttributeCursor, PrefixesResolveInTheDeclarationsInForce) {
    CSaxEngine xml;
    std::vector<std::pair<Namespace, Namespace>> seen;  // prefixes p and q at each element
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        seen.emplace_back(engine.FindPrefixNamespace(u"p"), engine.FindPrefixNamespace(u"q"));
    });
    reader.Parse(
        "<p:body xmlns:p='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
        "<q:r xmlns:p='urn:vendor:other' xmlns:q='http://purl.org/dc/terms/'/><p:t/></p:body>");
    // On q:r the prefix p is bound to a URI outside the vocabulary, so it reads as unknown, just
    // as the undeclared q does on p:body. On p:t the outer p is back in force and q is gone.
    const std::vector<std::pair<Namespace, Namespace>> expected = {
        {Namespace::w, Namespace::unknown},
        {Namespace::unknown, Namespace::dcterms},
        {Namespace::w, Namespace::unknown},
    };
    EXPECT_EQ(seen, expected);
}

TEST(AttributeCursor, ValuePrefixesResolveToTheirNamespace) {
    CSaxEngine xml;
    std::vector<std::pair<Namespace, std::u16string>> seen;
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        while (engine.NextAttribute()) {
            const CPrefixedValue value = engine.ResolveValuePrefix();
            seen.emplace_back(value.ns, value.local);
        }
    });
    reader.Parse(
        "<created xmlns:dcterms='http://purl.org/dc/terms/' a='dcterms:W3CDTF' b='nope:x' c='plain' d=':x'/>");
    // An undeclared prefix is still cut off, so 'nope:x' leaves x. With nothing before the colon
    // there is no prefix to cut, and ':x' stays whole.
    const std::vector<std::pair<Namespace, std::u16string>> expected = {
        {Namespace::dcterms, u"W3CDTF"}, {Namespace::unknown, u"x"}, {Namespace::unknown, u"plain"},
        {Namespace::unknown, u":x"}};
    EXPECT_EQ(seen, expected);
}

TEST(AttributeCursor, EnumValReadsValFromItsList) {
    CSaxEngine xml;
    std::vector<vocab::Jc> seen;
    CProbeReader reader(xml, [&](CSaxEngine& engine) { seen.push_back(engine.EnumVal<vocab::Jc>()); });
    reader.Parse("<p><jc val='center'/><jc other='center'/><jc val='middle'/><jc val='Center'/></p>");
    // The first entry comes from p, which the probe visits too and which has no val. The other
    // unknowns are a missing val, a word outside the list, and a spelling that differs only in
    // case.
    const std::vector<vocab::Jc> expected = {vocab::Jc::unknown, vocab::Jc::center, vocab::Jc::unknown,
                                             vocab::Jc::unknown, vocab::Jc::unknown};
    EXPECT_EQ(seen, expected);
}

// A val of another namespace is passed over where the reader asks for the element's own or
// WordprocessingML's.
TEST(AttributeCursor, EnumWordValPassesOverOtherNamespaces) {
    CSaxEngine xml;
    std::vector<vocab::Jc> seen;
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        if (engine.CurrentElement() == Element::jc) seen.push_back(engine.EnumWordVal<vocab::Jc>());
    });
    reader.Parse(
        "<w:p xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
        " xmlns:s='http://purl.oclc.org/ooxml/wordprocessingml/main'"
        " xmlns:w14='http://schemas.microsoft.com/office/word/2010/wordml'>"
        "<w:jc w14:val='right' w:val='center'/><w:jc w14:val='right'/><w:jc s:val='both'/><w:jc val='left'/>"
        "<w14:jc val='end'/></w:p>");
    // In the first jc the cursor passes w14:val and takes w:val; in the second nothing is left
    // after w14:val. The strict s:val counts as WordprocessingML, and an unprefixed val belongs to
    // its element, which is why w14:jc gives end.
    const std::vector<vocab::Jc> expected = {vocab::Jc::center, vocab::Jc::unknown, vocab::Jc::both, vocab::Jc::left,
                                             vocab::Jc::end};
    EXPECT_EQ(seen, expected);
}

enum class Reader { valInt, valOnOff, valColor };

struct CValueCase {
    const char* name;
    Reader reader;
    std::string_view element;
    std::optional<int64_t> expected;  // nullopt: the reader found nothing to read
};

// Found by argument-dependent lookup, so it has to stay in the namespace of CValueCase; otherwise
// GoogleTest falls back to a dump of the bytes in its messages.
void PrintTo(const CValueCase& row, std::ostream* out) { *out << row.name; }

// Widens the results of three readers to one type so that a single table can hold them. An on/off
// value becomes 1 or 0 and therefore never nullopt.
std::optional<int64_t> Read(CSaxEngine& xml, Reader reader) {
    // No input in the table contains -7, so seeing it means that val was present but did not
    // parse; a missing val shows up as nullopt instead.
    constexpr int32_t FALLBACK = -7;
    switch (reader) {
    case Reader::valInt: return xml.ReadValInt(FALLBACK);
    case Reader::valOnOff: return xml.ReadValOnOff() ? 1 : 0;
    case Reader::valColor: return xml.ReadValColor();
    }
    return std::nullopt;
}

class AttributeValueReaders : public ::testing::TestWithParam<CValueCase> {};

TEST_P(AttributeValueReaders, ReadTheirElementsValues) {
    CSaxEngine xml;
    std::vector<std::optional<int64_t>> seen;
    CProbeReader reader(xml, [&](CSaxEngine& engine) {
        // The root is at depth 1, so only the element under test is read and w:root adds no entry.
        if (engine.Depth() == 2) seen.push_back(Read(engine, GetParam().reader));
    });
    reader.Parse("<w:root xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
                 " xmlns:s='http://purl.oclc.org/ooxml/wordprocessingml/main'>" +
                 std::string(GetParam().element) + "</w:root>");
    // The braces build a vector of exactly one entry, so this also checks that the reader ran
    // once, even where the expected entry is nullopt.
    EXPECT_EQ(seen, std::vector<std::optional<int64_t>>{GetParam().expected});
}

// 2147483648 is one more than int32_t can hold, which makes it the smallest positive number that
// needs the fallback. For the colour FF8000, red FF moves to the lowest byte, green 80 stays in
// the middle and blue 00 goes on top, giving 0x0080FF. An on/off element is on unless its val
// clearly says otherwise, so both a missing val and 'nope' give 1.
const CValueCase VALUE_CASES[] = {
    {"IntOfVal", Reader::valInt, "<w:sz w:other='1' w:val='-24'/>", -24},
    {"IntNotParsedGivesTheFallback", Reader::valInt, "<w:sz w:val='2147483648'/>", -7},
    {"IntWithoutVal", Reader::valInt, "<w:sz w:other='3'/>", std::nullopt},
    {"OnOffWithoutValIsOn", Reader::valOnOff, "<w:b/>", 1},
    {"OnOffFalse", Reader::valOnOff, "<w:b w:val='false'/>", 0},
    {"OnOffOff", Reader::valOnOff, "<s:b s:val='off'/>", 0},
    {"OnOffUnparsableIsOn", Reader::valOnOff, "<w:b w:val='nope'/>", 1},
    {"ColorInHostOrder", Reader::valColor, "<w:color w:val='FF8000' w:themeColor='accent1'/>", 0x0080FF},
    {"ColorAutoIsNoColor", Reader::valColor, "<w:color w:val='auto'/>", std::nullopt},
    {"ColorTooShort", Reader::valColor, "<w:color w:val='FF80'/>", std::nullopt},
};

// GoogleTest builds the test names from these strings, so each row needs a unique name of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AttributeValueReaders, ::testing::ValuesIn(VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flt::xml
