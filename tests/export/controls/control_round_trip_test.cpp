// Content controls through a whole import and export: each control comes back once, around the
// same words, with the same settings; the text around it stays whatever the stored properties.
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "../export_run.h"
#include "import/entry_point.h"
#include "support/docx_builder.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

constexpr char DOCUMENT[] = "word/document.xml";

std::string Sdt(std::string_view properties, std::string_view content) {
    return "<w:sdt><w:sdtPr>" + std::string(properties) + "</w:sdtPr><w:sdtContent>" + std::string(content) +
           "</w:sdtContent></w:sdt>";
}
std::string Cell(std::string_view text) { return "<w:tc>" + Para(Text(text)) + "</w:tc>"; }
// The grid is fixed at two columns, which every row in the cases below fills with two cells.
std::string Table(std::string_view rows) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w='2000'/><w:gridCol w:w='2000'/></w:tblGrid>" + std::string(rows) +
           "</w:tbl>";
}

// The body as a trace: [ and ] for w:sdt, its w:sdtPr as written, P and / for paragraphs,
// | for cells, the texts.
std::string TraceOf(std::string document) {
    // The exported XML is indented with newlines and tabs. They go first because the dot in the
    // w:sdtPr pattern matches no newline, and so that the expected properties can stand on one
    // line.
    std::erase_if(document, [](char c) { return c == '\n' || c == '\t'; });
    // The w:sdtPr alternative swallows the properties whole, so nothing inside them is counted as
    // a token. [ >] keeps w:pPr out of the paragraph marks, and an empty paragraph written as a
    // bare self-closed tag gives neither P nor /. Tables and rows leave no mark of their own; only
    // their cells do.
    static const std::regex TOKEN(
        R"re((<w:sdtPr>.*?</w:sdtPr>)|(<w:sdt>)|(</w:sdt>)|(<w:p[ >])|(</w:p>)|<w:t[ >][^>]*>([^<]*)<|(<w:tc>))re");
    std::string trace;
    // The iterator keeps pointing into document and TOKEN, so both must live as long as the loop.
    // One alternative matches at a time, so a single branch fires for each token.
    for (auto it = std::sregex_iterator(document.begin(), document.end(), TOKEN); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) trace += m[1].str();
        if (m[2].matched) trace += "[";
        if (m[3].matched) trace += "]";
        if (m[4].matched) trace += "P";
        if (m[5].matched) trace += "/";
        if (m[6].matched) trace += m[6].str();
        if (m[7].matched) trace += "|";
    }
    return trace;
}

// Imports an in-memory package and returns the bytes of the resulting host block. A failing code
// is recorded and gives an empty vector, which tells RoundTrip to stop before the export.
std::vector<uint8_t> ImportToHost(const std::string& body, uint32_t options, bool strict) {
    const CGlobalBlock package(
        CDocxBuilder::WithDocument(DocumentXml(body, strict ? STRICT_W_NAMESPACE : W_NAMESPACE)).Build());
    // RunImport receives the address of cell and leaves the result there; the value is read as a
    // handle only after code 0.
    uintptr_t cell = 1800;
    FH_HOST_SETTINGS settings{};
    settings.options = options;
    const uint16_t code = imp::RunImport(package.Handle(), QV_NO_FILE, nullptr, &cell, &settings, 0);
    EXPECT_EQ(code, 0);
    if (code != 0) return {};
    return CGlobalBlock::Adopt(reinterpret_cast<QV_HGLOBAL>(cell)).Bytes();
}

// A failed step gives an empty string. The expected traces hold at least one paragraph, so the
// caller's comparison then fails as well, without a missing part being read.
std::string RoundTrip(const std::string& body, uint32_t options, bool strict) {
    const std::vector<uint8_t> host = ImportToHost(body, options, strict);
    if (host.empty()) return {};
    const ExportedPackage package = ExportToMemory(host);
    EXPECT_EQ(package.code, 0);
    return package.code == 0 ? TraceOf(package.Part(DOCUMENT)) : std::string();
}

struct CRoundTripCase {
    const char* name;
    std::string body;
    uint32_t options;
    std::string trace;
};
// GoogleTest finds PrintTo through the namespace of CRoundTripCase and shows the name instead of
// the raw bytes of the struct.
void PrintTo(const CRoundTripCase& row, std::ostream* out) { *out << row.name; }

class ControlRoundTrip : public ::testing::TestWithParam<CRoundTripCase> {};

