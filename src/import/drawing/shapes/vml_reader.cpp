#include "import/drawing/shapes/vml_reader.h"

#include <algorithm>
#include <array>

#include "core/values/colors.h"
#include "core/values/css_length.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "import/drawing/frames/frame_measure.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/shape_namespaces.h"
#include "import/drawing/shapes/text_fit.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;
using xml::MakeHandler;

namespace {

inline constexpr int32_t NO_PERCENT_BASE = 0;
inline constexpr std::u16string_view CANVAS_EDIT = u"canvas";
inline constexpr std::u16string_view CUSTOM_INSET_MODE = u"custom";

bool IsVml(Namespace ns) { return ns == Namespace::v; }
bool IsOffice(Namespace ns) { return ns == Namespace::o; }
bool IsWordVml(Namespace ns) { return ns == Namespace::w10; }
// w:txbxContent of either vocabulary, or of the 2006 word namespace.
bool IsTextboxContentNamespace(Namespace ns) { return xml::IsWordNamespace(ns) || ns == Namespace::w_2006; }

VmlShapeType ShapeTypeOf(Element element) {
    switch (element) {
    case Element::oval: return VmlShapeType::oval;
    case Element::rect: return VmlShapeType::rectangle;
    case Element::roundrect: return VmlShapeType::roundRectangle;
    default: return VmlShapeType::none;
    }
}

bool IsShapeElement(Element element) {
    return element == Element::oval || element == Element::rect || element == Element::roundrect ||
           element == Element::shape;
}

// A top-level shape that stands in the line of text rather than floating over it.
bool StandsInLine(const CFIShape& shape) {
    return shape.state.placedInline || (shape.state.inlineRoot && !shape.state.floating);
}

// The pictures and shapes of a group and of the groups inside it, in document order.
void CollectGroupContent(const CFIShape& group, std::vector<std::shared_ptr<CFIShape>>& content) {
    for (const auto& child : group.children) {
        if (!child || child->state.dropped) continue;
        if (child->IsGroupOrCanvas()) {
            CollectGroupContent(*child, content);  // as deep as the tree, which is bounded
        } else {
            content.push_back(child);
        }
    }
}

void SetBoolean(std::u16string_view text, bool& target) {
    if (const std::optional<bool> value = ParseVmlBoolean(text)) target = *value;
}

// An original size that is no number counts as absent.
int32_t OriginalTwips(std::u16string_view value) { return NarrowClamped<int32_t>(ParseUInt32(value).value_or(0)); }

// A coordinate size below 1 is none for a group and the default for a shape.
void SetCoordinateSize(CFIShape& shape, std::array<int32_t, 2> size) {
    for (size_t axis = 0; axis < size.size(); ++axis) {
        const int32_t fallback = shape.state.group ? 0 : DEFAULT_COORDINATE_SIZE;
        shape.coordinateSize[axis] = size[axis] < 1 ? fallback : size[axis];
    }
}

}  // namespace

CVmlReader::CVmlReader(const VML_READER_CONTEXT& context)
    : m_xml(context.xml),
      m_shapes(context.shapes),
      m_pictures(context.pictures),
      m_locations(context.locations),
      m_dpi(context.dpi),
      m_drawings(context.drawings) {}

// --- Containers and dispatch.

void CVmlReader::BeginContainer(bool object) {
    m_inObject = object;
    m_container = ++m_containers;
    m_shapes.SetContainer(m_container);
    m_inlineCountAtStart = m_shapes.InlineObjectCount();
    m_originalSize = {};
    if (object) ReadOriginalSize();
    m_xml.PushHandler(MakeHandler<&CVmlReader::OnContainerChild>(this),
                      MakeHandler<&CVmlReader::EndPictOrObject>(this));
}

void CVmlReader::ReadOriginalSize() {
    while (m_xml.NextAttribute()) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::dxaOrig: m_originalSize.width = OriginalTwips(m_xml.AttributeValue()); break;
        case Attribute::dyaOrig: m_originalSize.height = OriginalTwips(m_xml.AttributeValue()); break;
        default: break;
        }
    }
}

void CVmlReader::EndPictOrObject() {
    if (m_inObject) FillInlineObjectSize();
    m_container = 0;
    m_shapes.SetContainer(0);
    m_inObject = false;
}

