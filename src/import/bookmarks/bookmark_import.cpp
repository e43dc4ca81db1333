/*
 * Keeps one record for each bookmark of a story and settles them together at the end. BeginStory
 * must come first, since markers are written through the story it stores. OnRangeMarker adds a
 * record at a start, often with a keyed empty run, and completes it when an end with the same id
 * arrives. OnTextRemoved and ReleaseMarkerNamed adjust the records meanwhile. EmitBookmarks
 * decides which markers and ranges stay; a record whose key is 0 has no marker.
 */
#include "import/bookmarks/bookmark_import.h"

#include <algorithm>
#include <unordered_set>

#include "core/text/ascii.h"
#include "core/text/bookmark_names.h"
#include "core/values/integers.h"
#include "core/values/wide_string.h"
#include "hostdoc/story/text_removal.h"
#include "import/bookmarks/hidden_bookmark.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

constexpr std::u16string_view HOST_BOOKMARK_PREFIX = u"qvbm_";

std::span<const uint8_t> BytesOf(std::u16string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& unit : folded) unit = ToLowerAsciiChar(unit);
    return folded;
}

bool IsDroppedRangeMarker(Element element) {
    switch (element) {
    case Element::commentRangeStart:
    case Element::commentRangeEnd:
    case Element::moveFromRangeStart:
    case Element::moveFromRangeEnd:
    case Element::moveToRangeStart:
    case Element::moveToRangeEnd:
    case Element::customXmlInsRangeStart:
    case Element::customXmlInsRangeEnd:
    case Element::customXmlDelRangeStart:
    case Element::customXmlDelRangeEnd:
    case Element::customXmlMoveFromRangeStart:
    case Element::customXmlMoveFromRangeEnd:
    case Element::customXmlMoveToRangeStart:
    case Element::customXmlMoveToRangeEnd: return true;
    default: return false;
    }
}

// `outer` is a cell that holds the table `inner` stands in, between its rows.
bool HoldsRowsOf(const TABLE_POSITION& outer, const TABLE_POSITION& inner) {
    return outer.cellOpen && inner.IsBetweenRows() && inner.parentOrdinal == outer.ordinal &&
           inner.parentRow == outer.rows && inner.parentCell == outer.cells;
}

bool IsOutsideOrBetweenTopRows(const TABLE_POSITION& where) {
    return where.IsOutsideTables() || (where.depth == 1 && where.IsBetweenRows());
}

}  // namespace

bool IsRangeWithinTables(const TABLE_POSITION& start, const TABLE_POSITION& end) {
    if (start.IsOutsideTables() || end.IsOutsideTables()) {
        return IsOutsideOrBetweenTopRows(start) && IsOutsideOrBetweenTopRows(end);
    }
    // In the same table, both ends must lie between rows, so that whole rows are covered, or both
    // in the same open cell. A range from row 1, cell 0 to row 1, cell 1 fails on the cell count.
    if (start.depth == end.depth && start.ordinal == end.ordinal) {
        if (start.IsBetweenRows() && end.IsBetweenRows()) return true;
        return start.cellOpen && end.cellOpen && start.rows == end.rows && start.cells == end.cells;
    }
    // One level apart, the shallower end must be in the very cell that holds the deeper table; a
    // larger gap in depth is refused.
    if (end.depth == start.depth + 1) return HoldsRowsOf(start, end);
    if (start.depth == end.depth + 1) return HoldsRowsOf(end, start);
    return false;
}

std::optional<std::u16string> BookmarkMarkerName(std::u16string_view name) {
    std::u16string marker(name);
    if (StripBmBookmarkPrefix(marker)) return marker.empty() ? std::nullopt : std::optional(marker);
    if (!name.starts_with(HOST_BOOKMARK_PREFIX)) return marker;
    // "qvbm_intro" gives "intro" and "qvbm_12" stays whole, while a bare "qvbm_" gives no name.
    const std::u16string_view rest = name.substr(HOST_BOOKMARK_PREFIX.size());
    if (rest.empty()) return std::nullopt;
    if (IsAsciiDigit(rest.front())) return marker;  // a number of the host's own follows
    return std::u16string(rest);
}

CBookmarkImport::CBookmarkImport(const CCollaborators& with)
    : m_xml(with.xml),
      m_builder(with.builder),
      m_keys(with.keys),
      m_options(with.options),
      m_document(with.document),
      m_bookmarkNames(with.bookmarkNames) {}

void CBookmarkImport::BeginStory(IFieldStory& story, bool mainStory, CDocData* frameData) {
    m_story = &story;
    m_mainStory = mainStory;
    m_frameData = mainStory ? nullptr : frameData;
    m_bookmarks.clear();
    m_byId.clear();
    m_byMarkerName.clear();
    m_released.clear();
}

bool CBookmarkImport::OnRangeMarker() {
    const Element element = m_xml.WordElement();
    if (element == Element::bookmarkStart) {
        OnBookmarkStart();
    } else if (element == Element::bookmarkEnd) {
        OnBookmarkEnd();
    } else if (!IsDroppedRangeMarker(element)) {
        return false;
    }
    return true;
}

