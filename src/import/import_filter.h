// CFImport: one call of QV_Import. It holds the call's arguments and the collaborators that read
// the package, and runs the steps of the import in their order; each concern is a class of its
// own that receives the collaborators it needs.
#pragma once

#include <cstdint>
#include <span>

#include "core/memory/global_mem.h"
#include "core/package/zip_package.h"
#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/story_packager.h"
#include "import/body/body_import.h"
#include "import/drawing/objects/inline_objects.h"
#include "import/drawing/ole/ole_objects.h"
#include "import/fonts/font_list.h"
#include "import/numbering/list_definitions.h"
#include "import/numbering/list_labels.h"
#include "import/output/result_block.h"
#include "import/package/package_input.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "import/properties/document_locations.h"
#include "import/properties/document_properties.h"
#include "import/properties/document_settings.h"
#include "import/properties/host_settings_reader.h"
#include "import/styles/styles_import.h"
#include "import/theme/theme.h"
#include "qv_dox/filter.h"

namespace flt::imp {

// The arguments of QV_Import, in the host's order.
struct IMPORT_ARGUMENTS {
    QV_HGLOBAL package = nullptr;
    QV_FILE file = QV_NO_FILE;
    const void* bytes = nullptr;
    uintptr_t* ioCell = nullptr;  // in: the version asked for; out: the result block
    FH_HOST_SETTINGS* settings = nullptr;
    uint32_t reserved = 0;  // no behaviour depends on it
};

class CFImport {
public:
    CFImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell, FH_HOST_SETTINGS* settings,
             uint32_t reserved);

    void Run();

    // The first step: version, settings, input, package. Code 1 for a result cell that cannot be
    // written (nothing could be handed back); after it, the cell holds 0 until the import ends.
    void Init();
    // The last steps: the result block, the write-back into the settings record, and the hand-over
    // of the block through the result cell. Nothing passes to the host unless all succeed.
    void BuildOutput();
    void HandOverNames();
    void WriteBackPageSettings();
    void StoreResult() noexcept;

    uint16_t Version() const { return m_version; }
    std::span<const uint8_t> PackageBytes() const { return m_input.Bytes(); }
    const CHostSettingsReader& HostSettings() const { return m_hostSettings; }

    // The collaborators of the concerns that read the package's content.
    xml::CSaxEngine& Xml() { return m_xml; }
    CPartLoader& Loader() { return m_loader; }
    CPackageParts& Package() { return m_package; }
    const CPackageParts& Package() const { return m_package; }
    const CDocumentProperties& Properties() const { return m_properties; }
    const CDocumentLocations& Locations() const { return m_locations; }
    const FI_DOCUMENT_SETTINGS& Settings() const { return m_settings; }
    CDocData& DocData() { return m_docData; }
    const CDocData& DocData() const { return m_docData; }
    const CStyleList& Styles() const { return m_styles.Styles(); }

private:
    void TakeRequestedVersion();
    void CheckVersion();
    void OpenInput();
    void ReadDocumentProperties();
    void ParseDocumentLocations();
    void ReadFontTable();
    void ReadThemePart();
    void ReadSettings();
    void ReadNumbering();
    void ReadStyles();
    void ReadStories();
    void ReadOleObjectsUnlessSkipped();
    void PlaceFloatingObjects();
    void ClearPendingShapes();

    IMPORT_ARGUMENTS m_arguments;
    uint16_t m_version = 0;
    CHostSettingsReader m_hostSettings;

    CPackageInput m_input;
    ZipPackage m_zip;
    xml::CSaxEngine m_xml;
    CPartLoader m_loader{m_zip, m_xml};
    CPackageParts m_package{m_loader, m_xml};

    CDocumentProperties m_properties{m_xml};
    CDocumentLocations m_locations;
    FI_DOCUMENT_SETTINGS m_settings;
    CDocData m_docData;

    CFontList m_fonts;
    CTheme m_theme;
    CStylesImport m_styles{FI_STYLES_COLLABORATORS{m_xml, m_loader, m_fonts, m_theme, m_settings, m_docData}};
    CStoryBuilder m_builder;
    CStringPool m_names;  // list texts, fonts and objects named in text blocks
    CStringPool m_bookmarkNames;
    CStoryPackager m_packager{HOST_DEFAULT_SECTIONS, m_names, m_bookmarkNames};
    CNumberingDefinitions m_numbering;
    CListLabels m_lists{m_numbering, m_names, m_fonts, m_theme.fonts};
    CStringPool m_objectNames;  // 1-based, as the shapes and object records index them
    // One writer for the whole call: OLE items are numbered across it.
    CObjectRecordWriter m_objectWriter;
    COleObjects m_oleObjects{OLE_OBJECTS_CONTEXT{m_xml, m_objectNames, m_package, m_loader}};
    CInlineObjectPlacement m_inlineObjects{
        INLINE_PLACEMENT_CONTEXT{m_builder, m_objectNames, m_names, m_objectWriter, &m_oleObjects}};
    CBodyImport m_body{CBodyImport::CCollaborators{m_xml, m_loader, m_package, m_settings, m_builder, m_packager,
                                                   m_docData, m_fonts, m_theme, m_objectNames, &m_lists, &m_locations,
                                                   &m_bookmarkNames, &m_styles.Styles(), &m_inlineObjects}};

    CGlobalMem m_result;  // freed with the import unless handed over
};

}  // namespace flt::imp
