// Legacy form fields: the settings of w:ffData gathered in FORM_FIELD_DATA, and the string of
// items that a host form field stores and the export parses back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/vocab/field_names.h"
#include "core/xml/reader/sax_engine.h"

namespace flt::imp {

enum class FormFieldKind : uint8_t { textInput, checkBox, dropDown };
enum class TextInputType : uint8_t { regular, number, date, currentDate, currentTime, calculated };

struct FORM_FIELD_DATA {
    std::u16string name;
    std::u16string defaultText;
    std::u16string format;
    std::u16string helpText;
    std::u16string statusText;
    std::u16string entryMacro;
    std::u16string exitMacro;
    std::optional<FormFieldKind> kind;
    std::optional<int32_t> result;  // check box: checked 0/1; drop-down: the entry chosen
    bool enabled = true;
    bool calcOnExit = false;
    bool helpTextIsText = false;
    bool statusTextIsText = false;
    bool sizeAuto = true;
    TextInputType textInputType = TextInputType::regular;
    int32_t maxLength = 0;
    int32_t checkBoxSize = 0;  // half-points
    int32_t defaultValue = 0;  // check box: checked by default 0/1; drop-down: default entry
    std::vector<std::u16string> listEntries;
};

// Reads w:ffData into a record; Open is called for the element, which it takes whole.
class CFormFieldReader {
public:
    CFormFieldReader(xml::CSaxEngine& xml, FORM_FIELD_DATA& data) : m_xml(xml), m_data(data) {}
    void Open();

private:
    void OnFfDataChild();
    void OnCheckBoxChild();
    void OnDdListChild();
    void OnTextInputChild();
    void ReadDescription(std::u16string& text, bool& isText);
    std::u16string ReadString();
    int32_t ReadInt();

    xml::CSaxEngine& m_xml;
    FORM_FIELD_DATA& m_data;
};

// The items of a form field of that type, each ending with a NUL.
std::u16string FormFieldDataString(const FORM_FIELD_DATA& data, vocab::FieldCode type);

}  // namespace flt::imp
