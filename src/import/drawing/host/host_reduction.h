// What the host frame of a shape or canvas can show of its fill and outline: one colour with an
// opacity, whether it is stroked, and a line width. The reductions change the model too, so
// that the stored drawing shows the same solid colour as the frame.
#pragma once

#include <cstdint>

#include "core/vocab/value_lists.h"
#include "import/drawing/model/fill.h"
#include "import/drawing/model/line.h"

namespace flt::imp {

inline constexpr uint32_t HOST_OPACITY_OPAQUE = 0x10000;  // 16.16 fixed point

struct CHostFill {
    bool filled = false;
    vocab::Colorref color = vocab::COLOR_AUTO;
    uint32_t opacity = HOST_OPACITY_OPAQUE;
};

struct CHostLine {
    bool stroked = false;
    int32_t widthTwips = 0;
};

// A gradient becomes its mean colour; a picture, pattern or group fill becomes a solid fill of
// `defaultColor`; no fill leaves the frame unfilled. A colour left unset takes `defaultColor`,
// an alpha left unset is opaque.
CHostFill ReduceFillForHost(ooxml::CFillProperties& fill, vocab::Colorref defaultColor);

// The line's fill reduced to a solid colour or none, and its unset dash, join, ends, width and,
// when stroked, cap, compound type and alignment given the standard values.
CHostLine NormalizeLineForHost(ooxml::CLineProperties& line, vocab::Colorref defaultColor);

}  // namespace flt::imp
