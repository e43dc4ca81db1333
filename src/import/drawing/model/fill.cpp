/*
 * Copies and merges fill records whose parts hang on shared pointers. A deep copy assembles a
 * local record with new parts and moves it into the receiver at the end. A merge looks at the kind
 * first: an unset one takes the other's whole fill and shares its parts, an equal one has its part
 * completed in place, a different one changes nothing. Since merging writes through the pointers,
 * every record sharing that part sees the change.
 */
#include "import/drawing/model/fill.h"

#include "import/drawing/model/inherit_unset.h"

namespace flt::ooxml {
namespace {

using vocab::Element;

// The four edges count as one value: a rectangle with only l set keeps t, r and b unset instead of
// mixing in the other's.
void InheritRect(CRelativeRect& own, const CRelativeRect& other) {
    if (own.IsUnset()) own = other;
}

template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& part) {
    return part ? std::make_shared<T>(*part) : nullptr;
}

// A new part whose own parts are new too.
template <class T>
std::shared_ptr<T> DeepCopyOf(const std::shared_ptr<T>& part) {
    if (!part) return nullptr;
    auto copy = std::make_shared<T>();
    copy->DeepCopy(*part);
    return copy;
}

void InheritColor(CSolidColorFillProperties& own, const CSolidColorFillProperties& other) {
    own.SetDefaults(other.Color(), other.Alpha());
}

}  // namespace

void CShadeProperties::InheritUnset(const CShadeProperties& other) {
    // The caller has already matched the kinds; a shade of unset kind takes nothing here.
    if (kind == Element::lin) {
        InheritValue(linearAngle, other.linearAngle);
        InheritValue(scaled, other.scaled);
    } else if (kind == Element::path) {
        InheritRect(fillTo, other.fillTo);
        InheritValue(pathType, other.pathType);
    }
}

void CGradientFillProperties::DeepCopy(const CGradientFillProperties& source) {
    CGradientFillProperties copy = source;
    if (source.stops) {
        // The assignment above still shares the source's list, so a new one must replace it before
        // stops are pushed; otherwise the loop would grow the list it walks.
        copy.stops = std::make_shared<CGradientStopList>();
        copy.stops->stops.reserve(source.stops->stops.size());
        for (const auto& stop : source.stops->stops) copy.stops->stops.push_back(CopyOf(stop));
    }
    copy.shade = CopyOf(source.shade);
    *this = std::move(copy);
}

void CGradientFillProperties::InheritUnset(const CGradientFillProperties& other) {
    if (!stops) stops = other.stops;
    if (!shade) {
        shade = other.shade;
    } else if (other.shade && shade->kind == other.shade->kind) {
        // A lin without an angle takes, say, 5400000 from another lin; against a path it stays as
        // it is.
        shade->InheritUnset(*other.shade);
    }
    InheritRect(tileRect, other.tileRect);
    InheritValue(flip, other.flip);
    InheritValue(rotWithShape, other.rotWithShape);
}

void CPatternFillProperties::InheritUnset(const CPatternFillProperties& other) {
    InheritColor(foreground, other.foreground);
    InheritColor(background, other.background);
    InheritValue(preset, other.preset);
}

void CBlipFillProperties::DeepCopy(const CBlipFillProperties& source) {
    CBlipFillProperties copy = source;
    copy.blip = CopyOf(source.blip);
    *this = std::move(copy);
}

// The receiver's parts are cleared before the source's are read, so the source must not be the
// receiver; both DeepCopy callers use a fresh local record.
void CFillChoice::CopyDeepFrom(const CFillChoice& source) {
    kind = source.kind;
    solid = nullptr;
    gradient = nullptr;
    pattern = nullptr;
    switch (kind) {
    case Element::solidFill: solid = CopyOf(source.solid); break;
    case Element::gradFill: gradient = DeepCopyOf(source.gradient); break;
    case Element::pattFill: pattern = CopyOf(source.pattern); break;
    default: break;
    }
}

void CFillChoice::MergeSameKind(const CFillChoice& other) {
    switch (kind) {
    case Element::solidFill:
        if (solid && other.solid) InheritColor(*solid, *other.solid);
        break;
    case Element::gradFill:
        if (gradient && other.gradient) gradient->InheritUnset(*other.gradient);
        break;
    case Element::pattFill:
        if (pattern && other.pattern) pattern->InheritUnset(*other.pattern);
        break;
    default: break;
    }
}

void CLineFillProperties::DeepCopy(const CLineFillProperties& source) {
    CLineFillProperties copy;
    copy.CopyDeepFrom(source);
    *this = std::move(copy);
}

void CLineFillProperties::InheritUnset(const CLineFillProperties& other) {
    if (kind == Element::unknown) {
        *this = other;
    } else if (kind == other.kind) {
        MergeSameKind(other);
    }
}

void CFillProperties::DeepCopy(const CFillProperties& source) {
    CFillProperties copy;
    copy.CopyDeepFrom(source);
    if (source.kind == Element::blipFill) copy.blip = DeepCopyOf(source.blip);
    *this = std::move(copy);
}

void CFillProperties::InheritUnset(const CFillProperties& other) {
    if (kind == Element::unknown) {
        *this = other;
    } else if (kind == other.kind) {
        // Two picture fills merge nothing: the shared switch has no blipFill case, so the
        // receiver's picture stays as it is.
        MergeSameKind(other);
    }
}

}  // namespace flt::ooxml
