/*
 * Reads the graphic content of a drawing through handlers pushed onto the XML reader, and turns
 * each picture, shape, group or canvas into an import shape. The uri of the graphic data selects
 * the kind of content; a begin method then takes or creates the shape and gives it an empty model,
 * child handlers fill that model, and the end method reduces it to what the host can show and
 * queues, keeps or discards the shape. The handlers share the current shape, which each begin
 * method sets and the matching end method hands back to the parent, so the two must stay paired
 * even for dropped shapes. Text box content is recorded as XML for the shape remembered in
 * m_recordTarget, and open extension lists are counted so that only the outermost is searched.
 */
#include "import/drawing/graphic/graphic_reader.h"

#include <array>

#include "core/values/narrow.h"
#include "import/drawing/graphic/graphic_namespaces.h"
#include "import/drawing/host/host_reduction.h"
#include "import/drawing/reader/drawing_xml.h"
#include "import/drawing/shapes/drawing_frame.h"
#include "import/drawing/shapes/shape_namespaces.h"
#include "import/drawing/shapes/text_fit.h"
#include "import/drawing/store/drawing_serializer.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

// The readers build on one another: fills need the colours, lines need the fills, and shape
// properties need both. Members are initialised in the order of their declaration, so that order
// has to follow the same chain.
CGraphicReader::CGraphicReader(const GRAPHIC_READER_CONTEXT& context)
    : m_xml(context.xml),
      m_shapes(context.shapes),
      m_drawings(context.drawings),
      m_pictures(context.pictures),
      m_theme(context.theme),
      m_oleEntries(context.oleEntries),
      m_colors(context.xml, context.theme.colors),
      m_fills(context.xml, m_colors),
      m_lines(context.xml, m_fills),
      m_shapeProperties(context.xml, m_fills, m_lines),
      m_styles(context.xml, m_colors, context.theme),
      m_frames(context.xml) {}

// --- Dispatch.

void CGraphicReader::BeginGraphic() { PushChildren<&CGraphicReader::OnGraphicChild>(); }

CGraphicReader::Content CGraphicReader::GraphicDataContent(std::u16string_view uri) {
    // The Strict picture namespace and the 2008 shape and group namespaces lead to the same
    // content as their usual counterparts.
    static constexpr std::array<std::pair<Namespace, Content>, 7> KINDS{{
        {Namespace::pic, Content::picture},
        {Namespace::s_pic, Content::picture},
        {Namespace::wps, Content::shape},
        {Namespace::wps_2008, Content::shape},
        {Namespace::wpg, Content::group},
        {Namespace::wpg_2008, Content::group},
        {Namespace::wpc, Content::canvas},
    }};
    const Namespace ns = vocab::FindNamespace(uri);
    // Ends the search early for a uri the vocabulary does not know; a known one that is not in the
    // table gives the same answer.
    if (ns == Namespace::none) return Content::none;
    for (const auto& [name, content] : KINDS) {
        if (name == ns) return content;
    }
    return Content::none;
}

// Any other uri (charts, diagrams, locked canvases) is skipped: the drawing has no content.
void CGraphicReader::OnGraphicChild() {
    if (DrawingElement(m_xml) != Element::graphicData) return;
    // Stays none when the element has no uri, and then no child handler is pushed. Only the uri
    // attribute is looked at.
    Content content = Content::none;
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::uri) content = GraphicDataContent(m_xml.AttributeValue());
    }
    switch (content) {
    case Content::picture: PushChildren<&CGraphicReader::OnPictureGraphicData>(); break;
    case Content::shape: PushChildren<&CGraphicReader::OnShapeGraphicData>(); break;
    case Content::group: PushChildren<&CGraphicReader::OnGroupGraphicData>(); break;
    case Content::canvas: PushChildren<&CGraphicReader::OnCanvasGraphicData>(); break;
    case Content::none: break;
    }
}

void CGraphicReader::OnPictureGraphicData() {
    // The uri alone is not enough: the child must also be the picture element in a picture
    // namespace, otherwise nothing begins and the drawing gets no picture.
    if (IsPictureNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentElement() == Element::pic) BeginPicture(true);
}

void CGraphicReader::OnShapeGraphicData() {
    if (IsShapeNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentElement() == Element::wsp) {
        BeginWordprocessingShape(true);
    }
}

void CGraphicReader::OnGroupGraphicData() {
    if (IsGroupNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentElement() == Element::wgp) {
        BeginWordprocessingGroup(true);
    }
}

