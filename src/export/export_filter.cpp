#include "export/export_filter.h"

#include <algorithm>

#include "core/error.h"
#include "core/frame/file_access.h"
#include "export/formatting/styles_writer.h"
#include "export/properties/document_properties.h"
#include "export/properties/settings_writer.h"
#include "export/story/story_parts.h"
#include "export/story/story_writer.h"
#include "hostdoc/reader/text_block_view.h"
#include "platform/caller_memory.h"
#include "platform/file_io.h"

namespace flt::exp {

namespace {

constexpr int16_t NO_DISTANCE = -1;
constexpr int32_t DEFAULT_DISTANCE = 567;    // twips, where a section leaves a distance unset
constexpr uint32_t FIRST_PAGE = 1;

// Section values that the section leaves open come from the document.
void TakePage(const HostSectionFormat& format, const ExportPageSetup& page, SectionSetup& section) {
    const FH_SECTION_FORMAT& fixed = format.fixed;
    section.pageWidth = fixed.pageWidth != 0 ? fixed.pageWidth : page.width;
    section.pageHeight = fixed.pageHeight != 0 ? fixed.pageHeight : page.height;
    section.marginLeft = fixed.marginLeft >= 0 ? fixed.marginLeft : page.marginLeft;
    section.marginTop = fixed.marginTop >= 0 ? fixed.marginTop : page.marginTop;
    section.marginRight = fixed.marginRight >= 0 ? fixed.marginRight : page.marginRight;
    section.marginBottom = fixed.marginBottom >= 0 ? fixed.marginBottom : page.marginBottom;
    if (int64_t{section.pageWidth} - section.marginLeft - section.marginRight < 1) {
        section.marginLeft = section.marginRight = 0;
    }
    if (int64_t{section.pageHeight} - section.marginTop - section.marginBottom < 1) {
        section.marginTop = section.marginBottom = 0;
    }
}

bool HasStory(const HostSectionFormat& format, StoryKind kind) { return !format.Story(kind).block.empty(); }

// Only a first-page header (or footer) takes the second distance.
int32_t Distance(const HostSectionFormat& format, bool header) {
    const FH_SECTION_FORMAT& fixed = format.fixed;
    const bool onlyFirst = header ? HasStory(format, StoryKind::firstHeader) &&
                                        !HasStory(format, StoryKind::defaultHeader) &&
                                        !HasStory(format, StoryKind::evenHeader)
                                  : HasStory(format, StoryKind::firstFooter) &&
                                        !HasStory(format, StoryKind::defaultFooter) &&
                                        !HasStory(format, StoryKind::evenFooter);
    const int16_t distance = header ? (onlyFirst ? fixed.firstHeaderDistance : fixed.headerDistance)
                                    : (onlyFirst ? fixed.firstFooterDistance : fixed.footerDistance);
    return distance < 0 ? DEFAULT_DISTANCE : distance;
}

SectionSetup SetupOf(const HostSectionFormat& format, const ExportPageSetup& page) {
    SectionSetup section;
    section.formatFlags = format.fixed.flags;
    TakePage(format, page, section);
    section.headerDistance = Distance(format, true);
    section.footerDistance = Distance(format, false);
    section.restartNumbering = (format.fixed.flags & SECTION_RESTART_NUMBERING) != 0;
    section.firstPageNumber = FIRST_PAGE;
    section.columns = format.columns;
    section.columnWidths = format.columnWidths;
    section.columnSpaces = format.columnSpaces;
    section.pageBorder = format.pageBorder;
    for (size_t k = 0; k < STORY_KIND_COUNT; ++k) section.stories[k] = format.stories[k].block;
    section.titlePage = HasStory(format, StoryKind::firstHeader) || HasStory(format, StoryKind::firstFooter);
    return section;
}

}  // namespace

CFExport::CFExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings,
                   uint32_t* outSize)
    : m_documentHandle(document), m_file(file), m_outPackage(outPackage), m_settingsRecord(settings),
      m_outSize(outSize) {}

void CFExport::Run() {
    OpenPackage();
    m_settings = ReadExportSettings(m_document, m_settingsRecord);
    CollectStyles();
    CollectSections();
    WriteCoreProperties();
    WriteAppProperties();
    WriteStyles();
    WriteStories();
    WriteSettings();
    HandOver();
}

void CFExport::OpenPackage() {
    m_document.OpenHostDocument(m_documentHandle);
    m_output = CheckExportOutput(m_file, m_outPackage);
    m_tabStops.CheckDefaultTabStops(m_document);
    m_package = std::make_unique<CExportPackage>();
}

void CFExport::CollectStyles() {
    for (const HostStyleEntry& entry : m_settings.styles) m_styles.Add(entry.entry, entry.name);
    m_styles.Finish();
}

