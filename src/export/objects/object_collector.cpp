#include "export/objects/object_collector.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/metafile/bitmap_metafile.h"
#include "core/metafile/metafile.h"
#include "core/text/ascii.h"
#include "core/text/bookmark_names.h"
#include "core/values/integers.h"
#include "core/values/narrow.h"
#include "export/objects/picture_part.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "platform/ole.h"

namespace flt::exp {

using vocab::ContentType;

namespace {

constexpr std::u16string_view MEDIA_FOLDER = u"/word/media/";
constexpr std::u16string_view EMBEDDINGS_FOLDER = u"/word/embeddings/";
constexpr std::u16string_view CUSTOM_XML_FOLDER = u"/customXML/";
constexpr std::u16string_view PICTURE_BASE = u"image";
constexpr std::u16string_view OLE_PREVIEW_BASE = u"OLEImage";
constexpr std::u16string_view OLE_STORAGE_BASE = u"OLEObject";
constexpr std::u16string_view WMF_EXTENSION = u"wmf";
constexpr std::u16string_view STORAGE_EXTENSION = u"bin";
constexpr std::u16string_view XML_EXTENSION = u"xml";
constexpr size_t PART_NUMBER_DIGITS = 4;
// Frames nested deeper in frames' stories are left out: the recursion over them stays bounded.
constexpr int32_t MAX_FRAME_DEPTH = 64;

// Twips to the hundredths of a millimetre of a placeholder metafile.
constexpr int64_t HUNDREDTHS_MM_PER_INCH = 254;
constexpr int64_t TWIPS_PER_INCH_TENTH = 144;

// z-order numbers: each range counts in steps of 1024 from its own start.
constexpr uint32_t MAIN_ORDER_BASE = 0x0F0003FF;
constexpr uint32_t HEADER_ORDER_BASE = 0x0F000400;
constexpr uint32_t ORDER_STEP = 1024;

ControlKind ControlOf(uint16_t kind) {
    switch (kind) {
    case OBJECT_BARCODE: return ControlKind::barcode;
    case OBJECT_CHART: return ControlKind::chart;
    case OBJECT_DRAWING: return ControlKind::drawing;
    default: return ControlKind::none;
    }
}

std::u16string_view ControlBaseName(ControlKind kind) {
    switch (kind) {
    case ControlKind::barcode: return u"barcode";
    case ControlKind::chart: return u"chart";
    case ControlKind::drawing: return u"drawing";
    default: return u"NetControl";
    }
}

int16_t PlaceholderSide(int32_t twips) {
    const int64_t side = MulDiv64(std::max(twips, 0), HUNDREDTHS_MM_PER_INCH, TWIPS_PER_INCH_TENTH);
    return NarrowClamped<int16_t>(side);
}

CByteBuffer BufferOf(std::span<const uint8_t> bytes) {
    CByteBuffer buffer;
    uint8_t* data = buffer.Resize(static_cast<uint32_t>(bytes.size()), RESIZE_PLAIN);
    std::copy(bytes.begin(), bytes.end(), data);
    return buffer;
}

CByteBuffer FramedPlaceholder(const FH_LONG_OBJECT_HEADER& header) {
    return BufferOf(MakeFramedPlaceholderWmf(PlaceholderSide(header.width), PlaceholderSide(header.height)));
}

// A metafile drawing the bitmap the object's storage caches for its content; none when there is
// none or it does not hold together inside its own block.
std::optional<std::vector<uint8_t>> OleObjectToMetafile(std::span<const uint8_t> storage) {
    const std::optional<std::vector<uint8_t>> packed = platform::LoadOleBitmap(storage);
    if (!packed) return std::nullopt;
    const std::optional<DibImage> image = ReadPackedDib(*packed);
    if (!image) return std::nullopt;
    return BitmapMetafile(*image);
}

// The metafile an object's storage caches for its content, else one drawn from the bitmap it
// caches, else the framed placeholder.
CByteBuffer OlePreviewOf(std::span<const uint8_t> storage, const FH_LONG_OBJECT_HEADER& header) {
    const std::optional<platform::OlePreview> cached = platform::LoadOlePreview(storage);
    if (cached && !cached->metafile.empty() && cached->metafile.size() <= UINT32_MAX) return BufferOf(cached->metafile);
    const std::optional<std::vector<uint8_t>> drawn = OleObjectToMetafile(storage);
    if (drawn && !drawn->empty() && drawn->size() <= UINT32_MAX) return BufferOf(*drawn);
    return FramedPlaceholder(header);
}

}  // namespace

std::u16string NumberedPartName(std::u16string_view folder, std::u16string_view base, uint32_t number,
                                std::u16string_view extension) {
    std::u16string name(folder);
    name += base;
    AppendDecimal(name, number, PART_NUMBER_DIGITS);
    name += u'.';
    name += extension;
    return name;
}

void CObjectCollector::CollectStory(std::span<const uint8_t> bytes, size_t first, uint32_t blocks,
                                    const StoryPlace& place) {
    CTextBlockCursor cursor;
    cursor.Start(bytes, first, blocks, StringListLoad::load);
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& block = cursor.Current();
        if (block.Counts().shortObjectCount != 0) {
            PrepareObject(block, place, RecordForm::shortForm, InlineObjects(place.row));
        }
        if (block.Has(SECTION_LONG_OBJECTS)) {
            PrepareObject(block, place, RecordForm::longForm, AnchoredObjects(place.row));
        }
    }
}

