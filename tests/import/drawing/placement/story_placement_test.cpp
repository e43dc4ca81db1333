// Floating objects placed through the whole import: an object laid out in a table cell keeps to
// that cell, the children of nested groups land where each group's own coordinate space puts
// them, and a text frame's floating objects and bookmarks belong to the frame's own document.
#include "import/drawing/placement/story_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostdoc/format/host_records.h"
#include "hostdoc/objects/object_records.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/nested_document.h"
#include "support/package_import.h"
#include "support/png_builder.h"

namespace flt::test {
namespace {

constexpr int32_t PAGE_WIDTH = 12240;
constexpr int32_t PAGE_MARGIN = 1440;
// The text is 12,240 - 2 * 1,440 = 9,360 twips wide. The page size and margins repeat the numbers
// in SECTION below, so the two have to be changed together.
constexpr int32_t TEXT_WIDTH = PAGE_WIDTH - 2 * PAGE_MARGIN;

// These go in right behind the root element's name, which is why the string starts with a space. A
// prefix used in a test body has to be bound here or by DocumentXml, or the document is not
// well-formed for a namespace-aware parser.
constexpr std::string_view NAMESPACES =
    " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:o='urn:schemas-microsoft-com:office:office'"
    " xmlns:w10='urn:schemas-microsoft-com:office:word'"
    " xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'"
    " xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing'"
    " xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'"
    " xmlns:pic='http://schemas.openxmlformats.org/drawingml/2006/picture'"
    " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
    " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'"
    " xmlns:wpc='http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas'"
    " xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006'";

constexpr std::string_view SECTION =
    "<w:sectPr><w:pgSz w:w='12240' w:h='15840'/>"
    "<w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440'/></w:sectPr>";

// Wraps a body in a complete package with the fixed section at its end. Passing image bytes also
// adds the part, its content type and the relationship rIdPic, the id by which the bodies refer to
// the picture; without them a body that uses rIdPic has nothing to point at.
std::vector<uint8_t> Package(std::string_view body, std::string_view png = {}) {
    std::string document = DocumentXml(std::string(body) + std::string(SECTION));
    // The position just after the tag name, so that the inserted attributes come before those the
    // root element already has.
    const size_t root = document.find("<w:document") + std::string_view("<w:document").size();
    document.insert(root, NAMESPACES);
    CDocxBuilder builder = CDocxBuilder::WithDocument(document);
    if (!png.empty()) {
        builder.AddDefault("png", CT_PNG)
            .AddPart("word/media/image1.png", png)
            .AddRelationship("word/document.xml", "rIdPic", TransitionalRelationship("image"), "media/image1.png");
    }
    return builder.Build();
}

CGlobalBlock Import(const std::vector<uint8_t>& package, uint32_t options = 0) {
    FH_HOST_SETTINGS settings{};
    settings.options = options;
    ImportedPackage imported = ImportFromMemory(package, settings);
    // A fatal assertion can be used only in a function returning void, so a failed import is
    // reported here and execution goes on. Callers therefore check the handle before they read the
    // document.
    EXPECT_EQ(imported.code, 0) << "import";
    // The document is a member of a local object, and a plain return would copy it rather than
    // move it, so the move is spelled out.
    return std::move(imported.document);
}

// A record copied out of its block. It owns its payload, so it can be kept after the block's bytes
// are gone.
struct FLOATING {
    FH_LONG_OBJECT_HEADER header{};
    std::vector<uint8_t> payload;
};

std::vector<FLOATING> FloatingRecords(const CTextBlockView& block) {
    std::vector<FLOATING> records;
    CHostRecordWalk<HostObjectRecord> longs = block.LongObjects();
    // The walk reuses one record variable and ends when Next returns false. Header and payload are
    // copied in each round, before the next call fills the variable again, and the order in the
    // block is kept.
    for (HostObjectRecord record; longs.Next(record);) {
        FLOATING floating;
        std::memcpy(&floating.header, record.header.data(), sizeof(floating.header));
        floating.payload.assign(record.payload.begin(), record.payload.end());
        records.push_back(std::move(floating));
    }
    return records;
}

// The main story's first block, parsed; the view points into `bytes`.
CTextBlockView FirstBlock(const CGlobalBlock& document, std::vector<uint8_t>& bytes) {
    CHostDocument host;
    host.OpenHostDocument(document.Handle());
    // The host document is local to this function, so its bytes are copied to the caller's vector
    // before parsing. The caller must keep that vector alive and unchanged for as long as it uses
    // the view, which is why the tests declare the vector first.
    bytes.assign(host.Bytes().begin(), host.Bytes().end());
    CTextBlockView view;
    view.Parse(bytes, host.Header().firstTextBlock);
    return view;
}

// The floating records of the main story's first block of a package's import; none when the
// import fails, which Import reports.
std::vector<FLOATING> MainFloatingRecords(const std::vector<uint8_t>& package, uint32_t options = 0) {
    const CGlobalBlock document = Import(package, options);
    if (document.Handle() == nullptr) return {};
    std::vector<uint8_t> bytes;
    // The local bytes may end with this function, because the returned records hold copies and no
    // views into the block.
    return FloatingRecords(FirstBlock(document, bytes));
}

// A floating VML text box, 1,000 twips wide, without wrap distances or line.
std::string TextBox(std::string_view style, std::string_view attributes = {}, std::string_view wrap = {}) {
    // The caller's style text follows the fixed properties inside the same attribute, so it can
    // add a position but should not repeat the size. At 20 twips to the point, 50pt by 20pt makes
    // 1,000 by 400 twips. The distances are zeroed so that the written x is the box's own edge,
    // and the line is off because a line would enlarge the box.
    return "<w:r><w:pict><v:shape stroked='f' style='position:absolute;width:50pt;height:20pt;"
           "mso-wrap-distance-left:0;mso-wrap-distance-right:0;mso-wrap-distance-top:0;" +
           std::string(style) + "' " + std::string(attributes) +
           "><v:textbox><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent></v:textbox>" +
           std::string(wrap) + "</v:shape></w:pict></w:r>";
}

// One cell 4,000 twips wide, with inner margins 100 left, 200 right and 60 top.
std::string InCell(std::string_view content) {
    // The content comes before the word in the cell's first paragraph, so a box passed in is
    // anchored at the very start of the cell. The top margin is set on the cell itself and the
    // side margins on the table, and an empty paragraph follows the table.
    return "<w:tbl><w:tblPr><w:tblW w:w='4000' w:type='dxa'/><w:tblCellMar><w:left w:w='100' w:type='dxa'/>"
           "<w:right w:w='200' w:type='dxa'/></w:tblCellMar></w:tblPr><w:tblGrid><w:gridCol w:w='4000'/></w:tblGrid>"
           "<w:tr><w:tc><w:tcPr><w:tcW w:w='4000' w:type='dxa'/><w:tcMar><w:top w:w='60' w:type='dxa'/></w:tcMar>"
           "</w:tcPr><w:p>" +
           std::string(content) + "<w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";
}

// Measurements of the cell as it was written. The tests work out their expected positions from
// these and not from the input XML, so border widths chosen by the import do not have to be known
// in advance.
struct CELL_SEEN {
    int32_t width = 0;
    int32_t sides = 0;  // left and right borders and margins
    int32_t marginLeft = 0;
    int32_t marginRight = 0;
    int32_t marginTop = 0;
    int32_t textLeft = 0;  // where the cell's text begins
};

CELL_SEEN OnlyCell(const CTextBlockView& block) {
    CHostRecordWalk<HostTable> tables = block.Tables();
    HostTable table;
    EXPECT_TRUE(tables.Next(table));
    const FH_CELL cell = table.Cell(0, 0);
    // The cell holds its format number counted from one, while CellFormat is asked with an index
    // from zero.
    const FH_CELL_FORMAT format = block.CellFormat(cell.cellFormat - 1u);
    CELL_SEEN seen;
    seen.width = static_cast<int32_t>(cell.width);
    // The margins are stored in the order left, top, right; the border widths at 0 and 2 are
    // likewise the left and right sides.
    seen.marginLeft = format.margin[0];
    seen.marginTop = format.margin[1];
    seen.marginRight = format.margin[2];
    seen.sides = format.borderWidth[0] + format.borderWidth[2] + seen.marginLeft + seen.marginRight;
    // The text starts after the left border and the left margin, counted from the same origin as
    // the cell's own left edge.
    seen.textLeft = static_cast<int32_t>(cell.left) + format.borderWidth[0] + seen.marginLeft;
    return seen;
}

TEST(StoryPlacement, AnObjectLaidOutInACellKeepsToTheCell) {
    // Being constexpr, the width can be read by the lambdas below without a capture. A lambda with
    // a capture would not convert to the plain function pointer that the case table holds.
    constexpr int32_t width = 1000;
    const std::string right = "mso-position-horizontal:right;mso-position-horizontal-relative:margin";
    struct Case {
        const char* name = nullptr;
        std::string body;
        bool inCell = false;
        int32_t (*expected)(const CELL_SEEN& cell);
    };
    const Case cases[] = {
        {"outside tables: against the page's margins", "<w:p>" + TextBox(right) + "</w:p>", false,
         [](const CELL_SEEN&) { return TEXT_WIDTH - width; }},
        {"laid out in its cell: against the cell", InCell(TextBox(right, "o:allowincell='t'")), true,
         [](const CELL_SEEN& c) { return c.width - c.sides - width; }},
        {"in a table but not in its cell: the margins less the cell's text start", InCell(TextBox(right)), true,
         [](const CELL_SEEN& c) { return TEXT_WIDTH - width - c.textLeft; }},
        {"an offset past the cell's edge is held inside it",
         InCell(TextBox("margin-left:400pt", "o:allowincell='t'", "<w10:wrap type='square'/>")), true,
         [](const CELL_SEEN& c) { return c.width - width - c.marginLeft - (c.sides - c.marginLeft - c.marginRight); }},
    };
    // The first case gives 9,360 - 1,000 = 8,360. For a written cell 4,000 wide with margins of
    // 100 and 200 and no borders, the aligned box would be at 4,000 - 300 - 1,000 = 2,700. The
    // 400pt offset asks for 8,000, far outside that cell, and would be held at 4,000 - 1,000 - 100
    // = 2,900.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGlobalBlock document = Import(Package(c.body));
        ASSERT_NE(document.Handle(), nullptr);
        std::vector<uint8_t> bytes;
        const CTextBlockView block = FirstBlock(document, bytes);
        const std::vector<FLOATING> records = FloatingRecords(block);
        ASSERT_EQ(records.size(), 1u);
        // The unary plus passes the field's value to the macro, which otherwise takes its
        // arguments by reference and would bind to the field inside the header.
        EXPECT_EQ(+records[0].header.kind, OBJECT_TEXT_FRAME);
        // OnlyCell expects a table in the block and would report a failure without one, so the
        // case outside tables gets zeros, which its formula ignores.
        const CELL_SEEN cell = c.inCell ? OnlyCell(block) : CELL_SEEN{};
        EXPECT_EQ(+records[0].header.x, c.expected(cell));
    }
}

TEST(StoryPlacement, AtTheStartOfItsCellAPageOffsetCountsFromTheCellsTop) {
    // The offset of 30pt is 600 twips from the top of the page, and the same style is used for
    // both documents, so the cell alone makes the difference.
    const std::string style = "margin-top:30pt;mso-position-vertical-relative:page";
    const CGlobalBlock outside = Import(Package("<w:p>" + TextBox(style) + "</w:p>"));
    const CGlobalBlock inside = Import(Package(InCell(TextBox(style, "o:allowincell='t'"))));
    ASSERT_NE(outside.Handle(), nullptr);
    ASSERT_NE(inside.Handle(), nullptr);
    std::vector<uint8_t> outsideBytes;
    std::vector<uint8_t> insideBytes;
    const CTextBlockView outsideBlock = FirstBlock(outside, outsideBytes);
    const CTextBlockView insideBlock = FirstBlock(inside, insideBytes);
    const std::vector<FLOATING> free = FloatingRecords(outsideBlock);
    const std::vector<FLOATING> held = FloatingRecords(insideBlock);
    ASSERT_EQ(free.size(), 1u);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(+free[0].header.y, 0);  // stacked by the page offset instead
    // Inside the cell there is no stacking; the offset itself is written, less the top margin.
    // With the 60 twips asked for in InCell this is 600 - 60 = 540.
    EXPECT_EQ(+held[0].header.y, 600 - OnlyCell(insideBlock).marginTop);
}

// A group of 100 by 100 points over a space of 1,000 units; a nested group at (500, 0) maps
// its 500 units onto a space of 100. The boxes have no line, which would enlarge them.
constexpr std::string_view NESTED_GROUPS =
    "<w:p><w:r><w:pict><v:group style='position:absolute;margin-left:10pt;margin-top:5pt;width:100pt;height:100pt'"
    " coordsize='1000,1000'>"
    "<v:shape stroked='f' style='left:0;top:0;width:500;height:500;mso-wrap-distance-left:0;"
    "mso-wrap-distance-top:0'>"
    "<v:textbox><w:txbxContent><w:p><w:r><w:t>a</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
    "<v:shape stroked='f' style='left:500;top:500;width:500;height:500;mso-wrap-distance-left:0;"
    "mso-wrap-distance-top:0'>"
    "<v:textbox><w:txbxContent><w:p><w:r><w:t>b</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
    "<v:group style='left:500;top:0;width:500;height:500' coordsize='100,100'>"
    "<v:shape stroked='f' style='left:50;top:50;width:50;height:50;mso-wrap-distance-left:0;"
    "mso-wrap-distance-top:0'>"
    "<v:textbox><w:txbxContent><w:p><w:r><w:t>c</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
    "</v:group></v:group></w:pict></w:r><w:r><w:t>text</w:t></w:r></w:p>";

TEST(StoryPlacement, GroupChildrenLandWhereTheirOwnGroupPutsThem) {
    const std::vector<FLOATING> records = MainFloatingRecords(Package(NESTED_GROUPS));
    // The two groups get no records of their own; the three text boxes come out one by one, in
    // document order.
    ASSERT_EQ(records.size(), 3u);
    struct Expected {
        int32_t x, y, width, height;
    };
    // The group stands at (200, 100); a unit is two twips, and a unit of the nested group ten.
    const Expected expected[] = {{200, 100, 1000, 1000}, {1200, 1100, 1000, 1000}, {1700, 600, 500, 500}};
    // For the third box, the nested group adds 500 * 2 = 1,000 across and nothing down, and the
    // box adds 50 * 10 = 500 both ways: 200 + 1,000 + 500 = 1,700 and 100 + 0 + 500 = 600. Its
    // size is 50 * 10 = 500. The second box needs just the outer scale: 200 + 500 * 2 = 1,200.
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+records[i].header.x, expected[i].x);
        EXPECT_EQ(+records[i].header.y, expected[i].y);
        EXPECT_EQ(+records[i].header.width, expected[i].width);
        EXPECT_EQ(+records[i].header.height, expected[i].height);
    }
}

