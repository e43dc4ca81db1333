/*
 * Keeps the fonts in a vector that only grows, beside a map from face name to the ascending
 * indexes of that name's entries. The find-or-add methods look in the map first and fall back to
 * AddCurrentFontEntry, the one way in: it normalises the entry, asks the system for a missing
 * signature and hands it to Append, which updates vector and map together. Indexes therefore stay
 * good for the life of the list, while references into the vector do not.
 */
#include "import/fonts/font_list.h"

#include <algorithm>

#include "core/error.h"
#include "core/text/charset.h"
#include "core/values/narrow.h"

namespace flt::imp {
namespace {

constexpr size_t INITIAL_CAPACITY = 10;  // most documents name fewer faces

// FNV-1a over the folded units.
constexpr size_t HASH_OFFSET = sizeof(size_t) == sizeof(uint64_t) ? 14695981039346656037ULL : 2166136261U;
constexpr size_t HASH_PRIME = sizeof(size_t) == sizeof(uint64_t) ? 1099511628211ULL : 16777619U;

class CPlatformFonts final : public IFontSystem {
public:
    std::optional<platform::FontFace> FindFont(const platform::FontRequest& request) override {
        return platform::FindFont(request);
    }
};

// Built from the normalised entry, so the system is asked for the spelling and charset that the
// list will store.
platform::FontRequest RequestOf(const FI_FONT& entry) {
    const FH_CHAR_FORMAT& host = entry.host;
    platform::FontRequest request;
    request.face = entry.Face();
    request.height = host.height;
    request.width = host.width;
    request.escapement = host.escapement;
    request.orientation = host.orientation;
    request.weight = host.weight;
    request.italic = host.italic != 0;
    request.underline = host.underline != 0;
    request.strikeOut = host.strikeOut != 0;
    request.charset = host.charset;
    request.outPrecision = host.outPrecision;
    request.clipPrecision = host.clipPrecision;
    request.quality = host.quality;
    request.pitchAndFamily = host.pitchAndFamily;
    return request;
}

std::u16string_view HostFace(std::u16string_view face) { return face.substr(0, FONT_FACE_UNITS); }

}  // namespace

IFontSystem& SystemFonts() {
    static CPlatformFonts fonts;
    return fonts;
}

// Has to fold just as FaceEqual compares, or equal names would land in different buckets and be
// stored twice: "Arial" and "ARIAL" both hash the units of "arial". Letters outside A to Z are
// hashed as they are.
size_t CFontList::FaceHash::operator()(std::u16string_view face) const {
    size_t hash = HASH_OFFSET;
    for (const char16_t unit : face) {
        const char16_t folded = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
        hash = (hash ^ folded) * HASH_PRIME;
    }
    return hash;
}

CFontList::CFontList(IFontSystem& system) : m_system(system) { m_entries.reserve(INITIAL_CAPACITY); }

// Normalising comes first because it can change the face and charset, and both the system request
// and the map key are taken from the result. The system is asked only when the document's own
// signature is not valid.
int32_t CFontList::AddCurrentFontEntry(FI_FONT entry) {
    NormalizeFont(entry, false);
    entry.UpdateSignatureValid();
    if (!entry.signatureValid) CompleteFromSystem(entry);
    return Append(entry);
}

// A face may hold several entries that differ in charset: when it is known with the ANSI charset
// alone, a request with the symbol charset adds a second one.
int32_t CFontList::FindOrAddCurrentFont(const FI_FONT& entry) {
    if (const std::vector<int32_t>* indexes = EntriesOfFace(entry.Face())) {
        for (const int32_t index : *indexes) {
            FH_CHAR_FORMAT& known = m_entries[static_cast<size_t>(index)].host;
            if (known.charset != entry.host.charset) continue;
            // Only an empty value is filled in, so the first pitch and family known for an entry
            // stay.
            if (known.pitchAndFamily == 0) known.pitchAndFamily = entry.host.pitchAndFamily;
            return index;
        }
    }
    return AddCurrentFontEntry(entry);
}

int32_t CFontList::FindOrAddFontByName(std::u16string_view face) {
    if (const std::optional<int32_t> known = FindFontByFace(face)) return *known;
    return AddCurrentFontEntry(FI_FONT::Make(face));
}

// The new entry is normalised before the search to learn the charset its face takes. If that is
// the symbol charset and the face has entries 3 (ANSI) and 5 (symbol), the loop passes 3, stops at
// 5 and returns 6.
int32_t CFontList::AddFontEntry(std::u16string_view face) {
    FI_FONT entry = FI_FONT::Make(face);
    NormalizeFont(entry, false);
    const uint8_t charset = entry.host.charset;
    if (const std::vector<int32_t>* indexes = EntriesOfFace(entry.Face())) {
        std::optional<int32_t> lastAnsi;
        for (const int32_t index : *indexes) {
            const uint8_t known = m_entries[static_cast<size_t>(index)].host.charset;
            if (known == CHARSET_SYMBOL || known == charset) return index + 1;
            if (known == CHARSET_ANSI) lastAnsi = index;
        }
        // A face in the map has at least one index, since Append adds one as soon as it makes the
        // slot, so front() has something to give.
        return lastAnsi.value_or(indexes->front()) + 1;
    }
    return AddCurrentFontEntry(entry) + 1;
}

int32_t CFontList::AddDefaultFont() {
    FI_FONT entry = FI_FONT::Make(DEFAULT_FONT_FACE);
    // Set before the search, so that an entry of this face and charset already in the table
    // without pitch and family receives them.
    entry.host.pitchAndFamily = VARIABLE_ROMAN;
    m_defaultFont = FindOrAddCurrentFont(entry);
    return m_defaultFont;
}

// The reference holds only until the next entry is added, which may move the vector's storage;
// keep the index across additions.
const FI_FONT& CFontList::Entry(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) err::ThrowError(err::ERR_GENERIC);
    return m_entries[static_cast<size_t>(index)];
}

