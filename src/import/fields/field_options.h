// What the host asked of fields, hyperlinks and bookmarks: its option bits, and which field
// types it keeps as host fields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/vocab/field_names.h"

namespace flt::imp {

class CFieldTypeTable {
public:
    // Without a list the host takes every field type except those the import makes itself
    // (page fields, symbols, hyperlinks, pictures, objects), and the content controls.
    void FillDefault();
    // With a list, only the keywords it names; an unknown name or EMBED adds nothing.
    void FillFromList(std::span<const std::u16string_view> keywords);
    bool IsSet(vocab::FieldCode type) const { return m_enabled[static_cast<size_t>(type)]; }

private:
    std::array<bool, std::size(vocab::FIELD_NAMES)> m_enabled{};
};

struct FIELD_OPTIONS {
    bool hostHyperlinks = false;  // option 0x400
    bool hostFields = false;      // option 0x80000
    bool bookmarkRanges = false;  // option 0x4000000
    CFieldTypeTable hostFieldTypes;

    // Whether a field of that type becomes a host field in a story of that kind. NUMPAGES does
    // outside headers and footers whatever the table says, since no page count is made there.
    bool IsFieldTypeEnabled(vocab::FieldCode type, bool headerFooter) const {
        return hostFields && (hostFieldTypes.IsSet(type) || (type == vocab::FieldCode::NUMPAGES && !headerFooter));
    }
};

// The options of the host's option bits, with the host's field list when it gave one.
FIELD_OPTIONS MakeFieldOptions(uint32_t hostOptions, std::optional<std::span<const std::u16string_view>> fieldList);

}  // namespace flt::imp