// A group of 126 by 99 points (2,520 by 1,980 twips) over 1,976 by 1,533 units, its origin at
// (3834, 5690), between the words of its line and covered by its background shape; a picture of
// 400 by 300 units and a text box of 1,130 by 1,115 units stand inside it.
std::string InlineGroup(std::string_view placement) {
    // The placement text supplies the group's style, and with it the reason why the group counts
    // as inline. The words on both sides of the group show where its content ends up in the line,
    // and the second paragraph gives the text something below that line. The coordinate origin is
    // not zero, so a child's place has to be taken relative to it.
    return "<w:p><w:r><w:t>ab</w:t></w:r><w:r><w:pict><v:group " + std::string(placement) +
           " coordorigin='3834,5690' coordsize='1976,1533'>"
           "<v:shape style='position:absolute;left:3834;top:5690;width:1976;height:1533'/>"
           "<v:shape style='position:absolute;left:3900;top:5700;width:400;height:300'>"
           "<v:imagedata r:id='rIdPic'/></v:shape>"
           "<v:shape stroked='f' style='position:absolute;left:4257;top:5969;width:1130;height:1115;"
           "mso-wrap-distance-left:0;mso-wrap-distance-right:0'>"
           "<v:textbox><w:txbxContent><w:p><w:r><w:t>in the box</w:t></w:r></w:p></w:txbxContent></v:textbox>"
           "</v:shape><w10:wrap type='none'/><w10:anchorlock/></v:group></w:pict></w:r><w:r><w:t>cd</w:t></w:r></w:p>"
           "<w:p><w:r><w:t>text</w:t></w:r></w:p>";
}

