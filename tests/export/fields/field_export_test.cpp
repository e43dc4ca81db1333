// Fields, hyperlinks, bookmarks and form fields of hand-built host blocks, read back from the
// exported main document as a trace of the elements that make them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../export_run.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

using namespace std::string_literals;

constexpr char DOCUMENT[] = "word/document.xml";
// The kind stands both on the run and on the record, and the two must agree: the run with key 8
// asks for KIND_CODED, its record is KIND_TARGET, and so the text is written without a field.
constexpr uint8_t KIND_TARGET = 1, KIND_LOCATION = 2, KIND_PAGE = 3, KIND_BOOKMARK = 4, KIND_CODED = 7, KIND_STORED = 8,
                  KIND_PAGE_COUNT = 9;
// Shift binds tighter than or, so this is 0x00070001: the format in the upper half, the first
// number in the lower.
constexpr uint32_t ROMAN_PAGES = 7U << 16 | 1U;  // lower-case roman, starting at 1

// One run of a paragraph: its text (empty for a run that only carries a key) and its key.
struct Piece {
    std::u16string text;
    // Zero marks plain text; a field's run has the key of its record.
    uint16_t key = 0;
    uint8_t kind = 0;
};

// A field record: its key, kind, value and data (UTF-16, NULs as given).
struct Field {
    uint16_t key = 0;
    uint8_t kind = 0;
    uint32_t value = 0;
    std::u16string data;
};

// Joins the pieces into one text and gives each piece a run over its share, with starts counted
// from 1. "Page ", "" and " of" make runs at 1, 6 and 6 with lengths 5, 0 and 3; the empty one
// takes no text and serves to carry its key. The terminator's run then starts at 9.
BuiltBlock ParagraphOf(const std::vector<Piece>& pieces, const std::vector<Field>& fields) {
    std::u16string text;
    for (const Piece& piece : pieces) text += piece.text;
    CHostBlockBuilder block;
    block.Text(text).CharFormat(DefaultCharFormat()).ParaFormat(DefaultParaFormat());
    uint16_t start = 1;
    for (const Piece& piece : pieces) {
        FH_RUN_FIXED run = MakeRun(1, start, static_cast<uint16_t>(piece.text.size()));
        run.key = piece.key;
        run.keyKind = piece.kind;
        block.Run(run);
        start = static_cast<uint16_t>(start + piece.text.size());
    }
    // The paragraph ends on the terminator, which the last run covers.
    block.Run(MakeRun(1, start, 1));
    // By now start has passed every piece and equals the text length with its terminator, 9 in the
    // example above.
    block.ParaEntry(MakeParaEntry(1, 1, start));
    for (const Field& field : fields) {
        FH_ATTRIBUTE_ENTRY entry{};
        entry.key = field.key;
        entry.type = field.kind;
        entry.value = field.value;
        // Counted in bytes, not characters: "One" with its NUL is 4 characters and 8 bytes.
        entry.dataLength = static_cast<uint32_t>(field.data.size() * sizeof(char16_t));
        block.Attribute(entry, std::span(reinterpret_cast<const uint8_t*>(field.data.data()), entry.dataLength));
    }
    return block.Build();
}

std::string Decoded(std::string text) {
    // &amp; comes last, so that &amp;lt; ends as &lt; and is not decoded a second time into <.
    for (const auto& [entity, plain] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
        // Going on one past the replacement keeps a new ampersand out of the search, so &amp;amp;
        // ends as &amp; and no further.
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), plain);
        }
    }
    return text;
}

