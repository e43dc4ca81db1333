#include "import/fields/form_field_data.h"

#include <array>

#include "core/values/integers.h"
#include "core/values/on_off.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

constexpr char16_t NUL = 0;
constexpr std::array<std::u16string_view, 6> TEXT_INPUT_TYPES = {u"regular",     u"number",      u"date",
                                                                 u"currentDate", u"currentTime", u"calculated"};

TextInputType TextInputTypeFrom(std::u16string_view name) {
    for (size_t i = 0; i < TEXT_INPUT_TYPES.size(); ++i) {
        if (TEXT_INPUT_TYPES[i] == name) return static_cast<TextInputType>(i);
    }
    return TextInputType::regular;
}

// One item: the element name and attributes in quotes, quotes and ampersands as entities.
class CItemWriter {
public:
    explicit CItemWriter(std::u16string& out) : m_out(out) {}

    void Item(std::u16string_view element, std::u16string_view value) {
        Begin(element);
        Attribute(u"val", value);
        End();
    }
    void Begin(std::u16string_view element) {
        m_out.append(u"w:");
        m_out.append(element);
    }
    void Attribute(std::u16string_view name, std::u16string_view value) {
        m_out.append(u" w:");
        m_out.append(name);
        m_out.append(u"=\"");
        for (char16_t unit : value) {
            if (unit == u'"') {
                m_out.append(u"&quot;");
            } else if (unit == u'&') {
                m_out.append(u"&amp;");
            } else {
                m_out.push_back(unit);
            }
        }
        m_out.push_back(u'"');
    }
    void End() { m_out.push_back(NUL); }

    void Flag(std::u16string_view element, bool on) { Item(element, on ? u"true" : u"false"); }
    void Number(std::u16string_view element, int32_t value) {
        const std::string digits = std::to_string(value);
        Item(element, std::u16string(digits.begin(), digits.end()));
    }
    void StringIfAny(std::u16string_view element, std::u16string_view value) {
        if (!value.empty()) Item(element, value);
    }
    void Description(std::u16string_view element, std::u16string_view text, bool isText) {
        if (text.empty()) return;
        Begin(element);
        if (!isText) Attribute(u"type", u"autotext");
        Attribute(u"val", text);
        End();
    }

private:
    std::u16string& m_out;
};

void WriteTextInput(const FORM_FIELD_DATA& data, CItemWriter& items) {
    items.StringIfAny(u"default", data.defaultText);
    items.StringIfAny(u"format", data.format);
    if (data.maxLength != 0) items.Number(u"maxLength", data.maxLength);
    items.Item(u"type", TEXT_INPUT_TYPES[static_cast<size_t>(data.textInputType)]);
}

void WriteCheckBox(const FORM_FIELD_DATA& data, CItemWriter& items) {
    if (data.defaultValue != 0) items.Item(u"default", u"true");
    if (data.result) items.Flag(u"checked", *data.result != 0);
    if (data.checkBoxSize != 0) items.Number(u"size", data.checkBoxSize);
    items.Flag(u"sizeAuto", data.sizeAuto);
}

void WriteDropDown(const FORM_FIELD_DATA& data, CItemWriter& items) {
    for (const std::u16string& entry : data.listEntries) items.Item(u"listEntry", entry);
    if (data.defaultValue != 0) items.Number(u"default", data.defaultValue);
    if (data.result) items.Number(u"result", *data.result);
}

}  // namespace

// --- Reading.

void CFormFieldReader::Open() {
    m_data = FORM_FIELD_DATA{};
    m_xml.PushHandler(MakeHandler<&CFormFieldReader::OnFfDataChild>(this));
}

std::u16string CFormFieldReader::ReadString() {
    if (!m_xml.FindAttribute(Attribute::val) || m_xml.WordAttribute() != Attribute::val) return {};
    return std::u16string(m_xml.AttributeValue());
}

int32_t CFormFieldReader::ReadInt() { return m_xml.ReadValInt(0).value_or(0); }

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
    if (!value || value->empty()) return;
    text = std::move(*value);
    isText = textType;
}

void CFormFieldReader::OnCheckBoxChild() {
    switch (m_xml.WordElement()) {
    case Element::checked: m_data.result = m_xml.ReadValOnOff() ? 1 : 0; break;
    case Element::default_: m_data.defaultValue = m_xml.ReadValOnOff() ? 1 : 0; break;
    case Element::size:
        m_data.checkBoxSize = ReadInt();
        m_data.sizeAuto = false;
        break;
    case Element::sizeAuto: m_data.sizeAuto = m_xml.ReadValOnOff(); break;
    default: break;
    }
}

void CFormFieldReader::OnDdListChild() {
    switch (m_xml.WordElement()) {
    case Element::default_: m_data.defaultValue = ReadInt(); break;
    case Element::listEntry: m_data.listEntries.push_back(ReadString()); break;
    case Element::result: m_data.result = ReadInt(); break;
    default: break;
    }
}

void CFormFieldReader::OnTextInputChild() {
    switch (m_xml.WordElement()) {
    case Element::default_: m_data.defaultText = ReadString(); break;
    case Element::format: m_data.format = ReadString(); break;
    case Element::maxLength: m_data.maxLength = ReadInt(); break;
    case Element::type:
        m_data.textInputType =
            m_xml.FindAttribute(Attribute::val) ? TextInputTypeFrom(m_xml.AttributeValue()) : TextInputType::regular;
        break;
    default: break;
    }
}

// --- Writing.

std::u16string FormFieldDataString(const FORM_FIELD_DATA& data, vocab::FieldCode type) {
    std::u16string out;
    CItemWriter items(out);
    items.StringIfAny(u"name", data.name);
    items.Flag(u"enabled", data.enabled);
    items.Flag(u"calcOnExit", data.calcOnExit);
    items.StringIfAny(u"entryMacro", data.entryMacro);
    items.StringIfAny(u"exitMacro", data.exitMacro);
    items.Description(u"helpText", data.helpText, data.helpTextIsText);
    items.Description(u"statusText", data.statusText, data.statusTextIsText);
    switch (type) {
    case vocab::FieldCode::FORMTEXT: WriteTextInput(data, items); break;
    case vocab::FieldCode::FORMCHECKBOX: WriteCheckBox(data, items); break;
    case vocab::FieldCode::FORMDROPDOWN: WriteDropDown(data, items); break;
    default: break;
    }
    return out;
}

}  // namespace flt::imp
