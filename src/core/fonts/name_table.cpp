/*
 * Turns the raw bytes of a naming table into ranked family names. ReadFontFamilyNames first has
 * ReadLayout check the header, the record area and the start of the storage, then walks the
 * records in order, decodes the Windows family names and lets CFamilyNameList merge them by rank.
 * Record strings and language-tag strings both go through StringAt, so neither can reach outside
 * the storage. The names gather in a copy of the caller's list, which replaces that list only once
 * the walk has ended without a failed read.
 */
#include "core/fonts/name_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/text/language.h"
#include "platform/fonts.h"

namespace flt {
namespace {

// The table: a header of three u16, `count` records of six u16, and in format 1 a count of
// language tags with two u16 for each; the strings lie in the storage area after all that.
constexpr size_t HEADER_SIZE = 6;
constexpr size_t RECORD_SIZE = 12;
constexpr size_t LANGUAGE_TAG_SIZE = 4;
constexpr size_t LANGUAGE_TAG_COUNT_SIZE = 2;
constexpr uint16_t FORMAT_PLAIN = 0;
constexpr uint16_t FORMAT_WITH_TAGS = 1;

constexpr uint16_t PLATFORM_WINDOWS = 3;
constexpr uint16_t ENCODING_SYMBOL = 0;
constexpr uint16_t ENCODING_UNICODE_BMP = 1;
constexpr uint16_t ENCODING_UNICODE_FULL = 10;
constexpr uint16_t NAME_FAMILY = 1;
constexpr uint16_t FIRST_LANGUAGE_TAG = 0x8000;  // language ids from here on name a tag
constexpr size_t MIN_STRING_BYTES = 2;
constexpr unsigned BITS_PER_BYTE = 8;

constexpr Lcid LANGUAGE_US_ENGLISH = 1033;
constexpr Lcid EAST_ASIAN_LANGUAGES[] = {1028, 1041, 1042, 2052};

// Big-endian fields of a byte range; a read past the end fails the reader for good and gives 0.
class CBigEndianReader {
public:
    explicit CBigEndianReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    void Seek(size_t offset) {
        if (offset > m_bytes.size()) m_failed = true;
        if (!m_failed) m_offset = offset;
    }
    uint16_t U16() {
        const std::span<const uint8_t> bytes = Take(sizeof(uint16_t));
        // The first byte is the high one: 0x04 then 0x09 gives 0x0409, which is 1033.
        return bytes.empty() ? 0 : static_cast<uint16_t>(bytes[0] << BITS_PER_BYTE | bytes[1]);
    }
    bool Failed() const { return m_failed; }

private:
    std::span<const uint8_t> Take(size_t count) {
        // m_offset never passes the size, so the subtraction cannot wrap.
        if (m_failed || count > m_bytes.size() - m_offset) {
            m_failed = true;
            return {};
        }
        m_offset += count;
        return m_bytes.subspan(m_offset - count, count);
    }

    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    bool m_failed = false;
};

struct NameRecord {
    uint16_t platform = 0;
    uint16_t encoding = 0;
    uint16_t language = 0;
    uint16_t nameId = 0;
    uint16_t length = 0;
    uint16_t offset = 0;  // into the storage
};

NameRecord ReadRecord(CBigEndianReader& reader) {
    // The fields are read in table order, each call moving the reader on by two bytes, so these
    // assignments must not be reordered.
    NameRecord record;
    record.platform = reader.U16();
    record.encoding = reader.U16();
    record.language = reader.U16();
    record.nameId = reader.U16();
    record.length = reader.U16();
    record.offset = reader.U16();
    return record;
}

// Encoding ids have meaning only within a platform, so they count only together with the Windows
// platform id.
bool IsFamilyName(const NameRecord& record) {
    const bool unicode = record.encoding == ENCODING_SYMBOL || record.encoding == ENCODING_UNICODE_BMP ||
                         record.encoding == ENCODING_UNICODE_FULL;
    return record.platform == PLATFORM_WINDOWS && unicode && record.nameId == NAME_FAMILY;
}

std::u16string DecodeUtf16BigEndian(std::span<const uint8_t> bytes) {
    // An odd last byte is dropped: 5 bytes give 2 units. Surrogate pairs are copied unit by unit.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] << BITS_PER_BYTE | bytes[2 * i + 1]);
    }
    return text;
}

FamilyNameRank RankOf(Lcid language, Lcid requested) {
    // 0 stands for an unknown language, so a request for 0 must not match it. This test comes
    // first so that a requested 1033 or 1041 gets the top rank rather than its usual one.
    if (language != 0 && language == requested) return FamilyNameRank::requested;
    if (language == LANGUAGE_US_ENGLISH) return FamilyNameRank::usEnglish;
    if (std::ranges::find(EAST_ASIAN_LANGUAGES, language) != std::end(EAST_ASIAN_LANGUAGES)) {
        return FamilyNameRank::eastAsian;
    }
    return FamilyNameRank::other;
}

// The parts of a table that passed the checks of its header.
struct CNameTableLayout {
    uint16_t format = FORMAT_PLAIN;
    size_t recordCount = 0;
    size_t languageTagCount = 0;
    size_t languageTagsStart = 0;
    std::span<const uint8_t> storage;
};

std::optional<CNameTableLayout> ReadLayout(std::span<const uint8_t> table) {
    CBigEndianReader reader(table);
    CNameTableLayout layout;
    layout.format = reader.U16();
    layout.recordCount = reader.U16();
    const size_t storageOffset = reader.U16();
    if (reader.Failed() || layout.recordCount == 0) return std::nullopt;
    if (layout.format != FORMAT_PLAIN && layout.format != FORMAT_WITH_TAGS) return std::nullopt;
    size_t headersEnd = HEADER_SIZE + layout.recordCount * RECORD_SIZE;  // at most 786,438: no wrap
    if (layout.format == FORMAT_WITH_TAGS) {
        // With 2 records the headers end at 6 + 24 = 30: the tag count lies there, the tags start
        // at 32, and one tag moves the end to 36, the lowest storage offset then accepted.
        reader.Seek(headersEnd);
        layout.languageTagCount = reader.U16();
        layout.languageTagsStart = headersEnd + LANGUAGE_TAG_COUNT_SIZE;
        headersEnd = layout.languageTagsStart + layout.languageTagCount * LANGUAGE_TAG_SIZE;
    }
    if (reader.Failed() || headersEnd > table.size()) return std::nullopt;
    if (storageOffset < headersEnd || storageOffset > table.size()) return std::nullopt;
    layout.storage = table.subspan(storageOffset);
    return layout;
}

std::optional<std::span<const uint8_t>> StringAt(const CNameTableLayout& layout, size_t offset, size_t length) {
    // Testing the offset first keeps the subtraction from wrapping. An empty string at the very
    // end of the storage passes.
    if (offset > layout.storage.size() || length > layout.storage.size() - offset) return std::nullopt;
    return layout.storage.subspan(offset, length);
}

// The language of a record that names a language tag; 0 when the tag is missing or unknown.
Lcid LanguageOfTag(std::span<const uint8_t> table, const CNameTableLayout& layout, uint16_t language) {
    // The caller passes only ids from 0x8000 up, so this cannot go negative: 0x8001 gives tag 1.
    const size_t tag = language - FIRST_LANGUAGE_TAG;
    if (layout.format != FORMAT_WITH_TAGS || tag >= layout.languageTagCount) return 0;
    CBigEndianReader reader(table);
    reader.Seek(layout.languageTagsStart + tag * LANGUAGE_TAG_SIZE);
    const uint16_t length = reader.U16();
    const uint16_t offset = reader.U16();
    const std::optional<std::span<const uint8_t>> text = StringAt(layout, offset, length);
    if (reader.Failed() || !text) return 0;
    return LanguageTagToLcid(DecodeUtf16BigEndian(*text));
}

}  // namespace

