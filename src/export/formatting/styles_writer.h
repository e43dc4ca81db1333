// The styles part: document defaults and one w:style for each host style.
#pragma once

#include "core/xml/writer/xml_node.h"
#include "export/formatting/export_styles.h"
#include "export/formatting/run_properties.h"
#include "export/numbering/list_definitions.h"
#include "hostdoc/document/host_string_list.h"

namespace flt::exp {

class CStylesWriter {
public:
    // List styles add their lists to `lists`; their label texts and bullet fonts are named in
    // `strings`, the document's string list.
    CStylesWriter(const CExportStyles& styles, CRunPropertiesWriter& runs, CListDefinitions& lists,
                  const CHostStringList& strings)
        : m_styles(styles), m_runs(runs), m_lists(lists), m_strings(strings) {}

    // Fills the part's document, whose root is still to be made. A style of a kind other than
    // paragraph or character fails with ERR_GENERIC.
    void Write(CXmlDocument& part);

private:
    void WriteDefaults(CXmlDocument& part);
    void WriteStyle(CXmlNode& root, size_t index);
    void WriteParagraph(CXmlNode& style, const ExportStyle& written, const ExportStyle* base);

    const CExportStyles& m_styles;
    CRunPropertiesWriter& m_runs;
    CListDefinitions& m_lists;
    const CHostStringList& m_strings;
};

}  // namespace flt::exp
