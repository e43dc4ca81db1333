/*
 * Resolves the style references of a shape against a small theme and checks the resulting line and
 * fill. The fixture fills the theme and the accent1 scheme colour, ReadStyle wraps the references
 * in a style element, and the reader completes the properties passed in. Those properties may
 * already hold values, which take precedence over the theme. The tests cover colour substitution,
 * that precedence and the index ranges of the fill lists.
 */
#include "import/drawing/reader/shape_style_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "import/drawing/color/color_transform.h"
#include "import/drawing/reader/drawing_reader_fixture.h"

namespace flt::imp {
namespace {

using flt::test::Hex;
using ooxml::CSolidColorFillProperties;
using vocab::Element;
using vocab::SchemeColor;

// Builds a colour that stands open in a theme style until a reference supplies the real one; the
// transforms given here are then applied to the supplied colour.
CSolidColorFillProperties Placeholder(std::vector<ooxml::CColorTransform> transforms) {
    CSolidColorFillProperties color;
    color.kind = Element::schemeClr;
    color.written.scheme = SchemeColor::phClr;
    color.transforms = std::move(transforms);
    return color;
}

// Theme lists hold fills by shared pointer, so a reader that wrote the resolved colour into the
// record itself would change the style for the next shape too.
std::shared_ptr<ooxml::CFillProperties> SolidStyle(CSolidColorFillProperties color) {
    auto fill = std::make_shared<ooxml::CFillProperties>();
    fill->kind = Element::solidFill;
    fill->solid = std::make_shared<CSolidColorFillProperties>(std::move(color));
    return fill;
}

// A theme of one fill style (the placeholder with a tint), one background fill style (red) and
// one line style (the placeholder, 12700 EMU wide).
class ShapeStyleReaderTest : public ::testing::Test, public test::CDrawingReaderFixture {
protected:
    ShapeStyleReaderTest() {
        CSolidColorFillProperties& accent1 = scheme[static_cast<size_t>(SchemeColor::accent1)];
        accent1.kind = Element::srgbClr;
        accent1.SetColor(Hex(0x4472C4));
        theme.fillStyles.push_back(SolidStyle(Placeholder({{Element::tint, 50000}})));
        CSolidColorFillProperties red;
        red.SetColor(Hex(0xFF0000));
        theme.backgroundFillStyles.push_back(SolidStyle(red));
        auto line = std::make_shared<ooxml::CLineProperties>();
        line->width = 12700;
        line->fill.kind = Element::solidFill;
        line->fill.solid = std::make_shared<CSolidColorFillProperties>(Placeholder({}));
        theme.lineStyles.push_back(line);
    }

    void ReadStyle(std::string_view references, ooxml::CShapeProperties& properties) {
        const std::string xml =
            "<wps:style xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'>" +
            std::string(references) + "</wps:style>";
        Parse(xml, [&] { styles.BeginShapeStyle(properties); });
    }

    CTheme theme;
    // Keep theme declared before styles, which takes it on construction. The theme is still empty
    // then and is filled in the constructor body, so the tests depend on the reader seeing entries
    // added afterwards.
    CShapeStyleReader styles{engine, colors, theme};
};

TEST_F(ShapeStyleReaderTest, FillReferenceTakesTheThemeStyleWithTheReferenceColour) {
    ooxml::CShapeProperties properties;
    ReadStyle(
        "<a:lnRef idx='1'><a:srgbClr val='00FF00'/></a:lnRef>"
        "<a:fillRef idx='1'><a:schemeClr val='accent1'/></a:fillRef><a:effectRef idx='1'/>",
        properties);
    ASSERT_EQ(properties.fill.kind, Element::solidFill);
    // The expected colour is computed from a copy of accent1 with the theme's tint, which leaves
    // the scheme entry alone. The later check against the plain accent1 value shows that the tint
    // really had an effect.
    CSolidColorFillProperties expected = scheme[static_cast<size_t>(SchemeColor::accent1)];
    ooxml::ApplyColorTransform(expected, {Element::tint, 50000});
    EXPECT_EQ(properties.fill.solid->Color(), expected.Color());
    EXPECT_NE(properties.fill.solid->Color(), Hex(0x4472C4));
    ASSERT_TRUE(properties.line);
    EXPECT_EQ(properties.line->width, 12700);
    // The line's placeholder has no transforms, so the green of the reference arrives unchanged.
    EXPECT_EQ(properties.line->fill.solid->Color(), Hex(0x00FF00));
    // The theme's own records are copies' sources, never changed.
    EXPECT_EQ(theme.fillStyles[0]->solid->written.scheme, SchemeColor::phClr);
}

TEST_F(ShapeStyleReaderTest, OwnValuesWinAndReferencesOutsideTheListsAreIgnored) {
    ooxml::CShapeProperties properties;
    properties.line = std::make_shared<ooxml::CLineProperties>();
    // A width of 0 is a value of its own, not a missing one, so the theme's 12700 must not replace
    // it.
    properties.line->width = 0;
    properties.fill.kind = Element::solidFill;
    properties.fill.solid = std::make_shared<CSolidColorFillProperties>();
    properties.fill.solid->SetColor(Hex(0x123456));
    ReadStyle("<a:lnRef idx='1'/><a:fillRef idx='1001'/>", properties);
    EXPECT_EQ(properties.line->width, 0);
    EXPECT_EQ(properties.fill.solid->Color(), Hex(0x123456));

    struct CCase {
        const char* references;
        bool filled;
    };
    // Indexes from 1 select fill styles and those from 1001 background fills. With one entry in
    // each list, 1 and 1001 are the only hits: 0 and 1000 name no entry, and 2 and 1002 lie past
    // the end. A colour inside the reference does not make a fill by itself.
    const CCase cases[] = {
        {"<a:fillRef idx='0'><a:srgbClr val='FF0000'/></a:fillRef>", false},
        {"<a:fillRef idx='1000'><a:srgbClr val='FF0000'/></a:fillRef>", false},
        {"<a:fillRef idx='2'><a:srgbClr val='FF0000'/></a:fillRef>", false},
        {"<a:fillRef idx='1002'/>", false},
        {"<a:fillRef idx='1001'/>", true},
    };
    for (const CCase& c : cases) {
        // Fresh properties for each row, since a fill left by an earlier row would count as the
        // shape's own.
        ooxml::CShapeProperties unset;
        ReadStyle(c.references, unset);
        EXPECT_EQ(unset.fill.kind == Element::solidFill, c.filled) << c.references;
        ASSERT_TRUE(unset.line) << "a style always leaves a line to normalise";
    }
}

}  // namespace
}  // namespace flt::imp
