// Content controls and custom XML on import: the text of every control, and for the controls the
// host keeps, one host field whose data are the level's kind name and the control's recorded
// properties, with its key on the control's runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "import/fields/field_test_support.h"
#include "qv_dox/filter.h"
#include "support/shown_text.h"

namespace flt::imp {
namespace {

using test::CDocxBuilder;
using test::CEntry;
using test::CFieldHarness;
using test::Document;

using flt::test::Para;
using flt::test::Shown;
using flt::test::Text;

// Both arguments are pasted in unescaped. `properties` is a whole w:sdtPr element or empty, and it
// goes before the content. The same wrapper serves around paragraphs and around runs, since only
// `content` decides the level.
std::string Sdt(std::string_view properties, std::string_view content) {
    return "<w:sdt>" + std::string(properties) + "<w:sdtContent>" + std::string(content) + "</w:sdtContent></w:sdt>";
}
std::string Tag(std::string_view value) { return "<w:sdtPr><w:tag w:val='" + std::string(value) + "'/></w:sdtPr>"; }
std::string Cell(std::string_view text) { return "<w:tc>" + Para(Text(text)) + "</w:tc>"; }
// `rows` holds whole w:tr elements, or a control around them, with two cells to match the two grid
// columns. An empty paragraph follows the table; the expected texts show only the cells, one slash
// for each cell's paragraph.
std::string Table(std::string_view rows) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='2000'/></w:tblGrid>" + std::string(rows) +
           "</w:tbl>" + Para("");
}
// The instruction is plain text, but `result` must already be run markup, so a whole control can
// be put between the separate and end marks. The five pieces must stay in this order to form one
// field.
std::string Complex(std::string_view instruction, std::string_view result) {
    return "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>" + std::string(instruction) +
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>" + std::string(result) +
           "<w:r><w:fldChar w:fldCharType='end'/></w:r>";
}

// The story's text, its keyed runs as [key:state:kind:text], and each entry's kind name and the
// start of its XML.
struct CResult {
    std::string text;
    std::string keyedRuns;
    // Each is the entry's type number, a colon and its data up to the first NUL, such as
    // "7:SDTRUN".
    std::vector<std::string> entries;
    // The whole data of each entry, NULs included, at the same index as in `entries`.
    std::vector<std::u16string> data;
};

// Runs the whole import on one body and gathers what the tests compare. The checks on the run use
// EXPECT, because ASSERT cannot return from a function that has a result; after a failed run the
// code still goes on to read the main block.
CResult Import(const std::string& body, uint32_t options) {
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), options);
    EXPECT_EQ(harness.Run(), 0);
    CResult result;
    const test::CBlock block = harness.MainBlock();
    result.text = Shown(block.Chars());
    result.keyedRuns = test::KeyedRuns(block, true);
    for (const CEntry& entry : harness.MainEntries()) {
        // Without a NUL, find gives npos and substr then takes the whole data, so a missing
        // terminator shows up as a longer entry in the comparison.
        const size_t nul = entry.data.find(u'\0');
        result.entries.push_back(std::to_string(entry.header.type) + ":" + Shown(entry.data.substr(0, nul)));
        result.data.push_back(entry.data);
    }
    return result;
}

