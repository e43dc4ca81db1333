/*
 * Builds small DOCX packages in memory, reads their structure and checks which part lands in each
 * slot and which relationships can be looked up afterwards. Each test chains a CDocxBuilder, hands
 * it to COpenedPackage and calls ReadStructure, which reads the content types, then the package
 * relationships, then resolves the slots, and turns a thrown CError into its code. Slot paths and
 * lookups are checked only after that call. The relationship tests also rely on the parts object
 * holding one current part at a time: the main document after ReadStructure, another one after
 * ReadPartRelationships.
 */
#include "import/package/package_parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "import/package/package_test_support.h"

namespace flt::imp {
namespace {

using flt::test::CDocxBuilder;
using flt::test::DocumentXml;
using flt::test::StrictRelationship;
using flt::test::TransitionalRelationship;
using test::COpenedPackage;
namespace t = flt::test;

const std::string DOCUMENT = DocumentXml("<w:p/>");
constexpr std::string_view EMPTY_PART = "<x/>";
// Has no leading slash because it is the zip entry name, which the builder also takes as the
// source or target of a relationship. As a package relationship target it resolves against the
// root, hence "/word/document.xml" in the expected paths; Override names carry the slash
// themselves.
constexpr std::string_view MAIN = "word/document.xml";

// Defaults and the main document, but nothing that names it.
CDocxBuilder UnnamedDocument() {
    // Used as it stands, this package fails with ERR_BAD_PARAMETER, because the Default gives
    // document.xml only the general XML type. A test that wants a main document adds an Override
    // or an officeDocument relationship.
    CDocxBuilder builder;
    builder.AddDefault("rels", t::CT_RELATIONSHIPS).AddDefault("xml", t::CT_XML).AddPart(MAIN, DOCUMENT);
    return builder;
}

// One package and the result of reading it. Code and paths are checked together, because a failed
// read can still leave a slot filled.
struct SlotCase {
    const char* what;
    // A function and not a finished builder, so each package is put together only when its case
    // runs.
    std::function<CDocxBuilder()> build;
    // 0 for success, otherwise the code of the CError that ended ReadStructure.
    int32_t code;
    // Compared on failure too: a relationship to the absent word/gone.xml gives ERR_GENERIC, yet
    // the slot holds "/word/gone.xml".
    std::u16string mainDocument;
    // Empty means that nothing filled the slot, which is no error for styles.
    std::u16string styles;
};

// The cases fix the precedence for the main document: an Override whose part is in the package,
// then the package relationship, and ERR_BAD_PARAMETER when neither names one. Styles go by the
// main document's relationship, with the Override as the fallback.
TEST(PackageParts, MainDocumentAndStylesSlots) {
    const SlotCase cases[] = {
        {"the usual package",
         [] {
             return CDocxBuilder::WithDocument(DOCUMENT).AddDocumentPart("styles.xml", t::CT_STYLES, "styles", "rId1",
                                                                         EMPTY_PART);
         },
         0, u"/word/document.xml", u"/word/styles.xml"},
        {"main document named only by its Override",
         [] { return UnnamedDocument().AddOverride("/word/document.xml", t::CT_DOCUMENT_MAIN); }, 0,
         u"/word/document.xml", u""},
        {"the Override wins over the package relationship",
         [] {
             // Both documents are in the archive and the relationship still points to
             // document.xml, so only the Override can bring doc2.xml into the slot.
             return CDocxBuilder::WithDocument(DOCUMENT)
                 .AddPart("word/doc2.xml", DOCUMENT)
                 .SetContentTypesXml(
                     R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                     R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                     R"(<Override PartName="/word/doc2.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                     R"(</Types>)");
         },
         0, u"/word/doc2.xml", u""},
        // Word processors follow the relationship: a stale Override does not hide the main part.
        {"an Override naming a part the package lacks leaves the relationship's part",
         [] {
             // Differs from the case before in that no part is added under the Override's name:
             // presence in the archive decides whether the Override counts.
             return CDocxBuilder::WithDocument(DOCUMENT).SetContentTypesXml(
                 R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                 R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                 R"(<Override PartName="/word/gone.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                 R"(</Types>)");
         },
         0, u"/word/document.xml", u""},
        {"a template's main part",
         [] {
             // No relationship exists here, so the slot is filled only if the template type is
             // accepted as a main part type next to the document one.
             return UnnamedDocument().AddOverride(
                 "/word/document.xml",
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
         },
         0, u"/word/document.xml", u""},
        {"an external main document names nothing",
         [] {
             // The target is the name of a part that does exist, so only the External mode keeps
             // it out of the slot. The result is the same as with no relationship at all.
             return UnnamedDocument().AddRelationship("", "rId1", TransitionalRelationship("officeDocument"), MAIN,
                                                      "External");
         },
         err::ERR_BAD_PARAMETER, u"", u""},
        {"no main document at all", [] { return UnnamedDocument(); }, err::ERR_BAD_PARAMETER, u"", u""},
        {"a main document named but not in the package",
         [] {
             // A name without a part behind it is a different failure from no name: ERR_GENERIC,
             // with the resolved path left in the slot.
             return UnnamedDocument().AddRelationship("", "rId1", TransitionalRelationship("officeDocument"),
                                                      "word/gone.xml");
         },
         err::ERR_GENERIC, u"/word/gone.xml", u""},
        {"an external styles relationship fills no slot",
         [] {
             return CDocxBuilder::WithDocument(DOCUMENT).AddRelationship(
                 MAIN, "rId1", TransitionalRelationship("styles"), "http://example.org/styles.xml", "External");
         },
         0, u"/word/document.xml", u""},
        {"a NULL target counts as none and the Override names the part",
         [] {
             // Resolved like any other target, "NULL" would put "/word/NULL" into the slot. It is
             // passed over, and the search goes on to the Override with the styles type.
             return CDocxBuilder::WithDocument(DOCUMENT)
                 .AddRelationship(MAIN, "rId1", TransitionalRelationship("styles"), "NULL")
                 .AddPart("word/styles2.xml", EMPTY_PART)
                 .AddOverride("/word/styles2.xml", t::CT_STYLES);
         },
         0, u"/word/document.xml", u"/word/styles2.xml"},
        {"targets climb out of the main document's folder",
         [] {
             // From "/word/", the ".." drops "word" and the "." drops out, which leaves
             // "/shared/styles.xml". No part is added under that name and the code is still 0:
             // unlike the main document, styles may name a part that is not in the package.
             return CDocxBuilder::WithDocument(DOCUMENT).AddRelationship(
                 MAIN, "rId1", TransitionalRelationship("styles"), "../shared/./styles.xml");
         },
         0, u"/word/document.xml", u"/shared/styles.xml"},
        {"no content types", [] { return CDocxBuilder::WithDocument(DOCUMENT).OmitContentTypes(); },
         err::ERR_BAD_PARAMETER, u"", u""},
        {"content types with a document type",
         [] {
             // The document type alone makes this ERR_BAD_HOST_DATA, where absent content types
             // give ERR_BAD_PARAMETER. Content types are read first, so both slots are still
             // empty.
             return CDocxBuilder::WithDocument(DOCUMENT).SetContentTypesXml(
                 R"(<!DOCTYPE Types><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
         },
         err::ERR_BAD_HOST_DATA, u"", u""},
    };
    for (const SlotCase& c : cases) {
        // A new package for each case, so that no slot or loader phase carries over from the one
        // before.
        COpenedPackage package(c.build());
        ASSERT_TRUE(package.IsOpen()) << c.what;
        EXPECT_EQ(package.ReadStructure(), c.code) << c.what;
        EXPECT_EQ(package.SlotPath(PartSlot::mainDocument), c.mainDocument) << c.what;
        EXPECT_EQ(package.SlotPath(PartSlot::styles), c.styles) << c.what;
        // Holds after the failing cases as well: an error thrown out of a parse must not leave the
        // loader in a phase, since a loader that is still busy refuses the next part.
        EXPECT_TRUE(package.Loader().IsIdle()) << c.what;
    }
}

// Every slot, named in one vocabulary or the other; the core properties have a package type of
// their own and no Strict one.
TEST(PackageParts, StrictRelationshipsResolveLikeTransitionalOnes) {
    struct Named {
        PartSlot slot;
        const char* relationship;
        const char* target;
    };
    // These names are spelled alike in both vocabularies. The ones that differ are chosen by the
    // flag in the builder chain below.
    const Named named[] = {
        {PartSlot::styles, "styles", "styles.xml"},          {PartSlot::theme, "theme", "theme/theme1.xml"},
        {PartSlot::settings, "settings", "settings.xml"},    {PartSlot::fontTable, "fontTable", "fontTable.xml"},
        {PartSlot::numbering, "numbering", "numbering.xml"},
    };
    // false runs the Transitional names, true the Strict ones; the targets are the same in both
    // runs.
    for (const bool strict : {false, true}) {
        const auto type = [strict](std::string_view name) {
            return strict ? StrictRelationship(name) : TransitionalRelationship(name);
        };
        CDocxBuilder builder = UnnamedDocument();
        // The vocabularies differ in more than their prefix here: "extended-properties" becomes
        // "extendedProperties" and "custom-properties" becomes "customProperties". The Strict run
        // gives core properties a made-up Strict type, which must not be recognised.
        builder.AddRelationship("", "rId1", type("officeDocument"), MAIN)
            .AddRelationship("", "rId2", type(strict ? "extendedProperties" : "extended-properties"),
                             "docProps/app.xml")
            .AddRelationship("", "rId3", type(strict ? "customProperties" : "custom-properties"), "docProps/custom.xml")
            .AddRelationship("", "rId4",
                             strict ? type("metadata/core-properties") : std::string(t::REL_CORE_PROPERTIES),
                             "docProps/core.xml");
        for (const Named& part : named) {
            // The prefix gives Ids such as "rstyles", distinct for each part; a lookup by Id finds
            // only the first of two equal ones.
            builder.AddRelationship(MAIN, std::string("r") + part.relationship, type(part.relationship), part.target);
        }
        // Apart from the main document, no target is added as a part, so the slots checked below
        // are filled from the relationships alone.
        COpenedPackage package(builder);
        ASSERT_EQ(package.ReadStructure(), 0) << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::mainDocument), u"/word/document.xml") << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::appProperties), u"/docProps/app.xml") << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::customProperties), u"/docProps/custom.xml") << strict;
        // In the Strict run nothing else names the core properties, neither a known relationship
        // type nor an Override, so the slot stays empty without an error.
        EXPECT_EQ(package.SlotPath(PartSlot::coreProperties), strict ? u"" : u"/docProps/core.xml") << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::styles), u"/word/styles.xml") << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::theme), u"/word/theme/theme1.xml") << strict;
        EXPECT_EQ(package.SlotPath(PartSlot::numbering), u"/word/numbering.xml") << strict;
        // No Override types styles.xml and the Default for "xml" is the general type, so this
        // value cannot have come from the content types part.
        EXPECT_EQ(package.Parts().Slot(PartSlot::styles).contentType, vocab::ContentType::styles) << strict;
    }
}

