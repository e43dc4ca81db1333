#include "core/xml/xml_serializer.h"

#include <gtest/gtest.h>

namespace flt::xml {
namespace {

TEST(XmlSerializer, WritesEmptyAndNestedElementsWithEscapes) {
    std::string out;
    CXmlSerializerUtf8 xml(out);
    xml.StartElement(u"w:p");
    xml.Attribute(u"w:val", u"a\"<&>\n");
    xml.StartElement(u"w:t");
    xml.Text(u"x < y & \u00e9");
    xml.EndElement(u"w:t");
    xml.StartElement(u"w:br");
    xml.EndElement(u"w:br");
    xml.EndElement(u"w:p");
    EXPECT_EQ(out, "<w:p w:val=\"a&quot;&lt;&amp;&gt;&#10;\"><w:t>x &lt; y &amp; \xC3\xA9</w:t><w:br/></w:p>");
}

TEST(XmlSerializer, DropsWhatXmlForbids) {
    std::u16string bad = u"a\u0001b\uFFFEc?d\U0001F600";
    bad[5] = char16_t{0xD800};  // a lone high surrogate
    EXPECT_EQ(SanitizeXmlText(bad), u"abcd\U0001F600");
    std::u16string out;
    CXmlSerializerUtf16 xml(out);
    xml.StartElement(u"t");
    xml.Text(bad);
    xml.EndElement(u"t");
    EXPECT_EQ(out, u"<t>abcd\U0001F600</t>");
}

TEST(XmlSerializer, JoinsNamePiecesAndAppendsFinishedContent) {
    std::string inner;
    CXmlSerializerUtf8 child(inner);
    child.StartElement(u"w", u"t");
    child.Text(u"x");
    child.EndElement(u"w", u"t");

    std::string out;
    CXmlSerializerUtf8 xml(out);
    xml.StartElement(u"w", u"r");
    xml.Attribute(u"xmlns", u"w", u"urn:w");
    xml.Attribute(u"", u"id", u"1");
    xml.Append(inner);
    xml.EndElement(u"w", u"r");
    xml.StartElement(u"", u"br");
    xml.EndElement(u"", u"br");
    EXPECT_EQ(out, "<w:r xmlns:w=\"urn:w\" id=\"1\"><w:t>x</w:t></w:r><br/>");
}

}  // namespace
}  // namespace flt::xml
