/*
 * Builds packages through the writer and checks what a commit hands to its sink: entry names,
 * exact XML, relationship targets and content types. CRecordingSink stands in for the ZIP
 * container and can refuse one name, while MinimalPackage supplies a package that commits
 * successfully, which the tests then extend or spoil. A part is added first, gets its
 * relationships and its XML or raw bytes next, and is turned into entries by Commit; saving works
 * only after that. ChildAttributes parses a stored entry again, so most checks don't depend on how
 * it is laid out.
 */
#include "core/package/package_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/xml/writer/dom_document.h"

namespace flt {
namespace {

using vocab::Attribute;
using vocab::ContentType;
using vocab::Element;
using vocab::Namespace;
using vocab::RelationshipType;

// The line feed at the end belongs to it; the root element starts on the second line of each XML
// entry.
constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Just enough bytes to count as content. Raw data is attached without a copy, so the array has to
// outlive each writer it is given to, which static storage ensures.
constexpr uint8_t PNG_BYTES[] = {0x89, 'P', 'N', 'G'};

// Keeps what a commit stores; refuses one name when asked to.
class CRecordingSink : public CPackageSink {
public:
    bool AddEntry(std::u16string_view name, std::span<const uint8_t> bytes) override {
        if (name == m_refused) return false;
        // emplace does not replace an entry, so a name stored twice makes this return false, and a
        // commit that writes an entry twice fails.
        return m_entries.emplace(name, std::string(bytes.begin(), bytes.end())).second;
    }
    // Left empty, it matches nothing but an entry whose own name is empty.
    std::u16string m_refused;
    // Looking up a missing name with [] adds an empty string instead of failing, so the comparison
    // that follows fails, and the number of entries grows by one.
    std::map<std::u16string, std::string, std::less<>> m_entries;
};

CPartName InPackage(std::u16string_view name) { return CPartName(name, PartNameKind::inPackage); }

CByteBuffer BufferOf(std::span<const uint8_t> bytes) {
    CByteBuffer buffer;
    // Resize sets the size and returns the writable start, so it has to run before the copy; its
    // result is the copy's destination.
    std::copy(bytes.begin(), bytes.end(), buffer.Resize(static_cast<uint32_t>(bytes.size()), RESIZE_PLAIN));
    return buffer;
}

// A main document related from the package; `document` is its part.
struct MinimalPackage {
    // The relationship repeats the part's name, as parts and relationships are linked only by
    // name. The root element is needed for the XML entry to have content.
    MinimalPackage() {
        document = writer.AddPart(InPackage(u"/word/document.xml"), ContentType::documentMain);
        writer.AddRelationship(InPackage(u"/word/document.xml"), RelationshipMode::internal,
                               RelationshipType::officeDocument, 0);
        document->GetXml()->CreateDocumentElement(Element::document, Namespace::w);
    }
    // Owns the part that `document` points to, so the pointer is valid only as long as this object
    // lives.
    CPackageWriter writer;
    CPackagePart* document = nullptr;
};

// The attributes of every child of the entry's document element that is named `element`.
std::vector<std::map<Attribute, std::u16string>> ChildAttributes(const std::string& entry, Element element) {
    CDomDocument document;
    EXPECT_TRUE(document.LoadUtf8(entry));
    std::vector<std::map<Attribute, std::u16string>> found;
    // An entry that is missing or can't be parsed gives an empty list, which the callers' size
    // checks then report.
    if (!document.DocumentElement()) return found;
    CDomCursor children;
    // Visits only the direct children of the root; deeper elements are not looked at.
    children.OpenChildren(document, *document.DocumentElement());
    DomNode child{};
    Element name{};
    Namespace ns{};
    while (children.NextElement(child, name, ns)) {
        // Other element names are skipped without a row, so the index of a row counts only the
        // elements asked for.
        if (name != element) continue;
        CDomCursor attributes;
        attributes.OpenAttributes(document, child);
        Attribute attribute{};
        Namespace attributeNs{};
        std::u16string_view value;
        // The reference stays valid while the attributes are read, because the vector grows again
        // only with the next child.
        auto& row = found.emplace_back();
        while (attributes.NextAttribute(attribute, attributeNs, value)) row[attribute] = value;
    }
    return found;
}

TEST(PackageWriter, APictureTargetIsRelativeWithItsSpaceEscaped) {
    MinimalPackage package;
    package.document->AddRelationship(InPackage(u"/word/media/image 1.png"), RelationshipMode::internal,
                                      RelationshipType::image, 42);
    ASSERT_TRUE(
        package.writer.AddPart(InPackage(u"/word/media/image 1.png"), ContentType::imagePng)->SetRawData(PNG_BYTES));
    CRecordingSink sink;
    ASSERT_TRUE(package.writer.Commit(sink));
    // The number 42 is padded to five digits, the folder shared with the source is dropped from
    // the target, and its space becomes %20. An internal relationship carries no TargetMode
    // attribute.
    const std::string expected =
        std::string(DECLARATION) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "\n\t<Relationship Id=\"rId00042\""
        " Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\""
        " Target=\"media/image%201.png\"/>\n</Relationships>";
    EXPECT_EQ(sink.m_entries[u"word/_rels/document.xml.rels"], expected);
    // The entry name keeps the plain space; only the target in the relationship is escaped.
    EXPECT_EQ(sink.m_entries[u"word/media/image 1.png"], std::string(std::begin(PNG_BYTES), std::end(PNG_BYTES)));
    const auto packageRelationships = ChildAttributes(sink.m_entries[u"_rels/.rels"], Element::Relationship);
    ASSERT_EQ(packageRelationships.size(), 1u);
    // The package itself is the source here, so only the leading slash goes and the folder stays
    // in the target.
    EXPECT_EQ(packageRelationships[0].at(Attribute::Target), u"word/document.xml");
}

TEST(PackageWriter, ExternalTargetsGetASchemeWhenTheyLackOne) {
    struct Case {
        std::u16string_view name;
        std::u16string_view target;
    };
    const Case cases[] = {
        {u"www.example.com/a b.html", u"http://www.example.com/a%20b.html"},
        {u"C:\\docs\\report.docx", u"file:///C:\\docs\\report.docx"},
        {u"https://example.com/", u"https://example.com/"},
        {u"mailto:someone@example.com", u"mailto:someone@example.com"},
        {u"\\\\server\\share\\x.doc", u"\\\\server\\share\\x.doc"},
    };
    for (const Case& c : cases) {
        const CPartName target(c.name, PartNameKind::external);
        EXPECT_EQ(BuildRelationshipTarget(InPackage(u"/word/document.xml"), target, RelationshipMode::external),
                  c.target);
    }

    MinimalPackage package;
    package.document->AddRelationship(CPartName(u"example.com", PartNameKind::external), RelationshipMode::external,
                                      RelationshipType::hyperlink, 0);
    CRecordingSink sink;
    ASSERT_TRUE(package.writer.Commit(sink));
    const auto links = ChildAttributes(sink.m_entries[u"word/_rels/document.xml.rels"], Element::Relationship);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].at(Attribute::Target), u"http://example.com");
    // Without this mark a reader would look for the target inside the package.
    EXPECT_EQ(links[0].at(Attribute::TargetMode), u"External");
}

