// The walk through the text blocks of one story, with the block after the current one parsed
// ahead, so that a writer can see whether a field or a section goes on in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "hostdoc/reader/text_block_view.h"

namespace flt {

class CTextBlockCursor {
public:
    // The story's `blockCount` blocks lie back to back in `bytes` from `first` on. Nothing is
    // parsed yet.
    void Start(std::span<const uint8_t> bytes, size_t first, uint32_t blockCount, StringListLoad strings);

    // The next block becomes current, and the one after it, if any, is parsed ahead. Raises
    // ERR_GENERIC when the story has no block left.
    void AdvanceTextBlock();

    // Whether the first run of the next block carries `key` (the caller passes the current
    // run's key for "the same"); false when no block follows.
    bool NextBlockContinuesKey(uint16_t key) const;

    const CTextBlockView& Current() const noexcept { return m_current; }
    CTextBlockView& Current() noexcept { return m_current; }
    bool MoreBlocksFollow() const noexcept { return m_blocksLeft != 0; }
    uint32_t BlocksLeft() const noexcept { return m_blocksLeft; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_next = 0;
    uint32_t m_blocksLeft = 0;
    StringListLoad m_strings = StringListLoad::skip;
    CTextBlockView m_current;
    CTextBlockView m_lookAhead;
};

}  // namespace flt
