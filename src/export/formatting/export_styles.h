// The host's style sheet as the export uses it: each style's kind, relations, formats and the
// w:styleId that every reference to it writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/formatting/run_properties.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

struct ExportStyle {
    StyleKind kind = STYLE_OTHER;
    std::u16string name;  // as the host names it
    std::u16string id;    // unique among the styles for the names that must be
    bool madeUnique = false;
    size_t baseIndex = 0;        // 0-based, corrected into range
    size_t nextIndex = 0;        // 0-based; the style itself when the host gives none
    std::optional<size_t> base;  // the style written as w:basedOn and compared with
    bool cutFromBase = false;    // its chain of bases led back to it
    uint32_t propertyMask = 0;
    FH_PARA_FORMAT paraFormat{};
    RunLook look;
};

class CExportStyles {
public:
    // Appends a style; the identifiers are made by Finish.
    void Add(const FH_STYLE_ENTRY& entry, std::u16string name);
    // Resolves bases and next styles and makes the identifiers.
    void Finish();

    size_t Count() const { return m_styles.size(); }
    bool IsEmpty() const { return m_styles.empty(); }
    const ExportStyle& At(size_t index) const { return m_styles[index]; }

    // The style of a host style number: 0 or a number beyond the sheet gives the first style,
    // an empty sheet none.
    const ExportStyle* ByHostNumber(uint16_t number) const;
    // The style a style's properties are compared with, or none.
    const ExportStyle* BaseOf(size_t index) const;

private:
    void MakeIdentifiers();
    void ResolveBases();
    size_t IndexOfHostNumber(int32_t number) const;

    std::vector<ExportStyle> m_styles;
};

}  // namespace flt::exp
