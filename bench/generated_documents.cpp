/*
 * Builds complete DOCX packages in memory by joining XML strings. GenerateDocument drives it: Body
 * writes the units of one shape, Part wraps the result in a root element, and the builder packs it
 * with the styles and whatever else the shape refers to. The words and run formats come from one
 * CTextSource, whose random state moves on with each draw, so an added or dropped draw changes the
 * text after it. Ids written in the body must match those in the numbering part and in the
 * relationships.
 */
#include "generated_documents.h"

#include <array>
#include <random>
#include <string>

#include "support/docx_builder.h"

namespace flt::bench {
namespace {

using test::CDocxBuilder;

// Part puts both prefixes on each root it writes; the r prefix serves the r:id attributes of the
// links shape.
constexpr std::string_view W_ROOT =
    "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'";

constexpr std::string_view STYLES =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii='Arial' w:hAnsi='Arial'/><w:sz w:val='22'/></w:rPr>"
    "</w:rPrDefault></w:docDefaults><w:style w:type='paragraph' w:default='1' w:styleId='Normal'>"
    "<w:name w:val='Normal'/></w:style><w:style w:type='paragraph' w:styleId='Heading1'><w:name w:val='heading 1'/>"
    "<w:basedOn w:val='Normal'/><w:rPr><w:b/><w:sz w:val='32'/></w:rPr></w:style>";

// Body picks these by w:numId: 1 leads to the two-level numbered definition, 2 to the bulleted
// one.
constexpr std::string_view NUMBERING =
    "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:start w:val='1'/><w:numFmt w:val='decimal'/>"
    "<w:lvlText w:val='%1.'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl='1'><w:start w:val='1'/><w:numFmt w:val='lowerLetter'/><w:lvlText w:val='%2)'/>"
    "<w:pPr><w:ind w:left='1440' w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId='1'><w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/><w:lvlText w:val='*'/>"
    "<w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
    "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num><w:num w:numId='2'><w:abstractNumId w:val='1'/></w:num>";

// Lengths are in twentieths of a point: 11906 by 16838 is A4, and 1440 is one inch.
constexpr std::string_view PAGE =
    "<w:pgSz w:w='11906' w:h='16838'/><w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440'"
    " w:header='720' w:footer='720' w:gutter='0'/>";

// The empty entry stands twice, so about two runs in six carry no formatting of their own.
constexpr std::array<std::string_view, 6> RUN_FORMATS = {
    "", "", "<w:b/>", "<w:i/>", "<w:color w:val='1F4E79'/><w:sz w:val='26'/>", "<w:u w:val='single'/>"};

// Words and formats drawn from a fixed seed, so that every run sees the same document.
class CTextSource {
public:
    // The vocabulary is drawn before any text, from the same generator, so changing the word
    // count, the lengths or the letters changes the text of each document too.
    CTextSource() {
        constexpr std::string_view LETTERS = "etaoinshrdlucmfwyp";
        constexpr size_t WORDS = 2000;
        for (size_t i = 0; i < WORDS; ++i) {
            std::string word;
            const size_t length = Pick(2, 9);
            for (size_t j = 0; j < length; ++j) word += LETTERS[Pick(0, LETTERS.size() - 1)];
            m_words.push_back(std::move(word));
        }
    }

    // Both bounds are inclusive, which is why callers pass size() - 1; low must not exceed high.
    size_t Pick(size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(m_random); }

    // Each word is followed by a space, the last one included, so xml:space='preserve' is needed
    // to keep the words of adjacent runs apart. The words hold only lowercase letters and need no
    // XML escaping.
    std::string Runs(size_t count) {
        std::string xml;
        for (size_t i = 0; i < count; ++i) {
            xml += "<w:r><w:rPr>";
            xml += RUN_FORMATS[Pick(0, RUN_FORMATS.size() - 1)];
            xml += "</w:rPr><w:t xml:space='preserve'>";
            const size_t words = Pick(3, 14);
            for (size_t j = 0; j < words; ++j) xml += m_words[Pick(0, m_words.size() - 1)] + " ";
            xml += "</w:t></w:r>";
        }
        return xml;
    }

