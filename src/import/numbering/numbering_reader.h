// The reader of the numbering part: abstract definitions with their levels, list instances
// with their level overrides, and at the end of the part the definitions resolved.
#pragma once

#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "import/fonts/font_list.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/property_list.h"
#include "import/formatting/run_properties.h"
#include "import/numbering/list_definitions.h"

namespace flt::imp {

class CNumberingReader {
public:
    // Texts around the labels go into `names`, faces of the levels' run properties into `fonts`.
    CNumberingReader(xml::CSaxEngine& xml, CNumberingDefinitions& definitions, CStringPool& names, CFontList& fonts);

    // The handler of the part's root, w:numbering.
    xml::CHandler RootHandler() { return xml::MakeHandler<&CNumberingReader::OnNumberingRoot>(this); }

private:
    void OnNumberingRoot();
    void OnNumberingChild();
    void OnAbstractNum();
    void OnAbstractNumChild();
    void OnAbstractLvl();
    void OnNum();
    void OnNumChild();
    void OnLvlOverride();
    void OnLvlOverrideChild();
    void OnOverrideLvl();
    void OnLvlChild();
    void ReadLvlText();
    void ReadLegacy();
    void EndLvl();
    void ResolveNumbering() { m_definitions.ResolveNumbering(m_names); }
    void ClearCurrentAbstractNum() { m_abstractNum = nullptr; }
    void ClearCurrentNum() { m_num = nullptr; }
    void ClearCurrentLevelOverride() { m_override = nullptr; }

    // The w:ilvl and w:tentative of the current w:lvl.
    struct CLvlHeader {
        int32_t level = 0;
        bool tentative = true;
    };
    CLvlHeader ReadLvlHeader();
    void OpenLevel(FI_LIST_LEVEL& level);
    // The w:val of an element whose value counts only in the WordprocessingML namespace.
    bool FindWordVal();

    xml::CSaxEngine& m_xml;
    CNumberingDefinitions& m_definitions;
    CStringPool& m_names;
    CParagraphPropertyReader m_paragraphReader;
    CRunPropertyReader m_runReader;
    FI_PROPERTY_LIST m_unused;
    CPropertyRecorder m_recorder{m_unused};  // into the level being read

    FI_ABSTRACT_NUM* m_abstractNum = nullptr;
    FI_NUM* m_num = nullptr;
    FI_LEVEL_OVERRIDE* m_override = nullptr;
    FI_LIST_LEVEL* m_level = nullptr;
};

}  // namespace flt::imp