// One section per section range of the main story; a story without ranges is one section.
void CFExport::CollectSections() {
    const std::vector<HostSectionFormat>& formats = m_settings.sections;
    const FH_RESULT_HEADER& header = m_document.Header();
    CTextBlockView view;
    view.Parse(m_document.Bytes(), header.firstTextBlock);
    std::optional<uint16_t> lastNumber;
    for (uint16_t block = 0; block < header.textBlockCount; ++block) {
        if (block != 0) view.ParseNext();
        const size_t ranges = view.SectionRangeCount();
        if (ranges == 0) {
            if (block != 0) err::ThrowError(err::ERR_BAD_HOST_DATA);
            break;
        }
        const FH_SECTION_RANGE first = view.SectionRange(0);
        if (first.start != 1 || first.end == 0) err::ThrowError(err::ERR_BAD_HOST_DATA);
        for (size_t i = 0; i < ranges; ++i) {
            const FH_SECTION_RANGE range = view.SectionRange(i);
            if (range.sectionFormat < 1 || range.sectionFormat > formats.size()) {
                err::ThrowError(err::ERR_BAD_HOST_DATA);
            }
            const bool continues = i == 0 && lastNumber == range.sectionFormat;
            lastNumber = range.sectionFormat;
            if (!continues) m_sections.push_back(SetupOf(formats[range.sectionFormat - 1U], m_settings.page));
        }
    }
    if (m_sections.empty()) {
        m_sections.push_back(SetupOf(formats.empty() ? DefaultSectionFormat() : formats.front(), m_settings.page));
    }
    for (const SectionSetup& section : m_sections) {
        const auto& stories = section.stories;
        if (!stories[static_cast<size_t>(StoryKind::evenHeader)].empty() ||
            !stories[static_cast<size_t>(StoryKind::evenFooter)].empty()) {
            m_evenAndOddHeaders = true;
        }
    }
}

namespace {

DocumentProperties PropertiesOf(const ExportSettings& settings) {
    const ExportProperties& host = settings.properties;
    DocumentProperties properties;
    properties.title = host.title;
    properties.subject = host.subject;
    properties.keywords = host.keywords;
    properties.creator = host.creator;
    properties.application = host.application;
    auto dateText = [](std::optional<CW3CDTF> date) -> std::optional<std::u16string> {
        std::u16string text;
        if (!date || !date->Format(text)) return std::nullopt;
        return text;
    };
    properties.created = dateText(host.created);
    properties.modified = dateText(host.modified);
    if (settings.hyperlinkBase) properties.hyperlinkBase = settings.hyperlinkBase->text;
    return properties;
}

}  // namespace

void CFExport::WriteCoreProperties() {
    const DocumentProperties properties = PropertiesOf(m_settings);
    if (!properties.HasCoreProperties()) return;
    const CreatedPart part = m_package->CreatePart(u"/docProps/core.xml", vocab::ContentType::coreProperties);
    if (part.xml != nullptr) CDocumentPropertiesWriter::WriteCore(*part.xml, properties);
}

void CFExport::WriteAppProperties() {
    const DocumentProperties properties = PropertiesOf(m_settings);
    if (!properties.HasAppProperties()) return;
    const CreatedPart part = m_package->CreatePart(u"/docProps/app.xml", vocab::ContentType::extendedProperties);
    if (part.xml != nullptr) CDocumentPropertiesWriter::WriteApp(*part.xml, properties);
}

void CFExport::WriteStyles() {
    if (m_styles.IsEmpty()) return;
    const CreatedPart part = m_package->CreatePart(u"/word/styles.xml", vocab::ContentType::styles);
    if (part.xml != nullptr) CStylesWriter(m_styles, m_runs).Write(*part.xml);
}

void CFExport::WriteStories() {
    CStoryWriter stories(m_styles, m_runs);
    CStoryParts parts(*m_package, stories);
    parts.WriteHeadersFooters(m_sections);
    const FH_RESULT_HEADER& header = m_document.Header();
    parts.WriteDocument(m_document.Bytes(), header.firstTextBlock, header.textBlockCount, m_sections,
                        m_sectionWriter, m_settings.page.color);
}

void CFExport::WriteSettings() {
    const CreatedPart part = m_package->CreatePart(u"/word/settings.xml", vocab::ContentType::settings);
    if (part.xml == nullptr) return;
    DocumentSettings settings;
    settings.bordersDoNotSurroundHeader = m_sectionWriter.BorderSettings().doNotSurroundHeader;
    settings.bordersDoNotSurroundFooter = m_sectionWriter.BorderSettings().doNotSurroundFooter;
    settings.defaultTabStop = m_tabStops.Interval();
    settings.evenAndOddHeaders = m_evenAndOddHeaders;
    CSettingsWriter::Write(*part.xml, settings);
}

// The host receives the package only when everything before has succeeded.
void CFExport::HandOver() {
    m_resultSize = m_package->SaveTo(m_result);
    const auto size = static_cast<uint32_t>(std::min<size_t>(m_resultSize, UINT32_MAX));
    if (m_output == ExportOutput::memory) {
        *m_outPackage = m_result.Detach();
    } else {
        if (!platform::TruncateFileAtPosition(m_file)) err::ThrowError(err::ERR_WRITE);
        WriteFileChecked(m_file, m_result.GetPointer(), size, err::ERR_WRITE);
    }
    if (!platform::IsBadWriteRange(m_outSize, sizeof *m_outSize)) *m_outSize = size;
}

}  // namespace flt::exp
