// Fields, links, bookmarks and form fields there and back: a package is imported, the host
// document exported, and the package made of it imported again. Both host documents must show
// the same text, the same keyed spans (each with its kind, its record and the words it covers)
// and the same bookmark ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "export/export_run.h"
#include "hostdoc/reader/export_settings.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/package_import.h"
#include "support/shown_text.h"

namespace flt::test {
namespace {

constexpr uint32_t ALL_OPTIONS = QV_OPT_HOST_HYPERLINKS | QV_OPT_HOST_FIELDS | QV_OPT_BOOKMARK_RANGES;

FH_HOST_SETTINGS SettingsWith(uint32_t options) {
    FH_HOST_SETTINGS settings{};
    settings.options = options;
    return settings;
}

// The host document of a package, no block after a failure.
CGlobalBlock Import(const std::vector<uint8_t>& package, const FH_HOST_SETTINGS& settings) {
    ImportedPackage imported = ImportFromMemory(package, settings);
    EXPECT_EQ(imported.code, 0) << "import, options " << settings.options;
    // document is a member of a local, which return does not move by itself, so the move has to be
    // written out.
    return std::move(imported.document);
}
CGlobalBlock Import(const std::vector<uint8_t>& package, uint32_t options) {
    return Import(package, SettingsWith(options));
}

std::vector<uint8_t> Export(QV_HGLOBAL document, uint32_t options) {
    FH_HOST_SETTINGS settings = SettingsWith(options);
    CGlobalBlock package;
    const uint16_t code = QV_Export(document, QV_NO_FILE, package.Out(), &settings, nullptr);
    EXPECT_EQ(code, 0) << "export, options " << options;
    return code == 0 ? package.Bytes() : std::vector<uint8_t>();
}

// The main story as the host sees it: its text, then one line per keyed span (where it starts,
// its kind, its record's value and data, the words it covers) and one per bookmark range.
std::string Summary(QV_HGLOBAL handle) {
    // Walks the text blocks in order and, in each, the runs; runs with the same key in a row make
    // one span. Text and covered words are gathered along the way, and bookmarks are read at the
    // end, when the whole text is there to cut them from.
    CHostDocument document;
    document.OpenHostDocument(handle);
    const ExportSettings settings = ReadExportSettings(document, nullptr);
    CTextBlockCursor cursor;
    cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                 StringListLoad::skip);
    std::u16string text;
    std::string spans;
    // Zero means no span is open. It is declared outside the block loop, so a key that runs on
    // into the next block stays one span.
    uint16_t openKey = 0;
    std::u16string covered;
    std::string head;
    // Called with no span open it adds nothing, so it may be called at each change of key.
    auto closeSpan = [&] {
        if (openKey != 0) spans += head + "[" + Shown(covered) + "]\n";
        openKey = 0;
        covered.clear();
    };
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& block = cursor.Current();
        // Filled before the runs are looked at and anew for each block, since a run's key is
        // looked up among its own block's records.
        std::vector<HostAttribute> records;
        CHostRecordWalk<HostAttribute> walk = block.Attributes();
        for (HostAttribute record; walk.Next(record);) records.push_back(record);
        for (size_t i = 0; i < block.Counts().runCount; ++i) {
            const FH_RUN_FIXED run = block.Run(i);
            // Starts count from 1 and the last run may cover the terminator, which is not part of
            // the text. The length is cut to what is left: with 11 characters a run at 12 of
            // length 1 gets min(1, 0), an empty piece.
            const std::u16string_view runText =
                block.Text().substr(run.start - 1U, std::min<size_t>(run.length, block.TextLength() + 1U - run.start));
            if (run.key != openKey) {
                closeSpan();
                openKey = run.key;
                // The run's text is not yet appended, so the size of text is the place where the
                // span starts, counted from 0.
                head = std::to_string(text.size()) + " kind " + std::to_string(run.keyKind);
                for (const HostAttribute& record : records) {
                    // Every record with this key is added, not just the first, so one record too
                    // many shows up in the summary. A span without a record shows its kind alone.
                    if (record.entry.key != run.key) continue;
                    std::u16string data(record.data.size() / sizeof(char16_t), u'\0');
                    // Copied, because the record's bytes need not be aligned for char16_t.
                    std::memcpy(data.data(), record.data.data(), data.size() * sizeof(char16_t));
                    head += " value " + std::to_string(record.entry.value) + " data " + Shown(data);
                }
            }
            if (openKey != 0) covered += runText;
            text += runText;
        }
    }
    // A span that reaches the end of the story meets no change of key, so it is closed here.
    closeSpan();
    std::string ranges;
    if (settings.docData) {
        const HostBookmarks bookmarks{settings.docData->bookmarks, settings.docData->bookmarkCount};
        for (size_t i = 0; i < bookmarks.count; ++i) {
            const FH_BOOKMARK entry = bookmarks.At(i);
            // Positions count from 0 over the text of all blocks, last excluded. A range that
            // starts behind the end of the text makes substr throw, which fails the test. The name
            // goes in as text, so the summary does not depend on how the strings are numbered.
            ranges += "range " + Shown(settings.strings.At(entry.name)) + " [" +
                      Shown(std::u16string_view(text).substr(entry.first, entry.last - entry.first)) + "]\n";
        }
    }
    return "text " + Shown(text) + "\n" + spans + ranges;
}

