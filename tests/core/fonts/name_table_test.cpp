/*
 * Builds font naming tables in memory and checks how ReadFontFamilyNames and CFamilyNameList rank
 * names, drop duplicates, resolve language tags and treat damaged tables. BuildTable writes a
 * valid table, and the damage tests then overwrite single fields with PutU16 or cut the bytes
 * short. Their offsets follow from the layout BuildTable writes: a 6-byte header, 12 bytes per
 * record, the optional tags, then the string storage. A change to that layout means changing those
 * offsets too.
 */
#include "core/fonts/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flt {
namespace {

constexpr uint16_t WINDOWS = 3;
constexpr uint16_t MACINTOSH = 1;
constexpr uint16_t UNICODE_BMP = 1;
constexpr uint16_t FAMILY = 1;
constexpr uint16_t FULL_NAME = 4;

// The tests fill this by position, so the order of the fields matters.
struct Record {
    uint16_t platform = WINDOWS;
    uint16_t encoding = UNICODE_BMP;
    uint16_t language = 1033;
    uint16_t nameId = FAMILY;
    std::u16string text;
};

// Overwrites two bytes in place, high byte first. The table must already reach past `at + 1`,
// since nothing grows here.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value >> 8);
    out[at + 1] = static_cast<uint8_t>(value & 0xFF);
}

void AppendU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void AppendText(std::vector<uint8_t>& storage, std::u16string_view text) {
    for (const char16_t unit : text) AppendU16(storage, unit);
}

// A naming table as a font file holds it; format 1 when language tags are given.
std::vector<uint8_t> BuildTable(const std::vector<Record>& records, const std::vector<std::u16string>& tags = {}) {
    // Strings are gathered apart from the table because their place is known only once all records
    // and tags are written. Record offsets count from the start of this storage.
    std::vector<uint8_t> storage;
    std::vector<uint8_t> table;
    AppendU16(table, tags.empty() ? 0 : 1);
    AppendU16(table, static_cast<uint16_t>(records.size()));
    AppendU16(table, 0);  // the storage offset, set below
    for (const Record& record : records) {
        AppendU16(table, record.platform);
        AppendU16(table, record.encoding);
        AppendU16(table, record.language);
        AppendU16(table, record.nameId);
        // Lengths are in bytes, two per UTF-16 unit, so "Face" gives 8. The offset after it must
        // be taken before AppendText makes the storage longer.
        AppendU16(table, static_cast<uint16_t>(record.text.size() * 2));
        AppendU16(table, static_cast<uint16_t>(storage.size()));
        AppendText(storage, record.text);
    }
    if (!tags.empty()) {
        AppendU16(table, static_cast<uint16_t>(tags.size()));
        for (const std::u16string& tag : tags) {
            AppendU16(table, static_cast<uint16_t>(tag.size() * 2));
            AppendU16(table, static_cast<uint16_t>(storage.size()));
            AppendText(storage, tag);
        }
    }
    // At this point the table holds the headers alone, so its size is where the storage begins: 6
    // + 12 = 18 for one record without tags.
    PutU16(table, 4, static_cast<uint16_t>(table.size()));
    table.insert(table.end(), storage.begin(), storage.end());
    return table;
}

std::vector<std::u16string> NamesOf(const CFamilyNameList& list) {
    std::vector<std::u16string> names;
    for (const FontFamilyName& name : list.Names()) names.push_back(name.name);
    return names;
}

// The expected order is the requested language, US English, Japanese, then the rest as they stand
// in the table. The Japanese record comes first in the table, so table order alone cannot pass.
// The full name and the Macintosh name must not appear, while the Windows record with encoding 10
// must.
TEST(FontNameTable, RanksFamilyNamesForTheLanguageAsked) {
    const std::vector<uint8_t> table = BuildTable({
        {WINDOWS, UNICODE_BMP, 1041, FAMILY, u"\uFF2D\uFF33 \u660E\u671D"},
        {WINDOWS, UNICODE_BMP, 1036, FAMILY, u"Police"},
        {WINDOWS, UNICODE_BMP, 1033, FAMILY, u"MS Mincho"},
        {WINDOWS, UNICODE_BMP, 1031, FAMILY, u"Schrift"},
        {WINDOWS, UNICODE_BMP, 1033, FULL_NAME, u"MS Mincho Regular"},
        {MACINTOSH, 0, 0, FAMILY, u"Mac Name"},
        {WINDOWS, 10, 1049, FAMILY, u"Shrift"},
    });
    struct Case {
        Lcid requested;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {1031, {u"Schrift", u"MS Mincho", u"\uFF2D\uFF33 \u660E\u671D", u"Police", u"Shrift"}},
        // Neither language: the US English name leads, before the Japanese one.
        {1040, {u"MS Mincho", u"\uFF2D\uFF33 \u660E\u671D", u"Police", u"Schrift", u"Shrift"}},
        {1041, {u"\uFF2D\uFF33 \u660E\u671D", u"MS Mincho", u"Police", u"Schrift", u"Shrift"}},
    };
    for (const Case& c : cases) {
        CFamilyNameList list;
        ASSERT_TRUE(ReadFontFamilyNames(table, c.requested, list));
        EXPECT_EQ(NamesOf(list), c.names) << c.requested;
    }
}

// Names are matched without regard to case, and the entry with the better rank wins as a whole,
// bringing its own spelling and language.
TEST(FontNameTable, KeepsEachNameOnceAtItsBestRank) {
    CFamilyNameList list;
    list.Add({u"Gothic", 1049, FamilyNameRank::other});
    list.Add({u"Sans", 1033, FamilyNameRank::usEnglish});
    list.Add({u"GOTHIC", 1041, FamilyNameRank::eastAsian});  // moves up
    list.Add({u"sans", 1036, FamilyNameRank::other});        // already better
    ASSERT_EQ(list.Names().size(), 2u);
    EXPECT_EQ(list.Names()[0].name, u"Sans");
    EXPECT_EQ(list.Names()[1].name, u"GOTHIC");
    EXPECT_EQ(list.Names()[1].language, 1041u);
}