TEST_P(ControlRoundTrip, KeepsEachControlsSettingsAndWords) {
    const CRoundTripCase& row = GetParam();
    // The import closes the story with an empty paragraph of its own.
    EXPECT_EQ(RoundTrip(row.body, row.options, false), row.trace + "P/");
}

// These strings are built at run time and ROUND_TRIP_CASES copies from them, so they must stay
// defined above it.
const std::string TAG = "<w:tag w:val='t'/>";
// The export writes double quotes where the input has single ones. TAG_OUT also includes the
// w:sdtPr wrapper that Sdt puts around TAG.
const std::string TAG_OUT = R"(<w:sdtPr><w:tag w:val="t"/></w:sdtPr>)";

// Each row gives the input body, the import options and the trace without the import's closing
// paragraph. Run controls have their brackets inside the paragraph, between P and /. A block
// control has them outside, so one around b and c opens before Pb/ and closes after Pc/. Row and
// cell controls open before the cell mark: CellControl reads |Pa/ and then [, the properties, |Pb/
// and ]. With options 0 the words remain and the brackets are gone.
const CRoundTripCase ROUND_TRIP_CASES[] = {
    {"RunControlAroundTwoWords",
     Para(Text("a ") +
          Sdt("<w:alias w:val='A'/>" + TAG + "<w:lock w:val='sdtLocked'/><w:text/>", Text("b") + Text("c")) +
          Text(" d")),
     QV_OPT_HOST_FIELDS,
     R"(Pa [<w:sdtPr><w:alias w:val="A"/><w:tag w:val="t"/><w:lock w:val="sdtLocked"/><w:text/></w:sdtPr>bc] d/)"},
    {"ControlsAreTextWithoutTheOption", Para(Sdt(TAG, Text("b"))) + Sdt(TAG, Para(Text("c"))), 0, "Pb/Pc/"},
    {"BlockControlAroundTwoParagraphs", Para(Text("a")) + Sdt(TAG, Para(Text("b")) + Para(Text("c"))) + Para(Text("d")),
     QV_OPT_HOST_FIELDS, "Pa/[" + TAG_OUT + "Pb/Pc/]Pd/"},
    {"TwoRunControlsInOneParagraph", Para(Sdt(TAG, Text("x")) + Text("-") + Sdt("<w:tag w:val='u'/>", Text("y"))),
     QV_OPT_HOST_FIELDS, "P[" + TAG_OUT + R"(x]-[<w:sdtPr><w:tag w:val="u"/></w:sdtPr>y]/)"},
    {"BlockControlsBackToBack",
     Sdt(TAG, Para(Text("a"))) + Sdt("<w:tag w:val='u'/>", Para(Text("b"))) + Para(Text("c")), QV_OPT_HOST_FIELDS,
     "[" + TAG_OUT + R"(Pa/][<w:sdtPr><w:tag w:val="u"/></w:sdtPr>Pb/]Pc/)"},
    {"BlockControlAroundATable",
     Para(Text("a")) + Sdt(TAG, Table("<w:tr>" + Cell("b") + Cell("c") + "</w:tr>")) + Para(Text("d")),
     QV_OPT_HOST_FIELDS, "Pa/[" + TAG_OUT + "|Pb/|Pc/]Pd/"},
    {"BlockControlInACell",
     Table("<w:tr>" + Cell("a") + "<w:tc>" + Sdt(TAG, Para(Text("b"))) + "</w:tc></w:tr>") + Para(Text("d")),
     QV_OPT_HOST_FIELDS, "|Pa/|[" + TAG_OUT + "Pb/]Pd/"},
    {"RowControl",
     Table("<w:sdt><w:sdtPr>" + TAG + "</w:sdtPr><w:sdtContent><w:tr>" + Cell("a") + Cell("b") +
           "</w:tr></w:sdtContent></w:sdt><w:tr>" + Cell("c") + Cell("d") + "</w:tr>") +
         Para(Text("e")),
     QV_OPT_HOST_FIELDS, "[" + TAG_OUT + "|Pa/|Pb/]|Pc/|Pd/Pe/"},
    {"CellControl",
     Table("<w:tr>" + Cell("a") + "<w:sdt><w:sdtPr>" + TAG + "</w:sdtPr><w:sdtContent>" + Cell("b") +
           "</w:sdtContent></w:sdt></w:tr>") +
         Para(Text("e")),
     QV_OPT_HOST_FIELDS, "|Pa/[" + TAG_OUT + "|Pb/]Pe/"},
    {"RowControlInANestedTable",
     Table("<w:tr>" + Cell("a") + "<w:tc>" +
           Table("<w:sdt><w:sdtPr>" + TAG + "</w:sdtPr><w:sdtContent><w:tr>" + Cell("n") + Cell("m") +
                 "</w:tr></w:sdtContent></w:sdt>") +
           Para("") + "</w:tc></w:tr>") +
         Para(Text("e")),
     QV_OPT_HOST_FIELDS, "|Pa/|[" + TAG_OUT + "|Pn/|Pm/]Pe/"},  // the empty paragraph that ends the cell is <w:p/>
};
// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlRoundTrip, ::testing::ValuesIn(ROUND_TRIP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Lays out a field as the kind, one zero, the XML and two zeros, all in UTF-16 units. The
// unknownKind field below comes to 7 + 1 + 8 + 2 = 18 units. The zeros are appended separately
// because a string built from a plain literal ends at its first zero.
std::u16string FieldData(std::u16string_view kind, std::u16string_view xml) {
    std::u16string data(kind);
    data += u'\0';
    data += xml;
    data.append(2, u'\0');
    return data;
}

