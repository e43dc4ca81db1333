#include "import/drawing/placement/object_position.h"

#include <algorithm>

#include "core/values/narrow.h"
#include "hostdoc/objects/object_records.h"

namespace flt::imp {
namespace {

constexpr int32_t HALF = 2;

using HA = HorizontalAlign;
using HR = HorizontalReference;
using VA = VerticalAlign;
using VR = VerticalReference;

// Positions are reckoned in 64 bits from outside values, then held to 32.
int32_t Fit(int64_t value) { return NarrowClamped<int32_t>(value); }

bool IsLeft(HA a) { return a == HA::left || a == HA::inside; }
bool IsRight(HA a) { return a == HA::right || a == HA::outside; }

// Margin and page references: where the reference's left edge lies, and how wide it is.
HORIZONTAL_POSITION AgainstArea(const HORIZONTAL_PLACE& p, int32_t areaLeft, int32_t areaWidth) {
    const int64_t distance = p.group ? 0 : p.distanceRight;
    const int64_t offset = p.offset;
    switch (p.align) {
    case HA::byOffset:
    case HA::left:
    case HA::inside: return {Fit(int64_t{p.left} - p.cellLeft - areaLeft), 0};
    case HA::center: return {Fit(offset + (int64_t{areaWidth} - p.width) / HALF - p.cellLeft - areaLeft), 0};
    case HA::right:
    case HA::outside: return {Fit(offset + areaWidth - p.width - p.cellLeft - areaLeft - distance), 0};
    }
    return {Fit(offset + p.leftIndent), 0};
}

// The left margin reaches from the page's edge to the text, the right one from the text to the
// other edge; x counts from where the text begins.
HORIZONTAL_POSITION AgainstMargin(const HORIZONTAL_PLACE& p, const PAGE_GEOMETRY& page) {
    switch (p.area) {
    case MarginArea::left: return AgainstArea(p, page.marginLeft, page.marginLeft);
    case MarginArea::right: return AgainstArea(p, -page.TextWidth(), page.marginRight);
    case MarginArea::text: break;
    }
    return AgainstArea(p, 0, page.TextWidth());
}

// The host has no place for a character: the paragraph's start stands in for it, and an offset
// from the character counts from there.
int32_t AtCharacter(const HORIZONTAL_PLACE& p) {
    return Fit((p.align == HA::byOffset ? int64_t{p.left} : int64_t{p.offset}) + p.leftIndent);
}

HORIZONTAL_POSITION AgainstColumn(const HORIZONTAL_PLACE& p) {
    const auto flags = [&](uint32_t f) { return p.group ? 0u : f; };
    if (p.align == HA::byOffset) return {p.left, 0};
    const int64_t offset = p.offset;
    if (IsLeft(p.align)) return {Fit(offset + p.leftIndent), flags(OBJECT_ANCHOR_LEFT)};
    if (p.align == HA::center) {
        const int64_t room = int64_t{p.cellRight} - HALF * int64_t{p.rightIndent} - p.width - p.cellLeft;
        return {Fit(offset + room / HALF), flags(OBJECT_ANCHOR_CENTER)};
    }
    if (IsRight(p.align))
        return {Fit(offset + p.cellRight - p.width - p.cellLeft - p.rightIndent), flags(OBJECT_ANCHOR_RIGHT)};
    return {Fit(offset + p.leftIndent), 0};
}

// In a cell the margin and page references are the cell's own edges; column alignment stays as
// it is outside, and so does character placement. Reckoned in 64 bits, then held to 32.
int64_t InCell(const HORIZONTAL_PLACE& p, const CELL_BOX& c, const PAGE_GEOMETRY& page) {
    const int64_t distance = p.group ? 0 : p.distanceRight;
    const int64_t sides = int64_t{c.borderLeft} + c.borderRight;
    const int64_t room = int64_t{c.width} - c.marginRight - c.marginLeft - sides - p.width;  // A
    const int64_t atIndent = int64_t{p.offset} + p.leftIndent;
    if (p.reference == HR::margin) {
        if (p.align == HA::byOffset) return int64_t{p.offset} + p.left;
        if (p.align == HA::center) return p.offset + room / HALF;
        if (IsRight(p.align)) return room + p.offset - distance;
        return IsLeft(p.align) ? p.offset : atIndent;
    }
    if (p.reference == HR::page) {
        if (p.align == HA::byOffset) return int64_t{p.left} + p.offset - c.marginLeft;
        if (p.align == HA::center) return (int64_t{c.width} - p.width - sides) / HALF + p.offset - c.marginLeft;
        if (IsRight(p.align)) return room + p.offset + c.marginRight - distance;
        return IsLeft(p.align) ? int64_t{p.offset} - c.marginLeft - page.marginLeft : atIndent;
    }
    return AtCharacter(p);
}

// An object the text flows round stays within its cell; held back, it loses its alignment.
HORIZONTAL_POSITION KeptInCell(HORIZONTAL_POSITION at, const HORIZONTAL_PLACE& p, const CELL_BOX& c) {
    if (p.wrapNone) return at;
    const int64_t last = int64_t{c.width} - p.width - c.marginLeft - c.borderRight - c.borderLeft;
    if (at.x > last) return {NarrowClamped<int32_t>(last), 0};
    if (at.x < -c.marginLeft) return {-c.marginLeft, 0};
    return at;
}

HORIZONTAL_POSITION HorizontalInCell(const HORIZONTAL_PLACE& place, const CELL_BOX& cell, const PAGE_GEOMETRY& page) {
    const bool column = place.reference == HR::column;
    const HORIZONTAL_POSITION at =
        column ? AgainstColumn(place) : HORIZONTAL_POSITION{NarrowClamped<int32_t>(InCell(place, cell, page)), 0};
    return KeptInCell(at, place, cell);
}

bool IsTopLike(VA a) { return a == VA::byOffset || a == VA::top || a == VA::inside; }

}  // namespace

int32_t PAGE_GEOMETRY::TextWidth() const noexcept {
    return Fit(std::max<int64_t>(0, int64_t{pageWidth} - marginRight - marginLeft));
}

HORIZONTAL_POSITION HorizontalPosition(const HORIZONTAL_PLACE& place, const PAGE_GEOMETRY& page) {
    if (place.cell) return HorizontalInCell(place, *place.cell, page);
    switch (place.reference) {
    case HR::margin: return AgainstMargin(place, page);
    case HR::page: return AgainstArea(place, page.marginLeft, page.pageWidth);
    case HR::column: return AgainstColumn(place);
    case HR::character: break;
    }
    return {AtCharacter(place), 0};
}

VERTICAL_POSITION VerticalPosition(const VERTICAL_PLACE& place, const PAGE_GEOMETRY& page) {
    const int32_t o = place.offset;
    const int64_t w = int64_t{o} + place.top;
    const int64_t m = place.height;
    const int64_t height = page.pageHeight;
    // At the start of its cell an object stands at its offset from the cell's top.
    if (place.cell && place.cell->atCellStart && IsTopLike(place.align)) {
        if (place.reference == VR::margin) return {Fit(w), std::nullopt};
        if (place.reference == VR::page) return {Fit(w - place.cell->marginTop), std::nullopt};
    }
    // The anchor now stands at the paragraph's start: its line is the paragraph's first.
    if (place.reference == VR::paragraph || place.reference == VR::line) {
        return {place.align == VA::byOffset ? place.top : o, std::nullopt};
    }
    if (place.align == VA::byOffset) {
        return {o, Fit(place.reference == VR::margin ? w + page.marginTop : w)};
    }
    if (place.reference == VR::page) {
        switch (place.align) {
        case VA::top:
        case VA::inside: return {o, o};
        case VA::center: return {o, Fit(o + (height - m) / HALF)};
        case VA::bottom:
        case VA::outside: return {o, Fit(o + height - m)};
        default: return {o, Fit(w)};
        }
    }
    // Margin: the top of the margin for top and inside alignment, which the rule leaves open.
    switch (place.align) {
    case VA::center: return {o, Fit(o + (height - m - page.marginBottom - page.marginTop) / HALF)};
    case VA::bottom:
    case VA::outside: return {o, Fit(o + height - m - page.marginBottom)};
    default: return {o, Fit(w + page.marginTop)};
    }
}

std::vector<int32_t> StackingShifts(std::span<const std::optional<int32_t>> stacking) {
    std::vector<int32_t> shifts(stacking.size(), 0);
    std::optional<int32_t> reference;
    for (size_t i = 0; i < stacking.size(); ++i) {
        if (!stacking[i]) continue;
        const int32_t value = *stacking[i];
        if (reference && value > *reference) {
            shifts[i] = SubtractClamped(value, *reference);
        } else {
            reference = value;  // the first value, or a smaller one
        }
    }
    return shifts;
}

}  // namespace flt::imp
