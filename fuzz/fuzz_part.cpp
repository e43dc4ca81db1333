// One XML part, wrapped in a package that is otherwise sound, so that mutations reach the part's
// handlers instead of stopping at the ZIP's checksums. The first byte chooses the part (low bits)
// and the options (high bits); the rest is the part's XML.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "support/docx_builder.h"

namespace {

using flt::test::CDocxBuilder;

struct PartSlot {
    std::string_view fileName;  // in /word/, or the document itself when empty
    std::string_view contentType;
    std::string_view relationship;
};

constexpr std::string_view CT_COMMENTS = "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";

constexpr PartSlot SLOTS[] = {
    {"", flt::test::CT_DOCUMENT_MAIN, ""},
    {"styles.xml", flt::test::CT_STYLES, "styles"},
    {"numbering.xml", flt::test::CT_NUMBERING, "numbering"},
    {"settings.xml", flt::test::CT_SETTINGS, "settings"},
    {"fontTable.xml", flt::test::CT_FONT_TABLE, "fontTable"},
    {"theme/theme1.xml", flt::test::CT_THEME, "theme"},
    {"header1.xml", flt::test::CT_HEADER, "header"},
    {"footer1.xml", flt::test::CT_FOOTER, "footer"},
    {"comments.xml", CT_COMMENTS, "comments"},
};

// A body that calls on every slot: a list paragraph, a styled run, a header and a footer.
constexpr std::string_view BODY =
    "<w:p><w:pPr><w:pStyle w:val='Heading1'/><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr>"
    "</w:pPr><w:r><w:rPr><w:rFonts w:asciiTheme='minorHAnsi'/></w:rPr><w:t>Text</w:t></w:r></w:p>"
    "<w:sectPr xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
    "<w:headerReference w:type='default' r:id='rIdH'/><w:footerReference w:type='default' r:id='rIdF'/>"
    "</w:sectPr>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const PartSlot& slot = SLOTS[data[0] % std::size(SLOTS)];
    const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string document = slot.fileName.empty() ? std::string(xml) : flt::test::DocumentXml(BODY);
    CDocxBuilder builder = CDocxBuilder::WithDocument(document);
    if (!slot.fileName.empty()) {
        const std::string id = slot.relationship == "header" ? "rIdH" : slot.relationship == "footer" ? "rIdF" : "rIdX";
        builder.AddDocumentPart(slot.fileName, slot.contentType, slot.relationship, id, xml);
    }
    const uint8_t optionBits = static_cast<uint8_t>(data[0] >> 4);
    flt::fuzz::ImportThenExport(builder.Build(), flt::fuzz::OptionsFrom(optionBits));
    return 0;
}
