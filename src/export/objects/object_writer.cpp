/*
 * Turns collected object nodes into the markup of a paragraph: pictures and stored drawings become
 * DrawingML, embedded objects and text frames become VML. A caller names the part and row first,
 * announces each text block before its paragraphs, then asks for the next inline object at an
 * object character and for the floating ones at a paragraph. Cursors walk the collected lists in
 * step with those calls, so stories and blocks must come in the order they were collected.
 * Relationships join the current part as an object is written, under the numbers reserved for it.
 * The story of a text frame is run with a second writer that reads the frame's own lists, and
 * whether the picture shape type is already defined passes back to the outer writer afterwards.
 */
#include "export/objects/object_writer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/error.h"
#include "core/text/ascii.h"
#include "core/text/bookmark_names.h"
#include "core/values/integers.h"
#include "core/values/units.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"
#include "export/objects/stored_shape.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;
using vocab::RelationshipType;

namespace {

// Serves twice: as the base of the record's scales and as the hundredths of a point that Points
// works in.
constexpr int64_t PERCENT = 100;
constexpr uint32_t NEGATIVE_ORDER_OFFSET = 0x1E000000;
constexpr uint32_t FALLBACK_FILL = 0xCCCCCC;
constexpr int32_t FALLBACK_TEXT_SIZE = 16;  // half-points
constexpr std::u16string_view OLE_FALLBACK_TEXT = u"Problem with OLE-object";
constexpr std::u16string_view PICTURE_URI = vocab::RowOf(Namespace::pic).name;
constexpr std::u16string_view CONTROL_EXTENSION_URI = vocab::NameOf(vocab::ExtensionGuid::picture);
constexpr std::u16string_view DRAWING_EXTENSION_URI = vocab::NameOf(vocab::ExtensionGuid::drawing);
// VML booleans, as the VML consumers write them.
constexpr std::u16string_view TRUE_VALUE = vocab::NameOf(vocab::VmlTrueFalse::t);
constexpr std::u16string_view FALSE_VALUE = vocab::NameOf(vocab::VmlTrueFalse::f);
constexpr std::u16string_view PICTURE_FRAME_TYPE = u"_x0000_t75";
constexpr std::u16string_view PICTURE_FRAME_REFERENCE = u"#_x0000_t75";
// A text box is the VML text-box shape (type 202): a rectangle over the standard 21600 square.
constexpr std::u16string_view TEXT_BOX_COORDINATE_SIZE = u"21600,21600";
constexpr std::u16string_view TEXT_BOX_SHAPE_TYPE = u"202";
constexpr std::u16string_view TEXT_BOX_PATH = u"m,l,21600r21600,l21600,xe";

// The picture frame shape type's formulas, as consumers of VML expect them.
constexpr std::array<std::u16string_view, 12> PICTURE_FRAME_FORMULAS = {
    u"if lineDrawn pixelLineWidth 0",
    u"sum @0 1 0",
    u"sum 0 0 @1",
    u"prod @2 1 2",
    u"prod @3 21600 pixelWidth",
    u"prod @3 21600 pixelHeight",
    u"sum @0 0 1",
    u"prod @6 1 2",
    u"prod @7 21600 pixelWidth",
    u"sum @8 21600 0",
    u"prod @7 21600 pixelHeight",
    u"sum @10 21600 0",
};

// The magnitude is taken in unsigned arithmetic, so even the smallest int64_t, whose negation does
// not fit the signed type, comes out right.
std::u16string Decimal(int64_t value) {
    std::u16string text = value < 0 ? u"-" : u"";
    AppendDecimal(text, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    return text;
}

// Behind the text: by its flag, or, among ordered objects, by a negative z-order, which the host
// gives only to objects the text does not flow round.
bool IsBehindText(const FH_LONG_OBJECT_HEADER& header, bool ordered) {
    // When no object of the export has a z-order, `ordered` is false, and a negative zOrder field
    // is passed over: the flag alone decides.
    return (header.flags & OBJECT_BEHIND_TEXT) != 0 || (ordered && header.zOrder < 0);
}

// A scale of 0 counts as unscaled, just like 100. A length of 1440 at scale 50 gives 720, and a
// negative length gives 0, so no extent below zero reaches the markup.
int64_t Scaled(int32_t length, uint16_t scale) {
    const int64_t value = scale != 0 && scale != PERCENT ? MulDiv64(length, scale, PERCENT) : length;
    return std::max<int64_t>(value, 0);
}

// The wrap distances of a VML style, in the order they are written; left and right are written
// even when 0.
struct WrapDistanceStyle {
    WrapSide side;
    vocab::VmlStyleProperty property;
    bool always;
};
constexpr std::array<WrapDistanceStyle, WRAP_SIDES> WRAP_DISTANCE_STYLES = {{
    {WRAP_SIDE_TOP, vocab::VmlStyleProperty::mso_wrap_distance_top, false},
    {WRAP_SIDE_RIGHT, vocab::VmlStyleProperty::mso_wrap_distance_right, true},
    {WRAP_SIDE_BOTTOM, vocab::VmlStyleProperty::mso_wrap_distance_bottom, false},
    {WRAP_SIDE_LEFT, vocab::VmlStyleProperty::mso_wrap_distance_left, true},
}};

// A larger distance is cut to the host's greatest extent. The positions and the written distances
// both go through here, so they stay in agreement.
int32_t Distance(uint16_t twips) { return std::min<int32_t>(twips, HOST_OBJECT_MAX_EXTENT); }

// The place of an object's frame: its position beyond the wrap distance on the left and top.
int64_t LeftOf(const FH_LONG_OBJECT_HEADER& header) {
    // Widened before the addition, so a position near the 32-bit limit cannot overflow. An x of
    // 100 with a left distance of 180 gives 280.
    return int64_t{header.x} + Distance(header.wrapDistance[WRAP_SIDE_LEFT]);
}
int64_t TopOf(const FH_LONG_OBJECT_HEADER& header) {
    return int64_t{header.y} + Distance(header.wrapDistance[WRAP_SIDE_TOP]);
}

// Twips as points, exactly: at most two decimals.
std::u16string Points(int64_t twips) {
    // With 20 twips to the point, -250 becomes "-12.5": 12 whole points, and a remainder of 10
    // twips that makes 50 hundredths. The sign is written first because a value such as -10 has no
    // whole points to carry it.
    std::u16string text = twips < 0 ? u"-" : u"";
    const int64_t magnitude = twips < 0 ? -twips : twips;
    AppendDecimal(text, static_cast<uint64_t>(magnitude / TWIPS_PER_POINT));
    // One twip is exactly 5 hundredths, so this needs no rounding.
    const auto hundredths = static_cast<uint64_t>(magnitude % TWIPS_PER_POINT * (PERCENT / TWIPS_PER_POINT));
    if (hundredths != 0) {
        constexpr size_t HUNDREDTHS_DIGITS = 2;
        text += u'.';
        // No trailing zero: 50 hundredths are ".5", 5 are ".05".
        if (hundredths % DECIMAL_BASE == 0) {
            AppendDecimal(text, hundredths / DECIMAL_BASE);
        } else {
            AppendDecimal(text, hundredths, HUNDREDTHS_DIGITS);
        }
    }
    return text;
}

// A CSS length in points.
std::u16string PointLength(int64_t twips) {
    return Points(twips) + std::u16string{vocab::NameOf(vocab::CssLengthUnit::pt)};
}

// Each declaration ends with its own semicolon, so calls can simply follow one another on the same
// string.
void AddStyle(std::u16string& style, vocab::VmlStyleProperty property, std::u16string_view value) {
    const std::u16string_view name = vocab::NameOf(property);
    style += name;
    style += u':';
    style += value;
    style += u';';
}

// The VML alignment: the flags taken together; a combination is left.
std::u16string_view MakeAlignmentName(uint16_t flags) {
    switch (flags & (OBJECT_ANCHOR_LEFT | OBJECT_ANCHOR_RIGHT | OBJECT_ANCHOR_CENTER)) {
    case OBJECT_ANCHOR_RIGHT: return vocab::NameOf(vocab::VmlStyleValue::right);
    case OBJECT_ANCHOR_CENTER: return vocab::NameOf(vocab::VmlStyleValue::center);
    // Left alone and every combination end here. Centre with right gives left, while
    // DrawingAlignmentName makes it centre, so the two are not interchangeable.
    default: return vocab::NameOf(vocab::VmlStyleValue::left);
    }
}

// A drawing's alignment: the first flag set, in the order centre, left, right.
std::u16string_view DrawingAlignmentName(uint16_t flags) {
    if ((flags & OBJECT_ANCHOR_CENTER) != 0) return vocab::NameOf(vocab::AlignH::center);
    if ((flags & OBJECT_ANCHOR_LEFT) != 0) return vocab::NameOf(vocab::AlignH::left);
    // Reached with the right flag alone, because the caller asks HasAlignment first. Without that
    // test an object with no flag would be written as right-aligned.
    return vocab::NameOf(vocab::AlignH::right);
}

// In DrawingML an alignment takes the place of the horizontal offset; in VML it is written beside
// the left margin.
bool HasAlignment(uint16_t flags) {
    return (flags & (OBJECT_ANCHOR_LEFT | OBJECT_ANCHOR_RIGHT | OBJECT_ANCHOR_CENTER)) != 0;
}

// Just a backslash separates folders here: "a\b.png" gives "b.png", and a target without one is
// returned whole.
std::u16string_view GetLinkFileName(std::u16string_view target) {
    const size_t slash = target.rfind(u'\\');
    return slash == target.npos ? target : target.substr(slash + 1);
}

// An empty result tells the caller to leave the attribute out. Drawings come out empty as well,
// since their kind is written under another namespace before this is asked.
std::u16string_view ControlValue(ControlKind kind) {
    switch (kind) {
    case ControlKind::barcode: return vocab::NameOf(vocab::HostObjectKind::barcode);
    case ControlKind::chart: return vocab::NameOf(vocab::HostObjectKind::chart);
    default: return u"";
    }
}

// The host's markers for a frame without fill.
bool HasNoFill(uint32_t color) {
    // For these colours StartTextBoxShape writes no fillcolor. WriteFrameTextBox passes one of
    // them when no page colour is set.
    return color == HOST_COLOR_AUTOMATIC || color == HOST_COLOR_NO_BACKGROUND || color == HOST_COLOR_NO_PAGE_COLOR ||
           color == HOST_COLOR_UNSET;
}

std::u16string_view WrapTypeName(uint16_t wrap) {
    switch (wrap) {
    case HOST_WRAP_TOP_BOTTOM: return vocab::NameOf(vocab::VmlWrapType::topAndBottom);
    case HOST_WRAP_AROUND: return vocab::NameOf(vocab::VmlWrapType::square);
    // Every other wrap value, known or not, means that the text does not flow round the object.
    default: return vocab::NameOf(vocab::VmlWrapType::none);
    }
}

// Nodes are closed in the order listed, so a caller must name the innermost element first.
void CloseAll(std::initializer_list<CXmlNode*> nodes) {
    for (CXmlNode* node : nodes) node->Close();
}

void AddLeaf(CXmlNode& parent, Element element, Namespace ns,
             std::initializer_list<std::pair<Attribute, std::u16string_view>> attributes) {
    CXmlNode* node = parent.AddChildNs(element, ns);
    for (const auto& [attribute, value] : attributes) node->SetAttribute(attribute, value);
    node->Close();
}

}  // namespace

// Takes its objects from the frame's lists instead of the rows of the collection, yet writes into
// the same part. The shape type flag is copied so that a definition already in the part is not
// repeated, and the link to the parent lets objects in the frame draw on the parent's order
// counters.
CObjectWriter::CObjectWriter(CObjectWriter& parent, FrameNode& frame)
    : m_objects(parent.m_objects),
      m_parent(&parent),
      m_frameObjects(&frame.children),
      m_frameFloating(&frame.floating),
      m_nestedStories(parent.m_nestedStories),
      m_part(parent.m_part),
      m_row(parent.m_row),
      m_shapetypeWritten(parent.m_shapetypeWritten) {}

// Inside a frame the row no longer matters for the choice of list, since a frame keeps its inline
// objects to itself.
ObjectList& CObjectWriter::InlineList() {
    return m_frameObjects != nullptr ? *m_frameObjects : m_objects.InlineObjects(m_row);
}

// The cursors are left alone on purpose of the shared row: all headers and footers lie in one
// list, so the next story must go on where the last one stopped. Starting the same part again
// keeps the shape type flag.
void CObjectWriter::StartStory(CPackagePart& part, StoryRow row) {
    if (m_part != &part) m_shapetypeWritten = false;  // each part defines the shape type it uses
    m_part = &part;
    m_row = row;
}

ObjectList& CObjectWriter::AnchoredList() {
    return m_frameFloating != nullptr ? *m_frameFloating : m_objects.AnchoredObjects(m_row);
}

// Finds the run of floating nodes that belong to this block and marks them all unwritten. Blocks
// must be started in the order they were collected: the cursor moves over matching nodes alone, so
// it would stay at the nodes of a block that was left out and match nothing for later ones.
void CObjectWriter::StartBlock(const uint8_t* block) {
    const ObjectList& list = AnchoredList();
    size_t& cursor = m_anchoredCursor[static_cast<size_t>(m_row)];
    // For nodes of blocks A, A, B, starting A sets the first index to 0 and the cursor to 2, which
    // makes two flags; starting B then sets the first index to 2 and makes one. A block without
    // floating objects gets no flags.
    m_blockFirst = cursor;
    while (cursor < list.size() && list[cursor].block == block) ++cursor;
    m_blockWritten.assign(cursor - m_blockFirst, false);
}

// Gives the next object character its node. The result is false when the list is used up. A
// placeholder writes nothing but still takes its turn and returns true, which keeps later
// characters on their own objects.
bool CObjectWriter::WriteInline(CXmlNode& paragraph, IRunStarter& runs) {
    ObjectList& list = InlineList();
    size_t& cursor = m_inlineCursor[static_cast<size_t>(m_row)];
    if (cursor >= list.size()) return false;
    Write(paragraph, list[cursor++], &runs);
    return true;
}

// Writes the frame of the whole page, if there is one left. A writer for a frame's story finds
// none here, so the page frame cannot be written again from inside its own text.
void CObjectWriter::WriteFrameTextBox(CXmlNode& paragraph) {
    FE_OBJECT* frame = m_frameObjects == nullptr ? m_objects.PageFrame() : nullptr;
    if (frame == nullptr) return;
    // The page colour set on this writer is the fill, not the colour in the frame's own document
    // data. There is no run starter, so the box gets a plain run.
    WriteFrame(paragraph, *frame, nullptr, m_pageColor.value_or(HOST_COLOR_NO_PAGE_COLOR));
    // The pointer leads into the collection, so the node may be dropped only after it is written.
    // Dropping it makes later calls do nothing.
    m_objects.ForgetPageFrame();
}

// Passes over the node of an object character that is not to be shown. Without this step every
// later character in the row would take the object before its own.
void CObjectWriter::SkipObject() {
    size_t& cursor = m_inlineCursor[static_cast<size_t>(m_row)];
    if (cursor < InlineList().size()) ++cursor;
}

// Positions are per block: an object goes to the first paragraph of its own block that ends at
// or after its anchor.
void CObjectWriter::WriteAnchored(CXmlNode& paragraph, uint32_t paragraphEnd, bool lastOfBlock) {
    ObjectList& list = AnchoredList();
    // Anchors need not be in ascending order, so each paragraph looks at all nodes of the block
    // that are still unwritten.
    for (size_t i = 0; i < m_blockWritten.size(); ++i) {
        FE_OBJECT& node = list[m_blockFirst + i];
        // With paragraphs ending at 20 and 60, an anchor at 20 goes to the first and one at 40 to
        // the second. The last paragraph takes whatever is left, so an anchor beyond the end of
        // the block does not lose its object.
        if (m_blockWritten[i] || (node.header.anchor > paragraphEnd && !lastOfBlock)) continue;
        m_blockWritten[i] = true;
        Write(paragraph, node, nullptr);
    }
}

// Chooses the form by the data the node holds. A placeholder matches none of the three and falls
// through without output. An ordinary frame is filled with its own page colour, unlike the page
// frame.
void CObjectWriter::Write(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs) {
    if (node.IsPicture()) return WriteDrawing(paragraph, node, runs);
    if (node.IsOle()) return WriteOleObject(paragraph, node, runs);
    if (node.IsFrame()) return WriteFrame(paragraph, node, runs, std::get<FrameNode>(node.data).docData.pageColor);
}

// An object in the text gets its run from the caller's starter. A floating object, or one written
// without a starter, gets a bare w:r. The caller has to close the run in either case.
CXmlNode* CObjectWriter::StartObjectRun(CXmlNode& paragraph, const FE_OBJECT& node, IRunStarter* runs) {
    if (node.anchored || runs == nullptr) return paragraph.AddChildNs(Element::r, Namespace::w);
    return runs->StartRun(paragraph);
}

// --- DrawingML ---------------------------------------------------------------------------------

namespace {

// The drawing's place and size: the stored shape's own offset and extent where it has them, less
// a canvas's outline.
DrawingFrame DrawingFrameOf(const FH_LONG_OBJECT_HEADER& header, const CStoredShape* stored) {
    // Without a stored shape the default transform is used, and everything below still applies to
    // it.
    const StoredTransform transform = stored != nullptr ? stored->ReadShapeTransform() : StoredTransform{};
    DrawingFrame frame;
    // A negative stored extent means there is none, and the host's scaled size stands in. That
    // size is scaled in twips and then converted: 1440 twips unscaled become 914400 EMU.
    frame.cx = transform.cx >= 0 ? transform.cx : Scaled(header.width, header.scaleX) * EMU_PER_TWIP;
    frame.cy = transform.cy >= 0 ? transform.cy : Scaled(header.height, header.scaleY) * EMU_PER_TWIP;
    // The stored offset is added to the host's position rather than replacing it.
    frame.x = LeftOf(header) * EMU_PER_TWIP + transform.x;
    frame.y = TopOf(header) * EMU_PER_TWIP + transform.y;
    // The outline is taken off the extent whole and the origin moves in by half, which keeps the
    // centre in place. An outline of 12700 EMU narrows the frame by 12700 and moves it right by
    // 6350. The extent stops at 0.
    if (const int64_t outline = stored != nullptr ? stored->ReadCanvasLineWidth() : 0; outline > 0) {
        frame.cx = std::max<int64_t>(frame.cx - outline, 0);
        frame.cy = std::max<int64_t>(frame.cy - outline, 0);
        frame.x += outline / 2;
        frame.y += outline / 2;
    }
    return frame;
}

}  // namespace

// The stored shape is loaded before any element is opened, because its success decides both the
// elements around the drawing and the content inside it.
void CObjectWriter::WriteDrawing(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs) {
    const PictureNode& picture = std::get<PictureNode>(node.data);
    // A drawing whose stored shape does not load is shown by its preview picture.
    std::optional<CStoredShape> stored;
    if (picture.control == ControlKind::drawing && picture.hasBlob) {
        stored.emplace();
        // Emptying the optional after a failed load sends every later test in this method down the
        // picture path.
        if (!stored->LoadShapeXml(picture.blobData)) stored.reset();
    }
    const DrawingFrame frame = DrawingFrameOf(node.header, stored ? &*stored : nullptr);
    // Needed for a stored drawing too, since its extension entry refers to the preview picture by
    // relationship id.
    RelatePicture(picture);
    CXmlNode* run = StartObjectRun(paragraph, node, runs);
    CXmlNode* holder = run;
    CXmlNode* alternate = nullptr;
    // A stored shape uses namespaces that not every reader knows, so it is put into a Choice whose
    // Requires names them. Pictures go straight into the run.
    if (stored) {
        alternate = run->AddChildNs(Element::AlternateContent, Namespace::mc);
        holder = alternate->AddChildNs(Element::Choice, Namespace::mc);
        holder->SetAttribute(Attribute::Requires, stored->Requires());
    }
    CXmlNode* drawing = holder->AddChildNs(Element::drawing, Namespace::w);
    WritePlacement(*drawing, node, picture, frame, stored ? &*stored : nullptr);
    drawing->Close();
    if (alternate != nullptr) CloseAll({holder, alternate});
    run->Close();
}

void CObjectWriter::WritePlacement(CXmlNode& drawing, const FE_OBJECT& node, const PictureNode& picture,
                                   const DrawingFrame& place, CStoredShape* stored) {
    // The children are written in the order the schema demands: the extent, with an anchor's
    // positions before it and wrapping after it, then docPr, then the graphic.
    const FH_LONG_OBJECT_HEADER& header = node.header;
    CXmlNode* placed = drawing.AddChildNs(node.anchored ? Element::anchor : Element::inline_, Namespace::wp);
    placed->SetAttributeInt64(Attribute::distT, Distance(header.wrapDistance[WRAP_SIDE_TOP]) * EMU_PER_TWIP);
    placed->SetAttributeInt64(Attribute::distB, Distance(header.wrapDistance[WRAP_SIDE_BOTTOM]) * EMU_PER_TWIP);
    placed->SetAttributeInt64(Attribute::distL, Distance(header.wrapDistance[WRAP_SIDE_LEFT]) * EMU_PER_TWIP);
    placed->SetAttributeInt64(Attribute::distR, Distance(header.wrapDistance[WRAP_SIDE_RIGHT]) * EMU_PER_TWIP);
    // Either source is enough to hide the object: the flag in the host record or the stored shape
    // itself.
    const bool hidden = (header.flags & OBJECT_HIDDEN) != 0 || (stored != nullptr && stored->IsHidden());
    if (node.anchored) {
        // Covers everything that precedes docPr in an anchor, the extent included; the other
        // branch writes the extent that an inline drawing needs.
        WriteAnchorFrame(*placed, node, place, hidden);
    } else {
        CXmlNode* extent = placed->AddChildNs(Element::extent, Namespace::wp);
        extent->SetAttributeInt64(Attribute::cx, place.cx);
        extent->SetAttributeInt64(Attribute::cy, place.cy);
        extent->Close();
    }
    CXmlNode* docPr = placed->AddChildNs(Element::docPr, Namespace::wp);
    // The index into the pool of unique names is also the drawing id, so id and name belong
    // together.
    docPr->SetAttributeUInt(Attribute::id, node.nameIndex);
    docPr->SetAttribute(Attribute::name, m_objects.Names().At(node.nameIndex));
    if (!picture.linkTarget.empty()) docPr->SetAttribute(Attribute::descr, picture.linkTarget);
    if (hidden) docPr->SetAttributeBool(Attribute::hidden, true);
    docPr->Close();
    CXmlNode* graphic = placed->AddChildNs(Element::graphic, Namespace::a);
    if (stored != nullptr) {
        CXmlNode* data = graphic->AddChildNs(Element::graphicData, Namespace::a);
        // The shape calls this back with its extension list open, so that the host's entry lands
        // inside the stored drawing.
        const auto extension = [&](CXmlNode& list) { WriteHostExtensionEntry(list, picture, DRAWING_EXTENSION_URI); };
        // The name pool and counter are those of the whole export, so names made for inner shapes
        // do not clash with names already given. By now the Choice is open, so a failure ends in
        // an error; turning to the preview picture is possible only before this point.
        if (!stored->WriteGraphicData(*data, node.nameIndex, m_objects.Names(), m_objects.NameCounter(), extension)) {
            err::ThrowError(err::ERR_GENERIC);
        }
        data->Close();
    } else {
        WritePicture(*graphic, node, picture, place.cx, place.cy);
    }
    CloseAll({graphic, placed});
}

void CObjectWriter::WriteAnchorFrame(CXmlNode& frame, const FE_OBJECT& node, const DrawingFrame& place, bool hidden) {
    const FH_LONG_OBJECT_HEADER& header = node.header;
    const bool ordered = m_objects.HasZOrders();
    frame.SetAttribute(Attribute::simplePos, vocab::NameOf(vocab::OnOff::zero));
    // A frame's writer counts on with its parent's counter, so the order does not start over
    // inside a text box. One step up is enough, because inner frames are written from the same
    // outer writer.
    CObjectWriter& top = m_parent != nullptr ? *m_parent : *this;
    // The counter moves only when no object has a z-order of its own; otherwise the number
    // computed by the collection is used.
    frame.SetAttributeUInt(Attribute::relativeHeight, ordered ? node.zOrderNumber : top.m_drawingOrder++);
    frame.SetAttributeBool(Attribute::behindDoc, IsBehindText(header, ordered));
    frame.SetAttributeBool(Attribute::locked, (header.flags & OBJECT_LOCKED_MOVE) != 0);
    frame.SetAttributeBool(Attribute::layoutInCell, true);
    frame.SetAttributeBool(Attribute::allowOverlap, true);
    frame.SetAttribute(Attribute::hidden, vocab::NameOf(hidden ? vocab::OnOff::true_ : vocab::OnOff::false_));
    // The schema requires this element, but its zeros have no effect while the simplePos attribute
    // is off.
    AddLeaf(frame, Element::simplePos, Namespace::wp, {{Attribute::x, u"0"}, {Attribute::y, u"0"}});

    CXmlNode* horizontal = frame.AddChildNs(Element::positionH, Namespace::wp);
    horizontal->SetAttribute(Attribute::relativeFrom, vocab::NameOf(vocab::RelFromH::column));
    // positionH holds either an alignment or an offset, so for an aligned object the computed x is
    // not written.
    if (HasAlignment(header.flags)) {
        CXmlNode* align = horizontal->AddChildNs(Element::align, Namespace::wp);
        align->SetText(DrawingAlignmentName(header.flags));
        align->Close();
    } else {
        CXmlNode* offset = horizontal->AddChildNs(Element::posOffset, Namespace::wp);
        offset->SetText(Decimal(place.x));
        offset->Close();
    }
    horizontal->Close();
    CXmlNode* vertical = frame.AddChildNs(Element::positionV, Namespace::wp);
    // Measured from the paragraph that holds the anchor, so the choice of paragraph in
    // WriteAnchored also decides how far down the object sits.
    vertical->SetAttribute(Attribute::relativeFrom, vocab::NameOf(vocab::RelFromV::paragraph));
    CXmlNode* offset = vertical->AddChildNs(Element::posOffset, Namespace::wp);
    offset->SetText(Decimal(place.y));
    CloseAll({offset, vertical});

    CXmlNode* extent = frame.AddChildNs(Element::extent, Namespace::wp);
    extent->SetAttributeInt64(Attribute::cx, place.cx);
    extent->SetAttributeInt64(Attribute::cy, place.cy);
    extent->Close();
    // Other wrap values give wrapNone. Whether such an object lies before or behind the text is
    // told by behindDoc above.
    if (header.wrap == HOST_WRAP_TOP_BOTTOM) {
        AddLeaf(frame, Element::wrapTopAndBottom, Namespace::wp, {});
    } else if (header.wrap == HOST_WRAP_AROUND) {
        AddLeaf(frame, Element::wrapSquare, Namespace::wp,
                {{Attribute::wrapText, vocab::NameOf(vocab::WrapText::bothSides)}});
    } else {
        AddLeaf(frame, Element::wrapNone, Namespace::wp, {});
    }
}

// Writes the graphic for pictures and for controls shown by their preview. The size must be the
// one given to the placement, so that the picture fills its frame exactly.
void CObjectWriter::WritePicture(CXmlNode& graphic, const FE_OBJECT& node, const PictureNode& picture, int64_t cx,
                                 int64_t cy) {
    CXmlNode* data = graphic.AddChildNs(Element::graphicData, Namespace::a);
    data->SetAttribute(Attribute::uri, PICTURE_URI);
    CXmlNode* pic = data->AddChildNs(Element::pic, Namespace::pic);
    CXmlNode* nvPicPr = pic->AddChildNs(Element::nvPicPr, Namespace::pic);
    CXmlNode* cNvPr = nvPicPr->AddChildNs(Element::cNvPr, Namespace::pic);
    cNvPr->SetAttribute(Attribute::id, u"0");
    // A linked picture is named after its file. Any other gets its index, so index 7 gives "Image
    // 7".
    if (!picture.linkTarget.empty()) {
        cNvPr->SetAttribute(Attribute::name, GetLinkFileName(picture.linkTarget));
    } else {
        cNvPr->SetAttribute(Attribute::name, u"Image " + Decimal(node.nameIndex));
    }
    cNvPr->Close();
    CXmlNode* cNvPicPr = nvPicPr->AddChildNs(Element::cNvPicPr, Namespace::pic);
    // The flags carry other meanings as well, so the two lock bits are masked out; with neither
    // set, the picLocks element is left out.
    const uint16_t locks = node.header.flags & (OBJECT_LOCKED_MOVE | OBJECT_LOCKED_SIZE);
    if (locks != 0) {
        CXmlNode* picLocks = cNvPicPr->AddChildNs(Element::picLocks, Namespace::a);
        if ((locks & OBJECT_LOCKED_MOVE) != 0)
            picLocks->SetAttribute(Attribute::noMove, vocab::NameOf(vocab::OnOff::one));
        if ((locks & OBJECT_LOCKED_SIZE) != 0)
            picLocks->SetAttribute(Attribute::noResize, vocab::NameOf(vocab::OnOff::one));
        picLocks->Close();
    }
    // Comes after picLocks, as the extension list is the last child the schema allows here.
    if (picture.hasBlob) WriteHostExtension(*cNvPicPr, picture);
    CloseAll({cNvPicPr, nvPicPr});

    CXmlNode* blipFill = pic->AddChildNs(Element::blipFill, Namespace::pic);
    CXmlNode* blip = blipFill->AddChildNs(Element::blip, Namespace::a);
    // The choice between embed and link rests on the same test as the relationship mode in
    // RelatePicture. If the two came apart, an embed would point to an external target, or a link
    // to a part in the package.
    blip->SetAttributeNs(picture.linkTarget.empty() ? Attribute::embed : Attribute::link, Namespace::r,
                         picture.ids.GetId(RID_PICTURE));
    blip->Close();
    CXmlNode* stretch = blipFill->AddChildNs(Element::stretch, Namespace::a);
    AddLeaf(*stretch, Element::fillRect, Namespace::a, {});
    CloseAll({stretch, blipFill});

    CXmlNode* spPr = pic->AddChildNs(Element::spPr, Namespace::pic);
    CXmlNode* xfrm = spPr->AddChildNs(Element::xfrm, Namespace::a);
    AddLeaf(*xfrm, Element::off, Namespace::a, {{Attribute::x, u"0"}, {Attribute::y, u"0"}});
    CXmlNode* ext = xfrm->AddChildNs(Element::ext, Namespace::a);
    ext->SetAttributeInt64(Attribute::cx, cx);
    ext->SetAttributeInt64(Attribute::cy, cy);
    CloseAll({ext, xfrm});
    CXmlNode* geometry = spPr->AddChildNs(Element::prstGeom, Namespace::a);
    geometry->SetAttribute(Attribute::prst, vocab::NameOf(vocab::ShapeType::rect));
    AddLeaf(*geometry, Element::avLst, Namespace::a, {});
    CloseAll({geometry, spPr, pic, data});
}

// The control's kind and data part, so that the host finds its object again on import.
void CObjectWriter::WriteHostExtension(CXmlNode& parent, const PictureNode& picture) {
    CXmlNode* list = parent.AddChildNs(Element::extLst, Namespace::a);
    WriteHostExtensionEntry(*list, picture, CONTROL_EXTENSION_URI);
    list->Close();
}

// A drawing's stored shape names its preview; a control's picture names its data part.
void CObjectWriter::WriteHostExtensionEntry(CXmlNode& list, const PictureNode& picture, std::u16string_view uri) {
    // The address of the extension tells the two forms apart. A drawing whose stored shape did not
    // load arrives here through its picture and so takes the control form, though its kind is
    // still written as a drawing.
    const bool stored = uri == DRAWING_EXTENSION_URI;
    CXmlNode* ext = list.AddChildNs(Element::ext, Namespace::a);
    ext->SetAttribute(Attribute::uri, uri);
    CXmlNode* control = ext->AddChildNs(Element::NetControl, Namespace::qv19);
    // Drawings give their kind under a different namespace from barcodes and charts. A control of
    // kind none gets no value at all.
    if (picture.control == ControlKind::drawing) {
        control->SetAttributeNs(Attribute::val, Namespace::qv23, vocab::NameOf(vocab::HostObjectKind::drawing));
    } else if (!ControlValue(picture.control).empty()) {
        control->SetAttributeNs(Attribute::val, Namespace::qv19, ControlValue(picture.control));
    }
    // A version equal to the mark is not written as a version.
    if (picture.blobVersion != BLOB_MARK) {
        control->SetAttributeNs(Attribute::version, Namespace::qv19, Decimal(picture.blobVersion));
    }
    // Number 0 means that no part was reserved; an id written for it would point to nothing.
    if (!stored && picture.ids.GetNumber(RID_CUSTOM_XML) != 0) {
        control->SetAttributeNs(Attribute::id, Namespace::r, picture.ids.GetId(RID_CUSTOM_XML));
    }
    if (stored && picture.ids.GetNumber(RID_PICTURE) != 0) {
        control->SetAttributeNs(Attribute::pict, Namespace::qv23, picture.ids.GetId(RID_PICTURE));
    }
    CloseAll({control, ext});
}

// --- relationships -----------------------------------------------------------------------------

void CObjectWriter::Relate(uint32_t number, const CPartName& target, RelationshipMode mode, RelationshipType type) {
    // Does nothing for a number that was not reserved, before a story has named its part, or when
    // the part already has this relationship. The last case allows the same object to be related
    // again without a duplicate.
    if (number == 0 || m_part == nullptr || m_part->HasRelationship(number)) return;
    // The number is fixed beforehand because the markup refers to it, so a relationship that
    // cannot be added under it ends in an error.
    if (m_part->AddRelationship(target, mode, type, number) == nullptr) err::ThrowError(err::ERR_GENERIC);
}

void CObjectWriter::RelatePicture(const PictureNode& picture) {
    Relate(picture.ids.GetNumber(RID_CUSTOM_XML), picture.customXmlPart, RelationshipMode::internal,
           RelationshipType::customXml);
    // A link target makes the relationship external, since the picture's file is then not in the
    // package.
    const RelationshipMode mode = picture.linkTarget.empty() ? RelationshipMode::internal : RelationshipMode::external;
    Relate(picture.ids.GetNumber(RID_PICTURE), picture.picturePart, mode, RelationshipType::image);
}

void CObjectWriter::RelateOle(const OleNode& ole) {
    Relate(ole.ids.GetNumber(RID_EMBEDDING), ole.embedding, RelationshipMode::internal, RelationshipType::oleObject);
    // A missing preview has number 0, which Relate passes over, so the storage can be related
    // without it.
    Relate(ole.ids.GetNumber(RID_PREVIEW), ole.preview, RelationshipMode::internal, RelationshipType::image);
}

namespace {

// A text box is the frame less its line; the import widened it by the smaller half of the line
// on the left and top.
VmlBox TextBoxOf(const FH_LONG_OBJECT_HEADER& header, uint32_t border) {
    // The whole line comes off the size and half of it moves the origin. For a width of 3000 and a
    // line of 15 the box is 2985 wide and starts 7 further in, as the half is rounded down. A line
    // wider than the frame leaves a size of 0.
    const int64_t halfBorder = int64_t{border} / 2;
    return {std::max<int64_t>(Scaled(header.width, header.scaleX) - border, 0),
            std::max<int64_t>(Scaled(header.height, header.scaleY) - border, 0), LeftOf(header) + halfBorder,
            TopOf(header) + halfBorder};
}

void AddWrapDistances(std::u16string& style, const FH_LONG_OBJECT_HEADER& header) {
    for (const WrapDistanceStyle& side : WRAP_DISTANCE_STYLES) {
        // A distance of 180 twips is written as "9pt". At 0, left and right give a plain "0",
        // which needs no unit, and top and bottom are left out.
        const int64_t distance = Distance(header.wrapDistance[side.side]);
        // In points: a reader takes a bare number for pixels.
        if (distance > 0 || side.always) AddStyle(style, side.property, distance > 0 ? PointLength(distance) : u"0");
    }
}

// What the shape's position is measured from, across and down.
void AddRelativeTo(std::u16string& style, vocab::VmlStyleValue horizontal, vocab::VmlStyleValue vertical) {
    AddStyle(style, vocab::VmlStyleProperty::mso_position_horizontal_relative, vocab::NameOf(horizontal));
    AddStyle(style, vocab::VmlStyleProperty::mso_position_vertical_relative, vocab::NameOf(vertical));
}

void WriteOpacity(CXmlNode& shape, uint16_t transparency) {
    // A transparency of 0 is fully opaque, so no fill element is needed.
    if (transparency == 0) return;
    CXmlNode* fill = shape.AddChildNs(Element::fill, Namespace::v);
    fill->SetOpacity(transparency);
    fill->Close();
}

// A floating object is held by w:pict; an inline one by w:object, with its size unscaled.
CXmlNode* StartOleHolder(CXmlNode& run, const FE_OBJECT& node) {
    if (node.anchored) return run.AddChildNs(Element::pict, Namespace::w);
    CXmlNode* holder = run.AddChildNs(Element::object, Namespace::w);
    // The original size keeps the record's unscaled value, while the shape's style carries the
    // scaled one. A width of 2000 at scale 50 gives 2000 here and 50pt in the style.
    SetW(*holder, Attribute::dxaOrig, std::max(int32_t{node.header.width}, 0));
    SetW(*holder, Attribute::dyaOrig, std::max(int32_t{node.header.height}, 0));
    return holder;
}

void WriteOleElement(CXmlNode& holder, const FE_OBJECT& node, const OleNode& ole, std::u16string_view name) {
    CXmlNode* object = holder.AddChildNs(Element::OLEObject, Namespace::o);
    object->SetAttribute(Attribute::Type, vocab::NameOf(vocab::VmlOleType::Embed));
    object->SetAttribute(Attribute::ProgID, ole.progId);
    // Must equal the id of the shape that shows the preview, because this is how VML joins an
    // object to its picture. WriteOleObject passes the same name to both.
    object->SetAttribute(Attribute::ShapeID, name);
    object->SetAttribute(Attribute::DrawAspect, vocab::NameOf(vocab::VmlOleDrawAspect::Content));
    object->SetAttribute(Attribute::ObjectID, Decimal(node.nameIndex));
    object->SetAttributeNs(Attribute::id, Namespace::r, ole.ids.GetId(RID_EMBEDDING));
    object->Close();
}

// The page's frame is not to be selected apart from the page.
void WriteSelectionLock(CXmlNode& shape) {
    CXmlNode* lock = shape.AddChildNs(Element::lock, Namespace::o);
    lock->SetAttributeNs(Attribute::ext, Namespace::v, u"edit");
    lock->SetAttribute(Attribute::selection, TRUE_VALUE);
    lock->Close();
}

void WriteTextBoxOutline(CXmlNode& shape) {
    AddLeaf(shape, Element::stroke, Namespace::v, {{Attribute::joinstyle, u"miter"}});
    CXmlNode* path = shape.AddChildNs(Element::path, Namespace::v);
    path->SetAttribute(Attribute::gradientshapeok, TRUE_VALUE);
    path->SetAttributeNs(Attribute::connecttype, Namespace::o, u"rect");
    path->Close();
}

// A floating box wraps as its frame does; an inline one is locked to its character.
void WriteTextBoxWrap(CXmlNode& shape, const FE_OBJECT& node) {
    const std::u16string_view wrap =
        node.anchored ? WrapTypeName(node.header.wrap) : vocab::NameOf(vocab::VmlWrapType::none);
    AddLeaf(shape, Element::wrap, Namespace::w10, {{Attribute::type, wrap}});
    if (!node.anchored) AddLeaf(shape, Element::anchorlock, Namespace::w10, {});
}

}  // namespace

// --- VML ---------------------------------------------------------------------------------------

uint32_t CObjectWriter::VmlOrder(const FE_OBJECT& node, VmlShape kind) {
    if (m_objects.HasZOrders()) {
        // Behind-text numbers are moved down by the offset in unsigned arithmetic. The result
        // wraps round, and VmlStyle reads it back as a signed value: 10 becomes -503316470. A
        // negative z-index puts the shape behind the text.
        return IsBehindText(node.header, true) ? node.zOrderNumber - NEGATIVE_ORDER_OFFSET : node.zOrderNumber;
    }
    // Without z-orders, text boxes and pictures count separately, and each call uses up a number,
    // so this must be called once for each shape.
    CObjectWriter& top = m_parent != nullptr ? *m_parent : *this;
    return kind == VmlShape::textBox ? top.m_textBoxOrder++ : top.m_drawingOrder++;
}

std::u16string CObjectWriter::VmlStyle(const FE_OBJECT& node, const VmlBox& box, VmlShape kind) {
    const FH_LONG_OBJECT_HEADER& header = node.header;
    // Taken for inline shapes too, although the z-index is written for floating ones alone. When
    // counters are in use, they therefore move with every VML shape.
    const uint32_t order = VmlOrder(node, kind);
    std::u16string style;
    AddStyle(style, vocab::VmlStyleProperty::width, PointLength(box.width));
    AddStyle(style, vocab::VmlStyleProperty::height, PointLength(box.height));
    if (node.anchored) {
        AddStyle(style, vocab::VmlStyleProperty::position, vocab::NameOf(vocab::VmlStyleValue::absolute));
        AddStyle(style, vocab::VmlStyleProperty::margin_left, PointLength(box.left));
        AddStyle(style, vocab::VmlStyleProperty::margin_top, PointLength(box.top));
        // The cast turns the wrapped number of a behind-text shape back into a negative one.
        AddStyle(style, vocab::VmlStyleProperty::z_index, Decimal(static_cast<int32_t>(order)));
        // The alignment stands beside the left margin here, not in its place as in a DrawingML
        // anchor.
        if (HasAlignment(header.flags)) {
            AddStyle(style, vocab::VmlStyleProperty::mso_position_horizontal, MakeAlignmentName(header.flags));
        }
        AddWrapDistances(style, header);
        if (node.pageFrame) AddRelativeTo(style, vocab::VmlStyleValue::page, vocab::VmlStyleValue::page);
    } else if (kind == VmlShape::textBox) {
        // An inline text box has no margins to place it; it is measured from its character and
        // line. An inline picture needs neither.
        AddRelativeTo(style, vocab::VmlStyleValue::char_, vocab::VmlStyleValue::line);
    }
    return style;
}

// Defines the type that preview shapes refer to by "#" and this id. It has to appear in the same
// part as those shapes, and the flag set at the end keeps the next object from defining it again.
void CObjectWriter::WriteVmlShapetype(CXmlNode& parent) {
    CXmlNode* type = parent.AddChildNs(Element::shapetype, Namespace::v);
    type->SetAttribute(Attribute::id, PICTURE_FRAME_TYPE);
    type->SetAttribute(Attribute::coordsize, u"21600,21600");
    type->SetAttributeNs(Attribute::spt, Namespace::o, u"75");
    type->SetAttributeNs(Attribute::preferrelative, Namespace::o, TRUE_VALUE);
    type->SetAttribute(Attribute::path, u"m@4@5l@4@11@9@11@9@5xe");
    type->SetAttribute(Attribute::filled, FALSE_VALUE);
    type->SetAttribute(Attribute::stroked, FALSE_VALUE);
    AddLeaf(*type, Element::stroke, Namespace::v, {{Attribute::joinstyle, u"miter"}});
    CXmlNode* formulas = type->AddChildNs(Element::formulas, Namespace::v);
    // The path's @4, @5, @9 and @11 count these formulas from 0, and formulas refer to one another
    // in the same way, so their order must not change.
    for (const std::u16string_view formula : PICTURE_FRAME_FORMULAS) {
        AddLeaf(*formulas, Element::f, Namespace::v, {{Attribute::eqn, formula}});
    }
    formulas->Close();
    CXmlNode* path = type->AddChildNs(Element::path, Namespace::v);
    path->SetAttributeNs(Attribute::extrusionok, Namespace::o, FALSE_VALUE);
    path->SetAttribute(Attribute::gradientshapeok, TRUE_VALUE);
    path->SetAttributeNs(Attribute::connecttype, Namespace::o, u"rect");
    path->Close();
    CXmlNode* lock = type->AddChildNs(Element::lock, Namespace::o);
    lock->SetAttributeNs(Attribute::ext, Namespace::v, u"edit");
    lock->SetAttribute(Attribute::aspectratio, TRUE_VALUE);
    CloseAll({lock, type});
    m_shapetypeWritten = true;
}

void CObjectWriter::WriteOleObject(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs) {
    const OleNode& ole = std::get<OleNode>(node.data);
    // Without a reserved storage number there is nothing to embed. The note is written instead,
    // and no relationship is made, not even for a preview.
    if (ole.ids.GetNumber(RID_EMBEDDING) == 0) return WriteOleFallbackText(paragraph, node, runs);
    RelateOle(ole);
    CXmlNode* run = StartObjectRun(paragraph, node, runs);
    CXmlNode* holder = StartOleHolder(*run, node);
    // The definition goes into the holder of the first embedded object of the part, ahead of the
    // shape that uses it.
    if (!m_shapetypeWritten) WriteVmlShapetype(*holder);
    const std::u16string_view name = m_objects.Names().At(node.nameIndex);
    WriteOlePreview(*holder, node, ole, name);
    WriteOleElement(*holder, node, ole, name);
    CloseAll({holder, run});
}

// The picture frame that shows the object's cached preview.
void CObjectWriter::WriteOlePreview(CXmlNode& holder, const FE_OBJECT& node, const OleNode& ole,
                                    std::u16string_view name) {
    const FH_LONG_OBJECT_HEADER& header = node.header;
    // Left and top count for a floating object alone; VmlStyle does not read them for an inline
    // one.
    const VmlBox box{Scaled(header.width, header.scaleX), Scaled(header.height, header.scaleY), LeftOf(header),
                     TopOf(header)};
    CXmlNode* shape = holder.AddChildNs(Element::shape, Namespace::v);
    shape->SetAttribute(Attribute::id, name);
    shape->SetAttribute(Attribute::type, PICTURE_FRAME_REFERENCE);
    shape->SetAttribute(Attribute::style, VmlStyle(node, box, VmlShape::picture));
    if (!node.anchored) {
        shape->SetAttributeNs(Attribute::ole, Namespace::o, u"");
        shape->SetAttributeNs(Attribute::allowoverlap, Namespace::o, FALSE_VALUE);
    }
    WriteOpacity(*shape, header.transparency);
    CXmlNode* image = shape->AddChildNs(Element::imagedata, Namespace::v);
    image->SetAttributeNs(Attribute::id, Namespace::r, ole.ids.GetId(RID_PREVIEW));
    image->SetAttributeNs(Attribute::title, Namespace::o, u"");
    image->Close();
    if (node.anchored) AddLeaf(*shape, Element::wrap, Namespace::w10, {{Attribute::type, WrapTypeName(header.wrap)}});
    shape->Close();
}

template <class Content>
void CObjectWriter::WriteTextBox(CXmlNode& paragraph, const FE_OBJECT& node, uint32_t border, uint32_t fill,
                                 IRunStarter* runs, Content&& content) {
    // The border narrows the box, so the content is told the width inside the line, not that of
    // the frame.
    const VmlBox box = TextBoxOf(node.header, border);
    CXmlNode* run = StartObjectRun(paragraph, node, runs);
    CXmlNode* pict = run->AddChildNs(Element::pict, Namespace::w);
    CXmlNode* shape = StartTextBoxShape(*pict, node, box, border, fill);
    CXmlNode* textBox = shape->AddChildNs(Element::textbox, Namespace::v);
    // The content is written while the v:textbox element is open, and this method closes it
    // afterwards; the callback must leave it open. It gets the box width in twips, cut to what
    // fits 32 bits.
    content(*textBox, static_cast<int32_t>(std::min<int64_t>(box.width, INT32_MAX)));
    textBox->Close();
    WriteTextBoxWrap(*shape, node);
    CloseAll({shape, pict, run});
}

CXmlNode* CObjectWriter::StartTextBoxShape(CXmlNode& pict, const FE_OBJECT& node, const VmlBox& box, uint32_t border,
                                           uint32_t fill) {
    // Returns the shape still open, so that the caller can add the text box and the wrapping
    // before closing it.
    CXmlNode* shape = pict.AddChildNs(Element::shape, Namespace::v);
    // The page frame takes a fixed id instead of a name from the pool.
    shape->SetAttribute(Attribute::id, node.pageFrame ? IGNORE_BOOKMARK_PREFIX : m_objects.Names().At(node.nameIndex));
    shape->SetAttribute(Attribute::coordsize, TEXT_BOX_COORDINATE_SIZE);
    shape->SetAttributeNs(Attribute::spt, Namespace::o, TEXT_BOX_SHAPE_TYPE);
    shape->SetAttribute(Attribute::path, TEXT_BOX_PATH);
    if (!HasNoFill(fill)) shape->SetAttribute(Attribute::fillcolor, u"#" + FormatColor(fill));
    if (border == 0) shape->SetAttribute(Attribute::stroked, FALSE_VALUE);
    // A bare stroke weight counts in EMU, so a border of 15 twips is written as 9525. A border of
    // 0 also switches the stroke off above.
    shape->SetAttribute(Attribute::strokeweight, Decimal(int64_t{border} * EMU_PER_TWIP));
    shape->SetAttribute(Attribute::style, VmlStyle(node, box, VmlShape::textBox));
    if (node.pageFrame) WriteSelectionLock(*shape);
    WriteOpacity(*shape, node.header.transparency);
    WriteTextBoxOutline(*shape);
    return shape;
}

// A grey box with a short note where an object's storage could not be carried.
void CObjectWriter::WriteOleFallbackText(CXmlNode& paragraph, const FE_OBJECT& node, IRunStarter* runs) {
    // Passes a border of 0, so the note fills the object's full size. Its one paragraph is written
    // directly and needs no story loop.
    WriteTextBox(paragraph, node, 0, FALLBACK_FILL, runs, [](CXmlNode& textBox, int32_t) {
        textBox.SetAttribute(Attribute::inset, u"5pt,5pt,5pt,5pt");
        CXmlNode* content = textBox.AddChildNs(Element::txbxContent, Namespace::w);
        CXmlNode* p = content->AddChildNs(Element::p, Namespace::w);
        CXmlNode* textRun = p->AddChildNs(Element::r, Namespace::w);
        CXmlNode* rPr = textRun->AddChildNs(Element::rPr, Namespace::w);
        AddValElement(*rPr, Element::sz, FALLBACK_TEXT_SIZE).Close();
        rPr->Close();
        CXmlNode* text = textRun->AddChildNs(Element::t, Namespace::w);
        text->SetText(OLE_FALLBACK_TEXT);
        CloseAll({text, textRun, p, content});
    });
}

// The frame's insets and its story, written by a story loop of its own whose object characters
// take the frame's objects.
void CObjectWriter::WriteFrame(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs, uint32_t fill) {
    FrameNode& frame = std::get<FrameNode>(node.data);
    const FH_DOC_DATA& data = frame.docData;
    WriteTextBox(paragraph, node, data.borderWidth, fill, runs, [&](CXmlNode& textBox, int32_t width) {
        std::u16string inset;
        // VML expects the insets in the order left, top, right, bottom, separated by commas.
        for (const uint16_t margin : {data.marginLeft, data.marginTop, data.marginRight, data.marginBottom}) {
            if (!inset.empty()) inset += u',';
            // The margins are stored unsigned but hold signed values: 65516 is read as -20 and
            // written as "-1pt".
            inset += PointLength(static_cast<int16_t>(margin));
        }
        textBox.SetAttribute(Attribute::inset, inset);
        CXmlNode* content = textBox.AddChildNs(Element::txbxContent, Namespace::w);
        WriteFrameStory(*content, node, width);
        content->Close();
    });
}

// A frame inside the frame gives up its box, not its text: its paragraphs follow the frame's own, as
// wide as the frame's text.
void CObjectWriter::WriteFrameStory(CXmlNode& content, FE_OBJECT& node, int32_t width) {
    // A frame's text cannot be written without a story writer, so its absence is an error rather
    // than an empty box.
    if (m_nestedStories == nullptr) err::ThrowError(err::ERR_GENERIC);
    FrameNode& frame = std::get<FrameNode>(node.data);
    const FH_DOC_DATA& data = frame.docData;
    CObjectWriter objects(*this, frame);
    // Each level takes its own margins off the width it is given. A box of 4000 with margins of
    // 100 leaves 3800 for its text; an inner frame with margins of 50 is then written 3700 wide.
    const int32_t textWidth = width - static_cast<int16_t>(data.marginLeft) - static_cast<int16_t>(data.marginRight);
    m_nestedStories->WriteNestedStory(content, frame.document, frame.nested.firstTextBlock, frame.nested.textBlockCount,
                                      frame.docDataRecord, textWidth, objects);
    // If an embedded object in the frame defined the picture shape type, that definition holds for
    // the rest of the part, so the outer writer must know of it.
    m_shapetypeWritten = m_shapetypeWritten || objects.m_shapetypeWritten;
    // The same method handles frames at any depth, so an inner frame's own inner frames follow
    // directly after its text and before the next one in the list.
    for (FE_OBJECT& inner : frame.innerFrames) WriteFrameStory(content, inner, textWidth);
}

}  // namespace flt::exp
