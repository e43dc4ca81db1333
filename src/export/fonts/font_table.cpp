/*
 * Collects faces into a list of entries and hands out 1-based indexes to them, with 0 for no face.
 * A face is cut to length and looked up by its folded name; only an unknown one goes to the font
 * source, whose answer either leads to an existing entry or completes a new one. Entries are not
 * removed or reordered, so an index stays valid for the life of the table. A small ring of recent
 * host formats lets repeated formats skip the name decoding.
 */
#include "export/fonts/font_table.h"

#include <cstring>

#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

namespace {

// A face name holds at most this many units, as the host's own font records do.
constexpr size_t MAX_FACE_UNITS = 31;

struct StandardFont {
    std::u16string_view face;
    uint8_t pitchAndFamily;
    uint8_t charset;
};
// The high four bits hold the family and the low two the pitch, so 0x22 is family 0x20 with pitch
// 2.
constexpr uint8_t VARIABLE_SWISS = 0x22;
constexpr uint8_t VARIABLE_ROMAN = 0x12;
constexpr StandardFont STANDARD_FONTS[] = {
    {u"Arial", VARIABLE_SWISS, FONT_CHARSET_ANSI},
    {u"Times New Roman", VARIABLE_ROMAN, FONT_CHARSET_ANSI},
    {u"Symbol", VARIABLE_ROMAN, FONT_CHARSET_SYMBOL},
};
// Must follow Symbol when the rows above are reordered, as the constructor picks the symbol font
// by it.
constexpr size_t SYMBOL_ROW = 2;

// Runs before both lookup and storing, so names that agree in their first 31 units share an entry.
std::u16string_view Cut(std::u16string_view face) { return face.substr(0, MAX_FACE_UNITS); }

// Names compare without regard to the case of ASCII letters.
std::u16string Folded(std::u16string_view face) {
    std::u16string folded(face);
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return folded;
}

}  // namespace

CFontTable::CFontTable(const IFontSource& source) : m_source(source) {
    for (size_t row = 0; row < std::size(STANDARD_FONTS); ++row) {
        const StandardFont& font = STANDARD_FONTS[row];
        const uint32_t index = AddFont(font.face, font.pitchAndFamily, font.charset);
        // Keeps the index that AddFont returned, not the row number, because the source may lead
        // two faces to one entry.
        if (row == SYMBOL_ROW) m_symbol = index;
    }
}

uint32_t CFontTable::AddHostFont(const FH_CHAR_FORMAT& format, bool keepPitch) {
    RecentFormat probe;
    std::memcpy(probe.key.data(), format.faceName, sizeof format.faceName);
    std::memcpy(probe.key.data() + sizeof format.faceName, format.faceNameAnsi, sizeof format.faceNameAnsi);
    probe.key[probe.key.size() - 2] = format.pitchAndFamily;
    probe.key[probe.key.size() - 1] = format.charset;
    for (const RecentFormat& recent : m_recent) {
        // Index 0 marks an unused slot. A hit may skip TakePitch, since the call that filled the
        // slot ran it with the same pitch byte.
        if (recent.index != 0 && recent.key == probe.key) return recent.index;
    }
    const std::u16string face = CharFormatFaceName(format);
    probe.index = AddFont(face, format.pitchAndFamily, format.charset, keepPitch);
    // A result with keepPitch is not stored: a later call for the same format without it would hit
    // the slot and never pass its pitch to the entry.
    if (probe.index != 0 && !keepPitch) {
        m_recent[m_nextRecent] = probe;
        m_nextRecent = (m_nextRecent + 1) % m_recent.size();
    }
    return probe.index;
}

uint32_t CFontTable::AddFont(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset, bool keepPitch) {
    face = Cut(face);
    if (face.empty()) return 0;
    const uint32_t index = FindOrBuild(face, pitchAndFamily, charset);
    if (!keepPitch) TakePitch(index, pitchAndFamily);
    return index;
}

