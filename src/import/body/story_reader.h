// The import pass of one story: its paragraphs, runs and text, from the part's root element down
// to the characters, handed to the story builder with their host formats.
//
// One reader serves every story (the main document, each header and footer); Begin sets it up
// for the next. Fields, hyperlinks and bookmarks go to their own concerns, which keep the text
// of every shown result; elements of concerns not read yet (tables, drawings, notes) are passed
// over, while the containers whose text belongs to the story (tracked insertions, smart tags,
// custom XML, content controls) are looked through, so that no text is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/sections/story_kinds.h"
#include "hostdoc/story/story_builder.h"
#include "import/body/direction_marks.h"
#include "import/body/run_looks.h"
#include "import/body/story_font_slots.h"
#include "import/body/story_place.h"
#include "import/body/story_styles.h"
#include "import/body/story_type.h"
#include "import/bookmarks/bookmark_import.h"
#include "import/controls/content_control_import.h"
#include "import/drawing/shapes/shape_import.h"
#include "import/drawing/shapes/shape_tree.h"
#include "import/fields/field_import.h"
#include "import/fields/field_options.h"
#include "import/fields/run_keys.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/formatting/format_records.h"
#include "import/formatting/host_formats.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/run_properties.h"
#include "import/numbering/list_labels.h"
#include "import/properties/document_settings.h"
#include "import/sections/section_list.h"
#include "import/styles/style_list.h"
#include "import/tables/table_reader.h"
#include "import/tables/table_scan.h"
#include "import/theme/theme.h"

namespace flt::imp {

// What fields, hyperlinks and bookmarks are read with: the host's wishes, the relationships of
// the part being read, the locations links resolve against and the pool of range names.
struct STORY_FIELD_CONTEXT {
    const CPackageParts& package;
    const FIELD_OPTIONS& options;
    const CDocumentLocations* locations = nullptr;
    CStringPool* bookmarkNames = nullptr;
};

// What paragraphs and runs are built on: the lists that paragraphs with w:numPr belong to
// (without them paragraphs get no label) and the styles that paragraphs, runs and tables start
// from and name (without them, or with none in the list, they start from the plain defaults and
// carry no host style numbers).
struct STORY_STYLE_CONTEXT {
    CListLabels* lists = nullptr;
    const CStyleList* styles = nullptr;
};

class CStoryReader : private IFieldStory, private IShapeStory {
public:
    // The tables are read as the pre-scan found them in `tables`.
    CStoryReader(xml::CSaxEngine& xml, CStoryBuilder& builder, CFontList& fonts, const CTheme& theme,
                 CSectionList& sections, const FI_DOCUMENT_SETTINGS& settings, CDocData& document,
                 const CTableScans& tables, const STORY_FIELD_CONTEXT& fields, const STORY_STYLE_CONTEXT& styles);
    CStoryReader(const CStoryReader&) = delete;
    CStoryReader& operator=(const CStoryReader&) = delete;
    ~CStoryReader() override = default;

    // Prepares the next story of that type, whose last paragraph the pre-scan found. A header or
    // footer is read with the section and kind it belongs to.
    void Begin(StoryType type, uint32_t lastParagraph, std::optional<StoryKind> headerFooterKind = std::nullopt,
               CDocData* frameData = nullptr);
    // Prepares the recorded content of a text box found in a story of type `outer`, whose text
    // is `innerWidth` twips wide; its root is w:txbxContent, any other is bad data (code 2). Its
    // bookmark ranges go to `frameData`, the frame's own document data.
    void BeginTextBox(uint32_t lastParagraph, StoryType outer, int32_t innerWidth, CDocData* frameData);

    // The root handler of the part: w:document for the main story, w:hdr or w:ftr for the kind
    // being read. Another root fails the main document with code 1 and leaves a header unread.
    xml::CHandler RootHandler() { return xml::MakeHandler<&CStoryReader::OnRoot>(this); }
    bool SawRoot() const { return m_sawRoot; }
    void SetFirstCellMargin(FirstCellMargin rule) { m_tables.SetFirstCellMargin(rule); }
    bool SawBody() const { return m_sawBody; }
    size_t PageNumberFieldCount() const { return m_fields.PageNumberFieldCount(); }
    // What the drawings of the story are read by; without it they are passed over.
    void SetShapes(CShapeImport* shapes) { m_shapes = shapes; }
    // The story as its shapes see it.
    IShapeStory& AsShapeStory() { return *this; }
    // The children of an alternate-content Choice requiring VML in a run, read as those of a
    // w:pict when the run's text is shown.
    xml::CHandler VmlChoiceHandler() { return xml::MakeHandler<&CStoryReader::OnVmlChoiceChild>(this); }

private:
    struct CParagraphState {
        uint32_t ordinal = 0;
        bool propertiesApplied = false;
        bool sectionBreak = false;       // its w:pPr carries the w:sectPr that ends a section
        bool ownMarkProperties = false;  // w:pPr/w:rPr gave the mark run properties of its own
        bool runStarted = false;
        // A bookmark started before the first run: its marker takes the mark's format.
        bool startMarkerTakesMark = false;
    };

