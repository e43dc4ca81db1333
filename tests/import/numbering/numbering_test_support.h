// Packages with a numbering part, imported through the body import with list labels, and the
// list data of the main story's paragraphs read back from the host bytes.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "../body/body_test_support.h"

namespace flt::imp::test {

inline std::string Numbering(std::string_view content) { return WordPart("numbering", content); }

// A paragraph of list `numId` at level `level` with `text`; `pPr` goes after w:numPr.
inline std::string ListParagraph(int numId, int level, std::string_view text = "x", std::string_view pPr = "") {
    return "<w:p><w:pPr><w:numPr><w:ilvl w:val='" + std::to_string(level) + "'/><w:numId w:val='" +
           std::to_string(numId) + "'/></w:numPr>" + std::string(pPr) + "</w:pPr><w:r><w:t>" + std::string(text) +
           "</w:t></w:r></w:p>";
}

// A w:lvl of an abstract definition; `extra` holds further children.
inline std::string Level(int level, std::string_view format, std::string_view text, std::string_view extra = "",
                         int start = 1) {
    return "<w:lvl w:ilvl='" + std::to_string(level) + "'><w:start w:val='" + std::to_string(start) +
           "'/><w:numFmt w:val='" + std::string(format) + "'/><w:lvlText w:val='" + std::string(text) + "'/>" +
           std::string(extra) + "</w:lvl>";
}

inline std::string AbstractNum(int id, std::string_view levels) {
    return "<w:abstractNum w:abstractNumId='" + std::to_string(id) + "'>" + std::string(levels) + "</w:abstractNum>";
}

inline std::string Num(int numId, int abstractNumId, std::string_view overrides = "") {
    return "<w:num w:numId='" + std::to_string(numId) + "'><w:abstractNumId w:val='" + std::to_string(abstractNumId) +
           "'/>" + std::string(overrides) + "</w:num>";
}

inline CDocxBuilder ListPackage(std::string_view numberingXml, std::string_view body) {
    CDocxBuilder builder = CDocxBuilder::WithDocument(Document(body));
    builder.AddDocumentPart("numbering.xml", flt::test::CT_NUMBERING, "numbering", "rIdNumbering", numberingXml);
    return builder;
}

// A host paragraph: its text and its whole format, list data included.
struct CListParagraph {
    std::u16string text;
    FH_PARA_FORMAT format{};
};

// The body import with the numbering part read and list labels made.
class CListHarness : public CImportHarness {
public:
    explicit CListHarness(const CDocxBuilder& builder) : CListHarness(builder.Build()) {}
    explicit CListHarness(std::vector<uint8_t> archive)
        : CImportHarness(std::move(archive), CHarnessParts{.listLabels = true}) {}

    // The import's steps up to the main story; the code they raised, 0 when none.
    int32_t Run() {
        return Guarded([this] {
            ReadPackage();
            ReadSettings();
            ReadStories(true);
        });
    }

    // The main story's paragraphs, in order, with the list data of their formats.
    std::vector<CListParagraph> Paragraphs() {
        std::vector<CListParagraph> paragraphs;
        for (const auto& block : m_body.MainBlocks()) AppendParagraphs(block->Bytes(), paragraphs);
        return paragraphs;
    }

    std::u16string Name(uint16_t index) const { return std::u16string(m_names.At(index)); }
    CNumberingDefinitions& Definitions() { return m_definitions; }
    CFontList& Fonts() { return m_fonts; }
    CTheme& Theme() { return m_theme; }

private:
    template <class Bytes>
    static void AppendParagraphs(const Bytes& bytes, std::vector<CListParagraph>& out) {
        const std::span<const uint8_t> view(bytes.Data(), bytes.Size());
        const CBlock block = ReadBlock(view);
        std::vector<FH_PARA_FORMAT> formats = block.paraFormats;
        if (block.layout.Has(SECTION_PARA_FORMAT_TAILS)) {
            const size_t tails = block.layout.Section(SECTION_PARA_FORMAT_TAILS).records;
            for (size_t i = 0; i < formats.size(); ++i) {
                std::memcpy(reinterpret_cast<uint8_t*>(&formats[i]) + PARA_FORMAT_FIXED_SIZE,
                            view.data() + tails + i * PARA_FORMAT_TAIL_SIZE, PARA_FORMAT_TAIL_SIZE);
            }
        } else {
            for (FH_PARA_FORMAT& format : formats) format.listKind = LIST_NONE;  // a block without list data
        }
        // Positions are 1-based and inclusive; the paragraph's text ends with its mark.
        const std::u16string_view chars = block.Chars();
        for (const FH_PARA_ENTRY_FIXED& entry : block.paragraphs) {
            CListParagraph paragraph;
            if (entry.start >= 1 && entry.start <= chars.size()) {
                paragraph.text = std::u16string(chars.substr(entry.start - 1u, size_t{entry.end} + 1 - entry.start));
            }
            paragraph.format = formats.at(entry.paraFormat - 1u);
            out.push_back(paragraph);
        }
    }
};

}  // namespace flt::imp::test
