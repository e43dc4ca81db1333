/*
 * Writes the DrawingML model of shapes, groups, fills, lines and geometry as XML elements below a
 * node the caller has open. Each writer opens its element, sets the attributes, writes the
 * children and closes it again before returning, so calls nest just as the elements do. The order
 * of the calls is the order of the elements in the output and follows the schema's sequences, so
 * it must not be rearranged. Optional values that are unset are mostly left out, while required
 * ones are written with a fallback of zero. The functions keep no state between calls.
 */
#include "import/drawing/store/model_writer.h"

#include <string>
#include <string_view>

#include "core/text/ascii.h"
#include "core/vocab/vocabulary.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

// Shape-level elements go into the word-processing drawing namespace, whatever they had in the
// package; everything below them into DrawingML main.
constexpr Namespace SHAPE_NS = Namespace::s_wp;
constexpr Namespace DRAWING_NS = Namespace::s_a;

// A new element in DrawingML main, open; the caller closes it.
CXmlNode& Open(CXmlNode& parent, Element element) { return *parent.AddChildNs(element, DRAWING_NS); }

// The enumerator unknown stands for no value: the attribute is left out and a reader applies its
// own default.
template <vocab::ValueEnum E>
void SetIfSet(CXmlNode& node, Attribute attribute, E value) {
    if (value != E::unknown) node.SetAttribute(attribute, vocab::NameOf(value));
}

// The width of the type picks the setter, so 64-bit values are not narrowed. An optional bool
// would land in the integer branch, which is why callers write those with SetAttributeBool
// themselves.
template <class T>
void SetIfSet(CXmlNode& node, Attribute attribute, const std::optional<T>& value) {
    if (!value) return;
    if constexpr (sizeof(T) > sizeof(int32_t)) {
        node.SetAttributeInt64(attribute, *value);
    } else {
        node.SetAttributeInt(attribute, *value);
    }
}

// Suits only attributes whose absence means false. One that defaults to true, such as stroke on a
// path, has to be written explicitly or a false would be lost.
void SetIfTrue(CXmlNode& node, Attribute attribute, bool value) {
    if (value) node.SetAttributeBool(attribute, true);
}

// --- Adjustable values: the guide's name, else the number.

void SetCoordinate(CXmlNode& node, Attribute attribute, const ooxml::CAdjCoordinate& value) {
    // The guide wins even if a number is present too. With neither, 0 is written, so a required
    // attribute is never missing.
    if (!value.guide.empty()) {
        node.SetAttribute(attribute, value.guide);
    } else {
        node.SetAttributeInt64(attribute, value.value.value_or(0));
    }
}

// For optional limits. The number is itself optional, so a limit of 0 that was set is still
// written, while an unset one disappears instead of turning into 0.
void SetCoordinateIfSet(CXmlNode& node, Attribute attribute, const ooxml::CAdjCoordinate& value) {
    if (!value.guide.empty() || value.value) SetCoordinate(node, attribute, value);
}

// Works like SetCoordinate, but the number is a 32-bit angle in 60000ths of a degree: 90 degrees
// is 5400000.
void SetAngle(CXmlNode& node, Attribute attribute, const ooxml::CAdjAngle& value) {
    if (!value.guide.empty()) {
        node.SetAttribute(attribute, value.guide);
    } else {
        node.SetAttributeInt(attribute, value.value.value_or(0));
    }
}

void SetAngleIfSet(CXmlNode& node, Attribute attribute, const ooxml::CAdjAngle& value) {
    if (!value.guide.empty() || value.value) SetAngle(node, attribute, value);
}

void SetTextIfSet(CXmlNode& node, Attribute attribute, const std::u16string& value) {
    if (!value.empty()) node.SetAttribute(attribute, value);
}

void WritePoint(CXmlNode& parent, Element element, const ooxml::CAdjPoint2D& point) {
    CXmlNode& node = Open(parent, element);
    SetCoordinate(node, Attribute::x, point.x);
    SetCoordinate(node, Attribute::y, point.y);
    node.Close();
}

// Both attributes are written even when they are 0, since positions and extents require the two of
// them.
void WritePair(CXmlNode& parent, Element element, Attribute first, Attribute second, int64_t a, int64_t b) {
    CXmlNode& node = Open(parent, element);
    node.SetAttributeInt64(first, a);
    node.SetAttributeInt64(second, b);
    node.Close();
}

