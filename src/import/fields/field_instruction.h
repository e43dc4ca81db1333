// Field instructions as text: the field's name and arguments, the token strings that a host
// field stores, number-format switches, and the arguments of SYMBOL and HYPERLINK.
//
// Nothing here fails: an instruction that cannot be read gives no field type, an argument that
// cannot be read is left out, and the caller keeps the field's result as plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/vocab/field_names.h"

namespace flt::imp {

struct FIELD_INSTRUCTION {
    vocab::FieldCode type = vocab::FieldCode::unknown;
    std::u16string_view arguments;  // trimmed of spaces
};

// The name up to the first space, backslash or double quote ("=" on its own), after one leading
// backslash. nullopt for an instruction without a name. With unknownAsRef, a name that is no
// field keyword makes a REF of the whole instruction.
std::optional<FIELD_INSTRUCTION> ParseFieldInstruction(std::u16string_view instruction, bool unknownAsRef);

// The data of a host field: the keyword and then each argument and switch as its own
// NUL-terminated string, a switch with its arguments after spaces, and one more NUL at the end.
// FORMTEXT, FORMCHECKBOX and FORMDROPDOWN take their form-field strings instead of arguments.
std::u16string WriteHostFieldData(vocab::FieldCode type, std::u16string_view arguments);
// The keyword and its NUL alone, for the form fields whose strings follow.
std::u16string HostFieldDataHead(vocab::FieldCode type);

// Number-format ids of the \* switch; NO_NUMBER_FORMAT for switches that are no number format.
inline constexpr int32_t NUMBER_FORMAT_ARABIC = 0;
inline constexpr int32_t NUMBER_FORMAT_UPPER_ROMAN = 1;
inline constexpr int32_t NUMBER_FORMAT_LOWER_ROMAN = 2;
inline constexpr int32_t NUMBER_FORMAT_UPPER_LETTER = 3;
inline constexpr int32_t NUMBER_FORMAT_LOWER_LETTER = 4;
inline constexpr int32_t NO_NUMBER_FORMAT = 255;

// The canonical switch name for a name as written (canonical, alternative or localized, in any
// case), with its number-format id; nullopt for a name not known. INITIAL, given with the
// initial flag, is FirstCap rather than Caps.
struct NUMBER_SWITCH {
    std::u16string_view canonical;
    int32_t format = NO_NUMBER_FORMAT;
};
std::optional<NUMBER_SWITCH> NumberFormatFromSwitchName(std::u16string_view name, bool initialFlag);

// The number format the last \* switch of the arguments gives, `fallback` without one. A first
// word that is no switch (a bookmark name, say) is passed over.
int32_t FindNumberFormatSwitch(std::u16string_view arguments, int32_t fallback);

// The host's page-number style of a number-format id.
uint16_t HostPageNumberFormat(int32_t format);

// SYMBOL: a code in decimal or 0x hexadecimal, \f with a face, \s with a size in points.
struct SYMBOL_INSTRUCTION {
    uint32_t code = 0;
    std::u16string face;
    std::optional<int32_t> halfPoints;
};
std::optional<SYMBOL_INSTRUCTION> ParseSymbolInstruction(std::u16string_view arguments);

// HYPERLINK: the target (first argument) and the anchor of a \l switch; both may be empty.
struct HYPERLINK_INSTRUCTION {
    std::u16string target;
    std::u16string anchor;
};
HYPERLINK_INSTRUCTION ParseHyperlinkInstruction(std::u16string_view arguments);

}  // namespace flt::imp
