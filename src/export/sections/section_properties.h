// w:sectPr of one section: header and footer references, page size and margins, page borders,
// page numbering and columns.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/values/narrow.h"
#include "core/xml/writer/xml_node.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/export_settings.h"
#include "hostdoc/sections/story_kinds.h"

namespace flt::exp {

// What the section writer needs of one section of the main story.
struct SectionSetup {
    uint32_t formatFlags = 0;  // SectionFlag bits of the section format
    PageBox page;
    int32_t headerDistance = 0;
    int32_t footerDistance = 0;
    bool titlePage = false;  // a first-page header or footer of its own
    bool restartNumbering = false;
    uint32_t firstPageNumber = 1;
    // As the PAGE field of its header or footer shows it: 0 Arabic, 1 upper and 2 lower roman,
    // 3 upper and 4 lower letters.
    uint16_t pageNumberFormat = 0;
    FH_COLUMN_BLOCK columns{};
    std::vector<uint32_t> columnWidths;  // empty when the record has none
    std::vector<uint32_t> columnSpaces;  // count - 1, or empty when the record has none
    std::optional<FH_PAGE_BORDER> pageBorder;
    // The relationship number of each header and footer part by StoryKind, 0 for none.
    std::array<uint32_t, STORY_KIND_COUNT> partNumbers{};
    // The text block of each header and footer story by StoryKind, empty for none.
    std::array<std::span<const uint8_t>, STORY_KIND_COUNT> stories{};

    int32_t TextWidth() const {
        return NarrowClamped<int32_t>(int64_t{page.width} - page.marginLeft - page.marginRight);
    }
};

// The document-level settings that page borders decide.
struct PageBorderSettings {
    bool doNotSurroundHeader = false;
    bool doNotSurroundFooter = false;
};

class CSectionPropertiesWriter {
public:
    // Appends w:sectPr of the section.
    void WriteSectionProperties(CXmlNode& container, const SectionSetup& section);

    const PageBorderSettings& BorderSettings() const { return m_settings; }

private:
    void DecideBorderSettings(const FH_PAGE_BORDER& border);
    static void WriteReferences(CXmlNode& sectPr, const SectionSetup& section);
    static void WritePage(CXmlNode& sectPr, const SectionSetup& section);
    static void WritePageBorders(CXmlNode& sectPr, const FH_PAGE_BORDER& border);
    static void WriteColumns(CXmlNode& sectPr, const SectionSetup& section);

    PageBorderSettings m_settings;
    bool m_seenFromText = false;  // a border measured from the text decided the settings
    bool m_seenFromPage = false;  // one measured from the page did, until one from the text comes
};

}  // namespace flt::exp
