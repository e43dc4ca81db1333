// Sorted name tables and their binary search.
//
// A table is a constant array of rows sorted by the unsigned 16-bit units of their names, so that
// upper-case ASCII sorts before lower-case and a name sorts before every longer name that begins
// with it. A row's index is its position; only that number leaves a lookup.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace flt::vocab {

template <class Row, class Key = std::u16string_view Row::*>
constexpr std::u16string_view RowName(const Row& row, Key key) {
    return row.*key;
}
constexpr std::u16string_view RowName(std::u16string_view row, std::nullptr_t) { return row; }

template <class Row, size_t N, class Key = std::nullptr_t>
constexpr bool IsSortedTable(const Row (&rows)[N], Key key = nullptr) {
    for (size_t i = 1; i < N; ++i) {
        if (!(RowName(rows[i - 1], key) < RowName(rows[i], key))) return false;
    }
    return true;
}

// The row of `key` in a sorted table, or -1. Case-sensitive, compared unit by unit.
template <class Row, class Key = std::nullptr_t>
constexpr int FindName(std::u16string_view key, std::span<const Row> rows, Key member = nullptr) {
    size_t lo = 0;
    size_t hi = rows.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const std::u16string_view name = RowName(rows[mid], member);
        if (name < key) {
            lo = mid + 1;
        } else if (key < name) {
            hi = mid;
        } else {
            return static_cast<int>(mid);
        }
    }
    return -1;
}

}  // namespace flt::vocab
