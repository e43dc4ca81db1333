// Packages built in code, imported through the body import as the run sequence calls it, and
// what came out read back from the host bytes: the main story's blocks and the section records.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/memory/global_mem.h"
#include "core/package/zip_package.h"
#include "core/string_pool.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/sections/section_format.h"
#include "hostdoc/story/story_builder.h"
#include "hostdoc/story/story_packager.h"
#include "import/body/body_import.h"
#include "import/fonts/test_fonts.h"
#include "import/numbering/list_labels.h"
#include "import/numbering/numbering_reader.h"
#include "import/output/result_block.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "import/properties/document_settings.h"
#include "import/theme/theme_reader.h"
#include "support/docx_builder.h"

namespace flt::imp::test {

using flt::test::CDocxBuilder;

inline constexpr std::string_view TRANSITIONAL = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr std::string_view TRANSITIONAL_R =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view STRICT_R = "http://purl.oclc.org/ooxml/officeDocument/relationships";

// A field of a packed host record taken by value: where it lies it may not be bound to the
// reference that a comparison takes.
template <typename T>
constexpr T Copy(T value) {
    return value;
}

// A part of the Transitional or the Strict vocabulary: root element and content.
inline std::string WordPart(std::string_view root, std::string_view content, bool strict = false) {
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?><w:";
    xml.append(root).append(" xmlns:w='").append(strict ? STRICT : TRANSITIONAL).append("' xmlns:r='");
    xml.append(strict ? STRICT_R : TRANSITIONAL_R).append("'>").append(content).append("</w:").append(root).append(">");
    return xml;
}

inline std::string Document(std::string_view body, bool strict = false) {
    return WordPart("document", "<w:body>" + std::string(body) + "</w:body>", strict);
}

// A letter-size document of one paragraph whose section has `header`, a whole w:hdr part, as its
// default header.
inline CDocxBuilder WithDefaultHeader(const std::string& header) {
    CDocxBuilder builder = CDocxBuilder::WithDocument(
        Document("<w:p><w:r><w:t>x</w:t></w:r></w:p><w:sectPr><w:headerReference w:type='default' r:id='rIdH'/>"
                 "<w:pgSz w:w='12240' w:h='15840'/></w:sectPr>"));
    builder.AddDocumentPart("header1.xml", flt::test::CT_HEADER, "header", "rIdH", header);
    return builder;
}

// A host text block read back through the block layout: its text and the fixed parts of its
// records (character formats with their tails, for the wide face name).
struct CBlock {
    TextBlockLayout layout;
    std::u16string text;  // the n characters and the terminator
    std::vector<FH_RUN_FIXED> runs;
    std::vector<FH_PARA_ENTRY_FIXED> paragraphs;
    std::vector<FH_SECTION_RANGE> sections;
    std::vector<FH_CHAR_FORMAT> charFormats;
    std::vector<FH_PARA_FORMAT> paraFormats;  // the fixed part

    uint16_t Characters() const { return layout.characters; }
    std::u16string_view Chars() const { return std::u16string_view(text).substr(0, layout.characters); }
    const FH_CHAR_FORMAT& CharFormatOf(const FH_RUN_FIXED& run) const { return charFormats.at(run.charFormat - 1u); }
    const FH_PARA_FORMAT& ParaFormatOf(const FH_PARA_ENTRY_FIXED& entry) const {
        return paraFormats.at(entry.paraFormat - 1u);
    }
};

// `count` records of `size` bytes from `offset`, each copied into the front of a zeroed Record.
template <typename Record>
std::vector<Record> ReadParts(std::span<const uint8_t> bytes, size_t offset, size_t count, size_t size) {
    std::vector<Record> records(count);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> part = bytes.subspan(offset + i * size, size);
        std::memcpy(&records[i], part.data(), size);
    }
    return records;
}

