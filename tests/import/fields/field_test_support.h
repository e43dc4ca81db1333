// The body import of a package built in code, with the host's option bits, and the keyed runs
// and attribute entries of the main story read back from its blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "import/body/body_test_support.h"

namespace flt::imp::test {

inline constexpr std::string_view HYPERLINK_TYPE =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

struct CEntry {
    FH_ATTRIBUTE_ENTRY header{};
    std::u16string data;  // the data as UTF-16 units, NULs included
};

inline std::vector<CEntry> ReadEntries(std::span<const uint8_t> bytes, const CBlock& block) {
    std::vector<CEntry> entries;
    size_t at = block.layout.attributes.records;
    for (size_t i = 0; i < block.layout.attributes.count; ++i) {
        CEntry entry;
        std::memcpy(&entry.header, bytes.data() + at, sizeof(FH_ATTRIBUTE_ENTRY));
        at += sizeof(FH_ATTRIBUTE_ENTRY);
        entry.data.resize(entry.header.dataLength / sizeof(char16_t));
        std::memcpy(entry.data.data(), bytes.data() + at, entry.data.size() * sizeof(char16_t));
        at += entry.header.dataLength;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The main story with the option bits given to the body import.
class CFieldHarness {
public:
    CFieldHarness(const CDocxBuilder& builder, uint32_t options) : CFieldHarness(builder.Build(), options) {}
    CFieldHarness(std::vector<uint8_t> archive, uint32_t options) : m_archive(std::move(archive)), m_options(options) {
        if (!m_zip.Open(m_archive)) throw std::runtime_error("test package does not open");
        m_body.SetHostOptions(m_options);
    }

    int32_t Run() {
        try {
            m_package.ReadContentTypes();
            m_package.ReadPackageRelationships();
            m_package.ResolvePartSlots();
            m_body.ReadMainDocument(ParsePhase::storyPrescan);
            m_body.ReadMainDocument(ParsePhase::storyImport);
            m_body.ReadHeadersFooters();
            m_body.FinalizeSections();
            return err::ERR_NONE;
        } catch (const err::CError& error) {
            return error.Code();
        }
    }

    // A block of the main story (the first by default), with its entries.
    CBlock MainBlock(size_t index = 0) { return ReadBlock(Bytes(index)); }
    size_t MainBlockCount() { return m_body.MainBlocks().size(); }
    std::vector<CEntry> MainEntries() { return ReadEntries(Bytes(), MainBlock()); }
    const CDocData& Document() const { return m_document; }
    std::vector<CBlock> HeaderFooterBlocks() {
        std::vector<CBlock> blocks;
        for (size_t section = 0; section < m_body.Sections().Count(); ++section) {
            for (size_t kind = 0; kind < STORY_KIND_COUNT; ++kind) {
                for (const auto& block : m_body.Sections().Blocks(section, static_cast<StoryKind>(kind))) {
                    m_headerBytes.emplace_back(block->Bytes().Data(), block->Bytes().Data() + block->Bytes().Size());
                    blocks.push_back(ReadBlock(m_headerBytes.back()));
                }
            }
        }
        return blocks;
    }
    std::span<const uint8_t> HeaderBytes(size_t index) const { return m_headerBytes.at(index); }

private:
    std::span<const uint8_t> Bytes(size_t index = 0) {
        const auto& block = m_body.MainBlocks().at(index);
        return {block->Bytes().Data(), block->Bytes().Size()};
    }

    std::vector<uint8_t> m_archive;
    uint32_t m_options;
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
    CTestFonts m_testFonts;
    CFontList& m_fonts = m_testFonts.list;
    CTheme m_theme;
    CBodyImport m_body{CBodyImport::CCollaborators{m_xml, m_loader, m_package, m_settings, m_builder, m_packager,
                                                   m_document, m_fonts, m_theme, nullptr, nullptr, &m_bookmarkNames}};
    std::vector<std::vector<uint8_t>> m_headerBytes;
};

}  // namespace flt::imp::test