void CGraphicReader::OnCanvasGraphicData() {
    if (IsCanvasNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentElement() == Element::wpc) {
        BeginWordprocessingCanvas();
    }
}

// A top-level element takes the root shape of its anchor or inline drawing; a nested one makes
// a child of the current group or canvas. Dropped: skipped, with the end handler still run.
CFIShape* CGraphicReader::BeginContentShape(bool topLevel, Content content) {
    const bool group = content == Content::group;
    CFIShape* current = m_shapes.CurrentShape();
    CFIShape* shape = nullptr;
    // The anchor or inline element has usually made the root shape by now, and it is reused so
    // that its placement is kept. Only a root that is not dropped is turned into a group.
    if (topLevel && current != nullptr) {
        shape = current;
        if (group && !shape->state.dropped) {
            shape->state.group = true;
            if (!shape->state.child) shape->state.inlineCandidate = true;
        }
    } else if (topLevel) {
        // Without a root shape the content makes its own, as a candidate for inline placement.
        shape = &m_shapes.CreateImportShape(SHAPE_ORIGIN{.group = group, .drawingRoot = true, .inlineCandidate = true});
    } else {
        // A nested shape is not made a candidate for inline placement, since its group or canvas
        // decides where it goes.
        shape = &m_shapes.CreateImportShape(SHAPE_ORIGIN{.group = group, .drawingRoot = true});
    }
    // Set for dropped shapes too, because the end handler finds the shape to discard, and through
    // it the parent, as the current shape.
    m_shapes.SetCurrentShape(shape);
    // A line has to be found in the content before the shape counts as stroked; ReduceShapeForHost
    // leaves this flag alone when there is none.
    shape->state.stroked = false;
    return shape;
}

void CGraphicReader::RestoreParent(CFIShape* parent) { m_shapes.SetCurrentShape(parent); }

void CGraphicReader::Discard(CFIShape& shape, CFIShape* parent) {
    // Callers read the parent from the shape before they come here, because the shape should not
    // be used once it is discarded.
    m_shapes.DiscardShape(shape);
    RestoreParent(parent);
}

// A floating top-level shape of a header or footer must stay within its half of the page.
bool CGraphicReader::FitsStory(CFIShape& shape) const {
    // Children, inline shapes and shapes of other stories pass without a check, as the limit
    // concerns only what floats on its own in a header or footer.
    if (!shape.IsTopLevel() || !shape.state.floating || shape.placement.story != ShapeStory::headerFooter) return true;
    return shape.FitsHeaderFooter(m_shapes.Story().HeaderFooterLimit());
}

// --- Pictures.

void CGraphicReader::BeginPicture(bool topLevel) {
    CFIShape* shape = BeginContentShape(topLevel, Content::picture);
    if (shape->state.dropped) {
        m_xml.PushEndHandler(xml::MakeHandler<&CGraphicReader::EndPicture>(this));
        return;
    }
    // The model has to exist before the child handlers run, since each of them returns at once
    // when the shape holds no picture.
    shape->content.emplace<ooxml::CPicture>();
    shape->modelElement = Element::pic;
    shape->kind = OBJECT_PICTURE;
    if (shape->object) shape->object->kind = OBJECT_PICTURE;
    PushChildren<&CGraphicReader::OnPictureChild, &CGraphicReader::EndPicture>();
}

void CGraphicReader::OnPictureChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->Picture()) return;
    ooxml::CPicture& picture = *shape->Picture();
    const Namespace ns = m_xml.CurrentNamespace();
    const Element element = m_xml.CurrentElement();
    if (ooxml::IsDrawingMainNamespace(ns)) {
        // Shape properties are accepted in the main DrawingML namespace as well as in the
        // picture's own; the picture's other children are read only in the latter.
        if (element == Element::spPr) m_shapeProperties.BeginShapeProperties(picture.spPr);
        return;
    }
    if (!IsPictureNamespace(ns)) return;
    switch (element) {
    case Element::blipFill: m_fills.BeginBlipFill(picture.blipFill); break;
    case Element::nvPicPr: PushChildren<&CGraphicReader::OnPicNonVisualChild>(); break;
    case Element::spPr: m_shapeProperties.BeginShapeProperties(picture.spPr); break;
    default: break;
    }
}

