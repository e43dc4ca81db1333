// The XML vocabulary: every element, attribute and namespace name that the filter understands.
//
// Each list is written once, in its .inc file; the enum and the sorted name table below are both
// made from it, so an index can never drift from its name. Handlers switch on these enums; the
// export writes names by the same indexes, so import and export share one vocabulary.
// Enumerated values, content and relationship types and style names are in value_lists.h, field
// keywords in field_names.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/vocab/name_table.h"

namespace flt::vocab {

enum class Element : uint16_t {
#define QV_ELEMENT(id, text) id,
#include "core/vocab/elements.inc"
#undef QV_ELEMENT
    unknown = 0xFFFF,  // a local name outside the table
};

enum class Attribute : uint16_t {
#define QV_ATTRIBUTE(id, text) id,
#include "core/vocab/attributes.inc"
#undef QV_ATTRIBUTE
    none = 0xFFFE,     // no attribute read yet, or one without a usable name
    unknown = 0xFFFF,  // a local name outside the table
};

// A namespace is its row in NAMESPACE_URIS; a name without namespace has `none`, a URI outside
// the table `unknown`.
enum class Namespace : int16_t {
#define QV_NAMESPACE(id, uri, prefix) id,
#include "core/vocab/namespaces.inc"
#undef QV_NAMESPACE
    none = -2,
    unknown = -1,
};

inline constexpr std::u16string_view ELEMENT_NAMES[] = {
#define QV_ELEMENT(id, text) u"" text,
#include "core/vocab/elements.inc"
#undef QV_ELEMENT
};

inline constexpr std::u16string_view ATTRIBUTE_NAMES[] = {
#define QV_ATTRIBUTE(id, text) u"" text,
#include "core/vocab/attributes.inc"
#undef QV_ATTRIBUTE
};

struct NamespaceRow {
    std::u16string_view name;    // the namespace name, that is its URI
    std::u16string_view prefix;  // empty: the export declares no prefix for it
};

inline constexpr NamespaceRow NAMESPACE_URIS[] = {
#define QV_NAMESPACE(id, uri, prefix) {u"" uri, u"" prefix},
#include "core/vocab/namespaces.inc"
#undef QV_NAMESPACE
};

static_assert(std::size(ELEMENT_NAMES) == 511);
static_assert(std::size(ATTRIBUTE_NAMES) == 375);
static_assert(std::size(NAMESPACE_URIS) == 70);
static_assert(IsSortedTable(ELEMENT_NAMES));
static_assert(IsSortedTable(ATTRIBUTE_NAMES));
static_assert(IsSortedTable(NAMESPACE_URIS));
static_assert(static_cast<int>(Namespace::s_w) == 21 && static_cast<int>(Namespace::w) == 59);
static_assert(static_cast<int>(Namespace::mc) == 41 && static_cast<int>(Namespace::v) == 69);
static_assert(static_cast<int>(Element::sdt) == 382 && static_cast<int>(Attribute::val) == 356);
static_assert(static_cast<int>(Attribute::r) == 278 && static_cast<int>(Attribute::xmlns) == 370);

// An XML name as one number: the namespace row in the high 16 bits and the local-name row in the
// low 16 bits. A Strict and a Transitional name differ in the namespace half.
using XmlNameKey = uint32_t;

constexpr XmlNameKey MakeNameKey(Namespace ns, uint16_t local) {
    return static_cast<XmlNameKey>(static_cast<uint16_t>(ns)) << 16 | local;
}
constexpr XmlNameKey MakeNameKey(Namespace ns, Element element) {
    return MakeNameKey(ns, static_cast<uint16_t>(element));
}
constexpr XmlNameKey MakeNameKey(Namespace ns, Attribute attribute) {
    return MakeNameKey(ns, static_cast<uint16_t>(attribute));
}

// Names by index, for the export; `unknown` or `none` names no row and fails the call (code 9).
constexpr std::u16string_view NameOf(Element element) { return RowAt(ELEMENT_NAMES, static_cast<uint16_t>(element)); }
constexpr std::u16string_view NameOf(Attribute attribute) {
    return RowAt(ATTRIBUTE_NAMES, static_cast<uint16_t>(attribute));
}
constexpr const NamespaceRow& RowOf(Namespace ns) {
    return RowAt(NAMESPACE_URIS, static_cast<size_t>(static_cast<uint16_t>(ns)));
}

// Lookups by name; a name outside the table gives `unknown`, which is all bits set (-1), as for
// every typed lookup of the vocabulary.
Element FindElement(std::u16string_view name);
Attribute FindAttribute(std::u16string_view name);
Namespace FindNamespace(std::u16string_view uri);  // an empty URI gives Namespace::none

// The Transitional twin of a Strict namespace (same vocabulary, other URI); none for any other.
std::optional<Namespace> MapStrictNamespace(Namespace ns);

}  // namespace flt::vocab