// Both ways out of BuildFontEntry leave the face mapped, so the source is asked only once for a
// folded name.
uint32_t CFontTable::FindOrBuild(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset) {
    if (const std::optional<uint32_t> known = FindFontByName(face)) return *known;
    return BuildFontEntry(face, pitchAndFamily, charset);
}

uint32_t CFontTable::BuildFontEntry(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset) {
    // The system chooses the charset of any face but a symbol font.
    const uint8_t asked = charset == FONT_CHARSET_SYMBOL ? FONT_CHARSET_SYMBOL : FONT_CHARSET_DEFAULT;
    const std::optional<SystemFont> found = m_source.Find(face, asked, pitchAndFamily);
    if (found.has_value() && !found->face.empty()) {
        // The system may know the face under another name, already in the table.
        const std::u16string_view real = Cut(found->face);
        if (const std::optional<uint32_t> known = FindFontByName(real)) {
            MapFontName(face, *known);
            return *known;
        }
    }
    FontEntry entry;
    entry.face = face;
    entry.charset = charset;
    entry.pitchAndFamily = pitchAndFamily;
    if (found.has_value()) {
        if (!found->face.empty()) entry.face = Cut(found->face);
        entry.altName = found->altName;
        entry.charset = found->charset;
        // What the host gave stays where the system says nothing.
        if ((found->pitchAndFamily & FONT_PITCH_MASK) != 0) {
            entry.pitchAndFamily = static_cast<uint8_t>((entry.pitchAndFamily & ~FONT_PITCH_MASK) |
                                                        (found->pitchAndFamily & FONT_PITCH_MASK));
        }
        if ((found->pitchAndFamily & FONT_FAMILY_MASK) != 0) {
            entry.pitchAndFamily = static_cast<uint8_t>((entry.pitchAndFamily & ~FONT_FAMILY_MASK) |
                                                        (found->pitchAndFamily & FONT_FAMILY_MASK));
        }
        entry.signature = found->signature;
        entry.panose = found->panose;
    }
    m_entries.push_back(std::move(entry));
    // Read after the push, so the first entry gets 1 and 0 stays free for no face.
    const auto index = static_cast<uint32_t>(m_entries.size());
    MapFontName(m_entries.back().face, index);
    MapFontName(face, index);
    // A name that already names an entry keeps it.
    if (found.has_value()) {
        for (const std::u16string& alias : found->aliases) MapFontName(Cut(alias), index);
    }
    return index;
}

// Fills only the parts the entry still lacks, so the first caller to name a pitch or family wins:
// an entry with 0x02 that is given 0x11 keeps pitch 2 and takes the family, giving 0x12. The index
// must not be 0, which AddFont ensures by returning early for an empty face.
void CFontTable::TakePitch(uint32_t index, uint8_t pitchAndFamily) {
    FontEntry& entry = m_entries[index - 1];
    if (pitchAndFamily == 0 || pitchAndFamily == entry.pitchAndFamily) return;
    if ((entry.pitchAndFamily & FONT_PITCH_MASK) == 0) entry.pitchAndFamily |= pitchAndFamily & FONT_PITCH_MASK;
    if ((entry.pitchAndFamily & FONT_FAMILY_MASK) == 0) entry.pitchAndFamily |= pitchAndFamily & FONT_FAMILY_MASK;
}

void CFontTable::MapFontName(std::u16string_view face, uint32_t index) {
    m_byFoldedName.try_emplace(Folded(face), index);
}

std::optional<uint32_t> CFontTable::FindFontByName(std::u16string_view face) const {
    const auto found = m_byFoldedName.find(Folded(face));
    if (found == m_byFoldedName.end()) return std::nullopt;
    return found->second;
}

// The view points into the entry's own string. Adding a font may move the entries, so use or copy
// the name before that.
std::u16string_view CFontTable::GetFontName(uint32_t index) const {
    if (index == 0 || index > m_entries.size()) return {};
    return m_entries[index - 1].face;
}

std::optional<uint8_t> CFontTable::GetFontCharset(uint32_t index) const {
    if (index == 0 || index > m_entries.size()) return std::nullopt;
    return m_entries[index - 1].charset;
}

}  // namespace flt::exp
