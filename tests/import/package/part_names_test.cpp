/*
 * Checks the helpers that treat part names purely as text: turning a relationship target into an
 * absolute name, and deriving folder, extension and relationships part from a path. No package is
 * opened.
 */
#include "import/package/part_names.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"

namespace flt::imp {
namespace {

using flt::test::CaseText;

TEST(PartNames, AbsoluteNamesOfTargets) {
    struct Case {
        std::u16string_view folder;
        std::u16string_view target;
        std::u16string_view absolute;
    };
    const Case cases[] = {
        {u"/word/", u"media/image1.png", u"/word/media/image1.png"},
        {u"/word/", u"../customXml/item1.xml", u"/customXml/item1.xml"},
        {u"/word/", u"./theme/../styles.xml", u"/word/styles.xml"},
        {u"/word/", u"/docProps/app.xml", u"/docProps/app.xml"},  // already absolute
        {u"/word/", u"", u""},
        {u"/", u"word/document.xml", u"/word/document.xml"},
    };
    for (const Case& c : cases) {
        std::u16string target(c.target);
        // Rewrites the copy in place. For "./theme/../styles.xml" the "." drops out and ".."
        // cancels "theme"; an empty target stays empty and does not become the folder.
        MakeAbsolutePartName(c.folder, target);
        EXPECT_EQ(target, c.absolute) << CaseText(c.target);
    }
}

TEST(PartNames, FoldersExtensionsAndRelationshipsParts) {
    EXPECT_EQ(FolderOf(u"/word/document.xml"), u"/word/");
    EXPECT_EQ(FolderOf(u"document.xml"), u"");
    EXPECT_EQ(ExtensionOf(u"/word/media/image1.jpeg"), u"jpeg");
    // A dot counts only after the last separator, and the next case shows that a backslash is one
    // as well.
    EXPECT_EQ(ExtensionOf(u"/a.b/c"), u"");
    EXPECT_EQ(ExtensionOf(u"C:x.y\\z"), u"");
    EXPECT_EQ(ExtensionOf(u"name."), u"");
    EXPECT_EQ(RelationshipsPartName(u"/word/document.xml", u".rels"), u"/word/_rels/document.xml.rels");
    EXPECT_EQ(RelationshipsPartName(u"/word/document.xml", u".xml"), u"/word/_rels/document.xml.xml");
    EXPECT_EQ(RelationshipsPartName(u"document.xml", u".rels"), u"_rels/document.xml.rels");
}

}  // namespace
}  // namespace flt::imp
