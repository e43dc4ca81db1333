/*
 * Builds small documents through CXmlDocument and CXmlNode and compares the saved text with
 * literal strings, tabs and newlines included. Many tests hand a lambda to WriteDocument, which
 * makes the w:document root, lets the lambda add nodes, saves, and has Body strip the XML
 * declaration. Tests that need another root, or that watch a node between calls, create the
 * document themselves. Failing calls go through ExpectCode, which looks at the code of the thrown
 * CError. The document element has to exist before anything is added or saved, and nodes left open
 * are closed by their parent or by the save.
 */
#include "core/xml/writer/xml_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/error.h"

namespace flt {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

// The newline after the declaration belongs to the constant, so what Body returns begins with the
// root's start tag.
constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view W_URI = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The list of namespaces the root declares. It yields the single xmlns:w on w:document, so
// children in w carry no declaration of their own.
constexpr Namespace W_ONLY[] = {Namespace::w};

// A wrong declaration is reported without ending the test, and the cut still goes by length. Text
// shorter than the declaration makes the second substr throw std::out_of_range.
std::string Body(std::string_view saved) {
    EXPECT_EQ(saved.substr(0, DECLARATION.size()), DECLARATION);
    return std::string(saved.substr(DECLARATION.size()));
}

// A w:document that declares w, with `build` filling it.
std::string WriteDocument(const std::function<void(CXmlDocument&)>& build) {
    CXmlDocument document;
    document.CreateDocumentElement(Element::document, Namespace::w, W_ONLY);
    // build may leave its nodes open, because SaveToStream closes whatever is unfinished, the root
    // included.
    build(document);
    return Body(document.SaveToStream());
}

// Only CError is caught. An action that returns normally reaches ADD_FAILURE, and an exception of
// another type passes through to GoogleTest, which fails the test too.
void ExpectCode(int32_t code, const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), code);
    }
}

TEST(XmlNode, ClosingFromTheRootIndentsOneTabPerLevel) {
    CXmlDocument document;
    document.CreateDocumentElement(Element::document, Namespace::w, W_ONLY);
    document.AddChild(Element::background);
    document.AddChild(Element::body)->AddChild(Element::p);
    // background, body and p are all still open here, and closing the root closes them. p sits two
    // levels down and gets two tabs, background and body get one, and the root's end tag none.
    document.Close();
    const std::string expected = std::string(DECLARATION) + "<w:document xmlns:w=\"" + std::string(W_URI) +
                                 "\">\n\t<w:background/>\n\t<w:body>\n\t\t<w:p/>\n\t</w:body>\n</w:document>";
    EXPECT_EQ(document.SaveToStream(), expected);
}

TEST(XmlNode, ChildrenAppearInClosingOrderAndOpenOnesCloseWithTheirParent) {
    const std::string written = WriteDocument([](CXmlDocument& document) {
        CXmlNode* body = document.AddChild(Element::body);
        CXmlNode* first = body->AddChild(Element::p);
        CXmlNode* second = body->AddChild(Element::tbl);
        body->AddChild(Element::sectPr);
        // tbl is finished first and so is written first. The paragraph and sectPr are still open
        // when the save closes body, and they follow in the order they were added: tbl, p, sectPr.
        second->Close();
        // Closing a sibling leaves first open, so it still takes an attribute. SetAttributeInt
        // writes the name without a prefix.
        first->SetAttributeInt(Attribute::w, 1);
    });
    EXPECT_NE(written.find("<w:body>\n\t\t<w:tbl/>\n\t\t<w:p w=\"1\"/>\n\t\t<w:sectPr/>\n\t</w:body>"),
              std::string::npos)
        << written;
}

