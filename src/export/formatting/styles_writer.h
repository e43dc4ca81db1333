// The styles part: document defaults and one w:style for each host style.
#pragma once

#include "core/xml/writer/xml_node.h"
#include "export/formatting/run_properties.h"
#include "export/formatting/export_styles.h"

namespace flt::exp {

class CStylesWriter {
public:
    CStylesWriter(const CExportStyles& styles, CRunPropertiesWriter& runs) : m_styles(styles), m_runs(runs) {}

    // Fills the part's document, whose root is still to be made. A style of a kind other than
    // paragraph or character fails with ERR_GENERIC.
    void Write(CXmlDocument& part);

private:
    void WriteDefaults(CXmlDocument& part);
    void WriteStyle(CXmlNode& root, size_t index);

    const CExportStyles& m_styles;
    CRunPropertiesWriter& m_runs;
};

}  // namespace flt::exp