// The host keeps no group in a line of text: what the group holds stands where the group stood,
// in its order, each object a character of the line, rather than floating over the text below.
TEST(StoryPlacement, AnInlineGroupKeepsItsContentInItsLine) {
    const std::vector<uint8_t> png = EncodePng(PngSpec{}, {{0x10, 0x20}, {0x30, 0x40}});
    // The view borrows the encoded bytes, so the vector has to stay alive until the last case has
    // built its package.
    const std::string_view pngBytes(reinterpret_cast<const char*>(png.data()), png.size());
    struct Case {
        const char* name;
        std::string_view placement;
    };
    const Case cases[] = {
        {"a canvas by character and line",
         "editas='canvas' style='width:126pt;height:99pt;"
         "mso-position-horizontal-relative:char;mso-position-vertical-relative:line'"},
        {"a group placed static", "style='position:static;width:126pt;height:99pt'"},
    };
    // The children keep the size the group's coordinate size gives them; each edge is scaled on
    // its own, so a twip of rounding is allowed. Read unscaled, the box would be a fifth too small.
    constexpr double TWIPS_PER_UNIT_X = 2520.0 / 1976.0;
    constexpr double TWIPS_PER_UNIT_Y = 1980.0 / 1533.0;
    constexpr double ROUNDING = 1.0;
    struct Expected {
        uint32_t kind;
        int32_t width, height;  // units
    };
    // The expected objects are in the order of the group's children. Scaled, the picture is about
    // 510 by 387 twips and the box about 1,441 by 1,440. The background shape is missing from the
    // list because it yields no object.
    const Expected expected[] = {{OBJECT_PICTURE, 400, 300}, {OBJECT_TEXT_FRAME, 1130, 1115}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGlobalBlock document = Import(Package(InlineGroup(c.placement), pngBytes));
        ASSERT_NE(document.Handle(), nullptr);
        std::vector<uint8_t> bytes;
        const CTextBlockView block = FirstBlock(document, bytes);
        EXPECT_TRUE(FloatingRecords(block).empty());
        // Seven characters make up the whole first line: two letters, one placeholder character
        // for each of the two objects, two letters and the paragraph's end. A third placeholder
        // would push the last letters along and fail the comparison.
        EXPECT_EQ(block.Text().substr(0, 7), u"ab\u0001\u0001cd\n");
        CHostRecordWalk<HostObjectRecord> objects = block.ShortObjects();
        for (const Expected& object : expected) {
            SCOPED_TRACE(object.kind);
            HostObjectRecord record;
            // The walk must yield a record here before it is read, so a missing one ends the test
            // instead of comparing an empty header.
            ASSERT_TRUE(objects.Next(record));
            EXPECT_EQ(record.kind, object.kind);
            FH_SHORT_OBJECT_HEADER header{};
            std::memcpy(&header, record.header.data(), sizeof(header));
            EXPECT_NEAR(+header.width, object.width * TWIPS_PER_UNIT_X, ROUNDING);
            EXPECT_NEAR(+header.height, object.height * TWIPS_PER_UNIT_Y, ROUNDING);
            if (object.kind == OBJECT_TEXT_FRAME) {
                // The text frame's payload is a document of its own, so its text is read from
                // there and does not appear in the line.
                EXPECT_EQ(ReadNestedDocument(record.payload).Text(), u"in the box");
            }
        }
        HostObjectRecord surplus;
        // After the two expected records the walk has to be at its end, which proves that the
        // background shape left none behind.
        EXPECT_FALSE(objects.Next(surplus));
    }
}

