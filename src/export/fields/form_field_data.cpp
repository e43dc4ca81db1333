/*
 * Turns the settings of one form field into a w:ffData element below a w:fldChar. The settings
 * that all kinds share are written first, then the writer for the field's own kind adds its text
 * input, check box or drop-down element. Elements go out in the order of the calls, each closed
 * before its next sibling is added, so moving a call changes the order in the XML.
 */
#include "export/fields/form_field_data.h"

#include <array>
#include <limits>

#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"
#include "hostdoc/fields/form_field_string.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

constexpr int64_t LARGEST_NUMBER = std::numeric_limits<int32_t>::max();

// Lengths the schema allows, in characters.
constexpr size_t NAME_LIMIT = 65;
constexpr size_t MACRO_LIMIT = 33;
constexpr size_t HELP_TEXT_LIMIT = 256;
constexpr size_t STATUS_TEXT_LIMIT = 140;

// At most `limit` units, not ending inside a surrogate pair.
std::u16string_view Cut(std::u16string_view text, size_t limit) {
    constexpr char16_t FIRST_HIGH = 0xD800;
    constexpr char16_t LAST_HIGH = 0xDBFF;
    if (text.size() <= limit) return text;
    size_t size = limit;
    // A cut after a high surrogate would lose its low half: with a limit of 33 and a high
    // surrogate as unit 33, 32 units stay. The limit must be at least 1.
    if (text[size - 1] >= FIRST_HIGH && text[size - 1] <= LAST_HIGH) --size;
    return text.substr(0, size);
}

// An empty text adds no element. The limit holds for both types, literal text and autoText.
void WriteInfoText(CXmlNode& ffData, Element element, std::u16string_view text, bool isText, size_t limit) {
    if (text.empty()) return;
    CXmlNode* node = ffData.AddChild(element);
    SetW(*node, Attribute::type, vocab::NameOf(isText ? vocab::InfoTextType::text : vocab::InfoTextType::autoText));
    SetW(*node, Attribute::val, Cut(text, limit));
    node->Close();
}

void WriteMacro(CXmlNode& ffData, Element element, std::u16string_view macro) {
    if (!macro.empty()) AddValElement(ffData, element, Cut(macro, MACRO_LIMIT)).Close();
}

// Compares in 64 bits and holds larger values at the signed maximum, so 4294967295 gives
// 2147483647 where a plain cast would give -1.
int32_t Decimal(uint32_t value) { return static_cast<int32_t>(std::min<int64_t>(value, LARGEST_NUMBER)); }

void WriteTextInput(CXmlNode& ffData, const FORM_FIELD_DATA& data) {
    CXmlNode* input = ffData.AddChild(Element::textInput);
    // The regular type, a maximum length of 0 and empty strings add no element.
    if (data.textInputType != TextInputType::regular) {
        AddValElement(*input, Element::type, TextInputTypeName(data.textInputType)).Close();
    }
    if (!data.defaultText.empty()) AddValElement(*input, Element::default_, data.defaultText).Close();
    if (data.maxLength != 0) AddValElement(*input, Element::maxLength, Decimal(data.maxLength)).Close();
    if (!data.format.empty()) AddValElement(*input, Element::format, data.format).Close();
    input->Close();
}

void WriteCheckBox(CXmlNode& ffData, const FORM_FIELD_DATA& data) {
    CXmlNode* box = ffData.AddChild(Element::checkBox);
    if (data.sizeAuto) {
        box->AddChild(Element::sizeAuto)->Close();
    } else {
        AddValElement(*box, Element::size, Decimal(data.checkBoxSize)).Close();
    }
    AddToggle(*box, Element::default_, data.defaultValue != 0);
    // An absent result adds no w:checked, while a result of 0 writes it as off, so the two cases
    // stay apart.
    if (data.result) AddToggle(*box, Element::checked, *data.result != 0);
    box->Close();
}

void WriteDropDown(CXmlNode& ffData, const FORM_FIELD_DATA& data) {
    CXmlNode* list = ffData.AddChild(Element::ddList);
    if (data.result) AddValElement(*list, Element::result, Decimal(*data.result)).Close();
    // A default of 0 is left out, but a result of 0 is written, because there the optional tells
    // absence.
    if (data.defaultValue != 0) AddValElement(*list, Element::default_, Decimal(data.defaultValue)).Close();
    for (const std::u16string& entry : data.listEntries) AddValElement(*list, Element::listEntry, entry).Close();
    list->Close();
}

}  // namespace

// Closes only what it adds; the w:fldChar stays open for the caller.
void WriteFormFieldData(CXmlNode& fldChar, const FORM_FIELD_DATA& data) {
    CXmlNode* ffData = fldChar.AddChild(Element::ffData);
    // Unlike the macros and the help and status texts, the name is written even when it is empty.
    AddValElement(*ffData, Element::name, Cut(data.name, NAME_LIMIT)).Close();
    AddToggle(*ffData, Element::enabled, data.enabled);
    AddToggle(*ffData, Element::calcOnExit, data.calcOnExit);
    WriteMacro(*ffData, Element::entryMacro, data.entryMacro);
    WriteMacro(*ffData, Element::exitMacro, data.exitMacro);
    WriteInfoText(*ffData, Element::helpText, data.helpText, data.helpTextIsText, HELP_TEXT_LIMIT);
    WriteInfoText(*ffData, Element::statusText, data.statusText, data.statusTextIsText, STATUS_TEXT_LIMIT);
    switch (data.kind) {
    case FormFieldKind::textInput: WriteTextInput(*ffData, data); break;
    case FormFieldKind::checkBox: WriteCheckBox(*ffData, data); break;
    case FormFieldKind::dropDown: WriteDropDown(*ffData, data); break;
    }
    ffData->Close();
}

}  // namespace flt::exp