// The relationship and the Override name different paths, so the slot shows which of them was
// used. The Strict type is not recognised, which leaves the Override; no part is added under its
// name, and the slot is filled all the same.
TEST(PackageParts, CorePropertiesWithoutPackageTypeComeFromTheirOverride) {
    COpenedPackage package(
        CDocxBuilder::WithDocument(DOCUMENT)
            .AddRelationship("", "rId2", StrictRelationship("metadata/core-properties"), "docProps/core.xml")
            .AddOverride("/props/core.xml", t::CT_CORE_PROPERTIES));
    ASSERT_EQ(package.ReadStructure(), 0);
    EXPECT_EQ(package.SlotPath(PartSlot::coreProperties), u"/props/core.xml");
    EXPECT_EQ(package.Parts().Slot(PartSlot::coreProperties).contentType, vocab::ContentType::coreProperties);
}

// Without "_rels/.rels" the Default for the relationships type gives the suffix of every
// relationships part.
TEST(PackageParts, RelationshipsSuffixFromTheDefault) {
    CDocxBuilder builder;
    // The extension "xml" carries the relationships type here, so the builder has to write its
    // relationships parts with the same suffix. Document.xml gets that type too, and is still
    // found as the main document through the package relationship.
    builder.AddDefault("xml", t::CT_RELATIONSHIPS)
        .AddPart(MAIN, DOCUMENT)
        .AddRelationship("", "rId1", TransitionalRelationship("officeDocument"), MAIN)
        .AddRelationship(MAIN, "rId1", TransitionalRelationship("styles"), "styles.xml")
        .SetRelationshipsSuffix(".xml");
    COpenedPackage package(builder);
    ASSERT_EQ(package.ReadStructure(), 0);
    // The Default gives the extension without a dot, the suffix has one, ready to be appended to a
    // part name.
    EXPECT_EQ(package.Parts().RelationshipsSuffix(), u".xml");
    EXPECT_EQ(package.SlotPath(PartSlot::mainDocument), u"/word/document.xml");
    EXPECT_EQ(package.SlotPath(PartSlot::styles), u"/word/styles.xml");  // from word/_rels/document.xml.xml
}