// Languages from 0x8000 up index the tag list. 0x8000 is tag 0, "de-DE", which matches the
// requested 1031; 0x8001 would be tag 1, and with one tag in the table the name is kept with
// language 0.
TEST(FontNameTable, NamesATagLanguageByItsTag) {
    const std::vector<uint8_t> table =
        BuildTable({{WINDOWS, UNICODE_BMP, 0x8000, FAMILY, u"Schrift"}, {WINDOWS, UNICODE_BMP, 0x8001, FAMILY, u"X"}},
                   {u"de-DE"});
    CFamilyNameList list;
    ASSERT_TRUE(ReadFontFamilyNames(table, 1031, list));
    ASSERT_EQ(list.Names().size(), 2u);
    EXPECT_EQ(list.Names()[0].name, u"Schrift");
    EXPECT_EQ(list.Names()[0].language, 1031u);
    EXPECT_EQ(list.Names()[0].rank, FamilyNameRank::requested);
    EXPECT_EQ(list.Names()[1].language, 0u);  // no such tag
}

TEST(FontNameTable, RefusesMalformedTablesAndLeavesTheListAlone) {
    const std::vector<uint8_t> good = BuildTable({{WINDOWS, UNICODE_BMP, 1033, FAMILY, u"Face"}});
    struct Case {
        const char* what;
        std::vector<uint8_t> table;
    };
    std::vector<Case> cases;
    auto edit = [&](const char* what, size_t at, uint16_t value) {
        std::vector<uint8_t> table = good;
        PutU16(table, at, value);
        cases.push_back({what, table});
    };
    edit("format 2", 0, 2);
    edit("no records", 2, 0);
    // Forty records would need 6 + 40 * 12 = 486 bytes, and the good table has 26.
    edit("records beyond the table", 2, 40);
    // The only record takes bytes 6 to 17, so storage starting at 8 would overlap it.
    edit("storage inside the records", 4, 8);
    edit("storage beyond the table", 4, static_cast<uint16_t>(good.size() + 1));
    std::vector<uint8_t> tagged = BuildTable({{WINDOWS, UNICODE_BMP, 1033, FAMILY, u"Face"}}, {u"en"});
    // The tag count follows the header and the one record, at 6 + 12 = 18.
    PutU16(tagged, 18, 200);  // more language tags than the table holds
    cases.push_back({"tags beyond the table", tagged});

    for (const Case& c : cases) {
        CFamilyNameList list;
        // An entry made beforehand shows that a refused table neither clears the list nor adds to
        // it.
        list.Add({u"Before", 1033, FamilyNameRank::usEnglish});
        EXPECT_FALSE(ReadFontFamilyNames(c.table, 1033, list)) << c.what;
        EXPECT_EQ(NamesOf(list), std::vector<std::u16string>{u"Before"}) << c.what;
    }
}

TEST(FontNameTable, ReadsNoByteOutsideATruncatedTable) {
    const std::vector<uint8_t> full = BuildTable({{WINDOWS, UNICODE_BMP, 1033, FAMILY, u"First"},
                                                  {WINDOWS, UNICODE_BMP, 1031, FAMILY, u"Second"}},
                                                 {u"de"});
    constexpr size_t HEADERS = 6 + 2 * 12 + 2 + 4;        // where the storage starts
    constexpr size_t FIRST_END = HEADERS + 10;             // "First"
    constexpr size_t SECOND_END = FIRST_END + 12;          // "Second"
    ASSERT_EQ(full.size(), SECOND_END + 4);                // and the tag "de"
    for (size_t size = 0; size < full.size(); ++size) {
        // A table of exactly `size` bytes, so that a read past it is a read outside the buffer.
        const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        CFamilyNameList list;
        // The headers take 36 bytes. Sizes 36 to 45 are accepted with no names, 46 to 57 give
        // "First", and from 58 on both names are there. The tag's own text may be cut off, since
        // neither record refers to it.
        EXPECT_EQ(ReadFontFamilyNames(cut, 1033, list), size >= HEADERS) << size;
        // Once the headers fit, a string cut off ends the scan but keeps what came before it.
        const size_t expected = size >= SECOND_END ? 2 : size >= FIRST_END ? 1 : 0;
        EXPECT_EQ(list.Names().size(), expected) << size;
    }
    CFamilyNameList list;
    ASSERT_TRUE(ReadFontFamilyNames(full, 1033, list));
    EXPECT_EQ(list.Names().size(), 2u);
}

TEST(FontNameTable, AStringPastTheStorageEndsTheScan) {
    std::vector<uint8_t> table = BuildTable({{WINDOWS, UNICODE_BMP, 1033, FAMILY, u"Kept"},
                                             {WINDOWS, UNICODE_BMP, 1031, FAMILY, u"Long"},
                                             {WINDOWS, UNICODE_BMP, 1036, FAMILY, u"Lost"}});
    // Header, first record, then 8 bytes into the second. 400 bytes run past the 24 bytes of
    // storage, so the scan stops there with success, and "Lost" is not reached although its own
    // string is whole.
    PutU16(table, 6 + 12 + 8, 400);  // the second record's length
    CFamilyNameList list;
    ASSERT_TRUE(ReadFontFamilyNames(table, 1033, list));
    EXPECT_EQ(NamesOf(list), std::vector<std::u16string>{u"Kept"});
}

}  // namespace
}  // namespace flt
