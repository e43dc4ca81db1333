// Sorted name tables and their binary search.
//
// A table is a constant array of rows sorted by the unsigned 16-bit units of their names, so that
// upper-case ASCII sorts before lower-case and a name sorts before every longer name that begins
// with it. A row is either the name itself or a struct whose `name` member is the key. A row's
// index is its position; only that number leaves a lookup, and -1 says the key is not there.
//
// Keys are compared in place: nothing is copied, converted or allocated for a lookup.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/error.h"

namespace flt::vocab {

inline constexpr int NOT_FOUND = -1;

constexpr std::u16string_view RowName(std::u16string_view row) { return row; }

template <class Row>
    requires std::convertible_to<decltype(Row::name), std::u16string_view>
constexpr std::u16string_view RowName(const Row& row) {
    return row.name;
}

// How two names are ordered: by their units as they stand, or with A-Z read as a-z.
enum class Match { exact, foldCase };

constexpr char16_t FoldUnit(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

template <Match match>
constexpr std::strong_ordering CompareNames(std::u16string_view a, std::u16string_view b) {
    if constexpr (match == Match::exact) {
        return a <=> b;
    } else {
        const size_t common = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < common; ++i) {
            const char16_t x = FoldUnit(a[i]);
            const char16_t y = FoldUnit(b[i]);
            if (x != y) return x <=> y;
        }
        return a.size() <=> b.size();  // a name sorts before every longer name it begins
    }
}

// True when every row sorts strictly after the one before it; checked at compile time.
template <Match match = Match::exact, class Rows>
constexpr bool IsSortedTable(const Rows& rows) {
    const std::span all{rows};
    for (size_t i = 1; i < all.size(); ++i) {
        if (CompareNames<match>(RowName(all[i - 1]), RowName(all[i])) >= 0) return false;
    }
    return true;
}

// The row at `index`. An index outside the table (an `unknown` value written back, say) is a fault
// of the caller; it fails the call rather than reading past the table.
template <class Rows>
constexpr const auto& RowAt(const Rows& rows, size_t index) {
    const std::span all{rows};
    if (index >= all.size()) err::ThrowError(err::ERR_GENERIC);
    return all[index];
}

namespace detail {

// The position in [0, count) whose name equals `key`, or NOT_FOUND. `nameAt` gives the name at a
// position, so that one search serves plain and indexed tables.
template <Match match, class NameAt>
constexpr int SearchSorted(std::u16string_view key, size_t count, NameAt nameAt) {
    size_t lo = 0;
    size_t hi = count;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const std::strong_ordering order = CompareNames<match>(nameAt(mid), key);
        if (order < 0) {
            lo = mid + 1;
        } else if (order > 0) {
            hi = mid;
        } else {
            return static_cast<int>(mid);
        }
    }
    return NOT_FOUND;
}

template <Match match, class Rows>
constexpr int FindIn(std::u16string_view key, const Rows& rows) {
    const std::span all{rows};
    return SearchSorted<match>(key, all.size(), [&](size_t i) { return RowName(all[i]); });
}

// `order` names the rows of an unsorted table in sorted order; the result is a row of the table.
template <Match match, class Rows, class Order>
constexpr int FindInIndexed(std::u16string_view key, const Rows& rows, const Order& order) {
    const std::span all{rows};
    const std::span sorted{order};
    const int at = SearchSorted<match>(key, sorted.size(), [&](size_t i) { return RowName(all[sorted[i]]); });
    return at == NOT_FOUND ? NOT_FOUND : static_cast<int>(sorted[static_cast<size_t>(at)]);
}

}  // namespace detail

// The row of `key` in a sorted table, or -1. Case-sensitive, compared unit by unit.
template <class Rows>
constexpr int FindName(std::u16string_view key, const Rows& rows) {
    return detail::FindIn<Match::exact>(key, rows);
}

// As FindName, for a table sorted with A-Z read as a-z.
template <class Rows>
constexpr int FindNameNoCase(std::u16string_view key, const Rows& rows) {
    return detail::FindIn<Match::foldCase>(key, rows);
}

// The row of `key` in an unsorted table whose rows `order` lists in sorted order, or -1.
template <class Rows, class Order>
constexpr int FindNameIndexed(std::u16string_view key, const Rows& rows, const Order& order) {
    return detail::FindInIndexed<Match::exact>(key, rows, order);
}

template <class Rows, class Order>
constexpr int FindNameIndexedNoCase(std::u16string_view key, const Rows& rows, const Order& order) {
    return detail::FindInIndexed<Match::foldCase>(key, rows, order);
}

}  // namespace flt::vocab
