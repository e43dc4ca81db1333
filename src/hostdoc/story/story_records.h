// The story builder's own records: what a text block will hold, kept with positions in story
// characters (1-based, ranges inclusive) and pool indexes wide enough for any story. Positions
// and indexes become 16-bit only when a piece is written into a block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "core/error.h"

#include "hostdoc/format/host_records.h"

namespace flt {

// Text colour that automatic text takes on a dark cell background.
inline constexpr uint32_t HOST_COLOR_WHITE = 0x00FFFFFF;

struct StoryParagraph {
    size_t start = 0;
    size_t end = 0;             // the paragraph mark, or the terminator for the last paragraph
    uint32_t format = 0;        // 1-based into the paragraph-format pool
    FH_PARA_ENTRY_TAIL tail{};  // first word: the paragraph's host style number
};

// Everything of a run except where it lies. Two runs that follow each other with equal looks
// are one run.
struct RunLook {
    uint32_t charFormat = 0;  // 1-based into the character-format pool
    int16_t baseline = 0;
    uint32_t color = 0;
    uint16_t key = 0;  // field, hyperlink or bookmark marker, 0 = none
    uint8_t keyState = 0;
    uint8_t keyKind = 0;
    uint32_t background = 0;
    FH_RUN_TAIL tail{};

    bool HasKey() const noexcept { return key != 0; }
    void ClearKey() noexcept {
        key = 0;
        keyState = 0;
        keyKind = 0;
    }

    friend bool operator==(const RunLook& a, const RunLook& b) noexcept {
        return a.charFormat == b.charFormat && a.baseline == b.baseline && a.color == b.color && a.key == b.key &&
               a.keyState == b.keyState && a.keyKind == b.keyKind && a.background == b.background &&
               std::memcmp(&a.tail, &b.tail, sizeof(FH_RUN_TAIL)) == 0;
    }
};

struct StoryRun {
    size_t start = 0;   // 1-based
    size_t length = 0;  // 0 for an empty run, which only carries a key
    RunLook look;

    size_t End() const noexcept { return start + length; }  // one past the last character
};

// A host table as handed over by the table reader: rows x cellsPerRow cells from firstCell in
// the cell list. Nested tables follow it, their cells up to endCell.
struct StoryTable {
    uint32_t rows = 0;
    uint32_t cellsPerRow = 0;
    size_t firstCell = 0;
    size_t endCell = 0;  // one past the last cell of this table and its nested tables
    bool multiRow = false;

    uint64_t OwnCellCount() const noexcept { return static_cast<uint64_t>(rows) * cellsPerRow; }
};

struct StoryCell {
    size_t start = 0;
    size_t end = 0;       // an empty cell ends one before it starts
    uint32_t left = 0;    // twips
    uint32_t width = 0;   // twips
    uint32_t format = 0;  // 1-based into the cell-format pool
    uint16_t flags = 0;   // CellFlag bits
    uint16_t reserved = 0;
};

// The story text that a table's own cells hold, from the first cell's start to the furthest
// cell end; nothing for a table without cells. Cells beyond the list are an internal failure.
struct TextSpan {
    size_t first = 0;
    size_t last = 0;
};

inline std::optional<TextSpan> TableTextSpan(const StoryTable& table, std::span<const StoryCell> cells) {
    const uint64_t ownCount = table.OwnCellCount();
    if (table.firstCell > cells.size() || ownCount > cells.size() - table.firstCell) err::ThrowError(err::ERR_GENERIC);
    const auto own = static_cast<size_t>(ownCount);
    if (own == 0) return std::nullopt;
    TextSpan span{cells[table.firstCell].start, cells[table.firstCell].end};
    for (const StoryCell& cell : cells.subspan(table.firstCell, own)) {
        span.first = std::min(span.first, cell.start);
        span.last = std::max(span.last, cell.end);
    }
    return span;
}

// A bookmark range of a header or footer story, written into the story's block.
struct StoryBookmark {
    size_t first = 0;
    size_t last = 0;
    uint32_t name = 0;  // 1-based into the document's bookmark names, 0 = none
};

// Where a position lands when the text [first, last] is removed: later positions move back by
// the length of the range, and a position inside it goes to the point of removal, the last
// character before the range. This is the rule for the end of a range, and for a place between
// characters given as the number of characters before it (a bookmark's start and end).
constexpr size_t PositionAfterRemoval(size_t position, size_t first, size_t last) noexcept {
    if (position > last) return position - (last - first + 1);
    if (position >= first) return first - 1;
    return position;
}

// The same for the first character of a range: inside the removed text it goes to the first
// character behind it.
constexpr size_t FirstPositionAfterRemoval(size_t position, size_t first, size_t last) noexcept {
    if (position > last) return position - (last - first + 1);
    if (position >= first) return first;
    return position;
}

}  // namespace flt
