// The pre-scan of a story, the first of its two passes: it finds the sections of the main
// story, the paragraphs that end them, and the ordinal of the story's last paragraph, before
// any text is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "hostdoc/sections/story_kinds.h"
#include "import/body/story_type.h"
#include "import/sections/section_list.h"
#include "import/sections/section_reader.h"
#include "import/tables/table_scan.h"

namespace flt::imp {

class CPrescanReader {
public:
    // The story's tables go into `tables`, for the import pass.
    CPrescanReader(xml::CSaxEngine& xml, CSectionList& sections, CSectionReader& sectionReader, CDocData& document,
                   CTableScans& tables)
        : m_xml(xml),
          m_sections(sections),
          m_sectionReader(sectionReader),
          m_document(document),
          m_tableScans(tables),
          m_tables(xml, tables, xml::MakeHandler<&CPrescanReader::PrescanBlockElement>(this)) {}

    // Prepares the pre-scan of the next story; a header or footer with the kind being read.
    void Begin(StoryType type, std::optional<StoryKind> headerFooterKind = std::nullopt);
    xml::CHandler RootHandler() { return xml::MakeHandler<&CPrescanReader::OnRoot>(this); }

    bool SawRoot() const { return m_sawRoot; }
    bool SawBody() const { return m_sawBody; }
    // The ordinal of the story's last paragraph, once its pre-scan has ended.
    uint32_t LastParagraph() const { return m_lastParagraph; }

private:
    void OnRoot();
    void OnDocumentChild();
    void OnPrescanBodyChild();
    void PrescanBlockElement();
    void OnPrescanParagraphChild();
    void OnPrescanParagraphEnd();
    void OnPrescanPPrChild();
    void OnPrescanBreakRunChild();
    void MarkBreakParagraphContent();
    void OnBreakText(std::u16string_view) { MarkBreakParagraphContent(); }
    void ClearPrescanTextSink() { m_xml.SetTextSink({}); }
    void OnPrescanStoryEnd();
    void ReadSection();
    void TakePageValues();

    xml::CSaxEngine& m_xml;
    CSectionList& m_sections;
    CSectionReader& m_sectionReader;
    CDocData& m_document;
    CTableScans& m_tableScans;
    CTablePrescan m_tables;
    StoryType m_type = StoryType::main;
    std::optional<StoryKind> m_headerFooterKind;
    bool m_sawRoot = false;
    bool m_sawBody = false;
    uint32_t m_lastParagraph = 0;
    std::optional<size_t> m_breakSection;  // the index of the section that the current paragraph ends
};

}  // namespace flt::imp
