// What the export takes from the settings record and from the document tail: page values,
// document properties, the hyperlink base, the document data's style sheet, strings and
// bookmarks, and the section formats.
//
// The settings record wins over the document data wherever it sets a value; what neither sets
// gets the host's defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/location.h"
#include "core/text/w3cdtf.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/document/host_string_list.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/sections/section_format.h"
#include "qv_dox/filter.h"

namespace flt {

class CHostDocument;

// A page's size and margins, in twips: the document's, a section's, or the one a frame is held to.
struct PageBox {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;
    int32_t marginRight = 0;
    int32_t marginBottom = 0;
};

struct ExportPageSetup : PageBox {
    std::optional<uint32_t> color;  // 0x00BBGGRR; none for no page colour
};

// Each is present when the host gave it.
struct ExportProperties {
    std::optional<CW3CDTF> created;
    std::optional<CW3CDTF> modified;
    std::optional<std::u16string> creator;
    std::optional<std::u16string> subject;
    std::optional<std::u16string> application;
    std::optional<std::u16string> keywords;  // separated by commas, as the package has them
    std::optional<std::u16string> title;
};

struct HyperlinkBase {
    std::u16string text;     // a file location with backslashes
    LOCATION_INFO location;  // of the base as the location parser normalised it
};

struct ExportSettings {
    uint32_t options = 0;
    ExportPageSetup page;
    ExportProperties properties;
    std::optional<HyperlinkBase> hyperlinkBase;
    DocumentTail tail;
    std::optional<DocDataLayout> docData;  // none when the document has no usable record
    std::vector<HostStyleEntry> styles;
    CHostStringList strings;  // the document data's string list
    std::vector<HostSectionFormat> sections;
};

// `settings` may be null, and counts as absent when it cannot be read. A document tail outside
// the block raises ERR_BAD_HOST_DATA; a style entry shorter than its name, or a string list
// longer than its stated size, ERR_GENERIC. An unusable document-data record is passed over.
ExportSettings ReadExportSettings(const CHostDocument& document, const FH_HOST_SETTINGS* settings);

// The title block (QV_OPT_TITLE_BLOCK) and the property block (QV_OPT_PROPERTY_BLOCK) of the
// settings record; strings that are not terminated inside their block are absent.
void ReadExportPropertyStrings(const FH_HOST_SETTINGS& settings, ExportProperties& properties);

}  // namespace flt