void CObjectCollector::PrepareObject(const CTextBlockView& block, const StoryPlace& place, RecordForm form,
                                     ObjectList& list) {
    const bool anchored = form == RecordForm::longForm;
    const bool hasEntries = !anchored && block.Has(SECTION_OBJECT_NAMES);
    CHostRecordWalk<HostObjectRecord> records = anchored ? block.LongObjects() : block.ShortObjects();
    HostObjectRecord record;
    for (size_t index = 0; records.Next(record); ++index) {
        FE_OBJECT node;
        CHostReader header(record.header, err::ERR_BAD_HOST_DATA);
        if (anchored) {
            node.header = header.Read<FH_LONG_OBJECT_HEADER>();
            if (node.header.zOrder != 0) m_hasZOrders = true;
        } else {
            const FH_OBJECT_ENTRY entry = hasEntries ? block.ObjectEntry(index) : FH_OBJECT_ENTRY{};
            node.header = MakePictureObjectHeader(header.Read<FH_SHORT_OBJECT_HEADER>(), hasEntries ? &entry : nullptr);
        }
        node.anchored = anchored;
        node.section = place.section;
        node.storyKind = place.kind;
        node.block = block.EnclosingBytes().data() + block.Start();
        NameNode(node, block);
        AddNode(std::move(node), record.payload, place.nested, list);
    }
}

// Every object gets a name of its own; its place in the pool is its drawing id.
void CObjectCollector::NameNode(FE_OBJECT& node, const CTextBlockView& block) {
    const uint32_t index = node.header.name;
    const std::u16string_view name =
        index != 0 && index <= block.Strings().Count() ? block.Strings().At(index) : std::u16string_view{};
    node.nameIndex = MakeUniqueIdBookmarkName(name, m_names, m_nameCounter);
}

void CObjectCollector::AddNode(FE_OBJECT node, std::span<const uint8_t> payload, bool nested, ObjectList& list) {
    switch (node.header.kind) {
    case OBJECT_TEXT_FRAME:
        if (nested) {
            KeepInnerFrame(node, payload);  // its character here stays a placeholder
            break;
        }
        node.data = FrameNode{};
        CompleteFrame(node, payload);
        break;
    case OBJECT_PICTURE:
        node.data = PictureNode{};
        CompletePicture(node, payload, std::nullopt);
        break;
    case OBJECT_OLE:
        node.data = OleNode{};
        CompleteOle(node, payload);
        break;
    case OBJECT_CHART:
    case OBJECT_BARCODE:
    case OBJECT_DRAWING:
        node.data = PictureNode{};
        std::get<PictureNode>(node.data).control = ControlOf(node.header.kind);
        CompleteControl(node, payload);
        break;
    default: break;  // kept as a placeholder, so that later objects keep their characters
    }
    list.push_back(std::move(node));
}

