// The data string that a host form field keeps in its record: the field name and its NUL, then
// one item per setting, each ending with a NUL. An item is an element name with "w:" and its
// attributes in double quotes ('w:name w:val="Total"'); the host may also write a key after a
// backslash and a plain value. The encoder and the decoder stand here together so that what one
// writes the other reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/vocab/field_names.h"
#include "hostdoc/fields/form_field_data.h"

namespace flt {

// The kind of form field a field code stands for; none for codes that are no form field.
std::optional<FormFieldKind> FormFieldKindOf(vocab::FieldCode code);

// The names of the text-input types, as w:type and the data string write them.
std::u16string_view TextInputTypeName(TextInputType type);
std::optional<TextInputType> FormFieldTextTypeFromName(std::u16string_view name);

// The items of a form field of data.kind, each ending with a NUL; the field name is not part of
// them. Double quotes and ampersands in values are written as entities.
std::u16string WriteFormFieldData(const FORM_FIELD_DATA& data);

// The settings in `data` (field name, NUL, items) for a field of `kind`. A malformed string
// never fails: reading stops and what was read so far is kept.
FORM_FIELD_DATA ParseFfDataString(FormFieldKind kind, std::u16string_view data);

}  // namespace flt
