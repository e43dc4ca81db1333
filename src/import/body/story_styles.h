// The styles of a story's paragraphs and runs: what their records start from, w:pStyle and
// w:rStyle, and the host style numbers that paragraph entries and runs carry.
#pragma once

#include <cstdint>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/format/host_records.h"
#include "import/fonts/font_list.h"
#include "import/formatting/format_records.h"
#include "import/formatting/paragraph_properties.h"
#include "import/numbering/list_labels.h"
#include "import/styles/style_list.h"
#include "import/tables/table_reader.h"

namespace flt::imp {

class CStoryStyles {
public:
    // The records of the story reader that the styles load and read into.
    struct CRecords {
        FI_PARA_FORMAT& paragraphFormat;
        CParagraphPropertyApplier& paragraphApplier;
        FI_CHAR_FORMAT& run;
        FI_CHAR_FORMAT& markRun;  // the paragraph mark's, when it has its own
    };

    // Without `styles`, or with none in the list, paragraphs and runs start from the plain
    // defaults and carry no host style numbers; without `lists` a style's list adds no indents.
    CStoryStyles(xml::CSaxEngine& xml, const CFontList& fonts, const CTableReader& tables, CListLabels* lists,
                 const CStyleList* styles, const CRecords& records);

    // Loads the records a paragraph starts from.
    void LoadParagraphStart();
    // At w:pStyle.
    void OnPStyle();
    // The children of a run's w:rPr, and of the mark's, that are no run property.
    xml::CHandler RunPropertyOtherHandler() { return xml::MakeHandler<&CStoryStyles::OnRunPropertyOther>(this); }
    xml::CHandler MarkPropertyOtherHandler() { return xml::MakeHandler<&CStoryStyles::OnMarkPropertyOther>(this); }
    FH_PARA_ENTRY_TAIL ParagraphEntry() const;
    uint16_t RunStyleNumber() const;

private:
    bool HasStyles() const { return m_styles != nullptr && !m_styles->IsEmpty(); }
    bool LoadStyledCellStart(uint32_t paragraphStyle);
    void LoadPlainParagraphStart();
    void ReadRunStyle(FI_CHAR_FORMAT& run);
    void ApplyStyleNumbering();
    void OnRunPropertyOther();
    void OnMarkPropertyOther();
    uint16_t HostNumberOf(uint32_t style) const;

    xml::CSaxEngine& m_xml;
    const CFontList& m_fonts;
    const CTableReader& m_tables;
    CListLabels* m_lists = nullptr;
    const CStyleList* m_styles = nullptr;
    FI_PARA_FORMAT& m_paragraphFormat;
    CParagraphPropertyApplier& m_paragraphApplier;
    FI_CHAR_FORMAT& m_run;
    FI_CHAR_FORMAT& m_markRun;
};

}  // namespace flt::imp