void CGraphicReader::OnPicNonVisualChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->Picture() || !IsPictureNamespace(m_xml.CurrentNamespace())) return;
    ooxml::CPicture& picture = *shape->Picture();
    switch (m_xml.CurrentElement()) {
    case Element::cNvPr: m_drawings.ReadDocProperties(picture.cNvPr); break;
    case Element::cNvPicPr:
        while (m_xml.NextAttribute()) {
            if (m_xml.Attributes().AttributeName() != Attribute::preferRelativeResize) continue;
            // A value that cannot be read as a boolean leaves the setting as it was.
            picture.preferRelativeResize = BooleanOr(m_xml.AttributeValue(), picture.preferRelativeResize);
        }
        PushChildren<&CGraphicReader::OnPictureNonVisualExtension>();
        break;
    default: break;
    }
}

void CGraphicReader::OnPictureNonVisualExtension() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->Picture()) return;
    switch (DrawingElement(m_xml)) {
    case Element::picLocks: ReadPictureLocks(shape->Picture()->locks); break;
    case Element::extLst: OnExtensionListStart(ExtensionOwner::picture); break;
    default: break;
    }
}

// noMove and noResize also set or clear the shape's own locks.
void CGraphicReader::ReadPictureLocks(ooxml::CPictureLocking& locks) {
    while (NextOwnAttribute(m_xml)) {
        const Attribute name = m_xml.Attributes().AttributeName();
        // noCrop exists only for pictures, so it is matched by hand; the other locks are found
        // through the table shared with connectors.
        bool* lock = name == Attribute::noCrop
                         ? &locks.noCrop
                         : ooxml::FindLock<ooxml::CConnectorLocking>(locks, ooxml::CONNECTOR_LOCKS, name);
        // Names that are no lock give null and are passed over. A lock whose value cannot be read
        // counts as set.
        if (lock != nullptr) *lock = BooleanOr(m_xml.AttributeValue(), true);
    }
    if (CFIShape* shape = m_shapes.CurrentShape()) {
        shape->state.lockedMove = locks.noMove;
        shape->state.lockedResize = locks.noResize;
    }
}

void CGraphicReader::EndPicture() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr) return;
    CFIShape* parent = shape->parent;
    // A dropped shape is discarded without applying its properties, since the test stops at the
    // first condition.
    if (shape->state.dropped || !m_pictures.ApplyPictureProperties()) {
        Discard(*shape, parent);
        return;
    }
    if (!FitsStory(*shape)) {
        RestoreParent(parent);  // left dropped: the end of the drawing releases it
        return;
    }
    CFObj& record = *shape->object;
    // Only a record that is still a picture can be empty here: it has neither image data nor a
    // linked file. If its kind has changed, the missing image does not matter.
    const bool empty = record.kind == OBJECT_PICTURE && !record.HasData() && record.linkedFileName.empty();
    if (!empty) {
        // An entry found earlier is kept, as 0 means that none has been assigned.
        if (record.oleEntry == 0 && m_oleEntries != nullptr)
            record.oleEntry = m_oleEntries->FindOleEntryForShape(*shape);
        // A picture inside a group or canvas is not queued yet; the end of its container decides
        // whether it is stored there or stands on its own.
        if (shape->IsTopLevel()) m_shapes.QueueFinishedObject(*shape);
    }
    RestoreParent(parent);
}

// --- Word-processing shapes.

void CGraphicReader::BeginWordprocessingShape(bool topLevel) {
    CFIShape* shape = BeginContentShape(topLevel, Content::shape);
    if (shape->state.dropped) {
        m_xml.PushEndHandler(xml::MakeHandler<&CGraphicReader::EndWordprocessingShape>(this));
        return;
    }
    auto& model = shape->content.emplace<ooxml::CWordprocessingShape>();
    // The attribute's presence with an unreadable value counts as true, while its absence leaves
    // the model's default.
    if (m_xml.FindAttribute(Attribute::normalEastAsianFlow)) {
        model.normalEastAsianFlow = BooleanOr(m_xml.AttributeValue(), true);
    }
    shape->modelElement = Element::wsp;
    // A nested shape is given no kind here. LiftCanvasChildren leaves children without a kind in
    // the canvas, and PrepareStoredChild serialises such a shape when its group ends, so setting
    // the kind early would change both.
    if (!shape->state.child) {
        shape->kind = OBJECT_DRAWING;
        if (shape->object) shape->object->kind = OBJECT_DRAWING;
    }
    PushChildren<&CGraphicReader::OnShapeChild, &CGraphicReader::EndWordprocessingShape>();
}

