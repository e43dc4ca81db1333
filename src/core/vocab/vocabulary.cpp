/*
 * Finds the enum value of an XML name through its row in the name table, and maps Strict
 * namespaces to their Transitional twins. The row number is the enum value, so a search result
 * needs a cast and no second table. The mapping shifts a row by the fixed distance between two
 * runs of equal length.
 */
#include "core/vocab/vocabulary.h"

namespace flt::vocab {
namespace {

constexpr int RowNumber(Namespace ns) { return static_cast<int>(ns); }

// A run of Strict rows and the run of their Transitional twins, in the same order.
struct StrictRun {
    Namespace first;
    Namespace last;
    Namespace twinOfFirst;
    Namespace twinOfLast;

    constexpr bool IsPaired() const {
        return RowNumber(last) - RowNumber(first) == RowNumber(twinOfLast) - RowNumber(twinOfFirst);
    }
};

constexpr StrictRun STRICT_RUNS[] = {
    {Namespace::s_chart, Namespace::s_wp, Namespace::chart, Namespace::wp},
    {Namespace::s_bibliography, Namespace::s_sharedTypes, Namespace::bibliography, Namespace::sharedTypes},
    {Namespace::s_presentationml, Namespace::s_w, Namespace::presentationml, Namespace::w},
};

constexpr bool AreRunsPaired() {
    for (const StrictRun& run : STRICT_RUNS) {
        if (!run.IsPaired()) return false;
    }
    return true;
}
// Compares lengths alone: rows reordered inside one run would still pass and map to the wrong
// twin.
static_assert(AreRunsPaired());

}  // namespace

Element FindElement(std::u16string_view name) {
    const int row = FindName(name, ELEMENT_NAMES);
    return row == NOT_FOUND ? Element::unknown : static_cast<Element>(row);
}

Attribute FindAttribute(std::u16string_view name) {
    const int row = FindName(name, ATTRIBUTE_NAMES);
    return row == NOT_FOUND ? Attribute::unknown : static_cast<Attribute>(row);
}

Namespace FindNamespace(std::u16string_view uri) {
    if (uri.empty()) return Namespace::none;
    const int row = FindName(uri, NAMESPACE_URIS);
    return row == NOT_FOUND ? Namespace::unknown : static_cast<Namespace>(row);
}

std::optional<Namespace> MapStrictNamespace(Namespace ns) {
    for (const StrictRun& run : STRICT_RUNS) {
        // `none` and `unknown` are negative, so they lie below every run and end in nullopt.
        if (RowNumber(ns) >= RowNumber(run.first) && RowNumber(ns) <= RowNumber(run.last)) {
            // Keeps the offset within the run. In the last run s_w is row 21 and w row 59, so each
            // of its rows moves up by 38.
            return static_cast<Namespace>(RowNumber(run.twinOfFirst) + RowNumber(ns) - RowNumber(run.first));
        }
    }
    return std::nullopt;
}

}  // namespace flt::vocab
