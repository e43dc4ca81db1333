// CRangeMarkerList: the bookmark ranges of a story as start and end markers in text order, which
// the story writer meets one by one as it passes their positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/string_pool.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/document/host_string_list.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt {

struct RangeMarker {
    uint32_t position = 0;
    uint32_t nameId = 0;      // the bookmark's name in the bookmark-name pool
    uint32_t identifier = 0;  // shared by a range's start and end
    bool isEnd = false;
};

// The exporter's naming state, shared by every story of one export.
struct BookmarkNaming {
    CStringPool& pool;
    uint32_t& nameCounter;        // for generated names
    uint32_t& identifierCounter;  // the next bookmark identifier
};

class CRangeMarkerList {
public:
    // Replaces the list by the markers of `bookmarks`, whose names index `names`. Each range
    // gets a unique name in the pool and the next identifier. Starts and ends are ordered by
    // position; a range inside another is nested between its markers. Answers the first marker.
    std::optional<RangeMarker> Build(const HostBookmarks& bookmarks, const CHostStringList& names,
                                     BookmarkNaming naming);

    // The main story's list, from the bookmarks of the document data (which index its string
    // list); empty without a usable record or bookmarks.
    std::optional<RangeMarker> LoadFromTextBlock(const std::optional<DocDataLayout>& docData,
                                                 const CHostStringList& names, BookmarkNaming naming);

    // The marker at the cursor, which moves on; none at the end.
    std::optional<RangeMarker> Next();

    void Clear() noexcept;
    size_t Count() const noexcept { return m_markers.size(); }
    bool IsEmpty() const noexcept { return m_markers.empty(); }

private:
    std::vector<RangeMarker> m_markers;
    size_t m_cursor = 0;
};

}  // namespace flt
