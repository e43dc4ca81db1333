/*
 * Gathers the settings of one form field from the XML reader's callbacks into a record that the
 * caller owns. Open clears the record and pushes a handler for the children of w:ffData. That
 * handler stores the common settings at once and pushes a further handler for a check box, a
 * drop-down list or a text input, which fills the same record. Check boxes and drop-down lists
 * share the result and defaultValue fields: on or off as 1 or 0 for the one, an entry number for
 * the other.
 */
#include "import/fields/form_field_data.h"

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "core/values/on_off.h"
#include "hostdoc/fields/form_field_string.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

void CFormFieldReader::Open() {
    // The record outlives the element, so without this reset the list entries of an earlier field
    // would stay in front of the new ones.
    m_data = FORM_FIELD_DATA{};
    m_xml.PushHandler(MakeHandler<&CFormFieldReader::OnFfDataChild>(this));
}

std::u16string CFormFieldReader::ReadString() {
    if (!m_xml.FindWordAttribute(Attribute::val)) return {};
    return std::u16string(m_xml.AttributeValue());
}

// Counts and entry numbers; a negative value is none.
std::optional<uint32_t> CFormFieldReader::ReadCount() {
    const std::optional<int32_t> value = m_xml.ReadValInt(0);
    // Tested before the cast, which would turn -1 into 4294967295.
    if (!value || *value < 0) return std::nullopt;
    return static_cast<uint32_t>(*value);
}

void CFormFieldReader::OnFfDataChild() {
    switch (m_xml.WordElement()) {
    case Element::name: m_data.name = ReadString(); break;
    case Element::enabled: m_data.enabled = m_xml.ReadValOnOff(); break;
    case Element::calcOnExit: m_data.calcOnExit = m_xml.ReadValOnOff(); break;
    case Element::entryMacro: m_data.entryMacro = ReadString(); break;
    case Element::exitMacro: m_data.exitMacro = ReadString(); break;
    case Element::helpText: ReadDescription(m_data.helpText, m_data.helpTextIsText); break;
    case Element::statusText: ReadDescription(m_data.statusText, m_data.statusTextIsText); break;
    case Element::checkBox: m_xml.PushHandler(MakeHandler<&CFormFieldReader::OnCheckBoxChild>(this)); break;
    case Element::ddList: m_xml.PushHandler(MakeHandler<&CFormFieldReader::OnDdListChild>(this)); break;
    case Element::textInput: m_xml.PushHandler(MakeHandler<&CFormFieldReader::OnTextInputChild>(this)); break;
    default: break;
    }
}

// w:type comes before w:val; a type that is neither text nor an AutoText entry ignores the
// element.
void CFormFieldReader::ReadDescription(std::u16string& text, bool& isText) {
    // A description without w:type counts as plain text.
    bool textType = true;
    std::optional<std::u16string> value;
    while (m_xml.NextAttribute()) {
        const Attribute attribute = m_xml.WordAttribute();
        if (attribute == Attribute::type) {
            const std::u16string_view type = m_xml.AttributeValue();
            if (type == u"autoText") {
                textType = false;
            } else if (type != u"text") {
                return;
            }
        } else if (attribute == Attribute::val) {
            value = std::u16string(m_xml.AttributeValue());
        }
    }
    // A missing or empty value leaves both the text and its kind as they were.
    if (!value || value->empty()) return;
    text = std::move(*value);
    isText = textType;
}

void CFormFieldReader::OnCheckBoxChild() {
    switch (m_xml.WordElement()) {
    case Element::checked: m_data.result = m_xml.ReadValOnOff() ? 1U : 0U; break;
    case Element::default_: m_data.defaultValue = m_xml.ReadValOnOff() ? 1U : 0U; break;
    case Element::size:
        if (!m_xml.FindWordAttribute(Attribute::val)) break;
        // A size that cannot be parsed is stored as 0 and still ends automatic sizing; without
        // w:val neither setting changes. Elements apply in document order, so a later w:sizeAuto
        // overrides this.
        m_data.checkBoxSize = ParseHpsMeasure(m_xml.AttributeValue()).value_or(0);
        m_data.sizeAuto = false;
        break;
    case Element::sizeAuto: m_data.sizeAuto = m_xml.ReadValOnOff(); break;
    default: break;
    }
}

void CFormFieldReader::OnDdListChild() {
    switch (m_xml.WordElement()) {
    case Element::default_: m_data.defaultValue = ReadCount().value_or(0); break;
    // An entry without w:val is still added, as an empty string, so the entries after it keep
    // their numbers.
    case Element::listEntry: m_data.listEntries.push_back(ReadString()); break;
    // Kept as none when unreadable, unlike the default, which falls back to 0: entry 0 is a real
    // choice and must stay distinct from no choice.
    case Element::result: m_data.result = ReadCount(); break;
    default: break;
    }
}

void CFormFieldReader::OnTextInputChild() {
    switch (m_xml.WordElement()) {
    case Element::default_: m_data.defaultText = ReadString(); break;
    case Element::format: m_data.format = ReadString(); break;
    // A missing or negative length becomes 0, so the record does not tell it from a written 0.
    case Element::maxLength: m_data.maxLength = ReadCount().value_or(0); break;
    case Element::type:
        m_data.textInputType = m_xml.FindAttribute(Attribute::val)
                                   ? FormFieldTextTypeFromName(m_xml.AttributeValue()).value_or(TextInputType::regular)
                                   : TextInputType::regular;
        break;
    default: break;
    }
}

}  // namespace flt::imp
