/*
 * Reads the settings part into an FI_DOCUMENT_SETTINGS through SAX handlers. The root handler
 * pushes a child handler, which writes plain options straight to the target and pushes a further
 * handler for the compatibility options. Colour mappings are only recorded while reading, as a
 * list of slot copies; ApplyColorMapping runs that list on a theme afterwards. The reader keeps
 * references to the engine and the target, so both must outlive it.
 */
#include "import/properties/document_settings.h"

#include <optional>

#include "core/values/measures.h"
#include "core/xml/reader/attribute_cursor.h"
#include "hostdoc/format/host_records.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::ColorSchemeIndex;
using vocab::Element;
using vocab::Namespace;
using vocab::SchemeColor;

struct TargetSlot {
    Attribute attribute;
    SchemeColor slot;
};

// The theme slot that a mapping attribute sets.
constexpr TargetSlot TARGET_SLOTS[] = {
    {Attribute::accent1, SchemeColor::accent1},
    {Attribute::accent2, SchemeColor::accent2},
    {Attribute::accent3, SchemeColor::accent3},
    {Attribute::accent4, SchemeColor::accent4},
    {Attribute::accent5, SchemeColor::accent5},
    {Attribute::accent6, SchemeColor::accent6},
    {Attribute::bg1, SchemeColor::bg1},
    {Attribute::bg2, SchemeColor::bg2},
    {Attribute::followedHyperlink, SchemeColor::folHlink},
    {Attribute::hyperlink, SchemeColor::hlink},
    {Attribute::t1, SchemeColor::tx1},
    {Attribute::t2, SchemeColor::tx2},
};

// Linear search of the table; an attribute outside it gives nullopt, which makes ReadColorMapping
// skip it.
std::optional<SchemeColor> TargetSlotOf(Attribute attribute) {
    for (const TargetSlot& row : TARGET_SLOTS) {
        if (row.attribute == attribute) return row.slot;
    }
    return std::nullopt;
}

}  // namespace

uint32_t FI_DOCUMENT_SETTINGS::PageBorderFlags() const {
    uint32_t flags = 0;
    if (borderAroundHeader) flags |= PAGE_BORDER_AROUND_HEADER;
    if (borderAroundFooter) flags |= PAGE_BORDER_AROUND_FOOTER;
    return flags;
}

// Order matters, because a copy reads what earlier ones wrote: after accent2 to accent1, a copy of
// accent1 to accent3 gives accent3 the colour of accent2. CopyColorSlot takes the target first,
// the reverse of the field order in COLOR_SLOT_COPY.
void FI_DOCUMENT_SETTINGS::ApplyColorMapping(CTheme& theme) const {
    for (const COLOR_SLOT_COPY& copy : colorMapping) theme.CopyColorSlot(copy.target, copy.source);
}

void CSettingsReader::OnSettingsRoot() {
    // Under any other root no child handler is pushed, and the target keeps the values it has.
    if (m_xml.WordElement() != Element::settings) return;
    m_xml.PushChildHandler(xml::MakeHandler<&CSettingsReader::OnSettingsChild>(this));
}

void CSettingsReader::OnSettingsChild() {
    switch (m_xml.WordElement()) {
    case Element::defaultTabStop: ReadDefaultTabStop(); break;
    case Element::evenAndOddHeaders:
        // An off value leaves the flag as it stands; the border options below assign on every
        // occurrence, so there the last element decides.
        if (m_xml.ReadValOnOff()) m_target.evenAndOddHeaders = true;
        break;
    // The border surrounds the header unless the element is there with val off.
    case Element::displayBackgroundShape: m_target.displayBackground = m_xml.ReadValOnOff(); break;
    case Element::bordersDoNotSurroundHeader: m_target.borderAroundHeader = !m_xml.ReadValOnOff(); break;
    case Element::bordersDoNotSurroundFooter: m_target.borderAroundFooter = !m_xml.ReadValOnOff(); break;
    case Element::compat: m_xml.PushChildHandler(xml::MakeHandler<&CSettingsReader::OnCompatChild>(this)); break;
    case Element::clrSchemeMapping: ReadColorMapping(); break;
    default: break;
    }
}

// Strict documents have no compatibility options of this kind.
void CSettingsReader::OnCompatChild() {
    // CurrentElement is compared without its namespace, so the namespace has to be checked first.
    if (m_xml.CurrentNamespace() != Namespace::w) return;
    switch (m_xml.CurrentElement()) {
    case Element::doNotUseHTMLParagraphAutoSpacing:
        if (m_xml.ReadValOnOff()) m_target.ignoreHtmlAutoSpacing = true;
        break;
    case Element::noTabHangInd:
        if (m_xml.ReadValOnOff()) m_target.leftIndentAddsTabStop = false;
        break;
    default: break;
    }
}

void CSettingsReader::ReadDefaultTabStop() {
    if (!m_xml.FindAttribute(Attribute::val) || !xml::IsWordNamespace(m_xml.Attributes().AttributeNamespace())) return;
    // A missing attribute leaves the interval untouched, while one that does not parse sets it to
    // 720.
    m_target.defaultTabInterval = ParseTwipsMeasure(m_xml.AttributeValue()).value_or(DEFAULT_TAB_INTERVAL);
}

void CSettingsReader::ReadColorMapping() {
    while (m_xml.NextAttribute()) {
        const ColorSchemeIndex value = m_xml.Attributes().AttributeEnum<ColorSchemeIndex>();
        const std::optional<SchemeColor> target = TargetSlotOf(m_xml.WordAttribute());
        if (value == ColorSchemeIndex::unknown || !target) continue;
        const SchemeColor source = SchemeColorOf(value);
        // A slot mapped to itself needs no copy. An accent1 attribute with the value accent2 is
        // stored as source accent2, target accent1.
        if (source != *target) m_target.colorMapping.push_back(COLOR_SLOT_COPY{source, *target});
    }
}

}  // namespace flt::imp