TEST(ControlRoundTripStrict, AStrictControlIsWrittenTransitional) {
    // This call bypasses the parameterised test, so the import's closing P/ is spelled out here.
    // TraceOf matches w:sdt and w:sdtPr only without attributes, so a namespace declared on either
    // would cost it its mark.
    EXPECT_EQ(RoundTrip(Para(Sdt(TAG + "<w:showingPlcHdr w:val='0'/>", Text("s"))), QV_OPT_HOST_FIELDS, true),
              R"(P[<w:sdtPr><w:tag w:val="t"/><w:showingPlcHdr w:val="0"/></w:sdtPr>s]/P/)");
}

// Hand-built host fields: one whose XML does not load, one that is no control, then a good one.
// The first two cost nothing but themselves.
TEST(ControlExport, AFailingControlIsPassedOverAndTheNextWritten) {
    const std::u16string broken = FieldData(u"SDTRUN", u"<w:sdt xmlns:w='x'><unclosed");
    const std::u16string unknownKind = FieldData(u"SDTNONE", u"<w:sdt/>");
    const std::u16string good = FieldData(u"SDTRUN",
                                          u"<w:sdt xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/"
                                          u"main'><w:sdtPr><w:tag w:val='g'/></w:sdtPr></w:sdt>");
    const std::u16string text = u"abc";
    CHostBlockBuilder block;
    block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat());
    const std::u16string* data[] = {&broken, &unknownKind, &good};
    for (uint16_t i = 0; i < 3; ++i) {
        // Run positions count from 1. Each of a, b and c gets a run one unit long, and the run
        // shares its key, 1 to 3, with the field entry added below, which ties the two together.
        FH_RUN_FIXED run = MakeRun(1, static_cast<uint16_t>(i + 1), 1);
        run.key = static_cast<uint16_t>(i + 1);
        run.keyKind = 7;
        block.Run(run);
        FH_ATTRIBUTE_ENTRY entry{};
        entry.key = run.key;
        entry.type = 7;
        // dataLength counts bytes, not UTF-16 units, and the span over the data uses the same
        // count.
        entry.dataLength = static_cast<uint32_t>(data[i]->size() * sizeof(char16_t));
        block.Attribute(entry, std::span(reinterpret_cast<const uint8_t*>(data[i]->data()), entry.dataLength));
    }
    // The fourth unit is the terminator after abc. Its run has no key, and the one paragraph entry
    // spans units 1 to 4.
    block.Run(MakeRun(1, 4, 1));
    block.ParaEntry(MakeParaEntry(1, 1, 4));
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(block.Build()).Build().bytes);
    ASSERT_EQ(package.code, 0);
    // The words under the two passed-over fields survive: a and b stand in front of the bracket as
    // plain text, and only c lies inside a control.
    EXPECT_EQ(TraceOf(package.Part(DOCUMENT)), R"(Pab[<w:sdtPr><w:tag w:val="g"/></w:sdtPr>c]/)");
}

