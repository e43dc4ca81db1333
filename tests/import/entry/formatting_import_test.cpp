// Whole imports of documents whose formatting comes from their styles, theme, font table and
// lists: the runs and paragraphs of the result block must show it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/document/doc_data_reader.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/text_block_view.h"
#include "support/corpus.h"
#include "support/docx_builder.h"
#include "support/package_import.h"

namespace flt::imp {
namespace {

namespace t = flt::test;
using t::CDocxBuilder;

constexpr std::string_view W_DECLARATION = "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'";

std::string Styles(std::string_view content) {
    return "<w:styles " + std::string(W_DECLARATION) + ">" + std::string(content) + "</w:styles>";
}

std::string Numbering(std::string_view content) {
    return "<w:numbering " + std::string(W_DECLARATION) + ">" + std::string(content) + "</w:numbering>";
}

constexpr std::string_view THEME =
    "<a:theme xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' name='T'><a:themeElements>"
    "<a:clrScheme name='C'><a:dk1><a:srgbClr val='000000'/></a:dk1><a:lt1><a:srgbClr val='FFFFFF'/></a:lt1>"
    "<a:dk2><a:srgbClr val='1F497D'/></a:dk2><a:lt2><a:srgbClr val='EEECE1'/></a:lt2>"
    "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme>"
    "<a:fontScheme name='F'><a:majorFont><a:latin typeface='Cambria'/><a:ea typeface=''/><a:cs typeface=''/>"
    "</a:majorFont><a:minorFont><a:latin typeface='Calibri'/><a:ea typeface=''/><a:cs typeface=''/></a:minorFont>"
    "</a:fontScheme></a:themeElements></a:theme>";

// The cases fill this by position, so the order of the members matters. Styles and numbering hold
// just the inner elements, since Package adds the roots, and an empty string leaves that part out
// of the package. A case that wants the theme must pass an empty numbering to get to it.
struct CPackageParts {
    std::string styles;
    std::string body;
    std::string numbering = {};
    bool theme = false;
};

// The ids must differ from one another, because these parts are all related to the same main
// document.
CDocxBuilder Package(const CPackageParts& parts) {
    CDocxBuilder builder = CDocxBuilder::WithDocument(t::DocumentXml(parts.body));
    if (!parts.styles.empty()) {
        builder.AddDocumentPart("styles.xml", t::CT_STYLES, "styles", "rIdS", Styles(parts.styles));
    }
    if (!parts.numbering.empty()) {
        builder.AddDocumentPart("numbering.xml", t::CT_NUMBERING, "numbering", "rIdN", Numbering(parts.numbering));
    }
    if (parts.theme) builder.AddDocumentPart("theme/theme1.xml", t::CT_THEME, "theme", "rIdT", THEME);
    return builder;
}

// The main story's first block as the host reads it.
class CImported {
public:
    // After a failed import the object holds nothing but the code: the bytes stay empty and the
    // block is never parsed. A test therefore has to assert that the code is 0 before it calls the
    // accessors.
    explicit CImported(const CDocxBuilder& builder) {
        const t::ImportedPackage imported = t::ImportFromBlock(builder.Build());
        code = imported.code;
        if (code != 0) return;
        m_bytes = imported.document.Bytes();
        const FH_RESULT_HEADER header = ReadResultHeader(m_bytes);
        m_block.Parse(m_bytes, header.firstTextBlock, StringListLoad::load);
    }