// The object placed inline in this w:object takes its original size where its own is unset.
void CVmlReader::FillInlineObjectSize() {
    CFObj* record = m_shapes.LastInlineObject();
    if (record == nullptr || m_shapes.InlineObjectCount() == m_inlineCountAtStart) return;
    if (record->width < 1) record->width = ClampHostExtent(m_originalSize.width);
    if (record->height < 1) record->height = ClampHostExtent(m_originalSize.height);
}

void CVmlReader::OnContainerChild() {
    const Namespace ns = m_xml.CurrentNamespace();
    const Element element = m_xml.CurrentElement();
    if (IsOffice(ns) && element == Element::OLEObject) {
        if (m_oleReader != nullptr) m_oleReader->ReadPictOleObject(m_container);
        return;
    }
    if (m_inObject && xml::IsWordNamespace(ns)) {
        OnObjectWordChild();
        return;
    }
    if (!IsVml(ns)) return;
    if (BeginShapeElement(true)) return;
    if (m_inObject) return;  // an object holds no groups or text boxes of its own
    if (element == Element::group) BeginVmlGroup();
    if (element == Element::textbox) BeginVmlTextbox(true);
}

// The newer form of an object: its preview a DrawingML drawing, its storage named by
// w:objectEmbed. A w:objectLink makes no entry: a linked object stays its picture.
void CVmlReader::OnObjectWordChild() {
    switch (m_xml.CurrentElement()) {
    case Element::drawing:
        if (m_drawings != nullptr) m_drawings->OnDrawing();
        break;
    case Element::objectEmbed:
        if (m_oleReader != nullptr) m_oleReader->ReadOleObject(m_container);
        break;
    default: break;
    }
}

// Shapes and templates, wherever they stand; false for any other element.
bool CVmlReader::BeginShapeElement(bool inContainer) {
    const Element element = m_xml.CurrentElement();
    if (IsShapeElement(element)) {
        BeginVmlShape(element, inContainer);
        return true;
    }
    if (element == Element::shapetype) {
        BeginVmlShapetype();
        return true;
    }
    return false;
}

// An image in a group is skipped as in w:pict: read into the group it would destroy its frame.
void CVmlReader::OnVmlGroupChild() {
    const Namespace ns = m_xml.CurrentNamespace();
    const Element element = m_xml.CurrentElement();
    if (IsVml(ns)) {
        if (BeginShapeElement(false)) return;
        switch (element) {
        case Element::group: BeginVmlGroup(); return;
        case Element::image:
        case Element::line:
        case Element::polyline:
        case Element::curve:
        case Element::arc: return;
        default: break;
        }
    }
    if (IsOffice(ns) && element == Element::diagram) return;
    OnVmlShapeChild();
}

void CVmlReader::OnVmlShapeChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr) return;
    const Namespace ns = m_xml.CurrentNamespace();
    const Element element = m_xml.CurrentElement();
    if (IsVml(ns)) {
        switch (element) {
        case Element::fill: ReadFill(*shape); break;
        case Element::textbox: BeginVmlTextbox(false); break;
        case Element::imagedata:
            if (!shape->state.sizeFromText) ReadVmlImageData(*shape);  // a picture needs its size
            break;
        default: break;  // v:stroke and the rest
        }
        return;
    }
    if (IsWordVml(ns) && element == Element::wrap) ReadWrap(*shape);
}

// --- Shapes.

void CVmlReader::BeginVmlShape(Element element, bool inContainer) {
    const bool topLevel = m_shapes.CurrentShape() == nullptr;
    const bool candidate = inContainer && topLevel && element == Element::shape;
    CFIShape& shape = m_shapes.CreateImportShape(SHAPE_ORIGIN{.inlineCandidate = candidate});
    shape.shapeType = ShapeTypeOf(element);
    CollectAttributes();
    if (element == Element::shape) ApplyVmlShapetype(shape);
    ReadShapeAttributes(shape);
    CompleteFrame(shape);
    if (shape.state.dropped) {
        m_xml.PushEndHandler(MakeHandler<&CVmlReader::EndVmlShape>(this));
        return;
    }
    m_xml.PushHandler(MakeHandler<&CVmlReader::OnVmlShapeChild>(this), MakeHandler<&CVmlReader::EndVmlShape>(this));
}

