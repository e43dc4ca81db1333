// CStoryPackager: turns a finished story into host text blocks. A header or footer becomes one
// block; the main story and a text frame's story are cut into pieces of well under the 16-bit
// position limit (FinishBody), each packaged as one block that carries the document sections
// falling into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/string_pool.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/story/document_sections.h"
#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/text_block.h"

namespace flt {

class CStoryPackager {
public:
    // sections: the optional sections the import asks for (its host feature bits); the list data
    // is written besides whenever a paragraph of the story has some. names: the import's name
    // pool (list texts, fonts, objects); bookmarkNames: the names of bookmark ranges.
    CStoryPackager(uint16_t sections, const CStringPool& names, const CStringPool& bookmarkNames) noexcept
        : m_sections(sections), m_names(names), m_bookmarkNames(bookmarkNames) {}

    // The whole story as one block, appended to the list; the story's packaged-character count
    // grows by its characters. A header or footer is cut first (CStoryBuilder::TruncateAt).
    void PackageTextBlock(CStoryBuilder& story, TextBlockList& blocks) const;

    // Cuts the story into pieces and appends one block per piece. sections: the main story's
    // document sections (empty for any other story), used up piece by piece. storyBookmarks: the
    // story's bookmark ranges kept outside the builder (the main story's document data, a text
    // frame's own), whose positions follow the paragraph marks that cutting adds.
    void FinishBody(CStoryBuilder& story, TextBlockList& blocks, DocumentSectionRanges& sections,
                    std::span<FH_BOOKMARK> storyBookmarks) const;

private:
    uint16_t SectionsFor(const CStoryBuilder& story) const noexcept;
    void Package(CStoryBuilder& piece, CStoryBuilder& story, uint16_t sections, TextBlockList& blocks,
                 std::span<const FH_SECTION_RANGE> ranges) const;

    uint16_t m_sections;
    const CStringPool& m_names;
    const CStringPool& m_bookmarkNames;
};

}  // namespace flt
