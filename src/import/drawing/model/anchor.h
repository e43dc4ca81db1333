// The frame of a drawing in the text: floating (wp:anchor) with its position and wrapping, or
// inline (wp:inline). Lengths in EMU.
#pragma once

#include <cstdint>
#include <optional>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "import/drawing/model/non_visual.h"

namespace flt::ooxml {

inline constexpr uint32_t DEFAULT_WRAP_SIDE_DISTANCE = 114300;  // an eighth of an inch

// wp:effectExtent: how far effects reach beyond the extent.
struct CEffectExtent {
    int64_t l = 0;
    int64_t t = 0;
    int64_t r = 0;
    int64_t b = 0;
};

// wp:positionH: an alignment or an offset, from a reference.
struct CPositionH {
    vocab::AlignH align = vocab::AlignH::unknown;
    std::optional<int32_t> offset;
    vocab::RelFromH relativeFrom = vocab::RelFromH::unknown;
};

struct CPositionV {
    vocab::AlignV align = vocab::AlignV::unknown;
    std::optional<int32_t> offset;
    vocab::RelFromV relativeFrom = vocab::RelFromV::unknown;
};

// wp:wrapSquare.
struct CWrapSquare {
    CEffectExtent effectExtent;
    vocab::WrapText wrapText = vocab::WrapText::unknown;
    std::optional<uint32_t> distT;
    std::optional<uint32_t> distB;
    std::optional<uint32_t> distL;
    std::optional<uint32_t> distR;
};

// wp:wrapTight and wp:wrapThrough; their polygon is not kept.
struct CWrapPolygonal {
    vocab::WrapText wrapText = vocab::WrapText::unknown;
    std::optional<uint32_t> distL;
    std::optional<uint32_t> distR;
};

// wp:wrapTopAndBottom.
struct CWrapTopAndBottom {
    CEffectExtent effectExtent;
    std::optional<uint32_t> distT;
    std::optional<uint32_t> distB;
};

// Each group is filled by its own element only.
struct CAnchorWrap {
    vocab::Element kind = vocab::Element::unknown;  // wrapNone, wrapSquare, wrapThrough, ...
    CWrapSquare square;
    CWrapPolygonal tight;
    CWrapPolygonal through;
    CWrapTopAndBottom topAndBottom;
};

struct CAnchor {
    int64_t simplePosX = 0;
    int64_t simplePosY = 0;
    CPositionH positionH;
    CPositionV positionV;
    int64_t extentCx = 0;
    int64_t extentCy = 0;
    CEffectExtent effectExtent;
    CAnchorWrap wrap;
    CNonVisualDrawingProps docPr;
    CGraphicFrameLocking locks;
    uint32_t distT = 0;
    uint32_t distB = 0;
    uint32_t distL = DEFAULT_WRAP_SIDE_DISTANCE;
    uint32_t distR = DEFAULT_WRAP_SIDE_DISTANCE;
    uint32_t relativeHeight = 0;
    bool simplePos = false;
    bool behindDoc = false;
    bool locked = false;
    bool layoutInCell = false;
    bool hidden = false;
    bool allowOverlap = false;
};

struct CInline {
    int64_t extentCx = 0;
    int64_t extentCy = 0;
    CEffectExtent effectExtent;
    CNonVisualDrawingProps docPr;
    CGraphicFrameLocking locks;
};

}  // namespace flt::ooxml