TEST(PackageWriter, InternalTargetsLoseOnlyTheSourceFolder) {
    struct Case {
        std::u16string_view source;
        CPartName target;
        RelationshipMode mode;
        std::u16string_view expected;
    };
    // The source folder is removed only where the target starts with it: from /word/document.xml,
    // /word/media/a.png becomes media/a.png, but /docProps/core.xml lies elsewhere and stays
    // absolute. An unset mode or an empty target name gives an empty string, which a commit later
    // treats as a failure.
    const Case cases[] = {
        {u"/", InPackage(u"/word/document.xml"), RelationshipMode::internal, u"word/document.xml"},
        {u"/word/document.xml", InPackage(u"/word/media/a.png"), RelationshipMode::internal, u"media/a.png"},
        {u"/word/document.xml", InPackage(u"/docProps/core.xml"), RelationshipMode::internal, u"/docProps/core.xml"},
        {u"/word/document.xml", InPackage(u"/word/a.png"), RelationshipMode::unset, u""},
        {u"/word/document.xml", CPartName(), RelationshipMode::internal, u""},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the pointer difference prints the index of the one that
        // failed.
        EXPECT_EQ(BuildRelationshipTarget(InPackage(c.source), c.target, c.mode), c.expected) << &c - cases;
    }
}

