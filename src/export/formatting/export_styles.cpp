#include "export/formatting/export_styles.h"

#include <unordered_set>

#include "core/vocab/value_lists.h"
#include "export/formatting/paragraph_properties.h"

namespace flt::exp {

namespace {

constexpr uint16_t NORMAL_HOST_STYLE = 0;  // the built-in number of "Normal"
constexpr std::u16string_view UNIQUE_SUFFIX = u"1";

bool IsNormalName(std::u16string_view name) {
    const auto builtin = vocab::FindValue<vocab::BuiltinStyle>(name);
    return builtin != vocab::BuiltinStyle::unknown && vocab::RowOf(builtin).hostStyle == NORMAL_HOST_STYLE;
}

}  // namespace

void CExportStyles::Add(const FH_STYLE_ENTRY& entry, std::u16string name) {
    ExportStyle style;
    style.kind = static_cast<StyleKind>(entry.kind);
    style.name = std::move(name);
    style.baseIndex = static_cast<size_t>(entry.basedOn < 1 ? 1 : entry.basedOn);
    style.nextIndex = static_cast<size_t>(entry.next < 0 ? 0 : entry.next);
    style.propertyMask = entry.propertyMask;
    style.paraFormat = CParagraphPropertiesWriter::Normalize(entry.paraFormat);
    style.look.format = entry.charFormat;
    style.look.textColor = entry.textColor;
    style.look.background = entry.background;
    style.look.baseline = entry.baseline;
    m_styles.push_back(std::move(style));
}

void CExportStyles::Finish() {
    MakeIdentifiers();
    ResolveBases();
}

// Every reference binds to one style: an empty or repeated identifier gets "1" appended until it
// is free, and a character style named "Normal" never takes the paragraph style's identifier.
void CExportStyles::MakeIdentifiers() {
    std::unordered_set<std::u16string> taken;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        ExportStyle& style = m_styles[i];
        style.baseIndex = style.baseIndex > m_styles.size() ? 0 : style.baseIndex - 1;
        style.nextIndex = style.nextIndex == 0 || style.nextIndex > m_styles.size() ? i : style.nextIndex - 1;
        style.id = style.name;
        if (style.kind == STYLE_CHARACTER && IsNormalName(style.name)) {
            style.id += UNIQUE_SUFFIX;
            style.madeUnique = true;
        }
        while (style.id.empty() || taken.contains(style.id)) {
            style.id += UNIQUE_SUFFIX;
            style.madeUnique = true;
        }
        taken.insert(style.id);
    }
}

// The base a style is compared with and written against: another style of its kind and name.
// A style whose chain of bases leads back to it gets none, so that no w:basedOn cycle is written.
void CExportStyles::ResolveBases() {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        ExportStyle& style = m_styles[i];
        const ExportStyle& base = m_styles[style.baseIndex];
        const bool usable =
            !style.madeUnique && style.baseIndex != i && base.kind == style.kind && base.name != style.name;
        if (usable) style.base = style.baseIndex;
    }
    for (size_t i = 0; i < m_styles.size(); ++i) {
        std::optional<size_t> at = m_styles[i].base;
        for (size_t steps = 0; at.has_value() && *at != i && steps < m_styles.size(); ++steps) at = m_styles[*at].base;
        if (at.has_value() && *at == i) m_styles[i].cutFromBase = true;
    }
    for (ExportStyle& style : m_styles) {
        if (style.cutFromBase) style.base.reset();
    }
}

size_t CExportStyles::IndexOfHostNumber(int32_t number) const {
    return number < 1 || static_cast<size_t>(number) > m_styles.size() ? 0 : static_cast<size_t>(number) - 1;
}

const ExportStyle* CExportStyles::ByHostNumber(uint16_t number) const {
    if (m_styles.empty()) return nullptr;
    return &m_styles[IndexOfHostNumber(number)];
}

const ExportStyle* CExportStyles::BaseOf(size_t index) const {
    const std::optional<size_t> base = m_styles[index].base;
    return base.has_value() ? &m_styles[*base] : nullptr;
}

}  // namespace flt::exp