void CBookmarkImport::OnBookmarkStart() {
    std::optional<int32_t> id;
    std::u16string_view name;
    bool columns = false;
    while (m_xml.NextAttribute()) {
        switch (m_xml.WordAttribute()) {
        case Attribute::id: id = ParseInt32(m_xml.AttributeValue()); break;
        case Attribute::name: name = m_xml.AttributeValue(); break;
        case Attribute::colFirst:
        // A value that does not parse counts as -1, while column 0 is enough to make this a column
        // range.
        case Attribute::colLast: columns = columns || ParseInt32(m_xml.AttributeValue()).value_or(-1) >= 0; break;
        default: break;
        }
    }
    // When an id is repeated, the first bookmark stands and the later start is ignored.
    if (!id || name.empty() || m_byId.contains(*id)) return;
    FI_BOOKMARK bookmark;
    bookmark.start = m_builder.TextLength();
    bookmark.startTable = TablePositionNow();
    bookmark.hidden = IsHiddenBookmark(name);
    // A range over table columns is no range of text: where ranges are kept it gives none, and
    // no marker either.
    bookmark.released = columns && m_options.bookmarkRanges;
    const std::optional<std::u16string> markerName = BookmarkMarkerName(name);
    // When no marker name is left, the full name still serves the range; only the marker is
    // skipped.
    bookmark.name = markerName.value_or(std::u16string(name));
    if (!bookmark.hidden && !bookmark.released && markerName) bookmark.key = MakeMarker(*markerName);
    // The index is taken before push_back, so it is the one this record is about to get; unlike a
    // pointer, it stays valid when the vector grows.
    if (bookmark.key != 0) m_byMarkerName[FoldedName(*markerName)].push_back(m_bookmarks.size());
    m_byId.emplace(*id, m_bookmarks.size());
    m_bookmarks.push_back(std::move(bookmark));
}

// One marker per place: none behind another field's empty run, nor while a field is written.
uint16_t CBookmarkImport::MakeMarker(std::u16string_view name) {
    if (m_keys.HasPending()) return 0;
    // Waiting text is flushed first, so that the marker's run follows it and the check below sees
    // the current last run.
    m_story->FlushText();
    m_builder.PopEmptyRuns();
    const std::optional<uint8_t> lastKind = m_builder.GetLastEmptyRunKey();
    // Where ranges are kept, an empty run of the droppable kind does not stand in the way. When 0
    // is returned, the bookmark has no marker but can still give a range.
    if (lastKind && !(m_options.bookmarkRanges && *lastKind == KEY_KIND_DROPPABLE)) return 0;
    const std::optional<uint16_t> key = m_keys.Issue();
    if (!key) return 0;
    const std::span<const uint8_t> bytes = BytesOf(name);
    // The length is in bytes: a name of 5 UTF-16 units gives 10. The key is pending only around
    // FlushKeyedRun; left pending, it would make the HasPending check refuse the next marker.
    m_builder.AddAttribute(AttributeEntry{*key, ATTRIBUTE_NAME, 0, static_cast<uint32_t>(bytes.size()), bytes});
    m_keys.SetPending(*key, HostFieldKind::bookmark);
    m_story->FlushKeyedRun();
    m_keys.ClearPending();
    return *key;
}

void CBookmarkImport::OnBookmarkEnd() {
    if (!m_xml.FindAttribute(Attribute::id)) return;
    const std::optional<int32_t> id = ParseInt32(m_xml.AttributeValue());
    if (!id) return;
    const auto found = m_byId.find(*id);
    if (found == m_byId.end()) return;
    FI_BOOKMARK& bookmark = m_bookmarks[found->second];
    bookmark.end = m_builder.TextLength();
    bookmark.open = false;
    // The span is checked now, while the builder still stands at the end marker, because only the
    // start's table position is stored.
    if (m_options.bookmarkRanges && !bookmark.hidden && !bookmark.released) CheckBookmarkSpan(bookmark);
}

TABLE_POSITION CBookmarkImport::TablePositionNow() const {
    const ITableNest* tables = m_builder.TableNest();
    return tables != nullptr ? tables->PositionAt(m_builder.TextLength()) : TABLE_POSITION{};
}

// A range that crosses rows or cells is no range the host can keep: it gives neither a range nor
// a marker.
void CBookmarkImport::CheckBookmarkSpan(FI_BOOKMARK& bookmark) {
    if (bookmark.end <= bookmark.start || IsRangeWithinTables(bookmark.startTable, TablePositionNow())) return;
    // The key is zeroed as it moves to the list, so that EmitBookmarks does not release it a
    // second time.
    if (bookmark.key != 0) m_released.push_back(std::exchange(bookmark.key, 0));
    bookmark.released = true;
}

