// What the story builder needs from the things the import hangs on a story: the table reader's
// nest of open tables, lists that hold story positions, and the objects and shapes anchored in
// the text. Those belong to the import; the builder sees them only through these interfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace flt {

class CTextRemoval;

// Told of the ranges of story text that each edit of the builder removes, before positions
// behind them move back, so that positions kept outside the builder follow the text.
class IStoryTextObserver {
public:
    virtual ~IStoryTextObserver() = default;
    virtual void OnTextRemoved(const CTextRemoval& removal) = 0;
};

// Where a story position stands among the tables being read, so that a range can be held
// against their rows and cells: the innermost open table (depth 0 outside tables), its ordinal
// among the tables begun, its rows and the cells of its current row begun so far, and, for a
// nested table, the parent table's ordinal and the 1-based row and cell that hold it.
struct TABLE_POSITION {
    size_t depth = 0;
    size_t ordinal = 0;
    size_t rows = 0;
    size_t cells = 0;
    bool rowOpen = false;
    bool rowStartsHere = false;  // no text of the open row comes before the position
    bool cellOpen = false;
    size_t parentOrdinal = 0;
    size_t parentRow = 0;
    size_t parentCell = 0;

    bool IsOutsideTables() const { return depth == 0; }
    bool IsBetweenRows() const { return !rowOpen || rowStartsHere; }
};

// The tables being read: reset with the builder, told of removed text.
class ITableNest : public IStoryTextObserver {
public:
    virtual void Reset() = 0;
    // Where a story of `length` characters ends among the open tables.
    virtual TABLE_POSITION PositionAt(size_t /*length*/) const { return {}; }
};

// A floating shape anchored at a story position.
class IAnchoredShape {
public:
    virtual ~IAnchoredShape() = default;
    virtual size_t StoryPosition() const = 0;
    // A group passes the position on to its children.
    virtual void SetStoryPosition(size_t position) = 0;
    // A dropped shape is written nowhere and keeps its position.
    virtual bool IsDropped() const { return false; }
    // Whether a shape anchored exactly where a character is inserted moves behind it: only one
    // placed inline whose own record was not written inline.
    virtual bool FollowsInsertionAtItsPosition() const { return false; }
};

// An object that stands in the text as one object character and is written into the text block
// as a short-form object record.
class IInlineObject {
public:
    virtual ~IInlineObject() = default;
    virtual size_t StoryPosition() const = 0;  // the position of its object character
    virtual void SetStoryPosition(size_t position) = 0;

    // Bytes of the record: header and payload; 0 when the object writes nothing.
    virtual size_t ShortRecordSize() const = 0;
    // 1-based into the import's object names, 0 = no name.
    virtual uint32_t NameIndex() const = 0;
    // Fills exactly ShortRecordSize() bytes, naming the object by its index in the block's
    // string list (0 = none).
    virtual void WriteShortRecord(std::span<uint8_t> record, uint16_t blockName) const = 0;
};

}  // namespace flt
