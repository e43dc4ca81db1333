/*
 * Copies outlines and completes one from another. Width, cap, compound type and alignment are
 * inherited singly, while fill, dash, join and ends compare their kind or type first, so that
 * details of one kind are not mixed into another. A fill or dash taken over whole shares its parts
 * with the other line until DeepCopy makes new ones.
 */
#include "import/drawing/model/line.h"

#include "import/drawing/model/inherit_unset.h"

namespace flt::ooxml {
namespace {

using vocab::Element;

void InheritDash(CLineDash& own, const CLineDash& other) {
    if (own.kind == Element::unknown) {
        own = other;
    } else if (own.kind == Element::prstDash && other.kind == Element::prstDash) {
        InheritValue(own.preset, other.preset);
    }
}

void InheritJoin(CLineJoin& own, const CLineJoin& other) {
    if (own.kind == Element::unknown) {
        own = other;
    } else if (own.kind == Element::miter && other.kind == Element::miter && !own.miterLimit) {
        own.miterLimit = other.miterLimit;
    }
}

void InheritEnd(CLineEndProperties& own, const CLineEndProperties& other) {
    // The type decides: while it is unset, a width or length already set here is overwritten too.
    if (own.type == vocab::LineEndType::unknown) {
        own = other;
    } else if (own.type == other.type) {
        InheritValue(own.width, other.width);
        InheritValue(own.length, other.length);
    }
}

}  // namespace

void CLineProperties::DeepCopy(const CLineProperties& source) {
    CLineProperties copy = source;
    // The plain assignment shares the fill's parts and the dash stops, so both are replaced here.
    copy.fill.DeepCopy(source.fill);
    if (source.dash.stops) copy.dash.stops = std::make_shared<CDashStopList>(*source.dash.stops);
    *this = std::move(copy);
}

void CLineProperties::InheritUnset(const CLineProperties& other) {
    if (!width) width = other.width;
    InheritValue(cap, other.cap);
    InheritValue(compound, other.compound);
    InheritValue(alignment, other.alignment);
    fill.InheritUnset(other.fill);
    InheritDash(dash, other.dash);
    InheritJoin(join, other.join);
    InheritEnd(headEnd, other.headEnd);
    InheritEnd(tailEnd, other.tailEnd);
}

}  // namespace flt::ooxml
