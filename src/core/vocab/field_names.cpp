#include "core/vocab/field_names.h"

#include <array>

namespace flt::vocab {
namespace {

constexpr size_t CountNamedFields() {
    size_t count = 0;
    for (const std::u16string_view name : FIELD_NAMES) count += name.empty() ? 0 : 1;
    return count;
}

// The named rows in the order of their keywords with A-Z read as a-z: an insertion sort, run by
// the compiler.
constexpr auto SortFieldNames() {
    std::array<uint8_t, CountNamedFields()> order{};
    size_t filled = 0;
    for (size_t row = 0; row < std::size(FIELD_NAMES); ++row) {
        if (FIELD_NAMES[row].empty()) continue;
        size_t at = filled++;
        while (at > 0 && CompareNames<Match::foldCase>(FIELD_NAMES[order[at - 1]], FIELD_NAMES[row]) > 0) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = static_cast<uint8_t>(row);
    }
    return order;
}

constexpr auto FIELD_NAME_ORDER = SortFieldNames();

// No two keywords may differ only in case, or one of them could never be found.
constexpr bool IsStrictOrder() {
    for (size_t i = 1; i < FIELD_NAME_ORDER.size(); ++i) {
        const auto order =
            CompareNames<Match::foldCase>(FIELD_NAMES[FIELD_NAME_ORDER[i - 1]], FIELD_NAMES[FIELD_NAME_ORDER[i]]);
        if (order >= 0) return false;
    }
    return true;
}

// The export writes the keywords as they stand here, and the host spells them in upper case.
constexpr bool HasNoLowerCase() {
    for (const std::u16string_view name : FIELD_NAMES) {
        for (const char16_t unit : name) {
            if (unit >= u'a' && unit <= u'z') return false;
        }
    }
    return true;
}

static_assert(FIELD_NAME_ORDER.size() == 98);
static_assert(HasNoLowerCase());
static_assert(IsStrictOrder());

}  // namespace

FieldCode FieldTypeFromName(std::u16string_view name) {
    const int row = FindNameIndexedNoCase(name, FIELD_NAMES, FIELD_NAME_ORDER);
    return row == NOT_FOUND ? FieldCode::unknown : static_cast<FieldCode>(row);
}

}  // namespace flt::vocab
