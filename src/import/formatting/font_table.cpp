/*
 * Keeps the list of faces that runs refer to by index. The constructor puts the default face at
 * index 0 and lookups append what they do not find. Entries are not removed or reordered, so an
 * index stays good for the table's life, but a reference from Entry lasts only until the next face
 * is added, as the vector may then move its storage.
 */
#include "import/formatting/font_table.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/error.h"
#include "core/values/narrow.h"
#include "core/values/wide_string.h"
#include "platform/text.h"

namespace flt::imp {
namespace {

constexpr int16_t NEW_FONT_HEIGHT = -200;  // 10 pt
constexpr int16_t WEIGHT_NORMAL = 400;
constexpr uint8_t QUALITY_DEFAULT = 2;
constexpr uint8_t DEFAULT_FONT_PITCH_AND_FAMILY = 18;                    // variable pitch, roman
constexpr size_t FACE_UNITS = std::size(FH_CHAR_FORMAT{}.faceName) - 1;  // a terminator always stays

// A name that fills the whole array has no terminator; find then gives npos and substr keeps all
// of it.
std::u16string_view FaceOf(const FH_CHAR_FORMAT& entry) {
    const std::u16string_view face(entry.faceName, std::size(entry.faceName));
    return face.substr(0, face.find(u'\0'));
}

// The ANSI name is written too, for readers of the fixed part alone, when the face has an exact
// form in the ANSI code page that fits.
void WriteAnsiFace(FH_CHAR_FORMAT& entry, std::u16string_view face) {
    char bytes[std::size(FH_CHAR_FORMAT{}.faceNameAnsi)] = {};
    const size_t written = platform::EncodeExact(platform::CODE_PAGE_ANSI, face, std::span(bytes).first(FACE_UNITS));
    // The name bytes stay zero, as MakeEntry left them.
    if (written == 0) return;
    std::memcpy(entry.faceNameAnsi, bytes, written);
}

FH_CHAR_FORMAT MakeEntry(std::u16string_view face) {
    FH_CHAR_FORMAT entry{};
    entry.height = NEW_FONT_HEIGHT;
    entry.weight = WEIGHT_NORMAL;
    entry.quality = QUALITY_DEFAULT;
    face = face.substr(0, FACE_UNITS);
    // The entry starts zeroed and at most 31 units are copied, so the name is terminated without a
    // further write.
    std::ranges::copy(face, entry.faceName);
    WriteAnsiFace(entry, face);
    return entry;
}

}  // namespace

CFontTable::CFontTable() {
    FH_CHAR_FORMAT entry = MakeEntry(DEFAULT_FONT_FACE);
    entry.pitchAndFamily = DEFAULT_FONT_PITCH_AND_FAMILY;
    m_entries.push_back(entry);
    m_defaultFont = 0;
}

int32_t CFontTable::FindOrAddFace(std::u16string_view face) {
    if (face.size() < FACE_UNITS + 1) {
        const auto found = std::ranges::find_if(
            m_entries, [face](const FH_CHAR_FORMAT& entry) { return EqualNoCase(FaceOf(entry), face); });
        if (found != m_entries.end()) return static_cast<int32_t>(found - m_entries.begin());
    }
    m_entries.push_back(MakeEntry(face));
    return NarrowChecked<int32_t>(m_entries.size() - 1);
}

const FH_CHAR_FORMAT& CFontTable::Entry(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) err::ThrowError(err::ERR_GENERIC);
    return m_entries[static_cast<size_t>(index)];
}

}  // namespace flt::imp