TEST(PackageWriter, PartNamesSplitIntoFolderAndFileName) {
    struct Case {
        std::u16string_view name;
        std::u16string_view file;
        std::u16string_view folder;
        std::u16string_view zipName;
        std::u16string_view folderRelative;
    };
    // File name and folder are both set or both empty: they need at least five characters and a
    // dot after the last slash. The ZIP name is worked out separately and needs only the leading
    // slash, which it drops, so /word/media has a ZIP name but no file name.
    const Case cases[] = {
        {u"/word/document.xml", u"document.xml", u"/word/", u"word/document.xml", u"word/"},
        {u"/x.xml", u"x.xml", u"/", u"x.xml", u""},
        {u"/", u"", u"", u"", u""},
        {u"/a.b", u"", u"", u"a.b", u""},                  // shorter than five characters
        {u"/word/media", u"", u"", u"word/media", u""},    // no '.' after the last '/'
        {u"/my.dir/file", u"", u"", u"my.dir/file", u""},  // the '.' comes before the last '/'
        {u"word/a.xml", u"a.xml", u"word/", u"", u""},     // no leading '/'
    };
    for (const Case& c : cases) {
        const CPartName name = InPackage(c.name);
        EXPECT_EQ(name.FileName(), c.file);
        EXPECT_EQ(name.Folder(), c.folder);
        EXPECT_EQ(name.GetZipName(), c.zipName);
        EXPECT_EQ(name.GetFolderRelative(), c.folderRelative);
    }
}

TEST(PackageWriter, RelationshipNumbersKeepRisingAcrossWritersAndThreads) {
    CPackageWriter first;
    CPackageWriter second;
    // A number of 0 asks for the next free one. The counter is shared by all writers in the
    // process, which is why the test compares numbers and doesn't expect fixed values.
    const uint32_t earlier =
        first.AddRelationship(InPackage(u"/a.xml"), RelationshipMode::internal, RelationshipType::styles, 0)
            ->GetNumber(0);
    const uint32_t later =
        second.AddRelationship(InPackage(u"/a.xml"), RelationshipMode::internal, RelationshipType::styles, 0)
            ->GetNumber(0);
    EXPECT_GT(earlier, 0u);
    EXPECT_GT(later, earlier);
    EXPECT_EQ(second.AddRelationship(InPackage(u"/b.xml"), RelationshipMode::internal, RelationshipType::styles, 77)
                  ->GetNumber(0),
              77u)
        << "a number given is kept";

    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 20000;
    // Sized before the threads start, so the references they capture stay valid; each thread
    // appends to its own vector and needs no lock.
    std::vector<std::vector<uint32_t>> drawn(THREADS);
    std::vector<std::thread> threads;
    for (auto& numbers : drawn) {
        threads.emplace_back([&numbers] {
            for (int i = 0; i < PER_THREAD; ++i) numbers.push_back(NextRelationshipNumber());
        });
    }
    // The vectors may be read only after all the threads have finished.
    for (auto& thread : threads) thread.join();
    std::set<uint32_t> distinct;
    for (const auto& numbers : drawn) distinct.insert(numbers.begin(), numbers.end());
    // 4 threads of 20000 draws give 80000 different numbers; a number drawn twice would vanish in
    // the set and lower the count.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(THREADS * PER_THREAD));
    // Even the smallest number drawn lies above those handed out before, so the threads went on
    // with the same counter.
    EXPECT_GT(*distinct.begin(), later);
}

