// Paragraph and run properties written from host formats, against a base and without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/formatting/paragraph_properties.h"
#include "export/formatting/run_properties.h"
#include "export/formatting/xml_values.h"
#include "support/host_block_builder.h"

namespace flt::exp {
namespace {

using vocab::Element;
using vocab::Namespace;

// One declared namespace leaves the root with a single xmlns attribute whose address ends in
// "main". The cases that expect nothing to be written search for main"/>, which matches only when
// the root has no further attribute and no child, so declaring a second namespace after this one
// would break them.
constexpr Namespace W_ONLY[] = {Namespace::w};

// The root is a w:pPr element for run properties too, so the output of RunXml is also wrapped in
// w:pPr and a case that looks for w:rPr would find none. The writers under test only fill the node
// they are given.
std::string Written(const std::function<void(CXmlNode&)>& fill) {
    CXmlDocument document;
    document.CreateDocumentElement(Element::pPr, Namespace::w, W_ONLY);
    fill(document);
    const std::string_view saved = document.SaveToStream();
    // Cutting at the root tag drops whatever the document puts ahead of it. The copy into a string
    // is needed because the view may point into the document, which ends with this function.
    return std::string(saved.substr(saved.find("<w:pPr")));
}

// A null base means the format is written on its own, otherwise only what differs from the base is
// expected. The right edge of 9000 is the position that edge tab stops resolve to, and
// std::nullopt stands for a text width that is not known.
std::string Paragraph(const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base = nullptr,
                      std::optional<int32_t> rightEdge = 9000) {
    return Written([&](CXmlNode& pPr) {
        ParagraphSetting setting;
        setting.rightEdge = rightEdge;
        CParagraphPropertiesWriter::Write(pPr, format, base, setting);
    });
}

// The writer and all it depends on are built anew for each call, so no font or culture state
// passes from one case to the next. The objects are declared in the order in which they are
// needed: source, table, writer.
std::string RunXml(const RunLook& look, const RunLook* base = nullptr) {
    CCultureNames cultures;
    CHostFontsOnly source;
    CFontTable fonts(source);
    CRunPropertiesWriter writer(cultures, fonts);
    return Written([&](CXmlNode& rPr) { writer.WriteRunProperties(rPr, look, base, RunTarget::run); });
}

// Each case holds a callback rather than finished text, so the XML is made only when Check runs
// it. Every piece in present must occur and no piece in absent may occur; the order of the pieces
// is not compared, and an empty list checks nothing.
struct Case {
    const char* what;
    std::function<std::string()> write;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

// EXPECT rather than ASSERT lets the remaining pieces and cases run after a failure, and each
// message carries the case's name and the whole XML.
void Check(const Case& c) {
    const std::string xml = c.write();
    for (const std::string& piece : c.present) EXPECT_NE(xml.find(piece), std::string::npos) << c.what << ": " << piece << "\n" << xml;
    for (const std::string& piece : c.absent) EXPECT_EQ(xml.find(piece), std::string::npos) << c.what << ": " << piece << "\n" << xml;
}

// Each call starts from a new default format, so a case names only the fields it is about and a
// change in one case can't reach another.
FH_PARA_FORMAT Para(const std::function<void(FH_PARA_FORMAT&)>& change) {
    FH_PARA_FORMAT format = test::DefaultParaFormat();
    change(format);
    return format;
}

TEST(ParagraphProperties, ValuesAndDifferences) {
    // Static storage lets the lambdas with empty capture lists below name these formats and take
    // their addresses as bases.
    static const FH_PARA_FORMAT plain = test::DefaultParaFormat();
    static const FH_PARA_FORMAT keeping = Para([](FH_PARA_FORMAT& f) { f.flags = PARA_KEEP_NEXT; });
    // Line spacing in percent is written in 240ths of a line: 150 gives 240 * 150 / 100 = 360 with
    // the rule "auto". A negative first indent of -360 turns into w:hanging with the positive
    // amount, and w:firstLine must then be missing. A clear flag is written as "off" only when the
    // base has it set, since without a base there is nothing to override.
    const Case cases[] = {
        {"equal to its base", [] { return Paragraph(plain, &plain); }, {"main\"/>"}, {}},
        {"keep-with-next off against a base that keeps",
         [] { return Paragraph(plain, &keeping); }, {"<w:keepNext w:val=\"off\"/>"}, {"<w:jc"}},
        {"without a base a clear flag writes nothing", [] { return Paragraph(plain); }, {"<w:jc w:val=\"left\"/>"},
         {"keepNext"}},
        {"150 percent", [] { return Paragraph(Para([](FH_PARA_FORMAT& f) { f.lineSpacing = 150; })); },
         {"w:line=\"360\" w:lineRule=\"auto\""}, {}},
        {"exact twips",
         [] {
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                 // The unit marker shares the field with the amount, so it has to be taken off
                 // before writing: the expected w:line is the bare 300, not scaled as a percentage
                 // is.
                 f.lineSpacing = LINE_SPACING_TWIPS | 300;
                 f.flags = PARA_LINE_SPACING_EXACT;
             }));
         },
         {"w:line=\"300\" w:lineRule=\"exact\""}, {}},
        {"hanging indent", [] { return Paragraph(Para([](FH_PARA_FORMAT& f) { f.firstIndent = -360; })); },
         {"w:hanging=\"360\""}, {"w:firstLine"}},
        {"right-to-left left is right",
         [] { return Paragraph(Para([](FH_PARA_FORMAT& f) { f.flags = PARA_RIGHT_TO_LEFT; })); },
         {"<w:bidi/>", "<w:jc w:val=\"right\"/>"}, {}},
        {"justified with kashida",
         [] { return Paragraph(Para([](FH_PARA_FORMAT& f) { f.flags = PARA_ALIGN_JUSTIFY | PARA_JUSTIFY_KASHIDA; })); },
         {"<w:jc w:val=\"mediumKashida\"/>"}, {}},
        {"widow bits count as one",
         [] { return Paragraph(CParagraphPropertiesWriter::Normalize(Para([](FH_PARA_FORMAT& f) { f.flags = 0x40; }))); },
         {"<w:widowControl w:val=\"on\"/>"}, {}},
        {"tabs, the right edge and the cleared base stop",
         [] {
             // The base's stop at 500 has no counterpart in the paragraph. It would be inherited
             // if nothing were said, so a "clear" entry at the same position has to remove it.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) { f.tabs[0] = {TAB_CENTER, 500}; });
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                                  f.tabs[0] = {TAB_DECIMAL, 1000};
                                  // An edge stop has no position of its own. It is written as a
                                  // right stop at the setting's right edge, here 9000.
                                  f.tabs[1] = {TAB_RIGHT_EDGE, TAB_POSITION_NONE};
                              }),
                              &base);
         },
         {"<w:tab w:val=\"decimal\" w:pos=\"1000\"/>", "<w:tab w:val=\"right\" w:pos=\"9000\"/>",
          "<w:tab w:val=\"clear\" w:pos=\"500\"/>"},
         {}},
        {"the right edge less the right indent",
         [] { return Paragraph(Para([](FH_PARA_FORMAT& f) {
                  // The edge that counts is that of the paragraph's text, so the right indent
                  // comes off first: 9000 - 500 = 8500.
                  f.rightIndent = 500;
                  f.tabs[0] = {TAB_RIGHT_EDGE, TAB_POSITION_NONE};
              })); },
         {"<w:tab w:val=\"right\" w:pos=\"8500\"/>"}, {}},
        // The import keeps a style's right stop as it stands and a paragraph's at the text edge
        // as the edge stop: both are one stop, neither written again nor cleared.
        {"the right edge stop of the style's right stop there",
         [] {
             // The paragraph's edge stop resolves to 9000, where the base has an ordinary right
             // stop, and the centre stops are equal. With no difference left, even the enclosing
             // w:tabs element must be missing.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) {
                 f.tabs[0] = {TAB_CENTER, 4513};
                 f.tabs[1] = {TAB_RIGHT, 9000};
             });
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                                  f.tabs[0] = {TAB_CENTER, 4513};
                                  // Position 0 gives the same result as TAB_POSITION_NONE
                                  // elsewhere in these cases, as the position of an edge stop is
                                  // not what gets written.
                                  f.tabs[1] = {TAB_RIGHT_EDGE, 0};
                              }),
                              &base);
         },
         {}, {"<w:tabs"}},
        // The style sheet shows no edge stop, so the paragraph's stop there is its own to write.
        {"a right stop at the style's right edge",
         [] {
             // This is the reverse of the case above, with the edge stop now in the base. Both
             // resolve to 9000, yet the stop must be written, and the base's edge stop must not
             // produce a "clear" entry.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) { f.tabs[0] = {TAB_RIGHT_EDGE, 0}; });
             return Paragraph(Para([](FH_PARA_FORMAT& f) { f.tabs[0] = {TAB_RIGHT, 9000}; }), &base);
         },
         {"<w:tab w:val=\"right\" w:pos=\"9000\"/>"}, {"clear"}},
        {"the right edge moved by the paragraph's indent",
         [] {
             // The base has no right indent, so its stop stays at 9000, while the paragraph's edge
             // moves to 9000 - 400 = 8600. The two no longer meet, so the new stop is written and
             // the old one cleared.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) { f.tabs[0] = {TAB_RIGHT, 9000}; });
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                                  f.rightIndent = 400;
                                  f.tabs[0] = {TAB_RIGHT_EDGE, 0};
                              }),
                              &base);
         },
         {"<w:tab w:val=\"right\" w:pos=\"8600\"/>", "<w:tab w:val=\"clear\" w:pos=\"9000\"/>"}, {}},
        {"a stop of another kind where the style has one",
         [] {
             // Stops are matched by position before kind. The left stop at 4320 replaces the
             // centre stop there, and a "clear" at 4320 as well would contradict it. Nothing in
             // the paragraph stands at 8640, so that one is cleared, and 720 is simply new.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) {
                 f.tabs[0] = {TAB_CENTER, 4320};
                 f.tabs[1] = {TAB_RIGHT, 8640};
             });
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                                  f.tabs[0] = {TAB_LEFT, 720};
                                  f.tabs[1] = {TAB_LEFT, 4320};
                              }),
                              &base);
         },
         {"<w:tab w:val=\"left\" w:pos=\"720\"/>", "<w:tab w:val=\"left\" w:pos=\"4320\"/>",
          "<w:tab w:val=\"clear\" w:pos=\"8640\"/>"},
         {"<w:tab w:val=\"clear\" w:pos=\"4320\"/>"}},
        {"the right edge ends the list where none is known",
         [] {
             // Without a right edge the stop can't be given a position. As it is the first in the
             // list, nothing is left to write and w:tabs is dropped altogether.
             return Paragraph(Para([](FH_PARA_FORMAT& f) { f.tabs[0] = {TAB_RIGHT_EDGE, TAB_POSITION_NONE}; }), nullptr,
                              std::nullopt);
         },
         {}, {"<w:tabs"}},
        {"boxed borders",
         [] {
             // Border widths go out in eighths of a point and spacing in whole points. A width of
             // 3 twips gives 3 * 8 / 20 = 1.2, written as 1, and a spacing of 700 twips would be
             // 35 points but is held at 31. The w:between line is expected because
             // BORDER_NONE_BETWEEN is not set.
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                 f.borderFlags = BORDER_LEFT | BORDER_RIGHT | BORDER_TOP | BORDER_BOTTOM | BORDER_DOUBLE_LINE;
                 f.borderWidth = 3;
                 f.borderSpacing = 700;
             }));
         },
         {"<w:top w:val=\"double\" w:sz=\"1\" w:space=\"31\"/>", "<w:between w:val=\"double\""}, {}},
        // Paragraphs with the same borders form one group; the host's flag says whether a line
        // divides them, for a box as for a top and bottom alone.
        {"top and bottom sharing one frame",
         [] {
             // A width of 60 twips is 3 points, or 24 eighths, and a spacing of 20 twips is 1
             // point. BORDER_NONE_BETWEEN must keep w:between out entirely, as there is no base
             // whose line would need overriding.
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                 f.borderFlags = BORDER_TOP | BORDER_BOTTOM | BORDER_SINGLE_LINE | BORDER_NONE_BETWEEN;
                 f.borderWidth = 60;
                 f.borderSpacing = 20;
             }));
         },
         {"<w:top w:val=\"single\" w:sz=\"24\" w:space=\"1\"/>", "<w:bottom w:val=\"single\" w:sz=\"24\""},
         {"<w:between"}},
        {"top and bottom with a line between",
         [] {
             // The same borders without BORDER_NONE_BETWEEN: the dividing line takes its style,
             // width and spacing from the others.
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                 f.borderFlags = BORDER_TOP | BORDER_BOTTOM | BORDER_SINGLE_LINE;
                 f.borderWidth = 60;
                 f.borderSpacing = 20;
             }));
         },
         {"<w:between w:val=\"single\" w:sz=\"24\" w:space=\"1\"/>"}, {}},
        {"one frame against a base with a line between",
         [] {
             // The base implies a line between, and leaving it out of the paragraph would let it
             // be inherited, so it has to be switched off with "nil". The bottom border is
             // expected too, although it equals the base's.
             static const FH_PARA_FORMAT base = Para([](FH_PARA_FORMAT& f) {
                 f.borderFlags = BORDER_BOTTOM | BORDER_SINGLE_LINE;
                 f.borderWidth = 60;
             });
             return Paragraph(Para([](FH_PARA_FORMAT& f) {
                                  f.borderFlags = BORDER_BOTTOM | BORDER_SINGLE_LINE | BORDER_NONE_BETWEEN;
                                  f.borderWidth = 60;
                              }),
                              &base);
         },
         {"<w:bottom w:val=\"single\" w:sz=\"24\"", "<w:between w:val=\"nil\"/>"}, {}},
    };
    for (const Case& c : cases) Check(c);
}

