/*
 * Fills the property records of shapes and groups while the XML engine walks spPr or grpSpPr. Each
 * Begin method reads the attributes of the current element, keeps a raw pointer to the record in a
 * member and pushes a handler, which then fills that record child by child. Custom geometry, guide
 * lists, lines and fills are handed to their own readers. Because the handlers reach the records
 * only through those members, a record has to stay in place until its element ends.
 */
#include "import/drawing/reader/shape_properties_reader.h"

#include <memory>
#include <optional>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

using CoordinateParser = std::optional<int64_t> (*)(std::u16string_view);

// The rotation is optional so that a shape's transform can tell an absent rot from rot="0"; the
// flips have no such third state.
struct CFlipAndRotation {
    std::optional<int32_t> rotation;
    bool flipH = false;
    bool flipV = false;
};

CFlipAndRotation ReadFlipAndRotation(xml::CSaxEngine& xml) {
    CFlipAndRotation read;
    while (NextOwnAttribute(xml)) {
        const std::u16string_view value = xml.AttributeValue();
        switch (xml.Attributes().AttributeName()) {
        case Attribute::rot: read.rotation = ParseInt32(value); break;
        // A flip that does not parse counts as false, the same as one that is absent.
        case Attribute::flipH: read.flipH = ParseXsdBoolean(value).value_or(false); break;
        case Attribute::flipV: read.flipV = ParseXsdBoolean(value).value_or(false); break;
        default: break;
        }
    }
    return read;
}

// The values wait in locals until the loop ends, since the two attributes may come in either
// order. Both outputs are then overwritten in any case, so cx="100" without cy gives 0 and 0 and
// leaves nothing from an earlier element.
void ReadPair(xml::CSaxEngine& xml, Attribute first, Attribute second, CoordinateParser parse, int64_t& a, int64_t& b) {
    std::optional<int64_t> readA;
    std::optional<int64_t> readB;
    while (NextOwnAttribute(xml)) {
        const vocab::Attribute name = xml.Attributes().AttributeName();
        if (name == first) readA = parse(xml.AttributeValue());
        if (name == second) readB = parse(xml.AttributeValue());
    }
    const bool both = readA && readB;
    a = both ? *readA : 0;
    b = both ? *readB : 0;
}

}  // namespace

void CShapePropertiesReader::ReadBlackWhiteMode(vocab::BlackWhiteMode& mode) {
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::bwMode) ReadEnum(m_xml.AttributeValue(), mode);
    }
}

void CShapePropertiesReader::ReadOffset(int64_t& x, int64_t& y) {
    ReadPair(m_xml, Attribute::x, Attribute::y, &ParseCoordinate, x, y);
}

// Unlike an offset, an extent goes through the parser for positive coordinates; when that rejects
// one side, the other is zeroed with it.
void CShapePropertiesReader::ReadExtent(int64_t& cx, int64_t& cy) {
    ReadPair(m_xml, Attribute::cx, Attribute::cy, &ParsePositiveCoordinate, cx, cy);
}

void CShapePropertiesReader::BeginShapeProperties(ooxml::CShapeProperties& properties) {
    ReadBlackWhiteMode(properties.bwMode);
    m_shape = &properties;
    PushChildren<&CShapePropertiesReader::OnShapePropertiesChild>();
}

void CShapePropertiesReader::OnShapePropertiesChild() {
    ooxml::CShapeProperties& properties = *m_shape;
    const Element element = DrawingElement(m_xml);
    switch (element) {
    case Element::xfrm:
        // A fresh record replaces that of an earlier xfrm. The shape's properties own it, which
        // keeps the raw pointer in m_transform valid while the children are read.
        properties.xfrm = std::make_shared<ooxml::CTransform2D>();
        BeginTransform(*properties.xfrm);
        return;
    case Element::custGeom:
        // The element name is stored as the geometry kind, so if both custGeom and prstGeom occur,
        // the later one decides the kind.
        properties.geometry = element;
        properties.custGeom = std::make_shared<ooxml::CCustomGeometry2D>();
        m_customGeometry.BeginCustomGeometry(*properties.custGeom);
        return;
    case Element::prstGeom:
        properties.geometry = element;
        BeginPresetGeometry(properties.prstGeom);
        return;
    case Element::ln:
        properties.line = std::make_shared<ooxml::CLineProperties>();
        m_lines.BeginLineProperties(*properties.line);
        return;
    // These are listed only to keep them out of the default branch, which would pass them to the
    // fill reader as a fill.
    case Element::scene3d:
    case Element::sp3d:
    case Element::extLst: return;
    // Any name not listed above ends up here, so telling a fill from an unknown element is left to
    // the fill reader.
    default: m_fills.BeginFillChoice(properties.fill); return;
    }
}

