/*
 * Reads the font table part through handlers on the XML reader and adds its fonts to the font
 * list. The root handler accepts one w:fonts element, whose child handler starts each w:font
 * afresh in m_font; the handlers of its children fill in charset, family, pitch and signature, and
 * the end handler passes the entry on. Since m_font is shared by all of these, nothing is added
 * until the element closes.
 */
#include "import/fonts/font_table_reader.h"

#include <optional>
#include <string_view>

#include "core/text/charset.h"
#include "core/values/integers.h"
#include "core/vocab/vocabulary.h"
#include "core/xml/reader/attribute_cursor.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

constexpr size_t CHARSET_HEX_DIGITS = 2;
constexpr size_t SIGNATURE_HEX_DIGITS = 8;
constexpr uint32_t LOW_BYTE = 0xFF;

// A value of exactly `count` hexadecimal digits.
std::optional<uint32_t> ParseHexValue(std::u16string_view text, size_t count) {
    // The length decides how a value is read: a charset of one or three digits is refused here,
    // and ReadCharset then takes it as an integer.
    if (text.size() != count) return std::nullopt;
    return ParseHexDigits(text, count);
}

// Ties an attribute of w:sig to its word in the font signature: usb2 fills unicodeSubsets[2], csb1
// fills codePages[1].
struct SignatureWord {
    Attribute attribute;
    bool unicodeSubset;  // else a code-page word
    size_t word;
};

constexpr SignatureWord SIGNATURE_WORDS[] = {
    {Attribute::usb0, true, 0}, {Attribute::usb1, true, 1},  {Attribute::usb2, true, 2},
    {Attribute::usb3, true, 3}, {Attribute::csb0, false, 0}, {Attribute::csb1, false, 1},
};

}  // namespace

void CFontTableReader::Parse(std::span<const uint8_t> part) {
    // Has to be in place before ParseXml runs, as all reading happens in the handlers it calls.
    m_xml.PushChildHandler(RootHandler());
    m_xml.ParseXml(part);
}

void CFontTableReader::OnFontsRoot() {
    // Only the first w:fonts is read; the flag turns away a second one.
    if (m_rootTaken || m_xml.WordElement() != Element::fonts) return;
    m_rootTaken = true;
    m_xml.PushChildHandler(xml::MakeHandler<&CFontTableReader::OnFontsChild>(this));
}

void CFontTableReader::OnFontsChild() {
    if (m_xml.WordElement() != Element::font) return;
    // Starts from the creation values, so nothing of the font before is carried over.
    m_font = FI_FONT::Make(u"");
    // A font without a name, or with an empty one, gets no handlers: its children are not read and
    // no entry is added.
    if (!m_xml.FindWordAttribute(Attribute::name)) return;
    m_font.SetFace(m_xml.AttributeValue());
    if (m_font.Face().empty()) return;
    m_xml.PushHandler(xml::MakeHandler<&CFontTableReader::OnFontChild>(this),
                      xml::MakeHandler<&CFontTableReader::EndFont>(this));
}

void CFontTableReader::OnFontChild() {
    switch (m_xml.WordElement()) {
    case Element::charset: ReadCharset(); break;
    case Element::family: ReadFamily(); break;
    case Element::pitch: ReadPitch(); break;
    case Element::sig: ReadSignature(); break;
    default: break;  // the PANOSE digits, other names and embedded faces are not kept
    }
}

// Waits for the end because normalising and the signature check need what the children gave.
void CFontTableReader::EndFont() { m_fonts.AddCurrentFontEntry(m_font); }

// The charset name and the hexadecimal value may both be there; two hexadecimal digits win
// and end the element.
void CFontTableReader::ReadCharset() {
    while (m_xml.NextAttribute()) {
        if (!xml::IsWordNamespace(m_xml.Attributes().AttributeNamespace())) continue;
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        case Attribute::characterSet: {
            uint8_t charset = 0;
            // A name that is not known leaves the charset as it was.
            if (CharsetNameToCharset(value, charset)) m_font.host.charset = charset;
            break;
        }
        case Attribute::val:
            // Two digits are always read as hexadecimal, so "80" gives 128. The return keeps a
            // charset name later in the element from replacing it.
            if (const std::optional<uint32_t> hex = ParseHexValue(value, CHARSET_HEX_DIGITS)) {
                m_font.host.charset = static_cast<uint8_t>(*hex);
                return;
            }
            // Other lengths are read as an integer and cut to the low byte: "128" gives 128 and
            // "256" gives 0. The loop goes on, so a charset name that follows still counts.
            m_font.host.charset = static_cast<uint8_t>(static_cast<uint32_t>(ParseIntValue(value)) & LOW_BYTE);
            break;
        default: break;
        }
    }
}

void CFontTableReader::ReadFamily() {
    const std::optional<uint8_t> family = FamilyBitsOf(m_xml.EnumWordVal<vocab::FontFamily>());
    if (!family) return;
    uint8_t& pitchAndFamily = m_font.host.pitchAndFamily;
    // Replaces the family and keeps the pitch bits; ReadPitch does the reverse, so the two
    // elements may come in either order. Variable pitch with the roman family makes 18.
    pitchAndFamily = static_cast<uint8_t>((pitchAndFamily & platform::PITCH_MASK) | *family);
}

void CFontTableReader::ReadPitch() {
    const std::optional<uint8_t> pitch = PitchBitsOf(m_xml.EnumWordVal<vocab::Pitch>());
    if (!pitch) return;
    uint8_t& pitchAndFamily = m_font.host.pitchAndFamily;
    pitchAndFamily = static_cast<uint8_t>((pitchAndFamily & ~platform::PITCH_MASK) | *pitch);
}

void CFontTableReader::ReadSignature() {
    while (m_xml.NextAttribute()) {
        if (!xml::IsWordNamespace(m_xml.Attributes().AttributeNamespace())) continue;
        const Attribute attribute = m_xml.WordAttribute();
        for (const SignatureWord& row : SIGNATURE_WORDS) {
            if (row.attribute != attribute) continue;
            const std::optional<uint32_t> value = ParseHexValue(m_xml.AttributeValue(), SIGNATURE_HEX_DIGITS);
            // A value that is not exactly eight hexadecimal digits leaves its word unchanged, and
            // the other words are still read.
            if (!value) break;
            platform::FontSignature& signature = m_font.signature;
            (row.unicodeSubset ? signature.unicodeSubsets[row.word] : signature.codePages[row.word]) = *value;
            break;
        }
    }
}

}  // namespace flt::imp
