// The settings of a legacy form field (text input, check box, drop-down), as the import gathers
// them from w:ffData and the export writes them back. The host keeps them as a data string in
// the field's record (form_field_string.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flt {

enum class FormFieldKind : uint8_t { textInput, checkBox, dropDown };
enum class TextInputType : uint8_t { regular, number, date, currentDate, currentTime, calculated };

// A drop-down holds at most this many entries; a result or default beyond them is none.
inline constexpr uint32_t FORM_FIELD_LAST_LIST_ENTRY = 24;

struct FORM_FIELD_DATA {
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
    TextInputType textInputType = TextInputType::regular;
    uint32_t maxLength = 0;          // text input; 0 = no limit
    uint32_t checkBoxSize = 0;       // half-points
    std::optional<uint32_t> result;  // check box: checked 0 or 1; drop-down: the entry shown
    uint32_t defaultValue = 0;       // check box: checked by default 0 or 1; drop-down: an entry
    std::vector<std::u16string> listEntries;
};

}  // namespace flt