void CShapePropertiesReader::BeginTransform(ooxml::CTransform2D& transform) {
    const CFlipAndRotation read = ReadFlipAndRotation(m_xml);
    transform.rotation = read.rotation;
    transform.flipH = read.flipH;
    transform.flipV = read.flipV;
    m_transform = &transform;
    PushChildren<&CShapePropertiesReader::OnTransformChild>();
}

void CShapePropertiesReader::OnTransformChild() {
    ooxml::CTransform2D& transform = *m_transform;
    switch (DrawingElement(m_xml)) {
    case Element::off: ReadOffset(transform.offX, transform.offY); break;
    case Element::ext: ReadExtent(transform.extCx, transform.extCy); break;
    default: break;
    }
}

void CShapePropertiesReader::BeginGroupShapeProperties(ooxml::CGroupShapeProperties& properties) {
    ReadBlackWhiteMode(properties.bwMode);
    m_group = &properties;
    PushChildren<&CShapePropertiesReader::OnGroupShapePropertiesChild>();
}

// The extension list is left to the caller's extension reader.
void CShapePropertiesReader::OnGroupShapePropertiesChild() {
    ooxml::CGroupShapeProperties& properties = *m_group;
    switch (DrawingElement(m_xml)) {
    case Element::xfrm:
        properties.xfrm = std::make_shared<ooxml::CGroupTransform2D>();
        BeginGroupTransform(*properties.xfrm);
        return;
    case Element::scene3d:
    case Element::extLst: return;
    default: m_fills.BeginFillChoice(properties.fill); return;
    }
}

void CShapePropertiesReader::BeginGroupTransform(ooxml::CGroupTransform2D& transform) {
    const CFlipAndRotation read = ReadFlipAndRotation(m_xml);
    // A group's rotation has no unset state here: a missing or unparsable rot becomes 0, where
    // BeginTransform keeps it empty.
    transform.rotation = read.rotation.value_or(0);
    transform.flipH = read.flipH;
    transform.flipV = read.flipV;
    m_groupTransform = &transform;
    PushChildren<&CShapePropertiesReader::OnGroupTransformChild>();
}

void CShapePropertiesReader::OnGroupTransformChild() {
    ooxml::CGroupTransform2D& transform = *m_groupTransform;
    switch (DrawingElement(m_xml)) {
    case Element::off: ReadOffset(transform.offX, transform.offY); break;
    case Element::ext: ReadExtent(transform.extCx, transform.extCy); break;
    // chOff and chExt give the coordinate space of the group's children; off and ext place the
    // group itself.
    case Element::chOff: ReadOffset(transform.chOffX, transform.chOffY); break;
    case Element::chExt: ReadExtent(transform.chExtCx, transform.chExtCy); break;
    default: break;
    }
}

// A preset the list does not know is drawn as a rectangle, without its adjust values.
void CShapePropertiesReader::BeginPresetGeometry(ooxml::CPresetGeometry2D& geometry) {
    // Clears the preset and adjust values that an earlier prstGeom may have left in the record.
    geometry = {};
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::prst) ReadEnum(m_xml.AttributeValue(), geometry.preset);
    }
    if (geometry.preset == vocab::ShapeType::unknown) {
        geometry.preset = vocab::ShapeType::rect;
        // Returning before the push means that no handler of this class sees the avLst child.
        return;
    }
    m_preset = &geometry;
    PushChildren<&CShapePropertiesReader::OnPresetGeometryChild>();
}

void CShapePropertiesReader::OnPresetGeometryChild() {
    if (DrawingElement(m_xml) != Element::avLst) return;
    // The list belongs to the geometry record, so it is still there when the guide reader fills it
    // after this call.
    m_preset->avLst = std::make_shared<ooxml::CGeomGuideList>();
    m_customGeometry.BeginGuideList(*m_preset->avLst);
}

}  // namespace flt::imp