void CFamilyNameList::Add(FontFamilyName name) {
    const auto same = [&](const FontFamilyName& known) { return platform::IsSameFace(known.name, name.name); };
    const auto known = std::ranges::find_if(m_names, same);
    if (known != m_names.end()) {
        // A known name with a worse rank is erased and inserted anew, because changing its rank in
        // place could break the descending order.
        if (known->rank >= name.rank) return;
        m_names.erase(known);
    }
    // Stops at the first lower rank, so equals keep their order of arrival: adding rank 3 to ranks
    // 4, 3, 1 gives 4, 3, 3, 1.
    const auto after = std::ranges::find_if(m_names, [&](const FontFamilyName& n) { return n.rank < name.rank; });
    m_names.insert(after, std::move(name));
}

bool ReadFontFamilyNames(std::span<const uint8_t> table, Lcid requested, CFamilyNameList& names) {
    const std::optional<CNameTableLayout> layout = ReadLayout(table);
    if (!layout) return false;
    CFamilyNameList found = names;
    CBigEndianReader reader(table);
    reader.Seek(HEADER_SIZE);
    for (size_t i = 0; i < layout->recordCount; ++i) {
        const NameRecord record = ReadRecord(reader);
        const std::optional<std::span<const uint8_t>> text = StringAt(*layout, record.offset, record.length);
        // This bound is checked before the filter below, so a bad record of another platform ends
        // the walk too. Names found up to here are kept, and the call still returns true.
        if (!text) break;  // a string past the storage: the rest of the table is not trusted
        if (text->size() < MIN_STRING_BYTES || !IsFamilyName(record)) continue;
        const Lcid language =
            record.language >= FIRST_LANGUAGE_TAG ? LanguageOfTag(table, *layout, record.language) : record.language;
        found.Add({DecodeUtf16BigEndian(*text), language, RankOf(language, requested)});
    }
    if (reader.Failed()) return false;
    names = std::move(found);
    return true;
}

}  // namespace flt
