/*
 * Builds small WordprocessingML packages in memory, imports them through CFieldHarness and
 * compares what the host would receive: text, keyed runs, entries and bookmark ranges. The option
 * bits given to the harness decide whether a field or bookmark comes out as a host record or as
 * plain text, so many tests differ only in them. Single-block bodies go through Import and the
 * table of cases; tests that need several blocks, headers, formats or document data drive the
 * harness themselves. In each of them Run has to succeed before any result is read. The last test
 * needs no document and checks the table rules for ranges directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "field_test_support.h"
#include "import/bookmarks/bookmark_import.h"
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

// Complex fields written out: begin, instruction, separate, result, end.
std::string Field(std::string_view instruction, std::string_view result,
                  std::string_view begin = "<w:fldChar w:fldCharType='begin'/>") {
    // The instruction goes in as it is, so a caller must pass text that is already valid XML. The
    // result is a string of finished runs, not bare text: it may be empty or hold another Field,
    // which is how nested fields are built. A caller replaces begin to put w:ffData inside the
    // begin character, as the form field cases do.
    std::string xml = "<w:r>" + std::string(begin) + "</w:r><w:r><w:instrText xml:space='preserve'>";
    xml.append(instruction).append("</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>");
    xml.append(result).append("<w:r><w:fldChar w:fldCharType='end'/></w:r>");
    return xml;
}

// What the host receives: the text (a line feed shown as /), each keyed run as [key:kind:text]
// and the entries.
struct CResult {
    std::string text;
    std::string keyedRuns;
    std::vector<std::string> entries;  // kind:value:data
};

// Runs one import and flattens the main story into strings that compare and print easily. It reads
// a single block, so it suits bodies that fit in one; longer stories are read block by block in
// their own tests.
CResult Import(const CDocxBuilder& package, uint32_t options) {
    CFieldHarness harness(package, options);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function that
    // returns void. After a failure the reads below still go on.
    EXPECT_EQ(harness.Run(), 0);
    CResult result;
    const test::CBlock block = harness.MainBlock();
    result.text = Shown(block.Chars());
    result.keyedRuns = test::KeyedRuns(block, false);
    for (const CEntry& entry : harness.MainEntries()) {
        result.entries.push_back(std::to_string(entry.header.type) + ":" + std::to_string(entry.header.value) + ":" +
                                 Shown(entry.data));
    }
    return result;
}

// One row of the table: the XML inside the document body and the option bits go in, and the last
// three members are compared with the members of CResult that have the same names.
struct CFieldCase {
    const char* name;
    std::string body;
    uint32_t options;
    std::string text;
    std::string keyedRuns;
    std::vector<std::string> entries;
};
// gtest finds this by argument-dependent lookup and names the row in its messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const CFieldCase& row, std::ostream* out) { *out << row.name; }

class FieldImport : public ::testing::TestWithParam<CFieldCase> {};

TEST_P(FieldImport, GivesTheHostItsFields) {
    const CFieldCase& row = GetParam();
    const CResult result = Import(CDocxBuilder::WithDocument(Document(row.body)), row.options);
    // Three separate non-fatal checks, so one run shows whether text, runs and entries went wrong
    // together or alone.
    EXPECT_EQ(result.text, row.text);
    EXPECT_EQ(result.keyedRuns, row.keyedRuns);
    EXPECT_EQ(result.entries, row.entries);
}

// In the expected values each paragraph end shows as /, and keys count up from 1 in the order of
// the entries. UnknownNameIsARefHostField reads: key 1, kind 7, covering "m", with one entry of
// type 7 and value 0 whose data starts with the name REF, though the instruction held only
// MyBookmark. In FieldLeftOpenAtTheStoryEndKeepsItsText the second run is "b/", as a link without
// an end character reaches over the paragraph end too. Empty text in a run, as in [1:7:], means
// that the field holds a place without showing anything.
const CFieldCase FIELD_CASES[] = {
    {"ComplexFieldSpanningParagraphsKeepsItsResult",
     Para(Text("a") +
          "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>DATE</w:instrText></w:r>"
          "<w:r><w:fldChar w:fldCharType='separate'/></w:r>" +
          Text("x")) +
         Para(Text("y") + "<w:r><w:fldChar w:fldCharType='end'/></w:r>" + Text("b")),
     0,
     "ax/yb/",
     "",
     {}},
    {"FieldInTheInstructionIsHiddenOneInTheResultShown",
     Para("<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>REF </w:instrText></w:r>" +
          Field("DATE", Text("hidden")) + "<w:r><w:fldChar w:fldCharType='separate'/></w:r>" +
          Field("TIME", Text("t")) + Text("r") + "<w:r><w:fldChar w:fldCharType='end'/></w:r>"),
     0,
     "tr/",
     "",
     {}},
    {"SimpleFieldKeepsItsResult",
     Para("<w:fldSimple w:instr=' DATE \\@ x '>" + Text("d") + "</w:fldSimple>" + Text("e")),
     0,
     "de/",
     "",
     {}},
    {"PageInTheBodyHidesItsResult", Para(Text("p") + Field("PAGE \\* roman", Text("7")) + Text("q")), 0, "pq/", "", {}},
    {"NumPagesInTheBodyIsAHostField",
     Para(Field("NUMPAGES \\* Arabic", Text("9"))),
     QV_OPT_HOST_FIELDS,
     "9/",
     "[1:7:9]",
     {"7:0:NUMPAGES|\\* Arabic||"}},
    {"UnknownNameIsARefHostField",
     Para(Field("MyBookmark \\h", Text("m"))),
     QV_OPT_HOST_FIELDS,
     "m/",
     "[1:7:m]",
     {"7:0:REF|MyBookmark|\\h||"}},
    {"HyperlinkFieldWithAnchor",
     Para(Field(R"(HYPERLINK "http://x.test/" \l "s")", Text("go"))),
     QV_OPT_HOST_HYPERLINKS,
     "go/",
     "[1:1:go]",
     {"1:0:http://x.test/#s|"}},
    {"HyperlinkFieldToABookmark",
     Para(Field(R"(HYPERLINK \l "Intro")", Text("go"))),
     QV_OPT_HOST_HYPERLINKS,
     "go/",
     "[1:2:go]",
     {"2:0:Intro|"}},
    {"HyperlinkFieldWithoutTheOptionIsText",
     Para(Field("HYPERLINK \"http://x.test/\"", Text("go")) + Text("!")),
     0,
     "go!/",
     "",
     {}},
    // SET and ASK show nothing where they stand, whether or not the host keeps them as fields.
    {"SetAndAskHideTheirResult",
     Para(Text("a") + Field("SET x \"1\"", Text("s")) + Text("b") + Field("ASK q \"?\"", Text("k")) + Text("c")),
     0,
     "abc/",
     "",
     {}},
    {"SetAndAskHostFieldsHideTheirResult",
     Para(Text("a") + Field("SET x \"1\"", Text("s")) + Text("b") + Field("ASK q \"?\"", Text("k")) + Text("c")),
     QV_OPT_HOST_FIELDS,
     "abc/",
     "[1:7:][2:7:]",
     {"7:0:SET|x|\"1\"||", "7:0:ASK|q|\"?\"||"}},
    {"SymbolField", Para(Field("SYMBOL 183 \\f Symbol", "")), 0, "?/", "", {}},
    // A word processor writes the symbol again as the field's result: it is shown once. A SYMBOL
    // field that inserts nothing keeps its result.
    {"SymbolFieldWithItsResultShowsTheSymbolOnce",
     Para(Text("a") + Field("SYMBOL 183 \\f Symbol", Text("\u00B7")) + Field("SYMBOL x", Text("r")) + Text("b")),
     0,
     "a?rb/",
     "",
     {}},
    {"MalformedInstructionsKeepTheirText",
     Para(Text("a") + Field("\"", Text("b")) + Field("", Text("c")) + Field("\\", Text("d")) +
          "<w:r><w:fldChar w:fldCharType='end'/><w:fldChar w:fldCharType='separate'/></w:r>" + Text("e")),
     QV_OPT_HOST_FIELDS | QV_OPT_HOST_HYPERLINKS,
     "abcde/",
     "",
     {}},
    {"FieldLeftOpenAtTheStoryEndKeepsItsText",
     Para(Field("HYPERLINK \"http://x.test/\"", Text("a")) +
          "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>HYPERLINK \"http://y.test/\"</w:instrText>"
          "</w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>" +
          Text("b")),
     QV_OPT_HOST_HYPERLINKS,
     "ab/",
     "[1:1:a][2:1:b/]",
     {"1:0:http://x.test/|", "1:0:http://y.test/|"}},
    {"BookmarkAsMarker",
     Para(Text("a") + "<w:bookmarkStart w:id='1' w:name='qvbm_Intro'/>" + Text("b") + "<w:bookmarkEnd w:id='1'/>" +
          "<w:bookmarkStart w:id='2' w:name='_Toc12345'/><w:bookmarkEnd w:id='2'/>" +
          "<w:bookmarkStart w:id='3' w:name='Open'/>"),
     0,
     "ab/",
     "[1:4:]",
     {"4:0:Intro"}},
    {"TwoMarkersAtOnePlaceKeepTheFirst",
     Para(Text("a") + "<w:bookmarkStart w:id='1' w:name='One'/><w:bookmarkStart w:id='2' w:name='Two'/>" + Text("b") +
          "<w:bookmarkEnd w:id='1'/><w:bookmarkEnd w:id='2'/>"),
     0,
     "ab/",
     "[1:4:]",
     {"4:0:One"}},
    {"BookmarkAsRangeLeavesNoMarker",
     Para(Text("a") + "<w:bookmarkStart w:id='1' w:name='Range'/>" + Text("bc") + "<w:bookmarkEnd w:id='1'/>"),
     QV_OPT_BOOKMARK_RANGES,
     "abc/",
     "",
     {}},
    {"CheckBoxWithItsDataString",
     Para(Field("FORMCHECKBOX", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Box'/><w:enabled/><w:calcOnExit w:val='0'/>"
                "<w:checkBox><w:sizeAuto/><w:checked/></w:checkBox></w:ffData></w:fldChar>") +
          Text("z")),
     QV_OPT_HOST_FIELDS,
     "z/",
     "[1:7:]",
     {"7:0:FORMCHECKBOX|w:name w:val=\"Box\"|w:enabled w:val=\"true\"|w:calcOnExit w:val=\"false\"|"
      "w:checked w:val=\"true\"|w:sizeAuto w:val=\"true\"||"}},
    // The size is a measure in half-points, from a val of the WordprocessingML namespace alone.
    {"CheckBoxSizeInAMeasure",
     Para(Field("FORMCHECKBOX", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:checkBox>"
                "<w:size xmlns:w14='http://schemas.microsoft.com/office/word/2010/wordml' w14:val='30' w:val='12pt'/>"
                "</w:checkBox></w:ffData></w:fldChar>") +
          Text("z")),
     QV_OPT_HOST_FIELDS,
     "z/",
     "[1:7:]",
     {R"(7:0:FORMCHECKBOX|w:enabled w:val="true"|w:calcOnExit w:val="false"|w:size w:val="24"|)"
      R"(w:sizeAuto w:val="false"||)"}},
    {"TextInputWithItsDataString",
     Para(Field("FORMTEXT", Text("fill"),
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='T'/><w:helpText w:type='text' "
                "w:val='say \"a&amp;b\"'/><w:textInput><w:type w:val='number'/><w:default w:val='5'/>"
                "<w:maxLength w:val='3'/></w:textInput></w:ffData></w:fldChar>")),
     QV_OPT_HOST_FIELDS,
     "fill/",
     "[1:7:fill]",
     {"7:0:FORMTEXT|w:name w:val=\"T\"|w:enabled w:val=\"true\"|w:calcOnExit w:val=\"false\"|"
      "w:helpText w:val=\"say &quot;a&amp;b&quot;\"|w:default w:val=\"5\"|w:maxLength w:val=\"3\"|"
      "w:type w:val=\"number\"||"}},
    {"FormFieldTakesTheMarkerOfItsNameOnly",
     Para(Text("a") + "<w:bookmarkStart w:id='1' w:name='BOX'/><w:bookmarkEnd w:id='1'/>" +
          Field("FORMCHECKBOX", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Box'/></w:ffData></w:fldChar>") +
          Text("b") + "<w:bookmarkStart w:id='2' w:name='Other'/><w:bookmarkEnd w:id='2'/>" + Text("c")),
     QV_OPT_HOST_FIELDS,
     "abc/",
     "[1:7:][2:4:]",
     {R"(7:0:FORMCHECKBOX|w:name w:val="Box"|w:enabled w:val="true"|w:calcOnExit w:val="false"|)"
      R"(w:sizeAuto w:val="true"||)",
      "4:0:Other"}},
    {"DropDownWithoutResultAndASecondFieldWithoutData",
     Para(Field("FORMDROPDOWN", Text("b"),
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='D'/><w:ddList><w:default w:val='1'/>"
                "<w:listEntry w:val='a'/><w:listEntry w:val='b'/><w:listEntry w:val='c'/></w:ddList></w:ffData>"
                "</w:fldChar>") +
          Field("FORMDROPDOWN", Text("x"))),
     QV_OPT_HOST_FIELDS,
     "bx/",
     "[1:7:b][2:7:x]",
     {"7:0:FORMDROPDOWN|w:name w:val=\"D\"|w:enabled w:val=\"true\"|w:calcOnExit w:val=\"false\"|"
      "w:listEntry w:val=\"a\"|w:listEntry w:val=\"b\"|w:listEntry w:val=\"c\"|w:default w:val=\"1\"||",
      R"(7:0:FORMDROPDOWN|w:enabled w:val="true"|w:calcOnExit w:val="false"||)"}},
    // Form fields without result text side by side each keep their own place.
    {"FormFieldsSideBySideAreAllKept",
     Para(Text("a") +
          Field("FORMCHECKBOX", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='First'/><w:checkBox><w:checked/>"
                "</w:checkBox></w:ffData></w:fldChar>") +
          Field("FORMCHECKBOX", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Second'/><w:checkBox><w:sizeAuto "
                "w:val='0'/></w:checkBox></w:ffData></w:fldChar>") +
          Field("FORMDROPDOWN", "",
                "<w:fldChar w:fldCharType='begin'><w:ffData><w:name w:val='Third'/><w:ddList>"
                "<w:listEntry w:val='p'/><w:listEntry w:val='q'/></w:ddList></w:ffData></w:fldChar>") +
          Text("z")),
     QV_OPT_HOST_FIELDS,
     "az/",
     "[1:7:][2:7:][3:7:]",
     {R"(7:0:FORMCHECKBOX|w:name w:val="First"|w:enabled w:val="true"|w:calcOnExit w:val="false"|)"
      R"(w:checked w:val="true"|w:sizeAuto w:val="true"||)",
      R"(7:0:FORMCHECKBOX|w:name w:val="Second"|w:enabled w:val="true"|w:calcOnExit w:val="false"|)"
      R"(w:sizeAuto w:val="false"||)",
      R"(7:0:FORMDROPDOWN|w:name w:val="Third"|w:enabled w:val="true"|w:calcOnExit w:val="false"|)"
      R"(w:listEntry w:val="p"|w:listEntry w:val="q"||)"}},
};

// The row's name becomes the test's suffix, so it may hold only letters, digits and underscores
// and must be unique in the table; gtest refuses the suite otherwise.
INSTANTIATE_TEST_SUITE_P(Cases, FieldImport, ::testing::ValuesIn(FIELD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A w:hyperlink to an external target is a link with the option and plain text without it.
TEST(FieldImportHyperlink, ElementWithAndWithoutTheOption) {
    // Three links side by side: one with a relationship and an anchor, one whose relationship id
    // is not in the package, and one with an anchor alone.
    const std::string body = Para(Text("a") + "<w:hyperlink r:id='rIdLink' w:anchor='top'>" + Text("link") +
                                  "</w:hyperlink>" + "<w:hyperlink r:id='rIdMissing'>" + Text("b") + "</w:hyperlink>" +
                                  "<w:hyperlink w:anchor='Intro'>" + Text("c") + "</w:hyperlink>");
    // Only rIdLink is registered, which leaves rIdMissing without a target.
    const auto package = [&] {
        return CDocxBuilder::WithDocument(Document(body))
            .AddRelationship("/word/document.xml", "rIdLink", test::HYPERLINK_TYPE, "http://x.test/", "External");
    };
    const CResult with = Import(package(), QV_OPT_HOST_HYPERLINKS);
    EXPECT_EQ(with.text, "alinkbc/");
    EXPECT_EQ(with.keyedRuns, "[1:1:link][2:2:c]");
    EXPECT_EQ(with.entries, (std::vector<std::string>{"1:0:http://x.test/#top|", "2:0:Intro|"}));
    const CResult without = Import(package(), 0);
    EXPECT_EQ(without.text, "alinkbc/");
    EXPECT_EQ(without.keyedRuns, "");
    EXPECT_TRUE(without.entries.empty());
}

// A HYPERLINK host field is closed as a link is: one without result text leaves nothing behind,
// where another host field keeps its empty keyed run.
TEST(FieldImportHostFields, AnEmptyHyperlinkHostFieldLeavesNothing) {
    // Two fields with an empty result stand around one with text, so the surviving keys tell which
    // of them left something behind.
    const std::string body = Para(Text("a") + Field("HYPERLINK \"http://x.test/\"", "") + Text("b") +
                                  Field("HYPERLINK \"http://y.test/\"", Text("go")) + Field("DATE", ""));
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), 0);
    // The options are set on the body importer here because the test also has to give the list of
    // field names the host takes. This must come before Run.
    harness.Body().SetHostOptions(QV_OPT_HOST_FIELDS, std::vector<std::u16string>{u"HYPERLINK", u"DATE"});
    ASSERT_EQ(harness.Run(), 0);
    const test::CBlock block = harness.MainBlock();
    EXPECT_EQ(Shown(block.Chars()), "abgo/");
    // The first HYPERLINK has vanished along with its key: the second one holds key 1, and the
    // empty DATE keeps key 2 with no text. Both are kind 7, host fields, and not kind 1, since
    // HYPERLINK was asked for by name.
    EXPECT_EQ(test::KeyedRuns(block, false), "[1:7:go][2:7:]");
    std::vector<std::string> entries;
    for (const CEntry& entry : harness.MainEntries()) entries.push_back(Shown(entry.data));
    EXPECT_EQ(entries, (std::vector<std::string>{"HYPERLINK|\"http://y.test/\"||", "DATE||"}));
}

// Ranges go to the document data, ordered by start with containers first; a crossing range goes.
TEST(FieldImportBookmarks, RangesReachTheDocumentData) {
    // Positions count characters from the start of the story. A covers "4567", so 4 to 8. B would
    // be 6 to 10: it starts inside A and ends outside it, and is dropped. C covers "abc", 10 to
    // 13, and D covers "ab", 10 to 12. C and D start together, so the longer one comes first. The
    // name qvbm_3_D reaches the document data as D.
    const std::string body = Para(Text("0123") + "<w:bookmarkStart w:id='1' w:name='A'/>" + Text("45") +
                                  "<w:bookmarkStart w:id='2' w:name='B'/>" + Text("67") + "<w:bookmarkEnd w:id='1'/>" +
                                  Text("89") + "<w:bookmarkEnd w:id='2'/>" + "<w:bookmarkStart w:id='3' w:name='C'/>" +
                                  "<w:bookmarkStart w:id='4' w:name='qvbm_3_D'/>" + Text("ab") +
                                  "<w:bookmarkEnd w:id='4'/>" + Text("c") + "<w:bookmarkEnd w:id='3'/>");
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    const CDocData& document = harness.Document();
    std::vector<std::string> ranges;
    // A bookmark holds its name as an index into the document's strings, and last is the position
    // behind its final character, so last minus first is the length.
    for (const FH_BOOKMARK& bookmark : document.Bookmarks()) {
        const uint16_t name = bookmark.name;
        ranges.push_back(Shown(document.Strings().At(name)) + ":" + std::to_string(test::Copy(bookmark.first)) + "-" +
                         std::to_string(test::Copy(bookmark.last)));
    }
    EXPECT_EQ(ranges, (std::vector<std::string>{"A:4-8", "C:10-13", "D:10-12"}));
    // With ranges asked for, the same bookmarks must not leave markers in the text as well.
    EXPECT_TRUE(harness.MainEntries().empty());
}

// Ranges that only touch, one ending where the next starts, both reach the document data; so do
// ranges nested at either end of their container.
TEST(FieldImportBookmarks, TouchingRangesAreBothKept) {
    // The outer bookmarks stand between the paragraphs, so each of them takes in the mark at the
    // paragraph's end: "ab" and its mark are 0 to 3, "cde" and its mark 3 to 7. Inside the last
    // paragraph Head is 7 to 9 and Tail 9 to 10, while Outer runs on to 11 over the mark.
    const std::string body =
        "<w:bookmarkStart w:id='1' w:name='Clause1'/>" + Para(Text("ab")) + "<w:bookmarkEnd w:id='1'/>" +
        "<w:bookmarkStart w:id='2' w:name='Clause2'/>" + Para(Text("cde")) + "<w:bookmarkEnd w:id='2'/>" +
        "<w:bookmarkStart w:id='5' w:name='Outer'/>" +
        Para("<w:bookmarkStart w:id='3' w:name='Head'/>" + Text("fg") + "<w:bookmarkEnd w:id='3'/>" +
             "<w:bookmarkStart w:id='4' w:name='Tail'/>" + Text("h") + "<w:bookmarkEnd w:id='4'/>") +
        "<w:bookmarkEnd w:id='5'/>";
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    const CDocData& document = harness.Document();
    std::vector<std::string> ranges;
    for (const FH_BOOKMARK& bookmark : document.Bookmarks()) {
        const uint16_t name = bookmark.name;
        ranges.push_back(Shown(document.Strings().At(name)) + ":" + std::to_string(test::Copy(bookmark.first)) + "-" +
                         std::to_string(test::Copy(bookmark.last)));
    }
    // Equal positions do not count as crossing: Clause1 ends at 3 where Clause2 starts, and Head
    // shares its start with Outer. Outer is listed before Head because it contains it.
    EXPECT_EQ(ranges, (std::vector<std::string>{"Clause1:0-3", "Clause2:3-7", "Outer:7-11", "Head:7-9", "Tail:9-10"}));
}

// A paragraph too long for a block is cut and its first piece ends with an added mark: a range
// behind the cut moves with its words, one before it stays, and so do ranges that end or start
// right at the cut (after 60,000 characters).
TEST(FieldImportBookmarks, RangesBehindAnAddedMarkKeepTheirWords) {
    // The filler is sized so that "end" finishes exactly at the cut: 4 + 59,993 + 3 = 60,000.
    // "start" begins at 60,000 in the source and at 60,001 once the mark is added; "word" moves
    // from 70,005 to 70,006 in the same way. "end" keeps 59,997 to 60,000 and must not take in the
    // new mark.
    const std::string body =
        Para("<w:bookmarkStart w:id='1' w:name='Head'/>" + Text("head") + "<w:bookmarkEnd w:id='1'/>" +
             Text(std::string(60000 - 4 - 3, 'x')) + "<w:bookmarkStart w:id='3' w:name='Before'/>" + Text("end") +
             "<w:bookmarkEnd w:id='3'/><w:bookmarkStart w:id='4' w:name='After'/>" + Text("start") +
             "<w:bookmarkEnd w:id='4'/>" + Text(std::string(10000, 'x')) +
             "<w:bookmarkStart w:id='2' w:name='Word'/>" + Text("word") + "<w:bookmarkEnd w:id='2'/>" + Text("tail"));
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    // Without a second block there was no cut, and the checks below would pass without testing
    // anything.
    ASSERT_GT(harness.MainBlockCount(), 1u);
    std::u16string text;
    // Bookmark positions count through the whole story and not within a block, so the blocks are
    // joined in order before the positions are used as indexes.
    for (size_t i = 0; i < harness.MainBlockCount(); ++i) text += harness.MainBlock(i).Chars();
    std::vector<std::string> covered;
    for (const FH_BOOKMARK& bookmark : harness.Document().Bookmarks()) {
        const uint32_t first = bookmark.first;
        const uint32_t last = bookmark.last;
        // These two checks protect the substr below: a last before first would wrap to a huge
        // length, and a first beyond the text would throw.
        ASSERT_LE(first, last);
        ASSERT_LE(last, text.size());
        covered.push_back(Shown(std::u16string_view(text).substr(first, last - first)));
    }
    EXPECT_EQ(covered, (std::vector<std::string>{"head", "end", "start", "word"}));
}

// While a TOC field is open, a stop beyond the text's right edge is pulled back to it; before the
// field and after it the stop stays where it was.
TEST(FieldImportToc, PullsTabStopsInWhileTheFieldIsOpen) {
    // The same stop at 12000 is used in all three paragraphs, so that only the state of the field
    // can make them differ.
    const std::string stop = "<w:pPr><w:tabs><w:tab w:val='right' w:pos='12000'/></w:tabs></w:pPr>";
    const std::string page =
        "<w:sectPr><w:pgSz w:w='12240' w:h='15840'/><w:pgMar w:top='1440' w:right='1440' "
        "w:bottom='1440' w:left='1440' w:header='720' w:footer='720' w:gutter='0'/></w:sectPr>";
    // The first paragraph counts as standing before the field although it holds the begin
    // character, because its w:pPr comes ahead of it. The second has its properties read while the
    // field is open and closes it only after its text. The third follows the end.
    const std::string body =
        Para(stop +
             "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText> TOC \\o </w:instrText></w:r>"
             "<w:r><w:fldChar w:fldCharType='separate'/></w:r>" +
             Text("one")) +
        Para(stop + Text("two") + "<w:r><w:fldChar w:fldCharType='end'/></w:r>") + Para(stop + Text("after")) + page;
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), 0);
    ASSERT_EQ(harness.Run(), 0);
    const test::CBlock block = harness.MainBlock();
    // This has to be fatal: the lambda indexes the paragraphs without a check of its own.
    ASSERT_GE(block.paragraphs.size(), 3U);
    const auto firstStop = [&](size_t paragraph) {
        const FH_TAB_STOP stop = block.ParaFormatOf(block.paragraphs[paragraph]).tabs[0];
        return std::to_string(stop.kind) + "@" + std::to_string(test::Copy(stop.position));
    };
    // The page width less both margins, 12240 - 2880 = 9360 twips. The stop at 12000 lies beyond
    // that and is expected at 9359, one twip inside the edge.
    constexpr int32_t TEXT_WIDTH = 12240 - 2 * 1440;
    EXPECT_EQ(firstStop(0), std::to_string(TAB_RIGHT) + "@12000");
    EXPECT_EQ(firstStop(1), std::to_string(TAB_RIGHT) + "@" + std::to_string(TEXT_WIDTH - 1));
    EXPECT_EQ(firstStop(2), std::to_string(TAB_RIGHT) + "@12000");
}

// A story that has issued every 16-bit key makes no more fields: the link after them keeps its
// text, and no run shares a key in use.
TEST(FieldImportKeys, AStoryOutOfKeysKeepsFurtherFieldsAsText) {
    // A key has 16 bits and 0 marks a run without one, which leaves the values 1 to 65535.
    constexpr size_t EVERY_KEY = 65535;
    std::string marks;
    marks.reserve(EVERY_KEY * 64);
    // Each bookmark takes one key. The "x" behind it sets the next bookmark at a place of its own,
    // since of two markers at one place only the first is kept.
    for (size_t i = 0; i < EVERY_KEY; ++i) {
        const std::string id = std::to_string(i);
        marks.append("<w:bookmarkStart w:id='").append(id).append("' w:name='m").append(id);
        marks.append("'/><w:r><w:t>x</w:t></w:r>");
    }
    // The link points to m1, a bookmark that exists, so a missing target cannot be the reason why
    // it stays text.
    const std::string body = Para(marks) + Para("<w:hyperlink w:anchor='m1'>" + Text("link") + "</w:hyperlink>");
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), QV_OPT_HOST_HYPERLINKS);
    ASSERT_EQ(harness.Run(), 0);
    size_t links = 0;
    std::u16string text;
    // The 65,535 characters of the first paragraph are more than a block takes, so runs and text
    // have to be gathered over all the blocks to reach the link at the end.
    for (size_t block = 0; block < harness.MainBlockCount(); ++block) {
        const test::CBlock read = harness.MainBlock(block);
        text += read.Chars();
        // Kind 2 is a link to a bookmark, as in the HyperlinkFieldToABookmark case. Bookmark
        // markers have kind 4 and are not counted.
        for (const FH_RUN_FIXED& run : read.runs) links += run.keyKind == 2 ? 1 : 0;
    }
    EXPECT_EQ(links, 0U);
    // The line feed in front shows that "link" fills its paragraph alone. The message prints just
    // the last ten characters, as the whole text would flood the output.
    EXPECT_TRUE(text.ends_with(u"\nlink\n")) << Shown(text.substr(text.size() - 10));
}

// A SYMBOL field's private-area code stands for its low byte, set in the face and size it names.
TEST(FieldImportSymbol, InsertsTheCharacterInItsFaceAndSize) {
    // 0xF0B7 lies in Unicode's private use area; its low byte is 0xB7, which is 183, the same code
    // the SymbolField case writes in decimal.
    const std::string body = Para(Text("a") + Field(R"(SYMBOL 0xF0B7 \f "Symbol" \s 10.5)", "") + Text("b"));
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), 0);
    ASSERT_EQ(harness.Run(), 0);
    const test::CBlock block = harness.MainBlock();
    // The characters are compared directly here, because the Shown form used in the table gives
    // this symbol only as a question mark.
    EXPECT_EQ(block.Chars(), u"a\u00B7b\n");
    // 10.5 points at 20 twips each are 210, and the height is stored as a negative number.
    constexpr int16_t TEN_AND_A_HALF_POINTS = -210;  // minus twips
    // Without this flag the loop would pass quietly if no run matched.
    bool found = false;
    for (const FH_RUN_FIXED& run : block.runs) {
        if (run.start != 2 || run.length != 1) continue;
        found = true;
        EXPECT_EQ(test::Copy(block.CharFormatOf(run).height), TEN_AND_A_HALF_POINTS);
    }
    EXPECT_TRUE(found);
}

// A link left open at the main story's end is closed there: the header read next keeps its own
// page field and takes no part in the link.
TEST(FieldImportStoryEnd, AnOpenLinkEndsWithItsStory) {
    // The field has a begin and a separate character but no end, and the section then refers to a
    // header, which is imported after the main story.
    const std::string body =
        Para(
            "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>HYPERLINK \"http://x.test/\"</w:instrText>"
            "</w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>" +
            Text("open")) +
        "<w:sectPr><w:headerReference w:type='default' r:id='rIdHeader'/><w:pgSz w:w='12240' w:h='15840'/></w:sectPr>";
    const std::string header = test::WordPart("hdr", Para(Text("Page ") + Field("PAGE", Text("1"))));
    CDocxBuilder package = CDocxBuilder::WithDocument(Document(body));
    package.AddDocumentPart("header1.xml", flt::test::CT_HEADER, "header", "rIdHeader", header);
    // The link option is needed: without it the open field would be plain text and there would be
    // no link to carry over into the header.
    CFieldHarness harness(package, QV_OPT_HOST_HYPERLINKS);
    ASSERT_EQ(harness.Run(), 0);
    const std::vector<test::CBlock> headers = harness.HeaderFooterBlocks();
    ASSERT_FALSE(headers.empty());
    std::string kinds;
    for (const FH_RUN_FIXED& run : headers.front().runs) {
        if (run.key != 0) kinds += std::to_string(run.keyKind);
    }
    // One keyed run of kind 3, the page number, is all the header may hold. A 1 in this string
    // would mean that the link from the body had reached it.
    EXPECT_EQ(kinds, "3");
    // The "1" that the source stores as the field's result is not part of the text; the keyed run
    // stands in its place.
    EXPECT_EQ(Shown(headers.front().Chars()), "Page ");
}

// A bookmark over table columns is a marker when the host takes markers only, and nothing at all
// when it keeps ranges; the text range beside it is kept.
TEST(FieldImportBookmarks, ColumnRangesGiveNoRange) {
    // Both bookmarks start behind the "a" and end together, so they differ only in the column
    // attributes of the first.
    const std::string body = Para(Text("a") + "<w:bookmarkStart w:id='1' w:name='Cols' w:colFirst='0' w:colLast='1'/>" +
                                  "<w:bookmarkStart w:id='2' w:name='Words'/>" + Text("bc") +
                                  "<w:bookmarkEnd w:id='1'/><w:bookmarkEnd w:id='2'/>" + Text("d"));
    const CResult markers = Import(CDocxBuilder::WithDocument(Document(body)), 0);
    // As markers the two compete for one place and the first in the document wins, so Words is
    // missing here.
    EXPECT_EQ(markers.entries, std::vector<std::string>{"4:0:Cols"});
    CFieldHarness ranges(CDocxBuilder::WithDocument(Document(body)), QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(ranges.Run(), 0);
    std::vector<std::string> names;
    for (const FH_BOOKMARK& bookmark : ranges.Document().Bookmarks()) {
        names.push_back(Shown(ranges.Document().Strings().At(bookmark.name)));
    }
    // As ranges the outcome is reversed: Cols is dropped, and since the entries are empty as well
    // it does not fall back to a marker.
    EXPECT_EQ(names, std::vector<std::string>{"Words"});
    EXPECT_TRUE(ranges.MainEntries().empty());
}

// A page number that opens a framed header paragraph stands where the frame is aligned; a frame
// aligned left, or a page number after text, leaves the paragraph's own alignment.
TEST(FieldImportPageField, AFramedPageNumberTakesTheFramesAlignment) {
    struct Case {
        const char* xAlign;
        std::string before;
        uint16_t alignment;
    };
    // Each header paragraph is justified by its own w:jc, so PARA_ALIGN_JUSTIFY means that the
    // frame had no effect. "inside" counts as left and "outside" as right. The last row repeats
    // "right" with text in front of the page number, which is enough to keep the paragraph's own
    // alignment.
    const Case cases[] = {
        {"center", "", PARA_ALIGN_CENTER}, {"inside", "", PARA_ALIGN_LEFT},
        {"outside", "", PARA_ALIGN_RIGHT}, {"right", "", PARA_ALIGN_RIGHT},
        {"left", "", PARA_ALIGN_JUSTIFY},  {"right", Text("Page "), PARA_ALIGN_JUSTIFY},
    };
    for (const Case& c : cases) {
        const std::string properties =
            std::string("<w:pPr><w:framePr w:wrap='around' w:xAlign='") + c.xAlign + "'/><w:jc w:val='both'/></w:pPr>";
        // The text to put before the field is already a finished run and is empty in all rows but
        // the last.
        const std::string header = test::WordPart("hdr", Para(properties + c.before + Field("PAGE", Text("1"))));
        const std::string body = Para(Text("x")) +
                                 "<w:sectPr><w:headerReference w:type='default' r:id='rIdHeader'/>"
                                 "<w:pgSz w:w='12240' w:h='15840'/></w:sectPr>";
        CDocxBuilder package = CDocxBuilder::WithDocument(Document(body));
        package.AddDocumentPart("header1.xml", flt::test::CT_HEADER, "header", "rIdHeader", header);
        CFieldHarness harness(package, 0);
        ASSERT_EQ(harness.Run(), 0);
        const std::vector<test::CBlock> headers = harness.HeaderFooterBlocks();
        ASSERT_FALSE(headers.empty());
        ASSERT_FALSE(headers.front().paragraphs.empty());
        const uint16_t flags = headers.front().ParaFormatOf(headers.front().paragraphs.front()).flags;
        // The flags are cut down to the alignment and the kashida bit, so that other paragraph
        // flags cannot upset the comparison.
        EXPECT_EQ(flags & (PARA_ALIGN_MASK | PARA_JUSTIFY_KASHIDA), c.alignment) << c.xAlign << " " << c.before;
    }
}

// A header's page number takes the section's number format; a PAGE field starts at the section's
// first page number, a w:pgNum always at 1.
TEST(FieldImportPageField, PageFieldAndPgNumCarryTheSectionsFormat) {
    // The style goes into the upper 16 bits of an entry's value and the first page number into the
    // lower 16. PAGE therefore expects 7 * 65536 + 3 = 458755 and pgNum 458753.
    constexpr uint32_t LOWER_ROMAN_STYLE = 7;
    struct Case {
        const char* name;
        std::string content;
        uint32_t value;
    };
    const Case cases[] = {
        {"PAGE", Field("PAGE", Text("iii")), LOWER_ROMAN_STYLE << 16 | 3},
        {"pgNum", "<w:r><w:pgNum/></w:r>", LOWER_ROMAN_STYLE << 16 | 1},
    };
    for (const Case& c : cases) {
        // The number format and the start value 3 belong to the body's section, not to the header,
        // so the importer has to bring them to the fields in the header part.
        const std::string body = Para(Text("x")) +
                                 "<w:sectPr><w:headerReference w:type='default' r:id='rIdHeader'/>"
                                 "<w:pgSz w:w='12240' w:h='15840'/><w:pgNumType w:fmt='lowerRoman' w:start='3'/>"
                                 "</w:sectPr>";
        CDocxBuilder package = CDocxBuilder::WithDocument(Document(body));
        package.AddDocumentPart("header1.xml", flt::test::CT_HEADER, "header", "rIdHeader",
                                test::WordPart("hdr", Para(Text("Page ") + c.content)));
        CFieldHarness harness(package, 0);
        ASSERT_EQ(harness.Run(), 0) << c.name;
        const std::vector<test::CBlock> headers = harness.HeaderFooterBlocks();
        ASSERT_FALSE(headers.empty()) << c.name;
        EXPECT_EQ(Shown(headers.front().Chars()), "Page ") << c.name;
        // The entries are read from the first header's bytes together with its first block; the
        // two must belong to the same header.
        const std::vector<CEntry> entries = ReadEntries(harness.HeaderBytes(0), headers.front());
        // Fatal, because the checks below read the front entry.
        ASSERT_EQ(entries.size(), 1U) << c.name;
        // Both forms give the same kind of entry and differ only in the value, so a w:pgNum is a
        // page number to the host just as a PAGE field is.
        EXPECT_EQ(entries.front().header.type, static_cast<uint8_t>(HostFieldKind::pageNumber)) << c.name;
        EXPECT_EQ(test::Copy(entries.front().header.value), c.value) << c.name;
    }
}

// A bookmark that opens a header paragraph does not keep its page number out, with markers or
// with ranges; nor does another field without result text right before it: the page number
// and page count side by side, or a host field and the page number, both keep their place.
TEST(FieldImportPageField, APageNumberBehindABookmarkStands) {
    struct Case {
        const char* label;
        std::string content;
        uint32_t options;
        std::string kinds;  // the kinds of the keyed runs, in order
    };
    // The bookmark encloses the page number alone. As the field's result is not shown, there is no
    // text between start and end and the range is empty.
    const std::string marked = "<w:bookmarkStart w:id='1' w:name='Top'/>" + Field("PAGE", Text("2")) +
                               "<w:bookmarkEnd w:id='1'/>" + Text(" of");
    // Here the bookmark also takes in the " of" behind the field, which makes it a range with
    // text.
    const std::string ranged = "<w:bookmarkStart w:id='1' w:name='Top'/>" + Field("PAGE", Text("2")) + Text(" of") +
                               "<w:bookmarkEnd w:id='1'/>";
    // The bookmark rows expect a single 3: with markers asked for, the bookmark at the same place
    // leaves no 4 beside the page number. "39" is a page number followed by a page count, and "73"
    // a host field followed by a page number, each without text in between.
    const Case cases[] = {
        {"markers", marked, 0, "3"},
        {"empty range", marked, QV_OPT_BOOKMARK_RANGES, "3"},
        {"range over text", ranged, QV_OPT_BOOKMARK_RANGES, "3"},
        {"behind a page number", Field("PAGE", Text("2")) + Field("NUMPAGES", Text("5")) + Text(" of"), 0, "39"},
        {"behind a host field", Field("DATE", "") + Field("PAGE", Text("2")) + Text(" of"), QV_OPT_HOST_FIELDS, "73"},
    };
    for (const Case& c : cases) {
        const std::string body = Para(Text("x")) +
                                 "<w:sectPr><w:headerReference w:type='default' r:id='rIdHeader'/>"
                                 "<w:pgSz w:w='12240' w:h='15840'/></w:sectPr>";
        CDocxBuilder package = CDocxBuilder::WithDocument(Document(body));
        package.AddDocumentPart("header1.xml", flt::test::CT_HEADER, "header", "rIdHeader",
                                test::WordPart("hdr", Para(c.content)));
        CFieldHarness harness(package, c.options);
        ASSERT_EQ(harness.Run(), 0) << c.label;
        const std::vector<test::CBlock> headers = harness.HeaderFooterBlocks();
        ASSERT_FALSE(headers.empty()) << c.label;
        EXPECT_EQ(Shown(headers.front().Chars()), " of") << c.label;
        // The digits are joined in run order, so the comparison checks the sequence of the fields
        // as well as their number. A key of 0 is ordinary text and is passed over.
        std::string kinds;
        for (const FH_RUN_FIXED& run : headers.front().runs) {
            if (run.key != 0) kinds += std::to_string(run.keyKind);
        }
        EXPECT_EQ(kinds, c.kinds) << c.label;
    }
}

// Where ranges are kept, a range stays within one cell, covers whole rows (also from between
// the rows, where w:tbl holds the bookmark) or reaches from outside the table to between its
// rows; one that crosses from cell to cell gives neither a range nor a marker.
TEST(FieldImportBookmarks, RangesCrossingCellsGiveNoRange) {
    const auto cell = [](std::string_view content) { return "<w:tc>" + Para(content) + "</w:tc>"; };
    // RowLevel starts in w:tbl ahead of the first row and ends in the paragraph behind the table.
    // Rows starts at the opening of the first row's first cell and ends at the opening of the
    // second row's first cell, so it covers exactly one row. InCell stays within its cell. Cross
    // starts in the first cell and ends in the second, which no host range may do.
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='2000'/></w:tblGrid>"
        "<w:bookmarkStart w:id='4' w:name='RowLevel'/><w:tr>" +
        cell("<w:bookmarkStart w:id='1' w:name='Rows'/>" + Text("a") + "<w:bookmarkStart w:id='2' w:name='InCell'/>" +
             Text("bc") + "<w:bookmarkEnd w:id='2'/>" + Text("d") + "<w:bookmarkStart w:id='3' w:name='Cross'/>" +
             Text("e")) +
        cell(Text("f") + "<w:bookmarkEnd w:id='3'/>" + Text("g")) + "</w:tr><w:tr>" +
        cell("<w:bookmarkEnd w:id='1'/>" + Text("h")) + cell(Text("i")) + "</w:tr></w:tbl>";
    const std::string body = table + Para(Text("after") + "<w:bookmarkEnd w:id='4'/>");
    CFieldHarness harness(CDocxBuilder::WithDocument(Document(body)), QV_OPT_BOOKMARK_RANGES);
    ASSERT_EQ(harness.Run(), 0);
    std::vector<std::string> names;
    for (const FH_BOOKMARK& bookmark : harness.Document().Bookmarks()) {
        names.push_back(Shown(harness.Document().Strings().At(bookmark.name)));
    }
    // RowLevel and Rows start at the same character, and the longer one is listed first. Cross is
    // the one name missing.
    EXPECT_EQ(names, (std::vector<std::string>{"RowLevel", "Rows", "InCell"}));
    EXPECT_TRUE(harness.MainEntries().empty());  // no marker is left for the crossing one either
}

// Calls IsRangeWithinTables with positions made by hand, which reaches combinations such as nested
// tables without writing their XML. A position records how deep the tables are nested, which table
// it is, how many of its rows and cells have begun, and whether a row or cell is open.
TEST(FieldImportBookmarks, SpanRulesAgainstTheTables) {
    // A position with its defaults untouched stands outside any table.
    const TABLE_POSITION outside;
    // A place between rows: rows is set, but no row or cell is open. After the first row rows is
    // 1, so between(1, 1, 1) lies between rows one and two.
    const auto between = [](size_t depth, size_t ordinal, size_t rows) {
        TABLE_POSITION where;
        where.depth = depth;
        where.ordinal = ordinal;
        where.rows = rows;
        return where;
    };
    // A place inside a cell. The counts include the open row and cell, so inCell(1, 1, 2, 3) is
    // the third cell of the second row.
    const auto inCell = [](size_t depth, size_t ordinal, size_t rows, size_t cells) {
        TABLE_POSITION where;
        where.depth = depth;
        where.ordinal = ordinal;
        where.rows = rows;
        where.cells = cells;
        where.rowOpen = where.cellOpen = true;
        return where;
    };
    // Adds which cell holds a nested table. These three values must equal the ordinal, rows and
    // cells of the position in the outer table: 1, 2, 3 fits inCell(1, 1, 2, 3) but not inCell(1,
    // 1, 2, 2).
    const auto nested = [](TABLE_POSITION where, size_t parent, size_t row, size_t cell) {
        where.parentOrdinal = parent;
        where.parentRow = row;
        where.parentCell = cell;
        return where;
    };
    TABLE_POSITION rowStart = inCell(1, 1, 2, 1);
    // With this flag a place in the first cell counts as the start of its row, so a range may
    // begin here and still cover whole rows.
    rowStart.rowStartsHere = true;
    struct Case {
        const char* name;
        TABLE_POSITION start;
        TABLE_POSITION end;
        bool kept;
    };
    // "whole rows" starts at the head of row 2 and ends behind row 3, so it takes in two complete
    // rows and is kept. "next cell" and "next row" fail because both ends lie in cells that
    // differ. From a cell a range may reach the rows of a table nested directly in that cell, in
    // either direction, but not a cell of that table, nor a table two levels down.
    const Case cases[] = {
        {"outside", outside, outside, true},
        {"into a table between its rows", outside, between(1, 1, 1), true},
        {"out of a table from between its rows", rowStart, outside, true},
        {"into a cell", outside, inCell(1, 1, 1, 1), false},
        {"into a nested table's rows", outside, between(2, 2, 1), false},
        {"one cell", inCell(1, 1, 2, 2), inCell(1, 1, 2, 2), true},
        {"next cell", inCell(1, 1, 2, 1), inCell(1, 1, 2, 2), false},
        {"next row", inCell(1, 1, 1, 1), inCell(1, 1, 2, 1), false},
        {"whole rows", rowStart, between(1, 1, 3), true},
        {"another table", between(1, 1, 1), between(1, 2, 1), false},
        {"a cell to the rows of its nested table", inCell(1, 1, 2, 3), nested(between(2, 2, 1), 1, 2, 3), true},
        {"a nested table's rows to its cell", nested(between(2, 2, 4), 1, 2, 3), inCell(1, 1, 2, 3), true},
        {"a cell to another cell's nested table", inCell(1, 1, 2, 2), nested(between(2, 2, 1), 1, 2, 3), false},
        {"a cell into a nested table's cell", inCell(1, 1, 2, 3), nested(inCell(2, 2, 1, 1), 1, 2, 3), false},
        {"two levels apart", inCell(1, 1, 1, 1), between(3, 3, 1), false},
    };
    // The name is printed with a failure because the positions themselves would say little, and
    // the remaining rows are still checked.
    for (const Case& c : cases) EXPECT_EQ(IsRangeWithinTables(c.start, c.end), c.kept) << c.name;
}

}  // namespace
}  // namespace flt::imp
