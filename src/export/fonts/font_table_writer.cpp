/*
 * Writes the collected font entries as the w:fonts part, one w:font for each entry in index order.
 * Each entry goes out with its name, charset, family and pitch, while the alternative name, panose
 * and signature appear only where there is something to say. Child elements follow the order of
 * the calls, so that order must be kept.
 */
#include "export/fonts/font_table_writer.h"

#include <algorithm>
#include <array>

#include "core/text/ascii.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

constexpr std::array<Namespace, 1> FONT_TABLE_NAMESPACES = {Namespace::w};
constexpr unsigned BYTE_DIGITS = 2;
constexpr unsigned WORD_DIGITS = 8;

// Compared with the masked byte as it stands, without a shift, so these values must lie within
// FONT_FAMILY_MASK.
constexpr uint8_t FAMILY_ROMAN = 0x10;
constexpr uint8_t FAMILY_SWISS = 0x20;
constexpr uint8_t FAMILY_MODERN = 0x30;
constexpr uint8_t FAMILY_SCRIPT = 0x40;
constexpr uint8_t FAMILY_DECORATIVE = 0x50;
constexpr uint8_t PITCH_FIXED = 1;
constexpr uint8_t PITCH_VARIABLE = 2;

constexpr Attribute SIGNATURE_ATTRIBUTES[] = {Attribute::usb0, Attribute::usb1, Attribute::usb2,
                                              Attribute::usb3, Attribute::csb0, Attribute::csb1};
// Checks only the count. The order must also match the words of the signature, usb0 to usb3 and
// then csb0 and csb1, because WriteFont pairs them by position.
static_assert(std::size(SIGNATURE_ATTRIBUTES) == std::tuple_size_v<FontSignatureWords>);

std::u16string Hex(uint32_t value, unsigned digits) {
    std::u16string text;
    AppendHex(text, value, digits);
    return text;
}

// The pitch bits are masked off first: 0x22 becomes 0x20 and gives swiss. A family of 0 or one not
// listed, such as 0x60, gives auto.
std::u16string_view FamilyName(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & FONT_FAMILY_MASK) {
    case FAMILY_ROMAN: return vocab::NameOf(vocab::FontFamily::roman);
    case FAMILY_SWISS: return vocab::NameOf(vocab::FontFamily::swiss);
    case FAMILY_MODERN: return vocab::NameOf(vocab::FontFamily::modern);
    case FAMILY_SCRIPT: return vocab::NameOf(vocab::FontFamily::script);
    case FAMILY_DECORATIVE: return vocab::NameOf(vocab::FontFamily::decorative);
    default: return vocab::NameOf(vocab::FontFamily::auto_);
    }
}

// 0x22 masks to 2 and gives variable; both 0 and 3 fall through to default.
std::u16string_view PitchName(uint8_t pitchAndFamily) {
    switch (pitchAndFamily & FONT_PITCH_MASK) {
    case PITCH_FIXED: return vocab::NameOf(vocab::Pitch::fixed);
    case PITCH_VARIABLE: return vocab::NameOf(vocab::Pitch::variable);
    default: return vocab::NameOf(vocab::Pitch::default_);
    }
}

// Tells whether a panose or signature carries data; one with nothing but zeros is left out of the
// XML.
template <typename Array>
bool AllZero(const Array& values) {
    return std::all_of(values.begin(), values.end(), [](auto value) { return value == 0; });
}

}  // namespace

// Takes the entries as they are at this moment, so it must run after the last font has been added.
void CFontTableWriter::Write(CXmlDocument& part, const CFontTable& fonts) {
    part.CreateDocumentElement(Element::fonts, Namespace::w, FONT_TABLE_NAMESPACES);
    for (const FontEntry& entry : fonts.Entries()) WriteFont(part, entry);
    part.Close();
}

void CFontTableWriter::WriteFont(CXmlNode& root, const FontEntry& entry) {
    CXmlNode* font = root.AddChild(Element::font);
    SetW(*font, Attribute::name, entry.face);
    if (entry.altName.has_value() && !entry.altName->empty()) {
        AddValElement(*font, Element::altName, *entry.altName).Close();
    }
    if (entry.panose.has_value() && !AllZero(*entry.panose)) {
        std::u16string panose;
        // The ten bytes are joined in array order into one value, with two digits asked for each.
        for (uint8_t byte : *entry.panose) AppendHex(panose, byte, BYTE_DIGITS);
        AddValElement(*font, Element::panose1, panose).Close();
    }
    AddValElement(*font, Element::charset, Hex(entry.charset, BYTE_DIGITS)).Close();
    AddValElement(*font, Element::family, FamilyName(entry.pitchAndFamily)).Close();
    AddValElement(*font, Element::pitch, PitchName(entry.pitchAndFamily)).Close();
    // The signature has no optional around it, so an entry that the system did not complete still
    // holds its initial zeros and gets no w:sig.
    if (!AllZero(entry.signature)) {
        CXmlNode* sig = font->AddChild(Element::sig);
        for (size_t i = 0; i < entry.signature.size(); ++i) {
            SetW(*sig, SIGNATURE_ATTRIBUTES[i], Hex(entry.signature[i], WORD_DIGITS));
        }
        sig->Close();
    }
    font->Close();
}

}  // namespace flt::exp
