// Hyperlink targets through import and export: the export writes them relative to the
// document's location (the hyperlink base of the settings record, else the location the
// document data carries), and importing that package against the same location gives the
// host the same targets again.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../export_run.h"
#include "core/text/utf.h"
#include "hostdoc/reader/host_document.h"
#include "hostdoc/reader/text_block_cursor.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

// HostTargets keeps the attribute records whose entry type equals this and passes over the rest.
constexpr uint8_t KIND_TARGET = 1;
// The first import resolves against this folder, so the absolute targets expected in the test body
// depend on it.
constexpr char16_t DOCUMENT_FOLDER[] = u"C:\\docs\\other";

// The base pointer goes into the record as it is, without a copy, so the string must outlive each
// use of the settings; the cases pass literals. A null base leaves base_location null, which the
// export case without a base of its own relies on.
FH_HOST_SETTINGS LinkSettings(const char16_t* base) {
    FH_HOST_SETTINGS settings{};
    settings.options = QV_OPT_HOST_HYPERLINKS;
    settings.base_location = reinterpret_cast<const uint16_t*>(base);
    return settings;
}

// The host document of a package, empty after a failure.
CGlobalBlock Import(const std::vector<uint8_t>& package, const char16_t* base) {
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and can't stand in
    // a function that returns one. Callers stop the test themselves by checking Handle().
    ImportedPackage imported = ImportFromMemory(package, LinkSettings(base));
    EXPECT_EQ(imported.code, 0) << "import";
    // A member of a local object isn't moved implicitly on return, so the move is spelled out.
    return std::move(imported.document);
}

// The data of the main story's links to targets, in their order, as UTF-8.
std::vector<std::string> HostTargets(const CGlobalBlock& handle) {
    CHostDocument document;
    document.OpenHostDocument(handle.Handle());
    CTextBlockCursor cursor;
    cursor.Start(document.Bytes(), document.Header().firstTextBlock, document.Header().textBlockCount,
                 StringListLoad::skip);
    std::vector<std::string> targets;
    // AdvanceTextBlock comes before Current in every pass, the first included.
    while (cursor.BlocksLeft() != 0) {
        cursor.AdvanceTextBlock();
        CHostRecordWalk<HostAttribute> walk = cursor.Current().Attributes();
        for (HostAttribute record; walk.Next(record);) {
            if (record.entry.type != KIND_TARGET) continue;
            // The record's bytes are copied into whole UTF-16 units, 12 bytes giving 6 units, so
            // nothing depends on how they are aligned. Null units at the end are then cut, so a
            // terminator doesn't count in the comparison.
            std::u16string data(record.data.size() / sizeof(char16_t), u'\0');
            std::memcpy(data.data(), record.data.data(), data.size() * sizeof(char16_t));
            while (!data.empty() && data.back() == u'\0') data.pop_back();
            // Data that can't be converted still takes its place in the list as "?", so the count
            // and the order of the other targets hold.
            targets.push_back(Utf16ToUtf8(data).value_or("?"));
        }
    }
    return targets;
}

// The field instructions of a main document, without their outer blanks and entities decoded.
std::vector<std::string> Instructions(const std::string& document) {
    // Group 1 is lazy and stops before the next tag, which leaves one optional blank on either
    // side outside it. The text " HYPERLINK &quot;c.docx&quot; " is caught without its outer
    // blanks.
    static const std::regex INSTRUCTION(R"re(<w:instrText[^>]*> ?([^<]*?) ?<)re");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(document.begin(), document.end(), INSTRUCTION); it != std::sregex_iterator();
         ++it) {
        // Only the quote entity is decoded, which is enough for the instructions expected here.
        // Doubled backslashes stay doubled, as the raw strings of the cases have them.
        found.push_back(std::regex_replace((*it)[1].str(), std::regex("&quot;"), "\""));
    }
    return found;
}

// The arguments go into the XML unescaped and the attributes stand in single quotes, so they must
// hold no apostrophe, ampersand or angle bracket. Without an anchor the attribute is left out
// altogether.
std::string Link(std::string_view id, std::string_view text, std::string_view anchor = {}) {
    std::string link = "<w:hyperlink r:id='" + std::string(id) + "'";
    if (!anchor.empty()) link += " w:anchor='" + std::string(anchor) + "'";
    return link + "><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:hyperlink>";
}