    // The run that holds the first occurrence of `text`.
    size_t RunOf(std::u16string_view text) const {
        // Finds the first occurrence, so a case must pick texts that do not turn up earlier in its
        // document. A missing text is reported twice: npos + 1 wraps to 0, which lies before the
        // first run, and RunAt then fails as well.
        const size_t at = m_block.Text().find(text);
        EXPECT_NE(at, std::u16string_view::npos);
        return RunAt(at);
    }
    // The run that holds the character at a 0-based position of the text.
    size_t RunAt(size_t at) const {
        for (size_t i = 0; i < m_block.Counts().runCount; ++i) {
            // Run starts count from 1 and positions from 0, hence at + 1. A run with start 1 and
            // length 5 holds positions 0 to 4: for 4 the test is 5 < 6, for 5 it is 6 < 6 and the
            // search goes on. The sum is made in size_t so that it cannot wrap in a narrower type.
            const FH_RUN_FIXED run = m_block.Run(i);
            if (at + 1 >= run.start && at + 1 < size_t{run.start} + run.length) return i;
        }
        // The failure is recorded without ending the test, so some index has to be returned; what
        // is read through it means nothing.
        ADD_FAILURE() << "no run holds the text";
        return 0;
    }
    // Looks a face up by position, for characters that occur more than once or whose neighbours
    // matter, such as paragraph marks.
    std::u16string FaceAt(size_t at) const {
        return CharFormatFaceName(m_block.CharFormat(m_block.Run(RunAt(at)).charFormat - 1u));
    }
    FH_RUN_FIXED Run(std::u16string_view text) const { return m_block.Run(RunOf(text)); }
    FH_RUN_TAIL RunTail(std::u16string_view text) const { return m_block.RunTail(RunOf(text)); }
    // A run names its format by a number that counts from 1, while the view takes an index from 0.
    FH_CHAR_FORMAT Format(std::u16string_view text) const { return m_block.CharFormat(Run(text).charFormat - 1u); }
    std::u16string Face(std::u16string_view text) const { return CharFormatFaceName(Format(text)); }
    // The index counts paragraphs from 0 in the order of the text, and those inside table cells
    // count too. As with runs, the format number stored in the entry starts at 1.
    FH_PARA_FORMAT Paragraph(size_t index) const {
        return m_block.ParaFormat(m_block.ParaEntry(index).paraFormat - 1u);
    }
    uint16_t ParagraphStyle(size_t index) const { return m_block.ParaEntryTail(index).style; }
    std::u16string_view Text() const { return m_block.Text(); }
    // The list of the text block. Name indexes in the formats that Paragraph returns are looked up
    // here; those in a StyleEntry belong to DocumentStrings, and an index must not be taken from
    // one list to the other.
    const CHostStringList& Strings() const { return m_block.Strings(); }
    // The document data's own string list, where style tails find their texts.
    CHostStringList DocumentStrings() const {
        CHostStringList strings;
        EXPECT_TRUE(ReadDocDataStrings(DocDataRecord(), strings));
        return strings;
    }
    // The host style sheet's entry of that name.
    FH_STYLE_ENTRY StyleEntry(std::u16string_view name) const {
        const std::optional<DocDataLayout> layout = LayOutDocData(DocDataRecord());
        EXPECT_TRUE(layout.has_value());
        if (layout) {
            // The sheet read here is a temporary that lasts as long as the loop, so the entry is
            // returned by value. Names are compared exactly, as they stand in the style's w:name
            // and not in its id.
            for (const HostStyleEntry& style : ReadStyleSheet(DocDataRecord(), *layout)) {
                if (style.name == name) return style.entry;
            }
        }
        // Also reached when the record has no layout, so that case shows two failures. The zeroed
        // entry lets the test run on to its other checks.
        ADD_FAILURE() << "no such style";
        return FH_STYLE_ENTRY{};
    }

    uint16_t code = 0;

private:
    // The span points into m_bytes and is valid as long as this object is and its bytes stay
    // unchanged. It needs a successful import, since the header is read anew from those bytes.
    std::span<const uint8_t> DocDataRecord() const {
        const DocumentTail tail = LocateDocumentTail(m_bytes, ReadResultHeader(m_bytes));
        return std::span(m_bytes).subspan(tail.docData, tail.docDataSize);
    }

