// Whole exports of host documents with list paragraphs, list styles and several faces.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "export/export_run.h"
#include "support/host_block_builder.h"
#include "support/xml_text.h"

namespace flt::test {
namespace {

// Gives the default format another face in both of its name fields. They are zeroed first because
// the copy brings no terminator and a longer earlier name would leave its tail behind. The face
// must therefore be shorter than either field.
FH_CHAR_FORMAT Face(std::u16string_view face) {
    FH_CHAR_FORMAT format = DefaultCharFormat();
    std::memset(format.faceNameAnsi, 0, sizeof format.faceNameAnsi);
    std::memset(format.faceName, 0, sizeof format.faceName);
    std::memcpy(format.faceName, face.data(), face.size() * sizeof(char16_t));
    for (size_t i = 0; i < face.size(); ++i) format.faceNameAnsi[i] = static_cast<char>(face[i]);  // ASCII faces
    return format;
}

// The level counts from one, as the host has it, so level 1 is expected as w:ilvl 0. The start
// value is the same for every format made here, so the two decimal levels differ only in their
// level.
FH_PARA_FORMAT List(uint16_t kind, uint16_t level, uint16_t flags = 0) {
    FH_PARA_FORMAT format = MakeListFormat(kind, level);
    format.listFlags = flags;
    format.startValue = 1;
    return format;
}

// The style is its number in the sheet counted from one; all other fields of the tail are zero.
FH_PARA_ENTRY_TAIL StyleTail(uint16_t style) {
    FH_PARA_ENTRY_TAIL tail{};
    tail.style = style;
    return tail;
}

// Paragraphs: 1. One / 2. Two / 2.1. Sub / bullet in a named face / a paragraph of a list style
// that leaves the list; the last two paragraphs are set in another face.
ExportedPackage ExportLists() {
    FH_STYLE_ENTRY normal = MakeStyleEntry(STYLE_PARAGRAPH, u"Normal");
    normal.charFormat = DefaultCharFormat();
    normal.paraFormat = DefaultParaFormat();
    FH_STYLE_ENTRY bullets = MakeStyleEntry(STYLE_PARAGRAPH, u"List Bullet");
    bullets.charFormat = normal.charFormat;
    // Style 1 is Normal, the first one added to the document data below.
    bullets.basedOn = 1;
    bullets.paraFormat = List(LIST_BULLET, 1);
    FH_STYLE_ENTRY emphasis = MakeStyleEntry(STYLE_CHARACTER, u"Emphasis");
    // No paragraph or run uses this style, so Georgia can reach the font table only by way of the
    // style sheet.
    emphasis.charFormat = Face(u"Georgia");
    emphasis.charFormat.italic = 1;
    emphasis.propertyMask = 0x1 | 0x8;
    const Bytes docData =
        CDocDataBuilder().Style(normal, u"Normal").Style(bullets, u"List Bullet").Style(emphasis, u"Emphasis").Build();

    FH_PARA_FORMAT named = List(LIST_BULLET, 1);
    named.bulletChar = u'o';
    // The number counts from one in the block's string list, whose only string is "Courier New".
    named.bulletFontName = 1;
    // The format has no list, but its paragraph takes style 2, List Bullet, which does. That
    // mismatch is what makes the export write list number 0.
    FH_PARA_FORMAT leaves = DefaultParaFormat();
    const std::u16string text = u"One\nTwo\nSub\nDot\nPlain";
    // Positions count from one and include each paragraph's mark: "One" and its mark are 1 to 4,
    // and "Plain" with the final mark is 17 to 22. Paragraph entries give a first and last
    // position, runs a first position and a length, so the second run covers 13 to 22. The first
    // two paragraphs share format 1, which puts them at the same level of one list.
    const BuiltBlock block = CHostBlockBuilder()
                                 .Text(text)
                                 .CharFormat(DefaultCharFormat())
                                 .CharFormat(Face(u"Courier New"))
                                 .Run(MakeRun(1, 1, 12))
                                 .Run(MakeRun(2, 13, 10))
                                 .ParaFormat(List(LIST_DECIMAL, 1, LIST_LEGAL_LEVELS))
                                 .ParaFormat(List(LIST_DECIMAL, 2, LIST_LEGAL_LEVELS))
                                 .ParaFormat(named)
                                 .ParaFormat(leaves)
                                 .ParaEntry(MakeParaEntry(1, 1, 4), StyleTail(1))
                                 .ParaEntry(MakeParaEntry(1, 5, 8), StyleTail(1))
                                 .ParaEntry(MakeParaEntry(2, 9, 12), StyleTail(1))
                                 .ParaEntry(MakeParaEntry(3, 13, 16), StyleTail(1))
                                 .ParaEntry(MakeParaEntry(4, 17, 22), StyleTail(2))
                                 .String(u"Courier New")
                                 .WithTails(SECTION_PARA_FORMAT_TAILS | SECTION_PARA_ENTRY_TAILS)
                                 .Build();
    return ExportToMemory(CHostDocumentBuilder().Block(block).DocData(docData).Build().bytes);
}

// The closing tag of w:numPr is left out so that whatever follows the number doesn't matter, while
// the last quote keeps list 2 from matching list 20. The level is zero-based, as in the file
// format.
std::string NumPr(int level, int numId) {
    return "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" + std::to_string(numId) +
           "\"/>";
}

TEST(NumberingExport, ListParagraphsStylesAndFacesReachTheirParts) {
    const ExportedPackage package = ExportLists();
    // ASSERT ends the test here on a failed export, before any part is looked up.
    ASSERT_EQ(package.code, 0);
    const std::string styles = WithoutIndentation(package.Part("word/styles.xml"));
    const std::string document = WithoutIndentation(package.Part("word/document.xml"));
    const std::string numbering = WithoutIndentation(package.Part("word/numbering.xml"));
    const std::string fonts = WithoutIndentation(package.Part("word/fontTable.xml"));
    const std::string& relationships = package.Part("word/_rels/document.xml.rels");
    // The slash and the closing quote pin the search to the last segment of a relationship's type,
    // so a target file name such as numbering.xml does not count.
    for (const char* type : {"/numbering\"", "/fontTable\""}) {
        EXPECT_NE(relationships.find(type), std::string::npos) << type;
    }

    // The list style's list is the first instance; the paragraphs' lists follow.
    const std::string styleList = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/>";
    EXPECT_NE(styles.find(styleList), std::string::npos) << styles;
    // The level names the style in turn, which ties the two together in both directions.
    EXPECT_NE(numbering.find("<w:pStyle w:val=\"List Bullet\"/>"), std::string::npos) << numbering;
    // The two are "One" and "Two"; the next check finds "Sub" one level down under the same list
    // number, not in a list of its own.
    EXPECT_EQ(CountOf(document, NumPr(0, 2)), 2U) << document;
    EXPECT_EQ(CountOf(document, NumPr(1, 2)), 1U) << "the deeper level stays in its list";
    EXPECT_NE(numbering.find("<w:lvlText w:val=\"%1.%2.\"/>"), std::string::npos);
    EXPECT_NE(numbering.find("<w:lvlText w:val=\"o\"/>"), std::string::npos) << "the bullet's own character";
    EXPECT_NE(numbering.find("w:hint=\"default\" w:ascii=\"Courier New\""), std::string::npos)
        << "the bullet's face from the string list";
    EXPECT_NE(document.find(NumPr(0, 0)), std::string::npos) << "the paragraph leaves its style's list";
    // The second run covers "Dot" and "Plain" along with their paragraph marks, which makes two
    // runs and two marks.
    EXPECT_EQ(CountOf(document, "<w:rFonts w:ascii=\"Courier New\""), 4U) << "runs and marks in the second face";

    // Every face named anywhere is in the table once, the standard three first.
    size_t at = 0;
    for (const char* face : {"Arial", "Times New Roman", "Symbol", "Georgia", "Courier New"}) {
        const size_t found = fonts.find("<w:font w:name=\"" + std::string(face) + "\">");
        EXPECT_NE(found, std::string::npos) << face << "\n" << fonts;
        EXPECT_GE(found, at) << face;
        at = found;
        // Courier New is named by the runs, the marks and the bullet, yet must have a single
        // entry.
        EXPECT_EQ(CountOf(fonts, "w:name=\"" + std::string(face) + "\""), 1U) << face;
    }
    EXPECT_NE(fonts.find("<w:charset w:val=\"02\"/>"), std::string::npos) << "Symbol";
    EXPECT_NE(fonts.find("<w:family w:val=\"swiss\"/><w:pitch w:val=\"variable\"/>"), std::string::npos);
}

// Without any list the numbering part is left out of the package altogether rather than written
// empty, while the font table is there in any case.
TEST(NumberingExport, NoListGivesNoNumberingPart) {
    const ExportedPackage package =
        ExportToMemory(CHostDocumentBuilder().Block(CHostBlockBuilder::Paragraphs(u"a\nb").Build()).Build().bytes);
    ASSERT_EQ(package.code, 0);
    EXPECT_FALSE(package.Has("word/numbering.xml"));
    EXPECT_TRUE(package.Has("word/fontTable.xml"));
}

}  // namespace
}  // namespace flt::test
