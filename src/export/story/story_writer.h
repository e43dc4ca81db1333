// The story loop: host text blocks become w:p, w:r and w:t.
//
// A story is read block by block, and each paragraph is turned into bytes as soon as its last
// run is written, so no tree of the story is ever held. Characters are gathered in one buffer
// and written as one w:t per run piece; elements are made only where a run, a break or a hyphen
// begins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/xml/writer/xml_node.h"
#include "export/controls/control_writer.h"
#include "export/fields/field_writer.h"
#include "export/formatting/export_styles.h"
#include "export/formatting/run_properties.h"
#include "export/numbering/list_definitions.h"
#include "export/objects/object_writer.h"
#include "export/properties/document_location.h"
#include "export/story/section_marks.h"
#include "export/tables/table_writer.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/reader/range_marker_list.h"
#include "hostdoc/reader/text_block_cursor.h"

namespace flt::exp {

// Where the bookmark ranges of the stories come from: the main story's from the document data,
// which index its string list; any other story's from its block.
struct StoryBookmarks {
    const std::optional<DocDataLayout>* docData = nullptr;
    const CHostStringList* names = nullptr;
    BookmarkNaming naming;
};

class CStoryWriter final : private IRunStarter, private ISdtTextFlusher, private INestedStoryWriter {
public:
    // Hyperlink targets are written relative to `location`. Object characters and floating
    // objects are written by `objects`, whose text frames this writer writes; without one they
    // are dropped.
    CStoryWriter(const CExportStyles& styles, CRunPropertiesWriter& runs, CListDefinitions& lists,
                 StoryBookmarks bookmarks, const CDocumentLocation& location, CObjectWriter* objects)
        : m_styles(styles),
          m_runs(runs),
          m_lists(lists),
          m_bookmarks(bookmarks),
          m_location(location),
          m_fields(*this, bookmarks.naming, location),
          m_objects(objects) {
        m_tables.SetControls(m_controls);
        if (m_objects != nullptr) m_objects->SetNestedStories(this);
    }

    // Writes the `blocks` text blocks that lie back to back from `first` on in `bytes` into
    // `container`, which stays open. The main story passes its sections, which also end it with
    // the last section's w:sectPr; a header or footer passes the text width of its section.
    void WriteStory(CXmlNode& container, std::span<const uint8_t> bytes, size_t first, uint32_t blocks,
                    CSectionMarks* sections, int32_t textWidth = 0);

private:
    // A text frame's story, by a loop of its own that goes on with this one's lists.
    void WriteNestedStory(CXmlNode& container, std::span<const uint8_t> document, size_t firstBlock, uint32_t blocks,
                          std::span<const uint8_t> docData, int32_t textWidth, CObjectWriter& objects) override;

    // The run that gives the text its look, and where it ends.
    struct RunCursor {
        size_t next = 0;                // the run to take next
        std::optional<size_t> current;  // none before the first run
        uint32_t end = 0;               // the current run's last position
    };

    void WriteBlock(const CTextBlockView& block, bool moreBlocks);
    void WriteParagraph(const CTextBlockView& block, size_t index, bool lastOfBlock);
    // A host paragraph is written in pieces where a table starts or a cell ends inside it.
    struct PieceEnd {
        uint32_t stop = 0;      // the first position not written
        uint32_t resume = 0;    // the position the next piece starts from
        bool cellEnds = false;  // the current cell ends with the piece
    };
    PieceEnd NextPieceEnd(const CTextBlockView& block, uint32_t end) const;
    uint32_t OpeningBreaksEnd(const CTextBlockView& block, uint32_t stop) const;
    void WritePiece(const CTextBlockView& block, const FH_PARA_FORMAT& format, uint32_t end, const PieceEnd& piece,
                    bool lastOfBlock);
    void LoadMarkers(bool mainStory);
    // Writes the markers that lie before `limit` characters, after the text buffered so far.
    void WriteMarkersBefore(CXmlNode& container, uint64_t limit);
    // At the end of a block's last paragraph a field ends unless the next block goes on with it.
    bool FieldGoesOn() const;
    void WriteParagraphProperties(CXmlNode& paragraph, const CTextBlockView& block, const FH_PARA_FORMAT& format,
                                  const ExportStyle* style, uint32_t end);
    void FillParagraphProperties(CXmlNode& pPr, const CTextBlockView& block, const FH_PARA_FORMAT& format,
                                 const ExportStyle* style, uint32_t end, std::optional<ListNumber> list);
    // One section-break paragraph for each section that has ended by `end`, in order.
    void WriteSectionEnds(const CTextBlockView& block, const FH_PARA_FORMAT& format, uint32_t end);
    void WriteSectionBreak(const CTextBlockView& block, const FH_PARA_FORMAT& format, const ExportStyle* style,
                           uint32_t end);
    // The characters from the current position up to `stop`, which is not written.
    void WriteCharacters(CXmlNode& paragraph, const CTextBlockView& block, uint32_t stop);
    void WriteCharacter(CXmlNode& paragraph, const CTextBlockView& block, char16_t unit, uint32_t stop);

    // Moves to the run that holds `position`, writing out the text of the run it leaves.
    void AdvanceRun(CXmlNode& paragraph, const CTextBlockView& block, uint32_t position);
    // Which run a position falls into, without moving.
    std::optional<size_t> RunAt(const CTextBlockView& block, uint32_t position) const;
    RunLook LookOf(const CTextBlockView& block, std::optional<size_t> run) const;

    // The buffered text as a w:r, left open for a break to join it; null when nothing is
    // buffered.
    CXmlNode* WriteText(CXmlNode& paragraph);
    CXmlNode* StartRun(CXmlNode& paragraph) override;
    void FlushBufferedText(CXmlNode& container) override;
    void EndTextBeforeControl(CXmlNode& paragraph) override;
    void WriteBreak(CXmlNode& paragraph, vocab::Element element, std::u16string_view type);
    int32_t TextWidth() const;

    const CExportStyles& m_styles;
    CRunPropertiesWriter& m_runs;
    CListDefinitions& m_lists;
    CTableWriter m_tables;
    std::vector<uint32_t> m_sectionEnds;  // of the block being written
    StoryBookmarks m_bookmarks;
    const CDocumentLocation& m_location;
    CFieldWriter m_fields;
    CContentControlWriter m_controls{*this};
    CRangeMarkerList m_markers;
    std::optional<RangeMarker> m_marker;  // the next marker due
    const CTextBlockCursor* m_cursor = nullptr;
    CXmlNode* m_container = nullptr;
    CSectionMarks* m_sections = nullptr;
    CObjectWriter* m_objects = nullptr;
    bool m_nested = false;        // a text frame's story, inside the part of the story around it
    bool m_pageFrameDue = false;  // the body's first paragraph holds the page frame
    int32_t m_textWidth = 0;

    uint32_t m_count = 0;  // characters of the story consumed, as marker positions count them

    // Per block.
    uint32_t m_position = 1;  // the 1-based position of the next character
    RunCursor m_run;
    RunLook m_look;
    const ExportStyle* m_paragraphStyle = nullptr;
    std::optional<ListNumber> m_list;  // of the current paragraph
    std::u16string m_text;             // characters of the current run not yet written
};

}  // namespace flt::exp