void CGraphicReader::OnShapeChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordShape()) return;
    ooxml::CWordprocessingShape& model = *shape->WordShape();
    const Namespace ns = m_xml.CurrentNamespace();
    // Tested before the namespace filter below, because a list in the main DrawingML namespace
    // would be turned away there.
    if (IsExtensionList()) {
        OnExtensionListStart(ExtensionOwner::drawing);
        return;
    }
    if (!IsShapeNamespace(ns)) return;
    switch (m_xml.CurrentElement()) {
    case Element::cNvPr:
        model.cNvPr = std::make_shared<ooxml::CNonVisualDrawingProps>();
        m_drawings.ReadDocProperties(*model.cNvPr);
        break;
    case Element::cNvSpPr: ReadShapeNonVisualProperties(model); break;
    case Element::cNvCnPr:
        model.cNvCnPr = std::make_shared<ooxml::CNonVisualConnectorProperties>();
        PushChildren<&CGraphicReader::OnConnectorPropertiesChild>();
        break;
    case Element::spPr: m_shapeProperties.BeginShapeProperties(model.spPr); break;
    // The style is read into the same properties as spPr, so one model holds both the direct and
    // the styled look.
    case Element::style: m_styles.BeginShapeStyle(model.spPr); break;
    case Element::txbx:
    case Element::textbox: BeginTextbox(); break;
    case Element::bodyPr: m_frames.ReadBodyProperties(model.bodyPr); break;
    default: break;
    }
}

void CGraphicReader::ReadShapeNonVisualProperties(ooxml::CWordprocessingShape& model) {
    model.cNvSpPr = std::make_shared<ooxml::CNonVisualDrawingShapeProps>();
    if (m_xml.FindAttribute(Attribute::txBox)) model.cNvSpPr->txBox = BooleanOr(m_xml.AttributeValue(), true);
    PushChildren<&CGraphicReader::OnShapeLocksChild>();
}

void CGraphicReader::OnShapeLocksChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordShape() || !shape->WordShape()->cNvSpPr) return;
    if (DrawingElement(m_xml) != Element::spLocks) return;
    auto& locks = shape->WordShape()->cNvSpPr->locks;
    // A fresh object each time, so a repeated element replaces the earlier locks instead of mixing
    // with them.
    locks = std::make_shared<ooxml::CShapeLocking>();
    m_frames.ReadShapeLocks(*locks);
}

void CGraphicReader::OnConnectorPropertiesChild() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr || !shape->WordShape() || !shape->WordShape()->cNvCnPr) return;
    ooxml::CNonVisualConnectorProperties& connector = *shape->WordShape()->cNvCnPr;
    switch (DrawingElement(m_xml)) {
    case Element::cxnSpLocks:
        // The locks object is made only when the element occurs, so a null pointer later means
        // that the connector had none.
        connector.locks = std::make_shared<ooxml::CConnectorLocking>();
        m_frames.ReadConnectorLocks(*connector.locks);
        break;
    case Element::stCxn: m_frames.ReadConnection(connector.start); break;
    case Element::endCxn: m_frames.ReadConnection(connector.end); break;
    default: break;
    }
}

// The content is recorded and skipped; it survives only when the shape becomes a text frame.
void CGraphicReader::BeginTextbox() {
    // Remembered apart from the current shape, so that TakeRecording still knows whose text it
    // receives. It is cleared on delivery or at the shape's end.
    m_recordTarget = m_shapes.CurrentShape();
    PushChildren<&CGraphicReader::OnTextboxChild>();
}

void CGraphicReader::OnTextboxChild() {
    if (m_xml.CurrentElement() != Element::txbxContent || !IsShapeTextNamespace(m_xml.CurrentNamespace())) return;
    // With no target the box's content has already been delivered, and during a recording this
    // content is already part of the outer one. Either way nothing new is recorded.
    if (m_recordTarget == nullptr || m_xml.IsRecording()) {
        m_xml.PushEndHandler({});
        return;
    }
    // TakeRecording receives the text later; the handlers pushed next only find out whether there
    // is any.
    m_xml.RequestRecording(*this);
    PushChildren<&CGraphicReader::OnTextboxContentDescendant>();
}