// Two paragraphs, "x" and "y" (its runs carry `yKey`, whose field has `data`), ending on the
// terminator.
BuiltBlock TwoParagraphs(std::u16string_view x, std::u16string_view y, uint16_t yKey, const std::u16string& data) {
    const std::u16string text = std::u16string(x) + u"\n" + std::u16string(y);
    CHostBlockBuilder block;
    block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat());
    // For x = a and y = b the text has three units. xEnd is 2, a with its line end, and length is
    // 4, which counts the terminator. The keyed run then starts at 3 and is 2 long, and the
    // paragraphs cover 1 to 2 and 3 to 4.
    const auto xEnd = static_cast<uint16_t>(x.size() + 1);
    const auto length = static_cast<uint16_t>(text.size() + 1);
    FH_RUN_FIXED keyed = MakeRun(1, static_cast<uint16_t>(xEnd + 1), static_cast<uint16_t>(length - xEnd));
    keyed.key = yKey;
    keyed.keyKind = 7;
    block.Run(MakeRun(1, 1, xEnd)).Run(keyed);
    block.ParaEntry(MakeParaEntry(1, 1, xEnd)).ParaEntry(MakeParaEntry(1, static_cast<uint16_t>(xEnd + 1), length));
    FH_ATTRIBUTE_ENTRY entry{};
    entry.key = yKey;
    entry.type = 7;
    entry.dataLength = static_cast<uint32_t>(data.size() * sizeof(char16_t));
    block.Attribute(entry, std::span(reinterpret_cast<const uint8_t*>(data.data()), entry.dataLength));
    return block.Build();
}

// A block-level control that reaches its block's end and goes on in the next is written once.
TEST(ControlExport, ABlockControlSpanningTwoTextBlocksIsWrittenOnce) {
    const std::u16string data = FieldData(u"SDTBLOCK",
                                          u"<w:sdt xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/"
                                          u"main'><w:sdtPr><w:tag w:val='g'/></w:sdtPr></w:sdt>");
    // Here the key starts at b and runs through the terminator, so the control is still open when
    // the block ends.
    const BuiltBlock first = TwoParagraphs(u"a", u"b", 5, data);
    // The next block begins with the control's key and ends it after its first paragraph.
    const BuiltBlock second = [] {
        CHostBlockBuilder block;
        const std::u16string text = u"c\nd";
        block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat());
        // The key covers c and its line end, units 1 and 2; d and the terminator have none. This
        // block adds no field entry for key 5, so the control's data comes from the first block
        // alone.
        FH_RUN_FIXED keyed = MakeRun(1, 1, 2);
        keyed.key = 5;
        keyed.keyKind = 7;
        block.Run(keyed).Run(MakeRun(1, 3, 2));
        block.ParaEntry(MakeParaEntry(1, 1, 2)).ParaEntry(MakeParaEntry(1, 3, 4));
        return block.Build();
    }();
    const ExportedPackage package = ExportToMemory(CHostDocumentBuilder().Block(first).Block(second).Build().bytes);
    ASSERT_EQ(package.code, 0);
    // One bracket opens before b and one closes after c; the boundary between the blocks leaves no
    // mark.
    EXPECT_EQ(TraceOf(package.Part(DOCUMENT)), R"(Pa/[<w:sdtPr><w:tag w:val="g"/></w:sdtPr>Pb/Pc/]Pd/)");
}

// "a", "b", a table of one row whose cells hold "c" and "d", then "e"; the runs from `first` to
// `last` carry the key of a control of `kind`.
BuiltBlock ControlAroundTable(uint16_t first, uint16_t last, std::u16string_view kind = u"SDTBLOCK") {
    // Each letter takes two units, itself and a line end or the terminator: a is 1 to 2, b 3 to 4,
    // c 5 to 6, d 7 to 8 and e 9 to 10, so end is 10. first and last count in the same units and
    // need 1 <= first <= last <= 10.
    const std::u16string text = u"a\nb\nc\nd\ne";
    const auto end = static_cast<uint16_t>(text.size() + 1);
    const std::u16string data = FieldData(kind,
                                          u"<w:sdt xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/"
                                          u"main'><w:sdtPr><w:tag w:val='g'/></w:sdtPr></w:sdt>");
    CHostBlockBuilder block;
    block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat()).CellFormat(DefaultCellFormat());
    // The runs before and after the keyed one are added only where they have a length, so first =
    // 1 or last = 10 creates no run of zero units. Together the runs cover 1 to end without a gap.
    if (first > 1) block.Run(MakeRun(1, 1, static_cast<uint16_t>(first - 1)));
    FH_RUN_FIXED keyed = MakeRun(1, first, static_cast<uint16_t>(last - first + 1));
    keyed.key = 5;
    keyed.keyKind = 7;
    block.Run(keyed);
    if (last < end) block.Run(MakeRun(1, static_cast<uint16_t>(last + 1), static_cast<uint16_t>(end - last)));
    // start takes 1, 3, 5, 7 and 9, which gives one entry of two units for each paragraph.
    for (uint16_t start = 1; start < end; start += 2) {
        block.ParaEntry(MakeParaEntry(1, start, static_cast<uint16_t>(start + 1)));
    }
    // The cells claim the paragraphs of c and d by their unit positions. d.left equals the width
    // of c, which places the second cell beside the first.
    FH_CELL c = MakeCell(5, 6, 1), d = MakeCell(7, 8, 1);
    c.width = d.width = 1000;
    d.left = 1000;
    block.Table(1, 2, {c, d});
    FH_ATTRIBUTE_ENTRY entry{};
    entry.key = 5;
    entry.type = 7;
    entry.dataLength = static_cast<uint32_t>(data.size() * sizeof(char16_t));
    block.Attribute(entry, std::span(reinterpret_cast<const uint8_t*>(data.data()), entry.dataLength));
    return block.Build();
}