// Elements stream into the part's bytes while they are built; whatever comes late or out of
// order must still come out where the tree puts it.
TEST(XmlNode, LateValuesAndEarlySiblingsComeOutAsTheTreeSays) {
    struct Case {
        const char* name;
        void (*build)(CXmlDocument& document);
        const char* expected;  // between the document element's tags
    };
    const Case cases[] = {
        {"attribute after a child",
         [](CXmlDocument& document) {
             CXmlNode* p = document.AddChild(Element::body)->AddChild(Element::p);
             p->AddChild(Element::r)->Close();
             // One child of p is already complete, yet the attribute has to land in p's start tag,
             // ahead of that child.
             p->SetAttributeNs(Attribute::val, Namespace::w, u"late");
             p->AddChild(Element::r)->AddChild(Element::t)->Close();
         },
         "\t<w:body>\n\t\t<w:p w:val=\"late\">\n\t\t\t<w:r/>\n\t\t\t<w:r>\n\t\t\t\t<w:t/>\n\t\t\t</w:r>\n\t\t</w:p>\n"
         "\t</w:body>\n"},
        {"text after a child",
         [](CXmlDocument& document) {
             CXmlNode* t = document.AddChild(Element::t);
             t->AddChild(Element::b)->Close();
             // Text set late goes before the existing child: x follows the start tag directly, and
             // b comes after it on its own line.
             t->SetText(u"x");
         },
         "\t<w:t>x\n\t\t<w:b/>\n\t</w:t>\n"},
        {"a sibling closing before the streaming one",
         [](CXmlDocument& document) {
             CXmlNode* body = document.AddChild(Element::body);
             CXmlNode* first = body->AddChild(Element::p);
             CXmlNode* second = body->AddChild(Element::p);
             first->AddChild(Element::r)->Close();
             second->AddChild(Element::b)->Close();
             // Both paragraphs already hold a finished child. second closes first and moves ahead,
             // while first stays open, takes i after r, and is written behind it.
             second->Close();
             first->AddChild(Element::i)->Close();
         },
         "\t<w:body>\n\t\t<w:p>\n\t\t\t<w:b/>\n\t\t</w:p>\n\t\t<w:p>\n\t\t\t<w:r/>\n\t\t\t<w:i/>\n\t\t</w:p>\n"
         "\t</w:body>\n"},
        {"an older open sibling closed by the parent",
         [](CXmlDocument& document) {
             CXmlNode* body = document.AddChild(Element::body);
             // sectPr stays open and empty while p receives a finished child. When body closes,
             // both end in the order they were added, so sectPr still comes out before p.
             body->AddChild(Element::sectPr);
             body->AddChild(Element::p)->AddChild(Element::r)->Close();
             body->Close();
         },
         "\t<w:body>\n\t\t<w:sectPr/>\n\t\t<w:p>\n\t\t\t<w:r/>\n\t\t</w:p>\n\t</w:body>\n"},
        {"an attribute on the document element at the end",
         [](CXmlDocument& document) {
             document.AddChild(Element::body)->AddChild(Element::p)->Close();
             // This attribute lies in the root's start tag, outside the slice the loop compares,
             // so it is looked up separately after the loop.
             document.SetAttributeNs(Attribute::val, Namespace::w, u"end");
         },
         "\t<w:body>\n\t\t<w:p/>\n\t</w:body>\n"},
    };
    for (const Case& c : cases) {
        const std::string written = WriteDocument(c.build);
        // The first > followed by a newline ends the root's start tag, so adding 2 starts the
        // slice at the first child's tab. rfind stops it before the root's end tag, which keeps
        // the last newline in the expected text.
        const size_t start = written.find(">\n") + 2;
        const size_t end = written.rfind("</w:document>");
        EXPECT_EQ(written.substr(start, end - start), c.expected) << c.name << ": " << written;
    }
    // Index 4 is the row that sets an attribute on the root; a row inserted before it shifts that
    // index. The > right after the value shows that the attribute ends the start tag.
    EXPECT_NE(WriteDocument(cases[4].build).find("w:val=\"end\">"), std::string::npos);
}

