// The numbering part: a w:abstractNum for each list definition and a w:num for each list
// instance, with the start overrides that restart it.
#pragma once

#include <array>
#include <string>

#include "core/xml/writer/xml_node.h"
#include "export/fonts/font_table.h"
#include "export/numbering/list_definitions.h"

namespace flt::exp {

class CNumberingWriter {
public:
    CNumberingWriter(const CListDefinitions& lists, const CFontTable& fonts) : m_lists(lists), m_fonts(fonts) {}

    // Fills the part's document, whose root is still to be made.
    void Write(CXmlDocument& part) const;

    // The w:lvlText of each level: its own text, after those of the higher levels when it
    // repeats them.
    static std::array<std::u16string, LIST_LEVELS> BuildLevelTexts(const ListDefinition& definition);

private:
    void WriteDefinition(CXmlNode& root, const ListDefinition& definition, size_t number) const;
    void WriteNumberingLevel(CXmlNode& parent, const ListLevel& level, size_t index, std::u16string_view text) const;
    void WriteLevelParagraph(CXmlNode& lvl, const ListLevel& level) const;
    void WriteLevelRun(CXmlNode& lvl, const ListLevel& level) const;
    static void WriteInstance(CXmlNode& root, const ListInstance& instance, size_t number);

    const CListDefinitions& m_lists;
    const CFontTable& m_fonts;
};

}  // namespace flt::exp