// --- Colours and fills.

// Six upper-case hexadecimal digits: red, green, blue.
std::u16string HexColor(const ooxml::CSolidColorFillProperties& color) {
    constexpr unsigned CHANNEL_DIGITS = 2;
    constexpr ooxml::RgbChannel CHANNELS[] = {ooxml::RgbChannel::red, ooxml::RgbChannel::green,
                                              ooxml::RgbChannel::blue};
    std::u16string text;
    // Two digits for each channel keep the length at six: red 255, green 128 and blue 0 give
    // FF8000.
    for (const ooxml::RgbChannel channel : CHANNELS) AppendHex(text, color.RgbValue(channel), CHANNEL_DIGITS);
    return text;
}

// An unset alpha is opaque and is not written.
void WriteColor(CXmlNode& parent, const ooxml::CSolidColorFillProperties& color) {
    // Without a colour nothing is written, and the element around it may stay empty. Callers that
    // must not leave an empty element test HasColor first, as WritePattern does.
    if (!color.HasColor()) return;
    CXmlNode& node = Open(parent, Element::srgbClr);
    node.SetAttribute(Attribute::val, HexColor(color));
    if (color.Alpha() && *color.Alpha() < ooxml::ALPHA_OPAQUE) {
        // The alpha is a child of the colour, so it has to be written before the colour element is
        // closed.
        CXmlNode& alpha = Open(node, Element::alpha);
        alpha.SetAttributeInt(Attribute::val, *color.Alpha());
        alpha.Close();
    }
    node.Close();
}

void WriteColorElement(CXmlNode& parent, Element element, const ooxml::CSolidColorFillProperties& color) {
    CXmlNode& node = Open(parent, element);
    WriteColor(node, color);
    node.Close();
}

void WriteRelativeRect(CXmlNode& parent, Element element, const ooxml::CRelativeRect& rect) {
    // A rectangle with no side set gets no element at all; otherwise just the sides that are set
    // are written.
    if (rect.IsUnset()) return;
    CXmlNode& node = Open(parent, element);
    SetIfSet(node, Attribute::l, rect.l);
    SetIfSet(node, Attribute::t, rect.t);
    SetIfSet(node, Attribute::r, rect.r);
    SetIfSet(node, Attribute::b, rect.b);
    node.Close();
}

// The kind decides between a linear and a path gradient; any other kind writes nothing, and the
// gradient then has stops but no direction.
void WriteShade(CXmlNode& parent, const ooxml::CShadeProperties& shade) {
    if (shade.kind == Element::lin) {
        CXmlNode& node = Open(parent, Element::lin);
        SetIfSet(node, Attribute::ang, shade.linearAngle);
        // A false that was read is written too, because the optional tells it apart from an
        // attribute that was absent.
        if (shade.scaled) node.SetAttributeBool(Attribute::scaled, *shade.scaled);
        node.Close();
    } else if (shade.kind == Element::path) {
        CXmlNode& node = Open(parent, Element::path);
        SetIfSet(node, Attribute::path, shade.pathType);
        WriteRelativeRect(node, Element::fillToRect, shade.fillTo);
        node.Close();
    }
}

void WriteGradient(CXmlNode& parent, const ooxml::CGradientFillProperties& gradient) {
    CXmlNode& node = Open(parent, Element::gradFill);
    SetIfSet(node, Attribute::flip, gradient.flip);
    if (gradient.rotWithShape) node.SetAttributeBool(Attribute::rotWithShape, *gradient.rotWithShape);
    // A stop list needs stops by the schema, so an empty one is left out. Null entries are skipped
    // below.
    if (gradient.stops && !gradient.stops->stops.empty()) {
        CXmlNode& list = Open(node, Element::gsLst);
        for (const auto& stop : gradient.stops->stops) {
            if (!stop) continue;
            CXmlNode& gs = Open(list, Element::gs);
            SetIfSet(gs, Attribute::pos, stop->position);
            WriteColor(gs, stop->color);
            gs.Close();
        }
        list.Close();
    }
    // The shade belongs between the stop list and the tile rectangle; the schema fixes this
    // sequence.
    if (gradient.shade) WriteShade(node, *gradient.shade);
    WriteRelativeRect(node, Element::tileRect, gradient.tileRect);
    node.Close();
}