// DropIfEmpty answers with the node itself when it stays and with null when it has been removed. A
// child, an attribute or a piece of text is each enough to keep it, even if the child is empty and
// still open.
TEST(XmlNode, DropIfEmptyRemovesOnlyNodesThatCarryNothing) {
    struct Case {
        const char* name;
        void (*fill)(CXmlNode* rPr);
        bool dropped;
    };
    const Case cases[] = {
        {"empty", [](CXmlNode*) {}, true},
        {"child", [](CXmlNode* rPr) { rPr->AddChild(Element::b); }, false},
        {"attribute", [](CXmlNode* rPr) { rPr->SetAttributeNs(Attribute::val, Namespace::w, u"x"); }, false},
        {"text", [](CXmlNode* rPr) { rPr->SetText(u"x"); }, false},
    };
    for (const Case& c : cases) {
        std::string written = WriteDocument([&](CXmlDocument& document) {
            CXmlNode* run = document.AddChild(Element::r);
            run->AddChild(Element::t)->Close();
            CXmlNode* rPr = run->AddChild(Element::rPr);
            c.fill(rPr);
            CXmlNode* kept = rPr->DropIfEmpty();
            EXPECT_EQ(kept == nullptr, c.dropped) << c.name;
        });
        EXPECT_EQ(written.find("<w:rPr") == std::string::npos, c.dropped) << c.name << ": " << written;
        if (c.dropped) {
            // After the drop, the end tag of r must follow t directly with its own indent; a blank
            // line or stray tabs from the removed node would break this match.
            EXPECT_NE(written.find("<w:t/>\n\t</w:r>"), std::string::npos) << written;
        }
    }
    CXmlDocument document;
    document.CreateDocumentElement(Element::document, Namespace::w);
    EXPECT_EQ(document.DropIfEmpty(), &document) << "the document element is never dropped";
}

TEST(XmlNode, NumbersAreWrittenInDecimalWithoutExponent) {
    struct Case {
        void (*set)(CXmlNode* node);
        const char* expected;
    };
    // The values sit where a conversion can go wrong. The first is the smallest int, spelled as a
    // subtraction because 2147483648 does not fit an int. -9007199254740993 is one past 2 to the
    // 53rd in size, so a detour through double would end in 992. 0.8f must not show the digits of
    // its double value, 0.800000011920929, and 1e10f and 0.000125f must stay free of an exponent.
    const Case cases[] = {
        {[](CXmlNode* n) { n->SetAttributeInt(Attribute::val, -2147483647 - 1); }, "-2147483648"},
        {[](CXmlNode* n) { n->SetAttributeUInt(Attribute::val, 4294967295u); }, "4294967295"},
        {[](CXmlNode* n) { n->SetAttributeInt64(Attribute::val, -9007199254740993LL); }, "-9007199254740993"},
        {[](CXmlNode* n) { n->SetAttributeFloat(Attribute::val, 0.8f); }, "0.8"},
        {[](CXmlNode* n) { n->SetAttributeFloat(Attribute::val, 1e10f); }, "10000000000"},
        {[](CXmlNode* n) { n->SetAttributeFloat(Attribute::val, 0.000125f); }, "0.000125"},
        {[](CXmlNode* n) { n->SetAttributeBool(Attribute::val, true); }, "1"},
        {[](CXmlNode* n) { n->SetAttributeBool(Attribute::val, false); }, "0"},
        {[](CXmlNode* n) { n->SetAttributeNsInt(Attribute::val, Namespace::w, 7); }, "7"},
    };
    for (const Case& c : cases) {
        const std::string written =
            WriteDocument([&](CXmlDocument& document) { c.set(document.AddChild(Element::b)); });
        // The search starts at val, without a prefix, so it also fits the w:val that
        // SetAttributeNsInt writes. The closing quote pins the end of the number, so extra digits
        // would fail.
        EXPECT_NE(written.find("val=\"" + std::string(c.expected) + "\"/>"), std::string::npos) << written;
    }
}

// The expected values follow (255 - transparency) / 255: 51 leaves 204 / 255 = 0.8, and 255 leaves
// 0. A value above the range, such as 300, also ends at 0 instead of going negative or wrapping.
// At 0 nothing is transparent and the attribute is left out.
TEST(XmlNode, OpacityIsWhatTheTransparencyLeaves) {
    struct Case {
        uint32_t transparency;
        const char* expected;  // null: no attribute
    };
    const Case cases[] = {{0, nullptr}, {255, "0"}, {51, "0.8"}, {300, "0"}};
    for (const Case& c : cases) {
        const std::string written = WriteDocument(
            [&](CXmlDocument& document) { document.AddChild(Element::fill)->SetOpacity(c.transparency); });
        if (c.expected == nullptr) {
            EXPECT_EQ(written.find("opacity"), std::string::npos) << written;
        } else {
            EXPECT_NE(written.find("<w:fill opacity=\"" + std::string(c.expected) + "\"/>"), std::string::npos)
                << written;
        }
    }
}

