// Shapes read by the body import: the story's blocks carry the floating shapes anchored in them.
#include <gtest/gtest.h>

#include "import/body/body_test_support.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp::test {
namespace {

constexpr std::string_view VML_NAMESPACES =
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'";

std::string VmlDocument(std::string_view body) {
    std::string xml = Document(body);
    xml.insert(xml.find("<w:document") + std::string_view("<w:document").size(), VML_NAMESPACES);
    return xml;
}

TEST(StoryShapesTest, FloatingShapesReachTheBlockOfTheirAnchor) {
    CBodyHarness harness(CDocxBuilder::WithDocument(VmlDocument(
        "<w:p><w:r><w:t>Before</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:pict><v:rect style='position:absolute;width:72pt;height:36pt'>"
        "<v:textbox><w:txbxContent><w:p><w:r><w:t>inside</w:t></w:r></w:p></w:txbxContent></v:textbox>"
        "</v:rect></w:pict></w:r><w:r><w:t>cd</w:t></w:r></w:p>")));
    ASSERT_EQ(harness.Run(), 0);
    EXPECT_EQ(harness.MainText(), u"Before\nabcd\n");  // the text box's text is not the story's
    ASSERT_EQ(harness.Body().MainBlocks().size(), 1u);
    const auto& shapes = harness.Body().MainBlocks()[0]->Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->StoryPosition(), 10u);  // behind "Before", its mark and "ab"
    const auto* shape = dynamic_cast<const CFIShape*>(shapes[0].get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->frame.Width(), 1440);
    // The recorded content has become the shape's own story.
    EXPECT_FALSE(shape->state.capturedXml);
    ASSERT_EQ(shape->textContent.size(), 1u);
    const CFTXTB& content = *shape->textContent[0];
    EXPECT_EQ(ReadBlock(std::span(content.Bytes().Data(), content.Bytes().Size())).Chars(),
              u"inside");  // its last mark ends the story
}

TEST(StoryShapesTest, HeaderShapesStayInTheirHalfOfThePageWithoutWrap) {
    std::string header = WordPart("hdr",
                                  "<w:p><w:r><w:pict><v:rect style='position:absolute;width:72pt;height:36pt'>"
                                  "<w10:wrap type='square'/></v:rect></w:pict></w:r>"
                                  "<w:r><w:pict><v:rect style='position:absolute;width:72pt;height:10in'/>"
                                  "</w:pict></w:r></w:p>");
    header.insert(header.find("<w:hdr") + std::string_view("<w:hdr").size(),
                  std::string(VML_NAMESPACES) + " xmlns:w10='urn:schemas-microsoft-com:office:word'");
    CBodyHarness harness(WithDefaultHeader(header));
    ASSERT_EQ(harness.Run(), 0);
    const TextBlockList& blocks = harness.Body().Sections().Blocks(0, StoryKind::defaultHeader);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(blocks[0]->Shapes().size(), 1u);  // the one taller than half the page is dropped
    const auto* shape = dynamic_cast<const CFIShape*>(blocks[0]->Shapes()[0].get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->frame.Height(), 720);
    EXPECT_EQ(shape->placement.wrap, HostWrap::none);
    EXPECT_EQ(shape->placement.story, ShapeStory::headerFooter);
}

}  // namespace
}  // namespace flt::imp::test
