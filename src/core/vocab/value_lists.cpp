// Compile-time checks of every value list: its row count and its order. Checked once here
// rather than in every file that includes the lists.
#include "core/vocab/value_lists.h"

namespace flt::vocab {
namespace {

template <ValueEnum E>
constexpr bool IsSoundList() {
    using List = ValueList<E>;
    return List::ROWS.size() == List::COUNT && IsSortedTable<List::MATCH>(List::ROWS);
}

#define QV_EACH_LIST(E) static_assert(IsSoundList<E>(), #E ": wrong row count or order");
#include "core/vocab/each_value_list.inc"
#undef QV_EACH_LIST

// Rows that other code names by number.
static_assert(static_cast<int>(ContentType::documentMain) == 20);
static_assert(static_cast<int>(ContentType::relationships) == 37);
static_assert(static_cast<int>(ContentType::applicationXml) == 38);
static_assert(static_cast<int>(ContentType::textXml) == 54);
static_assert(RowOf(HighlightColor::none).color == COLOR_AUTO);
static_assert(RowOf(PresetColor::aliceBlue).color == 0x00FFF8F0);

}  // namespace
}  // namespace flt::vocab