void WritePattern(CXmlNode& parent, const ooxml::CPatternFillProperties& pattern) {
    CXmlNode& node = Open(parent, Element::pattFill);
    SetIfSet(node, Attribute::prst, pattern.preset);
    // Foreground comes before background by the schema. Each is left out without a colour, so that
    // no empty colour element appears.
    if (pattern.foreground.HasColor()) WriteColorElement(node, Element::fgClr, pattern.foreground);
    if (pattern.background.HasColor()) WriteColorElement(node, Element::bgClr, pattern.background);
    node.Close();
}

// --- Lines.

void WriteDash(CXmlNode& parent, const ooxml::CLineDash& dash) {
    // The kind selects a preset dash or a list of custom dashes. An unset kind writes nothing,
    // which leaves the dash to the reader's default.
    if (dash.kind == Element::prstDash) {
        CXmlNode& node = Open(parent, Element::prstDash);
        SetIfSet(node, Attribute::val, dash.preset);
        node.Close();
    } else if (dash.kind == Element::custDash) {
        CXmlNode& node = Open(parent, Element::custDash);
        if (dash.stops) {
            for (const ooxml::CDashStop& stop : dash.stops->stops) {
                // Each stop is a dash length followed by a gap length; both are required and are
                // written even when 0.
                CXmlNode& ds = Open(node, Element::ds);
                ds.SetAttributeInt(Attribute::d, stop.dash);
                ds.SetAttributeInt(Attribute::sp, stop.space);
                ds.Close();
            }
        }
        node.Close();
    }
}

void WriteJoin(CXmlNode& parent, const ooxml::CLineJoin& join) {
    // The kind is used directly as the element's name below, so anything that is not a join has to
    // be turned away here.
    if (join.kind != Element::round && join.kind != Element::bevel && join.kind != Element::miter) return;
    CXmlNode& node = Open(parent, join.kind);
    // Only a miter join has a limit; for round and bevel the element stays empty.
    if (join.kind == Element::miter) SetIfSet(node, Attribute::lim, join.miterLimit);
    node.Close();
}

void WriteLineEnd(CXmlNode& parent, Element element, const ooxml::CLineEndProperties& end) {
    // A line end of type none looks the same as no line end, so both are left out, along with any
    // width and length they carry.
    if (end.type == vocab::LineEndType::unknown || end.type == vocab::LineEndType::none) return;
    CXmlNode& node = Open(parent, element);
    SetIfSet(node, Attribute::type, end.type);
    SetIfSet(node, Attribute::w, end.width);
    SetIfSet(node, Attribute::len, end.length);
    node.Close();
}

// --- Transforms and geometry.

void WriteTransform(CXmlNode& parent, const ooxml::CTransform2D& xfrm, OffsetForm offset) {
    CXmlNode& node = Open(parent, Element::xfrm);
    SetIfSet(node, Attribute::rot, xfrm.rotation);
    SetIfTrue(node, Attribute::flipH, xfrm.flipH);
    SetIfTrue(node, Attribute::flipV, xfrm.flipV);
    // Clearing writes an offset of 0, 0 and does not drop the element. A root at 914400, 457200
    // gets x 0 and y 0, while its extent, rotation and flips stay as read.
    const bool cleared = offset == OffsetForm::cleared;
    WritePair(node, Element::off, Attribute::x, Attribute::y, cleared ? 0 : xfrm.offX, cleared ? 0 : xfrm.offY);
    WritePair(node, Element::ext, Attribute::cx, Attribute::cy, xfrm.extCx, xfrm.extCy);
    node.Close();
}