std::optional<int32_t> CFontList::FindFontByFace(std::u16string_view face) const {
    const std::vector<int32_t>* indexes = EntriesOfFace(face);
    if (indexes == nullptr) return std::nullopt;
    return indexes->front();
}

int32_t CFontList::FindOrAddThemeFont(const CThemeFontFace& font) {
    FI_FONT entry = FI_FONT::Make(font.face);
    entry.host.charset = font.charset;
    entry.host.pitchAndFamily = font.pitchFamily;
    // Only an added entry carries this; one that is found keeps the theme element it had, or none.
    entry.themeElement = font.script;
    return FindOrAddCurrentFont(entry);
}

const std::vector<int32_t>* CFontList::EntriesOfFace(std::u16string_view face) const {
    const auto found = m_faces.find(HostFace(face));
    return found == m_faces.end() ? nullptr : &found->second;
}

void CFontList::CompleteFromSystem(FI_FONT& entry) {
    // An entry without a face gives the system nothing to match, so its signature stays not valid.
    if (entry.Face().empty()) return;
    const std::optional<platform::FontFace> face = m_system.FindFont(RequestOf(entry));
    if (!face) return;  // a face the system lacks keeps what the document said
    // Only the signature is taken over; charset, pitch and family remain those of the entry.
    entry.signature = face->signature;
    entry.UpdateSignatureValid();
}

int32_t CFontList::Append(const FI_FONT& entry) {
    // Taken before the push, when the size is the position the entry is about to get.
    const int32_t index = NarrowChecked<int32_t>(m_entries.size());
    m_entries.push_back(entry);
    // A known face keeps its slot and the spelling it was first stored with. The new index goes to
    // the end, which keeps the list ascending and makes front() the first entry of the face.
    const auto [slot, added] = m_faces.try_emplace(std::u16string(entry.Face()));
    slot->second.push_back(index);
    return index;
}

}  // namespace flt::imp