inline CBlock ReadBlock(std::span<const uint8_t> bytes) {
    CHostReader reader(bytes, err::ERR_BAD_HOST_DATA);
    CBlock block;
    block.layout = LayOutTextBlock(reader);
    const TextBlockLayout& layout = block.layout;
    block.text.resize(size_t{layout.characters} + 1);
    std::memcpy(block.text.data(), bytes.data() + layout.text, block.text.size() * sizeof(char16_t));
    block.runs = ReadParts<FH_RUN_FIXED>(bytes, layout.runs.records, layout.runs.count, sizeof(FH_RUN_FIXED));
    block.paragraphs = ReadParts<FH_PARA_ENTRY_FIXED>(bytes, layout.paraEntries.records, layout.paraEntries.count,
                                                      sizeof(FH_PARA_ENTRY_FIXED));
    const HostArea& ranges = layout.Section(SECTION_SECTION_RANGES);
    if (layout.Has(SECTION_SECTION_RANGES)) {
        block.sections = ReadParts<FH_SECTION_RANGE>(bytes, ranges.records, ranges.count, sizeof(FH_SECTION_RANGE));
    }
    block.charFormats =
        ReadParts<FH_CHAR_FORMAT>(bytes, layout.charFormats.records, layout.charFormats.count, CHAR_FORMAT_FIXED_SIZE);
    if (layout.Has(SECTION_CHAR_FORMAT_TAILS)) {
        const size_t tails = layout.Section(SECTION_CHAR_FORMAT_TAILS).records;
        for (size_t i = 0; i < block.charFormats.size(); ++i) {
            std::memcpy(reinterpret_cast<uint8_t*>(&block.charFormats[i]) + CHAR_FORMAT_FIXED_SIZE,
                        bytes.data() + tails + i * CHAR_FORMAT_TAIL_SIZE, CHAR_FORMAT_TAIL_SIZE);
        }
    }
    block.paraFormats =
        ReadParts<FH_PARA_FORMAT>(bytes, layout.paraFormats.records, layout.paraFormats.count, PARA_FORMAT_FIXED_SIZE);
    return block;
}

// What a harness adds to the body import's collaborators.
struct CHarnessParts {
    bool listLabels = false;      // paragraphs get the labels of the numbering part's lists
    bool bookmarkRanges = false;  // header and footer bookmark ranges are named in their own pool
};

// The body import with the collaborators the run sequence gives it, over a package built in
// code. The harnesses of the body, list and field tests run its steps in their own order.
class CImportHarness {
public:
    CImportHarness(const CImportHarness&) = delete;
    CImportHarness& operator=(const CImportHarness&) = delete;

    const CDocData& Document() const { return m_document; }
    CBodyImport& Body() { return m_body; }

protected:
    CImportHarness(std::vector<uint8_t> archive, CHarnessParts parts)
        : m_archive(std::move(archive)),
          m_body(CBodyImport::CCollaborators{m_xml, m_loader, m_package, m_settings, m_builder, m_packager, m_document,
                                             m_fonts, m_theme, m_objectNames, parts.listLabels ? &m_lists : nullptr,
                                             nullptr, parts.bookmarkRanges ? &m_bookmarkNames : nullptr}) {
        if (!m_zip.Open(m_archive)) throw std::runtime_error("test package does not open");
    }
    ~CImportHarness() = default;

    // Runs `steps`; the code that one of them raised, 0 when none did.
    template <class Steps>
    static int32_t Guarded(Steps&& steps) {
        try {
            steps();
            return err::ERR_NONE;
        } catch (const err::CError& error) {
            return error.Code();
        }
    }

    void ReadPackage() {
        m_package.ReadContentTypes();
        m_package.ReadPackageRelationships();
        m_package.ResolvePartSlots();
    }
    void ReadSettings() {
        // A test may have set the theme itself; only a package's own theme part replaces it.
        if (!m_package.Slot(PartSlot::theme).IsEmpty()) {
            CThemeReader themeReader(m_xml, m_theme, m_fonts);
            m_loader.ParsePart(m_package.Slot(PartSlot::theme).path, ParsePhase::theme, themeReader.RootHandler());
        }
        CSettingsReader settingsReader(m_xml, m_settings);
        m_loader.ParsePart(m_package.Slot(PartSlot::settings).path, ParsePhase::settings, settingsReader.RootHandler());
    }
    // The main story, then the headers and footers; the numbering part between the main story's
    // prescan and its import, as the run sequence reads it, when `numbering` is set.
    void ReadStories(bool numbering = false) {
        m_body.ReadMainDocument(ParsePhase::storyPrescan);
        if (numbering) {
            CNumberingReader reader(m_xml, m_definitions, m_names, m_fonts);
            m_loader.ParsePart(m_package.Slot(PartSlot::numbering).path, ParsePhase::numbering, reader.RootHandler());
        }
        m_body.ReadMainDocument(ParsePhase::storyImport);
        m_body.ReadHeadersFooters();
    }

