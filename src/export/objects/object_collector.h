// The object collection of an export: before any story is written, every object record of the
// headers, footers and body becomes a node (object_node.h), and the parts the objects need
// (pictures, OLE previews and storages, chart and barcode data) are added to the package with
// their relationship numbers reserved. A story part relates them only when it shows the object.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/string_pool.h"
#include "export/export_package.h"
#include "export/objects/object_node.h"
#include "hostdoc/reader/embedded_object_item.h"
#include "hostdoc/reader/export_settings.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

// Where a story sits: its row, and for a header or footer its section and kind.
struct StoryPlace {
    StoryRow row = StoryRow::body;
    uint32_t section = 0;
    int32_t kind = -1;
    bool nested = false;  // the story of a text frame, whose own frames give only their text
};

class CObjectCollector {
public:
    explicit CObjectCollector(CExportPackage& package) : m_package(package) {}

    // Collects the objects of the `blocks` text blocks that lie back to back from `first` on.
    // Stories are collected in the order they are written: headers and footers by section and
    // kind, then the body.
    void CollectStory(std::span<const uint8_t> bytes, size_t first, uint32_t blocks, const StoryPlace& place);
    // The frame of the whole page: the first document-level frame record that has a story,
    // held to the page of the first section.
    void CollectPageFrame(std::span<const uint8_t> document, const FH_RESULT_HEADER& header, const PageBox& page);
    FE_OBJECT* PageFrame() { return m_pageFrame ? &*m_pageFrame : nullptr; }
    void ForgetPageFrame() { m_pageFrame.reset(); }

    // The z-order numbers of the floating objects, once every story is collected.
    void AssignOrderValues();

    // The objects of a row placed in the text (short-form records) and those anchored to it
    // (long-form records).
    ObjectList& InlineObjects(StoryRow row) { return m_rows[static_cast<size_t>(row)].inlined; }
    ObjectList& AnchoredObjects(StoryRow row) { return m_rows[static_cast<size_t>(row)].anchored; }
    // True when some floating object carries a z-order of its own.
    bool HasZOrders() const { return m_hasZOrders; }

    // The unique names of all objects and shapes of the export, and the counter of made names.
    CStringPool& Names() { return m_names; }
    uint32_t& NameCounter() { return m_nameCounter; }

private:
    struct Rows {
        ObjectList inlined;
        ObjectList anchored;
    };

    enum class RecordForm : uint8_t { shortForm, longForm };
    void PrepareObject(const CTextBlockView& block, const StoryPlace& place, RecordForm form, ObjectList& list);
    void AddNode(FE_OBJECT node, std::span<const uint8_t> payload, bool nested, ObjectList& list);
    void CompleteFrame(FE_OBJECT& node, std::span<const uint8_t> payload);
    // The frame's story and its objects; false when its first text block is not in the payload.
    bool LocateFrameStory(FrameNode& frame, std::span<const uint8_t> payload);
    // The document data behind the frame's story and objects; false, and zero insets, when
    // there is none or the object records are misplaced.
    bool LocateHostData(FrameNode& frame);
    void CollectFrameFloating(const CTextBlockView& block, FrameNode& frame);
    // A frame in a frame's story, kept for its text while it is not too deep.
    void KeepInnerFrame(FE_OBJECT node, std::span<const uint8_t> payload);
    void NameNode(FE_OBJECT& node, const CTextBlockView& block);
    void CompleteControl(FE_OBJECT& node, std::span<const uint8_t> payload);
    // A control whose data became a part names its preview after it.
    struct PartBase {
        std::u16string_view base;
        uint32_t number = 0;
    };
    void CompletePicture(FE_OBJECT& node, std::span<const uint8_t> part, std::optional<PartBase> base);
    void CompleteOle(FE_OBJECT& node, std::span<const uint8_t> payload);
    CPackagePart* AddPart(std::u16string_view name, vocab::ContentType type);

    CExportPackage& m_package;
    std::array<Rows, STORY_ROWS> m_rows;
    CStringPool m_names;
    uint32_t m_nameCounter = 0;
    uint32_t m_pictureCounter = 0;
    uint32_t m_oleCounter = 0;
    uint32_t m_customXmlCounter = 0;
    bool m_hasZOrders = false;
    ObjectList* m_innerFrames = nullptr;  // of the frame whose story is being collected
    int32_t m_frameDepth = 0;
    std::optional<FE_OBJECT> m_pageFrame;
};

// "/word/media/" + base + the number in four digits at least + "." + extension.
std::u16string NumberedPartName(std::u16string_view folder, std::u16string_view base, uint32_t number,
                                std::u16string_view extension);

}  // namespace flt::exp