TEST(PackageParts, PartRelationshipsAreKeyedFirstMatchAndResolvedAgainstTheirFolder) {
    COpenedPackage package(
        CDocxBuilder::WithDocument(DOCUMENT)
            .AddRelationship(MAIN, "rId5", TransitionalRelationship("image"), "media/image1.png")
            .AddRelationship(MAIN, "rId5", TransitionalRelationship("image"), "media/second.png")
            .AddRelationship(MAIN, "rId6", "urn:not-a-type", "x.xml")
            .AddRelationship(MAIN, "", TransitionalRelationship("image"), "media/no-id.png")
            .AddRelationship(MAIN, "rId7", TransitionalRelationship("customXml"), "../customXml/item1.xml"));
    ASSERT_EQ(package.ReadStructure(), 0);
    CPackageParts& parts = package.Parts();
    // ReadStructure leaves the main document as the current part, so the lookups below need no
    // ReadPartRelationships call.
    EXPECT_EQ(parts.CurrentPartName(), u"/word/document.xml");
    // Three of the five remain: both rId5 entries and rId7. The duplicate Id is stored, and it is
    // the lookup that settles on the first one.
    EXPECT_EQ(parts.PartRelationships().Entries().size(), 3u);  // unknown type and empty Id dropped
    const FI_RELATIONSHIP* image = parts.FindRelationship(u"rId5");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->target, u"media/image1.png");
    EXPECT_EQ(parts.FindRelationship(u"rid5"), nullptr);  // Ids compare exactly
    EXPECT_EQ(parts.FindRelationship(u"rId6"), nullptr);
    // Works on a copy, because MakeAbsolutePartName rewrites its argument in place; the stored
    // target stays relative, as written in the package.
    std::u16string target = image->target;
    parts.MakeAbsolutePartName(target);
    EXPECT_EQ(target, u"/word/media/image1.png");
    // Against "/word/" the ".." removes "word", so the target ends up beside the main document's
    // folder and not inside it.
    target = parts.FindRelationship(u"rId7")->target;
    parts.MakeAbsolutePartName(target);
    EXPECT_EQ(target, u"/customXml/item1.xml");
    // Comparing pointers shows that the search by type also stops at the first of the two images,
    // the same entry that the Id finds.
    EXPECT_EQ(parts.FindPartRelationshipByType(vocab::RelationshipType::image), image);
    // Package relationships are held apart from those of the current part and can still be
    // searched after a part's own were read.
    EXPECT_NE(parts.FindPackageRelationshipByType(vocab::RelationshipType::officeDocument), nullptr);
}

