// FI_SECTION: one section of the main story as its w:sectPr describes it, and the host section
// record that it becomes.
//
// All lengths are twips. A section starts at the values that stand when its w:sectPr names
// nothing; Normalize makes the values sound for the host (no negative or overlapping margins, a
// header within the page) once the element has been read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vocab/value_lists.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/sections/story_kinds.h"
#include "import/formatting/format_records.h"

namespace flt::imp {

inline constexpr size_t MAX_COLUMNS = 45;
inline constexpr uint32_t DEFAULT_SECTION_PAGE_WIDTH = 12240;
inline constexpr uint32_t DEFAULT_SECTION_PAGE_HEIGHT = 15840;
inline constexpr int32_t DEFAULT_SECTION_MARGIN = 1440;
inline constexpr int32_t DEFAULT_HEADER_DISTANCE = 720;
inline constexpr uint32_t DEFAULT_COLUMN_SPACE = 720;

struct FI_SECTION {
    size_t index = 0;  // 0-based in the section list
    vocab::SectionMark type = vocab::SectionMark::nextPage;
    uint32_t pageWidth = DEFAULT_SECTION_PAGE_WIDTH;
    uint32_t pageHeight = DEFAULT_SECTION_PAGE_HEIGHT;
    int32_t marginLeft = DEFAULT_SECTION_MARGIN;
    int32_t marginTop = DEFAULT_SECTION_MARGIN;
    int32_t marginRight = DEFAULT_SECTION_MARGIN;
    int32_t marginBottom = DEFAULT_SECTION_MARGIN;
    int32_t headerDistance = DEFAULT_HEADER_DISTANCE;
    int32_t footerDistance = DEFAULT_HEADER_DISTANCE;
    vocab::PageOrientation orientation = vocab::PageOrientation::portrait;

    uint32_t columnCount = 1;  // 1..MAX_COLUMNS
    bool equalColumns = true;
    bool separatorLine = false;
    std::array<uint32_t, MAX_COLUMNS> columnWidths{};                      // columns of unequal width
    std::array<uint32_t, MAX_COLUMNS> columnSpaces{DEFAULT_COLUMN_SPACE};  // the first also for equal ones

    vocab::NumberFormat pageNumberFormat = vocab::NumberFormat::decimal;
    int32_t pageNumberStart = 1;
    bool restartNumbering = false;
    bool titlePage = false;  // first-page header and footer apply

    FI_BORDER_SET pageBorders;  // top, left, bottom and right are used
    vocab::PageBorderDisplay borderDisplay = vocab::PageBorderDisplay::allPages;
    vocab::PageBorderOffset borderOffset = vocab::PageBorderOffset::text;

    // The header and footer parts it names, by StoryKind; empty for none.
    std::array<std::u16string, STORY_KIND_COUNT> partPaths;

    uint32_t breakParagraph = 0;  // ordinal of the paragraph that ends the section
    // That paragraph has content of its own (text, a tab, a carriage return, a hyphen); without
    // it the paragraph shows no list label.
    bool breakParagraphHasContent = false;

    // A page-number field made for `owner` shows this section's numbers: in the same format,
    // and from the same start where this section restarts.
    bool PageFieldFits(const FI_SECTION& owner) const {
        return pageNumberFormat == owner.pageNumberFormat &&
               (!restartNumbering || pageNumberStart == owner.pageNumberStart);
    }

    // The values the host can take: called at the end of every w:sectPr and for a default section.
    void Normalize();

    // Page width less the side margins, never below 0.
    int64_t TextWidth() const;
    // The width a paragraph of the main story has: the text width, a column of equal columns,
    // or nothing when the columns differ.
    int64_t ColumnWidth() const;

    // The parts of the host record that do not depend on the headers and footers.
    FH_SECTION_FORMAT HostFixedPart() const;
    FH_COLUMN_BLOCK HostColumns() const;
    std::vector<uint32_t> HostColumnWidths() const;
    std::vector<uint32_t> HostColumnSpaces() const;
    // `borderFlags`: the settings' bits for borders around the header and footer.
    FH_PAGE_BORDER HostPageBorder(uint32_t borderFlags) const;
};

}  // namespace flt::imp
