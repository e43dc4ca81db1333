#include "import/body/body_import.h"

#include <span>
#include <string>

#include "core/error.h"
#include "core/text/utf.h"
#include "import/drawing/frames/frame_measure.h"
#include "import/drawing/placement/object_order.h"
#include "platform/display.h"

namespace flt::imp {
namespace {

bool IsFirstPageKind(StoryKind kind) { return kind == StoryKind::firstHeader || kind == StoryKind::firstFooter; }

// While a text box's content is read, the section it was found in is current and the shape tree
// knows whose story it is; both are put back after it.
class CTextBoxScope {
public:
    CTextBoxScope(CSectionList& sections, CShapeTree& shapes, CFIShape& shape)
        : m_sections(sections), m_shapes(shapes), m_section(sections.CurrentIndex()) {
        if (shape.placement.section >= 0 && static_cast<size_t>(shape.placement.section) < sections.Count()) {
            sections.SetCurrent(static_cast<size_t>(shape.placement.section));
        }
        shapes.SetTextBoxShape(&shape);
    }
    CTextBoxScope(const CTextBoxScope&) = delete;
    CTextBoxScope& operator=(const CTextBoxScope&) = delete;
    ~CTextBoxScope() {
        m_shapes.SetTextBoxShape(nullptr);
        m_sections.SetCurrent(m_section);
    }

private:
    CSectionList& m_sections;
    CShapeTree& m_shapes;
    size_t m_section;
};

}  // namespace

CBodyImport::CBodyImport(const CCollaborators& with)
    : m_loader(with.loader),
      m_package(with.package),
      m_settings(with.settings),
      m_builder(with.builder),
      m_packager(with.packager),
      m_document(with.document),
      m_fieldOptions(MakeFieldOptions(0, std::nullopt)),  // no option bits until SetHostOptions
      m_sectionReader(with.xml, with.package, with.settings, &with.theme),
      m_prescan(with.xml, m_sections, m_sectionReader, with.document, m_tableScans),
      m_story(with.xml, with.builder, with.fonts, with.theme, m_sections, with.settings, with.document, m_tableScans,
              STORY_FIELD_CONTEXT{with.package, m_fieldOptions, with.locations, with.bookmarkNames},
              STORY_STYLE_CONTEXT{with.lists, with.styles}),
      m_shapes(SHAPE_IMPORT_CONTEXT{with.xml, m_story.AsShapeStory(), with.objectNames, with.package, with.loader,
                                    with.locations, &with.theme, with.placement}) {
    m_loader.SetVmlChoiceHandler(m_story.VmlChoiceHandler());
    m_story.SetShapes(&m_shapes);
}

CBodyImport::~CBodyImport() { m_loader.SetVmlChoiceHandler({}); }

// The slot resolution already raised code 9 for a main part that the package lacks; here it is
// an internal failure all the same.
const PartBytes& CBodyImport::MainPart() {
    if (!m_mainPart) m_mainPart = m_loader.Extract(m_package.Slot(PartSlot::mainDocument).path);
    if (!m_mainPart) err::ThrowError(err::ERR_GENERIC);
    return *m_mainPart;
}

void CBodyImport::ReadMainDocument(ParsePhase phase) {
    const PartBytes& part = MainPart();
    if (phase == ParsePhase::storyPrescan) {
        m_prescan.Begin(StoryType::main);
        m_loader.Parse(part, phase, m_prescan.RootHandler());
        if (!m_prescan.SawBody()) err::ThrowError(err::ERR_BAD_PARAMETER);
        return;
    }
    if (phase != ParsePhase::storyImport) err::ThrowError(err::ERR_GENERIC);
    m_sections.StartMainStory();
    m_builder.Clear();
    m_story.Begin(StoryType::main, m_prescan.LastParagraph());
    m_loader.Parse(part, phase, m_story.RootHandler());
    m_mainPart.reset();  // read for the last time: its memory goes before the result is built
    if (!m_story.SawBody()) err::ThrowError(err::ERR_BAD_PARAMETER);
    FinishStory(StoryType::main, m_mainBlocks, m_document.Bookmarks());
    ImportDeferredObjects(m_mainBlocks, StoryType::main);
}

void CBodyImport::ReadHeadersFooters() {
    for (size_t section = 0; section < m_sections.Count(); ++section) ReadSectionStories(section);
}

void CBodyImport::ReadSectionStories(size_t section) {
    m_sections.SetCurrent(section);
    if (section > 0) NamePartsForPageNumbers(section);
    for (size_t index = 0; index < STORY_KIND_COUNT; ++index) {
        const auto kind = static_cast<StoryKind>(index);
        std::u16string& path = m_sections.At(section).partPaths[index];
        if (path.empty()) continue;
        // A first-page story shows only in a section with a title page; without one it waits
        // for the next section that has none of its own.
        if (IsFirstPageKind(kind) && !m_sections.At(section).titlePage) {
            if (section + 1 < m_sections.Count()) {
                std::u16string& next = m_sections.At(section + 1).partPaths[index];
                if (next.empty()) next = path;
            }
            path.clear();
            continue;
        }
        FI_STORY_SLOT& slot = m_sections.Slots(section)[index];
        CSharedParts::Match match = m_sharedParts.Find(section, kind, path, m_sections.AllSlots(), slot);
        if (match == CSharedParts::Match::shared && !SharedPageFieldFits(section, kind, path)) {
            slot = FI_STORY_SLOT{};
            match = CSharedParts::Match::none;
        }
        if (match == CSharedParts::Match::none) ReadOwnStory(section, kind, path, slot);
        m_sharedParts.Record(section, kind, path, slot);
    }
}

// The host keeps a section's page-number start and format only in the PAGE field of its header
// or footer story: a section numbered otherwise than the story it would show reads the part
// again for a copy of its own.
void CBodyImport::NamePartsForPageNumbers(size_t section) {
    FI_SECTION& current = m_sections.At(section);
    for (size_t index = 0; index < STORY_KIND_COUNT; ++index) {
        const auto kind = static_cast<StoryKind>(index);
        std::u16string& path = current.partPaths[index];
        if (!path.empty() || !CarriesOn(kind, current.titlePage)) continue;
        const std::u16string& carried = m_sharedParts.CarriedPath(kind);
        if (!carried.empty() && !SharedPageFieldFits(section, kind, carried)) path = carried;
    }
}

// Sections that name no story of a kind show the one before them: default ones always, even
// ones with even and odd pages, first-page ones on a title page.
bool CBodyImport::CarriesOn(StoryKind kind, bool titlePage) const {
    if (IsFirstPageKind(kind)) return titlePage;
    if (kind == StoryKind::evenHeader || kind == StoryKind::evenFooter) return m_settings.evenAndOddHeaders;
    return true;
}

bool CBodyImport::SharedPageFieldFits(size_t section, StoryKind kind, const std::u16string& path) const {
    const std::optional<size_t> owner = m_sharedParts.Owner(kind, path);
    if (!owner || !m_sections.Slots(*owner)[static_cast<size_t>(kind)].pageField) return true;
    return m_sections.At(section).PageFieldFits(m_sections.At(*owner));
}

void CBodyImport::ReadOwnStory(size_t section, StoryKind kind, const std::u16string& path, FI_STORY_SLOT& slot) {
    const size_t pageFields = m_story.PageNumberFieldCount();
    slot.own = ReadHeaderFooter(section, kind, path);
    slot.pageField = slot.own && m_story.PageNumberFieldCount() != pageFields;
}

// The part's own relationships are current while it is read; a part the package lacks, or one
// whose root is of the other kind, gives no story.
bool CBodyImport::ReadHeaderFooter(size_t section, StoryKind kind, const std::u16string& path) {
    m_package.ReadPartRelationships(path);
    const std::optional<PartBytes> part = m_loader.Extract(path);
    if (!part) return false;
    m_prescan.Begin(StoryType::headerFooter, kind);
    m_loader.Parse(*part, ParsePhase::storyPrescan, m_prescan.RootHandler());
    if (!m_prescan.SawRoot()) return false;
    m_builder.Clear();
    m_story.Begin(StoryType::headerFooter, m_prescan.LastParagraph(), kind);
    m_loader.Parse(*part, ParsePhase::storyImport, m_story.RootHandler());
    if (!m_story.SawRoot()) return false;
    TextBlockList& blocks = m_sections.Blocks(section, kind);
    FinishStory(StoryType::headerFooter, blocks);
    ImportDeferredObjects(blocks, StoryType::headerFooter);
    return !blocks.empty();
}

// A header or footer is one block, cut to what a block holds; the main story is cut into as
// many blocks as it needs, each with the sections that fall into it.
void CBodyImport::FinishStory(StoryType type, TextBlockList& blocks, std::span<FH_BOOKMARK> bookmarks) {
    if (!m_builder.IsTerminated()) err::ThrowError(err::ERR_GENERIC);
    m_builder.RemoveEmptyRuns();
    const bool complete = !m_builder.Runs().empty() && !m_builder.CharFormats().IsEmpty() &&
                          !m_builder.Paragraphs().empty() && !m_builder.ParaFormats().IsEmpty();
    if (!complete) err::ThrowError(err::ERR_GENERIC);
    switch (type) {
    case StoryType::headerFooter:
        m_builder.TruncateAt(HOST_MAX_BLOCK_CHARACTERS);
        m_packager.PackageTextBlock(m_builder, blocks);
        break;
    case StoryType::main: m_packager.FinishBody(m_builder, blocks, m_sections.Ranges(), bookmarks); break;
    case StoryType::textBox: {
        DocumentSectionRanges noSections;  // only the main story's blocks carry sections
        m_packager.FinishBody(m_builder, blocks, noSections, bookmarks);
        break;
    }
    }
    m_builder.Clear();
}

void CBodyImport::ImportDeferredObjects(const TextBlockList& blocks, StoryType outer, int32_t depth) {
    for (CFIShape* shape : CollectShapes(blocks)) {
        if (!shape->state.capturedXml) continue;
        ImportDeferredObject(*shape, outer);
        shape->ClearCapturedXml();
        if (depth < MAX_SHAPE_DEPTH) ImportDeferredObjects(shape->textContent, outer, depth + 1);
    }
}

// A story too short to show anything is attached only to a shape that shows text of its own or
// already holds some. A field counts as something to show: a page number takes no character of
// the story, yet it is all the text of many a shape in a footer.
void CBodyImport::ImportDeferredObject(CFIShape& shape, StoryType outer) {
    const std::optional<std::string> text = Utf16ToUtf8(shape.capturedXml);
    if (!text) return;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text->data()), text->size());
    const CTextBoxScope scope(m_sections, m_shapes.Shapes(), shape);
    m_prescan.Begin(StoryType::textBox);
    m_loader.Parse(bytes, ParsePhase::storyPrescan, m_prescan.RootHandler());
    m_builder.Clear();
    if (!shape.frameDocData) shape.frameDocData = std::make_shared<CDocData>();  // for its bookmarks
    m_story.BeginTextBox(m_prescan.LastParagraph(), outer, FrameInnerWidth(shape, platform::GetScreenDpi().x),
                         shape.frameDocData.get());
    m_loader.Parse(bytes, ParsePhase::storyImport, m_story.RootHandler());
    const size_t length = m_builder.TextLength();
    const bool keyed = !m_builder.CharacterAttributes().IsEmpty();
    TextBlockList content;
    FinishStory(StoryType::textBox, content, shape.frameDocData->Bookmarks());
    shape.ClearCollectedList();
    if (!keyed && shape.IsEmptyTextContent(length)) return;
    shape.textContent.insert(shape.textContent.end(), content.begin(), content.end());
}

uint64_t CBodyImport::FinalizeSections() {
    return m_sections.FinalizeSections(m_settings.evenAndOddHeaders, m_settings.PageBorderFlags());
}

void CBodyImport::SetHostOptions(uint32_t options, const std::optional<std::vector<std::u16string>>& fieldKeywords) {
    if (!fieldKeywords) {
        m_fieldOptions = MakeFieldOptions(options, std::nullopt);
        return;
    }
    const std::vector<std::u16string_view> keywords(fieldKeywords->begin(), fieldKeywords->end());
    m_fieldOptions = MakeFieldOptions(options, std::span<const std::u16string_view>(keywords));
}

}  // namespace flt::imp