    // The properties go in as raw XML and must be valid children of w:pPr; an empty string leaves
    // an empty w:pPr.
    std::string Paragraph(std::string_view properties, size_t runs) {
        return "<w:p><w:pPr>" + std::string(properties) + "</w:pPr>" + Runs(runs) + "</w:p>";
    }

private:
    std::mt19937 m_random{1};
    std::vector<std::string> m_words;
};

std::string Body(DocumentShape shape, size_t count, CTextSource& text) {
    std::string body;
    for (size_t i = 0; i < count; ++i) {
        switch (shape) {
        case DocumentShape::prose:
            // Paragraphs 0, 20, 40 and so on are headings of one run; the others have four runs.
            body += i % 20 == 0 ? text.Paragraph("<w:pStyle w:val='Heading1'/>", 1) : text.Paragraph("", 4);
            break;
        case DocumentShape::lists: {
            // Every third item is one level deeper: items 0 and 1 are at level 0, item 2 at level
            // 1.
            const std::string level = std::to_string(i % 3 == 2 ? 1 : 0);
            // Of each fifty items the first forty are numbered and the last ten bulleted; item 50
            // goes back to list 1.
            const std::string list = i % 50 < 40 ? "1" : "2";
            body +=
                text.Paragraph("<w:numPr><w:ilvl w:val='" + level + "'/><w:numId w:val='" + list + "'/></w:numPr>", 2);
            break;
        }
        case DocumentShape::tables:
            // A table has ten rows, so row 10 first closes the table before it. The empty
            // paragraph between them keeps two neighbouring tables from being joined into one.
            if (i % 10 == 0)
                body += (i == 0 ? "" : "</w:tbl><w:p/>") + std::string("<w:tbl><w:tblGrid>") +
                        "<w:gridCol w:w='3000'/><w:gridCol w:w='3000'/><w:gridCol w:w='3000'/>" + "</w:tblGrid>";
            body += "<w:tr>";
            for (int cell = 0; cell < 3; ++cell)
                body += "<w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/></w:tcPr>" + text.Paragraph("", 1) + "</w:tc>";
            body += "</w:tr>";
            // The last table is closed here whatever its length: 25 rows make tables of 10, 10 and
            // 5.
            if (i + 1 == count) body += "</w:tbl><w:p/>";
            break;
        case DocumentShape::links:
            // Each unit has a bookmark, an external link and an internal link. The external one
            // needs the relationship of the same number that GenerateDocument adds. The internal
            // one points to mark i / 2, as unit 7 to mark3, so its target exists for any count.
            body += "<w:p><w:bookmarkStart w:id='" + std::to_string(i) + "' w:name='mark" + std::to_string(i) + "'/>" +
                    text.Runs(1) + "<w:bookmarkEnd w:id='" + std::to_string(i) + "'/><w:hyperlink r:id='link" +
                    std::to_string(i) + "'>" + text.Runs(1) + "</w:hyperlink><w:hyperlink w:anchor='mark" +
                    std::to_string(i / 2) + "'>" + text.Runs(1) + "</w:hyperlink></w:p>";
            break;
        case DocumentShape::sections:
            body += text.Paragraph("", 2);
            // A w:sectPr inside a paragraph's properties ends the section at that paragraph.
            body += "<w:p><w:pPr><w:sectPr>" + std::string(PAGE) + "</w:sectPr></w:pPr></w:p>";
            break;
        }
    }
    // The body's own w:sectPr has to be its last child, so it is added after the loop; with a
    // count of 0 it is the whole body.
    return body + "<w:sectPr>" + std::string(PAGE) + "</w:sectPr>";
}

std::string Part(std::string_view root, std::string_view content) {
    return "<w:" + std::string(root) + " " + std::string(W_ROOT) + ">" + std::string(content) +
           "</w:" + std::string(root) + ">";
}

}  // namespace

std::string_view NameOf(DocumentShape shape) {
    // Indexed by the enum's value, so the names must keep the order of DocumentShape. The array
    // takes its length from ALL_SHAPES, and a shape added there without a name here would get an
    // empty one.
    constexpr std::array<std::string_view, std::size(ALL_SHAPES)> NAMES = {"prose", "lists", "tables", "links",
                                                                           "sections"};
    return NAMES[static_cast<size_t>(shape)];
}

std::vector<uint8_t> GenerateDocument(DocumentShape shape, size_t count) {
    // A new source for each call starts from the same seed, so a document does not depend on those
    // made before it.
    CTextSource text;
    const std::string document = Part("document", "<w:body>" + Body(shape, count, text) + "</w:body>");
    CDocxBuilder builder = CDocxBuilder::WithDocument(document);
    builder.AddDocumentPart("styles.xml", test::CT_STYLES, "styles", "styles", Part("styles", STYLES));
    if (shape == DocumentShape::lists)
        builder.AddDocumentPart("numbering.xml", test::CT_NUMBERING, "numbering", "numbering",
                                Part("numbering", NUMBERING));
    if (shape == DocumentShape::links) {
        // The ids must equal the r:id values that Body writes. "External" marks the target as an
        // address outside the package, not a part in it.
        for (size_t i = 0; i < count; ++i)
            builder.AddRelationship("word/document.xml", "link" + std::to_string(i),
                                    test::TransitionalRelationship("hyperlink"),
                                    "http://example.org/page/" + std::to_string(i), "External");
    }
    return builder.Build();
}

}  // namespace flt::bench