// Each host alignment, left to right and right to left, where left and right trade names.
TEST(ParagraphProperties, EachHostAlignmentNamesItsJustification) {
    // Both directions are spelled out for each row, so the table itself shows which names trade
    // places and which stay, instead of the test computing the swap.
    struct Row {
        uint16_t flags;
        const char* leftToRight;
        const char* rightToLeft;
    };
    const Row rows[] = {
        {PARA_ALIGN_LEFT, "left", "right"},
        {PARA_ALIGN_RIGHT, "right", "left"},
        {PARA_ALIGN_CENTER, "center", "center"},
        {PARA_ALIGN_JUSTIFY, "both", "both"},
        {PARA_ALIGN_JUSTIFY | PARA_JUSTIFY_KASHIDA, "mediumKashida", "mediumKashida"},
    };
    for (const Row& row : rows) {
        for (const bool rightToLeft : {false, true}) {
            // The direction flag is added to the alignment bits, so the same alignment is tried
            // both ways. No base is passed, so even the default alignment has to be written.
            const uint16_t flags = row.flags | (rightToLeft ? PARA_RIGHT_TO_LEFT : 0);
            const std::string xml = Paragraph(Para([&](FH_PARA_FORMAT& f) { f.flags = flags; }));
            const std::string jc = std::string("<w:jc w:val=\"") + (rightToLeft ? row.rightToLeft : row.leftToRight);
            // The closing quote and slash are part of the search, so a longer value that merely
            // starts with the expected name does not match. The flags are printed in hexadecimal
            // to show their bits.
            EXPECT_NE(xml.find(jc + "\"/>"), std::string::npos) << std::hex << flags << "\n" << xml;
        }
    }
}

