// The export's font table: names, aliases, what the system reports and the part written from it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "export/fonts/font_table.h"
#include "export/fonts/font_table_support.h"
#include "support/host_block_builder.h"

namespace flt::exp {
namespace {

using test::AnsiFace;
using test::FontTableXml;

// A system with the faces a test names, the same on every machine.
class CStubFonts final : public IFontSource {
public:
    // The transparent comparison lets find take a string view directly. Keys match exactly, case
    // included, so a face found under another case was matched by the table and not by this stub.
    std::map<std::u16string, SystemFont, std::less<>> faces;
    // Mutable because Find is const; it counts the requests that found nothing too.
    mutable int asked = 0;

    std::optional<SystemFont> Find(std::u16string_view face, uint8_t, uint8_t) const override {
        ++asked;
        const auto found = faces.find(face);
        if (found == faces.end()) return std::nullopt;
        return found->second;
    }
};

TEST(FontTable, NamesMapToOneEntryWhateverTheirCase) {
    CStubFonts system;
    CFontTable fonts(system);
    EXPECT_EQ(fonts.GetFontName(1), u"Arial");
    EXPECT_EQ(fonts.GetFontName(fonts.SymbolFont()), u"Symbol");
    EXPECT_EQ(fonts.GetFontCharset(fonts.SymbolFont()), FONT_CHARSET_SYMBOL);
    EXPECT_EQ(fonts.AddHostFont(AnsiFace("arial")), 1U);
    const uint32_t courier = fonts.AddHostFont(AnsiFace("Courier New", 0, 0x31));
    // Number 4 shows that three entries stood in the table before; "arial" above added none, as it
    // led back to entry 1.
    EXPECT_EQ(courier, 4U) << "an ANSI name alone registers the face";
    EXPECT_EQ(fonts.AddFont(u"COURIER NEW", 0, 0), courier);
    const std::u16string longName(40, u'x');
    EXPECT_EQ(fonts.AddFont(longName, 0, 0), fonts.AddFont(longName.substr(0, 31), 0, 0)) << "names hold 31 units";
    EXPECT_EQ(fonts.GetFontName(fonts.AddFont(longName, 0, 0)).size(), 31U);
    // 0 is the number for no font: it has an empty name, and the real entries count from 1.
    EXPECT_EQ(fonts.AddHostFont(FH_CHAR_FORMAT{}), 0U) << "a format without a face names none";
    EXPECT_EQ(fonts.GetFontName(0), u"");
    EXPECT_FALSE(fonts.GetFontCharset(99).has_value());
    // The count is taken after the face was registered, so the three repeats must be answered from
    // the table alone.
    const int asked = system.asked;
    for (int i = 0; i < 3; ++i) fonts.AddHostFont(AnsiFace("Courier New", 0, 0x31));
    EXPECT_EQ(system.asked, asked) << "a face is asked of the system once";
}

TEST(FontTable, TheSystemCompletesFacesItHasAndNothingElse) {
    CStubFonts system;
    SystemFont mincho;
    mincho.face = u"MS Mincho Real";
    mincho.charset = 128;
    mincho.pitchAndFamily = 0x11;
    mincho.signature = {0x80000283, 0x2AC7FCFF, 0x00000010, 0, 0x0002009F, 0};
    mincho.panose = FontPanose{2, 2, 6, 9, 4, 2, 5, 8, 3, 4};
    mincho.altName = u"Mincho";
    system.faces[u"MS Mincho"] = mincho;
    CFontTable fonts(system);
    // Asked for with charset 1 and no pitch, the entry still ends up with the system's values:
    // charset 128 is written as 80 in hexadecimal, and 0x11 as roman and fixed.
    const uint32_t requested = fonts.AddFont(u"MS Mincho", 0, 1);
    EXPECT_EQ(fonts.GetFontName(requested), u"MS Mincho Real") << "the name the system knows it by";
    // The stub has no key for this name, so the entry can only be found through the name the
    // system reported.
    EXPECT_EQ(fonts.AddFont(u"ms mincho real", 0, 0), requested) << "both names lead to the entry";
    const uint32_t missing = fonts.AddFont(u"Lost Face", 0x22, 0xB1);
    EXPECT_EQ(fonts.GetFontName(missing), u"Lost Face") << "a face the system lacks keeps its name";
    EXPECT_EQ(fonts.GetFontCharset(missing), 0xB1);

    const std::string xml = FontTableXml(fonts);
    // The Lost Face piece runs to its closing tag, which proves that nothing but the given values
    // was written: B1 for the charset, and swiss and variable from 0x22. In the Mincho piece the
    // six signature words follow in order as usb0 to usb3, then csb0 and csb1.
    for (const char* piece : {"<w:font w:name=\"MS Mincho Real\"><w:altName w:val=\"Mincho\"/>"
                              "<w:panose1 w:val=\"02020609040205080304\"/><w:charset w:val=\"80\"/>"
                              "<w:family w:val=\"roman\"/><w:pitch w:val=\"fixed\"/>"
                              "<w:sig w:usb0=\"80000283\" w:usb1=\"2AC7FCFF\" w:usb2=\"00000010\" w:usb3=\"00000000\" "
                              "w:csb0=\"0002009F\" w:csb1=\"00000000\"/>",
                              "<w:font w:name=\"Lost Face\"><w:charset w:val=\"B1\"/>"
                              "<w:family w:val=\"swiss\"/><w:pitch w:val=\"variable\"/></w:font>",
                              "<w:font w:name=\"Symbol\"><w:charset w:val=\"02\"/>"}) {
        EXPECT_NE(xml.find(piece), std::string::npos) << piece << "\n" << xml;
    }
    // The closing quote in the search matters: "MS Mincho Real" doesn't match it, while an entry
    // under the requested name would.
    EXPECT_EQ(xml.find("MS Mincho\""), std::string::npos) << "one entry for the face";
}

TEST(FontTable, PitchAndFamilyFillOnlyWhatTheEntryLacks) {
    CStubFonts system;
    CFontTable fonts(system);
    const uint32_t index = fonts.AddFont(u"Plain", 0, 0);
    // The entry starts with 0, so 0x31 is taken over and gives modern and fixed. The two later
    // calls with 0x42 find it filled and must change nothing, with or without the last argument.
    fonts.AddFont(u"Plain", 0x31, 0);
    EXPECT_NE(FontTableXml(fonts).find("<w:family w:val=\"modern\"/><w:pitch w:val=\"fixed\"/>"), std::string::npos);
    fonts.AddFont(u"Plain", 0x42, 0);
    fonts.AddFont(u"Plain", 0x42, 0, true);
    // Font numbers count from 1 and the entries from 0, hence the subtraction.
    EXPECT_EQ(fonts.Entries()[index - 1].pitchAndFamily, 0x31) << "set values stay";
}

}  // namespace
}  // namespace flt::exp
