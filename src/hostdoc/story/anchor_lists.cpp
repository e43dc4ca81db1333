#include "hostdoc/story/anchor_lists.h"

#include <algorithm>

#include "core/error.h"
#include "hostdoc/story/story_pieces.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

// A story list kept in story order: an item goes behind every item at or before its position.
template <typename Item, typename Position>
void InsertInStoryOrder(std::vector<Item>& items, Item item, Position positionOf) {
    const size_t position = positionOf(item);
    auto at = std::upper_bound(items.begin(), items.end(), position,
                               [&](size_t value, const Item& other) { return value < positionOf(other); });
    items.insert(at, std::move(item));
}

}  // namespace

void CAnchorLists::Reserve(size_t count) {
    m_objects.reserve(count);
    m_shapes.reserve(count);
}

void CAnchorLists::Clear() {
    m_objects.clear();
    m_shapes.clear();
    m_bookmarks.clear();
}

void CAnchorLists::AddObject(std::shared_ptr<IInlineObject> object) {
    if (!object) Fail();
    InsertInStoryOrder(m_objects, std::move(object), [](const auto& o) { return o->StoryPosition(); });
}

void CAnchorLists::AddShape(std::shared_ptr<IAnchoredShape> shape) {
    if (!shape) Fail();
    InsertInStoryOrder(m_shapes, std::move(shape), [](const auto& s) { return s->StoryPosition(); });
}

void CAnchorLists::AddBookmark(const StoryBookmark& bookmark) {
    if (bookmark.last < bookmark.first) Fail();
    InsertInStoryOrder(m_bookmarks, bookmark, [](const StoryBookmark& b) { return b.first; });
}

// Anchored lists are in story order, so only their tails move. An inline object whose
// character was removed goes with it; a shape anchored in the removed text stays at the point
// of removal.
void CAnchorLists::MoveFor(const CTextRemoval& removal) {
    const size_t from = removal.FirstRemoved();
    auto objects = std::partition_point(m_objects.begin(), m_objects.end(),
                                        [&](const auto& object) { return object->StoryPosition() < from; });
    auto kept = objects;
    for (auto it = objects; it != m_objects.end(); ++it) {
        const size_t position = (*it)->StoryPosition();
        if (removal.Contains(position)) continue;
        (*it)->SetStoryPosition(removal.PositionAfter(position));
        *kept++ = std::move(*it);
    }
    m_objects.erase(kept, m_objects.end());
    for (size_t i = m_shapes.size(); i > 0 && m_shapes[i - 1]->StoryPosition() >= from; --i) {
        m_shapes[i - 1]->SetStoryPosition(removal.PositionAfter(m_shapes[i - 1]->StoryPosition()));
    }
    for (StoryBookmark& bookmark : m_bookmarks) {
        bookmark.first = removal.PositionAfter(bookmark.first);
        bookmark.last = removal.PositionAfter(bookmark.last);
    }
}

void CAnchorLists::CutAt(size_t cut) {
    while (!m_objects.empty() && m_objects.back()->StoryPosition() > cut) m_objects.pop_back();
    while (!m_shapes.empty() && m_shapes.back()->StoryPosition() > cut) m_shapes.pop_back();
    while (!m_bookmarks.empty() && m_bookmarks.back().first > cut) m_bookmarks.pop_back();
    for (StoryBookmark& bookmark : m_bookmarks) bookmark.last = std::min(bookmark.last, cut);
}

// Objects and shapes at or before the cut move into the piece, at their place in it. A bookmark
// goes to the piece where it starts, and ends at that piece's end at the latest.
void CAnchorLists::CopyPieceTo(CAnchorLists& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const {
    for (; cursor.object < m_objects.size(); ++cursor.object) {
        const std::shared_ptr<IInlineObject>& object = m_objects[cursor.object];
        if (!cut.final && object->StoryPosition() > last) break;
        object->SetStoryPosition(InPiece(object->StoryPosition(), cut.base));
        piece.m_objects.push_back(object);
    }
    for (; cursor.shape < m_shapes.size(); ++cursor.shape) {
        const std::shared_ptr<IAnchoredShape>& shape = m_shapes[cursor.shape];
        if (!cut.final && shape->StoryPosition() > last) break;
        shape->SetStoryPosition(InPiece(shape->StoryPosition(), cut.base));
        piece.m_shapes.push_back(shape);
    }
    for (; cursor.bookmark < m_bookmarks.size(); ++cursor.bookmark) {
        const StoryBookmark& bookmark = m_bookmarks[cursor.bookmark];
        if (!cut.final && bookmark.first >= last) break;
        piece.m_bookmarks.push_back(
            {InPiece(bookmark.first, cut.base), InPiece(std::min(bookmark.last, last), cut.base), bookmark.name});
    }
}

}  // namespace flt
