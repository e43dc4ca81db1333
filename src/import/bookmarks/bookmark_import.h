// CBookmarkImport: the bookmarks of a story. Each w:bookmarkStart gets a zero-length marker run
// with its name where it starts; at the story's end the markers that stay are settled and, when
// the host keeps ranges, the ranges are handed over: the main story's to the document data, a
// text frame's to the frame's own, a header's or footer's to its builder. Comment, move and custom-XML range markers
// are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/story/story_anchors.h"
#include "hostdoc/story/story_builder.h"
#include "import/fields/field_import.h"
#include "import/fields/field_options.h"
#include "import/fields/run_keys.h"

namespace flt::imp {

class CBookmarkImport : public IStoryTextObserver {
public:
    struct CCollaborators {
        xml::CSaxEngine& xml;
        CStoryBuilder& builder;
        CRunKeys& keys;
        const FIELD_OPTIONS& options;
        CDocData& document;          // takes the main story's ranges
        CStringPool* bookmarkNames;  // the names of header and footer ranges; none drops those
    };

    explicit CBookmarkImport(const CCollaborators& with);

    // `frameData`: the text frame whose recorded content the story is; its ranges go to the
    // frame's own document data.
    void BeginStory(IFieldStory& story, bool mainStory, CDocData* frameData = nullptr);
    // Settles the markers and hands the ranges over.
    void EmitBookmarks();

    // For w:bookmarkStart, w:bookmarkEnd and the range markers that are dropped; false for any
    // other element.
    bool OnRangeMarker();

    void OnTextRemoved(const CTextRemoval& removal) override;

    // The first marker still standing whose name equals `name`, A-Z folded, goes; its key is
    // released with the others at the story's end.
    void ReleaseMarkerNamed(std::u16string_view name);

private:
    struct FI_BOOKMARK {
        std::u16string name;  // without a generated prefix
        size_t start = 0;     // characters before it
        size_t end = 0;
        uint16_t key = 0;  // of its marker run
        TABLE_POSITION startTable;
        bool open = true;
        bool hidden = false;
        bool released = false;  // gives neither a marker nor a range
    };

    void OnBookmarkStart();
    void OnBookmarkEnd();
    TABLE_POSITION TablePositionNow() const;
    void CheckBookmarkSpan(FI_BOOKMARK& bookmark);
    uint16_t MakeMarker(std::u16string_view name);
    void EmitRanges(std::vector<uint16_t>& released);
    std::vector<FH_BOOKMARK> OrderedEntries(CStringPool& names, std::vector<uint16_t>& released);

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    CRunKeys& m_keys;
    const FIELD_OPTIONS& m_options;
    CDocData& m_document;
    CStringPool* m_bookmarkNames;
    IFieldStory* m_story = nullptr;
    bool m_mainStory = true;
    CDocData* m_frameData = nullptr;

    std::vector<FI_BOOKMARK> m_bookmarks;
    std::unordered_map<int32_t, size_t> m_byId;  // first bookmark of each id
    // The bookmarks with a marker by their folded name, in list order.
    std::unordered_map<std::u16string, std::vector<size_t>> m_byMarkerName;
    std::vector<uint16_t> m_released;  // marker keys that go at the story's end
};

// Whether a range from `start` to `end` can stand as the host keeps ranges: within one cell,
// over whole rows of one table, or from whole rows of a table to a cell that holds it.
bool IsRangeWithinTables(const TABLE_POSITION& start, const TABLE_POSITION& end);

// The name a marker shows: a generated prefix goes, and so does a bare "qvbm_" not followed by
// a number; nullopt when nothing is left.
std::optional<std::u16string> BookmarkMarkerName(std::u16string_view name);

}  // namespace flt::imp