TEST(XmlNode, SettingAnAttributeAgainReplacesItsValueInPlace) {
    const std::string written = WriteDocument([](CXmlDocument& document) {
        CXmlNode* node = document.AddChild(Element::b);
        node->SetAttribute(Attribute::val, u"first");
        node->SetAttribute(Attribute::w, u"1");
        // Setting val again changes the value but keeps its position ahead of w. Writing a second
        // val instead would make the element ill-formed XML.
        node->SetAttribute(Attribute::val, u"second");
        node->AddEmptyAttribute(Attribute::id);
    });
    EXPECT_NE(written.find("<w:b val=\"second\" w=\"1\" id=\"\"/>"), std::string::npos) << written;
}

TEST(XmlNode, ValuesLoseForbiddenCharactersWhenSet) {
    CXmlDocument document;
    document.CreateDocumentElement(Element::document, Namespace::w, W_ONLY);
    CXmlNode* text = document.AddChild(Element::t);
    text->SetText(u"a\u0001b\uFFFEc\u000Bd");
    EXPECT_EQ(text->DropIfEmpty(), text);
    CXmlNode* empty = document.AddChild(Element::p);
    // Cleaning happens when the value is set, so the node already counts as empty when DropIfEmpty
    // is called, before the save.
    empty->SetText(u"\u0001\uFFFF");
    EXPECT_EQ(empty->DropIfEmpty(), nullptr) << "text made only of forbidden characters is no text";
    // U+001F is dropped. The tab is legal and stays, but as a character reference, because an XML
    // reader turns a raw tab in an attribute into a space.
    document.AddChild(Element::b)->SetAttribute(Attribute::val, u"x\u001Fy\tz");
    const std::string written = Body(document.SaveToStream());
    EXPECT_NE(written.find("<w:t>abcd</w:t>"), std::string::npos) << written;
    EXPECT_NE(written.find("<w:b val=\"xy&#9;z\"/>"), std::string::npos) << written;
    EXPECT_EQ(written.find("<w:p"), std::string::npos) << written;
}

TEST(XmlNode, NamespacesAreDeclaredWhereNothingEnclosingDeclaresThem) {
    CXmlDocument document;
    // The output order differs from this list: declarations with a prefix come first, w then r,
    // and the default one for packageRelationships follows. The w14 argument becomes mc:Ignorable
    // and brings the declaration of mc with it.
    const Namespace declared[] = {Namespace::w, Namespace::packageRelationships, Namespace::r};
    document.CreateDocumentElementNs(Element::Relationships, Namespace::packageRelationships, declared, u"w14");
    // AddChild takes over the parent's namespace, here the default one, so Relationship has no
    // prefix. Its attributes declare nothing either: r is on the root, and the xml prefix is bound
    // by the XML standard itself.
    CXmlNode* child = document.AddChild(Element::Relationship);
    child->SetAttributeNs(Attribute::id, Namespace::r, u"rId1");
    child->SetAttributeNs(Attribute::space, Namespace::xml, u"preserve");
    // v is not declared on the root, so shape declares it. fill inherits v from shape and adds
    // only o, which its attribute needs.
    CXmlNode* foreign = document.AddChildNs(Element::shape, Namespace::v);
    foreign->AddChild(Element::fill)->SetAttributeNs(Attribute::val, Namespace::o, u"t");
    const std::string written = Body(document.SaveToStream());
    const std::string expected =
        "<Relationships xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
        " xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\""
        " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"w14\">"
        "\n\t<Relationship r:id=\"rId1\" xml:space=\"preserve\"/>"
        "\n\t<v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\">"
        "\n\t\t<v:fill xmlns:o=\"urn:schemas-microsoft-com:office:office\" o:val=\"t\"/>"
        "\n\t</v:shape>\n</Relationships>";
    EXPECT_EQ(written, expected);
}