// Both host documents of a package's round trip.
struct RoundTrip {
    std::string first;
    std::string second;
};

RoundTrip ThereAndBack(const std::vector<uint8_t>& package, const FH_HOST_SETTINGS& settings) {
    RoundTrip trip;
    // Both imports run with the same settings, so a difference between the summaries comes from
    // the package the export wrote.
    const CGlobalBlock first = Import(package, settings);
    if (first.Handle() == nullptr) return trip;
    trip.first = Summary(first.Handle());
    // Only the option bits go to the export; a keyword list in settings serves the two imports.
    const std::vector<uint8_t> exported = Export(first.Handle(), settings.options);
    if (exported.empty()) return trip;
    const CGlobalBlock second = Import(exported, settings);
    if (second.Handle() != nullptr) trip.second = Summary(second.Handle());
    return trip;
}
RoundTrip ThereAndBack(const std::vector<uint8_t>& package, uint32_t options) {
    return ThereAndBack(package, SettingsWith(options));
}

std::string Field(std::string_view instruction, std::string_view result, std::string_view ffData = {}) {
    // Instruction and form data go in as they are, so a caller has to escape & and < itself. The
    // form data belongs inside the begin character, and the separate character parts the
    // instruction from the result.
    return "<w:r><w:fldChar w:fldCharType='begin'>" + std::string(ffData) +
           "</w:fldChar></w:r><w:r><w:instrText xml:space='preserve'>" + std::string(instruction) +
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType='separate'/></w:r>" + Text(result) +
           "<w:r><w:fldChar w:fldCharType='end'/></w:r>";
}

