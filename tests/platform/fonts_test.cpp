/*
 * Checks font lookup and the charset, code page and language tables. InstalledFamily asks GDI or
 * Fontconfig directly for a family that exists on this machine, and the tests then expect FindFont
 * to give the same face, whatever the case of the letters and on several threads at once. Where no
 * such family is found, those tests skip. The table tests need no installed font.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#include <unicode/ustring.h>
#endif

namespace flt::platform {
namespace {

// The family of some installed outline font, asked of the font system itself; empty when it
// lists none.
#if defined(_WIN32)
int CALLBACK TakeFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM found) {
    if ((type & TRUETYPE_FONTTYPE) == 0 || font->lfFaceName[0] == L'@') return 1;  // vertical faces are aliases
    // The enumeration hands its LPARAM through unchanged; here it carries the address of the
    // caller's string.
    auto& family = *reinterpret_cast<std::u16string*>(found);
    family.assign(reinterpret_cast<const char16_t*>(font->lfFaceName));
    // Zero stops the enumeration, so the first suitable font is kept. The 1 returned above moves
    // on to the next.
    return 0;
}

std::u16string InstalledFamily() {
    std::u16string family;
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return family;
    LOGFONTW any{};
    // With DEFAULT_CHARSET and the face name left empty, the enumeration goes over all families
    // and not the styles of one.
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen, &any, TakeFamily, reinterpret_cast<LPARAM>(&family), 0);
    ReleaseDC(nullptr, screen);
    return family;
}
#else
std::u16string InstalledFamily() {
    std::u16string family;
    FcConfig* config = FcInitLoadConfigAndFonts();
    // The pattern asks for outline fonts only, and the null ends the variable argument list.
    FcPattern* pattern = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    FcChar8* name = nullptr;
    if (fonts != nullptr && fonts->nfont > 0 &&
        FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch) {
        UErrorCode status = U_ZERO_ERROR;
        char16_t units[64] = {};
        int32_t length = 0;
        // The name points into the font set, so it is converted to UTF-16 before the set is
        // destroyed. The length -1 says that the text ends with a zero.
        u_strFromUTF8(units, 64, &length, reinterpret_cast<const char*>(name), -1, &status);
        // Takes names of up to 31 units, as many as a LOGFONTW face name holds beside its
        // terminator. A longer or unconvertible name leaves the family empty, and the tests that
        // need it skip.
        if (U_SUCCESS(status) && length < 32) family.assign(units, static_cast<size_t>(length));
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return family;
}
#endif

// Changes ASCII letters only. Other units stay, so a family name in another script comes back as
// it was and the second lookup simply repeats the first.
std::u16string Upper(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'a' && unit <= u'z') unit = static_cast<char16_t>(unit - u'a' + u'A');
    }
    return text;
}

TEST(PlatformFonts, AnswersForAnInstalledFace) {
    const std::u16string family = InstalledFamily();
    if (family.empty()) GTEST_SKIP() << "the font system lists no outline font";
    FontRequest request;
    request.face = family;
    const std::optional<FontFace> face = FindFont(request);
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(IsSameFace(face->face, family));
    const uint8_t pitch = face->pitchAndFamily & PITCH_MASK;
    EXPECT_TRUE(pitch == PITCH_FIXED || pitch == PITCH_VARIABLE);
    // An outline font carries its naming table, which starts with a format of 0 or 1.
    ASSERT_NE(face->nameTable, nullptr);
    // Six bytes are the fixed head of a naming table: format, record count and string offset, 16
    // bits each.
    ASSERT_GE(face->nameTable->size(), 6u);
    // The format is stored big-endian, so the high byte comes first and must be 0; the low byte
    // tells format 0 from 1.
    EXPECT_EQ((*face->nameTable)[0], 0);
    EXPECT_LE((*face->nameTable)[1], 1);

    // Face names do not depend on the case of ASCII letters; the answer keeps the system's.
    const std::u16string upper = Upper(family);
    request.face = upper;
    const std::optional<FontFace> again = FindFont(request);
    ASSERT_TRUE(again.has_value());
    // Compared with the first answer and not with the request: the upper-case spelling must not
    // come back as the face.
    EXPECT_EQ(again->face, face->face);
    EXPECT_EQ(again->signature, face->signature);
}

TEST(PlatformFonts, AFaceTheSystemLacksIsMissingNotSubstituted) {
    // The default charset sets no condition on the font, so a lookup that accepts the nearest
    // match would show here.
    for (const uint8_t charset : {FONT_CHARSET_DEFAULT, FONT_CHARSET_ANSI, FONT_CHARSET_SYMBOL}) {
        FontRequest request;
        request.face = u"Qv Nonexistent Face 7Q3Z";
        request.charset = charset;
        EXPECT_FALSE(FindFont(request).has_value()) << int{charset};
    }
    // A request without a face name finds nothing; it does not mean any font.
    FontRequest empty;
    EXPECT_FALSE(FindFont(empty).has_value());
}

TEST(PlatformFonts, AnswersAlikeOnSeveralThreads) {
    const std::u16string family = InstalledFamily();
    if (family.empty()) GTEST_SKIP() << "the font system lists no outline font";
    const auto ask = [&family] {
        FontRequest request;
        request.face = family;
        const std::optional<FontFace> face = FindFont(request);
        // A failed lookup becomes an empty string, which the comparison on the main thread then
        // reports.
        return face ? face->face : std::u16string();
    };
    std::vector<std::future<std::u16string>> answers;
    // The async policy forces a thread for each call. The default policy could put the work off
    // until get() and run it all on this thread.
    for (int i = 0; i < 4; ++i) answers.push_back(std::async(std::launch::async, ask));
    // The main thread asks while the others may still be running, which makes five lookups that
    // can overlap.
    const std::u16string first = ask();
    EXPECT_FALSE(first.empty());
    for (auto& answer : answers) EXPECT_EQ(answer.get(), first);
}

TEST(PlatformFonts, PairsCharsetsWithCodePagesAsTheSystemDoes) {
    struct Case {
        uint8_t charset;
        std::optional<CodePage> codePage;
    };
    const Case cases[] = {
        {0, 1252},          {238, 1250},         {204, 1251}, {161, 1253},
        {162, 1254},        {177, 1255},         {178, 1256}, {186, 1257},
        {163, 1258},        {222, 874},          {128, 932},  {134, 936},
        {129, 949},         {136, 950},          {130, 1361}, {FONT_CHARSET_DEFAULT, std::nullopt},
        {77, std::nullopt}, {255, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageOfCharset(c.charset), c.codePage) << int{c.charset};
        // Where a code page exists the pair is checked in both directions, so 238 gives 1250 and
        // 1250 gives 238. Charsets without one have no way back to check.
        if (c.codePage) {
            EXPECT_EQ(CharsetOfCodePage(*c.codePage), c.charset) << *c.codePage;
        }
    }
}

TEST(PlatformFonts, GivesTheCodePageOfALanguage) {
    struct Case {
        Lcid lcid;
        CodePage codePage;
    };
    // A code page of 0, as for 0x0439, says that the language has no ANSI code page.
    const Case cases[] = {
        {0x0409, 1252}, {0x0407, 1252}, {0x0405, 1250}, {0x0419, 1251}, {0x0408, 1253}, {0x041F, 1254},
        {0x040D, 1255}, {0x0401, 1256}, {0x0429, 1256}, {0x0426, 1257}, {0x042A, 1258}, {0x041E, 874},
        {0x0411, 932},  {0x0804, 936},  {0x0412, 949},  {0x0404, 950},  {0x0439, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageAnsiCodePage(c.lcid), c.codePage) << std::hex << c.lcid;
    // The language preferred for face names depends on the machine, so the test only asks that it
    // has an ANSI code page.
    EXPECT_NE(LanguageAnsiCodePage(PreferredFaceLanguage()), 0u);
}

}  // namespace
}  // namespace flt::platform
