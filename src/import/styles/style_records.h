// FI_STYLE: one w:style of the styles part as the import keeps it: what the part says of it, the
// property lists it records, and the records its whole base chain resolves to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/vocab/value_lists.h"
#include "import/formatting/format_records.h"
#include "import/formatting/property_list.h"
#include "import/tables/table_style.h"

namespace flt::imp {

// The complex-script counterparts.
enum StyleComplexRunBit : uint32_t {
    STYLE_SETS_FONT_CS = 0x1,
    STYLE_SETS_SIZE_CS = 0x2,
    STYLE_SETS_BOLD_CS = 0x4,
};

struct STYLE_RUN_BITS {
    uint32_t main = 0;     // StyleProperty
    uint32_t complex = 0;  // StyleComplexRunBit

    STYLE_RUN_BITS& operator|=(const STYLE_RUN_BITS& other) {
        main |= other.main;
        complex |= other.complex;
        return *this;
    }
    friend bool operator==(const STYLE_RUN_BITS&, const STYLE_RUN_BITS&) = default;
};

// The bits that a recorded w:rPr sets.
STYLE_RUN_BITS RunBitsOf(const FI_PROPERTY_LIST& runList);

inline constexpr size_t CONDITION_COUNT = vocab::ValueList<vocab::TblStyleOverrideType>::COUNT;

// What one w:tblStylePr of a table style records, for the cells it applies to.
struct FI_STYLE_CONDITION {
    FI_PROPERTY_LIST paragraphList;
    FI_PROPERTY_LIST runList;
};

struct FI_STYLE {
    std::u16string id;
    std::u16string name;
    std::u16string basedOn;  // cleared when the base cannot be used
    std::u16string next;
    std::u16string link;                                  // kept, not used
    vocab::StyleType type = vocab::StyleType::paragraph;  // unknown: a type outside the list
    bool custom = false;
    bool markedDefault = false;
    std::optional<uint16_t> builtIn;  // the host's number of a built-in style

    uint32_t baseIndex = 0;  // 1-based into the style list, 0 = none

    FI_PROPERTY_LIST paragraphList;  // as recorded from its own w:pPr
    FI_PROPERTY_LIST runList;        // and w:rPr
    std::array<FI_STYLE_CONDITION, CONDITION_COUNT> conditions;
    // A table style's table and cell properties; made when it has any.
    std::shared_ptr<FI_TABLE_STYLE> table;

    // Resolved: the document defaults, the lists of the base chain from its root down, its own.
    FI_PARA_FORMAT paragraph;
    FI_CHAR_FORMAT run;
    STYLE_RUN_BITS runBits;  // its own and its base chain's

    int16_t hostNumber = 0;  // 1-based in the host style sheet, 0 = none

    bool IsConverted() const { return type == vocab::StyleType::paragraph || type == vocab::StyleType::character; }
};

// The host number of a built-in style identifier; nothing for another one.
std::optional<uint16_t> FindBuiltInStyle(std::u16string_view id);

inline constexpr uint16_t BUILTIN_NORMAL = 0;
inline constexpr uint16_t BUILTIN_DEFAULT_PARAGRAPH_FONT = 65;

}  // namespace flt::imp
