// Hands each block of the main story the document sections that fall into it. The list keeps
// story positions; each piece sees them in its own positions, so nothing in the list moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "hostdoc/story/document_sections.h"
#include "hostdoc/story/story_pieces.h"

namespace flt {

class CSectionFeed {
public:
    explicit CSectionFeed(DocumentSectionRanges& ranges) noexcept : m_ranges(ranges) {}

    // The ranges of the block made of the piece; those written wholly are used up.
    std::vector<FH_SECTION_RANGE> RangesFor(const StoryPiece& piece, bool lastPiece);

    // Removes the used-up ranges from the list.
    void Finish();

private:
    int64_t InBlock(size_t storyPosition, const StoryPiece& piece) const noexcept;

    DocumentSectionRanges& m_ranges;
    size_t m_front = 0;  // the first range not used up
};

}  // namespace flt