TEST(PackageParts, ReadingAnotherPartReplacesTheCurrentRelationships) {
    COpenedPackage package(
        CDocxBuilder::WithDocument(DOCUMENT)
            .AddRelationship(MAIN, "rId5", TransitionalRelationship("image"), "media/a.png")
            .AddRelationship("word/header1.xml", "rId1", TransitionalRelationship("image"), "media/b.png"));
    ASSERT_EQ(package.ReadStructure(), 0);
    CPackageParts& parts = package.Parts();
    // Only the relationships of header1.xml are in the package, not the part itself; reading them
    // needs no more than the part's name.
    parts.ReadPartRelationships(u"/word/header1.xml");
    // The earlier entries are replaced and not merged. Ids are unique only within one part, so a
    // leftover rId5 could send a header's reference to the document's image.
    EXPECT_EQ(parts.FindRelationship(u"rId5"), nullptr);
    ASSERT_NE(parts.FindRelationship(u"rId1"), nullptr);
    EXPECT_EQ(parts.FindRelationship(u"rId1")->target, u"media/b.png");
    parts.ReadPartRelationships(u"/word/footer1.xml");  // without relationships part: none
    EXPECT_TRUE(parts.PartRelationships().Entries().empty());
    // The folder keeps its final slash, so that a relative target can be joined to it directly.
    EXPECT_EQ(parts.CurrentFolder(), u"/word/");
}

}  // namespace
}  // namespace flt::imp