TEST(PackageWriter, ContentTypesOverrideEveryPartThatNoExtensionCovers) {
    MinimalPackage package;
    CPackagePart* core = package.writer.AddPart(InPackage(u"/docProps/core.xml"), ContentType::coreProperties);
    core->GetXml()->CreateDocumentElement(Element::coreProperties, Namespace::cp);
    package.writer.AddRelationship(InPackage(u"/docProps/core.xml"), RelationshipMode::internal,
                                   RelationshipType::pkg_metadataCoreProperties, 0);
    ASSERT_TRUE(package.writer.AddPart(InPackage(u"/word/media/image0001.png"), ContentType::imagePng)
                    ->SetRawBuffer(BufferOf(PNG_BYTES)));
    CRecordingSink sink;
    ASSERT_TRUE(package.writer.Commit(sink));
    const std::string& types = sink.m_entries[u"[Content_Types].xml"];
    const auto overrides = ChildAttributes(types, Element::Override);
    // Three parts but two overrides: the picture is covered by the default for its png extension.
    // Overrides come in the order the parts were added.
    ASSERT_EQ(overrides.size(), 2u);
    // Part names keep their leading slash here, unlike the names of the ZIP entries.
    EXPECT_EQ(overrides[0].at(Attribute::PartName), u"/word/document.xml");
    EXPECT_EQ(overrides[0].at(Attribute::ContentType),
              u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    EXPECT_EQ(overrides[1].at(Attribute::PartName), u"/docProps/core.xml");
    EXPECT_EQ(overrides[1].at(Attribute::ContentType), u"application/vnd.openxmlformats-package.core-properties+xml");
    const auto defaults = ChildAttributes(types, Element::Default);
    // The defaults are a fixed list, written in full although the only picture in this package is
    // a png.
    ASSERT_EQ(defaults.size(), 14u);
    EXPECT_EQ(defaults[0].at(Attribute::Extension), u"rels");
    EXPECT_EQ(defaults[6].at(Attribute::Extension), u"png");
    EXPECT_EQ(defaults[6].at(Attribute::ContentType), u"image/png");
    EXPECT_TRUE(
        std::string_view(types)
            .substr(DECLARATION.size())
            .starts_with("<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n\t<Default "))
        << types;

    const std::set<std::u16string> names = [&] {
        std::set<std::u16string> all;
        for (const auto& entry : sink.m_entries) all.insert(entry.first);
        return all;
    }();
    // One entry for the types, one for the package relationships and one for each of the three
    // parts. None of the parts has a relationship of its own, so no other .rels entry may appear.
    const std::set<std::u16string> expected = {u"[Content_Types].xml", u"_rels/.rels", u"word/document.xml",
                                               u"docProps/core.xml", u"word/media/image0001.png"};
    EXPECT_EQ(names, expected) << "no relationships entry for parts without relationships";
}

TEST(PackageWriter, RelationshipIdsHaveAtLeastFiveDigits) {
    // Five digits are a minimum, not a width: 1 is padded to 00001, while the largest 32-bit
    // number keeps all ten of its digits.
    EXPECT_EQ(MakeRelationshipId(1), u"rId00001");
    EXPECT_EQ(MakeRelationshipId(12345), u"rId12345");
    EXPECT_EQ(MakeRelationshipId(123456), u"rId123456");
    EXPECT_EQ(MakeRelationshipId(4294967295u), u"rId4294967295");
}

TEST(PackageWriter, XmlPartsAreClosedAndStoredUnderTheirZipNames) {
    MinimalPackage package;
    package.document->GetXml()->AddChild(Element::body)->AddChild(Element::p);
    CRecordingSink sink;
    ASSERT_TRUE(package.writer.Commit(sink));
    // Nothing here closes the elements, so the commit does it. Each level is indented by one more
    // tab, and an element without content is written as a single empty tag.
    EXPECT_EQ(sink.m_entries[u"word/document.xml"],
              std::string(DECLARATION) +
                  "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                  "2006/main\">\n\t<w:body>\n\t\t<w:p/>\n\t</w:body>\n</w:document>");
    const size_t stored = sink.m_entries.size();
    // Reports success because the package is already committed. Writing again would offer the sink
    // names it has stored, which it refuses, and the call would fail.
    EXPECT_TRUE(package.writer.Commit(sink));
    EXPECT_EQ(sink.m_entries.size(), stored) << "a second commit writes nothing";
}

TEST(PackageWriter, ACommitThatCannotWriteEveryEntryFails) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything; each gets
        // the fresh package and sink of its own round.
        void (*spoil)(MinimalPackage& package, CRecordingSink& sink);
    };
    const Case cases[] = {
        {"relationships entry refused",
         [](MinimalPackage& p, CRecordingSink& sink) {
             // The document needs a relationship first, otherwise no relationships entry would be
             // written and there would be nothing to refuse.
             p.document->AddRelationship(InPackage(u"/word/styles.xml"), RelationshipMode::internal,
                                         RelationshipType::styles, 0);
             sink.m_refused = u"word/_rels/document.xml.rels";
         }},
        {"part without file name has relationships",
         [](MinimalPackage& p, CRecordingSink&) {
             // The name ends in a slash, so it has no file name from which the name of its
             // relationships entry could be formed.
             p.writer.AddPart(InPackage(u"/word/"), ContentType::applicationXml)
                 ->AddRelationship(InPackage(u"/word/a.xml"), RelationshipMode::internal, RelationshipType::styles, 0);
         }},
        {"target never set",
         [](MinimalPackage& p, CRecordingSink&) {
             // An empty part name is accepted when the relationship is added; its target comes out
             // empty, and that shows only at the commit.
             p.document->AddRelationship(CPartName(), RelationshipMode::internal, RelationshipType::styles, 0);
         }},
        {"relationship without type",
         [](MinimalPackage& p, CRecordingSink&) {
             // Here too the adding succeeds, so the commit has to catch a relationship whose type
             // was never chosen.
             p.writer.AddRelationship(InPackage(u"/a.xml"), RelationshipMode::internal, RelationshipType::unknown, 0);
         }},
        {"picture without bytes",
         [](MinimalPackage& p, CRecordingSink&) {
             // A picture part has no XML document, so without raw data there is nothing to store
             // for it.
             p.writer.AddPart(InPackage(u"/word/media/a.png"), ContentType::imagePng);
         }},
        {"XML part entry refused",
         [](MinimalPackage&, CRecordingSink& sink) { sink.m_refused = u"word/document.xml"; }},
        {"XML part without zip name",
         [](MinimalPackage& p, CRecordingSink&) { p.writer.AddPart(InPackage(u"styles.xml"), ContentType::styles); }},
    };
    for (const Case& c : cases) {
        MinimalPackage package;
        CRecordingSink sink;
        c.spoil(package, sink);
        EXPECT_FALSE(package.writer.Commit(sink)) << c.name;
        // A failed commit must not mark the writer as committed, or a later call would report
        // success with entries missing.
        EXPECT_FALSE(package.writer.IsCommitted()) << c.name;
    }

    CPackageWriter withoutRelationships;
    withoutRelationships.AddPart(InPackage(u"/word/document.xml"), ContentType::documentMain);
    CRecordingSink sink;
    EXPECT_FALSE(withoutRelationships.Commit(sink));
    // The refusal comes before the first entry, so the sink is left untouched and can serve the
    // next writer as well.
    EXPECT_TRUE(sink.m_entries.empty());
    CPackageWriter empty;
    EXPECT_FALSE(empty.Commit(sink));
}

