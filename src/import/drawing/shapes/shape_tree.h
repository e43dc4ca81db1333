// CShapeTree: the shapes of the story being read. It creates each shape where its element starts,
// keeps the current one and its parent, finishes it where the element ends, and queues finished
// objects for their story: floating ones in the pending object list and the story's shape list,
// inline ones as object characters of the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/string_pool.h"
#include "hostdoc/objects/host_object.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// What the shapes need of the story that holds them.
class IShapeStory {
public:
    virtual size_t TextLength() const = 0;
    virtual bool IsTableOpen() const = 0;
    virtual ShapeStory Kind() const = 0;
    virtual int32_t HeaderFooterSlot() const = 0;
    virtual int32_t Section() const = 0;
    // Half the page height of the section being read, in twips: how far a header or footer
    // shape may reach.
    virtual int32_t HeaderFooterLimit() const = 0;
    // Appends the object character and closes it as a run; answers the story length after it.
    virtual size_t AppendObjectCharacter() = 0;
    // A hyperlink field around the next object character, unless a field is open already
    // (false then); closed after the character.
    virtual bool OpenObjectHyperlink(std::u16string_view target) = 0;
    virtual void CloseObjectHyperlink() = 0;
    // The story's shape list, converted when the story is placed.
    virtual void AddFloatingShape(std::shared_ptr<CFIShape> shape) = 0;

protected:
    ~IShapeStory() = default;
};

// Where an object placed inline as a character goes: the story's object list, whose records the
// text block carries.
class IInlineObjectPlacement {
public:
    virtual void AddInlineObject(std::shared_ptr<CFObj> record) = 0;

protected:
    ~IInlineObjectPlacement() = default;
};

struct SHAPE_TREE_CONTEXT {
    IShapeStory& story;
    CStringPool& names;  // the import's object names
    // Without it, objects that stand inline are left out: their character would have no record.
    IInlineObjectPlacement* placement = nullptr;
    bool writtenByThisFilter = false;  // the package's Application names this filter
};

class CShapeTree {
public:
    explicit CShapeTree(const SHAPE_TREE_CONTEXT& context);
    CShapeTree(const CShapeTree&) = delete;
    CShapeTree& operator=(const CShapeTree&) = delete;

    // Creates the shape of the element starting now, or, when a group or canvas starts inside an
    // inline DrawingML root that is neither, makes that root the group. Answers the current shape.
    CFIShape& CreateImportShape(const SHAPE_ORIGIN& origin);
    void SetCurrentShape(CFIShape* shape);
    void ClearCurrentShape() { SetCurrentShape(nullptr); }
    void DiscardShape(CFIShape& shape);
    void RenumberChildShapes(CFIShape& shape);
    // The end-of-shape fix-ups of the current shape.
    void FinishShapeFrame();
    // Scales a group's child space and its children's frames, x by the first pair, y by the second.
    void ScaleGroupChildren(CFIShape& group, std::array<int32_t, 2> numerator, std::array<int32_t, 2> denominator);
    // Queues the current top-level shape's object: floating in the pending list, inline as a
    // character of the story.
    void QueueFinishedObject(CFIShape& shape);
    // An inline VML picture: its record leaves the pending list for an object character of the
    // story, as a DrawingML inline picture's does. False, and nothing changed, unless the record
    // is the last queued one and there is an inline placement.
    bool PlaceQueuedObjectInline(CFIShape& shape);
    // The same for a picture that an inline group hands to the line: its record may stand
    // anywhere in the pending list, whose slot is emptied so that later indexes still hold.
    bool PlacePendingObjectInline(CFIShape& shape);
    // Inline objects placed so far, and the last of them: a w:object fills its size from the
    // object's original size when its own is unset.
    size_t InlineObjectCount() const { return m_inlineCount; }
    CFObj* LastInlineObject() const { return m_lastInline.get(); }
    // The w:object or w:pict being read, given to every shape created in it; 0 outside.
    void SetContainer(uint32_t container) { m_container = container; }
    // The generated-id rule: answers whether the index was replaced by that of the name's rest.
    bool ResolveGeneratedIdName(uint32_t& index);
    // Drops the shape when its pooled name asks for it; runs once per shape.
    void CheckShapeName(CFIShape& shape);
    // Hands the pending top-level shape, unless dropped, to the story's shape list.
    void HandOverPendingShape();
    void ReleasePendingShape() { m_pending.reset(); }
    void ClearPendingShapes();

    void SetWrittenByThisFilter(bool written) { m_writtenByThisFilter = written; }

    CFIShape* CurrentShape() const { return m_current; }
    CFIShape* CurrentParent() const { return m_parent; }
    CFObj* CurrentObject() const { return m_currentObject; }
    void ClearCurrentObject() { m_currentObject = nullptr; }
    const std::shared_ptr<CFIShape>& PendingShape() const { return m_pending; }
    std::span<const std::shared_ptr<CFObj>> PendingObjects() const { return m_pendingObjects; }
    size_t AppendPendingObject(std::shared_ptr<CFObj> record);
    CStringPool& Names() { return m_names; }
    IShapeStory& Story() { return m_story; }

    // VML shape templates and the current shapes saved while one is read.
    CFIShape& AddShapetype();
    const CFIShape* FindShapetype(uint32_t nameIndex) const;
    void SaveCurrentShape() { m_saved.push_back(m_current); }
    void RestoreSavedShape();

    // The text-box shape whose story is being read.
    CFIShape* TextBoxShape() const { return m_textBox; }
    void SetTextBoxShape(CFIShape* shape) { m_textBox = shape; }

private:
    void LinkToParent(const std::shared_ptr<CFIShape>& shape, CFIShape& parent);
    void DropQueuedFill(CFIShape& shape);
    bool PlacesInline(const CFIShape& shape) const;
    void PlaceInline(CFIShape& shape, std::shared_ptr<CFObj> record);

    IShapeStory& m_story;
    CStringPool& m_names;
    IInlineObjectPlacement* m_placement;
    bool m_writtenByThisFilter;

    CFIShape* m_current = nullptr;
    CFIShape* m_parent = nullptr;
    CFObj* m_currentObject = nullptr;
    std::shared_ptr<CFIShape> m_pending;  // the top-level shape being read
    std::vector<std::shared_ptr<CFObj>> m_pendingObjects;
    std::vector<std::shared_ptr<CFIShape>> m_shapetypes;
    std::vector<CFIShape*> m_saved;
    CFIShape* m_textBox = nullptr;
    uint32_t m_container = 0;
    size_t m_inlineCount = 0;
    std::shared_ptr<CFObj> m_lastInline;
};

}  // namespace flt::imp
