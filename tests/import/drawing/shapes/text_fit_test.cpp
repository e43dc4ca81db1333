/*
 * Checks the estimate that turns recorded text box markup into a size in twips. Content wraps
 * paragraphs in a w:txbxContent root, and the tests pass the result to TextContentHeight, with a
 * width to wrap at, or to TextContentWidth. A table covers wrapping, font sizes, breaks and
 * spacing, and the last test a width of zero and markup that ends early.
 */
#include "import/drawing/shapes/text_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace flt::imp::test {
namespace {

// Binds w to urn:w; the case with another prefix binds x to the same URI, so both name the same
// elements.
std::u16string Content(std::u16string_view paragraphs) {
    std::u16string xml = u"<w:txbxContent xmlns:w='urn:w'>";
    return xml.append(paragraphs).append(u"</w:txbxContent>");
}

std::u16string Repeat(std::u16string_view text, size_t times) {
    std::u16string repeated;
    for (size_t i = 0; i < times; ++i) repeated.append(text);
    return repeated;
}

// A line of 12 pt text is 300 twips, a character 120 twips wide; a 20 pt line 500.
TEST(TextFitTest, EachParagraphTakesTheLinesItsTextFills) {
    const std::u16string fifty = Repeat(u"x", 50);
    const std::u16string entities = Repeat(u"&amp;", 10);
    // 50 characters of 120 twips need 6000; a width of 2500 holds 20 to a line, so three lines
    // make 900. w:sz counts half points, so 40 is 20 pt and that paragraph adds 500 to the first
    // one's 300.
    const struct {
        const char* label;
        std::u16string paragraphs;
        int32_t width;
        int32_t height;
    } cases[] = {
        {"one short line", u"<w:p><w:r><w:t>Boxed</w:t></w:r></w:p>", 3000, 300},
        {"empty paragraph", u"<w:p/>", 3000, 300},
        {"the larger size of a paragraph",
         u"<w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:r><w:rPr><w:sz w:val='40'/></w:rPr><w:t>B</w:t></w:r>"
         u"<w:r><w:rPr><w:sz w:val='16'/></w:rPr><w:t>c</w:t></w:r></w:p>",
         3000, 800},
        {"wrapped over three lines", u"<w:p><w:r><w:t>" + fifty + u"</w:t></w:r></w:p>", 2500, 900},
        {"a break adds a line", u"<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>", 3000, 600},
        {"spacing before and after",
         u"<w:p><w:pPr><w:spacing w:before='120' w:after='240'/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>", 3000, 660},
        {"an entity is one character", u"<w:p><w:r><w:t>" + entities + u"</w:t></w:r></w:p>", 600, 600},
        {"field codes take no room",
         u"<w:p><w:r><w:instrText>" + fifty + u"</w:instrText></w:r><w:r><w:t>1</w:t></w:r></w:p>", 1200, 300},
        {"any prefix", u"<x:p xmlns:x='urn:w'><x:r><x:t>" + fifty + u"</x:t></x:r></x:p>", 3000, 600},
        {"no paragraph", u"", 3000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TextContentHeight(Content(c.paragraphs), c.width), c.height);
    }
}

// On one line a 12 pt character is 120 twips wide, a 20 pt one 200: the widest paragraph counts.
TEST(TextFitTest, TheWidestParagraphGivesTheWidth) {
    // The paragraphs measure 360, 400 and 240, so the longest text is not the widest.
    EXPECT_EQ(TextContentWidth(Content(u"<w:p><w:r><w:t>abc</w:t></w:r></w:p>"
                                       u"<w:p><w:r><w:rPr><w:sz w:val='40'/></w:rPr><w:t>ab</w:t></w:r></w:p>"
                                       u"<w:p><w:r><w:t>ab</w:t></w:r></w:p>")),
              400);
    EXPECT_EQ(TextContentWidth(Content(u"<w:p><w:r><w:t>abcd</w:t></w:r></w:p><w:p/>")), 480);
    EXPECT_EQ(TextContentWidth(Content(u"<w:p/>")), 0);
}

TEST(TextFitTest, NoRoomAndBrokenMarkupStillGiveAHeight) {
    // With no width each character still takes a line of its own.
    EXPECT_EQ(TextContentHeight(Content(u"<w:p><w:r><w:t>ab</w:t></w:r></w:p>"), 0), 2 * 300);
    EXPECT_EQ(TextContentHeight(u"<w:p><w:r><w:t>cut", 3000), 300);
    // The size is cut off before its value, so the 12 pt line height stands.
    EXPECT_EQ(TextContentHeight(u"<w:p><w:r><w:rPr><w:sz w:val=", 3000), 300);
}

}  // namespace
}  // namespace flt::imp::test