TEST(StoryPlacement, GroupChildrenBoxIsMeasuredFromTheGroupsFrame) {
    imp::CFIShape group;
    group.state.group = true;
    group.frame = imp::SHAPE_RECT{100, 50, 2100, 1050};
    // The child space is half as large as the frame, so a scale applied while measuring would show
    // up in the result.
    group.childFrame = imp::SHAPE_RECT{0, 0, 1000, 500};
    group.placement.absolutePosition = {7, 9};
    auto child = std::make_shared<imp::CFIShape>();
    // The parent link is a plain pointer to the group on this stack frame, so the child must not
    // be used once the group is gone.
    child->parent = &group;
    child->frame = imp::SHAPE_RECT{200, 100, 700, 300};
    group.children.push_back(child);
    const imp::SHAPE_RECT box = imp::GroupChildrenBox(group);
    // The group's left and top are added to the child's frame as it stands: 100 + 200 = 300, 50 +
    // 100 = 150, 100 + 700 = 800 and 50 + 300 = 350. Neither the ratio to the child space nor the
    // group's absolute position of 7 and 9 enters the box.
    EXPECT_EQ(+box.left, 300);
    EXPECT_EQ(+box.top, 150);
    EXPECT_EQ(+box.right, 800);
    EXPECT_EQ(+box.bottom, 350);
    EXPECT_EQ(child->placement.absolutePosition[0], 0);  // measuring places nothing
    EXPECT_EQ(group.placement.absolutePosition[0], 7);
}

