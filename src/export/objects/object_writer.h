// The writers of collected objects: pictures, charts, barcodes and drawings as DrawingML, OLE
// objects as VML with their storage. The story loop hands over each object character and, at
// each paragraph, the floating objects of its block that are due; the writer takes the next
// node of the story's list and relates the node's parts to the story's part.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/package/package_writer.h"
#include "core/xml/writer/xml_node.h"
#include "export/fields/field_writer.h"
#include "export/objects/object_collector.h"
#include "export/objects/stored_shape.h"

namespace flt::exp {

// Stacking orders counted in writing order when the records carry none.
inline constexpr uint32_t FIRST_DRAWING_ORDER = 1000000;

// Where a drawing goes and how large it is, in EMU.
struct DrawingFrame {
    int64_t x = 0;
    int64_t y = 0;
    int64_t cx = 0;
    int64_t cy = 0;
};

// A VML shape's size and place, in twips.
struct VmlBox {
    int64_t width = 0;
    int64_t height = 0;
    int64_t left = 0;
    int64_t top = 0;
};

class CObjectWriter;

// What writes the story of a text frame into its text box: the story loop, anew for each frame.
class INestedStoryWriter {
public:
    // `docData` is the frame's document-data record (empty when it has none).
    virtual void WriteNestedStory(CXmlNode& container, std::span<const uint8_t> document, size_t firstBlock,
                                  uint32_t blocks, std::span<const uint8_t> docData, int32_t textWidth,
                                  CObjectWriter& objects) = 0;

protected:
    ~INestedStoryWriter() = default;
};

class CObjectWriter {
public:
    explicit CObjectWriter(CObjectCollector& objects) : m_objects(objects) {}
    // The writer of a frame's story: its object characters take the frame's objects.
    CObjectWriter(CObjectWriter& parent, FrameNode& frame);

    void SetNestedStories(INestedStoryWriter* stories) { m_nestedStories = stories; }

    // The part whose story is written next, and its row.
    void StartStory(CPackagePart& part, StoryRow row);
    // The floating objects of a text block are due at its paragraphs.
    void StartBlock(const uint8_t* block);

    // The next inline object, for an object character; false when the list is exhausted.
    bool WriteInline(CXmlNode& paragraph, IRunStarter& runs);
    // The frame of the whole page, once, into the body's first paragraph; its fill is the
    // document's page colour.
    void SetPageColor(std::optional<uint32_t> color) { m_pageColor = color; }
    void WriteFrameTextBox(CXmlNode& paragraph);
    // Passes over the next inline object, for a character whose field result is not written.
    void SkipObject();
    // The floating objects of the current block anchored at or before `paragraphEnd`, or all
    // that are left at the block's last paragraph.
    void WriteAnchored(CXmlNode& paragraph, uint32_t paragraphEnd, bool lastOfBlock);

private:
    void Write(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs);
    void WriteDrawing(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs);
    void WriteAnchorFrame(CXmlNode& frame, const FE_OBJECT& node, const DrawingFrame& place, bool hidden);
    void WritePlacement(CXmlNode& drawing, const FE_OBJECT& node, const PictureNode& picture, const DrawingFrame& place,
                        CStoredShape* stored);
    void WritePicture(CXmlNode& graphic, const FE_OBJECT& node, const PictureNode& picture, int64_t cx, int64_t cy);
    void WriteHostExtension(CXmlNode& parent, const PictureNode& picture);
    static void WriteHostExtensionEntry(CXmlNode& list, const PictureNode& picture, std::u16string_view uri);
    void WriteOleObject(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs);
    void WriteOlePreview(CXmlNode& holder, const FE_OBJECT& node, const OleNode& ole, std::u16string_view name);
    void WriteOleFallbackText(CXmlNode& paragraph, const FE_OBJECT& node, IRunStarter* runs);
    void WriteFrame(CXmlNode& paragraph, FE_OBJECT& node, IRunStarter* runs, uint32_t fill);
    // The frame's story into `content`, then the stories of the frames inside it.
    void WriteFrameStory(CXmlNode& content, FE_OBJECT& node, int32_t width);
    // A VML text box of the node's frame; `content` fills its v:textbox.
    template <class Content>
    void WriteTextBox(CXmlNode& paragraph, const FE_OBJECT& node, uint32_t border, uint32_t fill, IRunStarter* runs,
                      Content&& content);
    CXmlNode* StartTextBoxShape(CXmlNode& pict, const FE_OBJECT& node, const VmlBox& box, uint32_t border,
                                uint32_t fill);
    ObjectList& InlineList();
    ObjectList& AnchoredList();
    void WriteVmlShapetype(CXmlNode& parent);
    // Pictures and text boxes count their z-order apart when no object carries its own.
    enum class VmlShape : uint8_t { picture, textBox };
    uint32_t VmlOrder(const FE_OBJECT& node, VmlShape kind);
    std::u16string VmlStyle(const FE_OBJECT& node, const VmlBox& box, VmlShape kind);
    void RelatePicture(const PictureNode& picture);
    void RelateOle(const OleNode& ole);
    void Relate(uint32_t number, const CPartName& target, RelationshipMode mode, vocab::RelationshipType type);
    CXmlNode* StartObjectRun(CXmlNode& paragraph, const FE_OBJECT& node, IRunStarter* runs);

    CObjectCollector& m_objects;
    CObjectWriter* m_parent = nullptr;
    ObjectList* m_frameObjects = nullptr;   // the inline objects of a frame's story
    ObjectList* m_frameFloating = nullptr;  // and its floating ones, written in its lines
    INestedStoryWriter* m_nestedStories = nullptr;
    CPackagePart* m_part = nullptr;
    StoryRow m_row = StoryRow::body;
    std::array<size_t, STORY_ROWS> m_inlineCursor{};
    std::array<size_t, STORY_ROWS> m_anchoredCursor{};
    // The floating objects of the current block, and which of them are written.
    size_t m_blockFirst = 0;
    std::vector<bool> m_blockWritten;
    bool m_shapetypeWritten = false;  // in the current part
    std::optional<uint32_t> m_pageColor;
    // Counted on the top writer only.
    uint32_t m_drawingOrder = FIRST_DRAWING_ORDER;
    uint32_t m_textBoxOrder = 1;
};

}  // namespace flt::exp