TEST(XmlNode, AnUnprefixedChildOfADefaultNamespaceInNoNamespaceUndeclaresIt) {
    CXmlDocument document;
    document.CreateDocumentElementNs(Element::Types, Namespace::contentTypes);
    // The root makes contentTypes the default namespace, and an unprefixed child would fall into
    // it. The empty xmlns on the child takes it back out.
    document.AddChildNs(Element::Default, Namespace::none);
    const std::string written = Body(document.SaveToStream());
    EXPECT_NE(written.find("\n\t<Default xmlns=\"\"/>"), std::string::npos) << written;
}

TEST(XmlNode, MisuseFailsWithCodeNine) {
    // The casts put numbers into the enums that AddChild and SetAttribute have to refuse with an
    // error.
    const auto element511 = static_cast<Element>(511);
    const auto attribute375 = static_cast<Attribute>(375);
    // Each entry gets a fresh document whose root exists already, so the CreateDocumentElement
    // entry asks for a second root, and the entry that calls Close goes on with a finished
    // document.
    const std::function<void(CXmlDocument&)> faults[] = {
        [&](CXmlDocument& d) { d.AddChild(element511); },
        [&](CXmlDocument& d) { d.AddChild(Element::p)->SetAttribute(attribute375, u"x"); },
        [&](CXmlDocument& d) { d.AddChildNs(Element::p, Namespace::unknown); },
        // The package-relationships row has no prefix, so it cannot qualify an attribute.
        [&](CXmlDocument& d) { d.SetAttributeNs(Attribute::val, Namespace::packageRelationships, u"x"); },
        [&](CXmlDocument& d) { d.CreateDocumentElement(Element::body, Namespace::w); },
        [&](CXmlDocument& d) {
            d.Close();
            d.AddChild(Element::p);
        },
        // Strict and Transitional WordprocessingML share the prefix "w" and cannot meet on one element.
        [&](CXmlDocument& d) {
            // The lambda goes on to save, so the test holds whether the clash is noticed when the
            // attribute is set or when the element is written.
            d.AddChild(Element::p)->SetAttributeNs(Attribute::val, Namespace::s_w, u"x");
            d.SaveToStream();
        },
    };
    for (const auto& fault : faults) {
        // The lambdas have no names, so the trace gives the failing entry's index in faults.
        SCOPED_TRACE(&fault - faults);
        ExpectCode(err::ERR_GENERIC, [&] {
            CXmlDocument document;
            document.CreateDocumentElement(Element::document, Namespace::w, W_ONLY);
            fault(document);
        });
    }
    ExpectCode(err::ERR_GENERIC, [] {
        CXmlDocument document;
        document.SaveToStream();
    });
    ExpectCode(err::ERR_GENERIC, [] {
        CXmlDocument document;
        document.AddChild(Element::p);
    });
}

// Both results stop at 255 characters: MakeNewlineIndent(300) spends one on the newline and 254 on
// tabs, while MakeIndentText(300) gives 255 tabs. Negative levels count as zero.
TEST(XmlNode, IndentationIsBounded) {
    EXPECT_EQ(MakeNewlineIndent(300), u"\n" + std::u16string(254, u'\t'));
    EXPECT_EQ(MakeNewlineIndent(0), u"\n");
    EXPECT_EQ(MakeNewlineIndent(-4), u"\n");
    EXPECT_EQ(MakeNewlineIndent(2), u"\n\t\t");
    EXPECT_EQ(MakeIndentText(300), std::u16string(255, u'\t'));
    EXPECT_EQ(MakeIndentText(-1), u"");
}

TEST(XmlNode, ReusedNodesStartClean) {
    // Each paragraph is closed before the next is made, so the second reuses the first's node.
    const std::string written = WriteDocument([](CXmlDocument& document) {
        CXmlNode* first = document.AddChild(Element::p);
        first->SetAttribute(Attribute::val, u"1");
        first->SetText(u"one");
        // r is left open and ends with first, so the reused node has an attribute, text and a
        // child to forget. The second paragraph must come out as a bare empty element.
        first->AddChild(Element::r);
        first->Close();
        document.AddChild(Element::p)->Close();
    });
    EXPECT_NE(written.find("<w:p val=\"1\">one\n\t\t<w:r/>\n\t</w:p>\n\t<w:p/>\n</w:document>"), std::string::npos)
        << written;
}

}  // namespace
}  // namespace flt