TEST(StoryPlacement, AFramesFloatingObjectsAndBookmarksBelongToItsOwnDocument) {
    const std::vector<uint8_t> png = EncodePng(PngSpec{}, {{0x10, 0x20}, {0x30, 0x40}});
    // The picture's offset and size are in EMU, 635 to the twip: 635,000 is 1,000 twips and
    // 457,200 is 720. All four wrap distances are 0, so the written x is the offset itself.
    const std::string picture =
        "<w:r><w:drawing><wp:anchor distT='0' distB='0' distL='0' distR='0' simplePos='0' relativeHeight='2'"
        " behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
        "<wp:positionH relativeFrom='column'><wp:posOffset>635000</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
        "<wp:extent cx='457200' cy='457200'/><wp:wrapSquare wrapText='bothSides'/><wp:docPr id='2' name='Pic'/>"
        "<a:graphic><a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/picture'><pic:pic>"
        "<pic:nvPicPr><pic:cNvPr id='2' name='Pic'/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
        "<a:blip r:embed='rIdPic'/></pic:blipFill><pic:spPr><a:xfrm><a:off x='0' y='0'/>"
        "<a:ext cx='457200' cy='457200'/></a:xfrm><a:prstGeom prst='rect'/></pic:spPr></pic:pic>"
        "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    const std::string box =
        "<w:p><w:r><w:pict><v:shape style='position:absolute;width:200pt;height:100pt'><v:textbox><w:txbxContent>"
        "<w:p><w:bookmarkStart w:id='1' w:name='inside'/><w:r><w:t>in the box</w:t></w:r><w:bookmarkEnd w:id='1'/>"
        "</w:p><w:p>" +
        picture +
        "<w:r><w:t>by the picture</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
        "<w:r><w:t>outside</w:t></w:r></w:p>";
    const std::vector<FLOATING> frames = MainFloatingRecords(
        Package(box, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())), QV_OPT_BOOKMARK_RANGES);
    // The main story has a single floating object, the frame; the picture inside must not turn up
    // beside it.
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(+frames[0].header.kind, OBJECT_TEXT_FRAME);

    const NestedDocument nested = ReadNestedDocument(frames[0].payload);
    // The frame's payload is parsed as a complete document, and its own block is searched for the
    // picture.
    const std::vector<FLOATING> inner = FloatingRecords(nested.block);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(+inner[0].header.kind, OBJECT_PICTURE);
    EXPECT_EQ(+inner[0].header.x, 1000);
    EXPECT_EQ(+inner[0].header.width, 720);
    // The anchor moved to the start of its paragraph, the second of the frame.
    EXPECT_EQ(+inner[0].header.anchor, 12);
    // The bookmark is counted in the data of the frame's document, while that document's text
    // block carries no bookmark section.
    EXPECT_EQ(+nested.data.bookmarkCount, 1);
    EXPECT_FALSE(nested.block.Has(SECTION_BOOKMARKS));
}

constexpr std::string_view SHAPE_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view GROUP_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
constexpr std::string_view CANVAS_URI = "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";

// A DrawingML drawing anchored 1,440 twips right of its column and 720 below its paragraph, 3,000 by 1,500
// twips; its distances from the text are 40 top, 80 bottom, 100 left and 200 right.
std::string AnchoredDrawing(std::string_view uri, std::string_view content, std::string_view wrap) {
    // At 635 EMU to the twip, 914,400 is 1,440, 457,200 is 720, and the extent of 1,905,000 by
    // 952,500 is 3,000 by 1,500. The distances 25,400, 50,800, 63,500 and 127,000 are 40, 80, 100
    // and 200. The wrap element goes between the extent and the drawing's properties, where the
    // schema expects it.
    return "<wp:anchor distT='25400' distB='50800' distL='63500' distR='127000' simplePos='0' relativeHeight='7'"
           " behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
           "<wp:positionH relativeFrom='column'><wp:posOffset>914400</wp:posOffset></wp:positionH>"
           "<wp:positionV relativeFrom='paragraph'><wp:posOffset>457200</wp:posOffset></wp:positionV>"
           "<wp:extent cx='1905000' cy='952500'/>" +
           std::string(wrap) + "<wp:docPr id='1' name='Drawing'/><a:graphic><a:graphicData uri='" + std::string(uri) +
           "'>" + std::string(content) + "</a:graphicData></a:graphic></wp:anchor>";
}

std::string InRun(std::string_view drawing) { return "<w:r><w:drawing>" + std::string(drawing) + "</w:drawing></w:r>"; }

// A red rectangle at (x, y) EMU of its parent's space; `extra` ends its shape properties.
std::string Rectangle(int id, std::string_view x, std::string_view y, std::string_view cx, std::string_view cy,
                      std::string_view extra = {}) {
    // The id also becomes part of the shape's name, which lets a test search a stored drawing for
    // a particular rectangle.
    return "<wps:wsp><wps:cNvPr id='" + std::to_string(id) + "' name='Shape " + std::to_string(id) +
           "'/><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x='" + std::string(x) + "' y='" + std::string(y) +
           "'/><a:ext cx='" + std::string(cx) + "' cy='" + std::string(cy) +
           "'/></a:xfrm><a:prstGeom prst='rect'/><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>" +
           std::string(extra) + "</wps:spPr><wps:bodyPr/></wps:wsp>";
}

constexpr std::string_view WRAP_SQUARE = "<wp:wrapSquare wrapText='bothSides'/>";

TEST(StoryPlacement, AFloatingCanvasIsWrittenAsOneDrawingInItsPlace) {
    const std::string canvas = "<wpc:wpc><wpc:bg/><wpc:whole/>" + Rectangle(2, "0", "0", "635000", "317500") +
                               Rectangle(3, "635000", "317500", "635000", "317500") + "</wpc:wpc>";
    const std::string drawing = AnchoredDrawing(CANVAS_URI, canvas, WRAP_SQUARE);
    // The same drawing again, now as the preferred branch of alternate content. The fallback holds
    // a small rectangle of its own, so reading both branches would give a second record.
    const std::string alternate = "<w:r><mc:AlternateContent><mc:Choice Requires='wpc'><w:drawing>" + drawing +
                                  "</w:drawing></mc:Choice><mc:Fallback><w:pict><v:rect style='position:absolute;"
                                  "width:10pt;height:10pt'/></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
    const std::pair<const char*, std::string> forms[] = {{"drawing", InRun(drawing)}, {"alternate content", alternate}};
    for (const auto& [name, run] : forms) {
        SCOPED_TRACE(name);
        const std::vector<FLOATING> records = MainFloatingRecords(
            Package("<w:p><w:r><w:t>before</w:t></w:r>" + run + "<w:r><w:t>after</w:t></w:r></w:p>"));
        // One record for the canvas with its two rectangles: a canvas is kept whole, unlike a
        // group of text boxes, which comes out as one record per box.
        ASSERT_EQ(records.size(), 1u);
        const FH_LONG_OBJECT_HEADER& header = records[0].header;
        EXPECT_EQ(+header.kind, OBJECT_DRAWING);
        // The relative height of 7 is not carried over; the objects are renumbered, and a lone one
        // in front gets 1.
        EXPECT_EQ(+header.zOrder, 1);
        EXPECT_EQ(+header.wrap, HOST_WRAP_AROUND);
        EXPECT_EQ(+header.x, 1440 - 100);  // less the left distance
        EXPECT_EQ(+header.y, 720 - 40);
        EXPECT_EQ(+header.width, 3000);
        EXPECT_EQ(+header.height, 1500);
        const std::string payload(records[0].payload.begin(), records[0].payload.end());
        // The prefix before the colon is left open, so the check holds whatever prefix the stored
        // XML uses for the canvas.
        EXPECT_NE(payload.find(":wpc>"), std::string::npos) << "the canvas's stored drawing";
        EXPECT_NE(payload.find("Shape 2"), std::string::npos) << "with its shapes";
        EXPECT_NE(payload.find("Shape 3"), std::string::npos);
    }
}