// The blob header, the control's data, then the preview's picture part. A blob that does not
// fit its payload leaves the object to its placeholder picture.
void CObjectCollector::CompleteControl(FE_OBJECT& node, std::span<const uint8_t> payload) {
    PictureNode& picture = std::get<PictureNode>(node.data);
    if (payload.size() < sizeof(FH_BLOB_HEADER)) return CompletePicture(node, {}, std::nullopt);
    const auto blob = CHostReader(payload, err::ERR_BAD_HOST_DATA).Read<FH_BLOB_HEADER>();
    const uint64_t dataEnd = uint64_t{blob.headerSize} + blob.blobLength;
    if (blob.headerSize < sizeof(FH_BLOB_HEADER) || dataEnd > payload.size()) {
        return CompletePicture(node, {}, std::nullopt);
    }
    std::optional<PartBase> base;
    if (blob.blobLength != 0) {
        picture.hasBlob = true;
        picture.blobVersion = blob.mark;
        picture.blobData = payload.subspan(blob.headerSize, blob.blobLength);
        // A drawing's data is its stored shape, written into the story instead.
        if (picture.control != ControlKind::drawing) {
            base = PartBase{ControlBaseName(picture.control), ++m_customXmlCounter};
            const std::u16string name = NumberedPartName(CUSTOM_XML_FOLDER, base->base, base->number, XML_EXTENSION);
            CPackagePart* part = AddPart(name, ContentType::textXml);
            if (!part->SetRawData(picture.blobData)) err::ThrowError(err::ERR_GENERIC);
            picture.customXmlPart = part->Name();
            picture.ids.SetId(NextRelationshipNumber(), RID_CUSTOM_XML);
        }
    }
    CompletePicture(node, payload.subspan(static_cast<size_t>(dataEnd)), base);
}

void CObjectCollector::CompletePicture(FE_OBJECT& node, std::span<const uint8_t> part, std::optional<PartBase> base) {
    PictureNode& picture = std::get<PictureNode>(node.data);
    PictureSource source = ReadPicturePart(part);
    if (auto* linked = std::get_if<LinkedPicture>(&source)) {
        picture.linkTarget = std::move(linked->target);
        picture.picturePart = CPartName(picture.linkTarget, PartNameKind::externalFile);
        picture.ids.SetId(NextRelationshipNumber(), RID_PICTURE);
        return;
    }
    // A picture number is drawn only for a picture named as one.
    const PartBase name = base ? *base : PartBase{PICTURE_BASE, ++m_pictureCounter};
    CPackagePart* added = nullptr;
    if (const auto* embedded = std::get_if<EmbeddedPicture>(&source)) {
        added = AddPart(NumberedPartName(MEDIA_FOLDER, name.base, name.number, embedded->extension), embedded->type);
        if (!added->SetRawData(embedded->bytes)) err::ThrowError(err::ERR_GENERIC);
    } else {
        added = AddPart(NumberedPartName(MEDIA_FOLDER, name.base, name.number, WMF_EXTENSION), ContentType::imageXWmf);
        if (!added->SetRawBuffer(FramedPlaceholder(node.header))) err::ThrowError(err::ERR_GENERIC);
    }
    picture.picturePart = added->Name();
    picture.ids.SetId(NextRelationshipNumber(), RID_PICTURE);
}