// The field characters, instructions, texts and bookmarks of the body, in order, one per line.
std::string TraceOf(const std::string& document) {
    // One match fills the groups of one alternative: 1 is the field character's type, 2 an
    // instruction, 3 a text, 4 and 5 a bookmark's identifier and name, 6 the identifier at its
    // end. The ffData alternative has no group. The character class after w:t keeps longer names
    // such as w:tab from passing as text.
    static const std::regex TOKEN(
        R"re(<w:fldChar w:fldCharType="(\w+)"|<w:instrText[^>]*>([^<]*)<|<w:t[ >][^>]*>([^<]*)<|)re"
        R"re(<w:bookmarkStart w:id="(\d+)" w:name="([^"]*)"|<w:bookmarkEnd w:id="(\d+)"|<w:ffData>)re");
    std::string trace;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), TOKEN); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Asking for matched rather than for length lets an empty text still show, as t[].
        if (m[1].matched) trace += m[1].str();
        if (m[2].matched) trace += "instr[" + Decoded(m[2].str()) + "]";
        if (m[3].matched) trace += "t[" + Decoded(m[3].str()) + "]";
        if (m[4].matched) trace += "start " + m[4].str() + " " + m[5].str();
        if (m[6].matched) trace += "end " + m[6].str();
        // Without a group of its own this token is known by the whole match.
        if (m[0].str() == "<w:ffData>") trace += "ffData";
        trace += "\n";
    }
    return trace;
}

std::string ExportedDocument(const BuiltDocument& document) {
    const ExportedPackage package = ExportToMemory(document.bytes);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. After a failure the empty string gives an empty trace, so the comparison in the test
    // fails as well.
    EXPECT_EQ(package.code, 0);
    return package.code == 0 ? package.Part(DOCUMENT) : std::string();
}

std::string TraceOfParagraph(const std::vector<Piece>& pieces, const std::vector<Field>& fields) {
    return TraceOf(ExportedDocument(CHostDocumentBuilder().Block(ParagraphOf(pieces, fields)).Build()));
}

struct FieldCase {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<Field> fields;
    std::string trace;
};

class FieldExport : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldExport, WritesTheFieldAroundItsRuns) {
    EXPECT_EQ(TraceOfParagraph(GetParam().pieces, GetParam().fields), GetParam().trace) << GetParam().what;
}