// One row: a body, the import options and the three results expected of it. An empty `keyedRuns`
// with no `entries` means that the host gets no field.
struct CControlCase {
    const char* name;
    std::string body;
    uint32_t options;
    std::string text;
    std::string keyedRuns;
    std::vector<std::string> entries;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the row type.
// Without it a failure would print the row's raw bytes.
void PrintTo(const CControlCase& row, std::ostream* out) { *out << row.name; }

class ContentControlImport : public ::testing::TestWithParam<CControlCase> {};

// The three results are checked with EXPECT, so one failing row reports its text, its keys and its
// entries together.
TEST_P(ContentControlImport, KeepsTheTextAndGivesTheHostItsControls) {
    const CControlCase& row = GetParam();
    const CResult result = Import(row.body, row.options);
    EXPECT_EQ(result.text, row.text);
    EXPECT_EQ(result.keyedRuns, row.keyedRuns);
    EXPECT_EQ(result.entries, row.entries);
}

// In the expected text a slash ends a paragraph. "[1:0:7:b/c/]" reads as key 1, state 0, kind 7
// and the text b/c/: a block control keys its paragraph marks too, while a run control keys only
// its words, as in "[1:0:7:bc]". A locked control changes the state to 3. An inner control adds
// neither key nor entry to the outer one, and an empty control still gets a keyed run without
// text. Without the host option the text stays and there are no keys.
const CControlCase CONTROL_CASES[] = {
    {"BlockControlAroundTwoParagraphs",
     Para(Text("a")) + Sdt(Tag("t"), Para(Text("b")) + Para(Text("c"))) + Para(Text("d")),
     QV_OPT_HOST_FIELDS,
     "a/b/c/d/",
     "[1:0:7:b/c/]",
     {"7:SDTBLOCK"}},
    {"ControlsStayTextWithoutHostFields",
     Para(Text("a")) + Sdt(Tag("t"), Para(Text("b"))) + Para(Sdt(Tag("r"), Text("c"))),
     0,
     "a/b/c/",
     "",
     {}},
    {"RunControlKeysOnlyItsWords",
     Para(Text("a ") + Sdt(Tag("t"), Text("b") + Text("c")) + Text(" d")),
     QV_OPT_HOST_FIELDS,
     "a bc d/",
     "[1:0:7:bc]",
     {"7:SDTRUN"}},
    {"NestedControlIsPartOfTheOuterOne",
     Para(Sdt(Tag("outer"), Text("a") + Sdt(Tag("inner"), Text("b")) + Text("c")) + Text("d")),
     QV_OPT_HOST_FIELDS,
     "abcd/",
     "[1:0:7:abc]",
     {"7:SDTRUN"}},
    {"LockGoesOnTheKeyedRuns",
     Para(Sdt("<w:sdtPr><w:lock w:val='sdtContentLocked'/></w:sdtPr>", Text("x"))),
     QV_OPT_HOST_FIELDS,
     "x/",
     "[1:3:7:x]",
     {"7:SDTRUN"}},
    {"ControlWithoutPropertiesIsKept", Para(Sdt("", Text("x"))), QV_OPT_HOST_FIELDS, "x/", "[1:0:7:x]", {"7:SDTRUN"}},
    {"EmptyControlAfterTextKeysAnEmptyRun",
     Para(Text("a") + Sdt(Tag("t"), "")),
     QV_OPT_HOST_FIELDS,
     "a/",
     "[1:0:7:]",
     {"7:SDTRUN"}},
    {"RowControl",
     Table("<w:sdt>" + Tag("row") + "<w:sdtContent><w:tr>" + Cell("a") + Cell("b") +
           "</w:tr></w:sdtContent></w:sdt><w:tr>" + Cell("c") + Cell("d") + "</w:tr>"),
     QV_OPT_HOST_FIELDS,
     "a/b/c/d/",
     "[1:0:7:a/b/]",
     {"7:SDTROW"}},
    {"CellControl",
     Table("<w:tr>" + Cell("a") + "<w:sdt>" + Tag("cell") + "<w:sdtContent>" + Cell("b") +
           "</w:sdtContent></w:sdt></w:tr>"),
     QV_OPT_HOST_FIELDS,
     "a/b/",
     "[1:0:7:b/]",
     {"7:SDTCELL"}},
    {"CustomXmlAroundAParagraphYieldsTheParagraph",
     "<w:customXml w:element='x'><w:customXmlPr><w:attr w:name='n' w:val='v'/></w:customXmlPr>" + Para(Text("p")) +
         "</w:customXml>" + Para("<w:customXml w:element='y'>" + Text("q") + "</w:customXml>"),
     QV_OPT_HOST_FIELDS,
     "p/q/",
     "",
     {}},
    // The control inside a link is not kept; its end must leave the link's key alone.
    {"ControlInsideALinkLeavesTheLinkWhole",
     Para(Complex("HYPERLINK \"http://x.test/\"", Sdt(Tag("t"), Text("in")) + Text("out"))),
     QV_OPT_HOST_FIELDS | QV_OPT_HOST_HYPERLINKS,
     "inout/",
     "[1:1:1:inout]",
     {"1:http://x.test/"}},
};
// The row's name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, ContentControlImport, ::testing::ValuesIn(CONTROL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The data: the kind name, NUL, the control's start tag with the namespaces in force, its
// properties and no content, two NULs.
TEST(ContentControlData, HoldsTheRecordedPropertiesAndNoContent) {
    const CResult result = Import(Para(Sdt(Tag("t1"), Text("body text"))), QV_OPT_HOST_FIELDS);
    ASSERT_EQ(result.data.size(), 1U);
    const std::u16string& data = result.data[0];
    // The name with its NUL takes 7 units and the end takes 2, so the slices below need at least
    // 9; a shorter string would make substr throw or its length wrap round.
    ASSERT_GT(data.size(), 10U);
    // The length is given because a string built from the bare literal would stop before the NUL.
    EXPECT_EQ(data.substr(0, 7), std::u16string(u"SDTRUN\0", 7));
    EXPECT_EQ(data.substr(data.size() - 2), std::u16string(2, u'\0'));
    // Drops the 7 units in front and the 2 behind, 9 in all, which leaves only the XML.
    const std::u16string xml = data.substr(7, data.size() - 9);
    EXPECT_EQ(xml.find(u'\0'), std::u16string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(xml.rfind(u"<w:sdt", 0), 0U);
    EXPECT_NE(xml.find(u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""),
              std::u16string::npos);
    // The body wrote this attribute in single quotes; the recorded XML has double ones, so it is
    // not a plain copy of the source text.
    EXPECT_NE(xml.find(u"<w:tag w:val=\"t1\""), std::u16string::npos);
    EXPECT_EQ(xml.find(u"body text"), std::u16string::npos);
    EXPECT_EQ(xml.find(u"sdtContent"), std::u16string::npos);
}

// A page field inside a control of a header: the control ends before it, keeping the runs it has,
// and the page field gets its own key.
TEST(ContentControlHeader, PageFieldClosesTheControlEarly) {
    // The reference in the section properties and the part added below must share the id rIdH, or
    // the header would not be tied to the section.
    CDocxBuilder builder = CDocxBuilder::WithDocument(
        Document(Para(Text("body")) + "<w:sectPr><w:headerReference w:type='default' r:id='rIdH'/></w:sectPr>"));
    builder.AddDocumentPart(
        "header1.xml", flt::test::CT_HEADER, "header", "rIdH",
        test::WordPart("hdr", Para(Sdt(Tag("t"), Text("p") + Complex("PAGE", Text("1"))) + Text("q"))));
    CFieldHarness harness(builder, QV_OPT_HOST_FIELDS);
    ASSERT_EQ(harness.Run(), 0);
    const std::vector<test::CBlock> blocks = harness.HeaderFooterBlocks();
    ASSERT_FALSE(blocks.empty());
    const test::CBlock& header = blocks[0];
    std::string keyed;
    // Builds a shorter form than the body tests use, with only kind and text, so the result does
    // not depend on which key numbers are given out.
    for (const FH_RUN_FIXED& run : header.runs) {
        // Key 0 marks a run that belongs to no field, such as the q after the control.
        if (run.key == 0) continue;
        // Run starts count from 1 and string positions from 0, hence the subtraction.
        keyed +=
            "[" + std::to_string(run.keyKind) + ":" + Shown(header.Chars().substr(run.start - 1U, run.length)) + "]";
    }
    // The field's stored result, 1, must not appear in the header's text.
    EXPECT_EQ(Shown(header.Chars()), "pq");
    // The control (kind 7) keeps the p it had before the field began. The page field (kind 3) has
    // a keyed run that shows no text.
    EXPECT_EQ(keyed, "[7:p][3:]");
}

}  // namespace
}  // namespace flt::imp