// The storage goes into the package as the host holds it, with the preview it caches; a storage
// that will not open, or caches none, is shown by the framed placeholder. No class is ever
// activated to draw one.
void CObjectCollector::CompleteOle(FE_OBJECT& node, std::span<const uint8_t> payload) {
    OleNode& ole = std::get<OleNode>(node.data);
    const std::span<const uint8_t> storage = CheckEmbeddedObjectItem(payload);
    if (storage.empty()) return;  // the writer shows why the object is missing
    ole.progId = platform::OleClassName(storage).value_or(std::u16string());
    const uint32_t number = ++m_oleCounter;
    CPackagePart* preview =
        AddPart(NumberedPartName(MEDIA_FOLDER, OLE_PREVIEW_BASE, number, WMF_EXTENSION), ContentType::imageXWmf);
    if (!preview->SetRawBuffer(OlePreviewOf(storage, node.header))) err::ThrowError(err::ERR_GENERIC);
    ole.preview = preview->Name();
    ole.ids.SetId(NextRelationshipNumber(), RID_PREVIEW);
    CPackagePart* embedding = AddPart(NumberedPartName(EMBEDDINGS_FOLDER, OLE_STORAGE_BASE, number, STORAGE_EXTENSION),
                                      ContentType::oleObject);
    if (!embedding->SetRawData(storage)) err::ThrowError(err::ERR_GENERIC);
    ole.embedding = embedding->Name();
    ole.ids.SetId(NextRelationshipNumber(), RID_EMBEDDING);
}

// The frame's story and its objects; the document data behind them gives insets, fill and
// border. A frame whose nested document does not hold together fails the export.
void CObjectCollector::CompleteFrame(FE_OBJECT& node, std::span<const uint8_t> payload) {
    FrameNode& frame = std::get<FrameNode>(node.data);
    if (!LocateFrameStory(frame, payload) || !LocateHostData(frame)) err::ThrowError(err::ERR_GENERIC);
}

namespace {

// A nested document is read only in the version the host writes its own documents in.
void CheckNestedVersion(const FH_RESULT_HEADER& nested) {
    if (nested.version > HOST_INTERFACE_VERSION) err::ThrowError(err::ERR_INTERFACE_VERSION);
    if (nested.version < HOST_INTERFACE_VERSION) err::ThrowError(err::ERR_BAD_PARAMETER);
}

bool Inside(std::span<const uint8_t> document, uint32_t offset) {
    return offset >= sizeof(FH_RESULT_HEADER) && offset < document.size();
}

}  // namespace

// An inner frame that is empty or does not hold together is left out, as all inner frames once were,
// rather than failing the export.
void CObjectCollector::KeepInnerFrame(FE_OBJECT node, std::span<const uint8_t> payload) {
    if (m_innerFrames == nullptr || m_frameDepth >= MAX_FRAME_DEPTH || payload.size() <= sizeof(FH_RESULT_HEADER) ||
        CHostReader(payload, err::ERR_GENERIC).Read<FH_RESULT_HEADER>().version != HOST_INTERFACE_VERSION) {
        return;
    }
    FrameNode& frame = node.data.emplace<FrameNode>();
    if (!LocateFrameStory(frame, payload) || !LocateHostData(frame)) return;
    m_innerFrames->push_back(std::move(node));
}

bool CObjectCollector::LocateFrameStory(FrameNode& frame, std::span<const uint8_t> payload) {
    if (payload.size() <= sizeof(FH_RESULT_HEADER)) return false;
    frame.document = payload;
    frame.nested = CHostReader(payload, err::ERR_GENERIC).Read<FH_RESULT_HEADER>();
    const FH_RESULT_HEADER& nested = frame.nested;
    CheckNestedVersion(nested);
    if (nested.textBlockCount == 0 || !Inside(payload, nested.firstTextBlock)) return false;
    CTextBlockCursor cursor;
    cursor.Start(payload, nested.firstTextBlock, nested.textBlockCount, StringListLoad::load);
    const StoryPlace place{StoryRow::body, 0, -1, true};
    ObjectList* const outerFrames = std::exchange(m_innerFrames, &frame.innerFrames);
    ++m_frameDepth;
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& block = cursor.Current();
        if (block.Counts().shortObjectCount != 0) PrepareObject(block, place, RecordForm::shortForm, frame.children);
        if (block.Has(SECTION_LONG_OBJECTS)) CollectFrameFloating(block, frame);
    }
    --m_frameDepth;
    m_innerFrames = outerFrames;
    return true;
}