// The s suffix keeps the NULs inside a literal, where a plain one would end at the first. Coded
// data is the field's name, its arguments and an empty string at the end: REF, Intro and \h give
// the instruction " REF Intro \h ". A target is split at '#', the part behind it becoming the \l
// argument, and quotes and backslashes are escaped on the way out. The row with "#Top" has no NUL
// at all, so data must also be read up to its length.
const FieldCase FIELD_CASES[] = {
    {"a page field's empty run takes no character of the text after it",
     {{u"Page "}, {u"", 1, KIND_PAGE}, {u" of"}},
     {{1, KIND_PAGE, 0, u""}},
     "t[Page ]\nbegin\ninstr[ PAGE \\* Arabic \\* MERGEFORMAT ]\nseparate\nend\nt[ of]\n"},
    {"a page count in lower-case roman",
     {{u"", 1, KIND_PAGE_COUNT}, {u"x"}},
     {{1, KIND_PAGE_COUNT, ROMAN_PAGES, u""}},
     "begin\ninstr[ NUMPAGES \\* roman \\* MERGEFORMAT ]\nseparate\nend\nt[x]\n"},
    {"a coded field keeps its arguments and result",
     {{u"See "}, {u"Intro", 2, KIND_CODED}, {u"."}},
     {{2, KIND_CODED, 0, u"REF\0Intro\0\\h\0\0"s}},
     "t[See ]\nbegin\ninstr[ REF Intro \\h ]\nseparate\nt[Intro]\nend\nt[.]\n"},
    {"an index entry has no result part",
     {{u"", 3, KIND_CODED}, {u"a"}},
     {{3, KIND_CODED, 0, u"XE\0\"Term\"\0\0"s}},
     "begin\ninstr[ XE \"Term\" ]\nend\nt[a]\n"},
    {"a stored instruction",
     {{u"12", 4, KIND_STORED}},
     {{4, KIND_STORED, 0, u"DATE \\@ \"d\"\0"s}},
     "begin\ninstr[ DATE \\@ \"d\" ]\nseparate\nt[12]\nend\n"},
    {"an external target with a location; a quote in it stays inside the argument",
     {{u"Go", 5, KIND_TARGET}},
     {{5, KIND_TARGET, 0, u"http://x.test/a\"b\\c#Top\0"s}},
     "begin\ninstr[ HYPERLINK \"http://x.test/a\\\"b\\\\c\" \\l \"Top\" ]\nseparate\nt[Go]\nend\n"},
    {"a location in the document",
     {{u"Up", 6, KIND_LOCATION}},
     {{6, KIND_LOCATION, 0, u"Intro\0"s}},
     "begin\ninstr[ HYPERLINK \\l \"Intro\" ]\nseparate\nt[Up]\nend\n"},
    {"a location alone after '#'",
     {{u"Top", 6, KIND_TARGET}},
     {{6, KIND_TARGET, 0, u"#Top"}},
     "begin\ninstr[ HYPERLINK \\l \"Top\" ]\nseparate\nt[Top]\nend\n"},
    {"a target that is no location writes no field, with or without a location, and keeps its words",
     {{u"kept", 14, KIND_TARGET}, {u" and "}, {u"this", 15, KIND_TARGET}},
     {{14, KIND_TARGET, 0, u"\\\\?\\C:\\a.docx\0"s}, {15, KIND_TARGET, 0, u"\\\\?\\C:\\a.docx#Top\0"s}},
     "t[kept]\nt[ and ]\nt[this]\n"},
    {"without a document location a path target keeps its drive and gets backslashes",
     {{u"doc", 16, KIND_TARGET}},
     {{16, KIND_TARGET, 0, u"C:/docs/a.docx\0"s}},
     "begin\ninstr[ HYPERLINK \"C:\\\\docs\\\\a.docx\" ]\nseparate\nt[doc]\nend\n"},
    {"a link to '#' alone writes no field and keeps its text",
     {{u"x", 7, KIND_TARGET}},
     {{7, KIND_TARGET, 0, u"#\0"s}},
     "t[x]\n"},
    {"a key without a record of its kind writes its text alone",
     {{u"y", 8, KIND_CODED}},
     {{8, KIND_TARGET, 0, u"http://x.test"}},
     "t[y]\n"},
    {"two bookmark fields in a row: each start and end share one identifier",
     {{u"a"}, {u"", 9, KIND_BOOKMARK}, {u"", 10, KIND_BOOKMARK}, {u"b"}},
     {{9, KIND_BOOKMARK, 0, u"One\0"s}, {10, KIND_BOOKMARK, 0, u"Two\0"s}},
     "t[a]\nstart 0 One\nend 0\nstart 1 Two\nend 1\nt[b]\n"},
    {"a bookmark field without a name writes no end",
     {{u"", 9, KIND_BOOKMARK}, {u"c"}},
     {{9, KIND_BOOKMARK, 0, u"\0"s}},
     "t[c]\n"},
    {"a check box shows no result text and no separator",
     {{u"[x]", 11, KIND_CODED}, {u" ok"}},
     {{11, KIND_CODED, 0, u"FORMCHECKBOX\0w:checked w:val=\"true\"\0\0"s}},
     "begin\nffData\ninstr[ FORMCHECKBOX ]\nend\nt[ ok]\n"},
    {"a text input keeps its result",
     {{u"Name", 12, KIND_CODED}},
     {{12, KIND_CODED, 0, u"FORMTEXT\0\0"s}},
     "begin\nffData\ninstr[ FORMTEXT ]\nseparate\nt[Name]\nend\n"},
    {"an embedded object's field writes its result as plain text",
     {{u"obj", 13, KIND_CODED}},
     {{13, KIND_CODED, 0, u"EMBED\0Pkg\0\0"s}},
     "t[obj]\n"},
};

// Each row is a test of its own named by its index, so a row put in the middle renumbers those
// behind it.
INSTANTIATE_TEST_SUITE_P(Cases, FieldExport, ::testing::ValuesIn(FIELD_CASES));

