// CBodyImport: the stories of the document, the main body and its headers and footers, each read
// in two passes and handed over as packaged host text blocks, with the sections that the host
// section records are made of.
//
// Two passes over one inflated copy of the part: before it converts a paragraph, the import pass
// needs the page and columns of its section (stated by the sectPr that ends the section), the
// cells of every row of its tables and which paragraph ends the story. One pass would have to
// hold the converted story back until its last section had ended.
//
// The import's run sequence calls, in this order: ReadMainDocument(storyPrescan) once the
// settings are read, ReadMainDocument(storyImport) once the styles are, ReadHeadersFooters, and
// at the end FinalizeSections, whose records go into the result block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/story_packager.h"
#include "hostdoc/story/text_block.h"
#include "import/body/prescan_reader.h"
#include "import/body/story_reader.h"
#include "import/fields/field_options.h"
#include "import/fonts/font_list.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "import/properties/document_locations.h"
#include "import/properties/document_settings.h"
#include "import/sections/section_list.h"
#include "import/sections/section_reader.h"
#include "import/sections/story_slots.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CBodyImport {
public:
    // The host's option bits and its field keywords arrive with the call's settings, after
    // construction.
    void SetHostOptions(uint32_t options, const std::optional<std::vector<std::u16string>>& fieldKeywords = {});
    // How the first cell's margin places the rows of an outermost table.
    void SetFirstCellMargin(FirstCellMargin rule) { m_story.SetFirstCellMargin(rule); }
    // What the stories are read from and built into.
    struct CCollaborators {
        xml::CSaxEngine& xml;
        CPartLoader& loader;
        CPackageParts& package;  // its current relationships follow the part being read
        const FI_DOCUMENT_SETTINGS& settings;
        CStoryBuilder& builder;
        const CStoryPackager& packager;
        CDocData& document;  // takes the page values and the page colour
        CFontList& fonts;
        const CTheme& theme;           // its fonts stand for the runs' theme fonts
        CStringPool& objectNames;      // the names of the drawings' objects
        CListLabels* lists = nullptr;  // none: paragraphs get no list labels
        // Fields, hyperlinks and bookmarks: the locations links resolve against, and the pool
        // that header and footer bookmark ranges are named in. The host's option bits come
        // later, through SetHostOptions.
        const CDocumentLocations* locations = nullptr;
        CStringPool* bookmarkNames = nullptr;
        const CStyleList* styles = nullptr;           // none: paragraphs and runs start from the plain defaults
        IInlineObjectPlacement* placement = nullptr;  // none: inline objects are left out
    };

    explicit CBodyImport(const CCollaborators& with);
    CBodyImport(const CBodyImport&) = delete;
    CBodyImport& operator=(const CBodyImport&) = delete;
    ~CBodyImport();

    // One pass over the main document: the pre-scan finds the sections, the import pass builds
    // the main story and packages it into MainBlocks. Code 1 when the part's root is not
    // w:document or it has no w:body.
    void ReadMainDocument(ParsePhase phase);
    // The header and footer parts that the sections name, section by section; a part that
    // several sections share is read once.
    void ReadHeadersFooters();

    TextBlockList& MainBlocks() { return m_mainBlocks; }
    CSectionList& Sections() { return m_sections; }
    CShapeImport& Shapes() { return m_shapes; }

    // Completes what each section shows of headers and footers and makes the section records;
    // answers their total size. The records stay valid while this object lives.
    uint64_t FinalizeSections();
    std::span<const SectionFormatSource> SectionRecords() const { return m_sections.Records(); }

private:
    const PartBytes& MainPart();
    void ReadSectionStories(size_t section);
    void NamePartsForPageNumbers(size_t section);
    bool CarriesOn(StoryKind kind, bool titlePage) const;
    // Whether the section may show the story of `path` that an earlier section owns.
    bool SharedPageFieldFits(size_t section, StoryKind kind, const std::u16string& path) const;
    void ReadOwnStory(size_t section, StoryKind kind, const std::u16string& path, FI_STORY_SLOT& slot);
    bool ReadHeaderFooter(size_t section, StoryKind kind, const std::u16string& path);
    // `bookmarks` are the story's ranges, moved when packaging adds a mark; the main story's are
    // the document's.
    void FinishStory(StoryType type, TextBlockList& blocks, std::span<FH_BOOKMARK> bookmarks = {});
    // Text boxes are read after the story that holds them: each recorded content of the story's
    // shapes becomes a story of its own, whose blocks its shape keeps for the text frame. A text
    // box inside that story is read the same way, down to the depth the shape tree allows.
    void ImportDeferredObjects(const TextBlockList& blocks, StoryType outer, int32_t depth = 0);
    void ImportDeferredObject(CFIShape& shape, StoryType outer);

    CPartLoader& m_loader;
    CPackageParts& m_package;
    const FI_DOCUMENT_SETTINGS& m_settings;
    CStoryBuilder& m_builder;
    const CStoryPackager& m_packager;
    CDocData& m_document;

    FIELD_OPTIONS m_fieldOptions;
    CSectionList m_sections;
    CSectionReader m_sectionReader;
    CTableScans m_tableScans;  // of the story being read
    CPrescanReader m_prescan;
    CStoryReader m_story;
    CShapeImport m_shapes;  // the drawings of every story
    CSharedParts m_sharedParts;
    TextBlockList m_mainBlocks;
    std::optional<PartBytes> m_mainPart;  // extracted once for both passes, dropped after the second
};

}  // namespace flt::imp