// A floating object of a frame's story stands in the frame's line, a floating frame gives its text.
void CObjectCollector::CollectFrameFloating(const CTextBlockView& block, FrameNode& frame) {
    CHostRecordWalk<HostObjectRecord> records = block.LongObjects();
    HostObjectRecord record;
    while (records.Next(record)) {
        FE_OBJECT node;
        node.header = CHostReader(record.header, err::ERR_BAD_HOST_DATA).Read<FH_LONG_OBJECT_HEADER>();
        node.block = block.EnclosingBytes().data() + block.Start();
        if (node.header.kind == OBJECT_TEXT_FRAME) {
            KeepInnerFrame(std::move(node), record.payload);
            continue;
        }
        NameNode(node, block);
        AddNode(std::move(node), record.payload, true, frame.floating);
    }
}

bool CObjectCollector::LocateHostData(FrameNode& frame) {
    frame.docData = FH_DOC_DATA{};
    frame.docDataRecord = {};
    const FH_RESULT_HEADER& nested = frame.nested;
    if (nested.objectRecordCount != 0 &&
        (!Inside(frame.document, nested.firstObjectRecord) || nested.firstObjectRecord <= nested.firstTextBlock)) {
        return false;
    }
    const DocumentTail tail = LocateDocumentTail(frame.document, frame.nested);
    const std::span<const uint8_t> docData = frame.document.subspan(tail.docData, tail.docDataSize);
    if (tail.docDataSize < sizeof(FH_DOC_DATA) || !IsValidDocDataBlock(docData)) return false;
    frame.docData = CHostReader(docData, err::ERR_GENERIC).Read<FH_DOC_DATA>();
    frame.docDataRecord = docData;
    return true;
}

namespace {

constexpr int32_t PAGE_FRAME_TOP = 567;         // where a frame that starts below the page goes
constexpr int32_t NO_ZORDER_FRAME = INT32_MAX;  // sorts after the body's positive z-orders

// Each compared as an unsigned number, so a negative value counts as too large.
void HoldToPage(FH_LONG_OBJECT_HEADER& header, const PageBox& page) {
    const auto beyond = [](int32_t value, int64_t limit) {
        return static_cast<uint32_t>(value) >= static_cast<uint64_t>(std::max<int64_t>(limit, 0));
    };
    if (beyond(header.y, page.height)) header.y = PAGE_FRAME_TOP;
    if (beyond(header.x, page.width)) header.x = page.marginLeft;
    const int64_t textWidth = int64_t{page.width} - page.marginLeft - page.marginRight;
    const int64_t textHeight = int64_t{page.height} - page.marginTop - page.marginBottom;
    if (static_cast<uint32_t>(header.width) > std::max<int64_t>(textWidth, 0)) {
        header.width = NarrowClamped<int32_t>(std::max<int64_t>(textWidth, 0));
    }
    if (static_cast<uint32_t>(header.height) > std::max<int64_t>(textHeight, 0)) {
        header.height = NarrowClamped<int32_t>(std::max<int64_t>(textHeight, 0));
    }
}

}  // namespace

