#include "hostdoc/reader/range_marker_list.h"

#include <algorithm>
#include <tuple>

#include "core/text/bookmark_names.h"

namespace flt {
namespace {

// Where a marker sorts among the markers of its position: ends of ranges that began before it
// close first, then ranges open in their stored order, then empty ranges close again. Among the
// ends of one position the range that began last closes first.
enum class MarkerSlot : uint8_t { closing, opening, closingEmpty };

constexpr size_t MARKERS_PER_RANGE = 2;
constexpr unsigned ENTRY_BITS = 32;  // the stored order below the range's start in a closing key

struct OrderedMarker {
    RangeMarker marker;
    MarkerSlot slot;
    uint32_t rangeStart;
    size_t entry;  // the bookmark's place in the stored order
};

bool SortsBefore(const OrderedMarker& a, const OrderedMarker& b) {
    const auto key = [](const OrderedMarker& m) {
        const bool opening = m.slot == MarkerSlot::opening;
        // Opening: stored order. Closing: latest start first, then latest entry.
        const uint64_t inner = opening ? m.entry : ~(uint64_t{m.rangeStart} << ENTRY_BITS | m.entry);
        return std::tuple(m.marker.position, m.slot, inner);
    };
    return key(a) < key(b);
}

}  // namespace

std::optional<RangeMarker> CRangeMarkerList::Build(const HostBookmarks& bookmarks, const CHostStringList& names,
                                                   BookmarkNaming naming) {
    Clear();
    std::vector<OrderedMarker> ordered;
    ordered.reserve(size_t{bookmarks.count} * MARKERS_PER_RANGE);
    for (size_t i = 0; i < bookmarks.count; ++i) {
        const FH_BOOKMARK bookmark = bookmarks.At(i);
        // A range that ends before it starts is taken as empty, so that no end precedes its start.
        const uint32_t last = std::max(bookmark.first, bookmark.last);
        const uint32_t nameId = MakeUniqueBmBookmarkName(names.At(bookmark.name), naming.pool, naming.nameCounter);
        const uint32_t identifier = naming.identifierCounter++;
        const MarkerSlot closing = last == bookmark.first ? MarkerSlot::closingEmpty : MarkerSlot::closing;
        ordered.push_back({{bookmark.first, nameId, identifier, false}, MarkerSlot::opening, bookmark.first, i});
        ordered.push_back({{last, nameId, identifier, true}, closing, bookmark.first, i});
    }
    std::sort(ordered.begin(), ordered.end(), SortsBefore);
    m_markers.reserve(ordered.size());
    for (const OrderedMarker& m : ordered) m_markers.push_back(m.marker);
    return Next();
}

std::optional<RangeMarker> CRangeMarkerList::LoadFromTextBlock(const std::optional<DocDataLayout>& docData,
                                                               const CHostStringList& names, BookmarkNaming naming) {
    if (!docData || docData->bookmarkCount == 0) {
        Clear();
        return std::nullopt;
    }
    return Build(HostBookmarks{docData->bookmarks, docData->bookmarkCount}, names, naming);
}

std::optional<RangeMarker> CRangeMarkerList::Next() {
    if (m_cursor >= m_markers.size()) return std::nullopt;
    return m_markers[m_cursor++];
}

void CRangeMarkerList::Clear() noexcept {
    m_markers.clear();
    m_cursor = 0;
}

}  // namespace flt