TEST(PackageWriter, NoMoreEntriesThanAZipDirectoryCounts) {
    // The end record of a ZIP directory counts its entries in 16 bits, so 65535 is the most it can
    // state.
    constexpr size_t MAX_ENTRIES = 0xFFFF;
    // Besides the pictures: the content types, the package relationships and the main document.
    constexpr size_t OTHER_ENTRIES = 3;
    // Runs on both sides of the limit: 65532 pictures and 3 other entries make exactly 65535 and
    // pass, one picture more makes 65536 and is refused.
    for (const size_t pictures : {MAX_ENTRIES - OTHER_ENTRIES, MAX_ENTRIES - OTHER_ENTRIES + 1}) {
        MinimalPackage package;
        for (size_t i = 0; i < pictures; ++i) {
            const std::string number = std::to_string(i);
            const std::u16string name = u"/word/media/image" + std::u16string(number.begin(), number.end()) + u".png";
            package.writer.AddPart(InPackage(name), ContentType::imagePng)->SetRawData(PNG_BYTES);
        }
        CRecordingSink sink;
        const bool fits = pictures + OTHER_ENTRIES <= MAX_ENTRIES;
        EXPECT_EQ(package.writer.Commit(sink), fits);
        // The count has to be checked before anything is written, since a sink can't take back
        // entries it has accepted.
        EXPECT_EQ(sink.m_entries.size(), fits ? MAX_ENTRIES : 0) << "a package too large is refused before writing";
    }
}

