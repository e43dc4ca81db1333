// A package made by the package writer reads back through the ZIP container and the XML engine.
#include <gtest/gtest.h>

#include "core/memory/global_mem.h"
#include "core/package/package_writer.h"
#include "core/package/zip_package.h"
#include "platform/global_memory.h"
#include "support/xml_walker.h"

namespace flt {
namespace {

using vocab::Element;
using vocab::Namespace;

// Fetches the unpacked bytes of one part. A missing part is recorded as a failure and gives an
// empty vector, so the test goes on; the null check keeps that path from following the pointer.
// The name is narrowed only for the message.
std::vector<uint8_t> Extract(const ZipPackage& package, std::u16string_view name) {
    const Part* part = package.FindPart(name);
    EXPECT_NE(part, nullptr) << std::string(name.begin(), name.end());
    std::vector<uint8_t> bytes;
    if (part != nullptr) {
        EXPECT_EQ(part->GetData(bytes), ZIP_OK);
    }
    return bytes;
}

TEST(PackageRoundTrip, WrittenPartsReadBackThroughZipAndEngine) {
    CPackageWriter writer;
    CPackagePart* document =
        writer.AddPart(CPartName(u"/word/document.xml", PartNameKind::inPackage), vocab::ContentType::documentMain);
    ASSERT_NE(document, nullptr);
    // A main document part has an XML document of its own; for a type without one GetXml returns
    // null and this could not be dereferenced.
    CXmlDocument& xml = *document->GetXml();
    xml.CreateDocumentElement(Element::document, Namespace::w);
    // Added on the document itself, the body goes under the root element created just before, so
    // the root has to exist first.
    CXmlNode* body = xml.AddChild(Element::body);
    CXmlNode* paragraph = body->AddChild(Element::p);
    CXmlNode* run = paragraph->AddChild(Element::r);
    // Text outside ASCII checks the whole way from UTF-16 through UTF-8 in the package and back.
    run->AddChild(Element::t)->SetText(u"Grüße, 世界");
    // Called on the writer, not on the part, so the relationship belongs to the package and ends
    // up in _rels/.rels.
    ASSERT_NE(writer.AddRelationship(CPartName(u"/word/document.xml", PartNameKind::inPackage), RelationshipMode::internal,
                                     vocab::RelationshipType::officeDocument, 0),
              nullptr);
    ASSERT_TRUE(writer.Commit());

    // Owns the saved bytes that the reader is given as a span, and is declared first, so it
    // outlives the reader.
    CGlobalMem block;
    const size_t size = writer.SaveToHGlobal(block);
    ASSERT_GT(size, 0u);
    const auto* bytes = static_cast<const uint8_t*>(block.GetPointer());

    ZipPackage package;
    ASSERT_TRUE(package.Open(std::span(bytes, size)));
    xml::CSaxEngine engine;
    test::CXmlWalker walker(engine);

    walker.Read(Extract(package, u"word/document.xml"));
    // Parents come before their children, in document order, each as namespace and element
    // together.
    const std::vector<vocab::XmlNameKey> expected = {
        vocab::MakeNameKey(Namespace::w, Element::document), vocab::MakeNameKey(Namespace::w, Element::body),
        vocab::MakeNameKey(Namespace::w, Element::p), vocab::MakeNameKey(Namespace::w, Element::r),
        vocab::MakeNameKey(Namespace::w, Element::t)};
    EXPECT_EQ(walker.Elements(), expected);
    // Searched for rather than compared, as the line breaks and tabs the writer puts between
    // elements may be text as well.
    EXPECT_NE(walker.Text().find(u"Grüße, 世界"), std::u16string::npos);

    walker.Read(Extract(package, u"[Content_Types].xml"));
    EXPECT_FALSE(walker.Elements().empty());
    walker.Read(Extract(package, u"_rels/.rels"));
    // The root element and the single relationship added above. The walker was used for two parts
    // before, so a count of 2 also shows that each Read starts a new list.
    ASSERT_EQ(walker.Elements().size(), 2u);
    EXPECT_EQ(walker.Elements()[1], vocab::MakeNameKey(Namespace::packageRelationships, Element::Relationship));
}

}  // namespace
}  // namespace flt
