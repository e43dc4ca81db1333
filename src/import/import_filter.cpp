#include "import/import_filter.h"

#include <limits>

#include "core/error.h"
#include "hostdoc/document/host_settings.h"
#include "hostdoc/format/host_records.h"
#include "import/drawing/frames/text_frame.h"
#include "import/drawing/placement/story_placement.h"
#include "import/fonts/font_table_reader.h"
#include "import/numbering/numbering_reader.h"
#include "import/theme/theme_reader.h"
#include "platform/caller_memory.h"
#include "platform/display.h"
#include "platform/host_window.h"

namespace flt::imp {
namespace {

constexpr uintptr_t VERSION_MASK = 0xFFFF;

}  // namespace

CFImport::CFImport(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* ioCell, FH_HOST_SETTINGS* settings,
                   uint32_t reserved)
    : m_arguments{package, file, bytes, ioCell, settings, reserved},
      m_objectWriter(&m_zip, platform::GetScreenDpi().x, platform::GetScreenDpi().y) {}

void CFImport::Run() {
    Init();
    m_package.ReadContentTypes();
    m_package.ReadPackageRelationships();
    m_package.ResolvePartSlots();
    ReadDocumentProperties();
    ParseDocumentLocations();
    ReadFontTable();
    ReadThemePart();
    ReadSettings();
    ReadStyles();
    ReadStories();
    BuildOutput();
    WriteBackPageSettings();
    StoreResult();
    ClearPendingShapes();
}

// --- Init.

void CFImport::Init() {
    TakeRequestedVersion();
    m_hostSettings.ReadHostSettings(m_arguments.settings);
    if (const std::optional<uint16_t> version = m_hostSettings.Version()) m_version = *version;
    CheckVersion();
    OpenInput();
    m_builder.ReserveCapacities();
}

void CFImport::TakeRequestedVersion() {
    uintptr_t* cell = m_arguments.ioCell;
    if (cell == nullptr || platform::IsBadWriteRange(cell, sizeof(*cell))) err::ThrowError(err::ERR_BAD_PARAMETER);
    m_version = static_cast<uint16_t>(*cell & VERSION_MASK);
    *cell = 0;  // the result is 0 until the import has succeeded
}

// A newer host gets the newest format there is; an older one none.
void CFImport::CheckVersion() {
    if (m_version < HOST_INTERFACE_VERSION) err::ThrowError(err::ERR_INTERFACE_VERSION);
    m_version = HOST_INTERFACE_VERSION;
}

void CFImport::OpenInput() {
    const IMPORT_SOURCES sources{m_arguments.package, m_arguments.file, m_arguments.bytes,
                                 m_hostSettings.MemoryLength()};
    m_input.Open(sources);
    OpenPackageBytes(m_input.Bytes(), m_zip);
}

// --- Document-wide values.

void CFImport::ReadDocumentProperties() {
    m_loader.ParsePart(m_package.Slot(PartSlot::coreProperties).path, ParsePhase::coreProperties,
                       m_properties.CoreRootHandler());
    m_loader.ParsePart(m_package.Slot(PartSlot::appProperties).path, ParsePhase::appProperties,
                       m_properties.AppRootHandler());
    m_docData.SetTitle(m_properties.Title());
}

void CFImport::ParseDocumentLocations() {
    m_locations.Parse(m_hostSettings.Locations(), m_properties.HyperlinkBase());
    m_docData.SetPath(m_locations.DocumentPath());
}

// Whether the part is there or not, the default face follows the table's own entries.
void CFImport::ReadFontTable() {
    CFontTableReader reader(m_xml, m_fonts);
    m_loader.ParsePart(m_package.Slot(PartSlot::fontTable).path, ParsePhase::fontTable, reader.RootHandler());
    m_fonts.AddDefaultFont();
}

// Without a theme part, the theme's font slots stand for the default face and its colours for none.
void CFImport::ReadThemePart() {
    CThemeReader reader(m_xml, m_theme, m_fonts);
    m_loader.ParsePart(m_package.Slot(PartSlot::theme).path, ParsePhase::theme, reader.RootHandler());
}

// The settings' colour mapping rearranges the theme's colours before any story uses them.
void CFImport::ReadSettings() {
    CSettingsReader reader(m_xml, m_settings);
    m_loader.ParsePart(m_package.Slot(PartSlot::settings).path, ParsePhase::settings, reader.RootHandler());
    m_settings.ApplyColorMapping(m_theme);
}

void CFImport::ReadStyles() { m_styles.Read(m_package.Slot(PartSlot::styles).path); }

// --- The stories.

void CFImport::ReadStories() {
    m_body.SetHostOptions(m_hostSettings.Options(), m_hostSettings.FieldKeywords());
    m_body.SetFirstCellMargin(m_properties.HasTableIndentCompat() ? FirstCellMargin::atLeastHalfBorder
                                                                  : FirstCellMargin::asGiven);
    m_body.Shapes().Shapes().SetWrittenByThisFilter(m_properties.IsWrittenByThisFilter());
    ReadOleObjectsUnlessSkipped();
    ClearPendingShapes();
    m_body.ReadMainDocument(ParsePhase::storyPrescan);
    ReadNumbering();
    m_styles.ConvertStyles(&m_lists);
    m_body.ReadMainDocument(ParsePhase::storyImport);
    m_body.ReadHeadersFooters();
}

// With the host's option set, OLE objects are never read and stay the pictures that show them.
void CFImport::ReadOleObjectsUnlessSkipped() {
    if (m_hostSettings.HasOption(QV_OPT_SKIP_OLE_OBJECTS)) return;
    CShapeImport& shapes = m_body.Shapes();
    shapes.Vml().SetOleObjectReader(&m_oleObjects);
    shapes.Vml().SetOleEntries(&m_oleObjects);
    shapes.Graphic().SetOleEntries(&m_oleObjects);
}

// A package without numbering part has no lists.
void CFImport::ReadNumbering() {
    CNumberingReader reader(m_xml, m_numbering, m_names, m_fonts);
    m_loader.ParsePart(m_package.Slot(PartSlot::numbering).path, ParsePhase::numbering, reader.RootHandler());
}

// --- The result.

void CFImport::BuildOutput() {
    m_builder.Clear();  // the last story's work lists go before the block doubles the memory
    PlaceFloatingObjects();
    m_body.FinalizeSections();
    HandOverNames();
    WriteResultBlock(RESULT_BLOCK_CONTENT{m_body.MainBlocks(), m_docData, m_body.SectionRecords()}, m_result);
}

// Floating objects go into the packaged blocks of their anchors, story by story: the main story
// and every header and footer.
void CFImport::PlaceFloatingObjects() {
    CShapeImport& shapes = m_body.Shapes();
    const std::unique_ptr<platform::IHostWindow> window = platform::OpenHostWindow(m_hostSettings.Window());
    CFrameMeasurer measurer(window.get(), m_version, platform::GetScreenDpi().x);
    CTextFrameBuilder frames(TEXT_FRAME_CONTEXT{m_docData, m_names, shapes.Names(), measurer});
    CStoryPlacement placement(STORY_PLACEMENT_CONTEXT{m_body.Sections(), shapes.Names(), m_objectWriter,
                                                      shapes.Shapes().PendingObjects(), &frames, &m_oleObjects});
    frames.SetStoryBookmarks(&m_docData);  // an inline frame's character moves the main story's bookmarks
    placement.ConvertStoryObjects(m_body.MainBlocks());
    frames.SetStoryBookmarks(nullptr);
    CSectionList& sections = m_body.Sections();
    for (size_t section = 0; section < sections.Count(); ++section) {
        for (size_t kind = 0; kind < STORY_KIND_COUNT; ++kind) {
            placement.ConvertStoryObjects(sections.Blocks(section, static_cast<StoryKind>(kind)));
        }
    }
}

void CFImport::ClearPendingShapes() {
    m_builder.Clear();  // its object and shape lists with the rest
    m_body.Shapes().Shapes().ClearPendingShapes();
    m_oleObjects.Clear();
}

// The host looks up the list texts and faces of style tails in the document's string list. A pool
// too large for the list's count fields is left out rather than failing the import.
void CFImport::HandOverNames() {
    if (m_names.Count() > std::numeric_limits<uint16_t>::max() ||
        m_names.ByteSize() > std::numeric_limits<uint32_t>::max()) {
        return;
    }
    m_docData.SetStrings(m_names);
}

void CFImport::WriteBackPageSettings() {
    if (m_arguments.settings == nullptr) return;
    WriteBackSettings(*m_arguments.settings, m_hostSettings.Options(), m_docData, m_properties.HostStrings());
}

// The host owns the block from here on.
void CFImport::StoreResult() noexcept { *m_arguments.ioCell = reinterpret_cast<uintptr_t>(m_result.Detach()); }

}  // namespace flt::imp
