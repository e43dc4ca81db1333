// The styles part: w:docDefaults read as direct properties, each w:style with its properties
// recorded, into a style list that the caller resolves.
#pragma once

#include <cstdint>
#include <optional>

#include "core/xml/reader/sax_engine.h"
#include "import/fonts/font_list.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/property_list.h"
#include "import/formatting/run_properties.h"
#include "import/styles/style_list.h"
#include "import/tables/table_properties.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CStylesReader {
public:
    CStylesReader(xml::CSaxEngine& xml, CFontList& fonts, const CTheme& theme, CStyleList& styles);

    xml::CHandler RootHandler() { return xml::MakeHandler<&CStylesReader::OnStylesRoot>(this); }

private:
    void OnStylesRoot();
    void OnStylesChild();
    void OnDocDefaultsChild();
    void OnParagraphDefaultChild();
    void OnRunDefaultChild();
    void EndParagraphDefault();
    void EndRunDefault();
    void BeginStyle();
    void OnStyleChild();
    void OnStyleEnd();
    void BeginCondition();
    void OnTblStylePrChild();

    FI_STYLE& Current() { return *m_styles.At(m_current); }
    // `w:val` of the current element, empty without one.
    std::u16string_view ValText();
    void RecordParagraph(FI_PROPERTY_LIST& list);
    void RecordRun(FI_PROPERTY_LIST& list);
    // The table and cell properties of a table style, or of one of its conditions.
    bool IsTableStyle();
    bool ReadTablePart(FI_TABLE_STYLE_PART& part);
    FI_TABLE_STYLE& TableStyle();

    xml::CSaxEngine& m_xml;
    const CTheme& m_theme;
    CStyleList& m_styles;
    CRunPropertyReader m_runReader;
    CParagraphPropertyReader m_paragraphReader;
    CTablePropertyReader m_tableReader;

    FI_PARA_FORMAT m_paragraph;
    FI_CHAR_FORMAT m_run;
    CParagraphPropertyApplier m_paragraphApplier{m_paragraph};
    CRunPropertyApplier m_runApplier{m_run};
    FI_PROPERTY_LIST m_unused;
    CPropertyRecorder m_recorder{m_unused};

    uint32_t m_current = 0;  // the style being read
    std::optional<vocab::TblStyleOverrideType> m_condition;
};

}  // namespace flt::imp
