// Text frames: a text box's story, packaged into blocks of its own, written as a nested host
// document (the frame's blocks, its document data, no sections) into the record of its shape.
// An inline frame becomes a character of the story with a short-form record, any other frame a
// floating record of its block; the anchor fix-up has placed it before.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "core/string_pool.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/story/text_block.h"
#include "import/drawing/frames/frame_measure.h"
#include "import/drawing/placement/story_placement.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

struct TEXT_FRAME_CONTEXT {
    const CDocData& document;        // the style sheet, once the styles are converted
    const CStringPool& strings;      // the document's string list: list texts and faces
    const CStringPool& objectNames;  // the shapes' names, 1-based
    CFrameMeasurer& measurer;
};

class CTextFrameBuilder final : public ITextFrameBuilder {
public:
    explicit CTextFrameBuilder(const TEXT_FRAME_CONTEXT& context) noexcept : m_context(context) {}
    CTextFrameBuilder(const CTextFrameBuilder&) = delete;
    CTextFrameBuilder& operator=(const CTextFrameBuilder&) = delete;
    ~CTextFrameBuilder() = default;

    // The document data whose bookmarks move with the character of an inline frame: the main
    // document's while the main story is placed, a frame's while its content is, none for headers
    // and footers.
    CDocData* SetStoryBookmarks(CDocData* bookmarks) noexcept override {
        return std::exchange(m_storyBookmarks, bookmarks);
    }

    // Writes the frame of a shape with text content into `block` and lets the content go;
    // answers whether a floating record was written.
    bool BuildTextFrame(CFIShape& shape, CFTXTB& block) override;

    // The frame's own document data, holding the document's styles and strings; one the reading
    // made for the frame's bookmarks is completed.
    void CreateFrameDocData(CFIShape& shape) const override;

    // The short-form record of an inline frame at its anchor, `content` its nested document.
    void WriteInlineTextFrame(CFIShape& shape, CFTXTB& block, std::span<const uint8_t> content,
                              uint16_t blockName) const;

private:
    void TakeFrameLook(CFIShape& shape) const;
    bool WriteFloatingTextFrame(CFIShape& shape, CFTXTB& block, std::span<const uint8_t> content,
                                uint16_t blockName) const;

    TEXT_FRAME_CONTEXT m_context;
    CDocData* m_storyBookmarks = nullptr;
};

// Placed in the text as a character: a top-level inline root or a shape placed inline.
bool IsInlineTextFrame(const CFIShape& shape);

}  // namespace flt::imp
