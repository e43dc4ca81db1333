/*
 * Parses small solidFill fragments and compares the colour record that comes out: its kind, final
 * colour, alpha and list of transforms. The fixture holds a colour scheme with only accent1 filled
 * in, and each read sets up a parser and a reader on that scheme, whose root handler asks the
 * reader to fill one record. A table of cases covers the ways to write a colour and the input that
 * yields none. Separate tests cover system colours, whose values come from the platform, and the
 * strict namespace.
 */
#include "import/drawing/color/color_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/values/colors.h"
#include "import/drawing/drawing_test_support.h"
#include "platform/display.h"

namespace flt::imp {
namespace {

using ooxml::CColorTransform;
using ooxml::CSolidColorFillProperties;
using test::Hex;
using vocab::Element;
using vocab::SchemeColor;

// The colour choice inside <a:solidFill>, read into one record.
class CColorFixture {
public:
    CColorFixture() {
        // The slot holds both the colour as written, 4472C4, and the colour after its lumMod of
        // 75%, 2F5496. A reference to accent1 must copy the second without applying lumMod again;
        // the different values make a mistake visible.
        CSolidColorFillProperties& accent1 = scheme[static_cast<size_t>(SchemeColor::accent1)];
        accent1.kind = Element::srgbClr;
        accent1.written.srgb = Hex(0x4472C4);
        accent1.SetColor(Hex(0x2F5496));
        accent1.transforms = {{Element::lumMod, 75000}};
    }

    // Wraps the choice in a root that declares both prefixes, so a case can use a: or w: names;
    // `uri` changes only what a: stands for. Every call has its own parser and record, but all
    // calls on one fixture share `scheme`.
    CSolidColorFillProperties Read(std::string_view choice, std::string_view uri = test::DRAWING_URI) {
        const std::string xml = "<a:solidFill xmlns:a='" + std::string(uri) +
                                "' xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>" +
                                std::string(choice) + "</a:solidFill>";
        xml::CSaxEngine engine;
        CColorReader reader(engine, scheme);
        CRoot root{&reader, {}};
        // The handler must be in place before parsing starts. It is given the address of `root`,
        // which therefore has to stay alive and unmoved until ParseXml returns.
        engine.PushChildHandler(xml::MakeHandler<&CRoot::OnRoot>(&root));
        engine.ParseXml(test::AsBytes(xml));
        return root.record;
    }

