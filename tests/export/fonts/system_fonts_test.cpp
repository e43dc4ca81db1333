// The export's font source over the platform service: real names, charsets and classification
// for faces the system has, nothing at all for faces it lacks.
#include "export/fonts/system_fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../export_run.h"
#include "core/fonts/name_table.h"
#include "core/text/charset.h"
#include "export/fonts/font_table_support.h"
#include "support/host_block_builder.h"

namespace flt::exp {
namespace {

using test::BuiltBlock;
using test::FontTableXml;
using test::WideFace;
using test::CHostBlockBuilder;
using test::DefaultCharFormat;
using test::DefaultParaFormat;
using test::MakeParaEntry;
using test::MakeRun;

// These identify both the language of a name record and the user's language given to the font
// source.
constexpr platform::Lcid US_ENGLISH = 1033;
constexpr platform::Lcid JAPANESE = 1041;
constexpr platform::Lcid SIMPLIFIED_CHINESE = 2052;
constexpr platform::Lcid GERMAN = 1031;

// Bits of the first code page word of a font signature, which the font table part writes as csb0.
// They are combined with OR, as a font may cover several code pages.
constexpr uint32_t CP_LATIN1 = 0x1;
constexpr uint32_t CP_CYRILLIC = 0x4;
constexpr uint32_t CP_JAPANESE = 0x20000;
constexpr uint32_t CP_SIMPLIFIED_CHINESE = 0x40000;
constexpr uint32_t CP_KOREAN = 0x80000;
constexpr uint32_t CP_SYMBOL = 0x80000000U;

struct FamilyRecord {
    platform::Lcid language;
    std::u16string name;
};

// Font tables are big-endian, so the high byte goes first: 1033, which is 0x0409, becomes 04 09.
// Bits above the lower 16 are dropped.
void AppendU16(std::vector<uint8_t>& out, size_t value) {
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

// A format-0 naming table with one Windows Unicode family record per name.
std::shared_ptr<const std::vector<uint8_t>> NameTable(const std::vector<FamilyRecord>& records) {
    // Sizes in bytes: the header is three 16-bit fields, and each record six.
    constexpr size_t HEADER = 6;
    constexpr size_t RECORD = 12;
    constexpr uint16_t WINDOWS = 3;
    constexpr uint16_t UNICODE_BMP = 1;
    constexpr uint16_t FAMILY = 1;
    std::vector<uint8_t> table;
    // The text of the names gathers here while the records are written, and is joined on at the
    // end. A record gives its name's place from the start of this storage, not of the table.
    std::vector<uint8_t> storage;
    AppendU16(table, 0);
    AppendU16(table, records.size());
    // Where the storage begins: with two records, 6 + 2 * 12 = 30.
    AppendU16(table, HEADER + RECORD * records.size());
    for (const FamilyRecord& record : records) {
        // Field order is fixed by the format: platform, encoding, language, name id, length in
        // bytes, offset. The offset is read before the name is appended below, so it is the name's
        // start: for Mincho() the first name has 8 bytes at 0, the second 22 bytes at 8.
        for (const size_t field : {size_t{WINDOWS}, size_t{UNICODE_BMP}, size_t{record.language}, size_t{FAMILY},
                                   record.name.size() * 2, storage.size()}) {
            AppendU16(table, field);
        }
        for (const char16_t unit : record.name) AppendU16(storage, unit);
    }
    table.insert(table.end(), storage.begin(), storage.end());
    // Shared, so the copies of a face that the fake system hands out refer to one table.
    return std::make_shared<const std::vector<uint8_t>>(std::move(table));
}

// A font system with the faces a test gives, found under each of their names.
class CFakeSystem {
public:
    // Searched in order; the first face that answers to the requested name wins.
    std::vector<platform::FontFace> faces;
    std::vector<std::pair<std::u16string, uint8_t>> asked;  // face and charset of each request
    bool otherFaceForOtherCharsets = false;                 // the system swaps faces by charset

    // The function holds a pointer to this object, which must therefore outlive the font source
    // built on it and stay where it is. The tests declare the system before the source for that
    // reason.
    FindSystemFont Finder() {
        return [this](const platform::FontRequest& request) { return Find(request); };
    }

private:
    std::optional<platform::FontFace> Find(const platform::FontRequest& request) {
        asked.emplace_back(request.face, request.charset);
        for (const platform::FontFace& face : faces) {
            if (!Names(face, request.face)) continue;
            // A copy, so that the changes below don't reach the stored face and later requests see
            // it as the test gave it.
            platform::FontFace answer = face;
            // A request for the default charset or the face's own gets the face unchanged. For any
            // other charset the answer claims the charset asked for, and with the flag set it
            // carries another name too, by which a caller can tell that the charset led to a
            // different face.
            if (request.charset != platform::FONT_CHARSET_DEFAULT && request.charset != face.charset) {
                if (otherFaceForOtherCharsets) answer.face = u"Substitute";
                answer.charset = request.charset;
            }
            return answer;
        }
        return std::nullopt;
    }

    static bool Names(const platform::FontFace& face, std::u16string_view name) {
        // The face's own name is tried first, and only then the family names in its table, so a
        // face without a table is known by one name alone.
        if (platform::IsSameFace(face.face, name)) return true;
        if (face.nameTable == nullptr) return false;
        CFamilyNameList names;
        ReadFontFamilyNames(*face.nameTable, US_ENGLISH, names);
        for (const FontFamilyName& family : names.Names()) {
            if (platform::IsSameFace(family.name, name)) return true;
        }
        return false;
    }
};

// The charset keeps the structure's default; a test that needs another sets it before adding the
// face. Without names there is no naming table at all, which differs from a table without records.
platform::FontFace Face(std::u16string name, uint32_t codePages, const std::vector<FamilyRecord>& names = {}) {
    platform::FontFace face;
    face.face = std::move(name);
    face.pitchAndFamily = platform::PITCH_VARIABLE | platform::FAMILY_ROMAN;
    // The words all differ, so a signature copied in the wrong order would show.
    face.signature.unicodeSubsets = {0x11, 0x22, 0x33, 0x44};
    face.signature.codePages = {codePages, 0x55};
    face.panose = platform::Panose{2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    if (!names.empty()) face.nameTable = NameTable(names);
    return face;
}

TEST(SystemFontSource, ReportsTheFaceAsTheSystemHasIt) {
    CFakeSystem system;
    system.faces.push_back(Face(u"Plain Serif", CP_LATIN1));
    const CSystemFontSource source(system.Finder(), US_ENGLISH);
    // Asked in lower case, so the expected spelling can only come from the system's answer.
    const std::optional<SystemFont> font = source.Find(u"plain serif", FONT_CHARSET_DEFAULT, 0);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->face, u"Plain Serif") << "without a naming table the system's own name stands";
    EXPECT_EQ(font->charset, FONT_CHARSET_ANSI);
    EXPECT_EQ(font->pitchAndFamily, platform::PITCH_VARIABLE | platform::FAMILY_ROMAN);
    // The four subset words come first and the two code page words after them, which puts the code
    // page bits at index 4.
    EXPECT_EQ(font->signature, (FontSignatureWords{0x11, 0x22, 0x33, 0x44, CP_LATIN1, 0x55}));
    EXPECT_EQ(font->panose, (FontPanose{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}));
    EXPECT_FALSE(font->altName.has_value());
    EXPECT_FALSE(source.Find(u"Absent Face", FONT_CHARSET_DEFAULT, 0).has_value());
}

// A face known by a Japanese and an English name, as an East-Asian font is.
platform::FontFace Mincho() {
    // The Japanese and the Chinese code page are both claimed, so the bits alone leave the script
    // open. The English record equals the face's own name, which ties the table to this face.
    return Face(u"Kiri Mincho", CP_LATIN1 | CP_JAPANESE | CP_SIMPLIFIED_CHINESE,
                {{JAPANESE, u"\u30AD\u30EA\u660E\u671D"}, {US_ENGLISH, u"Kiri Mincho"}});
}

TEST(SystemFontSource, NamesTheFaceByItsBestFamilyNameAndTheOtherLanguageAsAlternate) {
    struct Case {
        const char* what;
        std::u16string asked;
        platform::Lcid language;
        std::u16string face;
        std::u16string altName;
        // Left empty where the case doesn't check the aliases.
        std::u16string alias;
    };
    // Must stay the same units as the Japanese record in Mincho(), or the fake system wouldn't
    // find the face by it.
    const std::u16string japanese = u"\u30AD\u30EA\u660E\u671D";
    const Case cases[] = {
        {"English name, English user", u"Kiri Mincho", US_ENGLISH, u"Kiri Mincho", japanese, japanese},
        {"Japanese name, English user", japanese, US_ENGLISH, u"Kiri Mincho", japanese, {}},
        {"English name, Japanese user", u"kiri mincho", JAPANESE, japanese, u"Kiri Mincho", {}},
        {"neither language: US English first", japanese, GERMAN, u"Kiri Mincho", japanese, {}},
    };
    // The requested name doesn't decide the result, the user's language does: asked in Japanese,
    // an English user still gets the English name with the Japanese as alternate. For a German
    // user neither name fits and US English comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeSystem system;
        system.faces.push_back(Mincho());
        const CSystemFontSource source(system.Finder(), c.language);
        const std::optional<SystemFont> font = source.Find(c.asked, FONT_CHARSET_DEFAULT, 0);
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->face, c.face);
        EXPECT_EQ(font->altName, c.altName);
        EXPECT_EQ(font->charset, CHARSET_SHIFTJIS) << "the Japanese name narrows the East-Asian code pages";
        if (!c.alias.empty()) {
            EXPECT_EQ(font->aliases, std::vector<std::u16string>{c.alias});
        }
    }
}

TEST(SystemFontSource, TakesTheCharsetTheCodePagesPointTo) {
    struct Case {
        const char* what;
        std::vector<FamilyRecord> names;
        uint32_t codePages;
        // The charset the system gives for the face when asked with the default one.
        uint8_t reported;
        bool systemSwapsFace;
        uint8_t charset;
    };
    // The English record repeats the face's name, so the table counts as this font's own and its
    // Chinese record can choose the script.
    const std::vector<FamilyRecord> chineseNames = {{US_ENGLISH, u"Face"}, {SIMPLIFIED_CHINESE, u"\u5B57\u4F53"}};
    // Latin wins where it stands beside Cyrillic. Cyrillic alone gives the Russian charset if the
    // system keeps the same face for it; when the answer is named "Substitute" instead, the ANSI
    // charset stays. East-Asian pages without names rank Japanese, Korean, Chinese, while a
    // Chinese name gives GB2312 even beside the Japanese page.
    const Case cases[] = {
        {"Latin", {}, CP_LATIN1 | CP_CYRILLIC, FONT_CHARSET_ANSI, false, CHARSET_ANSI},
        {"Cyrillic only", {}, CP_CYRILLIC, FONT_CHARSET_ANSI, false, CHARSET_RUSSIAN},
        {"Cyrillic, but the system makes another face with it", {}, CP_CYRILLIC, FONT_CHARSET_ANSI, true, CHARSET_ANSI},
        {"symbol code page", {}, CP_SYMBOL | CP_LATIN1, FONT_CHARSET_ANSI, false, CHARSET_SYMBOL},
        {"symbol as the system makes it", {}, CP_LATIN1, FONT_CHARSET_SYMBOL, false, CHARSET_SYMBOL},
        {"East-Asian without names: Japanese first",
         {},
         CP_KOREAN | CP_JAPANESE,
         FONT_CHARSET_ANSI,
         false,
         CHARSET_SHIFTJIS},
        {"Korean before Chinese", {}, CP_KOREAN | CP_SIMPLIFIED_CHINESE, FONT_CHARSET_ANSI, false, CHARSET_HANGUL},
        {"a Chinese name picks its script", chineseNames, CP_LATIN1 | CP_JAPANESE | CP_SIMPLIFIED_CHINESE,
         FONT_CHARSET_ANSI, false, CHARSET_GB2312},
        {"no code pages: the charset reported", {}, 0, CHARSET_EASTEUROPE, false, CHARSET_EASTEUROPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFakeSystem system;
        system.otherFaceForOtherCharsets = c.systemSwapsFace;
        platform::FontFace face = Face(u"Face", c.codePages, c.names);
        // Set before push_back, which stores a copy.
        face.charset = c.reported;
        system.faces.push_back(face);
        const CSystemFontSource source(system.Finder(), US_ENGLISH);
        const std::optional<SystemFont> font = source.Find(u"Face", FONT_CHARSET_DEFAULT, 0);
        ASSERT_TRUE(font.has_value());
        EXPECT_EQ(font->charset, c.charset);
    }
}

// Neither family name equals the face's name "Face", so the table is taken to describe a different
// font and is ignored as a whole: no better name, no alternate and no aliases come from it.
TEST(SystemFontSource, IgnoresTheNamesOfAnotherFont) {
    CFakeSystem system;
    system.faces.push_back(Face(u"Face", CP_LATIN1, {{US_ENGLISH, u"Other"}, {JAPANESE, u"Other JP"}}));
    const CSystemFontSource source(system.Finder(), US_ENGLISH);
    const std::optional<SystemFont> font = source.Find(u"Face", FONT_CHARSET_DEFAULT, 0);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->face, u"Face");
    EXPECT_FALSE(font->altName.has_value());
    EXPECT_TRUE(font->aliases.empty());
}

TEST(SystemFontSource, TheTableMapsEveryNameOfAFaceToOneEntryAndKeepsMissingFacesAsGiven) {
    CFakeSystem system;
    system.faces.push_back(Mincho());
    const CSystemFontSource source(system.Finder(), US_ENGLISH);
    CFontTable fonts(source);
    const uint32_t mincho = fonts.AddHostFont(WideFace(u"Kiri Mincho", 0, 0));
    // The Japanese name must lead to the entry made under the English one, or a document using
    // both would get the same font twice.
    EXPECT_EQ(fonts.AddHostFont(WideFace(u"\u30AD\u30EA\u660E\u671D", 0, 0)), mincho);
    // The charset and the 0x31 given here are all that is known of a missing face, and they come
    // back below as CC and modern.
    const uint32_t missing = fonts.AddHostFont(WideFace(u"Missing Face", CHARSET_RUSSIAN, 0x31));
    EXPECT_EQ(fonts.GetFontName(missing), u"Missing Face");
    EXPECT_EQ(fonts.GetFontCharset(missing), CHARSET_RUSSIAN);

    const std::string xml = FontTableXml(fonts);
    const size_t missingAt = xml.find("w:name=\"Missing Face\"");
    ASSERT_NE(missingAt, std::string::npos) << xml;
    // Cut down to this one entry, up to its own closing tag; in the whole part, the signature or
    // alternate name of another font would blur the checks.
    const std::string missingEntry = xml.substr(missingAt, xml.find("</w:font>", missingAt) - missingAt);
    EXPECT_NE(missingEntry.find("<w:charset w:val=\"CC\"/>"), std::string::npos) << missingEntry;
    EXPECT_NE(missingEntry.find("<w:family w:val=\"modern\"/>"), std::string::npos) << missingEntry;
    for (const char* absent : {"w:sig", "w:panose1", "w:altName"}) {
        EXPECT_EQ(missingEntry.find(absent), std::string::npos) << absent << " of a face the system lacks";
    }
    const size_t minchoAt = xml.find("w:name=\"Kiri Mincho\"");
    ASSERT_NE(minchoAt, std::string::npos) << xml;
    const std::string minchoEntry = xml.substr(minchoAt, xml.find("</w:font>", minchoAt) - minchoAt);
    EXPECT_NE(minchoEntry.find("<w:charset w:val=\"80\"/>"), std::string::npos) << minchoEntry;
    EXPECT_NE(minchoEntry.find("<w:panose1 w:val=\"02020603050405020304\"/>"), std::string::npos) << minchoEntry;
    // The three code page bits of Mincho() together: 0x1 + 0x20000 + 0x40000 = 0x60001, written
    // with eight digits.
    EXPECT_NE(minchoEntry.find("w:csb0=\"00060001\""), std::string::npos) << minchoEntry;
    EXPECT_NE(minchoEntry.find("<w:altName"), std::string::npos) << minchoEntry;
}

// Faces that free systems and desktops commonly carry; a test on the machine's own fonts takes
// the first one found and is skipped on a machine with none of them.
std::optional<std::u16string> InstalledLatinFace() {
    for (const std::u16string_view face : {u"DejaVu Sans", u"Liberation Serif", u"Liberation Sans", u"Noto Sans",
                                           u"FreeSans", u"Verdana", u"Tahoma", u"Georgia"}) {
        // Only the face is set; the other fields keep their defaults, so the search asks for no
        // particular charset or pitch.
        platform::FontRequest request;
        request.face = face;
        if (platform::FindFont(request).has_value()) return std::u16string(face);
    }
    return std::nullopt;
}

TEST(SystemFontSource, AnInstalledFaceComesWithItsOwnNameAndClassification) {
    const std::optional<std::u16string> face = InstalledLatinFace();
    if (!face.has_value()) GTEST_SKIP() << "none of the usual faces is installed";
    // Built without a finder or a language, unlike in the tests above, so this one works with the
    // machine's real fonts. The checks therefore keep to what holds for each of the candidates.
    const CSystemFontSource source;
    const std::optional<SystemFont> font = source.Find(*face, FONT_CHARSET_DEFAULT, 0);
    ASSERT_TRUE(font.has_value());
    EXPECT_TRUE(platform::IsSameFace(font->face, *face));
    EXPECT_EQ(font->charset, CHARSET_ANSI) << "a Latin face claims the Western code page";
    EXPECT_NE(font->pitchAndFamily & platform::PITCH_MASK, platform::PITCH_DEFAULT);
    // Index 4 is the first code page word, after the four subset words.
    EXPECT_NE(font->signature[4] & CP_LATIN1, 0U);

    // A face that no system has keeps its name; nothing of the substitute the system would draw.
    const std::u16string_view missing = u"Qv Face Nobody Installs";
    EXPECT_FALSE(source.Find(missing, FONT_CHARSET_DEFAULT, 0).has_value());
}

TEST(SystemFontSource, TheExportWritesWhatTheSystemReportsOnlyForFacesItHas) {
    const std::optional<std::u16string> face = InstalledLatinFace();
    if (!face.has_value()) GTEST_SKIP() << "none of the usual faces is installed";
    // The candidates are ASCII: the format's own name field holds them.
    std::string utf8Face;
    for (const char16_t unit : *face) utf8Face += static_cast<char>(unit);
    const std::string missingFace = "Qv Face Nobody Installs";
    // Both name fields are cleared first, so no face of the default format is left in either and
    // the 8-bit name alone decides. The name must be shorter than the field, so that a zero
    // remains behind it.
    const auto formatOf = [](const std::string& name) {
        FH_CHAR_FORMAT format = DefaultCharFormat();
        std::memset(format.faceName, 0, sizeof format.faceName);
        std::memset(format.faceNameAnsi, 0, sizeof format.faceNameAnsi);
        std::memcpy(format.faceNameAnsi, name.data(), name.size());
        return format;
    };
    const FH_CHAR_FORMAT installed = formatOf(utf8Face);
    const FH_CHAR_FORMAT missing = formatOf(missingFace);
    // Both formats go into one document, so a single export shows an installed and a missing face
    // side by side.
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(u"ab")
                                 .CharFormat(installed)
                                 .CharFormat(missing)
                                 .Run(MakeRun(1, 1, 1))
                                 .Run(MakeRun(2, 2, 2))
                                 .ParaFormat(DefaultParaFormat())
                                 .ParaEntry(MakeParaEntry(1, 1, 3))
                                 .Build();
    const test::ExportedPackage package = test::ExportToMemory(test::CHostDocumentBuilder().Block(block).Build().bytes);
    ASSERT_EQ(package.code, 0);
    const std::string& xml = package.Part("word/fontTable.xml");
    // Gives an empty string when the part has no entry of that name.
    const auto entry = [&xml](const std::string& name) {
        const size_t at = xml.find("w:name=\"" + name + "\"");
        return at == std::string::npos ? std::string() : xml.substr(at, xml.find("</w:font>", at) - at);
    };
    const std::string installedEntry = entry(utf8Face);
    const std::string missingEntry = entry(missingFace);
    ASSERT_FALSE(installedEntry.empty()) << xml;
    // Needed before the checks for absence: an empty entry would pass them without proving that
    // the missing face was written at all.
    ASSERT_FALSE(missingEntry.empty()) << xml;
    // The installed face shows that signatures do get written in this export, which gives the
    // absence in the next line its meaning.
    EXPECT_NE(installedEntry.find("<w:sig "), std::string::npos) << installedEntry;
    EXPECT_EQ(missingEntry.find("<w:sig "), std::string::npos) << missingEntry;
    EXPECT_EQ(missingEntry.find("<w:panose1"), std::string::npos) << missingEntry;
}

}  // namespace
}  // namespace flt::exp