// Only the recording is kept; the walk converts nothing.
void CGraphicReader::OnTextboxContentDescendant() {
    // One run with content settles the question, so no deeper handlers are pushed after that.
    if (m_recordTarget != nullptr && m_recordTarget->state.capturedText) return;
    if (m_xml.CurrentElement() == Element::r && xml::IsWordNamespace(m_xml.CurrentNamespace())) {
        PushChildren<&CGraphicReader::OnTextboxRunChild>();
        return;
    }
    // Any other element is searched in the same way, so runs are found at whatever depth they
    // stand, for example in a table cell.
    PushChildren<&CGraphicReader::OnTextboxContentDescendant>();
}

void CGraphicReader::OnTextboxRunChild() {
    if (m_recordTarget == nullptr) return;
    // Run properties alone are not content: a run with only w:rPr leaves the box without text,
    // while one with a w:t or w:br marks it.
    if (m_xml.CurrentElement() == Element::rPr && xml::IsWordNamespace(m_xml.CurrentNamespace())) return;
    m_recordTarget->state.capturedText = true;
}

void CGraphicReader::TakeRecording(std::u16string_view xml) {
    if (m_recordTarget == nullptr) return;
    // Copied, because the view belongs to the reader that made the recording.
    m_recordTarget->capturedXml.assign(xml);
    m_recordTarget->state.capturedXml = true;
    // Clearing the target keeps a second txbxContent in the same text box from replacing the
    // first.
    m_recordTarget = nullptr;
}

// The frame shows one fill colour with its opacity and one line width; the model keeps the
// reduced values too, so that the stored drawing looks like the frame.
void CGraphicReader::ReduceShapeForHost(CFIShape& shape, ooxml::CFillProperties& fill,
                                        ooxml::CLineProperties* line) const {
    const CHostFill hostFill = ReduceFillForHost(fill, m_theme.defaultShapeColor);
    shape.state.filled = hostFill.filled;
    // An unfilled shape gets the marker for no fill and not the colour the reduction returned, so
    // the two fields cannot disagree.
    shape.fillColor = hostFill.filled ? hostFill.color : NO_FILL_COLOR;
    shape.opacity = NarrowClamped<int32_t>(hostFill.opacity);
    // Without a line the stroke state and width stay as they were, so callers clear the stroke
    // flag beforehand.
    if (line == nullptr) return;
    const CHostLine hostLine = NormalizeLineForHost(*line, m_theme.defaultShapeColor);
    shape.state.stroked = hostLine.stroked;
    shape.lineWidth = hostLine.widthTwips;
}

// The fill of the nearest enclosing group that has one of its own; the groups' properties come
// before their children, so they are read by now. Without one the fill stays as it is.
void CGraphicReader::TakeGroupFill(const CFIShape& shape, ooxml::CFillProperties& fill) {
    // The walk ends at a canvas or at the top level, as neither holds a group model.
    for (const CFIShape* group = shape.parent; group != nullptr && group->WordGroup(); group = group->parent) {
        const ooxml::CFillProperties& own = group->WordGroup()->grpSpPr.fill;
        // This group passes the question on to its own parent: for a shape in group B with grpFill
        // inside group A with a solid fill, the shape takes A's fill.
        if (own.kind == Element::grpFill) continue;
        // A deep copy, because the shape's fill is then reduced in place and the group's must stay
        // intact for its other children. A group that states no fill ends the search with the
        // shape unchanged.
        if (own.kind != Element::unknown) fill.DeepCopy(own);
        return;
    }
}

void CGraphicReader::EndWordprocessingShape() {
    CFIShape* shape = m_shapes.CurrentShape();
    if (shape == nullptr) return;
    CFIShape* parent = shape->parent;
    // A text box without content never had its recording delivered. The target must not outlive
    // the shape, or later text would be written to it.
    if (m_recordTarget == shape) m_recordTarget = nullptr;
    if (!shape->WordShape() || shape->state.dropped) {
        Discard(*shape, parent);
        return;
    }
    ooxml::CWordprocessingShape& model = *shape->WordShape();
    shape->state.stroked = false;
    shape->state.filled = false;
    // The group's fill has to be in place before the reduction, which works on the fill the shape
    // then has.
    if (model.spPr.fill.kind == Element::grpFill) TakeGroupFill(*shape, model.spPr.fill);
    ReduceShapeForHost(*shape, model.spPr.fill, model.spPr.line.get());
    // A shape for which no frame can be set is discarded, whether it is nested or stands alone.
    if (!ApplyShapeFrame(*shape, model, m_shapes.Names())) {
        Discard(*shape, parent);
        return;
    }
    if (shape->state.child) {
        RestoreParent(parent);  // stays in its group or canvas
        return;
    }
    // Runs before the check against the header or footer limit, because it can change the height
    // that the check looks at.
    FitEmptyFrameToText(*shape);
    if (!FitsStory(*shape)) {
        Discard(*shape, parent);
        return;
    }
    if (shape->kind == OBJECT_TEXT_FRAME) {
        // An inline frame becomes a character of the story; one after it at the same place
        // follows that character.
        if (!shape->state.floating) shape->state.placedInline = true;
        // Nothing is serialised or queued for a text frame here, unlike for the drawing below.
        m_shapes.HandOverPendingShape();  // the placement builds the frame from its story
    } else if (shape->kind == OBJECT_DRAWING && SerializeDrawingObject(*shape, *shape->object)) {
        shape->object->kind = OBJECT_DRAWING;
        m_shapes.QueueFinishedObject(*shape);
    } else {
        // Reached by a shape of any other kind, or by a drawing that could not be serialised;
        // without a stored record there is nothing to place.
        Discard(*shape, parent);
        return;
    }
    RestoreParent(parent);
}