// The w:ffData a data string gives, without the white space between elements.
std::string FfDataOf(std::u16string_view data) {
    std::u16string stored(data);
    // The rows leave out the empty string that ends the list; the NUL added here supplies it.
    stored += u'\0';
    const std::string document =
        ExportedDocument(CHostDocumentBuilder()
                             .Block(ParagraphOf({{u"", 1, KIND_CODED}, {u"z"}}, {{1, KIND_CODED, 0, stored}}))
                             .Build());
    const size_t first = document.find("<w:ffData>");
    const size_t last = document.find("</w:ffData>");
    // Nothing written gives an empty string, which differs from what each row expects.
    if (first == std::string::npos || last == std::string::npos) return {};
    std::string ffData = document.substr(first, last - first);
    std::string compact;
    // Line breaks and tabs go, spaces stay: they part the attributes and occur in values such as
    // "Plain Box".
    for (char c : ffData) {
        if (c != '\n' && c != '\t') compact += c;
    }
    // The start tag is still in front, 10 characters that go here; the end tag was left out by the
    // substr above.
    return compact.substr(std::string("<w:ffData>").size());
}

struct FfDataCase {
    const char* what;
    std::u16string data;  // field name, NUL, items each with a NUL
    std::string ffData;
};

class FormFieldExport : public ::testing::TestWithParam<FfDataCase> {};

TEST_P(FormFieldExport, WritesTheSettingsInSchemaOrder) {
    // One string comparison checks order along with values, so an element in the wrong place fails
    // even if its content is right.
    EXPECT_EQ(FfDataOf(GetParam().data), GetParam().ffData) << GetParam().what;
}