    std::vector<uint8_t> m_bytes;
    CTextBlockView m_block;
};

// Weights on the usual font scale, where 400 is regular and 700 is bold.
constexpr int16_t BOLD = 700;
constexpr int16_t NORMAL = 400;

// One import and what must be seen in it. The check receives a document whose import has already
// succeeded, so it can use the accessors straight away.
struct CFormatCase {
    const char* name;
    CPackageParts parts;
    std::function<void(const CImported&)> check;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const CFormatCase& row, std::ostream* out) { *out << row.name; }

class FormattingImport : public ::testing::TestWithParam<CFormatCase> {};

TEST_P(FormattingImport, ShowsInTheResultBlock) {
    const CImported imported(Package(GetParam().parts));
    // Has to be fatal, because the check would otherwise read a block that was never parsed.
    ASSERT_EQ(imported.code, 0);
    GetParam().check(imported);
}

// Must stay above FORMAT_CASES, which copies it: both are set up at run time, in the order in
// which they stand in the file. The default character style sits between Quote and Emphasis on
// purpose, to show that it takes no number in the host's sheet.
const std::string BODY_STYLE =
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
    "<w:rPr><w:sz w:val='22'/></w:rPr></w:style>"
    "<w:style w:type='paragraph' w:styleId='Quote'><w:name w:val='Quote'/><w:basedOn w:val='Normal'/>"
    "<w:pPr><w:jc w:val='center'/><w:ind w:left='720' w:right='360'/><w:spacing w:before='120' w:after='240'/>"
    "</w:pPr><w:rPr><w:b/><w:sz w:val='28'/><w:color w:val='FF0000'/></w:rPr></w:style>"
    "<w:style w:type='character' w:default='1' w:styleId='DefaultParagraphFont'>"
    "<w:name w:val='Default Paragraph Font'/></w:style>"
    "<w:style w:type='character' w:styleId='Emphasis'><w:name w:val='Emphasis'/><w:rPr><w:i/></w:rPr></w:style>";

// A case is a name, the package parts and the check. The name becomes part of the test's name.
const CFormatCase FORMAT_CASES[] = {
    {"ParagraphStyleGivesRunsAndParagraphsItsFormat",
     {BODY_STYLE,
      "<w:p><w:pPr><w:pStyle w:val='Quote'/></w:pPr><w:r><w:t>Styled</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>Plain</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         const FH_CHAR_FORMAT styled = doc.Format(u"Styled");
         EXPECT_EQ(styled.weight, BOLD);
         // Sizes are written in half points and stored negative in twentieths of a point: 28 half
         // points are 14 points, so -280. The 22 of the Normal style gives -220 in the same way.
         EXPECT_EQ(styled.height, -280);
         EXPECT_EQ(doc.Run(u"Styled").color, flt::vocab::Rgb(0xFF0000));
         const FH_PARA_FORMAT quote = doc.Paragraph(0);
         // The flags carry more than the alignment, so the other bits are masked out before the
         // comparison.
         EXPECT_EQ(quote.flags & PARA_ALIGN_MASK, PARA_ALIGN_CENTER);
         EXPECT_EQ(quote.leftIndent, 720);
         EXPECT_EQ(quote.rightIndent, 360);
         EXPECT_EQ(quote.spaceBefore, 120);
         EXPECT_EQ(quote.spaceAfter, 240);
         // A paragraph without a style takes the default one's.
         const FH_CHAR_FORMAT plain = doc.Format(u"Plain");
         EXPECT_EQ(plain.weight, NORMAL);
         EXPECT_EQ(plain.height, -220);
         EXPECT_EQ(doc.Paragraph(1).leftIndent, 0);
     }},
    {"HostStyleNumbersOnParagraphsAndRuns",
     {BODY_STYLE,
      "<w:p><w:pPr><w:pStyle w:val='Quote'/></w:pPr><w:r><w:t>Quoted</w:t></w:r>"
      "<w:r><w:rPr><w:rStyle w:val='Emphasis'/></w:rPr><w:t>Leaning</w:t></w:r>"
      "<w:r><w:rPr><w:rStyle w:val='DefaultParagraphFont'/></w:rPr><w:t>Default</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>Plain</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         // The sheet numbers Normal 1, Quote 2, Emphasis 3; the default paragraph font has none.
         EXPECT_EQ(doc.ParagraphStyle(0), 2);
         EXPECT_EQ(doc.ParagraphStyle(1), 1);
         // A run that names no character style carries the number of its paragraph's style.
         EXPECT_EQ(doc.RunTail(u"Quoted").style, 2);
         EXPECT_EQ(doc.RunTail(u"Leaning").style, 3);
         // Naming the default paragraph font is the same as naming no character style, so the run
         // goes back to Quote's 2.
         EXPECT_EQ(doc.RunTail(u"Default").style, 2);
         EXPECT_EQ(doc.RunTail(u"Plain").style, 1);
         EXPECT_EQ(doc.Format(u"Leaning").italic, 1);
         EXPECT_EQ(doc.Format(u"Leaning").weight, BOLD);  // over the paragraph style's bold
     }},
    {"WithoutStylesNoStyleNumbers",
     {"", "<w:p><w:r><w:t>Plain</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         // The numbers start at 1, which leaves 0 for no style at all.
         EXPECT_EQ(doc.ParagraphStyle(0), 0);
         EXPECT_EQ(doc.RunTail(u"Plain").style, 0);
         EXPECT_EQ(doc.Face(u"Plain"), u"Times New Roman");
     }},
    {"BoldBasedOnBoldStaysBold",
     {"<w:style w:type='paragraph' w:styleId='Strong1'><w:name w:val='Strong1'/><w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='Strong2'><w:name w:val='Strong2'/><w:basedOn w:val='Strong1'/>"
      "<w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type='character' w:styleId='B'><w:name w:val='B'/><w:rPr><w:b/></w:rPr></w:style>",
      "<w:p><w:pPr><w:pStyle w:val='Strong2'/></w:pPr><w:r><w:t>Twice</w:t></w:r>"
      "<w:r><w:rPr><w:rStyle w:val='B'/></w:rPr><w:t>Thrice</w:t></w:r>"
      "<w:r><w:rPr><w:b w:val='0'/></w:rPr><w:t>Off</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         // Within a chain of based-on styles the nearest value replaces the one beneath it, so
         // bold over bold is still bold. Turning over happens between the paragraph style and the
         // character style.
         EXPECT_EQ(doc.Format(u"Twice").weight, BOLD);
         // A character style's bold turns over the paragraph style's, as word processors show it.
         EXPECT_EQ(doc.Format(u"Thrice").weight, NORMAL);
         // Direct formatting sets the value and does not turn it over; otherwise a written 0 would
         // leave the paragraph style's bold standing.
         EXPECT_EQ(doc.Format(u"Off").weight, NORMAL);
     }},
    {"ThemeFontsGiveTheThemesFaces",
     {"<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme='minorHAnsi' w:hAnsiTheme='minorHAnsi'/>"
      "</w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
      "<w:style w:type='paragraph' w:styleId='Heading1'><w:name w:val='heading 1'/><w:basedOn w:val='Normal'/>"
      "<w:rPr><w:rFonts w:asciiTheme='majorHAnsi' w:hAnsiTheme='majorHAnsi'/></w:rPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='Named'><w:name w:val='Named'/><w:basedOn w:val='Heading1'/>"
      "<w:rPr><w:rFonts w:ascii='Arial' w:hAnsi='Arial'/></w:rPr></w:style>",
      "<w:p><w:r><w:t>Minor</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val='Heading1'/></w:pPr><w:r><w:t>Major</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val='Named'/></w:pPr><w:r><w:t>Face</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:rFonts w:asciiTheme='majorHAnsi'/></w:rPr><w:t>Direct</w:t></w:r></w:p>",
      "", true},
     [](const CImported& doc) {
         // Nothing in the paragraph names a face: the document defaults point to the minor theme
         // font, and the theme resolves that to Calibri.
         EXPECT_EQ(doc.Face(u"Minor"), u"Calibri");
         EXPECT_EQ(doc.Face(u"Major"), u"Cambria");
         // A face named in a style based on a theme-font heading replaces the theme font.
         EXPECT_EQ(doc.Face(u"Face"), u"Arial");
         // The run gives a theme font for the ASCII slot alone, which is enough as its letters are
         // all ASCII.
         EXPECT_EQ(doc.Face(u"Direct"), u"Cambria");
     }},
    // A text colour given as a theme colour alone takes the theme's; an RGB beside it wins. A
    // shading's theme fill wins over the RGB written beside it.
    {"ThemeColoursGiveRunsTheirColours",
     {"<w:style w:type='character' w:styleId='Accent'><w:name w:val='Accent'/>"
      "<w:rPr><w:color w:themeColor='accent1'/></w:rPr></w:style>",
      "<w:p><w:r><w:rPr><w:rStyle w:val='Accent'/></w:rPr><w:t>Styled</w:t></w:r>"
      "<w:r><w:rPr><w:color w:themeColor='accent1'/></w:rPr><w:t>Direct</w:t></w:r>"
      "<w:r><w:rPr><w:color w:val='FF0000' w:themeColor='accent1'/></w:rPr><w:t>Red</w:t></w:r>"
      "<w:r><w:rPr><w:shd w:val='clear' w:fill='FFFFFF' w:themeFill='accent1'/></w:rPr><w:t>Shaded</w:t></w:r>"
      "</w:p>",
      "", true},
     [](const CImported& doc) {
         // The colour arrives through the character style here and straight from the run in the
         // next check; both must resolve against the same theme.
         EXPECT_EQ(doc.Run(u"Styled").color, flt::vocab::Rgb(0x4F81BD));
         EXPECT_EQ(doc.Run(u"Direct").color, flt::vocab::Rgb(0x4F81BD));
         EXPECT_EQ(doc.Run(u"Red").color, flt::vocab::Rgb(0xFF0000));
         EXPECT_EQ(doc.Run(u"Shaded").background, flt::vocab::Rgb(0x4F81BD));
     }},
    {"ThemeColoursWithoutAThemeFallBack",
     {"",
      "<w:p><w:r><w:rPr><w:color w:themeColor='accent1'/></w:rPr><w:t>Direct</w:t></w:r>"
      "<w:r><w:rPr><w:shd w:val='clear' w:fill='FFFF00' w:themeFill='accent1'/></w:rPr><w:t>Shaded</w:t></w:r>"
      "</w:p>"},
     [](const CImported& doc) {
         // The text colour has no RGB beside the theme colour, so nothing is left but the
         // automatic colour. The shading does have one, and its FFFF00 is used.
         EXPECT_EQ(doc.Run(u"Direct").color, HOST_COLOR_AUTOMATIC);
         EXPECT_EQ(doc.Run(u"Shaded").background, flt::vocab::Rgb(0xFFFF00));
     }},
    {"SymbolRunsAndCharacters",
     {"",
      "<w:p><w:r><w:rPr><w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/></w:rPr><w:t>abc</w:t></w:r>"
      "<w:r><w:t>x</w:t><w:sym w:font='Wingdings' w:char='F0FC'/><w:t>y</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         EXPECT_EQ(doc.Face(u"abc"), u"Symbol");
         EXPECT_EQ(doc.Format(u"abc").charset, 2);  // the symbol charset
         // The symbol is written as F0FC in the private area and arrives as its low byte: 0xF0FC -
         // 0xF000 = 0xFC.
         EXPECT_EQ(doc.Face(u"\u00FC"), u"Wingdings");
         EXPECT_EQ(doc.Format(u"\u00FC").charset, 2);
         EXPECT_EQ(doc.Face(u"x"), u"Times New Roman");
         EXPECT_EQ(doc.Face(u"y"), u"Times New Roman");
         // Both letters come from one w:r element, but the symbol between them has another face
         // and so cuts it into separate runs.
         EXPECT_NE(doc.RunOf(u"x"), doc.RunOf(u"y"));
     }},
    // A face of the symbol charset is addressed by byte, below U+0100 as in its private area;
    // another face keeps such a character.
    {"SymbolCharactersOfSymbolFacesAreBytes",
     {"",
      "<w:p><w:r><w:sym w:font='Symbol' w:char='0080'/><w:t>|</w:t><w:sym w:font='Symbol' w:char='F09F'/>"
      "<w:t>|</w:t><w:sym w:font='Symbol' w:char='0041'/><w:t>|</w:t><w:sym w:font='Arial' w:char='0080'/>"
      "<w:t>|</w:t><w:sym w:font='Wingdings' w:char='008A'/><w:t>|</w:t></w:r>"
      "<w:fldSimple w:instr='SYMBOL 150 \\f \"Symbol\"'><w:r><w:t>?</w:t></w:r></w:fldSimple></w:p>"},
     [](const CImported& doc) {
         // In the symbol faces the byte is read as Windows-1252: 0x80 becomes U+20AC, F09F becomes
         // 0x9F and then U+0178, 0x8A becomes U+0160, and the field's 150 is 0x96, so U+2013.
         // Arial keeps U+0080. Six symbols and five bars make eleven characters, with the symbols
         // at the even positions; the field's placeholder text does not appear.
         EXPECT_EQ(doc.Text().substr(0, 11), u"\u20AC|\u0178|A|\u0080|\u0160|\u2013");
         EXPECT_EQ(doc.FaceAt(0), u"Symbol");
         EXPECT_EQ(doc.FaceAt(6), u"Arial");
         EXPECT_EQ(doc.FaceAt(8), u"Wingdings");
         EXPECT_EQ(doc.FaceAt(10), u"Symbol");
     }},
    // The language is that of the slot each character is set in; 0 where none is named.
    {"RunsCarryTheirLanguageAndProofing",
     {"",
      "<w:p><w:r><w:rPr><w:lang w:val='de-DE' w:bidi='he-IL'/></w:rPr><w:t>Wort</w:t></w:r>"
      "<w:r><w:rPr><w:rtl/><w:lang w:val='de-DE' w:bidi='he-IL'/></w:rPr><w:t>\u05E9\u05DC</w:t></w:r>"
      "<w:r><w:rPr><w:noProof/><w:lang w:val='x-none'/></w:rPr><w:t>Code</w:t></w:r>"
      "<w:r><w:t>Plain</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         constexpr uint16_t GERMAN = 0x0407;
         constexpr uint16_t HEBREW = 0x040D;
         // The run names two languages. Its text is not right-to-left, so w:val applies; the next
         // run has the same pair with w:rtl and takes the w:bidi one.
         EXPECT_EQ(uint16_t{doc.RunTail(u"Wort").language}, GERMAN);
         EXPECT_EQ(doc.RunTail(u"Wort").noProof, 0);
         EXPECT_EQ(uint16_t{doc.RunTail(u"\u05E9\u05DC").language}, HEBREW);
         // The tag x-none names no language and gives the same 0 as a run without w:lang.
         EXPECT_EQ(uint16_t{doc.RunTail(u"Code").language}, 0);
         EXPECT_EQ(doc.RunTail(u"Code").noProof, 1);
         EXPECT_EQ(uint16_t{doc.RunTail(u"Plain").language}, 0);
         EXPECT_EQ(doc.RunTail(u"Plain").noProof, 0);
         // The two runs agree in face, size and language, so the proofing flag alone must be
         // enough to keep them apart.
         EXPECT_NE(doc.RunOf(u"Code"), doc.RunOf(u"Plain"));
     }},
    // A table without a style starts its paragraphs from the document defaults under the default
    // paragraph style, as outside tables; a paragraph style goes on top.
    {"ParagraphsOfTablesWithoutAStyle",
     {"<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val='22'/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/>"
      "<w:pPr><w:spacing w:after='200'/></w:pPr><w:rPr><w:sz w:val='28'/></w:rPr></w:style>"
      "<w:style w:type='paragraph' w:styleId='Quote'><w:name w:val='Quote'/><w:basedOn w:val='Normal'/>"
      "<w:pPr><w:ind w:left='720'/></w:pPr><w:rPr><w:b/></w:rPr></w:style>",
      "<w:tbl><w:tblGrid><w:gridCol w:w='3000'/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Cell</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val='Quote'/></w:pPr><w:r><w:t>Quoted</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:t>After</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         // The document defaults ask for 22 half points and Normal for 28. A height of -280 proves
         // that Normal was applied on top inside the cell, as the defaults alone would give -220.
         EXPECT_EQ(doc.Format(u"Cell").height, -280);
         EXPECT_EQ(doc.Format(u"Cell").weight, NORMAL);
         EXPECT_EQ(doc.Paragraph(0).spaceAfter, 200);
         EXPECT_EQ(doc.ParagraphStyle(0), 1);
         EXPECT_EQ(doc.Format(u"Quoted").height, -280);
         EXPECT_EQ(doc.Format(u"Quoted").weight, BOLD);
         EXPECT_EQ(doc.Paragraph(1).leftIndent, 720);
         // Quote sets an indent but no spacing, so the 200 comes from Normal, on which it is
         // based.
         EXPECT_EQ(doc.Paragraph(1).spaceAfter, 200);
         EXPECT_EQ(doc.ParagraphStyle(1), 2);
     }},
    // A mark is set in the face of its own run properties, not in that of the text before it.
    {"ParagraphMarksTakeTheirOwnFace",
     {"",
      "<w:p><w:r><w:rPr><w:rFonts w:ascii='Arial' w:hAnsi='Arial'/></w:rPr><w:t>Arial</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>x</w:t><w:sym w:font='Wingdings' w:char='F0FC'/></w:r></w:p>"
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii='Verdana'/></w:rPr></w:pPr>"
      "<w:r><w:rPr><w:rFonts w:ascii='Arial'/></w:rPr><w:t>Own</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>End</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         // Fatal, because the positions below are counted in this text: "Arial" is 0 to 4 with its
         // mark at 5, x and the symbol are 6 and 7 with the mark at 8, "Own" is 9 to 11 with its
         // mark at 12.
         ASSERT_EQ(doc.Text().substr(0, 16), u"Arial\nx\u00FC\nOwn\nEnd");
         EXPECT_EQ(doc.FaceAt(4), u"Arial");
         // The paragraph has no run properties for its mark, so the mark falls back to the default
         // face although the text before it is in Arial.
         EXPECT_EQ(doc.FaceAt(5), u"Times New Roman");
         EXPECT_EQ(doc.FaceAt(7), u"Wingdings");
         EXPECT_EQ(doc.FaceAt(8), u"Times New Roman");
         EXPECT_EQ(doc.FaceAt(11), u"Arial");
         // The one mark with properties of its own: they name Verdana, while the run before it is
         // in Arial.
         EXPECT_EQ(doc.FaceAt(12), u"Verdana");
     }},
    {"RunsSplitWhereTheFaceOfACharacterChanges",
     {"", "<w:p><w:r><w:rPr><w:rFonts w:ascii='Arial' w:hAnsi='Verdana'/></w:rPr><w:t>ab\u00E9cd</w:t></w:r></w:p>"},
     [](const CImported& doc) {
         EXPECT_EQ(doc.Face(u"ab"), u"Arial");
         // U+00E9 lies outside ASCII and is set in the hAnsi face, so a single w:r with five
         // characters comes out as three runs.
         EXPECT_EQ(doc.Face(u"\u00E9"), u"Verdana");
         EXPECT_EQ(doc.Face(u"cd"), u"Arial");
     }},
};
// The case's name replaces the running index in the test's name. GoogleTest requires these names
// to be unique and made up of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormattingImport, ::testing::ValuesIn(FORMAT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A list that the paragraph style names labels the paragraphs of that style, with the level's
// indents beneath the paragraph's own.
TEST(FormattingImport, AStyleWithNumberingLabelsItsParagraphs) {
    // The style gives a list number but no level, which means the first level. The second
    // paragraph adds a left indent of its own and nothing else.
    const CPackageParts parts{
        "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
        "<w:style w:type='paragraph' w:styleId='ListBullet'><w:name w:val='List Bullet'/>"
        "<w:basedOn w:val='Normal'/><w:pPr><w:numPr><w:numId w:val='1'/></w:numPr></w:pPr></w:style>",
        "<w:p><w:pPr><w:pStyle w:val='ListBullet'/></w:pPr><w:r><w:t>One</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:pStyle w:val='ListBullet'/><w:ind w:left='1440'/></w:pPr><w:r><w:t>Two</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>After</w:t></w:r></w:p>",
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='bullet'/>"
        "<w:lvlText w:val='\xEF\x82\xB7'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/></w:rPr></w:lvl></w:abstractNum>"
        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"};
    const CImported doc(Package(parts));
    ASSERT_EQ(doc.code, 0);
    const FH_PARA_FORMAT one = doc.Paragraph(0);
    EXPECT_EQ(one.listKind, LIST_BULLET);
    EXPECT_EQ(one.leftIndent, 720);
    // A hanging indent is stored as a negative first-line indent, so 360 becomes -360.
    EXPECT_EQ(one.firstIndent, -360);
    EXPECT_EQ(doc.Strings().At(one.bulletFontName), u"Symbol");
    const FH_PARA_FORMAT two = doc.Paragraph(1);
    EXPECT_EQ(two.listKind, LIST_BULLET);
    // The paragraph's own 1440 replaces the level's 720. It says nothing about the first line, so
    // the level's hanging 360 stays in force.
    EXPECT_EQ(two.leftIndent, 1440);
    EXPECT_EQ(two.firstIndent, -360);
    // A paragraph without a style takes Normal, which names no list, and the list before it does
    // not carry over.
    EXPECT_EQ(doc.Paragraph(2).listKind, LIST_NONE);
}

// A list style's entry carries its label with the level's indents; making it counts nothing, so
// the paragraphs number from the start.
TEST(FormattingImport, ListStylesCarryTheirLabelAndCountNothing) {
    // Two lists, so that a bullet and a counted label are both tested. The second starts at 3
    // rather than 1, which keeps a start value taken from the file apart from a mere default.
    const CPackageParts parts{
        "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>"
        "<w:style w:type='paragraph' w:styleId='ListBullet'><w:name w:val='List Bullet'/>"
        "<w:basedOn w:val='Normal'/><w:pPr><w:numPr><w:numId w:val='1'/></w:numPr></w:pPr></w:style>"
        "<w:style w:type='paragraph' w:styleId='Step'><w:name w:val='Step'/>"
        "<w:pPr><w:numPr><w:numId w:val='2'/></w:numPr><w:spacing w:after='60'/></w:pPr></w:style>",
        "<w:p><w:pPr><w:pStyle w:val='Step'/></w:pPr><w:r><w:t>First</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:pStyle w:val='Step'/></w:pPr><w:r><w:t>Second</w:t></w:r></w:p>",
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/>"
        "<w:lvlText w:val='\xEF\x82\xB7'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii='Symbol' w:hAnsi='Symbol'/></w:rPr></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='0'><w:start w:val='3'/><w:numFmt w:val='upperRoman'/>"
        "<w:lvlText w:val='Step %1:'/><w:pPr><w:ind w:left='1080' w:hanging='1080'/></w:pPr></w:lvl>"
        "</w:abstractNum>"
        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num><w:num w:numId='2'><w:abstractNumId "
        "w:val='1'/></w:num>"};
    const CImported doc(Package(parts));
    ASSERT_EQ(doc.code, 0);
    const CHostStringList names = doc.DocumentStrings();

    const FH_PARA_FORMAT bullet = doc.StyleEntry(u"List Bullet").paraFormat;
    EXPECT_EQ(uint16_t{bullet.listKind}, LIST_BULLET);
    // The file counts list levels from 0 and the host from 1, so w:ilvl 0 becomes 1.
    EXPECT_EQ(uint16_t{bullet.listLevel}, 1);
    EXPECT_EQ(int16_t{bullet.leftIndent}, 720);
    EXPECT_EQ(int16_t{bullet.firstIndent}, -360);
    // The entry is part of the document data, so its name index is looked up in the document's
    // list and not in that of the text block.
    EXPECT_EQ(names.At(bullet.bulletFontName), u"Symbol");

    const FH_PARA_FORMAT step = doc.StyleEntry(u"Step").paraFormat;
    EXPECT_EQ(uint16_t{step.listKind}, LIST_UPPER_ROMAN);
    EXPECT_EQ(uint16_t{step.startValue}, 3);
    EXPECT_EQ(step.listFlags & LIST_CONTINUE, LIST_CONTINUE);
    // The level text "Step %1:" is split at the number: what stands before it is kept as a string,
    // and the colon after it as a single character.
    EXPECT_EQ(names.At(step.prefixName), u"Step ");
    EXPECT_EQ(char16_t{step.suffixChar}, u':');
    EXPECT_EQ(int16_t{step.leftIndent}, 1080);
    // The spacing comes from the style's own properties, next to the indents taken from the list
    // level, so labelling the entry must not wipe out the rest of its format.
    EXPECT_EQ(int16_t{step.spaceAfter}, 60);
    EXPECT_EQ(uint16_t{doc.StyleEntry(u"Normal").paraFormat.listKind}, LIST_NONE);

    // The paragraphs count from the start value as though no style had been labelled.
    EXPECT_EQ(uint16_t{doc.Paragraph(0).listKind}, LIST_UPPER_ROMAN);
    // If making the style entry had used up a number, the first paragraph would start at 4.
    EXPECT_EQ(uint16_t{doc.Paragraph(0).startValue}, 3);
    EXPECT_EQ(uint16_t{doc.Paragraph(1).startValue}, 3);  // a run of numbers keeps its first value
    // The second paragraph carries on the numbering of the first, so it must not be marked as a
    // new start.
    EXPECT_EQ(doc.Paragraph(1).listFlags & LIST_RESTART, 0);
}

// The document's string list holds the name pool: list texts and faces keep their indexes there.
TEST(FormattingImport, TheDocumentStringListHoldsTheNames) {
    // There are no styles here, so the names can only come from the lists that the paragraphs use
    // directly: one numbered level with text before the number, and one bullet level with its own
    // face.
    const CPackageParts parts{
        "",
        "<w:p><w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:t>One</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:numPr><w:ilvl w:val='1'/><w:numId w:val='1'/></w:numPr></w:pPr><w:r><w:t>Two</w:t></w:r></w:p>",
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
        "<w:lvlText w:val='Item %1:'/></w:lvl><w:lvl w:ilvl='1'><w:numFmt w:val='bullet'/>"
        "<w:lvlText w:val='\xEF\x82\xA7'/><w:rPr><w:rFonts w:ascii='Wingdings' w:hAnsi='Wingdings'/></w:rPr></w:lvl>"
        "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"};
    const CImported doc(Package(parts));
    ASSERT_EQ(doc.code, 0);
    const CHostStringList names = doc.DocumentStrings();
    // The trailing blank belongs to the expected text, because the prefix is all that stands
    // before %1.
    const std::u16string_view texts[] = {u"Item ", u"Wingdings"};
    for (const std::u16string_view text : texts) {
        bool found = false;
        // Indexes in the list run from 1 to Count inclusive. The whole list is searched, since the
        // test does not settle which index a name gets.
        for (uint32_t i = 1; i <= names.Count(); ++i) found = found || names.At(i) == text;
        EXPECT_TRUE(found) << std::string(text.begin(), text.end());
    }
}

// Every document of the corpus imports whole, with its styles, theme, fonts and lists.
TEST(FormattingImport, CorpusDocumentsImport) {
    const std::vector<std::filesystem::path> files = t::CorpusFiles("documents");
    // Without corpus files the test is reported as skipped, so that an empty loop does not count
    // as a pass.
    if (files.empty()) GTEST_SKIP() << "no corpus";
    for (const std::filesystem::path& file : files) {
        // Not fatal, so one document that fails does not hide the others; the file name in the
        // message tells which one it was. Nothing but the return code is checked here.
        EXPECT_EQ(t::ImportFromBlock(t::ReadFileBytes(file)).code, 0) << file.filename();
    }
}

}  // namespace
}  // namespace flt::imp