TEST(PackageWriter, PartsAndRelationshipsOutsideTheirTablesAreRefused) {
    CPackageWriter writer;
    EXPECT_EQ(writer.AddPart(InPackage(u"/a.xml"), static_cast<ContentType>(55)), nullptr);
    // For a part an unknown content type is refused outright, whereas a relationship may be added
    // with an unknown type and an unset mode, as the last relationship below shows.
    EXPECT_EQ(writer.AddPart(InPackage(u"/a.xml"), ContentType::unknown), nullptr);
    EXPECT_EQ(
        writer.AddRelationship(InPackage(u"/a.xml"), RelationshipMode::internal, static_cast<RelationshipType>(151), 0),
        nullptr);
    EXPECT_EQ(
        writer.AddRelationship(InPackage(u"/a.xml"), static_cast<RelationshipMode>(3), RelationshipType::styles, 0),
        nullptr);
    EXPECT_NE(writer.AddRelationship(InPackage(u"/a.xml"), RelationshipMode::unset, RelationshipType::unknown, 0),
              nullptr);
    // Only the types the export writes as XML get a document.
    EXPECT_NE(writer.AddPart(InPackage(u"/docProps/app.xml"), ContentType::extendedProperties)->GetXml(), nullptr);
    // This type takes its content as raw bytes, so GetXml returns null and callers have to use
    // SetRawData or SetRawBuffer.
    EXPECT_EQ(writer.AddPart(InPackage(u"/customXML/item1.xml"), ContentType::applicationXml)->GetXml(), nullptr);
}

TEST(PackageWriter, RawDataIsAttachedOnce) {
    CPackagePart part(InPackage(u"/customXML/item0001.xml"), ContentType::applicationXml);
    EXPECT_FALSE(part.IsRawXml());
    // Empty data is refused and doesn't count as attached, so the next call can still succeed.
    EXPECT_FALSE(part.SetRawData({}));
    EXPECT_TRUE(part.SetRawData(PNG_BYTES));
    EXPECT_TRUE(part.IsRawXml());
    EXPECT_FALSE(part.SetRawData(PNG_BYTES));
    // Both ways of attaching fill the same place: once one has succeeded, the other is refused
    // too.
    EXPECT_FALSE(part.SetRawBuffer(BufferOf(PNG_BYTES)));
    EXPECT_EQ(part.GetRawData().data(), PNG_BYTES) << "attached bytes are not copied";

    CPackagePart owner(InPackage(u"/word/media/image0001.png"), ContentType::imagePng);
    CByteBuffer buffer = BufferOf(PNG_BYTES);
    // Taken before the move, as the buffer gives up its storage below and could no longer tell
    // where it was.
    const uint8_t* bytes = buffer.Data();
    EXPECT_TRUE(owner.SetRawBuffer(std::move(buffer)));
    EXPECT_EQ(owner.GetRawData().data(), bytes) << "a buffer is taken over, not copied";
    EXPECT_EQ(owner.GetRawData().size(), std::size(PNG_BYTES));
}