// Each host tab kind at 1000 twips, left to right and right to left.
TEST(ParagraphProperties, EachHostTabKindNamesItsAlignment) {
    // The decimal and centre kinds have no side and keep their names, while left and right trade
    // places when the paragraph runs right to left.
    struct Row {
        uint8_t kind;
        const char* leftToRight;
        const char* rightToLeft;
    };
    const Row rows[] = {
        {TAB_LEFT, "left", "right"},
        {TAB_RIGHT, "right", "left"},
        {TAB_CENTER, "center", "center"},
        {TAB_DECIMAL, "decimal", "decimal"},
    };
    for (const Row& row : rows) {
        for (const bool rightToLeft : {false, true}) {
            const std::string xml = Paragraph(Para([&](FH_PARA_FORMAT& f) {
                f.flags = rightToLeft ? PARA_RIGHT_TO_LEFT : 0;
                // The position stays 1000 in both directions; only the name of the alignment
                // depends on the direction flag.
                f.tabs[0] = {row.kind, 1000};
            }));
            const std::string tab = std::string("<w:tab w:val=\"") + (rightToLeft ? row.rightToLeft : row.leftToRight) +
                                    "\" w:pos=\"1000\"/>";
            // The unary plus promotes the 8-bit kind to int, which makes the stream print a number
            // instead of a character.
            EXPECT_NE(xml.find(tab), std::string::npos) << +row.kind << " " << rightToLeft << "\n" << xml;
        }
    }
}

