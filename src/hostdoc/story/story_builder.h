// CStoryBuilder: one story (the main text, a header or footer, a text frame) assembled in host
// terms while it is read: its text, paragraph entries, runs, formats, attribute entries, tables,
// anchored objects and shapes, and the bookmark ranges of a header or footer.
//
// Positions are 1-based story characters and ranges are inclusive. Paragraph entries cover the
// text without gaps, and so do runs (a run may be empty: it then only carries a key). Removing
// text touches the records from the removal to the end of the story, never those before it.
// Formats that no record uses any more stay pooled until the story is packaged, which compacts
// the pools once (CompactPools), so that dropping a run costs no renumbering of the others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "hostdoc/story/anchor_lists.h"
#include "hostdoc/story/attribute_blob.h"
#include "hostdoc/story/format_pool.h"
#include "hostdoc/story/story_anchors.h"
#include "hostdoc/story/story_records.h"
#include "hostdoc/story/table_records.h"
#include "hostdoc/story/text_removal.h"

namespace flt {

struct StoryPiece;
struct PieceCursor;

class CStoryBuilder {
public:
    CStoryBuilder() = default;
    CStoryBuilder(const CStoryBuilder&) = delete;
    CStoryBuilder& operator=(const CStoryBuilder&) = delete;

    // The nest of open tables, which the import makes for this builder; it is reset with the
    // builder and told of removed text.
    void AttachTableNest(std::unique_ptr<ITableNest> nest) noexcept { m_tableNest = std::move(nest); }
    ITableNest* TableNest() const noexcept { return m_tableNest.get(); }
    // Positions kept outside the builder that must follow removed text (the import's bookmarks).
    void AddTextObserver(IStoryTextObserver& observer) { m_observers.push_back(&observer); }

    // Resets the table nest and makes room for a typical story (once, when the import starts).
    void ReserveCapacities();
    // Empties everything for the next story; the table nest is reset, observers stay.
    void Clear();

    // ---- Text
    std::u16string_view Text() const noexcept { return m_text; }
    size_t TextLength() const noexcept { return m_text.size(); }
    void AppendText(std::u16string_view text);
    void AppendChar(char16_t unit) { AppendText(std::u16string_view(&unit, 1)); }
    bool HasTextSinceFlush() const noexcept { return m_text.size() > m_flushedLength; }
    bool IsTerminated() const noexcept { return m_terminated; }

    // ---- Paragraphs
    // The paragraph from the end of the last one to the end of the text.
    void AddParagraph(const FH_PARA_ENTRY_TAIL& entry, const FH_PARA_FORMAT& format);
    // Appends the terminator and a closing paragraph entry on it, in the last paragraph's format
    // without borders and list data.
    void TerminateStory();
    // Appends the terminator as the mark of the story's last paragraph, which ends there.
    void TerminateStory(const FH_PARA_ENTRY_TAIL& entry, const FH_PARA_FORMAT& format);
    std::span<const StoryParagraph> Paragraphs() const noexcept { return m_paragraphs; }
    size_t LastParagraphEnd() const noexcept { return m_lastParagraphEnd; }
    uint32_t GetFormatRecordCount() const noexcept { return m_paraFormats.Count(); }

    // ---- Runs
    // Extends the last run to the end of the text when its look is equal, else appends a run
    // from the end of the last one to the end of the text (empty when no text came).
    void AddRun(const RunLook& look);
    // Drops empty runs without a key from the end.
    void PopEmptyRuns();
    // Drops every empty run except the only run and a keyed run that marks a place: the last
    // run, one before text, or one before another key's run unless it is a bookmark's marker;
    // the entries of a dropped run's key go when no run carries it any more.
    void RemoveEmptyRuns();
    // Joins the last two runs when they carry the same key; the joined run has the last look.
    void MergeLastRun();
    // The key kind of an empty keyed last run.
    std::optional<uint8_t> GetLastEmptyRunKey() const;
    // An empty keyed last run takes the format of `look` and keeps its key; a format no run uses
    // any more goes when the pools are compacted.
    void RestyleLastEmptyRun(const RunLook& look);
    // Automatic text without background inside the ranges [start, end] turns white; used for
    // cells with dark shading. The ranges may come in any order and overlap.
    void WhitenAutoColorRuns(std::span<const std::pair<size_t, size_t>> cellRanges);
    std::span<const StoryRun> Runs() const noexcept { return m_runs; }

    // ---- Keys and attribute entries
    // An entry of type 0 goes to the paragraph-level blob, any other to the character-level one.
    void AddAttribute(const AttributeEntry& entry);
    void RemoveAttribute(uint16_t key);
    const CAttributeBlob& ParagraphAttributes() const noexcept { return m_paraAttributes; }
    const CAttributeBlob& CharacterAttributes() const noexcept { return m_charAttributes; }
    // Releases keys in one pass over the runs: their runs lose them and join equal neighbours,
    // and their entries go. An empty run of a key goes when removeEmpty is set (always for a
    // droppable key's empty last run) unless the key's next run follows it. Key 0 is ignored.
    void RemoveRunKeys(std::span<const uint16_t> keys, bool removeEmpty);
    // Numbers the keys in the order the runs first carry them, from `first`, entries alike;
    // answers the next free number.
    uint32_t RenumberKeys(uint16_t first);