    ooxml::CSchemeColors scheme;

private:
    struct CRoot {
        CColorReader* reader;
        CSolidColorFillProperties record;
        // Runs for the root element and directs the reader to this record; if no colour is
        // recognised inside, the record keeps its defaults.
        void OnRoot() { reader->ReadColorChoice(record); }
    };
};

struct CChoiceCase {
    const char* name;
    std::string_view xml;
    Element kind;
    Colorref color;
    // None means that no alpha was set, which is distinct from an explicit 100000.
    std::optional<int32_t> alpha;
    // The accepted transforms in document order; refused ones must not appear.
    std::vector<CColorTransform> transforms;
};

void PrintTo(const CChoiceCase& row, std::ostream* out) { *out << row.name; }

class ColorChoices : public ::testing::TestWithParam<CChoiceCase> {};

TEST_P(ColorChoices, ReadTheColourAndItsTransforms) {
    const CChoiceCase& row = GetParam();
    // A new fixture for each row keeps one case from changing the scheme that another reads.
    CColorFixture fixture;
    const CSolidColorFillProperties record = fixture.Read(row.xml);
    EXPECT_EQ(record.kind, row.kind);
    EXPECT_EQ(record.Color(), row.color) << std::hex << record.Color();
    EXPECT_EQ(record.Alpha(), row.alpha);
    EXPECT_EQ(record.transforms, row.transforms);
}

// A scheme reference to a filled slot takes over the slot's kind, so accent1 gives srgbClr, and
// its own transforms follow those of the slot. An unset slot or phClr stays schemeClr without a
// colour. In the row of refused transforms only comp counts: the largest channel of 4472C4 is 196,
// so the channels become 196-68=128, 196-114=82 and 0, which is 805200.
const CChoiceCase CHOICE_CASES[] = {
    {"SrgbWithLumMod",
     "<a:srgbClr val='4472C4'><a:lumMod val='75000'/></a:srgbClr>",
     Element::srgbClr,
     Hex(0x2F5496),
     {},
     {{Element::lumMod, 75000}}},
    {"SrgbNotHexIsNoColour", "<a:srgbClr val='auto'/>", Element::srgbClr, COLOR_AUTO, {}, {}},
    // Linear scRGB channels are taken without gamma; MulDiv rounds 127.5 up.
    {"ScRgbChannels", "<a:scrgbClr r='50000' g='0' b='100000'/>", Element::scrgbClr, Hex(0x8000FF), {}, {}},
    {"ScRgbOutOfRangeChannelIsSkipped",
     "<a:scrgbClr r='120000' g='100000' b='0'/>",
     Element::scrgbClr,
     Hex(0x00FF00),
     {},
     {}},
    {"HslRed", "<a:hslClr hue='0' sat='100000' lum='50000'/>", Element::hslClr, Hex(0xFF0000), {}, {}},
    {"HslBlackIsAColour", "<a:hslClr hue='0' sat='0' lum='0'/>", Element::hslClr, Hex(0x000000), {}, {}},
    {"PresetColour", "<a:prstClr val='coral'/>", Element::prstClr, Hex(0xFF7F50), {}, {}},
    {"UnknownPresetIsNoColour", "<a:prstClr val='nocolour'/>", Element::prstClr, COLOR_AUTO, {}, {}},
    {"SchemeCopiesTheSlotThenAddsItsOwn",
     "<a:schemeClr val='accent1'><a:alpha val='50000'/></a:schemeClr>",
     Element::srgbClr,
     Hex(0x2F5496),
     50000,
     {{Element::lumMod, 75000}, {Element::alpha, 50000}}},
    {"SchemeOfAnUnsetSlotKeepsItsIndex", "<a:schemeClr val='accent2'/>", Element::schemeClr, COLOR_AUTO, {}, {}},
    {"PlaceholderKeepsItsTransformsWithoutColour",
     "<a:schemeClr val='phClr'><a:tint val='50000'/><a:satMod val='300000'/></a:schemeClr>",
     Element::schemeClr,
     COLOR_AUTO,
     {},
     {{Element::tint, 50000}, {Element::satMod, 300000}}},
    {"UnknownSchemeNameLeavesTheRecord", "<a:schemeClr val='accent9'/>", Element::schemeClr, COLOR_AUTO, {}, {}},
    {"OutOfRangeAndUnknownTransformsAreIgnored",
     "<a:srgbClr val='4472C4'><a:alpha val='120000'/><a:gamma/><a:shade val='x'/><a:comp/></a:srgbClr>",
     Element::srgbClr,
     Hex(0x805200),
     {},
     {{Element::comp, 0}}},
    {"ValueInAnotherNamespaceCounts",
     "<a:srgbClr val='4472C4'><a:alpha w:val='50000'/></a:srgbClr>",
     Element::srgbClr,
     Hex(0x4472C4),
     50000,
     {{Element::alpha, 50000}}},
    {"SecondColourReplacesTheFirst",
     "<a:srgbClr val='FF0000'><a:alpha val='50000'/></a:srgbClr><a:srgbClr val='00FF00'/>",
     Element::srgbClr,
     Hex(0x00FF00),
     {},
     {}},
    {"WordprocessingElementIsNoColour", "<w:srgbClr val='FF0000'/>", Element::unknown, COLOR_AUTO, {}, {}},
    {"OtherDrawingElementIsNoColour", "<a:gs pos='0'/>", Element::unknown, COLOR_AUTO, {}, {}},
};

// No name generator is given, so gtest numbers these tests by their place in the table; PrintTo
// supplies the readable name on failure.
INSTANTIATE_TEST_SUITE_P(Each, ColorChoices, ::testing::ValuesIn(CHOICE_CASES));

// The plain tests form the suite ColorChoices, apart from the table's suite, which runs as
// Each/ColorChoices.
TEST(ColorChoices, SystemColoursAreThePlatforms) {
    CColorFixture fixture;
    const CSolidColorFillProperties record = fixture.Read("<a:sysClr val='window' lastClr='123456'/>");
    EXPECT_EQ(record.kind, Element::sysClr);
    // The expected value is asked of the platform at run time, since it can differ between
    // machines; the lastClr in the XML is not the colour expected.
    EXPECT_EQ(record.Color(), platform::SystemColor(SystemColorIndex(vocab::SystemColor::window)));
    EXPECT_EQ(fixture.Read("<a:sysClr val='noSuchColour'/>").Color(), COLOR_AUTO);
}

// The strict form writes the amount as 75%, which must be stored as the same 75000 and give the
// same colour as in the first row of the table.
TEST(ColorChoices, StrictNamespaceReadsAlike) {
    CColorFixture fixture;
    const CSolidColorFillProperties record =
        fixture.Read("<a:srgbClr val='4472C4'><a:lumMod val='75%'/></a:srgbClr>", test::STRICT_DRAWING_URI);
    EXPECT_EQ(record.Color(), Hex(0x2F5496));
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(record.transforms, (std::vector<CColorTransform>{{Element::lumMod, 75000}}));
}

}  // namespace
}  // namespace flt::imp
