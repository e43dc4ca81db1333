/*
 * Collects what an export needs from two sources, the caller's settings and the host document.
 * Settings are copied and read first, the document data then fills the values still open, and
 * built-in defaults close the rest. The located document tail steers the later steps, since it
 * says where the document data and the section formats lie. Styles, strings and sections come from
 * the document alone, while title, page values and hyperlink base can come from either.
 */
#include "hostdoc/reader/export_settings.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/values/wide_string.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/document/host_settings.h"
#include "hostdoc/reader/host_document.h"
#include "platform/caller_memory.h"

namespace flt {
namespace {

constexpr uint32_t DEFAULT_PAGE_WIDTH = 12240;  // US Letter, twips
constexpr uint32_t DEFAULT_PAGE_HEIGHT = 15840;
constexpr int32_t DEFAULT_SIDE_MARGIN = 1800;
constexpr int32_t DEFAULT_END_MARGIN = 1440;
constexpr int32_t MARGIN_OPEN = -1;  // take the document's
constexpr uint32_t COLORREF_MASK = 0x00FFFFFF;
constexpr std::u16string_view FILE_URI_PREFIX = u"file:///";

// Page values while the settings and the document data are merged; the open values are those
// of the format: 0 sizes, negative margins, no page colour.
struct PageValues {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t left = MARGIN_OPEN;
    int32_t top = MARGIN_OPEN;
    int32_t right = MARGIN_OPEN;
    int32_t bottom = MARGIN_OPEN;
    uint32_t color = HOST_COLOR_NO_PAGE_COLOR;
};

std::optional<FH_HOST_SETTINGS> CopySettings(const FH_HOST_SETTINGS* settings) {
    // Absent or unreadable settings are no error; the export then runs on the document and the
    // defaults.
    if (settings == nullptr || platform::IsBadReadRange(settings, sizeof *settings)) return std::nullopt;
    FH_HOST_SETTINGS copy;
    // Later steps work on this copy, so the fields they see stay the same throughout, although the
    // pointers inside still lead to the caller's memory.
    std::memcpy(&copy, settings, sizeof copy);
    return copy;
}

// A host string measured where it lies; absent when empty or unreadable.
std::optional<std::u16string> ReadHostString(const uint16_t* text) {
    const auto* units = reinterpret_cast<const char16_t*>(text);
    const int length = platform::SafeWcslen(units);
    // Covers both an empty string and a failed measurement, so the copy below has a positive
    // length.
    if (length <= 0) return std::nullopt;
    return std::u16string(units, static_cast<size_t>(length));
}

// Copies open values as they are; TakeOpenPageValues and ApplyPageDefaults recognise and replace
// them later, so this has to run first.
void TakeSettingsPage(const FH_HOST_SETTINGS& settings, PageValues& page) {
    page.width = settings.page_width;
    page.height = settings.page_height;
    page.left = settings.margin_left;
    page.top = settings.margin_top;
    page.right = settings.margin_right;
    page.bottom = settings.margin_bottom;
    page.color = settings.page_color;
}

void TakeOpenPageValues(const FH_DOC_DATA& header, PageValues& page) {
    const auto take = [](int32_t& margin, uint16_t value) {
        // A margin of 0 is a real choice and is kept; a negative one takes the document's value,
        // which is unsigned and so closes it for good.
        if (margin < 0) margin = value;
    };
    // If the document's size is 0 as well, the value stays open for ApplyPageDefaults.
    if (page.width == 0) page.width = header.pageWidth;
    if (page.height == 0) page.height = header.pageHeight;
    take(page.left, header.marginLeft);
    take(page.top, header.marginTop);
    take(page.right, header.marginRight);
    take(page.bottom, header.marginBottom);
    if (page.color == HOST_COLOR_NO_PAGE_COLOR) page.color = header.pageColor;
}

// The special values have to be tested before masking, which would make them look like ordinary
// colours. Otherwise the top byte is dropped, so 0x02FF8000 becomes 0x00FF8000.
std::optional<uint32_t> PageColor(uint32_t color) {
    switch (color) {
    case HOST_COLOR_AUTOMATIC:
    case HOST_COLOR_NO_BACKGROUND:
    case HOST_COLOR_NO_PAGE_COLOR:
    case vocab::COLOR_AUTO: return std::nullopt;
    default: return color & COLORREF_MASK;
    }
}

// Margins that leave no room on the page are dropped in pairs.
ExportPageSetup ApplyPageDefaults(PageValues page) {
    const auto fallback = [](int32_t& margin, int32_t value) {
        if (margin < 0) margin = value;
    };
    if (page.width == 0) page.width = DEFAULT_PAGE_WIDTH;
    if (page.height == 0) page.height = DEFAULT_PAGE_HEIGHT;
    fallback(page.left, DEFAULT_SIDE_MARGIN);
    fallback(page.top, DEFAULT_END_MARGIN);
    fallback(page.right, DEFAULT_SIDE_MARGIN);
    fallback(page.bottom, DEFAULT_END_MARGIN);
    // Tested after the defaults are in, since these too can be too wide: a page of 3,000 twips
    // with two side margins of 1,800 leaves -600, so both become 0. The 64-bit width keeps the
    // unsigned page size from wrapping.
    if (int64_t{page.width} - page.left - page.right <= 0) page.left = page.right = 0;
    if (int64_t{page.height} - page.top - page.bottom <= 0) page.top = page.bottom = 0;
    return ExportPageSetup{{page.width, page.height, page.left, page.top, page.right, page.bottom},
                           PageColor(page.color)};
}

// The import hands dates back without a zone, meaning UTC; a date alone has none to give.
std::optional<CW3CDTF> ParseHostDate(std::u16string_view text) {
    CW3CDTF date;
    // The order matters: the reading that assumes UTC is tried first, and the plain one catches
    // what it refuses, such as a date alone.
    if (date.ParseAssumeUtc(text) || date.Parse(text)) return date;
    return std::nullopt;
}

// A text that is neither empty nor absent.
std::optional<std::u16string> NonEmpty(std::optional<std::u16string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// A terminated text field of the document data, taken when it is more than a terminator.
std::optional<std::u16string> DocDataText(std::span<const uint8_t> field) {
    constexpr size_t TERMINATOR_ONLY = sizeof(char16_t);
    std::u16string text;
    // The size test skips fields that can hold no character; a field that cannot be read counts as
    // absent too.
    if (field.size() <= TERMINATOR_ONLY || !ReadTextField(field, text)) return std::nullopt;
    return text;
}

bool IsFileLocation(const LOCATION_INFO& info) {
    return info.kind == LocationKind::drivePath || info.kind == LocationKind::uncPath ||
           (info.kind == LocationKind::uri && info.fileScheme);
}

// File locations are kept as paths, as the host names files.
HyperlinkBase MakeHyperlinkBase(std::u16string text) {
    HyperlinkBase base;
    // The location is split from the text as given, before the prefix and the slashes are changed
    // below.
    SplitLocation(text, base.location, SplitMode::plain);
    if (IsFileLocation(base.location)) {
        if (base.location.fileScheme && base.location.filePathForm != FilePathForm::none &&
            text.starts_with(FILE_URI_PREFIX)) {
            text.erase(0, FILE_URI_PREFIX.size());
        }
        std::replace(text.begin(), text.end(), u'/', u'\\');
    }
    base.text = std::move(text);
    return base;
}

void ReadDocData(std::span<const uint8_t> block, ExportSettings& out) {
    // A document without this data is valid; styles, strings and docData then keep their initial
    // state.
    if (out.tail.docDataSize == 0) return;
    const std::span<const uint8_t> record = block.subspan(out.tail.docData, out.tail.docDataSize);
    out.docData = LayOutDocData(record);
    // Data that cannot be laid out is treated like missing data, because the style sheet and the
    // strings are found through the layout.
    if (!out.docData) return;
    out.styles = ReadStyleSheet(record, *out.docData);
    out.strings.Read(out.docData->strings, out.docData->header.stringCount, err::ERR_GENERIC);
}

void ReadSectionFormats(std::span<const uint8_t> block, ExportSettings& out) {
    CHostReader cursor(block, err::ERR_BAD_HOST_DATA);
    // The position comes from the tail, so LocateDocumentTail must have filled it in before this
    // call.
    cursor.Seek(out.tail.firstSection);
    DecodeSectionFormats(out.sections, cursor, out.tail.sectionCount);
}

}  // namespace

void ReadExportPropertyStrings(const FH_HOST_SETTINGS& settings, ExportProperties& properties) {
    // Each block is read only when its option bit is set; without the bit the field is not looked
    // at.
    if ((settings.options & QV_OPT_TITLE_BLOCK) != 0) properties.title = ReadTitleBlock(settings.title);
    if ((settings.options & QV_OPT_PROPERTY_BLOCK) == 0) return;
    const ReadPropertyStrings strings = ReadPropertyStringBlock(settings.properties);
    // Empty strings become absent ones, so a blank property is not passed on as a value.
    const auto string = [&](PropertyString which) { return NonEmpty(strings[static_cast<size_t>(which)]); };
    const auto date = [&](PropertyString which) -> std::optional<CW3CDTF> {
        const std::optional<std::u16string> text = string(which);
        // A date that cannot be parsed is left out and does not stop the export.
        return text ? ParseHostDate(*text) : std::nullopt;
    };
    properties.created = date(PropertyString::created);
    properties.modified = date(PropertyString::modified);
    properties.creator = string(PropertyString::creator);
    properties.subject = string(PropertyString::subject);
    properties.application = string(PropertyString::application);
    properties.keywords = string(PropertyString::keywords);
    // The import joined the keywords with tabs; the package separates them by commas.
    if (properties.keywords) TabsToCommas(*properties.keywords);
}

ExportSettings ReadExportSettings(const CHostDocument& document, const FH_HOST_SETTINGS* settings) {
    ExportSettings out;
    PageValues page;
    std::optional<std::u16string> base;
    if (const std::optional<FH_HOST_SETTINGS> host = CopySettings(settings)) {
        out.options = host->options;
        TakeSettingsPage(*host, page);
        ReadExportPropertyStrings(*host, out.properties);
        base = ReadHostString(host->base_location);
    }

    const std::span<const uint8_t> block = document.Bytes();
    // Has to precede ReadDocData and ReadSectionFormats, which both take their offsets from the
    // tail.
    out.tail = LocateDocumentTail(block, document.Header());
    ReadDocData(block, out);
    if (out.docData) {
        TakeOpenPageValues(out.docData->header, page);
        // The document's title and location step in just where the settings gave none, the same
        // precedence as for the page values.
        if (!out.properties.title) out.properties.title = DocDataText(out.docData->title);
        if (!base) base = DocDataText(out.docData->location);
    }
    ReadSectionFormats(block, out);

    // Runs last, when both sources have had their turn; applied earlier, the defaults would hide
    // the document's own values.
    out.page = ApplyPageDefaults(page);
    if (base) out.hyperlinkBase = MakeHyperlinkBase(std::move(*base));
    return out;
}

}  // namespace flt