void WriteGroupTransform(CXmlNode& parent, const ooxml::CGroupTransform2D& xfrm, OffsetForm offset) {
    CXmlNode& node = Open(parent, Element::xfrm);
    // Rotation is a plain number here, not an optional as in WriteTransform, so 0 counts as unset.
    if (xfrm.rotation != 0) node.SetAttributeInt(Attribute::rot, xfrm.rotation);
    SetIfTrue(node, Attribute::flipH, xfrm.flipH);
    SetIfTrue(node, Attribute::flipV, xfrm.flipV);
    // Only the group's own offset is cleared. Children are placed by offset + (x - chOff) * ext /
    // chExt: with offset 1000, chOff 50, ext 200 and chExt 100, a child at 75 lands at 1050, and
    // at 50 once cleared. The whole group moves and its inner layout holds because chOff and chExt
    // are kept.
    const bool cleared = offset == OffsetForm::cleared;
    WritePair(node, Element::off, Attribute::x, Attribute::y, cleared ? 0 : xfrm.offX, cleared ? 0 : xfrm.offY);
    WritePair(node, Element::ext, Attribute::cx, Attribute::cy, xfrm.extCx, xfrm.extCy);
    WritePair(node, Element::chOff, Attribute::x, Attribute::y, xfrm.chOffX, xfrm.chOffY);
    WritePair(node, Element::chExt, Attribute::cx, Attribute::cy, xfrm.chExtCx, xfrm.chExtCy);
    node.Close();
}

// Serves both the adjust values and the computed guides; the caller names the element. The guides
// keep their order, because a formula may refer to guides defined before it.
void WriteGuides(CXmlNode& parent, Element element, const ooxml::CGeomGuideList& list) {
    CXmlNode& node = Open(parent, element);
    for (const ooxml::CGeomGuide& guide : list.guides) {
        CXmlNode& gd = Open(node, Element::gd);
        gd.SetAttribute(Attribute::name, guide.name);
        gd.SetAttribute(Attribute::fmla, guide.formula);
        gd.Close();
    }
    node.Close();
}

// The guide names and limits are optional, and a handle may move along one axis only. The position
// is required and is written last, as a child after the attributes.
void WriteXYHandle(CXmlNode& parent, const ooxml::CXYAdjustHandle& handle) {
    CXmlNode& node = Open(parent, Element::ahXY);
    SetTextIfSet(node, Attribute::gdRefX, handle.gdRefX);
    SetCoordinateIfSet(node, Attribute::minX, handle.minX);
    SetCoordinateIfSet(node, Attribute::maxX, handle.maxX);
    SetTextIfSet(node, Attribute::gdRefY, handle.gdRefY);
    SetCoordinateIfSet(node, Attribute::minY, handle.minY);
    SetCoordinateIfSet(node, Attribute::maxY, handle.maxY);
    WritePoint(node, Element::pos, handle.position);
    node.Close();
}

// The radius limits are coordinates but the angle limits are angles, hence the two kinds of
// setter.
void WritePolarHandle(CXmlNode& parent, const ooxml::CPolarAdjustHandle& handle) {
    CXmlNode& node = Open(parent, Element::ahPolar);
    SetTextIfSet(node, Attribute::gdRefR, handle.gdRefR);
    SetCoordinateIfSet(node, Attribute::minR, handle.minR);
    SetCoordinateIfSet(node, Attribute::maxR, handle.maxR);
    SetTextIfSet(node, Attribute::gdRefAng, handle.gdRefAng);
    SetAngleIfSet(node, Attribute::minAng, handle.minAng);
    SetAngleIfSet(node, Attribute::maxAng, handle.maxAng);
    WritePoint(node, Element::pos, handle.position);
    node.Close();
}

void WriteHandles(CXmlNode& parent, const ooxml::CAdjustHandleList& list) {
    CXmlNode& node = Open(parent, Element::ahLst);
    for (const ooxml::CAdjustHandle& handle : list.handles) {
        // The kind and the matching data must both be there; a handle with one but not the other
        // is skipped and the rest of the list is still written.
        if (handle.kind == Element::ahXY && handle.xy) WriteXYHandle(node, *handle.xy);
        if (handle.kind == Element::ahPolar && handle.polar) WritePolarHandle(node, *handle.polar);
    }
    node.Close();
}

void WriteSites(CXmlNode& parent, const ooxml::CConnectionSiteList& list) {
    CXmlNode& node = Open(parent, Element::cxnLst);
    for (const ooxml::CConnectionSite& site : list.sites) {
        CXmlNode& cxn = Open(node, Element::cxn);
        // The angle is required on a connection site, so an unset one is written as 0.
        SetAngle(cxn, Attribute::ang, site.angle);
        WritePoint(cxn, Element::pos, site.position);
        cxn.Close();
    }
    node.Close();
}