// The name check, then the size: a shape without width or height is dropped; a top-level shape
// of a header or footer must stay within its half of the page. A shape outside a group that lacks
// either may be a text box that takes the size of its text: it waits for its content.
void CVmlReader::CompleteFrame(CFIShape& shape) {
    m_shapes.CheckShapeName(shape);
    const bool inGroup = shape.parent != nullptr && shape.parent->IsGroupOrCanvas();
    const bool sized = shape.frame.right > 0 && shape.frame.bottom > 0;
    if (!sized && !shape.IsGroupOrCanvas() && !inGroup) {
        shape.state.sizeFromText = true;
        shape.frame.right = std::max(shape.frame.right, 0);
        shape.frame.bottom = std::max(shape.frame.bottom, 0);
    } else if (!sized) {
        shape.state.dropped = true;
        return;
    }
    shape.frame.right = AddClamped(shape.frame.left, shape.frame.right);
    shape.frame.bottom = AddClamped(shape.frame.top, shape.frame.bottom);
    if (!shape.state.sizeFromText) CheckHeaderFooterFit(shape);
}

void CVmlReader::CheckHeaderFooterFit(CFIShape& shape) {
    if (shape.IsTopLevel() && shape.state.floating && shape.placement.story == ShapeStory::headerFooter) {
        shape.FitsHeaderFooter(m_shapes.Story().HeaderFooterLimit());
    }
}

// A shape without width or height keeps only for the text it holds, in a frame that shows it:
// as wide as its widest paragraph on one line, as tall as its paragraphs at that width.
void CVmlReader::SizeByText(CFIShape& shape) {
    if (!shape.state.sizeFromText || shape.state.dropped) return;
    if (!shape.state.capturedXml) {
        shape.state.dropped = true;
        return;
    }
    const int32_t border = FrameBorderAllowance(shape, m_dpi.x);
    if (shape.frame.Width() <= 0) FitFrameWidthToText(shape, border);
    if (shape.frame.Height() <= 0) FitFrameHeightToText(shape, border);
    CheckHeaderFooterFit(shape);
}

void CVmlReader::EndVmlShape() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr) return;
    CFIShape* parent = shape->parent;
    SizeByText(*shape);
    m_shapes.FinishShapeFrame();
    if (shape->state.dropped) {
        m_shapes.DiscardShape(*shape);
    } else if (shape->depth == 1 || (parent != nullptr && parent == m_shapes.TextBoxShape())) {
        if (!PlaceInline(*shape)) m_shapes.HandOverPendingShape();
    }
    m_shapes.SetCurrentShape(parent);
}

// A top-level picture that stands in the line becomes an object character, as a DrawingML
// inline picture does, rather than a floating record.
bool CVmlReader::PlaceInline(CFIShape& shape) {
    if (!shape.IsTopLevel() || !StandsInLine(shape) || shape.kind != OBJECT_PICTURE) return false;
    return m_shapes.PlaceQueuedObjectInline(shape);
}

// --- Templates.

void CVmlReader::BeginVmlShapetype() {
    if (m_readingShapetype) return;  // one at a time: a nested one is skipped
    m_readingShapetype = true;
    m_shapes.SaveCurrentShape();
    CFIShape& shapetype = m_shapes.AddShapetype();
    m_shapes.SetCurrentShape(&shapetype);
    CollectAttributes();
    ReadShapeAttributes(shapetype);
    m_xml.PushHandler(MakeHandler<&CVmlReader::OnVmlShapeChild>(this), MakeHandler<&CVmlReader::EndVmlShapetype>(this));
}

void CVmlReader::EndVmlShapetype() {
    m_readingShapetype = false;
    m_shapes.ClearCurrentShape();
    m_shapes.RestoreSavedShape();
}

// Whatever the order of the attributes, the template comes first and the shape's own values
// override it.
void CVmlReader::ApplyVmlShapetype(CFIShape& shape) {
    for (const CAttribute& attribute : m_attributes) {
        if (attribute.name != Attribute::type || !IsVml(attribute.ns)) continue;
        std::u16string_view name = attribute.value;
        if (name.starts_with(u'#')) name.remove_prefix(1);
        const uint32_t index = m_shapes.Names().FindOrAdd(name);
        if (const CFIShape* shapetype = m_shapes.FindShapetype(index)) shape.CopyFromShapetype(*shapetype);
        return;
    }
}

// --- Groups.

