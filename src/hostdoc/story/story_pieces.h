// Taking a long story apart: each piece is copied out of the whole story into a builder of its
// own, in one pass over the story's lists. A cursor remembers where the next piece begins in
// each list, so no record is visited twice and the rest of the story is never moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hostdoc/story/format_pool.h"
#include "hostdoc/story/story_records.h"

namespace flt {

// Which characters of the story a piece holds: `length` characters behind the first `base`.
struct StoryPiece {
    size_t base = 0;
    size_t length = 0;              // a final piece counts the terminator
    bool final = false;             // the rest of the story, terminator and closing entry included
    bool breakBecomesMark = false;  // the piece's last character is a line break that ends it
    bool appendsMark = false;       // a paragraph mark is added behind the piece's characters

    // n: the characters of the piece's block, terminator excluded.
    size_t BlockCharacters() const noexcept { return final ? length - 1 : length + (appendsMark ? 1 : 0); }
};

// Old pool index -> index in the piece's pool, valid for one piece: a new piece starts a new
// generation instead of clearing the slots.
class CIndexMap {
public:
    void NextGeneration() noexcept { ++m_generation; }
    uint32_t Find(uint32_t index) const noexcept {
        return index < m_slots.size() && m_slots[index].first == m_generation ? m_slots[index].second : 0;
    }
    void Set(uint32_t index, uint32_t value) {
        if (index >= m_slots.size()) m_slots.resize(index + 1, {0, 0});
        m_slots[index] = {m_generation, value};
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_slots;  // {generation, new index}
    uint32_t m_generation = 1;
};

// A story position in the piece that begins behind the first `base` characters; 0 before it.
inline size_t InPiece(size_t position, size_t base) { return position > base ? position - base : 0; }

// The piece's index of a story format, which enters the piece's pool on its first use.
template <typename Pool>
uint32_t MapFormat(CIndexMap& map, uint32_t index, const Pool& from, Pool& to) {
    if (const uint32_t mapped = map.Find(index)) return mapped;
    const uint32_t added = to.FindOrAdd(from.At(index), PoolLookup::findOrAdd);
    map.Set(index, added);
    return added;
}

// Where the next piece begins in each list of the story.
struct PieceCursor {
    size_t paragraph = 0;  // a paragraph cut in two stays here: its rest begins the next piece
    size_t run = 0;        // likewise a run
    size_t table = 0;
    size_t cell = 0;
    size_t object = 0;
    size_t shape = 0;
    size_t bookmark = 0;
    CIndexMap paraFormats;
    CIndexMap charFormats;
    CIndexMap cellFormats;
    std::vector<std::optional<TextSpan>> tableSpans;  // found once for the whole story
};

}  // namespace flt