TEST(RunProperties, ValuesAndDifferences) {
    // The lambda is called on the spot, so the look can be filled in and still be const. Both the
    // bases and the changed looks start from it.
    static const RunLook plain = [] {
        RunLook look;
        look.format = test::DefaultCharFormat();
        return look;
    }();
    // Each call changes its own copy, so plain stays as it is while serving as the base.
    const auto with = [](const std::function<void(RunLook&)>& change) {
        RunLook look = plain;
        change(look);
        return look;
    };
    // This look needs a name because RunXml takes its base by pointer, and it has to last until
    // the loop at the end has called the case that uses it.
    const RunLook underlined = with([](RunLook& l) { l.format.underline = 1; });
    // Host colours hold red in the lowest byte, so 0x336699 is red 99, green 66, blue 33 and is
    // written as 996633. An underline that is off follows the same rule as paragraph flags: "none"
    // against an underlined base, nothing without a base. The size is in half points, so the
    // default look's 24 means 12 points.
    const Case cases[] = {
        {"equal to its base", [&] { return RunXml(plain, &plain); }, {"main\"/>"}, {}},
        {"colour in red, green, blue", [&] { return RunXml(with([](RunLook& l) { l.textColor = 0x336699; }), &plain); },
         {"<w:color w:val=\"996633\"/>"}, {"<w:b"}},
        {"automatic colour", [&] { return RunXml(with([](RunLook& l) { l.textColor = HOST_COLOR_AUTOMATIC; })); },
         {"<w:color w:val=\"auto\"/>"}, {}},
        {"underline of words", [&] { return RunXml(with([](RunLook& l) { l.format.underline = 5; }), &plain); },
         {"<w:u w:val=\"words\"/>"}, {}},
        {"single underline", [&] { return RunXml(with([](RunLook& l) { l.format.underline = 1; }), &plain); },
         {"<w:u w:val=\"single\"/>"}, {}},
        {"double underline", [&] { return RunXml(with([](RunLook& l) { l.format.underline = 2; }), &plain); },
         {"<w:u w:val=\"double\"/>"}, {}},
        {"wavy underline", [&] { return RunXml(with([](RunLook& l) { l.format.underline = 8; }), &plain); },
         {"<w:u w:val=\"wave\"/>"}, {}},
        {"no underline against an underlined base", [&] { return RunXml(plain, &underlined); },
         {"<w:u w:val=\"none\"/>"}, {}},
        {"no underline without a base writes nothing", [&] { return RunXml(plain); }, {"<w:sz w:val=\"24\"/>"},
         {"<w:u "}},
        {"bold, size and background",
         [&] {
             return RunXml(with([](RunLook& l) {
                            l.format.weight = 700;
                            // The sign of the height is dropped and the amount goes from twips to
                            // half points: 360 / 10 = 36, which is 18 points.
                            l.format.height = -360;
                            // With red in the lowest byte this is red FF, green FF, blue 00, so
                            // the fill reads FFFF00.
                            l.background = 0x00FFFF;
                        }),
                        &plain);
         },
         // One size and weight for every character of the run, complex script or not.
         {"<w:b/>", "<w:bCs/>", "<w:sz w:val=\"36\"/>", "<w:szCs w:val=\"36\"/>",
          "<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/>"},
         {"<w:rtl"}},
        {"raised and not proofed",
         [&] {
             return RunXml(with([](RunLook& l) {
                            // The baseline is also in twips and written in half points: 60 / 10 =
                            // 6. The positive value raises the text.
                            l.baseline = 60;
                            l.noProof = true;
                        }),
                        &plain);
         },
         {"<w:noProof/>", "<w:position w:val=\"6\"/>"}, {}},
        {"complex script", [&] { return RunXml(with([](RunLook& l) { l.format.charset = 177; }), &plain); },
         {"<w:rFonts w:ascii=\"Arial\"", "<w:rtl/>"}, {}},
        {"a language", [&] { return RunXml(with([](RunLook& l) { l.language = 1033; }), &plain); },
         {"<w:lang w:val=\"en-US\" w:eastAsia=\"en-US\" w:bidi=\"en-US\"/>"}, {}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(XmlValues, ColoursAndBorderMeasures) {
    // The low byte comes out first, so the written digits are the byte pairs in reverse order.
    EXPECT_EQ(FormatColor(0x336699), u"996633");
    // Each of these values has bits set in the top byte and zeros in the three colour bytes.
    // Reading only the colour bytes would give black, 000000, so the top byte has to be looked at
    // first.
    for (uint32_t automatic : {0x40000000U, 0x50000000U, 0x80000000U, 0xFF000000U}) {
        EXPECT_EQ(FormatColor(automatic), u"auto");
    }
    // 700 / 20 = 35 points goes past the limit and is held at 31.
    EXPECT_EQ(BorderPoints(700), 31U);
    // 30 / 20 = 1.5 points is rounded up to 2; cutting off the fraction would give 1.
    EXPECT_EQ(BorderPoints(30), 2U);
}

}  // namespace
}  // namespace flt::exp
