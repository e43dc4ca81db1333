#include "core/xml/reader/attribute_cursor.h"

#include "core/values/integers.h"
#include "core/values/on_off.h"

namespace flt::xml {

using vocab::Attribute;
using vocab::Namespace;

namespace {

constexpr size_t COLOR_DIGITS = 6;
constexpr size_t TABLE_LOOK_DIGITS = 4;
constexpr size_t CNF_STYLE_DIGITS = 12;

constexpr vocab::XmlNameKey TRANSITIONAL_VAL = vocab::MakeNameKey(Namespace::w, Attribute::val);

}  // namespace

bool IsWordNamespace(Namespace ns) { return ns == Namespace::w || ns == Namespace::s_w; }

void CAttributeCursor::Attach(std::span<const CBoundAttribute> attributes, Namespace elementNamespace) {
    m_attributes = attributes;
    m_next = 0;
    m_elementNamespace = elementNamespace;
    m_namespace = elementNamespace;
    m_name = Attribute::none;
    m_value = {};
}

void CAttributeCursor::Detach() { Attach({}, Namespace::none); }

CAttributeCursor::CResolved CAttributeCursor::Resolve(const CBoundName& name) {
    const Namespace ns = name.name.prefix.empty() ? m_elementNamespace : name.ns;
    return CResolved{ns, m_attributeNames.Find(name.name.local)};
}

bool CAttributeCursor::NextAttribute() {
    while (m_next < m_attributes.size()) {
        const CBoundAttribute& attribute = m_attributes[m_next++];
        const CResolved resolved = Resolve(attribute.name);
        if (resolved.ns == Namespace::unknown || resolved.ns == Namespace::mc) continue;
        m_namespace = resolved.ns;
        m_name = resolved.name;
        m_value = attribute.value;
        return true;
    }
    m_name = Attribute::none;
    m_namespace = m_elementNamespace;
    m_value = {};
    return false;
}

bool CAttributeCursor::FindAttribute(Attribute name) {
    while (NextAttribute()) {
        if (m_name == name) return true;
    }
    return false;
}

bool CAttributeCursor::FindWordAttribute(Attribute name) {
    while (FindAttribute(name)) {
        if (m_namespace == m_elementNamespace || IsWordNamespace(m_namespace)) return true;
    }
    return false;
}

std::optional<std::u16string_view> CAttributeCursor::FindMarkupAttribute(Attribute name) {
    for (const CBoundAttribute& attribute : m_attributes) {
        const CResolved resolved = Resolve(attribute.name);
        if (resolved.ns == Namespace::mc && resolved.name == name) return attribute.value;
    }
    return std::nullopt;
}

Attribute CAttributeCursor::WordAttribute() const { return IsWordNamespace(m_namespace) ? m_name : Attribute::unknown; }

std::optional<int32_t> CAttributeCursor::ReadValInt(int32_t fallback) {
    if (!FindAttribute(Attribute::val)) return std::nullopt;
    return ParseInt32(m_value).value_or(fallback);
}

bool CAttributeCursor::ReadValOnOff() { return !FindAttribute(Attribute::val) || ParseOnOff(m_value).value_or(true); }

std::optional<vocab::Colorref> CAttributeCursor::ReadValColor() {
    if (!FindAttribute(Attribute::val)) return std::nullopt;
    const std::optional<uint32_t> rrggbb = ParseHexDigits(m_value, COLOR_DIGITS);
    if (!rrggbb) return std::nullopt;
    return vocab::Rgb(*rrggbb);
}

template <class ParseDigits>
uint32_t CAttributeCursor::ReadFlags(std::span<const CFlagAttribute> flags, ParseDigits&& parseVal) {
    uint32_t result = 0;
    while (NextAttribute()) {
        // Only the Transitional vocabulary has the whole-value form; it replaces the rest.
        if (AttributeKey() == TRANSITIONAL_VAL) return parseVal(m_value).value_or(0);
        for (const CFlagAttribute& flag : flags) {
            if (WordAttribute() == flag.name && ParseOnOff(m_value).value_or(true)) result |= flag.flag;
        }
    }
    return result;
}

uint32_t CAttributeCursor::ReadTblLook() {
    static constexpr CFlagAttribute FLAGS[] = {
        {Attribute::firstRow, TABLE_LOOK_FIRST_ROW},       {Attribute::lastRow, TABLE_LOOK_LAST_ROW},
        {Attribute::firstColumn, TABLE_LOOK_FIRST_COLUMN}, {Attribute::lastColumn, TABLE_LOOK_LAST_COLUMN},
        {Attribute::noHBand, TABLE_LOOK_NO_H_BAND},        {Attribute::noVBand, TABLE_LOOK_NO_V_BAND},
    };
    return ReadFlags(FLAGS, [](std::u16string_view val) { return ParseHexDigits(val, TABLE_LOOK_DIGITS); });
}

uint32_t CAttributeCursor::ReadCnfStyle() {
    static constexpr CFlagAttribute FLAGS[] = {
        {Attribute::lastRowFirstColumn, CNF_LAST_ROW_FIRST_COLUMN},
        {Attribute::lastRowLastColumn, CNF_LAST_ROW_LAST_COLUMN},
        {Attribute::firstRowFirstColumn, CNF_FIRST_ROW_FIRST_COLUMN},
        {Attribute::firstRowLastColumn, CNF_FIRST_ROW_LAST_COLUMN},
        {Attribute::evenHBand, CNF_EVEN_H_BAND},
        {Attribute::oddHBand, CNF_ODD_H_BAND},
        {Attribute::evenVBand, CNF_EVEN_V_BAND},
        {Attribute::oddVBand, CNF_ODD_V_BAND},
        {Attribute::lastColumn, CNF_LAST_COLUMN},
        {Attribute::firstColumn, CNF_FIRST_COLUMN},
        {Attribute::lastRow, CNF_LAST_ROW},
        {Attribute::firstRow, CNF_FIRST_ROW},
    };
    return ReadFlags(FLAGS, [](std::u16string_view val) { return ParseBinaryDigits(val, CNF_STYLE_DIGITS); });
}

}  // namespace flt::xml