void WriteGeomRect(CXmlNode& parent, const ooxml::CGeomRect& rect) {
    CXmlNode& node = Open(parent, Element::rect);
    // All four edges are required, so an edge without guide or number becomes 0.
    SetCoordinate(node, Attribute::l, rect.l);
    SetCoordinate(node, Attribute::t, rect.t);
    SetCoordinate(node, Attribute::r, rect.r);
    SetCoordinate(node, Attribute::b, rect.b);
    node.Close();
}

// Points a command needs; a Bezier with another number of points is not written.
size_t RequiredPoints(Element kind) {
    switch (kind) {
    case Element::moveTo:
    case Element::lnTo: return 1;
    case Element::quadBezTo: return 2;
    case Element::cubicBezTo: return 3;
    // Arcs and closes take no point list; WriteCommand handles them before it looks at this
    // number. For an unknown kind the 0 means that nothing is written.
    default: return 0;
    }
}

void WriteCommand(CXmlNode& parent, const ooxml::CPath2DCommand& command) {
    // The branches below sort by this number once arcs and closes are out of the way. A move or
    // line uses its first point and ignores others, whereas a Bezier must match exactly: a cubic
    // with two points is dropped whole, and the next command continues from the point before it.
    const size_t points = RequiredPoints(command.kind);
    if (command.kind == Element::arcTo) {
        CXmlNode& node = Open(parent, Element::arcTo);
        SetCoordinate(node, Attribute::wR, command.arc.wR);
        SetCoordinate(node, Attribute::hR, command.arc.hR);
        SetAngle(node, Attribute::stAng, command.arc.stAng);
        SetAngle(node, Attribute::swAng, command.arc.swAng);
        node.Close();
    } else if (command.kind == Element::close) {
        Open(parent, Element::close).Close();
    } else if (points == 1) {
        // A move or line without its point goes to 0, 0.
        CXmlNode& node = Open(parent, command.kind);
        WritePoint(node, Element::pt, command.points.empty() ? ooxml::CAdjPoint2D{} : command.points[0]);
        node.Close();
    } else if (points > 1 && command.points.size() == points) {
        CXmlNode& node = Open(parent, command.kind);
        for (const ooxml::CAdjPoint2D& point : command.points) WritePoint(node, Element::pt, point);
        node.Close();
    }
}

// The commands are written in the order they were read, since each one starts where the previous
// one ended.
void WritePath(CXmlNode& parent, const ooxml::CPath2D& path) {
    CXmlNode& node = Open(parent, Element::path);
    node.SetAttributeInt64(Attribute::w, path.w);
    node.SetAttributeInt64(Attribute::h, path.h);
    SetIfSet(node, Attribute::fill, path.fill);
    // Stroke and extrusionOk default to true in the schema, so a false must be written; leaving it
    // out would turn it back on.
    node.SetAttributeBool(Attribute::stroke, path.stroke);
    node.SetAttributeBool(Attribute::extrusionOk, path.extrusionOk);
    for (const ooxml::CPath2DCommand& command : path.commands) WriteCommand(node, command);
    node.Close();
}

void WriteCustomGeometry(CXmlNode& parent, const ooxml::CCustomGeometry2D& geometry) {
    CXmlNode& node = Open(parent, Element::custGeom);
    if (geometry.avLst) WriteGuides(node, Element::avLst, *geometry.avLst);
    if (geometry.gdLst) WriteGuides(node, Element::gdLst, *geometry.gdLst);
    if (geometry.ahLst) WriteHandles(node, *geometry.ahLst);
    if (geometry.cxnLst) WriteSites(node, *geometry.cxnLst);
    if (geometry.rect) WriteGeomRect(node, *geometry.rect);
    // The path list is required in a custom geometry and is written even when there are no paths,
    // unlike the optional lists above.
    CXmlNode& paths = Open(node, Element::pathLst);
    for (const ooxml::CPath2D& path : geometry.paths) WritePath(paths, path);
    paths.Close();
    node.Close();
}

void WritePresetGeometry(CXmlNode& parent, const ooxml::CPresetGeometry2D& geometry) {
    CXmlNode& node = Open(parent, Element::prstGeom);
    SetIfSet(node, Attribute::prst, geometry.preset);
    // An empty list is left out, and the preset then uses its own default adjustments.
    if (geometry.avLst && !geometry.avLst->guides.empty()) WriteGuides(node, Element::avLst, *geometry.avLst);
    node.Close();
}

