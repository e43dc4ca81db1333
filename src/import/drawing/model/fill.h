// Fills of shapes and lines: solid colour, gradient, picture and pattern.
//
// A record refers to its parts through shared pointers; assignment shares them, DeepCopy makes
// new ones. Merges fill in only what the receiver leaves unset, the way a shape's own fill is
// completed from the theme style it refers to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "import/drawing/color/color_record.h"

namespace flt::ooxml {

// A rectangle inset into a box, each edge per 100000 of the box's size.
struct CRelativeRect {
    std::optional<int32_t> l;
    std::optional<int32_t> t;
    std::optional<int32_t> r;
    std::optional<int32_t> b;

    bool IsUnset() const { return !l && !t && !r && !b; }
};

// a:gs.
struct CGradientStop {
    CSolidColorFillProperties color;
    std::optional<int32_t> position;  // per 100000 along the gradient
};

struct CGradientStopList {
    std::vector<std::shared_ptr<CGradientStop>> stops;  // in document order
};

// a:lin or a:path of a gradient.
struct CShadeProperties {
    vocab::Element kind = vocab::Element::unknown;  // lin or path
    std::optional<int32_t> linearAngle;
    std::optional<bool> scaled;
    CRelativeRect fillTo;
    vocab::PathShadeType pathType = vocab::PathShadeType::unknown;

    void InheritUnset(const CShadeProperties& other);
};

// a:gradFill.
struct CGradientFillProperties {
    std::shared_ptr<CGradientStopList> stops;
    std::shared_ptr<CShadeProperties> shade;
    CRelativeRect tileRect;
    vocab::TileFlipMode flip = vocab::TileFlipMode::unknown;
    std::optional<bool> rotWithShape;

    void DeepCopy(const CGradientFillProperties& source);
    void InheritUnset(const CGradientFillProperties& other);
    void Reset() { *this = CGradientFillProperties{}; }
};

// a:pattFill.
struct CPatternFillProperties {
    CSolidColorFillProperties foreground;
    CSolidColorFillProperties background;
    vocab::PresetPattern preset = vocab::PresetPattern::unknown;

    void InheritUnset(const CPatternFillProperties& other);
};

// a:blip: the picture's relationship ids.
struct CBlip {
    std::u16string embed;
    std::u16string link;
};

// a:tile of a picture fill.
struct CBlipTile {
    std::optional<int64_t> tx;  // EMU
    std::optional<int64_t> ty;
    std::optional<int32_t> sx;  // per 100000
    std::optional<int32_t> sy;
    vocab::TileFlipMode flip = vocab::TileFlipMode::unknown;
    vocab::RectAlignment alignment = vocab::RectAlignment::unknown;
};

// blipFill of a picture, a:blipFill of a shape.
struct CBlipFillProperties {
    std::shared_ptr<CBlip> blip;
    CRelativeRect sourceRect;
    vocab::Element fillMode = vocab::Element::unknown;  // stretch or tile
    CBlipTile tile;
    CRelativeRect stretchFillRect;
    int32_t dpi = 0;
    std::optional<bool> rotWithShape;

    void DeepCopy(const CBlipFillProperties& source);
    void Reset() { *this = CBlipFillProperties{}; }
};

// The choice that lines and shapes share; only the part of the kind is set.
struct CFillChoice {
    vocab::Element kind = vocab::Element::unknown;  // noFill, solidFill, gradFill, pattFill, ...
    std::shared_ptr<CSolidColorFillProperties> solid;
    std::shared_ptr<CGradientFillProperties> gradient;
    std::shared_ptr<CPatternFillProperties> pattern;

protected:
    // New parts copied from the source's part of its kind; the kind is the source's.
    void CopyDeepFrom(const CFillChoice& source);
    // For a receiver of the other's kind: its gradient, pattern or colour completed.
    void MergeSameKind(const CFillChoice& other);
};

// The fill of a line: noFill, solidFill, gradFill or pattFill.
struct CLineFillProperties : CFillChoice {
    void DeepCopy(const CLineFillProperties& source);
    // Unset kind: the other's fill, parts shared; same kind: merged; another kind: kept.
    void InheritUnset(const CLineFillProperties& other);
    void Reset() { *this = CLineFillProperties{}; }
};

// EG_FillProperties: a line's choices, a picture (blipFill) and the group's fill (grpFill).
struct CFillProperties : CFillChoice {
    std::shared_ptr<CBlipFillProperties> blip;

    void DeepCopy(const CFillProperties& source);
    void InheritUnset(const CFillProperties& other);
    void Reset() { *this = CFillProperties{}; }
};

}  // namespace flt::ooxml