// Two rectangles of a 3,000 by 1,500 group, which their box fills: the first 1,000 by 500 at (1000, 0), the
// second 3,000 by 500 along the bottom.
std::string TwoRectangleGroup() {
    // The child space has the same origin and size as the group, so the children's numbers need no
    // scaling: 635,000 EMU is 1,000 twips and 317,500 is 500.
    return "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1905000' cy='952500'/>"
           "<a:chOff x='0' y='0'/><a:chExt cx='1905000' cy='952500'/></a:xfrm></wpg:grpSpPr>" +
           Rectangle(2, "635000", "0", "635000", "317500") + Rectangle(3, "0", "635000", "1905000", "317500") +
           "</wpg:wgp>";
}

// A picture of a floating group whose image resolves to nothing is left out, as anywhere else;
// the group's other children stay.
TEST(StoryPlacement, AFloatingGroupLeavesOutAPictureWithoutItsImage) {
    // The picture names a relationship that the package does not define, and the package is built
    // without image bytes, so the reference cannot be resolved.
    const std::string picture =
        "<pic:pic><pic:nvPicPr><pic:cNvPr id='4' name='Lost'/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
        "<a:blip r:embed='rIdNone'/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
        "<a:off x='0' y='0'/><a:ext cx='635000' cy='317500'/></a:xfrm><a:prstGeom prst='rect'/></pic:spPr></pic:pic>";
    const std::string group =
        "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='1905000' cy='952500'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='1905000' cy='952500'/></a:xfrm></wpg:grpSpPr>" +
        picture + Rectangle(3, "0", "635000", "1905000", "317500") + "</wpg:wgp>";
    const std::vector<FLOATING> records = MainFloatingRecords(
        Package("<w:p>" + InRun(AnchoredDrawing(GROUP_URI, group, WRAP_SQUARE)) + "<w:r><w:t>text</w:t></w:r></w:p>"));
    // The one record left is the rectangle. Neither the missing image nor its place in front of
    // the rectangle in the group makes the import drop the rest.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(+records[0].header.kind, OBJECT_DRAWING);
}