void WriteGeometry(CXmlNode& parent, const ooxml::CShapeProperties& properties) {
    // At most one geometry is written. A custom geometry needs its model, held by pointer; the
    // preset is held by value and needs no such test.
    if (properties.geometry == Element::custGeom && properties.custGeom) {
        WriteCustomGeometry(parent, *properties.custGeom);
    } else if (properties.geometry == Element::prstGeom) {
        WritePresetGeometry(parent, properties.prstGeom);
    }
}

// --- Locks: each written only when set.

void WriteConnectorLocks(CXmlNode& node, const ooxml::CConnectorLocking& locks) {
    // Each table row pairs an attribute with a pointer to the member that holds it, so a lock
    // added to the table is written without a change here.
    for (const auto& row : ooxml::CONNECTOR_LOCKS) SetIfTrue(node, row.attribute, locks.*row.flag);
}

}  // namespace

// Only the id, the name and the hidden mark are stored. Id and name are required and are written
// even when the name is empty; a hidden root drawing arrives here with its mark already set by the
// serializer.
void CModelWriter::WriteNonVisualProps(CXmlNode& parent, const ooxml::CNonVisualDrawingProps& props) {
    CXmlNode& node = *parent.AddChildNs(Element::cNvPr, SHAPE_NS);
    node.SetAttributeInt(Attribute::id, props.id);
    node.SetAttribute(Attribute::name, props.name);
    SetIfTrue(node, Attribute::hidden, props.hidden);
    node.Close();
}

// The element itself is in the word-processing drawing namespace, but the locks inside it are in
// DrawingML main, hence the different ways of opening them.
void CModelWriter::WriteShapeNonVisual(CXmlNode& parent, const ooxml::CNonVisualDrawingShapeProps& props) {
    CXmlNode& node = *parent.AddChildNs(Element::cNvSpPr, SHAPE_NS);
    SetIfTrue(node, Attribute::txBox, props.txBox);
    if (props.locks) {
        CXmlNode& locks = Open(node, Element::spLocks);
        WriteConnectorLocks(locks, *props.locks);
        // Shapes have this lock on top of those they share with connectors, so it is not part of
        // the common writer.
        SetIfTrue(locks, Attribute::noTextEdit, props.locks->noTextEdit);
        locks.Close();
    }
    node.Close();
}

// The connection ends are not stored; only the locks travel.
void CModelWriter::WriteConnectorNonVisual(CXmlNode& parent, const ooxml::CNonVisualConnectorProperties& props) {
    CXmlNode& node = *parent.AddChildNs(Element::cNvCnPr, SHAPE_NS);
    if (props.locks) {
        CXmlNode& locks = Open(node, Element::cxnSpLocks);
        WriteConnectorLocks(locks, *props.locks);
        locks.Close();
    }
    node.Close();
}

// Null locks are allowed and give an empty element; the element itself is written either way.
void CModelWriter::WriteGroupNonVisual(CXmlNode& parent, const ooxml::CGroupLocking* locks) {
    CXmlNode& node = *parent.AddChildNs(Element::cNvGrpSpPr, SHAPE_NS);
    if (locks != nullptr) {
        CXmlNode& element = Open(node, Element::grpSpLocks);
        for (const auto& row : ooxml::GROUP_LOCKS) SetIfTrue(element, row.attribute, locks->*row.flag);
        element.Close();
    }
    node.Close();
}

void CModelWriter::WriteShapeProperties(CXmlNode& parent, const ooxml::CShapeProperties& properties,
                                        OffsetForm offset) {
    CXmlNode& node = *parent.AddChildNs(Element::spPr, SHAPE_NS);
    SetIfSet(node, Attribute::bwMode, properties.bwMode);
    // Without a transform the offset form has no effect. Transform, geometry, fill and line follow
    // in the order the schema asks for.
    if (properties.xfrm) WriteTransform(node, *properties.xfrm, offset);
    WriteGeometry(node, properties);
    WriteFill(node, properties.fill);
    if (properties.line) WriteLine(node, *properties.line);
    node.Close();
}