void CVmlReader::BeginVmlGroup() {
    CFIShape& group = m_shapes.CreateImportShape(SHAPE_ORIGIN{.group = true});
    CollectAttributes();
    for (const CAttribute& attribute : m_attributes) {
        if (attribute.name != Attribute::editas) continue;
        if (attribute.value == CANVAS_EDIT) {
            group.state.canvas = true;
        } else {
            group.state.dropped = true;  // diagrams and charts of other kinds
        }
    }
    ReadShapeAttributes(group);
    CompleteFrame(group);
    if (group.state.dropped) {
        m_xml.PushEndHandler(MakeHandler<&CVmlReader::EndVmlGroup>(this));
        return;
    }
    m_xml.PushHandler(MakeHandler<&CVmlReader::OnVmlGroupChild>(this), MakeHandler<&CVmlReader::EndVmlGroup>(this));
}

// Each group maps its children from its own coordinate space into its frame; a nested group
// ends first, so its children reach the top-level frame through every group above them. A canvas
// is no exception: its children stand in its coordinate units too.
void CVmlReader::EndVmlGroup() {
    CFIShape* group = m_shapes.CurrentShape();
    if (group == nullptr) return;
    CFIShape* parent = group->parent;
    m_shapes.FinishShapeFrame();
    if (!group->state.dropped) {
        const std::array<int32_t, 2> size{group->frame.Width(), group->frame.Height()};
        std::array<int32_t, 2> space = size;
        for (size_t axis = 0; axis < space.size(); ++axis) {
            if (group->coordinateSize[axis] > 0) space[axis] = group->coordinateSize[axis];
        }
        const std::array<int32_t, 2>& origin = group->coordinateOrigin;
        group->childFrame =
            SHAPE_RECT{origin[0], origin[1], AddClamped(origin[0], space[0]), AddClamped(origin[1], space[1])};
        if (size != space) m_shapes.ScaleGroupChildren(*group, size, space);
        if (group->IsTopLevel() && group->placement.story == ShapeStory::headerFooter) {
            group->FitsHeaderFooter(m_shapes.Story().HeaderFooterLimit());
        }
    }
    if (group->state.dropped) {
        m_shapes.DiscardShape(*group);
    } else if (group->IsTopLevel() && StandsInLine(*group)) {
        DissolveInlineGroup(*group);
    } else if (group->IsTopLevel()) {
        m_shapes.HandOverPendingShape();
    }
    m_shapes.SetCurrentShape(parent);
}

// The host keeps no group in a line of text, and a floating one would leave the line without the
// room the group takes there. So what the group holds stands in the line where the group stood, in
// document order and at the size the group gives it: a picture as an object character, a text box
// as an inline text frame after the characters placed before it. The group itself goes.
void CVmlReader::DissolveInlineGroup(CFIShape& group) {
    std::vector<std::shared_ptr<CFIShape>> content;
    CollectGroupContent(group, content);
    group.children.clear();
    size_t lastCharacter = 0;
    for (const auto& child : content) PlaceChildInline(child, lastCharacter);
    m_shapes.DiscardShape(group);
}

void CVmlReader::PlaceChildInline(const std::shared_ptr<CFIShape>& child, size_t& lastCharacter) {
    child->parent = nullptr;
    child->state.child = false;
    child->depth = 1;
    child->indexInParent = 0;
    child->state.inlineRoot = true;
    child->state.floating = false;
    child->frame = SHAPE_RECT{0, 0, child->frame.Width(), child->frame.Height()};
    if (child->queuedIndex != 0) {
        if (m_shapes.PlacePendingObjectInline(*child)) lastCharacter = child->placement.anchorPosition;
        return;
    }
    if (!child->state.capturedXml) return;  // nothing the host shows
    child->state.placedInline = true;
    if (lastCharacter != 0) child->placement.anchorPosition = lastCharacter + 1;
    m_shapes.Story().AddFloatingShape(child);
}

// --- Text boxes.

