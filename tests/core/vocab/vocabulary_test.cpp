/*
 * Checks the vocabulary tables from two sides. A list of fixed cases pins the numbers that chosen
 * texts must give, and sweeps over whole tables then check that text and value lead to each other.
 * The sweeps rely on the enum value being the row index, so a row out of place breaks the round
 * trip. Strict namespaces are also paired with their Transitional twins by comparing the URIs
 * themselves. Last come the sentinels, which have no row and must throw when they are written.
 */
#include "core/vocab/vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/vocab/field_names.h"
#include "core/vocab/value_lists.h"

namespace flt::vocab {
namespace {

constexpr std::u16string_view W_STRICT = u"http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::u16string_view W_TRANSITIONAL = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";

struct NumberCase {
    const char* what;
    // A function and not a value, so that the lookup runs inside the test. Each one widens its own
    // enum to int64_t, which lets a single table hold lookups of every kind.
    int64_t (*actual)();
    int64_t expected;
};

// The expected numbers are row positions, so inserting a row into a table shifts them. A name key
// holds the namespace in its upper 16 bits and the element in its lower 16, hence the same 382 for
// sdt under both namespaces. A miss is -1, which shows as 0xFFFF where the cast is unsigned; field
// keywords give 1 instead. Colours have red in the lowest byte: dark red, 800000 as RGB, is
// 0x000080.
constexpr NumberCase LOOKUP_CASES[] = {
    {"sdt, Transitional", [] { return int64_t{MakeNameKey(FindNamespace(W_TRANSITIONAL), FindElement(u"sdt"))}; },
     59 << 16 | 382},
    {"sdt, Strict", [] { return int64_t{MakeNameKey(FindNamespace(W_STRICT), FindElement(u"sdt"))}; }, 21 << 16 | 382},
    {"first element", [] { return int64_t{static_cast<uint16_t>(FindElement(u"AlternateContent"))}; }, 0},
    {"last element", [] { return int64_t{static_cast<uint16_t>(FindElement(u"xfrm"))}; }, 510},
    {"first attribute", [] { return int64_t{static_cast<uint16_t>(FindAttribute(u"ContentType"))}; }, 0},
    {"last attribute", [] { return int64_t{static_cast<uint16_t>(FindAttribute(u"zOrder"))}; }, 374},
    {"attributes are case-sensitive", [] { return int64_t{static_cast<uint16_t>(FindAttribute(u"Val"))}; }, 0xFFFF},
    {"counted prefix of sdt",
     [] { return int64_t{static_cast<uint16_t>(FindElement(std::u16string_view(u"sdt", 2)))}; }, 0xFFFF},
    {"sdt with one unit more", [] { return int64_t{static_cast<uint16_t>(FindElement(u"sdtx"))}; }, 0xFFFF},
    {"empty namespace", [] { return int64_t{static_cast<int16_t>(FindNamespace(u""))}; }, -2},
    {"unknown namespace", [] { return int64_t{static_cast<int16_t>(FindNamespace(u"urn:example"))}; }, -1},
    {"REF", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"REF"))}; }, 3},
    {"ref", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"ref"))}; }, 3},
    {"Formula field", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"="))}; }, 34},
    {"last field row", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"sdtRow"))}; }, 101},
    {"no field keyword", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"NOSUCHFIELD"))}; }, 1},
    {"empty field keyword", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u""))}; }, 1},
    {"prefix of a field keyword", [] { return int64_t{static_cast<uint8_t>(FieldTypeFromName(u"PAGER"))}; }, 1},
    {"highlight none", [] { return int64_t{RowOf(FindValue<HighlightColor>(u"none")).color}; }, COLOR_AUTO},
    {"highlight darkRed", [] { return int64_t{RowOf(FindValue<HighlightColor>(u"darkRed")).color}; }, 0x000080},
    {"preset colour as host colour", [] { return int64_t{RowOf(FindValue<PresetColor>(u"dkOrange")).color}; },
     0x008CFF},
    // The standard's light goldenrod yellow, FAFAD2.
    {"preset colour light goldenrod yellow",
     [] { return int64_t{RowOf(FindValue<PresetColor>(u"ltGoldenrodYellow")).color}; }, 0xD2FAFA},
    {"system colour index", [] { return int64_t{RowOf(FindValue<SystemColor>(u"3dDkShadow")).index}; }, 21},
    {"built-in style number", [] { return int64_t{RowOf(FindValue<BuiltinStyle>(u"Heading1")).hostStyle}; }, 1},
    {"entity", [] { return int64_t{RowOf(FindValue<XmlEntity>(u"nbsp")).unit}; }, 0xA0},
    {"value not in its list", [] { return int64_t{static_cast<int16_t>(FindValue<Underline>(u"Single"))}; }, -1},
    {"GUID in lower case",
     [] {
         // The lower-case spelling must still find its row, whereas the Underline case above
         // misses because of one capital.
         return int64_t{static_cast<int16_t>(FindValue<ExtensionGuid>(u"{a2a0ba46-8db7-4952-bfce-b747086f0524}"))};
     },
     1},
    {"main document content type",
     [] {
         return int64_t{static_cast<int16_t>(FindValue<ContentType>(
             u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"))};
     },
     20},
};

TEST(Vocabulary, LookupsGiveTheListedRows) {
    for (const NumberCase& c : LOOKUP_CASES) EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST(Vocabulary, StrictNamespacesMapToTheirTwins) {
    struct UriCase {
        std::u16string_view uri;
        std::optional<std::u16string_view> twin;
    };
    const UriCase cases[] = {
        {W_STRICT, W_TRANSITIONAL},
        {u"http://purl.oclc.org/ooxml/drawingml/chart", u"http://schemas.openxmlformats.org/drawingml/2006/chart"},
        {u"http://purl.oclc.org/ooxml/officeDocument/extendedProperties",
         u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
        {u"http://purl.org/dc/terms/", std::nullopt},
        {W_TRANSITIONAL, std::nullopt},  // the mapping goes one way
        {u"urn:example", std::nullopt},
    };
    for (const UriCase& c : cases) {
        // FindNamespace gives a sentinel for an unlisted URI, and the mapping has to answer
        // nullopt for that too.
        const std::optional<Namespace> twin = MapStrictNamespace(FindNamespace(c.uri));
        // The row is read only when there is a twin. Comparing URIs instead of row numbers keeps
        // these cases valid when rows move.
        const std::optional<std::u16string_view> twinUri = twin ? std::optional(RowOf(*twin).name) : std::nullopt;
        EXPECT_EQ(twinUri, c.twin) << std::string(c.uri.begin(), c.uri.end());
    }
}

// The same vocabulary: the Transitional path without its "2006/" and hyphens equals the Strict path,
// case aside.
std::u16string VocabularyPath(std::u16string_view uri, std::u16string_view host) {
    std::u16string path;
    // The URI must start with the host and so be at least as long; remove_prefix does not check
    // this.
    uri.remove_prefix(host.size());
    for (size_t i = 0; i < uri.size(); ++i) {
        // Once the year is skipped, i may stand at the end, hence the bounds check on the next
        // line. For example, officeDocument/2006/extended-properties becomes
        // officedocument/extendedproperties, the same as its Strict path.
        if (uri.substr(i, 5) == u"2006/") i += 5;
        if (i < uri.size() && uri[i] != u'-') path += FoldUnit(uri[i]);
    }
    return path;
}

TEST(Vocabulary, EveryStrictRowPairsWithTheSameVocabulary) {
    constexpr std::u16string_view STRICT_HOST = u"http://purl.oclc.org/ooxml/";
    constexpr std::u16string_view TRANSITIONAL_HOST = u"http://schemas.openxmlformats.org/";
    for (size_t row = 0; row < std::size(NAMESPACE_URIS); ++row) {
        const Namespace ns = static_cast<Namespace>(row);
        const std::u16string_view uri = RowOf(ns).name;
        const std::optional<Namespace> twin = MapStrictNamespace(ns);
        // Holds in both directions: each URI under the Strict host must have a twin, and no other
        // URI may have one. It is an ASSERT, so the first wrong row ends the test.
        ASSERT_EQ(twin.has_value(), uri.starts_with(STRICT_HOST)) << row;
        if (!twin) continue;
        EXPECT_EQ(VocabularyPath(RowOf(*twin).name, TRANSITIONAL_HOST), VocabularyPath(uri, STRICT_HOST)) << row;
        EXPECT_EQ(RowOf(*twin).prefix, RowOf(ns).prefix) << row;
    }
}

// Every table, row by row: its text finds that row, and the row's value gives the text back.
template <ValueEnum E>
void ExpectEveryRowFindsItself(const char* list) {
    const auto& rows = ValueList<E>::ROWS;
    // The index serves as the enum value, which ties the order of the rows to the order of the
    // enumerators. Two rows with the same text would fail as well, since one search cannot return
    // both values.
    for (size_t i = 0; i < rows.size(); ++i) {
        const E value = static_cast<E>(i);
        const std::u16string_view name = RowName(rows[i]);
        EXPECT_EQ(FindValue<E>(name), value) << list << " row " << i;
        EXPECT_EQ(NameOf(value), name) << list << " row " << i;
        // Only lists declared as folding are tried with folded text; the others must keep telling
        // case apart. NameOf still has to give the spelling in the table, not the folded one.
        if (ValueList<E>::MATCH == Match::foldCase) {
            std::u16string folded(name);
            for (char16_t& unit : folded) unit = FoldUnit(unit);
            EXPECT_EQ(FindValue<E>(folded), value) << list << " row " << i << " folded";
        }
    }
}

// Pairs a list's name, used in messages, with the instance of the template that checks it, so that
// lists of different enum types fit into one array.
struct ListCheck {
    const char* name;
    void (*check)(const char*);
};

// The include expands QV_EACH_LIST for its entries, each giving the enum's name as text and a
// pointer to its check. The macro must be defined before the include and is removed right after
// it.
constexpr ListCheck VALUE_LISTS[] = {
#define QV_EACH_LIST(E) {#E, &ExpectEveryRowFindsItself<E>},
#include "core/vocab/each_value_list.inc"
#undef QV_EACH_LIST
};

TEST(Vocabulary, EveryValueRowFindsItself) {
    for (const ListCheck& list : VALUE_LISTS) list.check(list.name);
}

TEST(Vocabulary, EveryNameRowFindsItself) {
    // Elements, attributes and namespaces are tried in their exact spelling only, because their
    // lookups have no folding to check.
    for (size_t i = 0; i < std::size(ELEMENT_NAMES); ++i) {
        EXPECT_EQ(FindElement(ELEMENT_NAMES[i]), static_cast<Element>(i)) << i;
    }
    for (size_t i = 0; i < std::size(ATTRIBUTE_NAMES); ++i) {
        EXPECT_EQ(FindAttribute(ATTRIBUTE_NAMES[i]), static_cast<Attribute>(i)) << i;
    }
    for (size_t i = 0; i < std::size(NAMESPACE_URIS); ++i) {
        EXPECT_EQ(FindNamespace(NAMESPACE_URIS[i].name), static_cast<Namespace>(i)) << i;
    }
    // This table is indexed by field code.
    for (size_t code = 0; code < std::size(FIELD_NAMES); ++code) {
        const std::u16string_view name = FIELD_NAMES[code];
        // Codes without a keyword have an empty entry. They cannot find themselves, as an empty
        // keyword gives code 1, so they are skipped.
        if (name.empty()) continue;
        std::u16string folded(name);
        for (char16_t& unit : folded) unit = FoldUnit(unit);
        EXPECT_EQ(FieldTypeFromName(name), static_cast<FieldCode>(code)) << code;
        // Field keywords are found without regard to case, so the folded spelling must lead to the
        // same code.
        EXPECT_EQ(FieldTypeFromName(folded), static_cast<FieldCode>(code)) << code << " folded";
    }
}

TEST(Vocabulary, WritingAnUnknownValueFailsTheCall) {
    // Takes any callable and discards its result. If the call returns normally, ADD_FAILURE
    // reports it; without that line a missing throw would pass unnoticed.
    const auto expectCode9 = [](auto write) {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const err::CError& error) {
            EXPECT_EQ(error.Code(), err::ERR_GENERIC);
        }
    };
    expectCode9([] { return NameOf(Underline::unknown); });
    expectCode9([] { return NameOf(Element::unknown); });
    // The none sentinels have no row either and must fail in the same way as unknown.
    expectCode9([] { return NameOf(Attribute::none); });
    expectCode9([] { return RowOf(Namespace::none); });
    expectCode9([] { return RowOf(Namespace::unknown); });
}

}  // namespace
}  // namespace flt::vocab