std::vector<uint8_t> LinkDocument() {
    // One link for each kind of target: relative with an anchor, on another drive, on the web, and
    // in the document's own folder. Their ids must match those of the relationships added below.
    const std::string body = "<w:p>" + Link("rSub", "sub", "Intro") + Link("rOther", "other drive") +
                             Link("rWeb", "site") + Link("rFile", "file") + "</w:p>";
    const std::string document = "<w:document xmlns:w='" + std::string(W_NAMESPACE) +
                                 "' xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
                                 "<w:body>" +
                                 body + "</w:body></w:document>";
    const std::string hyperlink = TransitionalRelationship("hyperlink");
    return CDocxBuilder::WithDocument(document)
        .AddRelationship("word/document.xml", "rSub", hyperlink, "../sub/a.docx", "External")
        .AddRelationship("word/document.xml", "rOther", hyperlink, "file:///D:/elsewhere/b.docx", "External")
        .AddRelationship("word/document.xml", "rWeb", hyperlink, "https://example.com/x", "External")
        .AddRelationship("word/document.xml", "rFile", hyperlink, "file:///C:/docs/other/c.docx", "External")
        .Build();
}

struct ExportBaseCase {
    const char* what;
    const char16_t* exportBase;  // null: the export takes the document data's location
    const char16_t* importBase;  // what the package is imported against again
    // Expected in the order of the links in the document, one per link.
    std::vector<std::string> instructions;
};

class HyperlinkTargetRoundTrip : public ::testing::TestWithParam<ExportBaseCase> {};

// The targets read after the first import are the reference: they are pinned to absolute values,
// then must come back unchanged after export and second import, whatever form the instructions
// took in between.
TEST_P(HyperlinkTargetRoundTrip, WritesTargetsRelativeAndGetsThemBack) {
    const ExportBaseCase& c = GetParam();
    const CGlobalBlock first = Import(LinkDocument(), DOCUMENT_FOLDER);
    ASSERT_NE(first.Handle(), nullptr);
    const std::vector<std::string> targets = HostTargets(first);
    // "../sub/a.docx" against C:\docs\other climbs one folder to C:\docs and becomes
    // C:\docs\sub\a.docx; the link's anchor follows after "#".
    ASSERT_EQ(targets, (std::vector<std::string>{"C:\\docs\\sub\\a.docx#Intro", "D:\\elsewhere\\b.docx",
                                                 "https://example.com/x", "C:\\docs\\other\\c.docx"}));

    FH_HOST_SETTINGS settings = LinkSettings(c.exportBase);
    const ExportedPackage package = ExportToMemory(first.Bytes(), &settings);
    ASSERT_EQ(package.code, 0) << c.what;
    EXPECT_EQ(Instructions(package.Part("word/document.xml")), c.instructions) << c.what;

    const std::vector<uint8_t> archive(package.archive.begin(), package.archive.end());
    // The base has to be the one the export wrote against: "other\c.docx" written for C:\docs
    // would lead elsewhere from another folder.
    const CGlobalBlock second = Import(archive, c.importBase);
    ASSERT_NE(second.Handle(), nullptr);
    EXPECT_EQ(HostTargets(second), targets) << c.what;
}

const ExportBaseCase EXPORT_BASE_CASES[] = {
    {"the settings' hyperlink base",
     DOCUMENT_FOLDER,
     DOCUMENT_FOLDER,
     {R"(HYPERLINK "..\\sub\\a.docx" \l "Intro")", R"(HYPERLINK "D:\\elsewhere\\b.docx")",
      R"(HYPERLINK "https://example.com/x")", R"(HYPERLINK "c.docx")"}},
    {"the document data's location",
     nullptr,
     DOCUMENT_FOLDER,
     {R"(HYPERLINK "..\\sub\\a.docx" \l "Intro")", R"(HYPERLINK "D:\\elsewhere\\b.docx")",
      R"(HYPERLINK "https://example.com/x")", R"(HYPERLINK "c.docx")"}},
    {"a base higher on the drive",
     u"C:\\docs",
     u"C:\\docs",
     {R"(HYPERLINK "sub\\a.docx" \l "Intro")", R"(HYPERLINK "D:\\elsewhere\\b.docx")",
      R"(HYPERLINK "https://example.com/x")", R"(HYPERLINK "other\\c.docx")"}},
    {"a base on the linked site",
     u"https://example.com/docs/",
     u"https://example.com/docs/",
     {R"(HYPERLINK "C:\\docs\\sub\\a.docx" \l "Intro")", R"(HYPERLINK "D:\\elsewhere\\b.docx")", R"(HYPERLINK "../x")",
      R"(HYPERLINK "C:\\docs\\other\\c.docx")"}},
};

INSTANTIATE_TEST_SUITE_P(Bases, HyperlinkTargetRoundTrip, ::testing::ValuesIn(EXPORT_BASE_CASES));

}  // namespace
}  // namespace flt::test