// A setting that is absent from the data still shows: the name is written empty, enabled is on,
// calcOnExit is off. On is an element without a value, off carries w:val="off". A number out of
// range is dropped, as with maxLength -4 or result 30, and the rest is kept. In the row with the
// unclosed quote, reading stops at w:enabled, so that and the calcOnExit behind it show their
// defaults.
const FfDataCase FF_DATA_CASES[] = {
    {"text input: type, default, maxLength, format in that order",
     u"FORMTEXT\0w:name w:val=\"Total\"\0w:enabled w:val=\"true\"\0w:calcOnExit w:val=\"false\"\0"
     u"w:default w:val=\"A&amp;B\"\0w:format w:val=\"0.00\"\0w:maxLength w:val=\"10\"\0w:type w:val=\"number\"\0"s,
     R"(<w:name w:val="Total"/><w:enabled/><w:calcOnExit w:val="off"/><w:textInput><w:type w:val="number"/>)"
     R"(<w:default w:val="A&amp;B"/><w:maxLength w:val="10"/><w:format w:val="0.00"/></w:textInput>)"},
    {"check box with a size: w:size alone, then default and checked",
     u"FORMCHECKBOX\0w:name w:val=\"Agree\"\0w:checked w:val=\"true\"\0w:size w:val=\"24\"\0w:sizeAuto w:val=\"false\"\0"s,
     R"(<w:name w:val="Agree"/><w:enabled/><w:calcOnExit w:val="off"/><w:checkBox><w:size w:val="24"/>)"
     R"(<w:default w:val="off"/><w:checked/></w:checkBox>)"},
    {"check box sized automatically, checked only by default",
     u"FORMCHECKBOX\0w:default w:val=\"true\"\0w:checked w:val=\"false\"\0w:sizeAuto w:val=\"true\"\0"s,
     R"(<w:name w:val=""/><w:enabled/><w:calcOnExit w:val="off"/><w:checkBox><w:sizeAuto/><w:default/>)"
     R"(<w:checked w:val="off"/></w:checkBox>)"},
    {"drop-down: result, default, entries; a result above 24 is none",
     u"FORMDROPDOWN\0w:listEntry w:val=\"One\"\0w:listEntry w:val=\"Two\"\0w:default w:val=\"1\"\0w:result w:val=\"30\"\0"s,
     R"(<w:name w:val=""/><w:enabled/><w:calcOnExit w:val="off"/><w:ddList><w:default w:val="1"/>)"
     R"(<w:listEntry w:val="One"/><w:listEntry w:val="Two"/></w:ddList>)"},
    {"drop-down with a result",
     u"FORMDROPDOWN\0w:listEntry w:val=\"A\"\0w:result w:val=\"0\"\0w:enabled w:val=\"false\"\0"s,
     R"(<w:name w:val=""/><w:enabled w:val="off"/><w:calcOnExit w:val="off"/><w:ddList><w:result w:val="0"/>)"
     R"(<w:listEntry w:val="A"/></w:ddList>)"},
    {"help and status texts: AutoText or text; numeric entities out of range read X, unknown ones stay",
     u"FORMTEXT\0w:helpText w:type=\"autotext\" w:val=\"a&#7;b&unknown;\"\0w:statusText w:val=\"Fill &lt;in&gt;\"\0"
     u"w:entryMacro w:val=\"OnEnter\"\0"s,
     R"(<w:name w:val=""/><w:enabled/><w:calcOnExit w:val="off"/><w:entryMacro w:val="OnEnter"/>)"
     R"(<w:helpText w:type="autoText" w:val="aXb&amp;unknown;"/><w:statusText w:type="text" w:val="Fill &lt;in&gt;"/>)"
     R"(<w:textInput/>)"},
    {"plain items with a backslash", u"FORMCHECKBOX\0\\name \"Plain Box\"\0\\calcOnExit\0\\default\0"s,
     R"(<w:name w:val="Plain Box"/><w:enabled/><w:calcOnExit/><w:checkBox><w:sizeAuto/><w:default/></w:checkBox>)"},
    {"a value without its closing quote ends the reading; what came before stays",
     u"FORMTEXT\0w:name w:val=\"Kept\"\0w:enabled w:val=\"false\0w:calcOnExit\0"s,
     R"(<w:name w:val="Kept"/><w:enabled/><w:calcOnExit w:val="off"/><w:textInput/>)"},
    {"unknown keys are passed over",
     u"FORMTEXT\0w:label w:val=\"3\"\0w:maxLength w:val=\"-4\"\0w:type w:val=\"date\"\0"s,
     R"(<w:name w:val=""/><w:enabled/><w:calcOnExit w:val="off"/><w:textInput><w:type w:val="date"/></w:textInput>)"},
    {"a name longer than the schema allows is cut to 65 characters",
     u"FORMTEXT\0w:name w:val=\""s + std::u16string(70, u'n') + u"\"\0"s,
     R"(<w:name w:val=")" + std::string(65, 'n') + R"("/><w:enabled/><w:calcOnExit w:val="off"/><w:textInput/>)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormFieldExport, ::testing::ValuesIn(FF_DATA_CASES));

// A range that starts and ends inside one run splits the run's text where it lies.
TEST(BookmarkExport, RangeInsideARunStaysWhereItIs) {
    CDocDataBuilder docData;
    // Ranges count from 0 and end before their last position: 3 to 8 in "Hello world" is "lo wo".
    // Both name string 1, so the second needs another name.
    docData.String(u"Middle").Bookmark(MakeBookmark(3, 8, 1)).Bookmark(MakeBookmark(0, 11, 1));
    const BuiltDocument document = CHostDocumentBuilder()
                                       .Block(CHostBlockBuilder::Paragraphs(u"Hello world").Build())
                                       .DocData(docData.Build())
                                       .Build();
    // The second range of the same name gets a name of its own; it spans the whole paragraph.
    const std::string trace = TraceOf(ExportedDocument(document));
    // Identifiers follow the order of the bookmark table, not of the text: the second bookmark has
    // identifier 1 although it starts first. The one run comes out as three texts, cut at 3 and at
    // 8.
    EXPECT_EQ(trace, "start 1 qvbm_1_Middle\nt[Hel]\nstart 0 Middle\nt[lo wo]\nend 0\nt[rld]\nend 1\n");
}

}  // namespace
}  // namespace flt::test
