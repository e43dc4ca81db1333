/*
 * Fills the core and the extended properties parts from the optional values in DocumentProperties.
 * Each part gets its document element with the namespaces it declares, then one child per value
 * that is set, and is closed last. An absent value leaves no element behind, while a value that is
 * set but empty still gets one.
 */
#include "export/properties/document_properties.h"

#include <array>

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

constexpr std::array<Namespace, 5> CORE_NAMESPACES = {Namespace::cp, Namespace::dc, Namespace::dcterms,
                                                      Namespace::dcmitype, Namespace::xsi};
constexpr std::array<Namespace, 1> APP_NAMESPACES = {Namespace::vt};
// The prefix is part of the attribute's value, so it resolves only while dcterms is among the
// namespaces declared on the document element.
constexpr std::u16string_view DATE_TYPE = u"dcterms:W3CDTF";

void AddText(CXmlNode& root, Element element, Namespace ns, const std::optional<std::u16string>& text) {
    if (!text) return;
    CXmlNode* node = root.AddChildNs(element, ns);
    node->SetText(*text);
    node->Close();
}

// The text is written as it comes, so the caller must supply it in the W3CDTF form that the type
// attribute declares.
void AddDate(CXmlNode& root, Element element, const std::optional<std::u16string>& text) {
    if (!text) return;
    CXmlNode* node = root.AddChildNs(element, Namespace::dcterms);
    node->SetAttributeNs(Attribute::type, Namespace::xsi, DATE_TYPE);
    node->SetText(*text);
    node->Close();
}

}  // namespace

void CDocumentPropertiesWriter::WriteCore(CXmlDocument& part, const DocumentProperties& properties) {
    part.CreateDocumentElement(Element::coreProperties, Namespace::cp, CORE_NAMESPACES);
    AddText(part, Element::title, Namespace::dc, properties.title);
    AddText(part, Element::subject, Namespace::dc, properties.subject);
    // Keywords belong to the package's own core properties namespace, unlike title, subject and
    // creator, which are Dublin Core terms.
    AddText(part, Element::keywords, Namespace::cp, properties.keywords);
    AddText(part, Element::creator, Namespace::dc, properties.creator);
    AddDate(part, Element::created, properties.created);
    AddDate(part, Element::modified, properties.modified);
    part.Close();
}

void CDocumentPropertiesWriter::WriteApp(CXmlDocument& part, const DocumentProperties& properties) {
    part.CreateDocumentElementNs(Element::Properties, Namespace::extendedProperties, APP_NAMESPACES);
    AddText(part, Element::Application, Namespace::extendedProperties, properties.application);
    AddText(part, Element::HyperlinkBase, Namespace::extendedProperties, properties.hyperlinkBase);
    part.Close();
}

}  // namespace flt::exp