// A block-level control that meets a table holds it whole, or stops where the table begins, or
// keeps to the cell it starts in.
TEST(ControlExport, ABlockControlMeetingATableIsShortenedToWhatItCanHold) {
    struct Case {
        uint16_t first, last;
        const char* trace;
    };
    const std::string g = R"([<w:sdtPr><w:tag w:val="g"/></w:sdtPr>)";
    // 3 to 6 starts at b and ends after the first cell, so the control closes before the table. 1
    // to 8 ends exactly with the table and holds all of it. 5 to 10 starts with the first cell and
    // runs past the last, so the table and e both fit inside. 7 to 10 starts in the second cell
    // and cannot leave it, so it holds d alone.
    for (const Case& c : {Case{3, 6, "Pa/#Pb/]|Pc/|Pd/Pe/"}, Case{1, 8, "#Pa/Pb/|Pc/|Pd/]Pe/"},
                          Case{5, 10, "Pa/Pb/#|Pc/|Pd/Pe/]"}, Case{7, 10, "Pa/Pb/|Pc/|#Pd/]Pe/"}}) {
        const ExportedPackage package =
            ExportToMemory(CHostDocumentBuilder().Block(ControlAroundTable(c.first, c.last)).Build().bytes);
        ASSERT_EQ(package.code, 0);
        std::string expected = c.trace;
        // The # marks where the control opens. Each trace needs one, since replace throws
        // std::out_of_range when find returns npos.
        expected.replace(expected.find('#'), 1, g);
        EXPECT_EQ(TraceOf(package.Part(DOCUMENT)), expected) << c.first << " to " << c.last;
    }
}

// A row or cell control that starts outside every table of its block has no row or cell to
// stand around: it is written around its paragraphs, as a block control. One on a row stays there.
TEST(ControlExport, ARowOrCellControlOutsideATableIsWrittenAroundItsParagraphs) {
    const std::string g = R"([<w:sdtPr><w:tag w:val="g"/></w:sdtPr>)";
    struct Case {
        std::u16string_view kind;
        const char* name;
    };
    // Both kinds are tried in a block that has no table and in one where the table comes later:
    // units 3 to 4 are b, just before the first cell.
    for (const Case& c : {Case{u"SDTROW", "row"}, Case{u"SDTCELL", "cell"}}) {
        const std::u16string data = FieldData(c.kind,
                                              u"<w:sdt xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/"
                                              u"2006/main'><w:sdtPr><w:tag w:val='g'/></w:sdtPr></w:sdt>");
        const ExportedPackage noTable =
            ExportToMemory(CHostDocumentBuilder().Block(TwoParagraphs(u"a", u"b", 5, data)).Build().bytes);
        ASSERT_EQ(noTable.code, 0);
        EXPECT_EQ(TraceOf(noTable.Part(DOCUMENT)), "Pa/" + g + "Pb/]") << c.name << " in a block without tables";
        const ExportedPackage beforeTable =
            ExportToMemory(CHostDocumentBuilder().Block(ControlAroundTable(3, 4, c.kind)).Build().bytes);
        ASSERT_EQ(beforeTable.code, 0);
        EXPECT_EQ(TraceOf(beforeTable.Part(DOCUMENT)), "Pa/" + g + "Pb/]|Pc/|Pd/Pe/") << c.name << " before a table";
    }
    // 5 to 8 are exactly the two cells of the only row, so the control stays around that row, with
    // its brackets outside both cells.
    const ExportedPackage onRow =
        ExportToMemory(CHostDocumentBuilder().Block(ControlAroundTable(5, 8, u"SDTROW")).Build().bytes);
    ASSERT_EQ(onRow.code, 0);
    EXPECT_EQ(TraceOf(onRow.Part(DOCUMENT)), "Pa/Pb/" + g + "|Pc/|Pd/]Pe/");
}

}  // namespace
}  // namespace flt::test
