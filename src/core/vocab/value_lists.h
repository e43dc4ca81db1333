// Enumerated attribute values and the other sorted vocabularies: content types, relationship
// types, built-in style identifiers, colour names.
//
// Each list is written once, in a .inc file listed in value_lists.inc:
//
//     QV_LIST(Underline, UNDERLINE_VALUES, 18)        enum, table, row count
//     QV_VALUE(dash, "dash")                          identifier, text[, further columns]
//     ...
//     QV_END()
//
// QV_LIST_OF names a row type for lists with a value column; QV_LIST_NOCASE marks a list that is
// sorted and searched with A-Z read as a-z. From each list come an enum whose enumerators are
// the row numbers, plus `unknown` (-1) for a text outside the list, and a sorted table of rows.
// The count and the order are checked at compile time (value_lists.cpp).
//
// Convention for every typed lookup: `FindValue<E>(text)` gives the row as an E, or E::unknown;
// the readers store that, and the export writes `NameOf(value)` back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "core/vocab/name_table.h"

namespace flt::vocab {

// A colour as the host stores it: 0x00BBGGRR.
using Colorref = uint32_t;
inline constexpr Colorref COLOR_AUTO = 0xFF000000;  // automatic, or not set

// A colour written as 0xRRGGBB, as the XML and the lists give it, in the host's byte order.
constexpr Colorref Rgb(uint32_t rrggbb) {
    constexpr uint32_t BYTE = 0xFF;
    constexpr unsigned RED_SHIFT = 16;
    constexpr unsigned GREEN_SHIFT = 8;
    const uint32_t red = rrggbb >> RED_SHIFT & BYTE;
    const uint32_t green = rrggbb >> GREEN_SHIFT & BYTE;
    const uint32_t blue = rrggbb & BYTE;
    return blue << RED_SHIFT | green << GREEN_SHIFT | red;
}

struct ColorRow {
    std::u16string_view name;
    Colorref color;
};

struct SystemColorRow {
    std::u16string_view name;
    int index;  // the system colour that the name reads
};

struct BuiltinStyleRow {
    std::u16string_view name;
    uint16_t hostStyle;  // the host's number for the built-in style
};

struct EntityRow {
    std::u16string_view name;
    char16_t unit;
};

// The rows of list E and how they are matched; specialised for every list below.
template <class E>
struct ValueList {};

template <class E>
concept ValueEnum = std::is_enum_v<E> && requires {
    ValueList<E>::ROWS;
    ValueList<E>::MATCH;
};

#define QV_LIST(E, TABLE, count) enum class E : int16_t {
#define QV_LIST_OF(E, TABLE, Row, count) QV_LIST(E, TABLE, count)
#define QV_LIST_NOCASE(E, TABLE, count) QV_LIST(E, TABLE, count)
#define QV_VALUE(id, ...) id,
#define QV_END()        \
    unknown = NOT_FOUND \
    }                   \
    ;
#include "core/vocab/value_lists.inc"
#undef QV_LIST
#undef QV_LIST_OF
#undef QV_LIST_NOCASE
#undef QV_VALUE
#undef QV_END

#define QV_LIST(E, TABLE, count) inline constexpr std::u16string_view TABLE[] = {
#define QV_LIST_OF(E, TABLE, Row, count) inline constexpr Row TABLE[] = {
#define QV_LIST_NOCASE(E, TABLE, count) QV_LIST(E, TABLE, count)
#define QV_VALUE(id, text, ...) {u"" text __VA_OPT__(, ) __VA_ARGS__},
#define QV_END() \
    }            \
    ;
#include "core/vocab/value_lists.inc"
#undef QV_LIST
#undef QV_LIST_OF
#undef QV_LIST_NOCASE
#undef QV_VALUE
#undef QV_END

#define QV_TRAITS(E, TABLE, count, match)       \
    template <>                                 \
    struct ValueList<E> {                       \
        static constexpr std::span ROWS{TABLE}; \
        static constexpr size_t COUNT = count;  \
        static constexpr Match MATCH = match;   \
    };
#define QV_LIST(E, TABLE, count) QV_TRAITS(E, TABLE, count, Match::exact)
#define QV_LIST_OF(E, TABLE, Row, count) QV_TRAITS(E, TABLE, count, Match::exact)
#define QV_LIST_NOCASE(E, TABLE, count) QV_TRAITS(E, TABLE, count, Match::foldCase)
#define QV_VALUE(id, ...)
#define QV_END()
#include "core/vocab/value_lists.inc"
#undef QV_TRAITS
#undef QV_LIST
#undef QV_LIST_OF
#undef QV_LIST_NOCASE
#undef QV_VALUE
#undef QV_END

// The value that `text` names in list E, or E::unknown.
template <ValueEnum E>
constexpr E FindValue(std::u16string_view text) {
    return static_cast<E>(detail::FindIn<ValueList<E>::MATCH>(text, ValueList<E>::ROWS));
}

// The row of a value; E::unknown names no row and fails the call (code 9).
template <ValueEnum E>
constexpr const auto& RowOf(E value) {
    return RowAt(ValueList<E>::ROWS, static_cast<size_t>(static_cast<std::underlying_type_t<E>>(value)));
}

// The text of a value, as the export writes it.
template <ValueEnum E>
constexpr std::u16string_view NameOf(E value) {
    return RowName(RowOf(value));
}

}  // namespace flt::vocab
