/*
 * Walks a story's blocks with two views: each advance swaps the block parsed ahead into the
 * current place and parses its successor into the other view. Start has to come first, as it sets
 * the bytes and the count.
 */
#include "hostdoc/reader/text_block_cursor.h"

#include <utility>

namespace flt {

void CTextBlockCursor::Start(std::span<const uint8_t> bytes, size_t first, uint32_t blockCount,
                             StringListLoad strings) {
    m_bytes = bytes;
    m_next = first;
    m_blocksLeft = blockCount;
    m_strings = strings;
    m_current.Reset();
    m_lookAhead.Reset();
}

void CTextBlockCursor::AdvanceTextBlock() {
    if (m_blocksLeft == 0) err::ThrowError(err::ERR_GENERIC);
    if (m_lookAhead.IsParsed()) {
        std::swap(m_current, m_lookAhead);  // keeps both views' storage for the next parse
    } else {
        m_current.Parse(m_bytes, m_next, m_strings);
    }
    // The count excludes the current block: of two blocks, the first advance parses both and
    // leaves 1, the second swaps and leaves 0.
    --m_blocksLeft;
    m_next = m_current.NextBlock();
    if (m_blocksLeft != 0) {
        m_lookAhead.Parse(m_bytes, m_next, m_strings);
    } else {
        m_lookAhead.Reset();
    }
}

bool CTextBlockCursor::NextBlockContinuesKey(uint16_t key) const {
    return m_lookAhead.IsParsed() && m_lookAhead.Run(0).key == key;
}

}  // namespace flt