// A group has neither geometry nor line of its own, so only the transform and a fill are written;
// children can refer to that fill through grpFill.
void CModelWriter::WriteGroupShapeProperties(CXmlNode& parent, const ooxml::CGroupShapeProperties& properties,
                                             OffsetForm offset) {
    CXmlNode& node = *parent.AddChildNs(Element::grpSpPr, SHAPE_NS);
    SetIfSet(node, Attribute::bwMode, properties.bwMode);
    if (properties.xfrm) WriteGroupTransform(node, *properties.xfrm, offset);
    WriteFill(node, properties.fill);
    node.Close();
}

void CModelWriter::WriteBodyProperties(CXmlNode& parent, const ooxml::CTextBodyProperties& body) {
    CXmlNode& node = *parent.AddChildNs(Element::bodyPr, SHAPE_NS);
    // Numbers and most switches are written even at their defaults, so the stored text does not
    // lean on a reader's defaults. An inset of 0 shows why: left out, lIns would be read as 91440.
    node.SetAttributeInt(Attribute::rot, body.rot);
    node.SetAttributeBool(Attribute::spcFirstLastPara, body.spcFirstLastPara);
    SetIfSet(node, Attribute::vertOverflow, body.vertOverflow);
    SetIfSet(node, Attribute::horzOverflow, body.horzOverflow);
    SetIfSet(node, Attribute::vert, body.vert);
    SetIfSet(node, Attribute::wrap, body.wrap);
    node.SetAttributeInt(Attribute::lIns, body.lIns);
    node.SetAttributeInt(Attribute::tIns, body.tIns);
    node.SetAttributeInt(Attribute::rIns, body.rIns);
    node.SetAttributeInt(Attribute::bIns, body.bIns);
    node.SetAttributeInt(Attribute::numCol, body.numCol);
    node.SetAttributeInt(Attribute::spcCol, body.spcCol);
    node.SetAttributeBool(Attribute::rtlCol, body.rtlCol);
    node.SetAttributeBool(Attribute::fromWordArt, body.fromWordArt);
    SetIfSet(node, Attribute::anchor, body.anchor);
    node.SetAttributeBool(Attribute::anchorCtr, body.anchorCtr);
    node.SetAttributeBool(Attribute::forceAA, body.forceAA);
    SetIfTrue(node, Attribute::upright, body.upright);
    node.SetAttributeBool(Attribute::compatLnSpc, body.compatLnSpc);
    node.Close();
}

// No fill and an unset fill are different things: noFill writes an empty element that states there
// is none, while an unset kind writes nothing and leaves the choice to the reader.
void CModelWriter::WriteFill(CXmlNode& parent, const ooxml::CFillChoice& fill) {
    switch (fill.kind) {
    case Element::noFill:
    case Element::grpFill: Open(parent, fill.kind).Close(); break;
    case Element::solidFill: {
        CXmlNode& node = Open(parent, Element::solidFill);
        // A solid fill without its model still gets its element, left empty; a gradient or pattern
        // without its model writes nothing.
        if (fill.solid) WriteColor(node, *fill.solid);
        node.Close();
        break;
    }
    case Element::gradFill:
        if (fill.gradient) WriteGradient(parent, *fill.gradient);
        break;
    case Element::pattFill:
        if (fill.pattern) WritePattern(parent, *fill.pattern);
        break;
    default: break;  // unset, and picture fills
    }
}

// Used for the outline of a shape and for the frame of a canvas. An unset width is left out, but a
// width of 0 that was set is written.
void CModelWriter::WriteLine(CXmlNode& parent, const ooxml::CLineProperties& line) {
    CXmlNode& node = Open(parent, Element::ln);
    SetIfSet(node, Attribute::w, line.width);
    SetIfSet(node, Attribute::cap, line.cap);
    SetIfSet(node, Attribute::cmpd, line.compound);
    SetIfSet(node, Attribute::algn, line.alignment);
    // Fill, dash, join, head end and tail end follow in the schema's sequence. Each part writes
    // nothing when it is unset, so a line with no details is an empty element.
    WriteFill(node, line.fill);
    WriteDash(node, line.dash);
    WriteJoin(node, line.join);
    WriteLineEnd(node, Element::headEnd, line.headEnd);
    WriteLineEnd(node, Element::tailEnd, line.tailEnd);
    node.Close();
}

}  // namespace flt::imp
