// Outlines of shapes (a:ln): fill, dash, join, ends, width and style.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "import/drawing/model/fill.h"

namespace flt::ooxml {

// a:ds: lengths per 100000 of the line width.
struct CDashStop {
    int32_t dash = 0;
    int32_t space = 0;
};

// a:custDash.
struct CDashStopList {
    std::vector<CDashStop> stops;
};

// a:headEnd and a:tailEnd.
struct CLineEndProperties {
    vocab::LineEndType type = vocab::LineEndType::unknown;
    vocab::LineEndWidth width = vocab::LineEndWidth::unknown;
    vocab::LineEndLength length = vocab::LineEndLength::unknown;
};

struct CLineDash {
    vocab::Element kind = vocab::Element::unknown;  // prstDash or custDash
    vocab::PresetLineDash preset = vocab::PresetLineDash::unknown;
    std::shared_ptr<CDashStopList> stops;
};

struct CLineJoin {
    vocab::Element kind = vocab::Element::unknown;  // round, bevel or miter
    std::optional<int32_t> miterLimit;              // per 100000 of the line width
};

struct CLineProperties {
    CLineFillProperties fill;
    CLineDash dash;
    CLineJoin join;
    CLineEndProperties headEnd;
    CLineEndProperties tailEnd;
    std::optional<int32_t> width;  // EMU
    vocab::LineCap cap = vocab::LineCap::unknown;
    vocab::CompoundLine compound = vocab::CompoundLine::unknown;
    vocab::PenAlignment alignment = vocab::PenAlignment::unknown;

    // The fill deep-copied and a new dash list; everything else copied.
    void DeepCopy(const CLineProperties& source);
    // Completes what is unset from another line, such as the theme line a shape refers to.
    void InheritUnset(const CLineProperties& other);
};

}  // namespace flt::ooxml
