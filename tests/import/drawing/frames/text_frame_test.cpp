// Text boxes of the body and of a header, read as stories of their own and built into their
// block as text frames: a floating record or an inline character, each holding a nested
// document with the frame's text and its own document data.
#include "import/drawing/frames/text_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "hostdoc/reader/text_block_view.h"
#include "import/body/body_test_support.h"
#include "qv_dox/filter.h"
#include "support/nested_document.h"
#include "support/shown_text.h"

namespace flt::imp::test {
namespace {

// The leading space lets the declarations go straight in behind a root element's name.
constexpr std::string_view SHAPE_NAMESPACES =
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'";

// Puts the shape prefixes on the first `<w:root` tag, directly behind its name and before any
// attributes it already has. The xml must hold that tag: the body tests pass "document", the
// header test "hdr".
std::string WithShapeNamespaces(std::string xml, std::string_view root) {
    const std::string open = "<w:" + std::string(root);
    xml.insert(xml.find(open) + open.size(), SHAPE_NAMESPACES);
    return xml;
}

// A floating VML text box, 2 by 1 inches, filled green, with insets of 0.1 and 0.05 inch.
constexpr std::string_view VML_BOX =
    "<w:r><w:pict><v:shape style='position:absolute;width:144pt;height:72pt' fillcolor='#00FF00'"
    " stroked='f'><v:textbox inset='7.2pt,3.6pt,7.2pt,3.6pt'><w:txbxContent>"
    "<w:p><w:r><w:t>inside</w:t></w:r></w:p><w:p><w:r><w:t>more</w:t></w:r></w:p>"
    "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";

// An inline DrawingML text box, 1 by 0.5 inch.
constexpr std::string_view INLINE_BOX =
    "<w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/><wp:docPr id='7' name='Box'/>"
    "<a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'>"
    "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='914400' cy='457200'/>"
    "</a:xfrm><a:prstGeom prst='rect'/></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>head</w:t></w:r>"
    "</w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:inline>"
    "</w:drawing></w:r>";

// A document whose one paragraph holds a floating VML text box, 2 by 1 inches, around `content`.
CDocxBuilder BoxedDocument(const std::string& content) {
    return CDocxBuilder::WithDocument(WithShapeNamespaces(
        Document("<w:p><w:r><w:pict><v:shape style='position:absolute;width:144pt;height:72pt'><v:textbox>"
                 "<w:txbxContent>" +
                 content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>"),
        "document"));
}

// Gives the block's single shape as the import's own type. EXPECT only records a wrong count and
// runs on, so an empty list ends in the exception of at(0), and a shape of another type in the
// throw below. The block owns the shape, so the reference must not outlive it.
CFIShape& OnlyShape(const CFTXTB& block) {
    EXPECT_EQ(block.Shapes().size(), 1u);
    auto* shape = dynamic_cast<CFIShape*>(block.Shapes().at(0).get());
    if (shape == nullptr) throw std::runtime_error("no import shape");
    return *shape;
}

// Joins the harness's document data and shape names with a string pool and measurer of its own.
// Members are constructed in the order they are declared, so m_strings and m_measurer must stay
// above m_builder, whose context is made from them.
class CFrameFixture {
public:
    explicit CFrameFixture(CBodyHarness& harness)
        : m_builder(TEXT_FRAME_CONTEXT{harness.Document(), m_strings, harness.Body().Shapes().Names(), m_measurer}) {}
    CTextFrameBuilder& Builder() { return m_builder; }

private:
    CStringPool m_strings;
    CFrameMeasurer m_measurer{nullptr, HOST_INTERFACE_VERSION, 96};
    CTextFrameBuilder m_builder;
};

TEST(TextFrameTest, FloatingTextBoxBecomesAFrameRecordWithItsOwnDocument) {
    CBodyHarness harness(CDocxBuilder::WithDocument(
        WithShapeNamespaces(Document("<w:p><w:r><w:t>ab</w:t></w:r>" + std::string(VML_BOX) + "</w:p>"), "document")));
    ASSERT_EQ(harness.Run(), 0);
    CFTXTB& block = *harness.Body().MainBlocks().at(0);
    CFIShape& shape = OnlyShape(block);
    // The import must have left the box's story on the shape. Without it BuildTextFrame would have
    // nothing to build, as in the test of a frame without text.
    ASSERT_FALSE(shape.textContent.empty());
    CFrameFixture frames(harness);
    EXPECT_TRUE(frames.Builder().BuildTextFrame(shape, block));
    // Building uses up the story: the text now stands in the block's record and no longer on the
    // shape.
    EXPECT_TRUE(shape.textContent.empty());

    CTextBlockView view;
    // Parsed only after BuildTextFrame, because that call adds the record to the bytes the view
    // reads.
    view.Parse(std::span(block.Bytes().Data(), block.Bytes().Size()), 0);
    EXPECT_EQ(view.Text().substr(0, view.TextLength()), u"ab\n");  // no character for a floating frame
    auto records = view.LongObjects();
    HostObjectRecord record;
    ASSERT_TRUE(records.Next(record));
    EXPECT_EQ(record.kind, OBJECT_TEXT_FRAME);
    FH_LONG_OBJECT_HEADER header{};
    // The record's header comes as plain bytes. Copying them into a struct avoids reading them
    // through a cast pointer, with its alignment and aliasing rules.
    std::memcpy(&header, record.header.data(), sizeof(header));
    // Sizes are in twips, 20 to the point: 144 pt gives 2880 and 72 pt gives 1440. The unary plus
    // hands gtest a value, as its macros take references and those can't bind to a packed field.
    EXPECT_EQ(+header.width, 2880);
    EXPECT_EQ(+header.height, 1440);
    EXPECT_EQ(+header.payloadLength, record.payload.size());
    // One box gives exactly one record, so a second call to Next finds nothing.
    EXPECT_FALSE(records.Next(record));

    const flt::test::NestedDocument nested = flt::test::ReadNestedDocument(record.payload);
    EXPECT_EQ(+nested.header.version, HOST_INTERFACE_VERSION);
    EXPECT_EQ(+nested.header.textBlockCount, 1);
    // The box's two paragraphs are parted by one line end, and none follows the last.
    EXPECT_EQ(nested.Text(), u"inside\nmore");
    // The insets become the nested document's margins: 7.2 pt is 144 twips at the sides, 3.6 pt is
    // 72 at the top.
    EXPECT_EQ(+nested.data.marginLeft, 144);
    EXPECT_EQ(+nested.data.marginTop, 72);
    EXPECT_EQ(+nested.data.pageColor, 0x00FF00u);
    // stroked='f' turns the outline off, which arrives as a border of width 0.
    EXPECT_EQ(+nested.data.borderWidth, 0);
}

TEST(TextFrameTest, InlineHeaderTextBoxBecomesACharacterOfItsStory) {
    std::string header = WithShapeNamespaces(
        WordPart("hdr", "<w:p><w:r><w:t>xy</w:t></w:r>" + std::string(INLINE_BOX) + "<w:r><w:t>z</w:t></w:r></w:p>"),
        "hdr");
    CBodyHarness harness(WithDefaultHeader(header));
    ASSERT_EQ(harness.Run(), 0);
    const TextBlockList& blocks = harness.Body().Sections().Blocks(0, StoryKind::defaultHeader);
    ASSERT_EQ(blocks.size(), 1u);
    CFTXTB& block = *blocks[0];
    CFIShape& shape = OnlyShape(block);
    EXPECT_EQ(shape.placement.story, ShapeStory::headerFooter);
    CFrameFixture frames(harness);
    // False also comes back for a frame without text, so the flag checked next is what shows that
    // the frame was really written as a character.
    EXPECT_FALSE(frames.Builder().BuildTextFrame(shape, block));  // inline: no floating record
    EXPECT_TRUE(shape.state.frameWrittenInline);

    CTextBlockView view;
    view.Parse(std::span(block.Bytes().Data(), block.Bytes().Size()), 0);
    // The frame's character U+0001 stands where the drawing's run stood, between the runs "xy" and
    // "z".
    EXPECT_EQ(view.Text().substr(0, view.TextLength()), u"xy\u0001z");
    auto records = view.ShortObjects();
    HostObjectRecord record;
    ASSERT_TRUE(records.Next(record));
    EXPECT_EQ(record.kind, OBJECT_TEXT_FRAME);
    FH_SHORT_OBJECT_HEADER shortHeader{};
    std::memcpy(&shortHeader, record.header.data(), sizeof(shortHeader));
    // The extent is in EMU, 635 to the twip: 914400 gives 1440 and 457200 gives 720.
    EXPECT_EQ(+shortHeader.width, 1440);
    EXPECT_EQ(+shortHeader.height, 720);
    EXPECT_EQ(flt::test::ReadNestedDocument(record.payload).Text(), u"head");
}

// A table in a text box is measured against the box's inner width, not the page's.
TEST(TextFrameTest, PercentTableInABoxTakesTheBoxWidth) {
    std::string box(VML_BOX);
    // A replacement of length 0 inserts the table before the box's first paragraph. The closing
    // bracket in the search text matters, since "<w:p" alone would already match `<w:pict>`. A
    // width of 5000 pct is 100 percent, while the grid column of 6000 is wider than the box, so a
    // cell that kept its grid width would be noticed.
    box.replace(box.find("<w:p>"), 0,
                "<w:tbl><w:tblPr><w:tblW w:w='5000' w:type='pct'/></w:tblPr><w:tblGrid><w:gridCol w:w='6000'/>"
                "</w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    CBodyHarness harness(CDocxBuilder::WithDocument(
        WithShapeNamespaces(Document("<w:p><w:r><w:t>ab</w:t></w:r>" + box + "</w:p>"), "document")));
    ASSERT_EQ(harness.Run(), 0);
    CFTXTB& block = *harness.Body().MainBlocks().at(0);
    CFIShape& shape = OnlyShape(block);
    CFrameFixture frames(harness);
    EXPECT_TRUE(frames.Builder().BuildTextFrame(shape, block));
    CTextBlockView view;
    view.Parse(std::span(block.Bytes().Data(), block.Bytes().Size()), 0);
    auto records = view.LongObjects();
    HostObjectRecord record;
    ASSERT_TRUE(records.Next(record));
    const flt::test::NestedDocument nested = flt::test::ReadNestedDocument(record.payload);
    CHostRecordWalk<HostTable> tables = nested.block.Tables();
    HostTable table;
    ASSERT_TRUE(tables.Next(table));
    // 2880 for the box, less 144 of inset on each side and 30 for two pixels of 15 twips, leaves
    // 2562.
    EXPECT_EQ(+table.Cell(0, 0).width, 2880 - 2 * 144 - 30);  // less the insets and two pixels of frame
}

// The box's content ends with the table itself, with no paragraph behind it, so nothing after the
// table can cause its last row to be written out.
TEST(TextFrameTest, TextBoxEndingWithATableKeepsIt) {
    CBodyHarness harness(
        BoxedDocument("<w:p><w:r><w:t>top</w:t></w:r></w:p><w:tbl><w:tblGrid><w:gridCol w:w='2000'/></w:tblGrid>"
                      "<w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"));
    ASSERT_EQ(harness.Run(), 0);
    CFTXTB& block = *harness.Body().MainBlocks().at(0);
    CFIShape& shape = OnlyShape(block);
    CFrameFixture frames(harness);
    ASSERT_TRUE(frames.Builder().BuildTextFrame(shape, block));
    CTextBlockView view;
    view.Parse(std::span(block.Bytes().Data(), block.Bytes().Size()), 0);
    auto records = view.LongObjects();
    HostObjectRecord record;
    ASSERT_TRUE(records.Next(record));
    EXPECT_EQ(flt::test::Shown(flt::test::ReadNestedDocument(record.payload).Text()), "top/cell/");
}
// A text box's paragraph too long for one block is cut, and its first piece gets a mark: the
// box's range behind the cut keeps its words.
TEST(TextFrameTest, TextBoxRangesBehindAnAddedMarkKeepTheirWords) {
    // The bookmark starts behind the 70000 characters, so its range lies past the cut and moves
    // with whatever is added before it.
    const std::string content = "<w:p><w:r><w:t>" + std::string(70000, 'x') +
                                "</w:t></w:r><w:bookmarkStart w:id='1' w:name='Word'/><w:r><w:t>word</w:t></w:r>"
                                "<w:bookmarkEnd w:id='1'/></w:p>";
    CBodyHarness harness(BoxedDocument(content));
    // Set before Run, since the ranges are collected while the import reads the body.
    harness.Body().SetHostOptions(QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    CFIShape& shape = OnlyShape(*harness.Body().MainBlocks().at(0));
    // Without a cut there would be no added mark and the checks below would prove nothing.
    ASSERT_GT(shape.textContent.size(), 1u);
    std::u16string text;
    // Bookmark positions count through the whole story, so the pieces are joined before the range
    // is looked up. The story is read straight from the shape, as BuildTextFrame would empty it.
    for (const auto& block : shape.textContent) {
        text += ReadBlock(std::span(block->Bytes().Data(), block->Bytes().Size())).Chars();
    }
    ASSERT_TRUE(shape.frameDocData);
    const std::span<const FH_BOOKMARK> bookmarks = shape.frameDocData->Bookmarks();
    ASSERT_EQ(bookmarks.size(), 1u);
    const uint32_t first = bookmarks[0].first;
    const uint32_t last = bookmarks[0].last;
    // Both bounds are checked before substr: it throws for a start behind the end, and last -
    // first would wrap round if the two were swapped.
    ASSERT_LE(first, last);
    ASSERT_LE(last, text.size());
    EXPECT_EQ(flt::test::Shown(std::u16string_view(text).substr(first, last - first)), "word");
}

// The frame's nested document shares the document's style sheet and string list, also when the
// box's story already gave it document data of its own for its bookmarks.
TEST(TextFrameTest, AFrameWithBookmarksKeepsTheStyleSheetAndStrings) {
    const std::string content =
        "<w:p><w:bookmarkStart w:id='1' w:name='Inside'/><w:r><w:t>boxed</w:t></w:r><w:bookmarkEnd w:id='1'/></w:p>";
    CBodyHarness harness(BoxedDocument(content));
    harness.Body().SetHostOptions(QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    CFTXTB& block = *harness.Body().MainBlocks().at(0);
    CFIShape& shape = OnlyShape(block);

    // Document data, styles and strings are made here and not taken from the harness, so that the
    // counts checked below are known exactly.
    CDocData document;
    CStyleSheet sheet;
    FH_STYLE_ENTRY style{};
    style.kind = STYLE_PARAGRAPH;
    sheet.Append(style, u"Normal");
    style.kind = STYLE_CHARACTER;
    sheet.Append(style, u"Strong");
    document.SetBlob(sheet);
    CStringPool strings;
    strings.FindOrAdd(u"Arial");
    strings.FindOrAdd(u"%1.");
    CStringPool objectNames;
    CFrameMeasurer measurer{nullptr, HOST_INTERFACE_VERSION, 96};
    CTextFrameBuilder frames(TEXT_FRAME_CONTEXT{document, strings, objectNames, measurer});
    // By now the shape has frameDocData from the import, because of its bookmark. The builder has
    // to bring the style sheet and strings into that data and keep the bookmark.
    ASSERT_TRUE(frames.BuildTextFrame(shape, block));

    CTextBlockView view;
    view.Parse(std::span(block.Bytes().Data(), block.Bytes().Size()), 0);
    auto records = view.LongObjects();
    HostObjectRecord record;
    ASSERT_TRUE(records.Next(record));
    const flt::test::NestedDocument nested = flt::test::ReadNestedDocument(record.payload);
    EXPECT_EQ(+nested.data.styleCount, 2);
    EXPECT_EQ(+nested.data.stringCount, 3);  // the document's two and the bookmark's name
    const CStringPool& kept = shape.frameDocData->Strings();
    // The document's strings keep places 1 and 2, so an index taken from the document's list means
    // the same string in the frame's.
    EXPECT_EQ(kept.At(1), u"Arial");
    EXPECT_EQ(kept.At(2), u"%1.");
    const std::span<const FH_BOOKMARK> bookmarks = shape.frameDocData->Bookmarks();
    ASSERT_EQ(bookmarks.size(), 1u);
    // The name is looked up through the bookmark's own index. It would come out as another string
    // if the document's strings were put in and that index not adjusted to fit.
    EXPECT_EQ(kept.At(bookmarks[0].name), u"Inside");
}

// An empty paragraph still gives a shape, but no frame. The return value is false and the block
// keeps its size to the byte, so not even an empty record is added.
TEST(TextFrameTest, FrameWithoutTextWritesNothing) {
    CBodyHarness harness(BoxedDocument("<w:p/>"));
    ASSERT_EQ(harness.Run(), 0);
    CFTXTB& block = *harness.Body().MainBlocks().at(0);
    CFIShape& shape = OnlyShape(block);
    const size_t before = block.Bytes().Size();
    CFrameFixture frames(harness);
    EXPECT_FALSE(frames.Builder().BuildTextFrame(shape, block));
    EXPECT_EQ(block.Bytes().Size(), before);
}

}  // namespace
}  // namespace flt::imp::test