// What the writer commits into its container and saves is what the ZIP reader finds again.
TEST(PackageWriter, ASavedPackageReadsBackThroughTheZipContainer) {
    MinimalPackage package;
    package.document->GetXml()->AddChild(Element::body);
    package.document->AddRelationship(InPackage(u"/word/media/image0001.png"), RelationshipMode::internal,
                                      RelationshipType::image, 0);
    package.writer.AddPart(InPackage(u"/word/media/image0001.png"), ContentType::imagePng)
        ->SetRawBuffer(BufferOf(PNG_BYTES));
    CGlobalMem block;
    // Saving before the commit returns 0 and leaves the holder empty, so the same holder can be
    // used for the real save.
    EXPECT_EQ(package.writer.SaveToHGlobal(block), 0u) << "nothing to save before the commit";
    ASSERT_TRUE(package.writer.Commit());
    const size_t size = package.writer.SaveToHGlobal(block);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(block.Size(), size);
    // The holder now owns a block. Saving into it again is refused, so the block read below is
    // still the first one.
    EXPECT_EQ(package.writer.SaveToHGlobal(block), 0u) << "a holder in use is left alone";

    ZipPackage zip;
    // The span covers the block's memory, which stays locked and allocated as long as the holder
    // lives; the holder is declared before the reader and outlives it.
    ASSERT_TRUE(zip.Open({static_cast<const uint8_t*>(block.GetPointer()), size}));
    std::vector<std::string> names;
    for (const Part& part : zip.Parts()) names.push_back(part.GetName());
    // The order is that of the commit: content types, package relationships, then each part as it
    // was added, with its relationships entry right before it.
    const std::vector<std::string> expected = {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels",
                                               "word/document.xml", "word/media/image0001.png"};
    EXPECT_EQ(names, expected);
    std::vector<uint8_t> bytes;
    // A part is found with or without the leading slash; the lookup of the document below leaves
    // it out.
    ASSERT_EQ(zip.FindPart(u"/word/media/image0001.png")->GetData(bytes), ZIP_OK);
    EXPECT_EQ(bytes, std::vector<uint8_t>(std::begin(PNG_BYTES), std::end(PNG_BYTES)));
    ASSERT_EQ(zip.FindPart(u"word/document.xml")->GetData(bytes), ZIP_OK);
    CDomDocument document;
    // The parser takes characters and the container gives bytes; the cast only changes the view of
    // the same UTF-8 data.
    ASSERT_TRUE(document.LoadUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    EXPECT_EQ(document.ElementOf(*document.DocumentElement()), Element::document);
}

TEST(PackageWriter, RelationshipNumbersAreLookedUpByTheirFirstNumber) {
    CPackagePart part(InPackage(u"/word/document.xml"), ContentType::documentMain);
    part.AddRelationship(InPackage(u"/word/a.png"), RelationshipMode::internal, RelationshipType::image, 9);
    EXPECT_TRUE(part.HasRelationship(9));
    EXPECT_FALSE(part.HasRelationship(10));

    // Two places, so the valid indexes are 0 and 1. SetId takes the number first and the index
    // second.
    CFRIdOwner owner(2);
    owner.SetId(5, 1);
    EXPECT_EQ(owner.GetId(1), u"rId00005");
    // Index 2 is one past the end, for writing as well as for reading, and both throw instead of
    // touching memory.
    EXPECT_THROW(owner.SetId(1, 2), CFRIdOwner::ErrBadIDIndex);
    EXPECT_THROW(owner.GetNumber(2), CFRIdOwner::ErrBadIDIndex);
    owner.ClearIds();
    // 0 means that no number is set, the same value that asks for a new one when a relationship is
    // added.
    EXPECT_EQ(owner.GetNumber(1), 0u);
    // An owner without any places has nothing to clear and reports that as an error of its own,
    // different from a bad index.
    EXPECT_THROW(CFRIdOwner().ClearIds(), CFRIdOwner::ErrBadIDCount);
}

TEST(PackageWriter, ReplaceAllHandlesGrowingAndEmptyReplacements) {
    struct Case {
        std::u16string_view text, search, replacement, expected;
    };
    // The search has to go on behind the inserted text: with "a" replaced by "aa", looking at the
    // replacement again would never end, whereas going past it turns three letters into six. After
    // an empty replacement it resumes at the same spot, so the second of two neighbouring dashes
    // is found as well. An empty search text would match everywhere and therefore changes nothing.
    const Case cases[] = {
        {u"a b  c", u" ", u"%20", u"a%20b%20%20c"},
        {u"aaa", u"a", u"aa", u"aaaaaa"},
        {u"x--y", u"-", u"", u"xy"},
        {u"abc", u"", u"z", u"abc"},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        ReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
}  // namespace flt
