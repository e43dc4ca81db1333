// The inline objects, shapes and bookmark ranges anchored in a story, each list kept in story
// order, so that an edit or a cut touches only their tails.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "hostdoc/story/story_anchors.h"
#include "hostdoc/story/story_records.h"
#include "hostdoc/story/text_removal.h"

namespace flt {

struct StoryPiece;
struct PieceCursor;

class CAnchorLists {
public:
    void Reserve(size_t count);
    void Clear();

    // An item goes behind every item at or before its position.
    void AddObject(std::shared_ptr<IInlineObject> object);
    void AddShape(std::shared_ptr<IAnchoredShape> shape);
    void AddBookmark(const StoryBookmark& bookmark);
    std::span<const std::shared_ptr<IInlineObject>> Objects() const noexcept { return m_objects; }
    std::span<const std::shared_ptr<IAnchoredShape>> Shapes() const noexcept { return m_shapes; }
    std::vector<std::shared_ptr<IAnchoredShape>> TakeShapes() noexcept { return std::exchange(m_shapes, {}); }
    std::span<const StoryBookmark> Bookmarks() const noexcept { return m_bookmarks; }

    // Positions behind the removed text move back.
    void MoveFor(const CTextRemoval& removal);
    // What is anchored beyond `cut` goes; a bookmark crossing it ends there.
    void CutAt(size_t cut);
    // Copies what the piece `cut`, whose last character is `last`, holds into `piece`.
    void CopyPieceTo(CAnchorLists& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const;

private:
    std::vector<std::shared_ptr<IInlineObject>> m_objects;
    std::vector<std::shared_ptr<IAnchoredShape>> m_shapes;
    std::vector<StoryBookmark> m_bookmarks;
};

}  // namespace flt