// Links of every form, bookmarks as places and ranges, fields plain, nested and spanning
// paragraphs, the three form fields, and instructions that cannot be read.
std::vector<uint8_t> FieldDocument() {
    // Attributes stand in single quotes, so values such as the help text can hold double quotes.
    // "Inside" begins between " mid" and "dle part" so that its range starts in the middle of a
    // word, and QUOTE begins in one paragraph and ends in the next.
    const std::string body =
        Para(Text("See ") + "<w:hyperlink r:id='rIdLink'>" + Text("the site") + "</w:hyperlink>" + Text(", ") +
             "<w:hyperlink w:anchor='Intro'>" + Text("the start") + "</w:hyperlink>" + Text(" and ") +
             Field(R"( HYPERLINK "http://example.com/say \"hi\"" )", "quoted") + Text(".")) +
        Para("<w:bookmarkStart w:id='1' w:name='Intro'/>" + Text("Intro words") + "<w:bookmarkEnd w:id='1'/>" +
             Text(" mid") + "<w:bookmarkStart w:id='2' w:name='Inside'/>" + Text("dle part") +
             "<w:bookmarkEnd w:id='2'/>" + Text(" end") + "<w:bookmarkStart w:id='3' w:name='Place'/>" +
             "<w:bookmarkEnd w:id='3'/>" + Text(".")) +
        Para(Text("Date ") + Field(R"( DATE \@ "d MMMM yyyy" )", "1 May 2024") + Text(" and ") +
             "<w:fldSimple w:instr=' AUTHOR \\* Upper '>" + Text("ANN") + "</w:fldSimple>" + Text(" by ") +
             Field(" REF Intro \\h ", "Intro words")) +
        Para(Text("Spans ") + "<w:r><w:fldChar w:fldCharType='begin'/></w:r>" +
             "<w:r><w:instrText xml:space='preserve'> QUOTE \"two\" </w:instrText></w:r>" +
             "<w:r><w:fldChar w:fldCharType='separate'/></w:r>" + Text("first half")) +
        Para(Text("second half") + "<w:r><w:fldChar w:fldCharType='end'/></w:r>" + Text(" done")) +
        Para(Text("Name ") +
             Field(" FORMTEXT ", "typed",
                   "<w:ffData><w:name w:val='Who'/><w:enabled/><w:calcOnExit w:val='0'/>"
                   "<w:helpText w:type='text' w:val='Say \"who\" &amp; why'/><w:textInput><w:type w:val='regular'/>"
                   "<w:default w:val='typed'/><w:maxLength w:val='20'/><w:format w:val='UPPERCASE'/>"
                   "</w:textInput></w:ffData>") +
             Text(" box ") +
             Field(" FORMCHECKBOX ", "",
                   "<w:ffData><w:name w:val='Tick'/><w:enabled/><w:calcOnExit w:val='0'/><w:checkBox>"
                   "<w:size w:val='24'/><w:default w:val='1'/><w:checked w:val='0'/></w:checkBox></w:ffData>") +
             Text(" list ") +
             Field(" FORMDROPDOWN ", "",
                   "<w:ffData><w:name w:val='Pick'/><w:enabled w:val='0'/><w:calcOnExit w:val='1'/><w:ddList>"
                   "<w:result w:val='2'/><w:default w:val='1'/><w:listEntry w:val='one'/>"
                   "<w:listEntry w:val='two'/><w:listEntry w:val='three'/></w:ddList></w:ffData>") +
             Text(" plain ") + Field(" FORMTEXT ", "bare") + Text(".")) +
        Para(Text("before ") + Field(" \\ ", "lost?") + Text(" mid ") + Field(" \"unclosed ", "kept") +
             Text(" after ") + Field(" MERGEFIELD \"open \\* ", "merged") + Text(" end"));
    const std::string document =
        "<w:document xmlns:w='" + std::string(W_NAMESPACE) +
        "' xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><w:body>" + body +
        "</w:body></w:document>";
    // The hyperlink with r:id has its target only through this relationship, so the identifier
    // must be the same in both places.
    return CDocxBuilder::WithDocument(document)
        .AddRelationship("word/document.xml", "rIdLink", TransitionalRelationship("hyperlink"),
                         "http://example.com/a?q=1", "External")
        .Build();
}

class FieldRoundTrip : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FieldRoundTrip, KeepsTextLinksBookmarksFieldsAndFormFields) {
    const RoundTrip trip = ThereAndBack(FieldDocument(), GetParam());
    // If the first import failed, both strings would be empty and the comparison below would hold.
    ASSERT_FALSE(trip.first.empty());
    EXPECT_EQ(trip.second, trip.first);
    // Not a round trip of nothing: the words around unreadable instructions are there.
    for (const char* words : {"before ", " mid ", " after ", " end", "second half done", "Intro words"}) {
        EXPECT_NE(trip.first.find(words), std::string::npos) << words;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOption, FieldRoundTrip,
                         ::testing::Values(0U, QV_OPT_HOST_HYPERLINKS, QV_OPT_HOST_FIELDS, QV_OPT_BOOKMARK_RANGES,
                                           ALL_OPTIONS));

// What each option bit makes of the document, on the first import and after the trip; with the
// bit clear none of it appears.
struct OptionCase {
    const char* what;
    uint32_t option;
    std::vector<std::string> lines;  // parts of the summary
};
// gtest calls this when it prints a parameter and finds it through the namespace of OptionCase.
// Without it the struct is printed as raw bytes.
void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.what; }

class FieldOptionRoundTrip : public ::testing::TestWithParam<OptionCase> {};

TEST_P(FieldOptionRoundTrip, WorksSetAndClear) {
    const RoundTrip set = ThereAndBack(FieldDocument(), GetParam().option);
    // The trip without options is the counterpart: a line found there too would not be the work of
    // the option bit.
    const RoundTrip clear = ThereAndBack(FieldDocument(), 0);
    for (const std::string& line : GetParam().lines) {
        EXPECT_NE(set.first.find(line), std::string::npos) << line << "\n" << set.first;
        EXPECT_NE(set.second.find(line), std::string::npos) << line << "\n" << set.second;
        EXPECT_EQ(clear.first.find(line), std::string::npos) << line;
    }
}

// In these lines a NUL of the record shows as | and a paragraph break as /. REF with its arguments
// Intro and \h thus reads REF|Intro|\h||, the second bar of the pair being the empty string at the
// end. Kinds 1 and 2 are a link's target and a location in the document. The check box and
// drop-down give short parts instead of a whole line, and FORMTEXT without form data shows the
// settings the import fills in.
const OptionCase OPTION_CASES[] = {
    {"host hyperlinks",
     QV_OPT_HOST_HYPERLINKS,
     {"kind 1 value 0 data http://example.com/a?q=1|[the site]", "kind 2 value 0 data Intro|[the start]",
      "kind 1 value 0 data http://example.com/say \"hi\"|[quoted]"}},
    {"host fields",
     QV_OPT_HOST_FIELDS,
     {R"(data DATE|\@ "d MMMM yyyy"||[1 May 2024])", "data AUTHOR|\\* Upper||[ANN]",
      "data REF|Intro|\\h||[Intro words]", "data QUOTE|\"two\"||[first half/second half]",
      "data FORMCHECKBOX|w:name w:val=\"Tick\"|", "w:helpText w:val=\"Say &quot;who&quot; &amp; why\"|",
      R"(w:checked w:val="false"|w:size w:val="24"|)",
      R"(w:listEntry w:val="three"|w:default w:val="1"|w:result w:val="2"|)",
      R"(data FORMTEXT|w:enabled w:val="true"|w:calcOnExit w:val="false"|w:type w:val="regular"||[bare])"}},
    {"bookmark ranges", QV_OPT_BOOKMARK_RANGES, {"range Intro [Intro words]", "range Inside [dle part]"}},
};

INSTANTIATE_TEST_SUITE_P(EachBit, FieldOptionRoundTrip, ::testing::ValuesIn(OPTION_CASES));

// A named form field is the bookmark of its name: the import gives the name to the field's data,
// and the export must put the bookmark back around a check box or drop-down (which have no result
// text to hold a range), or a REF to it has nothing to point at; once, with ranges kept or not.
std::string FormFieldBookmarkBody() {
    // Both form fields have an empty result, and the REF fields that point at them follow in a
    // paragraph of their own, behind both bookmark ends.
    return Para(Text("Agree? ") + "<w:bookmarkStart w:id='4' w:name='Agree'/>" +
                Field(" FORMCHECKBOX ", "",
                      "<w:ffData><w:name w:val='Agree'/><w:enabled/><w:checkBox><w:sizeAuto/>"
                      "<w:checked/></w:checkBox></w:ffData>") +
                "<w:bookmarkEnd w:id='4'/>" + Text(" Name: ") + "<w:bookmarkStart w:id='5' w:name='Who'/>" +
                Field(" FORMDROPDOWN ", "",
                      "<w:ffData><w:name w:val='Who'/><w:enabled/><w:ddList><w:listEntry w:val='Ann'/><w:listEntry "
                      "w:val='Bo'/></w:ddList></w:ffData>") +
                "<w:bookmarkEnd w:id='5'/>") +
           Para(Text("Ticked: ") + Field(" REF Agree \\h ", "X") + Text(" by ") + Field(" REF Who ", "Ann"));
}

TEST(FormFieldBookmarks, AroundEachNamedFormFieldOnce) {
    const std::string body = FormFieldBookmarkBody();
    const std::vector<uint8_t> package = CDocxBuilder::WithDocument("<w:document xmlns:w='" + std::string(W_NAMESPACE) +
                                                                    "'><w:body>" + body + "</w:body></w:document>")
                                             .Build();
    // With ranges kept the bookmark could be written twice, once from its range and once from the
    // field's name; without them only the name is left to make it from.
    for (const uint32_t options : {QV_OPT_HOST_FIELDS, QV_OPT_HOST_FIELDS | QV_OPT_BOOKMARK_RANGES}) {
        SCOPED_TRACE(options);
        const CGlobalBlock imported = Import(package, options);
        ASSERT_NE(imported.Handle(), nullptr);
        FH_HOST_SETTINGS settings = SettingsWith(options);
        const ExportedPackage written = ExportToMemory(imported.Bytes(), &settings);
        ASSERT_EQ(written.code, 0);
        const std::string& document = written.Part("word/document.xml");
        for (const std::string name : {"Agree", "Who"}) {
            // The bookmark's name is an attribute and the form field's an element with w:val, so
            // the two searches cannot find each other's place.
            const std::string bookmark = "w:name=\"" + name + "\"";
            const size_t start = document.find(bookmark);
            const size_t data = document.find("<w:name w:val=\"" + name + "\"");
            const size_t end = document.find("w:fldCharType=\"end\"", data);
            const size_t close = document.find("<w:bookmarkEnd", end);
            ASSERT_NE(start, std::string::npos) << name << "\n" << document;
            ASSERT_NE(data, std::string::npos) << name;
            EXPECT_EQ(CountOf(document, bookmark), 1u) << name;
            // The last begin before the form data is the field's own; the bookmark has to start in
            // front of it.
            EXPECT_LT(start, document.rfind("w:fldCharType=\"begin\"", data)) << name;
            // No ASSERT is needed for end and close: npos is the largest value, so a missing one
            // fails here or in the next check.
            EXPECT_LT(end, close) << name;
            EXPECT_LT(close, document.find("REF", end)) << name;
        }
    }
}

// The host's keyword list decides which fields stay host fields: names are trimmed, an unknown
// name or EMBED adds nothing, and without a list every field the import does not make itself
// does.
TEST(HostFieldKeywords, ChooseTheHostFields) {
    struct Row {
        const char16_t* list;  // back to back; the literal's own NUL is the empty string at the end
        bool date, author, ref;
    };
    // " date " picks DATE, so neither case nor the spaces around a name count. The last row is a
    // list without names, which is not the same as no list: it keeps none of the three.
    const Row rows[] = {
        {u" date \0REF\0NOSUCH\0EMBED\0", true, false, true},
        {u"AUTHOR\0", false, true, false},
        {u"", false, false, false},
    };
    for (const Row& row : rows) {
        FH_HOST_SETTINGS settings = SettingsWith(QV_OPT_HOST_FIELDS);
        // The settings hold a pointer, and a literal lives as long as the program, so the list
        // outlasts the import.
        settings.field_instructions = reinterpret_cast<const uint16_t*>(row.list);
        const CGlobalBlock document = Import(FieldDocument(), settings);
        ASSERT_NE(document.Handle(), nullptr);
        const std::string summary = Summary(document.Handle());
        // The bar behind the name is its NUL, so a longer name that starts alike does not count.
        EXPECT_EQ(summary.find("data DATE|") != std::string::npos, row.date) << summary;
        EXPECT_EQ(summary.find("data AUTHOR|") != std::string::npos, row.author) << summary;
        EXPECT_EQ(summary.find("data REF|") != std::string::npos, row.ref) << summary;
    }
    // Links named in the list are host fields; a double quote in the target stays escaped.
    FH_HOST_SETTINGS settings = SettingsWith(QV_OPT_HOST_FIELDS | QV_OPT_HOST_HYPERLINKS);
    settings.field_instructions = reinterpret_cast<const uint16_t*>(u"HYPERLINK\0");
    const RoundTrip links = ThereAndBack(FieldDocument(), settings);
    EXPECT_EQ(links.second, links.first);
    // The two links made from w:hyperlink elements carry \h, while the field that was already a
    // HYPERLINK instruction keeps the arguments it had.
    for (const char* link :
         {R"(data HYPERLINK|"http://example.com/a?q=1"|\h||[the site])", R"(data HYPERLINK|\l "Intro"|\h||[the start])",
          R"(data HYPERLINK|"http://example.com/say \"hi\""||[quoted])"}) {
        EXPECT_NE(links.first.find(link), std::string::npos) << link << "\n" << links.first;
    }
    // SettingsWith leaves the list null, which is the case of no list.
    const CGlobalBlock defaults = Import(FieldDocument(), QV_OPT_HOST_FIELDS);
    const std::string summary = Summary(defaults.Handle());
    for (const char* name : {"data DATE|", "data AUTHOR|", "data REF|"}) {
        EXPECT_NE(summary.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace flt::test