// A text box written without height, as one that grows with its text may be, shows its text in
// a frame as tall as that text instead of in none.
void CGraphicReader::FitEmptyFrameToText(CFIShape& shape) {
    // A frame with any positive height keeps it, even if its text needs more. Without recorded
    // content there is nothing to measure.
    if (shape.kind != OBJECT_TEXT_FRAME || !shape.state.capturedXml || shape.frame.Height() > 0) return;
    FitFrameHeightToText(shape, 0);
}

// --- Extension lists.

// The host's extension stands in a:extLst, or in the element's own extLst as the schema wants
// it there; both are read.
bool CGraphicReader::IsExtensionList() const {
    // The element name is compared first, so that for other elements the namespaces need no look.
    if (m_xml.CurrentElement() != Element::extLst) return false;
    const Namespace ns = m_xml.CurrentNamespace();
    return ooxml::IsDrawingMainNamespace(ns) || IsShapeNamespace(ns) || IsGroupNamespace(ns) || IsCanvasNamespace(ns);
}

void CGraphicReader::OnExtensionListStart(ExtensionOwner owner) {
    // Only the outermost list sets the depth; lists opened inside it are merely counted.
    if (m_openExtensionLists == 0) m_extensionDepth = m_xml.Depth();
    ++m_openExtensionLists;
    m_extensionOwner = owner;
    PushChildren<&CGraphicReader::OnExtensionChild, &CGraphicReader::OnExtensionListEnd>();
}

void CGraphicReader::OnExtensionListEnd() {
    if (m_openExtensionLists > 0) --m_openExtensionLists;
    // The depth is forgotten only when the last open list closes, so an inner list's end does not
    // disturb the outer one.
    if (m_openExtensionLists == 0) m_extensionDepth.reset();
}

// a:ext of the outermost open list with the host's uri for its owner: a picture's control in pic:cNvPicPr, a drawing's
// in its shape, group or canvas while the current shape is a drawing.
void CGraphicReader::OnExtensionChild() {
    // For a list opened at depth 7 only an ext at depth 8 passes; one inside a nested list stands
    // deeper and is skipped.
    if (DrawingElement(m_xml) != Element::ext || m_xml.Depth() != m_extensionDepth.value_or(0) + 1) return;
    vocab::ExtensionGuid guid = vocab::ExtensionGuid::unknown;
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::uri) {
            // An ext without a uri, or with one the vocabulary does not know, matches neither
            // owner below.
            guid = vocab::FindValue<vocab::ExtensionGuid>(m_xml.AttributeValue());
        }
    }
    const CFIShape* shape = m_shapes.CurrentShape();
    // The identifier must fit the owner: the picture's identifier in a drawing's list is passed
    // over, and so is the reverse.
    const bool picture = m_extensionOwner == ExtensionOwner::picture && guid == vocab::ExtensionGuid::picture;
    const bool drawing = m_extensionOwner == ExtensionOwner::drawing && guid == vocab::ExtensionGuid::drawing &&
                         shape != nullptr && shape->kind == OBJECT_DRAWING;
    if (picture || drawing) PushChildren<&CGraphicReader::OnExtensionContent>();
}

void CGraphicReader::OnExtensionContent() {
    // The control is handed to the picture reader for drawings as well as for pictures.
    if (IsHostExtensionNamespace(m_xml.CurrentNamespace()) && m_xml.CurrentElement() == Element::NetControl) {
        m_pictures.OnNetControl();
    }
}

}  // namespace flt::imp
