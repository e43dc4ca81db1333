/*
 * Reads the core and the extended properties into member strings, a creation date and, for files
 * that carry this filter's signature, a version. For either part a root handler checks the root
 * element and installs a child handler, which has the engine collect the text of the chosen
 * elements. Some texts are finished later: dates and keywords when the core root ends, the
 * application name when its own element ends. The strings for the host are therefore final only
 * after both parts are parsed.
 */
#include "import/properties/document_properties.h"

#include <string_view>

#include "core/text/ascii.h"
#include "core/values/wide_string.h"
#include "core/xml/reader/attribute_cursor.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

// The final space belongs to the signature, so the version digits must begin right after it.
constexpr std::u16string_view APPLICATION_SIGNATURE = u"QV_DOX ";
constexpr std::u16string_view W3CDTF_TYPE = u"W3CDTF";
constexpr char16_t VERSION_SEPARATOR = u'.';
// The version of this filter whose tables carry no indent compatibility.
constexpr ApplicationVersion NO_TABLE_INDENT_COMPAT_VERSION = {14, 0, 100, 500};

// Root and children are tested separately, so a child in either namespace is read whichever of the
// two the root uses.
bool IsExtendedPropertiesNamespace(Namespace ns) {
    return ns == Namespace::extendedProperties || ns == Namespace::s_extendedProperties;
}

// A date that does not parse is dropped with its text; one that does is handed on as UTC text
// without zone, which is what the host reads.
std::optional<CW3CDTF> ParseDate(std::u16string& text) {
    if (text.empty()) return std::nullopt;
    CW3CDTF date;
    // Parse has to read the text before FormatLocal writes over it. If either fails, the text and
    // the returned date are both empty.
    if (!date.Parse(text) || !date.FormatLocal(text)) {
        text.clear();
        return std::nullopt;
    }
    return date;
}

}  // namespace

bool CDocumentProperties::HasTableIndentCompat() const {
    return !m_writtenByThisFilter || m_appVersion != NO_TABLE_INDENT_COMPAT_VERSION;
}

PropertyStrings CDocumentProperties::HostStrings() const {
    return {m_createdText, m_modifiedText, m_creator, m_subject, m_application, m_keywords};
}

// --- Core properties.

void CDocumentProperties::OnCorePropertiesRoot() {
    if (m_xml.CurrentNamespace() != Namespace::cp || m_xml.CurrentElement() != Element::coreProperties) return;
    m_xml.PushHandler(xml::MakeHandler<&CDocumentProperties::OnCorePropertiesChild>(this),
                      xml::MakeHandler<&CDocumentProperties::OnCorePropertiesEnd>(this));
}

void CDocumentProperties::OnCorePropertiesChild() {
    const Namespace ns = m_xml.CurrentNamespace();
    const Element element = m_xml.CurrentElement();
    if (ns == Namespace::dc && element == Element::title) return m_xml.CollectTextInto(m_title, {});
    if (ns == Namespace::dc && element == Element::creator) return m_xml.CollectTextInto(m_creator, {});
    if (ns == Namespace::dc && element == Element::subject) return m_xml.CollectTextInto(m_subject, {});
    if (ns == Namespace::cp && element == Element::keywords) return m_xml.CollectTextInto(m_keywords, {});
    // The type check advances through the element's attributes, so it runs last and only for
    // dcterms elements. A date without the right xsi:type is ignored and its text stays as it was.
    if (ns != Namespace::dcterms || !IsTypedAsW3cdtf()) return;
    if (element == Element::created) m_xml.CollectTextInto(m_createdText, {});
    if (element == Element::modified) m_xml.CollectTextInto(m_modifiedText, {});
}

// xsi:type naming the W3CDTF type of the Dublin Core terms, through whatever prefix the part
// declared for them.
bool CDocumentProperties::IsTypedAsW3cdtf() {
    while (m_xml.NextAttribute()) {
        if (m_xml.Attributes().AttributeNamespace() != Namespace::xsi) continue;
        if (m_xml.Attributes().AttributeName() != Attribute::type) continue;
        const xml::CPrefixedValue type = m_xml.ResolveValuePrefix();
        // The first xsi:type decides; later attributes are not looked at.
        return type.ns == Namespace::dcterms && type.local == W3CDTF_TYPE;
    }
    return false;
}

void CDocumentProperties::OnCorePropertiesEnd() {
    m_created = ParseDate(m_createdText);
    // Called for its effect on the text alone; the value of the modification date is not kept.
    ParseDate(m_modifiedText);
    CommasToTabs(m_keywords);
}

// --- Extended properties.

void CDocumentProperties::OnAppPropertiesRoot() {
    if (!IsExtendedPropertiesNamespace(m_xml.CurrentNamespace())) return;
    if (m_xml.CurrentElement() != Element::Properties) return;
    m_xml.PushChildHandler(xml::MakeHandler<&CDocumentProperties::OnAppPropertiesChild>(this));
}

void CDocumentProperties::OnAppPropertiesChild() {
    if (!IsExtendedPropertiesNamespace(m_xml.CurrentNamespace())) return;
    switch (m_xml.CurrentElement()) {
    case Element::Application:
        m_xml.CollectTextInto(m_application, xml::MakeHandler<&CDocumentProperties::OnApplicationEnd>(this));
        break;
    case Element::HyperlinkBase: m_xml.CollectTextInto(m_hyperlinkBase, {}); break;
    default: break;
    }
}

void CDocumentProperties::OnApplicationEnd() {
    // Trimmed before the test, so that leading spaces cannot hide the signature.
    m_application = std::u16string(TrimSpaces(m_application));
    const std::u16string_view application = m_application;
    if (!application.starts_with(APPLICATION_SIGNATURE)) return;
    // Set before the version is read: a signature followed by a malformed version still counts as
    // this filter, with version 0.0.0.0.
    m_writtenByThisFilter = true;
    ReadApplicationVersion(application.substr(APPLICATION_SIGNATURE.size()));
}

// Four runs of decimal digits; the first three each followed by '.', the fourth by anything.
// Anything else, a number too large for 32 bits included, reads as 0.0.0.0.
void CDocumentProperties::ReadApplicationVersion(std::u16string_view text) {
    m_appVersion = {};
    ApplicationVersion version{};
    size_t at = 0;
    for (size_t part = 0; part < version.size(); ++part) {
        const size_t digitsStart = at;
        uint64_t value = 0;
        for (; at < text.size() && IsAsciiDigit(text[at]); ++at) {
            value = value * DECIMAL_BASE + static_cast<uint32_t>(text[at] - u'0');
            // Tested after each digit, so the value never exceeds 32 bits when the next digit is
            // added and the 64-bit sum cannot overflow. 4294967295 passes, 4294967296 does not.
            if (value > UINT32_MAX) return;
        }
        const bool last = part + 1 == version.size();
        if (at == digitsStart || (!last && (at == text.size() || text[at] != VERSION_SEPARATOR))) return;
        version[part] = static_cast<uint32_t>(value);
        if (!last) ++at;
    }
    m_appVersion = version;
}

}  // namespace flt::imp
