/*
 * Fills a CCustomGeometry2D from XML events, one nesting level at a time. A step stores a pointer
 * to the record it is filling, reads the attributes it needs from the current element and pushes a
 * handler for that element's children. The handlers find their target through those stored
 * pointers, so a pointer has to be set before the children arrive, and its target has to stay in
 * place until the element ends. Elements outside DrawingML main show up as unknown and fall
 * through without effect.
 */
#include "import/drawing/reader/custom_geometry_reader.h"

#include <cstddef>
#include <memory>
#include <optional>

#include "core/values/measures.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using ooxml::CAdjAngle;
using ooxml::CAdjCoordinate;
using vocab::Attribute;
using vocab::Element;

// The value is either a number or a text that is kept as it stands, such as a guide name, and
// SetFrom takes whichever form the parser found. When the parser gives nothing, the target keeps
// what it held, so an unreadable attribute has the same effect as an absent one.
void ReadCoordinate(std::u16string_view text, CAdjCoordinate& target) {
    if (const std::optional<CoordinateOrText> parsed = ParseCoordinateOrKeepText(text)) target.SetFrom(*parsed);
}

// Follows the same rule as ReadCoordinate, but goes through the integer parser because an angle is
// not a length.
void ReadAngle(std::u16string_view text, CAdjAngle& target) {
    if (const std::optional<IntOrText> parsed = ParseIntOrKeepText(text)) target.SetFrom(*parsed);
}

// How many a:pt children a path command keeps; later ones are ignored.
size_t PointCapacity(Element command) {
    switch (command) {
    case Element::moveTo:
    case Element::lnTo: return 1;
    case Element::quadBezTo: return 2;
    case Element::cubicBezTo: return 3;
    // Zero also tells OnPathChild that no handler for points is needed.
    default: return 0;
    }
}

// arcTo and close are named apart because their point capacity is 0: an arc is described by
// attributes and close by its kind alone. Testing the capacity by itself would drop both from the
// path.
bool IsPathCommand(Element element) {
    return PointCapacity(element) > 0 || element == Element::arcTo || element == Element::close;
}

}  // namespace

void CCustomGeometryReader::BeginCustomGeometry(ooxml::CCustomGeometry2D& geometry) {
    m_geometry = &geometry;
    PushChildren<&CCustomGeometryReader::OnCustomGeometryChild>();
}

// This is an entry point of its own as well as a step of OnCustomGeometryChild, so the handler it
// pushes works through m_guides and does not touch m_geometry, which can still be null here.
void CCustomGeometryReader::BeginGuideList(ooxml::CGeomGuideList& guides) {
    m_guides = &guides;
    PushChildren<&CCustomGeometryReader::OnGuideListChild>();
}

void CCustomGeometryReader::OnCustomGeometryChild() {
    ooxml::CCustomGeometry2D& geometry = *m_geometry;
    switch (DrawingElement(m_xml)) {
    case Element::avLst:
        geometry.avLst = std::make_shared<ooxml::CGeomGuideList>();
        BeginGuideList(*geometry.avLst);
        break;
    case Element::gdLst:
        geometry.gdLst = std::make_shared<ooxml::CGeomGuideList>();
        BeginGuideList(*geometry.gdLst);
        break;
    case Element::ahLst:
        geometry.ahLst = std::make_shared<ooxml::CAdjustHandleList>();
        PushChildren<&CCustomGeometryReader::OnAdjustHandleListChild>();
        break;
    case Element::cxnLst:
        geometry.cxnLst = std::make_shared<ooxml::CConnectionSiteList>();
        PushChildren<&CCustomGeometryReader::OnConnectionSiteListChild>();
        break;
    case Element::rect:
        geometry.rect = std::make_shared<ooxml::CGeomRect>();
        ReadGeomRect(*geometry.rect);
        break;
    // Paths sit directly in the geometry, so there is no list object to create. A repeated
    // a:pathLst therefore adds to the paths already read, while the cases above start again with a
    // fresh object.
    case Element::pathLst: PushChildren<&CCustomGeometryReader::OnPathListChild>(); break;
    default: break;
    }
}

void CCustomGeometryReader::OnGuideListChild() {
    if (DrawingElement(m_xml) != Element::gd) return;
    ooxml::CGeomGuide guide;
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::name: guide.name = m_xml.AttributeValue(); break;
        case Attribute::fmla: guide.formula = m_xml.AttributeValue(); break;
        default: break;
        }
    }
    // A guide needs both a name and a formula. An a:gd with name="x1" and no fmla is dropped, and
    // the guides that remain keep their document order, which matters because a formula can refer
    // to guides defined before it.
    if (!guide.name.empty() && !guide.formula.empty()) m_guides->guides.push_back(std::move(guide));
}

void CCustomGeometryReader::OnAdjustHandleListChild() {
    ooxml::CAdjustHandle handle;
    handle.kind = DrawingElement(m_xml);
    if (handle.kind == Element::ahXY) {
        handle.xy = std::make_shared<ooxml::CXYAdjustHandle>();
        ReadXYAdjustHandle(*handle.xy);
        // The position lies in the heap object owned through handle.xy, so this pointer stays good
        // when the local handle is moved into the list below. A pointer to a member of the local
        // handle itself would dangle once this method returns.
        m_position = &handle.xy->position;
    } else if (handle.kind == Element::ahPolar) {
        handle.polar = std::make_shared<ooxml::CPolarAdjustHandle>();
        ReadPolarAdjustHandle(*handle.polar);
        m_position = &handle.polar->position;
    } else {
        // Leaving here adds nothing to the list and pushes no handler, so m_position is not
        // changed either.
        return;
    }
    m_geometry->ahLst->handles.push_back(std::move(handle));
    PushChildren<&CCustomGeometryReader::OnAdjustPositionChild>();
}