    // ---- Formats
    uint32_t FindOrAddCharFormat(const FH_CHAR_FORMAT& format, PoolLookup lookup);
    uint32_t FindOrAddCellFormat(const FH_CELL_FORMAT& format, PoolLookup lookup);
    const CParaFormatPool& ParaFormats() const noexcept { return m_paraFormats; }
    const CCharFormatPool& CharFormats() const noexcept { return m_charFormats; }
    const CCellFormatPool& CellFormats() const noexcept { return m_tableRecords.CellFormats(); }
    // Drop the formats that no record uses and number the rest 1, 2, ... in pool order.
    void CompactParaFormats();
    void CompactCharFormats();
    void CompactCellFormats();
    void CompactPools();

    // ---- Tables
    // 0 rows: ignored, 0. Otherwise the table's number (1-based); its cells follow.
    size_t AddTableRecord(uint32_t rows, uint32_t cellsPerRow, bool multiRow);
    void AppendCell(const StoryCell& cell);
    // The table's cell range ends here, its nested tables' cells included; number 0 is ignored.
    void CloseTableRecord(size_t number);
    std::span<const StoryTable> Tables() const noexcept { return m_tableRecords.Tables(); }
    std::span<const StoryCell> Cells() const noexcept { return m_tableRecords.Cells(); }
    // The mark of a one-character paragraph that the table reader drops when its cell closes.
    std::optional<size_t> PendingTableEnd() const noexcept { return m_tableRecords.PendingTableEnd(); }
    void SetPendingTableEnd(std::optional<size_t> position) noexcept { m_tableRecords.SetPendingTableEnd(position); }

    // ---- Anchored objects, shapes and bookmark ranges, each list in story order
    void AddAnchoredObject(std::shared_ptr<IInlineObject> object);
    void AddAnchoredShape(std::shared_ptr<IAnchoredShape> shape);
    void AddBookmark(const StoryBookmark& bookmark);
    std::span<const std::shared_ptr<IInlineObject>> AnchoredObjects() const noexcept { return m_anchors.Objects(); }
    std::span<const std::shared_ptr<IAnchoredShape>> AnchoredShapes() const noexcept { return m_anchors.Shapes(); }
    std::vector<std::shared_ptr<IAnchoredShape>> TakeAnchoredShapes() noexcept { return m_anchors.TakeShapes(); }
    std::span<const StoryBookmark> Bookmarks() const noexcept { return m_anchors.Bookmarks(); }

    // ---- Edits
    // Removes [start, end], which must begin where a paragraph begins and reach that paragraph's
    // end (else code 9): paragraphs, runs, tables and inline objects inside go, positions behind
    // move back, and a position inside (a shape's anchor, a bookmark's end) goes to the point of
    // removal. The table nest and the observers are told first.
    void RemoveTextRange(size_t start, size_t end);
    // Removes all the ranges in one edit, each as RemoveTextRange would; the nest and the
    // observers are told once.
    void RemoveText(const CTextRemoval& removal);
    // Keeps at most `limit` characters (terminator excluded): a table the cut would divide goes
    // whole, what lies beyond goes, a bookmark crossing the cut ends there, keys are numbered
    // from 1 and the story is terminated again. A story within the limit only has its keys
    // numbered.
    void TruncateAt(size_t limit);

    // A table whose text is longer than `limit` gives up its own cells, so that its text stays as
    // the paragraphs it holds; the tables nested in it stand on their own.
    void DissolveTablesLongerThan(size_t limit);

    // ---- Packaging
    size_t PackagedCharacters() const noexcept { return m_packagedCharacters; }
    void AddPackagedCharacters(size_t count) noexcept { m_packagedCharacters += count; }
    // Fills an empty builder with one piece of this story (story_pieces.cpp).
    void CopyPieceTo(CStoryBuilder& piece, const StoryPiece& cut, PieceCursor& cursor) const;

private:
    size_t FirstRunEndingAtOrAfter(size_t position) const;
    bool MarksAPlace(size_t emptyRun) const;
    void AppendClosingParagraph(FH_PARA_FORMAT format);
    void DropKeysNoRunCarries(std::span<const uint16_t> keys);
    void CheckRemovable(const TextSpan& range) const;
    void RemoveRunsIn(const CTextRemoval& removal);
    void RemoveParagraphsIn(const CTextRemoval& removal);
    void RemoveCharacters(const CTextRemoval& removal);
    void CutRecordsAt(size_t cut);
    void OrderAttributesByRuns();
    void CopyPieceParagraphs(CStoryBuilder& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const;
    void CopyPieceRuns(CStoryBuilder& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const;
    void CopyPieceAttributes(CStoryBuilder& piece) const;

    std::u16string m_text;
    std::vector<StoryParagraph> m_paragraphs;
    CParaFormatPool m_paraFormats;
    std::vector<StoryRun> m_runs;
    CCharFormatPool m_charFormats;
    CAttributeBlob m_paraAttributes;
    CAttributeBlob m_charAttributes;
    std::unique_ptr<ITableNest> m_tableNest;
    std::vector<IStoryTextObserver*> m_observers;
    CTableRecords m_tableRecords;
    CAnchorLists m_anchors;

    size_t m_lastParagraphEnd = 0;
    size_t m_flushedLength = 0;  // text length at the last run flush
    size_t m_packagedCharacters = 0;
    bool m_terminated = false;
};

}  // namespace flt