TEST(StoryPlacement, AWrappedFloatingGroupHandsItsWrapToItsFirstObject) {
    struct Case {
        const char* name;
        std::string_view wrap;
        uint16_t firstWrap;
        std::array<uint16_t, 4> firstDistances;  // left, top, right, bottom
    };
    // The first rectangle lies 1,000 from the box's left and right, 0 from its top and 1,000 from its bottom;
    // the group's distances come beyond those.
    constexpr std::array<uint16_t, 4> AROUND_THE_GROUP{100 + 1000, 40, 200 + 1000, 80 + 1000};
    const Case cases[] = {
        {"square", WRAP_SQUARE, HOST_WRAP_AROUND, AROUND_THE_GROUP},
        {"top and bottom", "<wp:wrapTopAndBottom/>", HOST_WRAP_TOP_BOTTOM, AROUND_THE_GROUP},
        {"none: the text runs through", "<wp:wrapNone/>", HOST_WRAP_NONE, {180, 0, 180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FLOATING> records =
            MainFloatingRecords(Package("<w:p>" + InRun(AnchoredDrawing(GROUP_URI, TwoRectangleGroup(), c.wrap)) +
                                        "<w:r><w:t>text</w:t></w:r></w:p>"));
        ASSERT_EQ(records.size(), 2u);
        const FH_LONG_OBJECT_HEADER& first = records[0].header;
        EXPECT_EQ(+first.wrap, c.firstWrap);
        for (size_t side = 0; side < 4; ++side) EXPECT_EQ(+first.wrapDistance[side], c.firstDistances[side]) << side;
        // With wrap the rectangle's own 1,000 cancels out: 1,440 + 1,000 - 1,100 = 1,340, the
        // group's left edge less its distance of 100. Without wrap it is 2,440 - 180 = 2,260.
        EXPECT_EQ(+first.x, 1440 + 1000 - c.firstDistances[0]);
        EXPECT_EQ(+first.y, 720 - c.firstDistances[1]);
        EXPECT_EQ(+first.width, 1000);
        // The first object already keeps the text away from the whole group, so the second is
        // written without wrap and with zero distances. A wrap of its own would make the text give
        // way twice.
        const FH_LONG_OBJECT_HEADER& second = records[1].header;
        EXPECT_EQ(+second.wrap, HOST_WRAP_NONE);
        const bool wrapped = c.firstWrap != HOST_WRAP_NONE;
        for (size_t side = 0; side < 4; ++side) {
            // Without a group wrap the second rectangle has the same distances as the first, 180
            // at the sides and 0 above and below, and its x moves left to 1,440 - 180 = 1,260.
            EXPECT_EQ(+second.wrapDistance[side], wrapped ? 0 : c.firstDistances[side]) << side;
        }
        EXPECT_EQ(+second.x, 1440 - second.wrapDistance[0]);
        EXPECT_EQ(+second.y, 720 + 1000 - second.wrapDistance[1]);
    }
}

// A floating text box of 3,000 by 1,500 twips at (1440, 720) with a line of `line` twips (or none), in
// either vocabulary.
TEST(StoryPlacement, AStrokedTextBoxGrowsByHalfItsLineOnEverySide) {
    // The shape's own extent of 1,828,800 by 914,400 EMU is 2,880 by 1,440 twips and differs from
    // the anchor's 3,000 by 1,500. The test expects the latter, so the anchor's extent decides the
    // size.
    const auto drawingBox = [](std::string_view line) {
        const std::string shape =
            "<wps:wsp><wps:cNvPr id='2' name='Box'/><wps:cNvSpPr txBox='1'/><wps:spPr><a:xfrm><a:off x='0' y='0'/>"
            "<a:ext cx='1828800' cy='914400'/></a:xfrm><a:prstGeom prst='rect'/>" +
            std::string(line) +
            "</wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p></w:txbxContent></wps:txbx>"
            "<wps:bodyPr/></wps:wsp>";
        return InRun(AnchoredDrawing(SHAPE_URI, shape, WRAP_SQUARE));
    };
    // The same geometry in points: 72 and 36 are 1,440 and 720 twips, and 150 by 75 is 3,000 by
    // 1,500. The wrap distances match those of the anchored drawing too, so one set of expected
    // numbers fits both forms.
    const auto vmlBox = [](std::string_view line) {
        return "<w:r><w:pict><v:shape " + std::string(line) +
               " style='position:absolute;margin-left:72pt;margin-top:36pt;width:150pt;height:75pt;"
               "mso-wrap-distance-left:5pt;mso-wrap-distance-top:2pt;mso-wrap-distance-right:10pt;"
               "mso-wrap-distance-bottom:4pt'><v:textbox><w:txbxContent><w:p><w:r><w:t>boxed</w:t></w:r></w:p>"
               "</w:txbxContent></v:textbox><w10:wrap type='square'/></v:shape></w:pict></w:r>";
    };
    struct Case {
        const char* name;
        std::string run;
        int32_t line;  // twips
    };
    const Case cases[] = {
        {"2 pt drawing line", drawingBox("<a:ln w='25400'><a:solidFill><a:srgbClr val='0000FF'/></a:solidFill></a:ln>"),
         40},
        {"drawing without line", drawingBox("<a:ln><a:noFill/></a:ln>"), 0},
        {"2 pt VML stroke", vmlBox("strokecolor='blue' strokeweight='2pt'"), 40},
        {"3 twip VML stroke", vmlBox("strokeweight='0.15pt'"), 3},
        {"VML without stroke", vmlBox("stroked='f' strokeweight='2pt'"), 0},
    };
    // The line widths are 25,400 / 635 = 40 twips for the drawing, 2 * 20 = 40 for the heavier
    // stroke and 0.15 * 20 = 3 for the thin one. In the last case the stroke is switched off, and
    // its weight must then not enlarge the box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<FLOATING> records = MainFloatingRecords(Package("<w:p>" + c.run + "</w:p>"));
        ASSERT_EQ(records.size(), 1u);
        const FH_LONG_OBJECT_HEADER& box = records[0].header;
        EXPECT_EQ(+box.kind, OBJECT_TEXT_FRAME);
        EXPECT_EQ(+box.width, 3000 + c.line);
        EXPECT_EQ(+box.height, 1500 + c.line);
        // The written x already has the distance taken off, so adding it back gives the box's
        // edge. A line of 40 moves the edge to 1,420 and widens the box to 3,040. A line of 3
        // moves it by 3 / 2 = 1 in whole twips, yet the width still grows by the full 3.
        EXPECT_EQ(+box.x + box.wrapDistance[0], 1440 - c.line / 2);
        EXPECT_EQ(+box.y + box.wrapDistance[1], 720 - c.line / 2);
    }
}

// Two rectangles at one paragraph of a page as tall as 32 bits allow: the first as far above the
// page as an offset reaches, the second at the page's foot. The second stays below the first.
TEST(StoryPlacement, ObjectsStackedAcrossTheWholeRangeKeepTheirOrder) {
    // The id serves as relative height too, so the shapes are stacked in the order of their ids.
    // Both shapes stand at the same place across the page and have no wrap; the vertical position
    // is the one thing a caller chooses.
    const auto placed = [](std::string_view position, int id) {
        return InRun(
            "<wp:anchor distT='0' distB='0' distL='0' distR='0' simplePos='0' relativeHeight='" + std::to_string(id) +
            "' behindDoc='0' locked='0' layoutInCell='1' allowOverlap='1'><wp:simplePos x='0' y='0'/>"
            "<wp:positionH relativeFrom='page'><wp:posOffset>914400</wp:posOffset></wp:positionH>"
            "<wp:positionV relativeFrom='page'>" +
            std::string(position) + "</wp:positionV><wp:extent cx='635000' cy='317500'/><wp:wrapNone/><wp:docPr id='" +
            std::to_string(id) + "' name='Shape'/><a:graphic><a:graphicData uri='" + std::string(SHAPE_URI) + "'>" +
            Rectangle(id, "0", "0", "635000", "317500") + "</a:graphicData></a:graphic></wp:anchor>");
    };
    // The section sits in the first paragraph's properties and gives the extreme height to that
    // paragraph's page. The offset is the lowest 32-bit number and comes to about -3,381,864
    // twips.
    const std::vector<FLOATING> records = MainFloatingRecords(
        Package("<w:p><w:pPr><w:sectPr><w:pgSz w:w='12240' w:h='4294967295'/></w:sectPr></w:pPr>" +
                placed("<wp:posOffset>-2147483648</wp:posOffset>", 2) + placed("<wp:align>bottom</wp:align>", 3) +
                "<w:r><w:t>text</w:t></w:r></w:p><w:p/>"));
    ASSERT_EQ(records.size(), 2u);
    // The test asks just for the order, not for exact values. A shift that wrapped round would
    // turn negative and lift the second shape above the first.
    EXPECT_GT(+records[1].header.y, +records[0].header.y);
}

// Text boxes placed against the page, each in the first paragraph of a page, in a story long enough to be
// cut into several blocks: each box stays in its paragraph, also in the blocks after the first.
TEST(StoryPlacement, ShapesOfEveryBlockAreAnchoredInTheirOwnParagraph) {
    // Four pages with six fillers of 1,200 characters give 28,800 characters of filler, meant to
    // be more than one block takes.
    constexpr int PAGES = 4;
    const std::string filler = "<w:p><w:r><w:t>" + std::string(1200, 'x') + "</w:t></w:r></w:p>";
    std::string body;
    for (int page = 0; page < PAGES; ++page) {
        // The break has a paragraph to itself in front of the later pages, so the paragraph after
        // it, which holds the box, is the first one on its page.
        if (page != 0) body.append("<w:p><w:r><w:br w:type='page'/></w:r></w:p>");
        body.append("<w:p><w:r><w:pict><v:shape style='position:absolute;margin-left:72pt;margin-top:")
            .append(std::to_string(100 + 20 * page))
            .append("pt;width:144pt;height:72pt;mso-position-vertical-relative:page'><v:textbox><w:txbxContent>")
            .append("<w:p><w:r><w:t>Box ")
            .append(std::to_string(page))
            .append("</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r><w:r><w:t>Page ")
            .append(std::to_string(page))
            .append("</w:t></w:r></w:p>");
        for (int i = 0; i < 6; ++i) body.append(filler);
    }
    const CGlobalBlock document = Import(Package(body));
    ASSERT_NE(document.Handle(), nullptr);
    CHostDocument host;
    host.OpenHostDocument(document.Handle());
    CTextBlockCursor blocks;
    // The strings of the blocks are not needed here, so loading them is skipped. The cursor gets
    // the bytes of the host document, which stays open until the loop is done.
    blocks.Start(host.Bytes(), host.Header().firstTextBlock, host.Header().textBlockCount, StringListLoad::skip);
    // With a single block the test would pass without touching what it is about, so it stops here
    // if the story was not cut.
    ASSERT_GT(host.Header().textBlockCount, 1u) << "the story must be cut";
    int boxes = 0;
    while (blocks.MoreBlocksFollow()) {
        // The cursor stands before the first block after Start, so it has to advance before
        // Current is read, for the first block as well.
        blocks.AdvanceTextBlock();
        const CTextBlockView& block = blocks.Current();
        for (const FLOATING& record : FloatingRecords(block)) {
            ASSERT_EQ(+record.header.kind, OBJECT_TEXT_FRAME);
            const std::u16string box = ReadNestedDocument(record.payload).Text();
            // The box names its page: Box 2 gives the digit 2 and so the expected text Page 2.
            // Just one character is taken, which is enough as long as there are no more than ten
            // pages.
            const std::u16string page = u"Page " + box.substr(box.find(u"Box ") + 4, 1);
            // The anchor is unsigned and counts from one within its block. An anchor of 0 would
            // wrap round in the subtraction below and make substr throw, so it ends the test
            // first.
            ASSERT_GE(record.header.anchor, 1u);
            EXPECT_EQ(block.Text().substr(record.header.anchor - 1u, page.size()), page) << "where box " << boxes;
            ++boxes;
        }
    }
    // Without this count, boxes lost at a cut between blocks would go unnoticed, because the loop
    // looks just at those it finds.
    EXPECT_EQ(boxes, PAGES);
}

// A page or column break that opens a paragraph stays before the paragraph's drawings, so that a
// box anchored after it stands on the page or in the column it begins.
TEST(StoryPlacement, ADrawingAfterAnOpeningBreakStaysAfterIt) {
    const struct {
        std::string_view type;
        // The hex escape ends at the T, which is no hex digit. A word starting with a letter from
        // A to F would be swallowed by the escape and change the character.
        std::u16string_view before;  // the break and the text the box is anchored at
    } cases[] = {{"page", u"\x0CTwo"}, {"column", u"\x0ETwo"}};
    for (const auto& c : cases) {
        const std::string body = "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:r><w:br w:type='" + std::string(c.type) +
                                 "'/></w:r><w:r><w:t>Two</w:t></w:r>" + TextBox("margin-left:72pt;margin-top:10pt") +
                                 "</w:p>";
        const CGlobalBlock document = Import(Package(body));
        ASSERT_NE(document.Handle(), nullptr);
        std::vector<uint8_t> bytes;
        const CTextBlockView block = FirstBlock(document, bytes);
        const std::vector<FLOATING> records = FloatingRecords(block);
        ASSERT_EQ(records.size(), 1u) << c.type;
        const uint32_t anchor = records[0].header.anchor;
        ASSERT_GE(anchor, 2u) << c.type;
        // The anchor points at the T and counts from one, so the break before it has index anchor
        // - 2. The first paragraph takes four characters with its end, the break has index 4 and
        // the T index 5, which makes the anchor 6 and the compared text start at 4.
        EXPECT_EQ(block.Text().substr(anchor - 2u, c.before.size()), c.before) << c.type;
    }
}

}  // namespace
}  // namespace flt::test
