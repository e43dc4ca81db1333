// Where the host draws a floating object: its horizontal and vertical position from the shape's
// alignment and reference, the page geometry of its section and the indents of its paragraph,
// and the stacking of objects anchored at the same paragraph.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/objects/anchor_codes.h"

namespace flt::imp {

struct PAGE_GEOMETRY {
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;

    int32_t TextWidth() const noexcept;  // never below 0
};

// The table cell an object is laid out in (layoutInCell): its width and, each at least 0, the
// widths of its left and right borders and its left, top and right inner margins.
struct CELL_BOX {
    int32_t width = 0;         // cw
    int32_t borderLeft = 0;    // hb
    int32_t borderRight = 0;   // rb
    int32_t marginLeft = 0;    // lm
    int32_t marginTop = 0;     // tm
    int32_t marginRight = 0;   // rm
    bool atCellStart = false;  // the anchor is the cell's first position
};

// Which part of the page a margin reference means: the text between the margins, or the page's
// left or right margin itself.
enum class MarginArea : uint8_t { text, left, right };

// What the horizontal rule reads of a shape (or group) and its surroundings, in twips.
struct HORIZONTAL_PLACE {
    HorizontalAlign align = HorizontalAlign::byOffset;
    HorizontalReference reference = HorizontalReference::column;
    MarginArea area = MarginArea::text;
    int32_t left = 0;       // L: the frame's left
    int32_t offset = 0;     // P: a group's left less its box's, else 0
    int32_t width = 0;      // N
    int32_t cellLeft = 0;   // t: where an enclosing cell's text begins, 0 outside tables
    int32_t cellRight = 0;  // B0: where it ends; the text width outside tables
    int32_t distanceRight = 0;
    int32_t leftIndent = 0;  // of the anchoring paragraph
    int32_t rightIndent = 0;
    bool group = false;     // groups take no anchor flags and no right distance
    bool wrapNone = false;  // a cell does not hold back an object the text does not flow round
    std::optional<CELL_BOX> cell;
};

struct HORIZONTAL_POSITION {
    int32_t x = 0;
    uint32_t anchorFlags = 0;
};

HORIZONTAL_POSITION HorizontalPosition(const HORIZONTAL_PLACE& place, const PAGE_GEOMETRY& page);

struct VERTICAL_PLACE {
    VerticalAlign align = VerticalAlign::byOffset;
    VerticalReference reference = VerticalReference::paragraph;
    int32_t top = 0;     // the frame's top
    int32_t offset = 0;  // O: a group's top less its box's, else 0
    int32_t height = 0;  // M
    std::optional<CELL_BOX> cell;
};

struct VERTICAL_POSITION {
    int32_t y = 0;
    std::optional<int32_t> stacking;  // the value that orders objects at one anchor
};

VERTICAL_POSITION VerticalPosition(const VERTICAL_PLACE& place, const PAGE_GEOMETRY& page);

// Objects at one anchor, in list order, with their stacking values: each one whose value lies
// below the reference set by those before it moves down by the difference; one whose value is
// smaller makes it the new reference. Answers the shift of each (0 without a stacking value).
std::vector<int32_t> StackingShifts(std::span<const std::optional<int32_t>> stacking);

}  // namespace flt::imp
