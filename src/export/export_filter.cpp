/*
 * Converts one host document into a WordprocessingML package and hands it to the caller as memory
 * or through a file. Settings, styles and sections are gathered first, because the part writers
 * read them. The members for run properties, lists and fonts are shared and fill up as text is
 * written, so the numbering and font parts come after the stories. A secondary part that cannot be
 * made is passed over, but an empty section list, a failed main document part or a failed save
 * ends the export with an error.
 */
#include "export/export_filter.h"

#include <algorithm>

#include "core/error.h"
#include "core/frame/file_access.h"
#include "export/fonts/font_table_writer.h"
#include "export/formatting/styles_writer.h"
#include "export/numbering/numbering_writer.h"
#include "export/properties/document_location.h"
#include "export/properties/document_properties.h"
#include "export/properties/settings_writer.h"
#include "export/sections/section_collector.h"
#include "export/story/story_parts.h"
#include "export/story/story_writer.h"
#include "platform/caller_memory.h"
#include "platform/file_io.h"

namespace flt::exp {

namespace {

// What the section writer needs of a collected section.
SectionSetup SetupOf(const ExportSection& record, const HostSectionFormat& format) {
    SectionSetup section;
    section.formatFlags = record.fixed.flags;
    section.page = record.page;
    section.headerDistance = record.headerDistance;
    section.footerDistance = record.footerDistance;
    section.titlePage = record.hasFirstPageStory;
    section.restartNumbering = record.restartsNumbering;
    section.firstPageNumber = record.firstPageNumber;
    section.pageNumberFormat = record.pageNumberFormat;
    section.columns = format.columns;
    section.columnWidths = format.columnWidths;
    section.columnSpaces = format.columnSpaces;
    section.pageBorder = format.pageBorder;
    for (size_t k = 0; k < STORY_KIND_COUNT; ++k) {
        // An inherited story is written once, by the section that has it first.
        if (WritesStory(record.stories[k])) section.stories[k] = record.stories[k].block;
    }
    return section;
}

}  // namespace

CFExport::CFExport(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* outPackage, FH_HOST_SETTINGS* settings,
                   uint32_t* outSize)
    : m_documentHandle(document),
      m_file(file),
      m_outPackage(outPackage),
      m_settingsRecord(settings),
      m_outSize(outSize) {
    m_bookmarkNames.ResetToDot();
}

// The order carries data: CollectSections fills m_sections for CollectObjects and WriteStories,
// CollectObjects makes the collector that WriteStories dereferences, and WriteSettings reads
// border flags from the section writer that WriteStories lends to the document part.
void CFExport::Run() {
    OpenPackage();
    m_settings = ReadExportSettings(m_document, m_settingsRecord);
    CollectStyles();
    CollectSections();
    WriteCoreProperties();
    WriteAppProperties();
    WriteStyles();
    CollectObjects();
    WriteStories();
    WriteNumbering();
    WriteFontTable();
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

void CFExport::CollectSections() {
    CSectionCollector collector;
    // The formats are moved, not copied, so m_settings.sections must not be read after this.
    collector.Formats() = std::move(m_settings.sections);
    collector.CollectSections(m_document.Bytes(), m_document.Header(), m_settings.page);
    for (const ExportSection& record : collector.Records()) {
        // sectionFormat counts from one: 3 takes the format at index 2. A 0 would wrap round to a
        // huge index, which at() rejects with an exception.
        m_sections.push_back(SetupOf(record, collector.Formats().at(record.sectionFormat - 1U)));
    }
    // Later steps rely on at least one section: CollectObjects takes m_sections.front() without a
    // test.
    if (m_sections.empty()) err::ThrowError(err::ERR_GENERIC);
    m_evenAndOddHeaders = collector.EvenAndOddHeaders();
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
    // With no core property set, neither the part nor its relationship is made.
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
    // The run writer and the list collection are the ones the stories use later, so fonts and
    // lists needed by styles alone can still reach their parts.
    if (part.xml != nullptr) CStylesWriter(m_styles, m_runs, m_lists, m_settings.strings).Write(*part.xml);
}

// Objects are collected in the order the stories are written: headers and footers by section and
// kind, then the body; the writers then take each list front to back.
void CFExport::CollectObjects() {
    m_objects = std::make_unique<CObjectCollector>(*m_package);
    const FH_RESULT_HEADER& header = m_document.Header();
    m_objects->CollectPageFrame(m_document.Bytes(), header, m_sections.front().page);
    for (size_t index = 0; index < m_sections.size(); ++index) {
        for (size_t k = 0; k < STORY_KIND_COUNT; ++k) {
            const std::span<const uint8_t> story = m_sections[index].stories[k];
            if (story.empty()) continue;
            // Sections count from one here and story kinds from zero: the first section's kind 2
            // gets the place (headersFooters, 1, 2).
            const StoryPlace place{StoryRow::headersFooters, static_cast<uint32_t>(index + 1), static_cast<int32_t>(k)};
            // A header or footer is read from its own bytes, as one block at offset 0, whereas the
            // body is found through the result header.
            m_objects->CollectStory(story, 0, 1, place);
        }
    }
    m_objects->CollectStory(m_document.Bytes(), header.firstTextBlock, header.textBlockCount, StoryPlace{});
    m_objects->AssignOrderValues();
}

void CFExport::WriteStories() {
    // One set of names and counters serves all the stories: if a header's bookmark takes
    // identifier 0, the next one, even in the body, gets 1.
    const StoryBookmarks bookmarks{
        &m_settings.docData, &m_settings.strings, {m_bookmarkNames, m_bookmarkNameCounter, m_bookmarkIdentifiers}};
    const CDocumentLocation location(m_settings.hyperlinkBase);
    CObjectWriter objects(*m_objects);
    objects.SetPageColor(m_settings.page.color);
    CStoryWriter stories(m_styles, m_runs, m_lists, bookmarks, location, &objects);
    CStoryParts parts(*m_package, stories, &objects);
    // Headers and footers must go before the document part, as in CollectObjects; swapped, the
    // writers would take objects that belong to another story.
    parts.WriteHeadersFooters(m_sections);
    const FH_RESULT_HEADER& header = m_document.Header();
    parts.WriteDocument(m_document.Bytes(), header.firstTextBlock, header.textBlockCount, m_sections, m_sectionWriter,
                        m_settings.page.color);
}

// Lists and faces are known only once every story is written.
void CFExport::WriteNumbering() {
    // A document without lists gets no numbering part. This step precedes the font table because
    // the numbering writer is given m_fonts too.
    if (m_lists.IsEmpty()) return;
    const CreatedPart part = m_package->CreatePart(u"/word/numbering.xml", vocab::ContentType::numbering);
    if (part.xml != nullptr) CNumberingWriter(m_lists, m_fonts).Write(*part.xml);
}

void CFExport::WriteFontTable() {
    const CreatedPart part = m_package->CreatePart(u"/word/fontTable.xml", vocab::ContentType::fontTable);
    if (part.xml != nullptr) CFontTableWriter::Write(*part.xml, m_fonts);
}

void CFExport::WriteSettings() {
    const CreatedPart part = m_package->CreatePart(u"/word/settings.xml", vocab::ContentType::settings);
    if (part.xml == nullptr) return;
    DocumentSettings settings;
    // Word shows a page background only when this setting is on, so it follows whether the page
    // has a color.
    settings.displayBackgroundShape = m_settings.page.color.has_value();
    settings.bordersDoNotSurroundHeader = m_sectionWriter.BorderSettings().doNotSurroundHeader;
    settings.bordersDoNotSurroundFooter = m_sectionWriter.BorderSettings().doNotSurroundFooter;
    settings.defaultTabStop = static_cast<uint32_t>(m_tabStops.Interval());
    settings.evenAndOddHeaders = m_evenAndOddHeaders;
    CSettingsWriter::Write(*part.xml, settings);
}

// The host receives the package only when everything before has succeeded.
void CFExport::HandOver() {
    m_resultSize = m_package->SaveTo(m_result);
    const auto size = static_cast<uint32_t>(std::min<size_t>(m_resultSize, UINT32_MAX));
    // In memory mode Detach gives the block up to the caller, so m_result no longer owns it.
    if (m_output == ExportOutput::memory) {
        *m_outPackage = m_result.Detach();
    } else {
        // The file is cut at its current position before writing. Otherwise a 20 KB package
        // written from the start of a 50 KB file would leave 30 KB of old bytes behind it.
        if (!platform::TruncateFileAtPosition(m_file)) err::ThrowError(err::ERR_WRITE);
        WriteFileChecked(m_file, m_result.GetPointer(), size, err::ERR_WRITE);
    }
    // The size is reported last, and a pointer that fails the check is passed over without an
    // error, since the package is already delivered.
    if (!platform::IsBadWriteRange(m_outSize, sizeof *m_outSize)) *m_outSize = size;
}

}  // namespace flt::exp
