// CGraphicReader: the content of a DrawingML drawing (a:graphic). The graphic data's uri names a
// picture, a word-processing shape, a group or a canvas; each becomes a shape of the tree with its
// model, read by the drawing readers, and ends as a host picture, a stored drawing, a text frame,
// or children of its group. Top-level groups are dissolved into their children, nested groups are
// flattened into their parent (inside a canvas too), and pictures are lifted out of canvases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/xml/reader/sax_engine.h"
#include "core/xml/reader/subtree_recorder.h"
#include "import/drawing/color/color_reader.h"
#include "import/drawing/reader/fill_reader.h"
#include "import/drawing/reader/line_reader.h"
#include "import/drawing/reader/shape_frame_reader.h"
#include "import/drawing/reader/shape_properties_reader.h"
#include "import/drawing/reader/shape_style_reader.h"
#include "import/drawing/shapes/drawing_reader.h"
#include "import/drawing/shapes/picture_loader.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/drawing/shapes/vml_reader.h"
#include "import/theme/theme.h"

namespace flt::imp {

struct GRAPHIC_READER_CONTEXT {
    xml::CSaxEngine& xml;
    CShapeTree& shapes;
    CDrawingReader& drawings;  // reads cNvPr as it reads docPr
    CPictureLoader& pictures;
    const CTheme& theme;
    IOleEntryLookup* oleEntries = nullptr;  // none: pictures get no OLE entry
};

class CGraphicReader final : public IGraphicContent, private xml::IRecordingConsumer {
public:
    explicit CGraphicReader(const GRAPHIC_READER_CONTEXT& context);
    CGraphicReader(const CGraphicReader&) = delete;
    CGraphicReader& operator=(const CGraphicReader&) = delete;

    void SetOleEntries(IOleEntryLookup* entries) { m_oleEntries = entries; }

    // IGraphicContent: at a:graphic, with the root shape of wp:anchor or wp:inline current.
    void BeginGraphic() override;

private:
    enum class Content : uint8_t { none, picture, shape, group, canvas };
    // Whose host extension an extension list may carry.
    enum class ExtensionOwner : uint8_t { picture, drawing };

    // Dispatch.
    void OnGraphicChild();
    void OnPictureGraphicData();
    void OnShapeGraphicData();
    void OnGroupGraphicData();
    void OnCanvasGraphicData();
    static Content GraphicDataContent(std::u16string_view uri);

    // The shape of a content element; null when the element is skipped.
    CFIShape* BeginContentShape(bool topLevel, Content content);

    // Pictures.
    void BeginPicture(bool topLevel);
    void OnPictureChild();
    void OnPicNonVisualChild();
    void OnPictureNonVisualExtension();
    void ReadPictureLocks(ooxml::CPictureLocking& locks);
    void EndPicture();

    // Word-processing shapes.
    void BeginWordprocessingShape(bool topLevel);
    void OnShapeChild();
    void ReadShapeNonVisualProperties(ooxml::CWordprocessingShape& model);
    void OnShapeLocksChild();
    void OnConnectorPropertiesChild();
    void BeginTextbox();
    void OnTextboxChild();
    // Walks the recorded content for a run that holds more than its properties.
    void OnTextboxContentDescendant();
    void OnTextboxRunChild();
    void TakeRecording(std::u16string_view xml) override;
    void EndWordprocessingShape();
    static void TakeGroupFill(const CFIShape& shape, ooxml::CFillProperties& fill);
    void ReduceShapeForHost(CFIShape& shape, ooxml::CFillProperties& fill, ooxml::CLineProperties* line) const;
    static void FitEmptyFrameToText(CFIShape& shape);

    // Groups.
    void BeginWordprocessingGroup(bool topLevel);
    void OnGroupChild();
    void OnGroupLocksChild();
    void EndWordprocessingGroup();
    void StoreFloatingGroupChildren(CFIShape& group);
    void DissolveInlineGroup(CFIShape& group);
    void FlattenNestedGroup(CFIShape& group);

    // Canvases.
    void BeginWordprocessingCanvas();
    void OnCanvasChild();
    void OnCanvasBackgroundChild();
    void OnCanvasWholeChild();
    void EndWordprocessingCanvas();
    void PlaceLiftedChildren(CFIShape& canvas, const SHAPE_RECT& area,
                             const std::vector<std::shared_ptr<CFIShape>>& lifted);

    // Children that groups and canvases share; false for any other element.
    bool BeginNestedContent();
    // Stores a shape child's XML (kind drawing); true when the child can stand as an object.
    bool PrepareStoredChild(CFIShape& child);
    // Queues an object placed inline (its character) or a text frame after the last character.
    void QueueInlineChild(const std::shared_ptr<CFIShape>& child, size_t& lastCharacter);

    // Extension lists.
    void OnExtensionListStart(ExtensionOwner owner);
    void OnExtensionChild();
    void OnExtensionContent();
    void OnExtensionListEnd();
    bool IsExtensionList() const;

    // Ends the content element: the parent becomes current, whatever the outcome.
    void RestoreParent(CFIShape* parent);
    void Discard(CFIShape& shape, CFIShape* parent);
    bool FitsStory(CFIShape& shape) const;

    template <auto Handler>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this));
    }
    template <auto Handler, auto End>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this), xml::MakeHandler<End>(this));
    }

    xml::CSaxEngine& m_xml;
    CShapeTree& m_shapes;
    CDrawingReader& m_drawings;
    CPictureLoader& m_pictures;
    const CTheme& m_theme;
    IOleEntryLookup* m_oleEntries;

    CColorReader m_colors;
    CFillReader m_fills;
    CLineReader m_lines;
    CShapePropertiesReader m_shapeProperties;
    CShapeStyleReader m_styles;
    CShapeFrameReader m_frames;

    CFIShape* m_recordTarget = nullptr;  // whose text-box content is being recorded

    // Open extension lists: the depth of the outermost and how many are open.
    std::optional<size_t> m_extensionDepth;
    uint32_t m_openExtensionLists = 0;
    ExtensionOwner m_extensionOwner = ExtensionOwner::picture;
};

}  // namespace flt::imp