void CCustomGeometryReader::ReadXYAdjustHandle(ooxml::CXYAdjustHandle& handle) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::gdRefX: handle.gdRefX = value; break;
        case Attribute::minX: ReadCoordinate(value, handle.minX); break;
        case Attribute::maxX: ReadCoordinate(value, handle.maxX); break;
        case Attribute::gdRefY: handle.gdRefY = value; break;
        case Attribute::minY: ReadCoordinate(value, handle.minY); break;
        case Attribute::maxY: ReadCoordinate(value, handle.maxY); break;
        default: break;
        }
    }
}

void CCustomGeometryReader::ReadPolarAdjustHandle(ooxml::CPolarAdjustHandle& handle) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::gdRefR: handle.gdRefR = value; break;
        case Attribute::minR: ReadCoordinate(value, handle.minR); break;
        case Attribute::maxR: ReadCoordinate(value, handle.maxR); break;
        case Attribute::gdRefAng: handle.gdRefAng = value; break;
        case Attribute::minAng: ReadAngle(value, handle.minAng); break;
        case Attribute::maxAng: ReadAngle(value, handle.maxAng); break;
        default: break;
        }
    }
}

// Serves both adjust handles and connection sites; whichever was opened last has set m_position to
// its own point.
void CCustomGeometryReader::OnAdjustPositionChild() {
    if (DrawingElement(m_xml) == Element::pos) ReadAdjPoint(*m_position);
}

void CCustomGeometryReader::OnConnectionSiteListChild() {
    if (DrawingElement(m_xml) != Element::cxn) return;
    // The site is appended before anything is read, so a cxn without ang or pos still takes its
    // place and the list matches the order of the elements.
    ooxml::CConnectionSite& site = m_geometry->cxnLst->sites.emplace_back();
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::ang) ReadAngle(m_xml.AttributeValue(), site.angle);
    }
    // This points into the list itself. It holds because the next site is appended only when the
    // next cxn starts, after the pos of this one has been read.
    m_position = &site.position;
    PushChildren<&CCustomGeometryReader::OnAdjustPositionChild>();
}

void CCustomGeometryReader::ReadGeomRect(ooxml::CGeomRect& rect) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::l: ReadCoordinate(value, rect.l); break;
        case Attribute::t: ReadCoordinate(value, rect.t); break;
        case Attribute::r: ReadCoordinate(value, rect.r); break;
        case Attribute::b: ReadCoordinate(value, rect.b); break;
        default: break;
        }
    }
}

void CCustomGeometryReader::OnPathListChild() {
    if (DrawingElement(m_xml) != Element::path) return;
    ooxml::CPath2D& path = m_geometry->paths.emplace_back();
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::w: AssignParsed(path.w, ParsePositiveCoordinate(value)); break;
        case Attribute::h: AssignParsed(path.h, ParsePositiveCoordinate(value)); break;
        case Attribute::fill: {
            const vocab::PathFillMode mode = vocab::FindValue<vocab::PathFillMode>(value);
            // A name outside the list is not stored, so the path keeps the fill mode it was
            // created with.
            if (mode != vocab::PathFillMode::unknown) path.fill = mode;
            break;
        }
        // The field's own current value is the fallback, so text that is not a boolean changes
        // nothing. The same goes for extrusionOk.
        case Attribute::stroke: path.stroke = BooleanOr(value, path.stroke); break;
        case Attribute::extrusionOk: path.extrusionOk = BooleanOr(value, path.extrusionOk); break;
        default: break;
        }
    }
    m_path = &path;
    PushChildren<&CCustomGeometryReader::OnPathChild>();
}

void CCustomGeometryReader::OnPathChild() {
    const Element kind = DrawingElement(m_xml);
    if (!IsPathCommand(kind)) return;
    // The command is added only after the element has been recognised, so foreign children leave
    // no empty entries. For close, the kind set below completes it.
    ooxml::CPath2DCommand& command = m_path->commands.emplace_back();
    command.kind = kind;
    if (kind == Element::arcTo) {
        ReadArcTo(command.arc);
    } else if (PointCapacity(kind) > 0) {
        // Makes room for the exact number of points, for example 3 for cubicBezTo.
        // OnPathPointChild stops at the same number, so the list does not have to grow.
        command.points.reserve(PointCapacity(kind));
        m_command = &command;
        PushChildren<&CCustomGeometryReader::OnPathPointChild>();
    }
}

void CCustomGeometryReader::OnPathPointChild() {
    if (DrawingElement(m_xml) != Element::pt) return;
    // The fourth a:pt of a cubicBezTo arrives with size 3 and capacity 3 and is skipped. Missing
    // points are not made up, so a command can hold fewer than its capacity and users of it have
    // to check the size.
    if (m_command->points.size() >= PointCapacity(m_command->kind)) return;
    ReadAdjPoint(m_command->points.emplace_back());
}

// The radii are read as coordinates and the angles as integers; each may be a text instead of a
// number.
void CCustomGeometryReader::ReadArcTo(ooxml::CArcTo& arc) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::wR: ReadCoordinate(value, arc.wR); break;
        case Attribute::hR: ReadCoordinate(value, arc.hR); break;
        case Attribute::stAng: ReadAngle(value, arc.stAng); break;
        case Attribute::swAng: ReadAngle(value, arc.swAng); break;
        default: break;
        }
    }
}

void CCustomGeometryReader::ReadAdjPoint(ooxml::CAdjPoint2D& point) {
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::x: ReadCoordinate(m_xml.AttributeValue(), point.x); break;
        case Attribute::y: ReadCoordinate(m_xml.AttributeValue(), point.y); break;
        default: break;
        }
    }
}

}  // namespace flt::imp