// The lookup folds case but strips no prefix, so `name` must be in the form BookmarkMarkerName
// gives. Only the marker goes; the bookmark's range is left as it was.
void CBookmarkImport::ReleaseMarkerNamed(std::u16string_view name) {
    if (name.empty()) return;
    const auto found = m_byMarkerName.find(FoldedName(name));
    if (found == m_byMarkerName.end()) return;
    for (const size_t index : found->second) {
        FI_BOOKMARK& bookmark = m_bookmarks[index];
        // Markers already released are passed over, so a second call with the same name takes the
        // next one.
        if (bookmark.key == 0) continue;
        m_released.push_back(std::exchange(bookmark.key, 0));
        return;
    }
}

void CBookmarkImport::OnTextRemoved(const CTextRemoval& removal) {
    for (FI_BOOKMARK& bookmark : m_bookmarks) {
        bookmark.start = removal.PositionAfter(bookmark.start);
        bookmark.end = removal.PositionAfter(bookmark.end);
    }
}

// The keys of the markers that go are released together, in one pass over the runs.
void CBookmarkImport::EmitBookmarks() {
    std::vector<uint16_t> released = std::exchange(m_released, {});
    std::unordered_set<size_t> markedStarts;
    for (FI_BOOKMARK& bookmark : m_bookmarks) {
        if (bookmark.key == 0) continue;
        const bool empty = bookmark.end == bookmark.start;
        // Records are in document order, so of two empty bookmarks at offset 12 the first keeps
        // its marker and the second loses it. One that is still open has met no end.
        if (bookmark.open || bookmark.hidden || bookmark.released || markedStarts.contains(bookmark.start)) {
            released.push_back(std::exchange(bookmark.key, 0));
        } else if (!m_options.bookmarkRanges || empty) {
            // Only a marker that will stay claims its place. Where ranges are kept, a bookmark
            // with text gives up its marker in OrderedEntries, so it must not push out an empty
            // one at the same start.
            markedStarts.insert(bookmark.start);
        }
    }
    // EmitRanges adds keys to the list, so it has to run before the runs are cleared of them.
    if (m_options.bookmarkRanges) EmitRanges(released);
    m_builder.RemoveRunKeys(released, true);
    m_bookmarks.clear();
    m_byId.clear();
    m_byMarkerName.clear();
}

void CBookmarkImport::EmitRanges(std::vector<uint16_t>& released) {
    CDocData* data = m_mainStory ? &m_document : m_frameData;
    if (data != nullptr) {
        CStringPool names;
        const std::vector<FH_BOOKMARK> entries = OrderedEntries(names, released);
        if (!entries.empty()) data->MergeBookmarks(entries, names);
        return;
    }
    if (m_bookmarkNames == nullptr) return;
    for (const FH_BOOKMARK& entry : OrderedEntries(*m_bookmarkNames, released)) {
        m_builder.AddBookmark(StoryBookmark{entry.first, entry.last, entry.name});
    }
}

// Ranges by start, a container before what it holds; a range equal to one listed, or crossing
// one, is dropped. A range covers the characters from its start up to, not including, its end:
// one that starts where another ends only touches it.
std::vector<FH_BOOKMARK> CBookmarkImport::OrderedEntries(CStringPool& names, std::vector<uint16_t>& released) {
    std::vector<const FI_BOOKMARK*> ranges;
    for (FI_BOOKMARK& bookmark : m_bookmarks) {
        if (bookmark.open || bookmark.hidden || bookmark.released || bookmark.end <= bookmark.start) continue;
        // The marker goes even if the range is dropped below as equal or crossing; such a bookmark
        // then gives nothing.
        if (bookmark.key != 0) released.push_back(std::exchange(bookmark.key, 0));
        ranges.push_back(&bookmark);
    }
    // The sort is stable, so that of equal ranges the one first in the document is kept.
    std::ranges::stable_sort(ranges, [](const FI_BOOKMARK* a, const FI_BOOKMARK* b) {
        return a->start != b->start ? a->start < b->start : a->end > b->end;
    });
    std::vector<FH_BOOKMARK> entries;
    // A stack of the ranges around the current start, innermost last; each lies within the one
    // below it, so testing the last is enough. After 0-10, a range 5-15 crosses and is dropped,
    // 5-8 is kept, and 10-12 first pops those that have ended.
    std::vector<const FI_BOOKMARK*> containers;
    for (const FI_BOOKMARK* range : ranges) {
        while (!containers.empty() && containers.back()->end <= range->start) containers.pop_back();
        if (!containers.empty()) {
            const FI_BOOKMARK& outer = *containers.back();
            const bool same = outer.start == range->start && outer.end == range->end;
            if (same || range->end > outer.end) continue;
        }
        containers.push_back(range);
        FH_BOOKMARK entry{};
        entry.first = static_cast<uint32_t>(range->start);
        entry.last = static_cast<uint32_t>(range->end);
        entry.kind = BOOKMARK_KIND_RANGE;
        entry.value10 = BOOKMARK_VALUE_10;
        entry.value14 = BOOKMARK_VALUE_14;
        entry.name = static_cast<uint16_t>(std::min<uint32_t>(names.FindOrAdd(range->name), UINT16_MAX));
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace flt::imp