void CVmlReader::BeginVmlTextbox(bool ownShape) {
    CFIShape* shape = nullptr;
    if (ownShape) {
        shape = &m_shapes.CreateImportShape(SHAPE_ORIGIN{});
        shape->state.floating = true;
        shape->shapeType = VmlShapeType::textBox;
        shape->kind = OBJECT_TEXT_FRAME;
        shape->object->kind = OBJECT_TEXT_FRAME;
    } else {
        shape = m_shapes.CurrentShape();
        if (shape == nullptr || shape->IsGroupOrCanvas() || shape->kind == OBJECT_PICTURE || shape->state.capturedXml) {
            return;
        }
        if (shape->shapeType == VmlShapeType::textBox) {
            shape->kind = OBJECT_TEXT_FRAME;
            if (shape->object) shape->object->kind = OBJECT_TEXT_FRAME;
        }
    }
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::id: shape->nameIndex = m_shapes.Names().FindOrAdd(value); break;
        case Attribute::inset: shape->textInsets = ParseVmlInset(value, m_dpi); break;
        case Attribute::insetmode:
            if (value != CUSTOM_INSET_MODE) shape->textInsets = SHAPE_RECT{};
            break;
        case Attribute::style: ApplyVmlStyle(*shape, value, m_dpi); break;
        default: break;
        }
    }
    if (ownShape) {
        CompleteFrame(*shape);
    } else {
        m_shapes.CheckShapeName(*shape);
    }
    m_recordTarget = shape;
    if (ownShape && shape->state.dropped) {
        m_xml.PushEndHandler(MakeHandler<&CVmlReader::EndVmlShape>(this));
        return;
    }
    m_xml.PushHandler(MakeHandler<&CVmlReader::OnTextboxChild>(this),
                      ownShape ? MakeHandler<&CVmlReader::EndVmlShape>(this) : xml::CHandler{});
}

// The content is recorded now and read as a story of its own later.
void CVmlReader::OnTextboxChild() {
    if (m_xml.CurrentElement() != Element::txbxContent || !IsTextboxContentNamespace(m_xml.CurrentNamespace())) return;
    if (m_recordTarget != nullptr && !m_xml.IsRecording()) m_xml.RequestRecording(*this);
    m_xml.PushEndHandler({});
}

void CVmlReader::TakeRecording(std::u16string_view xml) {
    if (m_recordTarget == nullptr) return;
    m_recordTarget->capturedXml.assign(xml);
    m_recordTarget->state.capturedXml = true;
}

// --- Attributes.

void CVmlReader::CollectAttributes() {
    m_attributes.clear();
    while (m_xml.NextAttribute()) {
        const xml::CAttributeCursor& cursor = m_xml.Attributes();
        m_attributes.push_back(
            CAttribute{cursor.AttributeName(), cursor.AttributeNamespace(), cursor.AttributeValue()});
    }
}

void CVmlReader::ReadShapeAttributes(CFIShape& shape) {
    for (const CAttribute& attribute : m_attributes) {
        if (attribute.name == Attribute::type && IsVml(attribute.ns)) continue;  // applied first
        if (ReadVmlShapeAttribute(shape, attribute)) continue;
        if (ReadVmlOfficeAttribute(shape, attribute)) continue;
        ReadVmlFillAttribute(shape, attribute);
    }
}

bool CVmlReader::ReadVmlShapeAttribute(CFIShape& shape, const CAttribute& attribute) {
    const std::u16string_view value = attribute.value;
    switch (attribute.name) {
    case Attribute::style: ApplyVmlStyle(shape, value, m_dpi); return true;
    case Attribute::coordorigin:
        if (const auto origin = ParseVmlPointPair(value)) shape.coordinateOrigin = *origin;
        return true;
    case Attribute::coordsize:
        if (const auto size = ParseVmlPointPair(value)) SetCoordinateSize(shape, *size);
        return true;
    case Attribute::id:
        if (IsVml(attribute.ns)) shape.nameIndex = m_shapes.Names().FindOrAdd(value);
        return true;
    case Attribute::allowincell: SetBoolean(value, shape.state.layoutInCell); return true;
    case Attribute::bullet:
        if (ParseVmlBoolean(value).value_or(false)) shape.state.dropped = true;
        return true;
    default: return false;
    }
}

