// The document settings part: the default tab interval, even and odd headers, whether the page
// border surrounds header and footer, the mapping of the theme colours and three compatibility
// options.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/theme/theme.h"

namespace flt::imp {

inline constexpr uint32_t DEFAULT_TAB_INTERVAL = 720;  // twips

// One step of the colour mapping: the whole colour of one theme slot copied over another.
struct COLOR_SLOT_COPY {
    vocab::SchemeColor source;
    vocab::SchemeColor target;
};

struct FI_DOCUMENT_SETTINGS {
    uint32_t defaultTabInterval = DEFAULT_TAB_INTERVAL;
    bool evenAndOddHeaders = false;
    bool borderAroundHeader = true;
    bool borderAroundFooter = true;
    bool leftIndentAddsTabStop = true;          // a positive left indent adds a tab stop
    bool ignoreHtmlAutoSpacing = false;         // HTML paragraph autospacing is not applied
    bool displayBackground = false;             // readers show the page colour only when asked to
    std::vector<COLOR_SLOT_COPY> colorMapping;  // in document order

    // The page-border bits that every section record carries.
    uint32_t PageBorderFlags() const;

    // Applies the mapping to the theme's colours; each copy sees the copies before it.
    void ApplyColorMapping(CTheme& theme) const;
};

// The handlers of the settings part. Without the part the settings keep their defaults.
class CSettingsReader {
public:
    CSettingsReader(xml::CSaxEngine& xml, FI_DOCUMENT_SETTINGS& target) : m_xml(xml), m_target(target) {}

    xml::CHandler RootHandler() { return xml::MakeHandler<&CSettingsReader::OnSettingsRoot>(this); }

private:
    void OnSettingsRoot();
    void OnSettingsChild();
    void OnCompatChild();
    void ReadDefaultTabStop();
    void ReadColorMapping();

    xml::CSaxEngine& m_xml;
    FI_DOCUMENT_SETTINGS& m_target;
};

}  // namespace flt::imp
