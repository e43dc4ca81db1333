/*
 * Checks how CFontList finds, adds and completes font entries. Each list stands on a
 * CFakeFontSystem, so the host has just the faces a test installs, and the Questions counter shows
 * when the list asked it for a signature. The ways into the table (by name, by face and charset,
 * for symbols, for a theme) share its entries, which the tests read back through Entry and Count.
 * Indexes depend on the order of the adding calls. AddFontEntry answers a 1-based index, the other
 * adding calls a 0-based one.
 */
#include "import/fonts/font_list.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"
#include "import/fonts/fake_font_system.h"

namespace flt::imp {
namespace {

using test::CFakeFontSystem;
using test::Signature;

TEST(FontList, AloneHoldsTheDefaultFace) {
    CFakeFontSystem system;
    CFontList fonts(system);
    EXPECT_EQ(fonts.AddDefaultFont(), 0);
    ASSERT_EQ(fonts.Count(), 1u);
    const FI_FONT& entry = fonts.Entry(0);
    EXPECT_EQ(entry.Face(), u"Times New Roman");
    EXPECT_EQ(entry.host.charset, 0);
    EXPECT_EQ(entry.host.weight, 400);
    // 18 is 0x12: the roman family (0x10) with variable pitch (0x02).
    EXPECT_EQ(entry.host.pitchAndFamily, 18);
    EXPECT_EQ(fonts.DefaultFont(), 0);
    // Found again rather than added.
    fonts.FindOrAddFontByName(u"Arial");
    EXPECT_EQ(fonts.AddDefaultFont(), 0);
    EXPECT_EQ(fonts.Count(), 2u);
}

TEST(FontList, FindsFacesWithoutCaseFirstEntryWinning) {
    CFakeFontSystem system;
    CFontList fonts(system);
    FI_FONT first = FI_FONT::Make(u"Arial");
    FI_FONT second = FI_FONT::Make(u"Arial");
    second.host.charset = 204;
    // AddCurrentFontEntry appends even when the face is already there, so two Arials stand at 0
    // and 1 with different charsets.
    EXPECT_EQ(fonts.AddCurrentFontEntry(first), 0);
    EXPECT_EQ(fonts.AddCurrentFontEntry(second), 1);
    EXPECT_EQ(fonts.FindOrAddFontByName(u"ARIAL"), 0);
    EXPECT_EQ(fonts.FindFontByFace(u"arial"), 0);
    // The whole face must match: Arial is only the beginning of Arial Black. This lookup adds
    // nothing, so the optional stays empty.
    EXPECT_FALSE(fonts.FindFontByFace(u"Arial Black").has_value());

    // Face and charset both count; an entry without pitch takes the one asked with.
    FI_FONT cyrillic = FI_FONT::Make(u"arial");
    cyrillic.host.charset = 204;
    cyrillic.host.pitchAndFamily = 0x22;
    // Entry 0 has the face but not charset 204, so the answer is 1.
    EXPECT_EQ(fonts.FindOrAddCurrentFont(cyrillic), 1);
    EXPECT_EQ(fonts.Entry(1).host.pitchAndFamily, 0x22);
    cyrillic.host.charset = 161;
    EXPECT_EQ(fonts.FindOrAddCurrentFont(cyrillic), 2);
    EXPECT_EQ(fonts.Count(), 3u);
}

TEST(FontList, CutsLongNamesSoThatTheyFindTheirEntry) {
    CFakeFontSystem system;
    CFontList fonts(system);
    // A face holds 31 units before its terminating null. A lookup has to cut its argument the same
    // way, since 40 units compared with the stored 31 would never match and would add an entry at
    // each call.
    const std::u16string longName(40, u'n');
    const int32_t index = fonts.FindOrAddFontByName(longName);
    EXPECT_EQ(fonts.FindOrAddFontByName(longName), index);
    EXPECT_EQ(fonts.FindOrAddFontByName(longName.substr(0, 31)), index);
    EXPECT_EQ(fonts.AddFontEntry(longName), index + 1);
    EXPECT_EQ(fonts.Count(), 1u);
    // Four calls, one question: the system is asked when an entry is made, not when it is found.
    EXPECT_EQ(system.Questions(), 1);
    const FI_FONT& entry = fonts.Entry(index);
    EXPECT_EQ(entry.Face(), longName.substr(0, 31));
    EXPECT_EQ(entry.host.faceName[31], u'\0');
}

TEST(FontList, CompletesSignaturesOnlyFromFacesTheSystemHas) {
    CFakeFontSystem system;
    system.Install(u"Installed", Signature(0x3, 0x1));
    CFontList fonts(system);
    const FI_FONT& installed = fonts.Entry(fonts.FindOrAddFontByName(u"Installed"));
    EXPECT_TRUE(installed.signatureValid);
    EXPECT_EQ(installed.signature, Signature(0x3, 0x1));

    const FI_FONT& missing = fonts.Entry(fonts.FindOrAddFontByName(u"Missing Face"));
    EXPECT_EQ(missing.Face(), u"Missing Face");
    EXPECT_FALSE(missing.signatureValid);
    EXPECT_EQ(missing.signature, platform::FontSignature{});
    EXPECT_EQ(system.Questions(), 2);

    // A signature given by the document is kept and the system is not asked.
    FI_FONT given = FI_FONT::Make(u"Installed");
    given.signature = Signature(0x7, 0x4);
    const FI_FONT& kept = fonts.Entry(fonts.AddCurrentFontEntry(given));
    EXPECT_EQ(kept.signature, Signature(0x7, 0x4));
    EXPECT_EQ(system.Questions(), 2);
    // Half a signature is not one.
    FI_FONT half = FI_FONT::Make(u"Installed");
    half.signature = Signature(0x7, 0);
    EXPECT_EQ(fonts.Entry(fonts.AddCurrentFontEntry(half)).signature, Signature(0x3, 0x1));
}

TEST(FontList, FindsAnEntryFitForSymbols) {
    struct Entry {
        const char16_t* face;
        uint8_t charset;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::u16string face;
        int32_t want;  // 1-based
    };
    // In the first row charset 2 wins from second place, though another Arial stands before it.
    // The third row has neither a symbol charset nor the face's own, so the first entry is reused
    // instead of adding one.
    const Case cases[] = {
        {"the first with the symbol charset", {{u"Arial", 204}, {u"Arial", 2}, {u"Arial", 0}}, u"Arial", 2},
        {"the first with the face's own charset", {{u"Arial", 204}, {u"Arial", 0}, {u"Arial", 0}}, u"arial", 2},
        {"else the first", {{u"Symbol", 204}, {u"Symbol", 161}}, u"Symbol", 1},
        {"else a new entry", {{u"Arial", 0}}, u"Wingdings", 2},
    };
    // Each row needs a fresh list, because AddFontEntry may add an entry that the next row would
    // find.
    for (const Case& c : cases) {
        CFakeFontSystem system;
        CFontList fonts(system);
        for (const Entry& e : c.entries) {
            FI_FONT entry = FI_FONT::Make(e.face);
            entry.host.charset = e.charset;
            fonts.AddCurrentFontEntry(entry);
        }
        EXPECT_EQ(fonts.AddFontEntry(c.face), c.want) << c.what;
    }
    CFakeFontSystem system;
    CFontList fonts(system);
    const FI_FONT& wingdings = fonts.Entry(fonts.AddFontEntry(u"Wingdings") - 1);
    EXPECT_EQ(wingdings.host.charset, 2);
}

TEST(FontList, RefusesIndexesOutsideTheTable) {
    CFakeFontSystem system;
    CFontList fonts(system);
    fonts.AddDefaultFont();
    // With one entry, 0 is the only valid index; 1 is the first past the end.
    for (const int32_t index : {-1, 1, 1000}) {
        try {
            fonts.Entry(index);
            ADD_FAILURE() << index;
        } catch (const err::CError& error) {
            EXPECT_EQ(error.Code(), err::ERR_GENERIC);
        }
    }
}

TEST(FontList, TakesTheThemesFacesAsItsOwn) {
    CFakeFontSystem system;
    CFontList fonts(system);
    // Calibri goes in first so that the default face lands at 1, and an answer of 0 cannot pass
    // for it.
    fonts.FindOrAddFontByName(u"Calibri");
    EXPECT_EQ(fonts.AddDefaultFont(), 1);
    IThemeFontTable& theme = fonts;
    EXPECT_EQ(theme.DefaultFontIndex(), 1);
    EXPECT_EQ(theme.FindOrAddThemeFont({vocab::Element::latin, u"calibri", 0, 0x22}), 0);
    EXPECT_FALSE(fonts.Entry(0).themeElement.has_value());  // an entry of the font table part
    // MS Mincho is new to the table, so it is appended and records its theme element; the Calibri
    // found above stays without one.
    const int32_t eastAsian = theme.FindOrAddThemeFont({vocab::Element::ea, u"MS Mincho", 128, 0});
    EXPECT_EQ(eastAsian, 2);
    EXPECT_EQ(fonts.Entry(eastAsian).themeElement, vocab::Element::ea);
    EXPECT_EQ(fonts.Entry(eastAsian).host.charset, 128);
    EXPECT_EQ(theme.FindOrAddThemeFont({vocab::Element::cs, u"Arial", 178, 0}), 3);
}

}  // namespace
}  // namespace flt::imp
