#include "core/xml/writer/dom_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/xml/writer/xml_node.h"

namespace flt {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

constexpr char STORED_SHAPE[] =
    "<document xmlns:wp=\"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing\""
    " xmlns:a=\"http://purl.oclc.org/ooxml/drawingml/main\">\n"
    "  <wp:wsp>\n"
    "    <!-- a comment --><?pi data?>text between\n"
    "    <wp:cNvPr id=\"7\" name=\"Shape &amp; 1\" a:rot=\"5\" other=\"x\"/>\n"
    "    <wp:spPr><a:xfrm><a:off x=\"1\" y=\"-2\"/></a:xfrm></wp:spPr>\n"
    "    <q:wgp xmlns:q=\"urn:example\"/><unknownElement/>\n"
    "  </wp:wsp>\n"
    "</document>";

struct Child {
    Element element;
    Namespace ns;
    bool operator==(const Child&) const = default;
};

std::vector<Child> ChildrenOf(const CDomDocument& document, DomNode node) {
    std::vector<Child> children;
    CDomCursor cursor;
    cursor.OpenChildren(document, node);
    DomNode child{};
    Child name{};
    while (cursor.NextElement(child, name.element, name.ns)) children.push_back(name);
    return children;
}

DomNode FirstChild(const CDomDocument& document, DomNode node) {
    CDomCursor cursor;
    cursor.OpenChildren(document, node);
    DomNode child{};
    Element element{};
    Namespace ns{};
    EXPECT_TRUE(cursor.NextElement(child, element, ns));
    return child;
}

TEST(DomDocument, WalksChildElementsPastTextCommentsAndInstructions) {
    CDomDocument document;
    ASSERT_TRUE(document.LoadUtf8(STORED_SHAPE));
    const DomNode root = *document.DocumentElement();
    EXPECT_EQ(document.ElementOf(root), Element::document);
    EXPECT_EQ(document.NamespaceOf(root), Namespace::none);
    // The first child node of the root and of the shape is white space or text.
    const std::vector<Child> top = ChildrenOf(document, root);
    ASSERT_EQ(top, (std::vector<Child>{{Element::wsp, Namespace::s_wp}}));
    const std::vector<Child> expected = {{Element::cNvPr, Namespace::s_wp},
                                         {Element::spPr, Namespace::s_wp},
                                         {Element::wgp, Namespace::unknown},
                                         {Element::unknown, Namespace::none}};
    EXPECT_EQ(ChildrenOf(document, FirstChild(document, root)), expected);
}

TEST(DomDocument, AttributesComeWithTheirValuesAndWithoutDeclarations) {
    CDomDocument document;
    ASSERT_TRUE(document.LoadUtf8(STORED_SHAPE));
    const DomNode shape = FirstChild(document, *document.DocumentElement());
    CDomCursor cursor;
    cursor.OpenAttributes(document, FirstChild(document, shape));
    struct Seen {
        Attribute attribute;
        Namespace ns;
        std::u16string value;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    Attribute attribute{};
    Namespace ns{};
    std::u16string_view value;
    while (cursor.NextAttribute(attribute, ns, value)) seen.push_back({attribute, ns, std::u16string(value)});
    const std::vector<Seen> expected = {{Attribute::id, Namespace::none, u"7"},
                                        {Attribute::name, Namespace::none, u"Shape & 1"},
                                        {Attribute::rot, Namespace::s_a, u"5"},
                                        {Attribute::unknown, Namespace::none, u"x"}};
    EXPECT_EQ(seen, expected);

    cursor.OpenAttributes(document, *document.DocumentElement());
    EXPECT_FALSE(cursor.NextAttribute(attribute, ns, value)) << "xmlns declarations are not attributes";
}

TEST(DomDocument, RefusesDocumentTypesAndMalformedXml) {
    const char* refused[] = {
        "<!DOCTYPE document><document/>",
        "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><d v=\"&c;\"/>",
        "<document><wsp></document>",
        "<document/><second/>",
        "<document a=\"&undefined;\"/>",
        "",
    };
    for (const char* xml : refused) {
        CDomDocument document;
        ASSERT_TRUE(document.LoadUtf8("<earlier/>"));
        EXPECT_FALSE(document.LoadUtf8(xml)) << xml;
        EXPECT_FALSE(document.DocumentElement().has_value()) << "a failed load leaves nothing behind: " << xml;
    }
}

TEST(DomDocument, LoadsUtf16AndUtf8WithByteOrderMark) {
    CDomDocument document;
    // The declared encoding is that of the bytes the host stored, not of this text.
    ASSERT_TRUE(document.LoadUtf16(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><document>\u00e9<sdt/></document>"));
    EXPECT_EQ(ChildrenOf(document, *document.DocumentElement()), (std::vector<Child>{{Element::sdt, Namespace::none}}));
    ASSERT_TRUE(document.LoadUtf16(u"\uFEFF<document/>"));
    ASSERT_TRUE(document.LoadUtf8("\xEF\xBB\xBF<document/>"));
    EXPECT_EQ(document.ElementOf(*document.DocumentElement()), Element::document);
}

TEST(DomDocument, RecognisesTheUtf8ByteOrderMark) {
    const std::vector<uint8_t> with = {0xEF, 0xBB, 0xBF, '<'};
    const std::vector<uint8_t> bom = {0xEF, 0xBB, 0xBF};
    const std::vector<uint8_t> shortened = {0xEF, 0xBB};
    const std::vector<uint8_t> other = {0xEF, 0xBB, 0xBE};
    EXPECT_TRUE(HasUtf8Bom(with));
    EXPECT_TRUE(HasUtf8Bom(bom));
    EXPECT_FALSE(HasUtf8Bom(shortened));
    EXPECT_FALSE(HasUtf8Bom(other));
}

// What the writer makes, with characters XML forbids in its values, the reader takes back.
TEST(DomDocument, ReadsWhatTheWriterWrote) {
    CXmlDocument written;
    const Namespace declared[] = {Namespace::w};
    written.CreateDocumentElement(Element::document, Namespace::w, declared);
    CXmlNode* run = written.AddChild(Element::body)->AddChild(Element::r);
    run->SetAttributeNs(Attribute::val, Namespace::w, u"a\u0002<b>\"&\uFFFF\U0001F600");
    run->SetText(u"\u0007text");
    CDomDocument document;
    ASSERT_TRUE(document.LoadUtf8(written.SaveToStream()));
    const DomNode root = *document.DocumentElement();
    EXPECT_EQ(document.NamespaceOf(root), Namespace::w);
    const DomNode readRun = FirstChild(document, FirstChild(document, root));
    EXPECT_EQ(document.ElementOf(readRun), Element::r);
    CDomCursor cursor;
    cursor.OpenAttributes(document, readRun);
    Attribute attribute{};
    Namespace ns{};
    std::u16string_view value;
    ASSERT_TRUE(cursor.NextAttribute(attribute, ns, value));
    EXPECT_EQ(attribute, Attribute::val);
    EXPECT_EQ(ns, Namespace::w);
    EXPECT_EQ(value, u"a<b>\"&\U0001F600");
}

}  // namespace
}  // namespace flt
