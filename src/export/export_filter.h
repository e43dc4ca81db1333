// CFExport: one QV_Export call. It holds the call's arguments and collaborators and runs the
// steps in their order: open the host document, read its settings, collect the sections, write
// the parts, commit the package and hand it over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/memory/global_mem.h"
#include "core/string_pool.h"
#include "export/export_package.h"
#include "export/fonts/font_table.h"
#include "export/fonts/system_fonts.h"
#include "export/formatting/culture_names.h"
#include "export/formatting/export_styles.h"
#include "export/formatting/run_properties.h"
#include "export/numbering/list_definitions.h"
#include "export/objects/object_collector.h"
#include "export/sections/section_properties.h"
#include "hostdoc/reader/default_tab_stops.h"
#include "hostdoc/reader/export_settings.h"
#include "hostdoc/reader/host_document.h"
#include "qv_dox/filter.h"

namespace flt::exp {

class CFExport {
public:
    CFExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings, uint32_t* outSize);

    void Run();

private:
    void OpenPackage();
    void CollectStyles();
    void CollectSections();
    void WriteCoreProperties();
    void WriteAppProperties();
    void WriteStyles();
    void CollectObjects();
    void WriteStories();
    void WriteNumbering();
    void WriteFontTable();
    void WriteSettings();
    void HandOver();

    // Arguments.
    QV_HGLOBAL m_documentHandle;
    QV_FILE m_file;
    QV_HGLOBAL* m_outPackage;
    FH_HOST_SETTINGS* m_settingsRecord;
    uint32_t* m_outSize;

    CHostDocument m_document;
    ExportOutput m_output = ExportOutput::memory;
    ExportSettings m_settings;
    CDefaultTabStops m_tabStops;
    std::unique_ptr<CExportPackage> m_package;
    std::unique_ptr<CObjectCollector> m_objects;
    CCultureNames m_cultures;
    CSystemFontSource m_fontSource;
    CFontTable m_fonts{m_fontSource};
    CRunPropertiesWriter m_runs{m_cultures, m_fonts};
    CListDefinitions m_lists{m_fonts};
    CExportStyles m_styles;
    std::vector<SectionSetup> m_sections;
    bool m_evenAndOddHeaders = false;
    // Bookmark names and identifiers are unique across every story of the call.
    CStringPool m_bookmarkNames;
    uint32_t m_bookmarkNameCounter = 0;
    uint32_t m_bookmarkIdentifiers = 0;
    CSectionPropertiesWriter m_sectionWriter;
    CGlobalMem m_result;
    size_t m_resultSize = 0;
};

}  // namespace flt::exp
