// The body import of a package built in code, with the host's option bits, and the keyed runs
// and attribute entries of the main story read back from its blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "import/body/body_test_support.h"
#include "support/shown_text.h"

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

// The words of each keyed run of a block as [key:kind:text], or [key:state:kind:text] with `withState`.
inline std::string KeyedRuns(const CBlock& block, bool withState) {
    std::string trace;
    for (const FH_RUN_FIXED& run : block.runs) {
        if (run.key == 0) continue;
        const std::u16string_view text = block.Chars().substr(run.start - 1U, run.length);
        trace += "[" + std::to_string(run.key) + ":";
        if (withState) trace += std::to_string(run.keyState) + ":";
        trace += std::to_string(run.keyKind) + ":" + flt::test::Shown(text) + "]";
    }
    return trace;
}

// The main story with the option bits given to the body import.
class CFieldHarness : public CImportHarness {
public:
    CFieldHarness(const CDocxBuilder& builder, uint32_t options) : CFieldHarness(builder.Build(), options) {}
    CFieldHarness(std::vector<uint8_t> archive, uint32_t options)
        : CImportHarness(std::move(archive), CHarnessParts{.bookmarkRanges = true}) {
        m_body.SetHostOptions(options);
    }

    int32_t Run() {
        return Guarded([this] {
            ReadPackage();
            ReadStories();
            m_body.FinalizeSections();
        });
    }

    // A block of the main story (the first by default), with its entries.
    CBlock MainBlock(size_t index = 0) { return ReadBlock(Bytes(index)); }
    size_t MainBlockCount() { return m_body.MainBlocks().size(); }
    std::vector<CEntry> MainEntries() { return ReadEntries(Bytes(), MainBlock()); }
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

    std::vector<std::vector<uint8_t>> m_headerBytes;
};

}  // namespace flt::imp::test