    std::vector<uint8_t> m_archive;
    ZipPackage m_zip;
    xml::CSaxEngine m_xml;
    CPartLoader m_loader{m_zip, m_xml};
    CPackageParts m_package{m_loader, m_xml};
    FI_DOCUMENT_SETTINGS m_settings;
    CStoryBuilder m_builder;
    CStringPool m_names;
    CStringPool m_bookmarkNames;
    CStoryPackager m_packager{HOST_DEFAULT_SECTIONS, m_names, m_bookmarkNames};
    CDocData m_document;
    test::CTestFonts m_testFonts;
    CFontList& m_fonts = m_testFonts.list;
    CNumberingDefinitions m_definitions;
    CTheme m_theme;
    CListLabels m_lists{m_definitions, m_names, m_fonts, m_theme.fonts};
    CStringPool m_objectNames;
    CBodyImport m_body;
};

// The body import up to the section records, read back as the export decodes them.
class CBodyHarness : public CImportHarness {
public:
    explicit CBodyHarness(const CDocxBuilder& builder) : CBodyHarness(builder.Build()) {}
    explicit CBodyHarness(std::vector<uint8_t> archive) : CImportHarness(std::move(archive), {}) {}

    // The import's steps up to the section records; the code they raised, 0 when none.
    int32_t Run() {
        return Guarded([this] {
            ReadPackage();
            ReadSettings();
            ReadStories();
            WriteSectionRecords();
        });
    }

    std::vector<CBlock> MainBlocks() {
        std::vector<CBlock> blocks;
        for (const auto& block : m_body.MainBlocks()) {
            blocks.push_back(ReadBlock(std::span(block->Bytes().Data(), block->Bytes().Size())));
        }
        return blocks;
    }

    // The main story's text, every block's characters in turn.
    std::u16string MainText() {
        std::u16string text;
        for (const CBlock& block : MainBlocks()) text += block.Chars();
        return text;
    }

    // The section records as the export decodes them; the views point into this harness.
    const std::vector<HostSectionFormat>& Sections() const { return m_decoded; }
    CBlock StoryOf(const HostSectionFormat& section, StoryKind kind) const {
        return ReadBlock(section.Story(kind).block);
    }

    // The host document that the import's result block makes of the stories, the document data
    // and the section records.
    std::vector<uint8_t> HostDocument() {
        CGlobalMem block;
        WriteResultBlock(RESULT_BLOCK_CONTENT{m_body.MainBlocks(), m_document, m_body.SectionRecords()}, block);
        const auto* bytes = static_cast<const uint8_t*>(block.Lock());
        std::vector<uint8_t> host(bytes, bytes + block.Size());
        block.Unlock();
        return host;
    }

    const std::vector<uint8_t>& SectionBytes() const { return m_sectionBytes; }

private:
    void WriteSectionRecords() {
        const uint64_t size = m_body.FinalizeSections();
        m_sectionBytes.assign(static_cast<size_t>(size), 0);
        CHostWriter out(m_sectionBytes);
        const std::span<const SectionFormatSource> records = m_body.SectionRecords();
        for (const SectionFormatSource& record : records) WriteSectionFormat(out, record);
        if (out.Position() != size) throw std::runtime_error("section records differ from their size");
        CHostReader cursor(m_sectionBytes, err::ERR_BAD_HOST_DATA);
        DecodeSectionFormats(m_decoded, cursor, static_cast<uint16_t>(records.size()));
    }

    std::vector<uint8_t> m_sectionBytes;
    std::vector<HostSectionFormat> m_decoded;
};

}  // namespace flt::imp::test