bool CVmlReader::ReadVmlOfficeAttribute(CFIShape& shape, const CAttribute& attribute) const {
    const std::u16string_view value = attribute.value;
    switch (attribute.name) {
    case Attribute::ole: shape.state.vmlOle = ParseVmlBoolean(value).value_or(false); return true;
    case Attribute::spt:
        if (const std::optional<int32_t> type = ParseInt32(value); type && *type >= 0 && *type < VML_SHAPE_TYPE_LIMIT) {
            shape.shapeType = static_cast<VmlShapeType>(*type);
        }
        return true;
    case Attribute::opacity:
        if (const std::optional<int32_t> opacity = ParseVmlFraction(value)) shape.opacity = *opacity;
        return true;
    case Attribute::stroked: SetBoolean(value, shape.state.stroked); return true;
    case Attribute::strokeweight: {
        const int32_t width = ParseCssLength(value, m_dpi.x, NO_PERCENT_BASE, BareNumber::emu);
        if (width >= 0) shape.lineWidth = width;
        return true;
    }
    default: return false;
    }
}

bool CVmlReader::ReadVmlFillAttribute(CFIShape& shape, const CAttribute& attribute) {
    switch (attribute.name) {
    case Attribute::fillcolor:
        if (const std::optional<vocab::Colorref> color = ParseVmlColor(attribute.value)) shape.fillColor = *color;
        return true;
    case Attribute::filled: SetBoolean(attribute.value, shape.state.filled); return true;
    default: return false;
    }
}

// --- Children of shapes.

void CVmlReader::ReadFill(CFIShape& shape) {
    shape.state.filled = true;
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::color: shape.fillColor = ParseVmlColor(value).value_or(NO_FILL_COLOR); break;
        case Attribute::on: SetBoolean(value, shape.state.filled); break;
        case Attribute::opacity:
            if (const std::optional<int32_t> opacity = ParseVmlFraction(value)) shape.opacity = *opacity;
            break;
        case Attribute::type:
            if (const std::optional<int32_t> code = VmlFillTypeCode(value)) shape.fillType = *code;
            break;
        default: break;
        }
    }
}

void CVmlReader::ReadWrap(CFIShape& shape) {
    shape.state.explicitWrap = true;
    if (!m_xml.FindAttribute(Attribute::type)) return;
    if (const std::optional<HostWrap> wrap = VmlWrapCode(m_xml.AttributeValue())) shape.placement.wrap = *wrap;
}

// The picture of a shape: an image part or a linked file. The record then belongs to the pending
// object list, and the shape lets it go.
void CVmlReader::ReadVmlImageData(CFIShape& shape) {
    if (shape.IsGroupOrCanvas() || shape.queuedIndex != 0 || !shape.object) return;
    const std::shared_ptr<CFObj> record = shape.object;
    std::u16string_view href;
    while (m_xml.NextAttribute()) {
        const xml::CAttributeCursor& cursor = m_xml.Attributes();
        if (cursor.AttributeName() == Attribute::href && IsOffice(cursor.AttributeNamespace())) {
            href = cursor.AttributeValue();
        } else if (cursor.AttributeName() == Attribute::id && IsRelationshipsNamespace(cursor.AttributeNamespace())) {
            m_pictures.ResolvePictureRelationship(*record, cursor.AttributeValue(), PictureLink::embedded);
        }
    }
    const bool hasPicture = !record->imagePartName.empty() || !record->linkedFileName.empty();
    if (hasPicture || !href.empty()) {
        if (!hasPicture) {
            record->linkedFileName.assign(href);
            record->linkIsPlaceholder = record->linkedFileName == PLACEHOLDER_LINK_NAME;
            if (!record->linkIsPlaceholder && m_locations != nullptr) {
                m_locations->ResolveLinkTarget(record->linkedFileName, LinkKind::linkedFile);
            }
        }
        if (record->oleEntry == 0 && m_oleEntries != nullptr)
            record->oleEntry = m_oleEntries->FindOleEntryForShape(shape);
        if (shape.IsTopLevel()) {  // a child's frame is in its group's units until the group ends
            record->width = ClampHostExtent(shape.frame.Width());
            record->height = ClampHostExtent(shape.frame.Height());
        }
        m_pictures.LoadImagePart(*record);
        shape.queuedIndex = m_shapes.AppendPendingObject(record);
        // Only a rebuilt OLE object becomes one; until then it stays a picture.
        shape.kind = OBJECT_PICTURE;
        record->kind = OBJECT_PICTURE;
        shape.shapeType = VmlShapeType::pictureFrame;
        shape.ClearCapturedXml();
    }
    shape.object.reset();
    m_shapes.ClearCurrentObject();
}

}  // namespace flt::imp
