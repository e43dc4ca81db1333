/*
 * Turns a section's values into the pieces of the host's section record. Normalize has to run
 * first: it repairs margins, header and footer distances and a zero column count in place, and the
 * other methods build on the result without changing the section. The fixed part, the column
 * block, the width and space lists and the page border are then built separately. Equal columns
 * are described by one shared space in the column block, unequal ones by the two lists.
 */
#include "import/sections/section.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/values/narrow.h"
#include "import/formatting/host_values.h"

namespace flt::imp {
namespace {

// A page lower than this has no room for a header distance of its own.
constexpr uint32_t MIN_PAGE_HEIGHT_FOR_HEADER = 1442;
constexpr uint32_t COLOR_LIMIT = 0xFFFFFF;

// The sides of a host page border, in the order the record keeps them.
constexpr std::array HOST_BORDER_SIDES = {BorderSide::left, BorderSide::top, BorderSide::right, BorderSide::bottom};

// Negative values become 0 first. If the pair then leaves no room between, both are dropped: 7000
// and 6000 on a width of 12240 give 0 and 0. The sum is taken in 64 bits so that it cannot
// overflow.
void ClampPair(int32_t& first, int32_t& second, uint32_t extent) {
    first = std::max(first, 0);
    second = std::max(second, 0);
    if (int64_t{first} + second >= extent) first = second = 0;
}

// A distance under half the page height stays. On a page of 15840, 8000 doubles to 16000 and falls
// back to 720; on a page of 1400, 720 doubles to 1440 and becomes 0.
void ClampDistance(int32_t& distance, uint32_t pageHeight) {
    if (int64_t{distance} * 2 < pageHeight) return;
    distance = pageHeight < MIN_PAGE_HEIGHT_FOR_HEADER ? 0 : DEFAULT_HEADER_DISTANCE;
}

uint32_t HostBorderColor(Colorref color) { return color > COLOR_LIMIT ? HOST_COLOR_AUTOMATIC : color; }

// A negative top or bottom margin is kept from the page edge whatever the header or footer
// needs; the host's margin is that distance.
int32_t DistanceFromEdge(int32_t margin) {
    // The lowest int32_t has no positive counterpart, so std::abs must not see it.
    return margin == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(margin);
}

}  // namespace

void FI_SECTION::Normalize() {
    // Must come before ClampPair, which would turn a negative margin into 0 instead of its
    // distance.
    marginTop = DistanceFromEdge(marginTop);
    marginBottom = DistanceFromEdge(marginBottom);
    ClampPair(marginLeft, marginRight, pageWidth);
    ClampPair(marginTop, marginBottom, pageHeight);
    ClampDistance(headerDistance, pageHeight);
    ClampDistance(footerDistance, pageHeight);
    if (columnCount == 0) {
        columnCount = 1;
        equalColumns = true;
    }
}

int64_t FI_SECTION::TextWidth() const { return std::max<int64_t>(int64_t{pageWidth} - marginLeft - marginRight, 0); }

int64_t FI_SECTION::ColumnWidth() const {
    if (columnCount <= 1) return TextWidth();
    if (!equalColumns) return 0;
    // Two columns with a space of 720 on the default page: the text width is 9360, so each gets
    // (9360 - 720) / 2 = 4320. The early return for one column keeps the divisor above 1.
    const int64_t spaces = int64_t{columnCount - 1} * columnSpaces[0];
    return std::max<int64_t>((TextWidth() - spaces) / columnCount, 0);
}

FH_SECTION_FORMAT FI_SECTION::HostFixedPart() const {
    FH_SECTION_FORMAT fixed{};
    fixed.headerDistance = fixed.firstHeaderDistance = NarrowClamped<int16_t>(headerDistance);
    fixed.footerDistance = fixed.firstFooterDistance = NarrowClamped<int16_t>(footerDistance);
    fixed.pageWidth = pageWidth;
    fixed.pageHeight = pageHeight;
    fixed.marginLeft = NarrowClamped<int16_t>(marginLeft);
    fixed.marginTop = NarrowClamped<int16_t>(marginTop);
    fixed.marginRight = NarrowClamped<int16_t>(marginRight);
    fixed.marginBottom = NarrowClamped<int16_t>(marginBottom);
    uint32_t flags = orientation == vocab::PageOrientation::landscape ? SECTION_LANDSCAPE : SECTION_PORTRAIT;
    // Every other section mark starts a new page for the host.
    const bool samePage = type == vocab::SectionMark::continuous || type == vocab::SectionMark::nextColumn;
    flags |= samePage ? SECTION_SAME_PAGE : SECTION_NEW_PAGE;
    // A single column counts as equal even when equalColumns is false.
    if (columnCount == 1 || equalColumns) flags |= SECTION_EQUAL_COLUMNS;
    flags |= restartNumbering ? SECTION_RESTART_NUMBERING : SECTION_CONTINUE_NUMBERING;
    fixed.flags = flags;
    return fixed;
}

FH_COLUMN_BLOCK FI_SECTION::HostColumns() const {
    FH_COLUMN_BLOCK columns{};
    columns.count = static_cast<uint16_t>(columnCount);
    columns.separator = separatorLine ? COLUMN_SEPARATOR_LINE : 0;
    columns.space = equalColumns ? columnSpaces[0] : 0;
    return columns;
}

std::vector<uint32_t> FI_SECTION::HostColumnWidths() const {
    if (equalColumns) return {};
    // Needs columnCount to be at most MAX_COLUMNS, or the range would run past the array.
    return {columnWidths.begin(), columnWidths.begin() + columnCount};
}

std::vector<uint32_t> FI_SECTION::HostColumnSpaces() const {
    if (equalColumns || columnCount < 2) return {};
    // Spaces lie between columns, so three columns give two entries.
    return {columnSpaces.begin(), columnSpaces.begin() + (columnCount - 1)};
}

FH_PAGE_BORDER FI_SECTION::HostPageBorder(uint32_t borderFlags) const {
    FH_PAGE_BORDER border{};
    border.size = sizeof(FH_PAGE_BORDER);
    for (size_t i = 0; i < HOST_BORDER_SIDES.size(); ++i) {
        // The record's arrays go by position in HOST_BORDER_SIDES, the section's borders by side;
        // reordering that list would swap borders in the record.
        const FI_BORDER& side = pageBorders[HOST_BORDER_SIDES[i]];
        border.width[i] = NarrowClamped<uint16_t>(BorderWidthTwips(side, BorderArt::allowed));
        border.spacing[i] = NarrowClamped<uint16_t>(side.space);
        border.color[i] = HostBorderColor(side.color);
    }
    // Display on all pages adds no bit, nor does an offset other than from the text.
    uint32_t flags = borderFlags;
    if (borderDisplay == vocab::PageBorderDisplay::firstPage) flags |= PAGE_BORDER_FIRST_PAGE;
    if (borderDisplay == vocab::PageBorderDisplay::notFirstPage) flags |= PAGE_BORDER_NOT_FIRST_PAGE;
    if (borderOffset == vocab::PageBorderOffset::text) flags |= PAGE_BORDER_FROM_TEXT;
    border.flags = flags;
    return border;
}

}  // namespace flt::imp