    // Handlers, from the root down (story_reader.cpp).
    void OnRoot();
    void OnDocumentChild();
    void OnBodyChild();
    void OnBlockElement();
    void OnParagraphChild();
    void OnParagraphPropertyOther();
    void OnInlineElement();
    void OnRunLevelElement();
    void OnMarkupElement();
    void OnRunChild();
    void OnPhoneticGuideChild();
    void OnRunEnd();
    void CloseTextElement();
    void OnVmlChoiceChild();
    void OnBidiEnd();
    void OnStoryEnd();
    void ReadBackground();
    void BeginParagraph();
    void BeginRun();
    void BeginBidi(bool override);
    void ReadBreak();
    void ReadSymbol();
    bool IsWordElementNamed(std::u16string_view local) const;

    // Text and formats (story_text.cpp).
    bool IsTextVisible() { return !m_run.vanish && m_fields.IsResultVisible(); }
    void InsertText(std::u16string_view text);
    void InsertChar(char16_t unit);
    void InsertPendingBidiMarks();
    void ResetFontSlot();
    void InsertSymbolChar(char16_t code, int32_t font, std::optional<int32_t> halfPoints = std::nullopt);
    RunLook KeyedLook(const FI_FONT_SLOT_STATE& state);

    // What the fields ask of the story (story_text.cpp).
    void FlushText() override { FlushCharacterFormat(false); }
    void FlushKeyedRun() override;
    bool IsHeaderFooter() const override { return m_place.OuterType() == StoryType::headerFooter; }
    void AlignPageNumberFrame() override;
    void InsertSymbol(char16_t code, std::u16string_view face, std::optional<int32_t> halfPoints) override;
    std::optional<PAGE_NUMBERING> PageNumbering() const override;
    void ReleaseBookmarkMarker(std::u16string_view name) override { m_bookmarks.ReleaseMarkerNamed(name); }
    void CloseContentControlEarly() override { m_controls.CloseContentControlEarly(); }
    // What the shapes ask of the story (story_shapes.cpp).
    size_t TextLength() const override { return m_builder.TextLength(); }
    bool IsTableOpen() const override { return m_tables.IsInTable(); }
    ShapeStory Kind() const override { return m_place.ShapeKind(); }
    int32_t HeaderFooterSlot() const override { return m_place.HeaderFooterSlot(); }
    int32_t Section() const override;
    int32_t HeaderFooterLimit() const override;
    size_t AppendObjectCharacter() override;
    bool OpenObjectHyperlink(std::u16string_view target) override { return m_fields.OpenObjectLink(target); }
    void CloseObjectHyperlink() override { m_fields.CloseObjectLink(); }
    void AddFloatingShape(std::shared_ptr<CFIShape> shape) override;
    // The text since the last flush becomes a run in the current face.
    void FlushCharacterFormat(bool final);
    void FlushRunIn(const FI_FONT_SLOT_STATE& state, bool final);
    const RunLook& LookIn(const FI_FONT_SLOT_STATE& state);
    void ApplyParagraphProperties();
    void OnParagraphEnd();
    void WriteEmptyCellParagraph();
    bool IsDroppedAsHidden(bool addedText) const;
    void EndSectionParagraph(bool addedText);
    void InsertParagraphMark(bool terminating);
    void ReplaceParagraphStartMarker();
    void ResetParagraphFormatTail();
    void TerminateAtStoryEnd();
    CParagraphConversion Conversion() const;

    // List labels (story_lists.cpp).
    void EndNumPr();
    std::optional<CListLabel> MakeListLabel();
    void ApplyListTail(const CListLabel& label);
    bool IsLastParagraph() const { return m_paragraph.ordinal == m_lastParagraph; }
    bool AddedText() const { return m_builder.TextLength() > m_builder.LastParagraphEnd(); }

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    CFontList& m_fonts;
    const CTheme& m_theme;
    CStoryFontSlots m_slots;
    CSectionList& m_sections;
    const FI_DOCUMENT_SETTINGS& m_settings;
    CDocData& m_document;  // takes the page colour
    CListLabels* m_lists = nullptr;
    CShapeImport* m_shapes = nullptr;
    CRunPropertyReader m_runReader;
    CParagraphPropertyReader m_paragraphReader;
    CDirectionMarks m_directions;
    CDefaultTabStops m_defaultTabs{DEFAULT_TAB_INTERVAL};
    CRunLooks m_runLooks;
    CTableReader m_tables;
    CRunKeys m_keys;
    CFieldImport m_fields;
    CBookmarkImport m_bookmarks;
    CContentControlImport m_controls;

    CStoryPlace m_place;
    uint32_t m_lastParagraph = 0;
    bool m_sawRoot = false;
    bool m_sawBody = false;

    // The records being read.
    FI_PARA_FORMAT m_paragraphFormat;
    FI_CHAR_FORMAT m_run;
    FI_CHAR_FORMAT m_runDefault;  // what each run of the paragraph starts from
    FI_CHAR_FORMAT m_markRun;     // the paragraph mark's, when it has its own
    CParagraphState m_paragraph;
    CParagraphPropertyApplier m_paragraphApplier{m_paragraphFormat};
    CRunPropertyApplier m_runApplier{m_run};
    CRunPropertyApplier m_markApplier{m_markRun};
    FH_PARA_FORMAT m_hostParagraph = DefaultHostParagraphFormat();
    CStoryStyles m_storyStyles;
};

}  // namespace flt::imp
