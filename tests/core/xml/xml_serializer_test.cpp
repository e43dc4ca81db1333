/*
 * Feeds elements, attributes and text to the UTF-8 and UTF-16 serializers and compares the string
 * each one fills. A serializer gets its target string at construction, and the tests read that
 * string only after Flush. The expected strings show where escaping differs between text and
 * attribute values, and which characters vanish.
 */
#include "core/xml/xml_serializer.h"

#include <gtest/gtest.h>

#include <string>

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
    xml.Flush();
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
    xml.Flush();
    EXPECT_EQ(out, u"<t>abcd\U0001F600</t>");
}

TEST(XmlSerializer, JoinsNamePiecesAndAppendsFinishedContent) {
    std::string inner;
    CXmlSerializerUtf8 child(inner);
    child.StartElement(u"w", u"t");
    child.Text(u"x");
    child.EndElement(u"w", u"t");
    // inner has to be complete before Append takes it. Append adds the finished markup without
    // escaping it again.
    child.Flush();

    std::string out;
    CXmlSerializerUtf8 xml(out);
    xml.StartElement(u"w", u"r");
    xml.Attribute(u"xmlns", u"w", u"urn:w");
    // An empty prefix leaves out the colon as well, which gives plain id here and br below.
    xml.Attribute(u"", u"id", u"1");
    xml.Append(inner);
    xml.EndElement(u"w", u"r");
    xml.StartElement(u"", u"br");
    xml.EndElement(u"", u"br");
    xml.Flush();
    EXPECT_EQ(out, "<w:r xmlns:w=\"urn:w\" id=\"1\"><w:t>x</w:t></w:r><br/>");
}

// Plain ASCII is copied in runs; every case puts a unit that needs care at a run's edge, and
// one run outgrows the serialiser's block.
TEST(XmlSerializer, KeepsEscapesAndDropsAtTheEdgesOfPlainRuns) {
    const std::u16string longRun(600, u'a');
    std::u16string loneLow = u"x?y";
    loneLow[1] = char16_t{0xDC00};
    struct Case {
        std::u16string text;
        std::string asText;
        std::string asAttribute;
    };
    // Text keeps tab, newline and quote as they are, while attribute values escape all three. A
    // carriage return is escaped in both, because XML readers turn a raw one into a newline.
    const Case cases[] = {
        {u"", "", ""},
        {u"&start", "&amp;start", "&amp;start"},
        {u"end>", "end&gt;", "end&gt;"},
        {u"a\tb\nc\rd\"e", "a\tb\nc&#13;d\"e", "a&#9;b&#10;c&#13;d&quot;e"},
        {u"\u00e9t\u00e9\U0001F600!", "\xC3\xA9t\xC3\xA9\xF0\x9F\x98\x80!", "\xC3\xA9t\xC3\xA9\xF0\x9F\x98\x80!"},
        {loneLow, "xy", "xy"},
        {u"\u0001\u001Fz\uFFFF", "z", "z"},
        {longRun + u"<" + longRun, std::string(600, 'a') + "&lt;" + std::string(600, 'a'),
         std::string(600, 'a') + "&lt;" + std::string(600, 'a')},
    };
    for (const Case& c : cases) {
        std::string text;
        CXmlSerializerUtf8 textXml(text);
        textXml.StartElement(u"t");
        // Even an empty Text call ends the start tag, so the first row gives a start and an end
        // tag rather than a self-closed element.
        textXml.Text(c.text);
        textXml.EndElement(u"t");
        textXml.Flush();
        EXPECT_EQ(text, "<t>" + c.asText + "</t>");

        std::string attribute;
        CXmlSerializerUtf8 attributeXml(attribute);
        attributeXml.StartElement(u"t");
        attributeXml.Attribute(u"v", c.text);
        attributeXml.EndElement(u"t");
        attributeXml.Flush();
        EXPECT_EQ(attribute, "<t v=\"" + c.asAttribute + "\"/>");
    }
}

}  // namespace
}  // namespace flt::xml
