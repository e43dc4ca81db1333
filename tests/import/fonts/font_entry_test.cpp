/*
 * Checks how a font entry is built and normalised, and how characters of symbol fonts are mapped.
 * An entry is made from a face name, gets its charset and pitch set directly in the host record,
 * and is then changed in place by the normalisation, so the tests read the results back from the
 * same object. The character mapping is tested apart from the entries, as it needs only a unit and
 * the charset kind of the face.
 */
#include "import/fonts/font_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "import/fonts/symbol_chars.h"

namespace flt::imp {
namespace {

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return out;
}

TEST(FontEntry, NormalisesFacesTheHostTreatsApart) {
    struct Case {
        std::u16string face;
        uint8_t charset;
        uint8_t pitchAndFamily;
        // With true, an East Asian charset already set survives: MS Mincho keeps 134 instead of
        // being given 128.
        bool keepEastAsian;
        std::u16string wantFace;
        uint8_t wantCharset;
        // The low two bits hold the pitch. 0x11 has pitch 1 and stays for wingdings3, while 0
        // becomes 2. Courier is different: its 0x12 is replaced by 0x30 although a pitch is set.
        uint8_t wantPitchAndFamily;
    };
    const Case cases[] = {
        // Symbol fonts take the symbol charset and, without a pitch, variable pitch.
        {u"Wingdings 2", 0, 0, false, u"Wingdings 2", 2, 2},
        {u"WINGDINGS", 0, 0, false, u"Wingdings", 2, 2},
        {u"wingdings3", 1, 0x11, false, u"Wingdings3", 2, 0x11},
        {u"Wingdings-Regular", 0, 0, false, u"Wingdings", 2, 2},
        {u"Wingdings Extra", 0, 0, false, u"Wingdings Extra", 0, 0},  // not a numbered Wingdings
        {u"Zapf Dingbats", 0, 0, false, u"ZapfDingbats", 2, 2},
        {u"Symbol", 204, 0, false, u"Symbol", 204, 2},  // a charset of its own stays
        {u"Bookshelf Symbol 7", 0, 0, false, u"Bookshelf Symbol 7", 2, 2},
        {u"MS LineDraw", 0, 0, false, u"MS LineDraw", 2, 1},
        // Faces with a charset or pitch of their own.
        {u"MS Mincho", 0, 0, false, u"MS Mincho", 128, 0},
        {u"MS Mincho", 134, 0, true, u"MS Mincho", 134, 0},
        {u"\uFF2D\uFF33 \u660E\u671D", 0, 0, false, u"\uFF2D\uFF33 \u660E\u671D", 128, 0},
        {u"Courier New", 128, 0x31, false, u"Courier New", 0, 0x31},
        {u"Courier", 0, 0x12, false, u"Courier", 0, 0x30},
        {u"Times New Roman", 0, 0, false, u"Times New Roman", 0, 18},
        {u"ER Kurier 1251", 0, 0, false, u"ER Kurier 1251", 204, 0},
        {u"Russian Baltica", 186, 0, false, u"Russian Baltica", 186, 0},
        // Charsets the host does not know.
        {u"Arial", 255, 0, false, u"Arial", 0, 0},
        {u"Arial", 78, 0, false, u"Arial", 128, 0},
        {u"Arial", 77, 0, false, u"Arial", 77, 0},
        {u"Arial", 84, 0, false, u"Arial", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh entry for each row, since normalising overwrites face, charset and pitch.
        FI_FONT entry = FI_FONT::Make(c.face);
        entry.host.charset = c.charset;
        entry.host.pitchAndFamily = c.pitchAndFamily;
        NormalizeFont(entry, c.keepEastAsian);
        const std::string label = Narrow(c.face) + " charset " + std::to_string(c.charset);
        EXPECT_EQ(entry.Face(), c.wantFace) << label;
        EXPECT_EQ(entry.host.charset, c.wantCharset) << label;
        EXPECT_EQ(entry.host.pitchAndFamily, c.wantPitchAndFamily) << label;
    }
}

TEST(FontEntry, StartsWithTheCreationValuesAndKeepsItsTerminator) {
    // Forty units are more than a face can hold, so the name is cut to FONT_FACE_UNITS and the
    // array element behind it must still be the terminator.
    FI_FONT entry = FI_FONT::Make(std::u16string(40, u'x'));
    EXPECT_EQ(entry.host.height, -200);
    EXPECT_EQ(entry.host.weight, 400);
    EXPECT_EQ(entry.host.quality, 2);
    EXPECT_FALSE(entry.themeElement.has_value());
    EXPECT_EQ(entry.script, UNKNOWN_SCRIPT);
    EXPECT_EQ(entry.Face().size(), FONT_FACE_UNITS);
    EXPECT_EQ(entry.host.faceName[FONT_FACE_UNITS], u'\0');
    entry.SetFace(u"Ab");
    EXPECT_EQ(entry.Face(), u"Ab");
    EXPECT_EQ(entry.host.faceName[2], u'\0');  // nothing of the longer name is left

    // A weight out of range becomes 0 and is not clamped to the nearest limit: 901 does not give
    // 900.
    for (const int16_t weight : {int16_t{-1}, int16_t{901}}) {
        entry.host.weight = weight;
        NormalizeFont(entry, false);
        EXPECT_EQ(entry.host.weight, 0) << weight;
    }
}

TEST(FontEntry, MapsSymbolCharactersThroughTheWesternCodePage) {
    struct Case {
        char16_t unit;
        FaceCharset charset;
        char16_t want;
    };
    constexpr FaceCharset OTHER = FaceCharset::other;
    constexpr FaceCharset SYMBOL = FaceCharset::symbol;
    // A unit such as 0xF080 is reduced to its low byte 0x80 and read as Windows-1252, which gives
    // the euro sign 0x20AC. 0xF01F and 0xF100 lie just outside the mapped range and stay. A plain
    // 0x0093 is mapped only for a symbol face, to 0x201C.
    const Case cases[] = {
        {0xF0B7, OTHER, 0x00B7},  {0xF080, OTHER, 0x20AC},  {0xF081, OTHER, 0x0081},  // undefined byte
        {0xF041, OTHER, 0x0041},  {0x0093, SYMBOL, 0x201C}, {0x0093, OTHER, 0x0093},
        {0x00FC, SYMBOL, 0x00FC}, {0x2022, SYMBOL, 0x2022}, {0xF01F, OTHER, 0xF01F},
        {0xF100, OTHER, 0xF100},
    };
    for (const Case& c : cases) EXPECT_EQ(MapSymbolChar(c.unit, c.charset), c.want) << std::hex << int{c.unit};
}

}  // namespace
}  // namespace flt::imp
