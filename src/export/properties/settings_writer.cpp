/*
 * Writes the settings part as a fixed sequence of elements under one document element, where a
 * flag that is false leaves its element out. The order of the calls is the order the
 * WordprocessingML schema prescribes, so a new setting has to go in at its schema position.
 */
#include "export/properties/settings_writer.h"

#include <algorithm>
#include <array>

#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Element;
using vocab::Namespace;

namespace {
constexpr std::array<Namespace, 1> SETTINGS_NAMESPACES = {Namespace::w};
}

void CSettingsWriter::Write(CXmlDocument& part, const DocumentSettings& settings) {
    part.CreateDocumentElement(Element::settings, Namespace::w, SETTINGS_NAMESPACES);
    if (settings.displayBackgroundShape) part.AddChild(Element::displayBackgroundShape)->Close();
    if (settings.bordersDoNotSurroundHeader) part.AddChild(Element::bordersDoNotSurroundHeader)->Close();
    if (settings.bordersDoNotSurroundFooter) part.AddChild(Element::bordersDoNotSurroundFooter)->Close();
    // Limited before the cast so that a large unsigned value cannot turn negative: 3000000000
    // becomes 2147483647.
    const auto tabStop = static_cast<int32_t>(std::min<uint32_t>(settings.defaultTabStop, INT32_MAX));
    AddValElement(part, Element::defaultTabStop, tabStop).Close();
    if (settings.evenAndOddHeaders) part.AddChild(Element::evenAndOddHeaders)->Close();
    CXmlNode* compat = part.AddChild(Element::compat);
    compat->AddChild(Element::noExtraLineSpacing)->Close();
    compat->Close();
    part.Close();
}

}  // namespace flt::exp
