// The settings of a legacy form field, read back from the data string that the host keeps in the
// field's record, and written as w:ffData.
//
// The data string is the field name and its NUL, then one item per setting, each ending with a
// NUL: an element name with "w:" and attributes in double quotes ('w:name w:val="Total"'), or a
// key with a backslash and a plain value. A malformed string never fails: reading stops and what
// was read so far is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/writer/xml_node.h"

namespace flt::exp {

enum class FormFieldKind : uint8_t { textInput, checkBox, dropDown };

enum class TextInputType : uint8_t { regular, number, date, currentDate, currentTime, calculated };

struct FormFieldData {
    FormFieldKind kind = FormFieldKind::textInput;
    std::u16string name;
    std::u16string defaultText;  // text input
    std::u16string format;       // text input
    std::u16string helpText;
    std::u16string statusText;
    std::u16string entryMacro;
    std::u16string exitMacro;
    bool enabled = true;
    bool calcOnExit = false;
    bool helpTextIsText = false;  // else the name of an AutoText entry
    bool statusTextIsText = false;
    bool sizeAuto = true;  // check box
    TextInputType textType = TextInputType::regular;
    uint32_t maxLength = 0;          // text input; 0 = no limit
    uint32_t size = 0;               // check box, half-points
    std::optional<uint32_t> result;  // check box: checked 0 or 1; drop-down: the entry shown
    uint32_t defaultValue = 0;       // check box: checked by default 0 or 1; drop-down: an entry
    std::vector<std::u16string> listEntries;
};

// The settings in `data` (field name, NUL, items) for a field of `kind`.
FormFieldData ParseFfDataString(FormFieldKind kind, std::u16string_view data);

// Appends w:ffData to a w:fldChar of type "begin", in the order the schema asks for.
void WriteFfData(CXmlNode& fldChar, const FormFieldData& data);

}  // namespace flt::exp
