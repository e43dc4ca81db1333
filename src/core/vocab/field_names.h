// Field keywords by host field code.
//
// FIELD_NAMES is indexed by the code the host stores, so it is not sorted; the lookup searches it
// through the sorted order of its named rows, which field_names.cpp computes from the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/vocab/name_table.h"

namespace flt::vocab {

enum class FieldCode : uint8_t {
#define QV_FIELD(id, text) id,
#include "core/vocab/field_names.inc"
#undef QV_FIELD
};

inline constexpr std::u16string_view FIELD_NAMES[] = {
#define QV_FIELD(id, text) u"" text,
#include "core/vocab/field_names.inc"
#undef QV_FIELD
};

static_assert(std::size(FIELD_NAMES) == 102);
static_assert(static_cast<int>(FieldCode::unknown) == 1 && static_cast<int>(FieldCode::REF) == 3);
static_assert(static_cast<int>(FieldCode::SDTROW) == 101);

// The field code of a keyword in any case; a word that is no field keyword gives
// FieldCode::unknown (1), the code the host keeps for fields it does not know.
FieldCode FieldTypeFromName(std::u16string_view name);

// The keyword of a code; empty for the codes without one.
constexpr std::u16string_view NameOf(FieldCode code) { return RowAt(FIELD_NAMES, static_cast<size_t>(code)); }

}  // namespace flt::vocab