void CObjectCollector::CollectPageFrame(std::span<const uint8_t> document, const FH_RESULT_HEADER& header,
                                        const PageBox& page) {
    constexpr uint32_t SMALLEST_FRAME_PAYLOAD = sizeof(FH_RESULT_HEADER);
    if (header.objectRecordCount == 0) return;
    CHostReader cursor(document, err::ERR_BAD_HOST_DATA);
    cursor.Seek(header.firstObjectRecord);
    for (uint16_t i = 0; i < header.objectRecordCount; ++i) {
        const ObjectRecordSpan record = ReadObjectRecord(cursor, DOCUMENT_OBJECT_FORM);
        if (record.kind != OBJECT_PAGE_FRAME || record.length <= SMALLEST_FRAME_PAYLOAD) continue;
        const std::span<const uint8_t> payload = document.subspan(record.payload, record.length);
        if (CHostReader(payload, err::ERR_BAD_HOST_DATA).Read<FH_RESULT_HEADER>().textBlockCount == 0) continue;
        FE_OBJECT root;
        root.header = MakeObjectHeader(document.subspan(record.start, record.payload + record.length - record.start));
        if (root.header.zOrder != 0) {
            m_hasZOrders = true;
        } else {
            root.header.zOrder = NO_ZORDER_FRAME;
        }
        HoldToPage(root.header, page);
        root.anchored = true;
        root.pageFrame = true;
        root.data = FrameNode{};
        FrameNode& frame = std::get<FrameNode>(root.data);
        // A frame whose story cannot be found fails the export, as its first text block is
        // misplaced; one without document data is still written with its text, only without
        // the border and insets that data would give.
        if (!LocateFrameStory(frame, payload)) err::ThrowError(err::ERR_BAD_PARAMETER);
        if (LocateHostData(frame) && frame.docData.borderWidth != 0) {
            const int32_t border = frame.docData.borderWidth;
            // With the smaller half the text box writer adds, the frame moves in by its whole border.
            root.header.x = AddClamped(root.header.x, (border + 1) / 2);
            root.header.y = AddClamped(root.header.y, (border + 1) / 2);
            root.header.width -= (border + 1) / 2;
            root.header.height -= (border + 1) / 2;
        }
        m_pageFrame = std::move(root);
        return;
    }
}

CPackagePart* CObjectCollector::AddPart(std::u16string_view name, ContentType type) {
    CPackagePart* part = m_package.AddDataPart(name, type);
    if (part == nullptr) err::ThrowError(err::ERR_GENERIC);
    return part;
}

namespace {

using OrderItems = std::vector<FE_OBJECT*>;

// Positive z-orders first, then negative ones, each ascending; equal ones keep their order.
void SortByZOrder(OrderItems::iterator first, OrderItems::iterator last) {
    const auto positive =
        std::stable_partition(first, last, [](const FE_OBJECT* node) { return node->header.zOrder > 0; });
    const auto byOrder = [](const FE_OBJECT* a, const FE_OBJECT* b) { return a->header.zOrder < b->header.zOrder; };
    std::stable_sort(first, positive, byOrder);
    std::stable_sort(positive, last, byOrder);
}

void Number(const OrderItems& items, uint32_t base) {
    uint32_t step = 0;
    for (FE_OBJECT* node : items) {
        if (node->header.zOrder == 0) continue;
        node->zOrderNumber = base + ORDER_STEP * step++;
    }
}

OrderItems ItemsOf(ObjectList& list) {
    OrderItems items;
    items.reserve(list.size());
    for (FE_OBJECT& node : list) items.push_back(&node);
    return items;
}

bool IsZero(const FE_OBJECT* node) { return node->header.zOrder == 0; }

}  // namespace

// Objects without a z-order of their own are not numbered; the writers count them instead.
void CObjectCollector::AssignOrderValues() {
    if (!m_hasZOrders) return;
    OrderItems main = ItemsOf(AnchoredObjects(StoryRow::body));
    if (m_pageFrame) main.push_back(&*m_pageFrame);
    const auto mainRest = std::stable_partition(main.begin(), main.end(), IsZero);
    SortByZOrder(mainRest, main.end());
    Number(main, MAIN_ORDER_BASE);

    OrderItems headers = ItemsOf(AnchoredObjects(StoryRow::headersFooters));
    auto story = std::stable_partition(headers.begin(), headers.end(), IsZero);
    while (story != headers.end()) {
        const auto sameStory = [first = *story](const FE_OBJECT* node) {
            return node->section == first->section && node->storyKind == first->storyKind;
        };
        const auto storyEnd = std::find_if_not(story, headers.end(), sameStory);
        SortByZOrder(story, storyEnd);
        story = storyEnd;
    }
    Number(headers, HEADER_ORDER_BASE);
}

}  // namespace flt::exp
