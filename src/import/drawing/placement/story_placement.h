// Floating objects placed into the packaged blocks of their story once the story is complete:
// the objects are renumbered into the host's z-order, each anchor moves to the start of its
// paragraph, the anchoring codes become host positions, and each object's long-form record is
// inserted into the block of its anchor.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/string_pool.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/story/text_block.h"
#include "import/drawing/objects/inline_objects.h"
#include "import/drawing/placement/object_position.h"
#include "import/drawing/shapes/import_shape.h"
#include "import/sections/section_list.h"

namespace flt::imp {

// Builds the record of a text frame (a shape with text content) into its block; true when one
// was written. Until one is given, text frames are left unplaced.
class ITextFrameBuilder {
public:
    virtual bool BuildTextFrame(CFIShape& shape, CFTXTB& block) = 0;
    // The frame's own document data, made or completed before its content is placed.
    virtual void CreateFrameDocData(CFIShape& shape) const = 0;
    // The document data whose bookmarks move when an inline frame's character is inserted into
    // the story being placed (none: no bookmarks move); answers the one set before.
    virtual CDocData* SetStoryBookmarks(CDocData* bookmarks) noexcept = 0;

protected:
    ~ITextFrameBuilder() = default;
};

struct STORY_PLACEMENT_CONTEXT {
    const CSectionList& sections;  // the page geometry of each shape's section
    const CStringPool& names;      // the pool shapes and records index
    CObjectRecordWriter& writer;
    std::span<const std::shared_ptr<CFObj>> pending;  // the queued records shapes index
    ITextFrameBuilder* frames = nullptr;
    IOleObjectImport* ole = nullptr;  // none: OLE entries stay pictures
};

PAGE_GEOMETRY SectionGeometry(const CSectionList& sections, int32_t section);

class CStoryPlacement {
public:
    explicit CStoryPlacement(const STORY_PLACEMENT_CONTEXT& context) : m_context(context) {}

    // Orders the objects of all blocks and converts each block's shapes; answers the blocks'
    // total size afterwards.
    uint64_t ConvertStoryObjects(TextBlockList& blocks);
    void ConvertStoryShapes(CFTXTB& block);
    // Gives every descendant its position from the group's and writes the records of those
    // with an object; answers how many were written.
    size_t ConvertGroupShapes(CFIShape& group, CFTXTB& block);
    // Moves each shape's anchor to its paragraph's start and gives it its host position.
    void FixObjectAnchors(CFTXTB& block);

private:
    bool WriteObject(CFIShape& shape, CFTXTB& block);
    bool WriteTextFrame(CFIShape& shape, CFTXTB& block);

    STORY_PLACEMENT_CONTEXT m_context;
    int32_t m_frameDepth = 0;  // text frames whose content is being placed
};

// The bounding box of a group's descendants in the group's frame coordinates.
SHAPE_RECT GroupChildrenBox(const CFIShape& group);

// A stroked text frame grows by half its line's width on every side: the host draws the line
// inside the frame it is given.
void EnlargeByHalfLine(CFIShape& shape);

// Enlarges the group's stroked text frames and answers the box of its descendants. Unless the
// text does not wrap round the group, the descendants lose their wrap distances and the first
// one with text or an object takes the group's wrap, with distances that keep the group's own
// round the whole box.
SHAPE_RECT PlaceGroupChildren(CFIShape& group);

}  // namespace flt::imp
