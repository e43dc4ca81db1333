// The styles part: identifiers that bind every reference to one style, bases without cycles,
// and properties written against bases that come later in the sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/formatting/styles_writer.h"
#include "support/host_block_builder.h"
#include "support/xml_text.h"

namespace flt::exp {
namespace {

// The base is the number of a style in the list counted from one, and 0 means no base. It may name
// a style that comes later. An empty change leaves the default formats as they are.
struct StyleSpec {
    StyleKind kind;
    std::u16string name;
    int16_t basedOn = 0;
    std::function<void(FH_STYLE_ENTRY&)> change = {};
};

// Takes a list of specs through the same steps as a real sheet: every entry is added, Finish
// closes the sheet, and only then are identifiers read or XML written.
class CStylesFixture {
public:
    explicit CStylesFixture(const std::vector<StyleSpec>& specs) {
        for (const StyleSpec& spec : specs) {
            FH_STYLE_ENTRY entry = test::MakeStyleEntry(spec.kind, spec.name);
            entry.charFormat = test::DefaultCharFormat();
            entry.paraFormat = test::DefaultParaFormat();
            entry.basedOn = spec.basedOn;
            entry.propertyMask = STYLE_SETS_ALL;
            // The change runs after the defaults are set, so a spec can override any field of the
            // entry, the mask included.
            if (spec.change) spec.change(entry);
            m_styles.Add(entry, spec.name);
        }
        // This has to follow the last Add, since a style may be based on one that is added after
        // it. The identifiers are read straight from m_styles afterwards, without writing the
        // part.
        m_styles.Finish();
    }

    std::string Xml() {
        CXmlDocument part;
        CStylesWriter(m_styles, m_runs, m_lists, m_strings).Write(part);
        // With the indentation gone, checks can search for neighbouring elements as one unbroken
        // string.
        return test::WithoutIndentation(part.SaveToStream());
    }

    CExportStyles m_styles;

private:
    // Members are initialised in the order of declaration, and the later ones are built from the
    // earlier: the font table from the source, the run writer from cultures and fonts, the lists
    // from the fonts. Reordering them would hand over objects that do not exist yet.
    CCultureNames m_cultures;
    CHostFontsOnly m_source;
    CFontTable m_fonts{m_source};
    CRunPropertiesWriter m_runs{m_cultures, m_fonts};
    CListDefinitions m_lists{m_fonts};
    CHostStringList m_strings;
};

// The w:style element of an identifier, up to its end.
std::string StyleOf(const std::string& xml, const std::string& id) {
    // The closing quote is part of the search, so "Normal" does not find "Normal1".
    const size_t start = xml.find("w:styleId=\"" + id + "\"");
    if (start == std::string::npos) return {};
    return xml.substr(start, xml.find("</w:style>", start) - start);
}

// Paragraph and character styles share one set of identifiers. The expected values add a 1 until
// the result is free: "Normal" is taken, so is "Normal1", which leads to "Normal11". An empty name
// can't serve as it is, so it starts at "1" and the next one becomes "11".
TEST(Styles, EveryIdentifierIsTakenOnce) {
    const struct {
        const char* what;
        std::vector<StyleSpec> styles;
        std::vector<std::u16string> ids;
    } cases[] = {
        {"two paragraph styles named Normal", {{STYLE_PARAGRAPH, u"Normal"}, {STYLE_PARAGRAPH, u"Normal"}},
         {u"Normal", u"Normal1"}},
        {"a character style named Normal after a taken Normal1",
         {{STYLE_PARAGRAPH, u"Normal"}, {STYLE_PARAGRAPH, u"Normal1"}, {STYLE_CHARACTER, u"Normal"}},
         {u"Normal", u"Normal1", u"Normal11"}},
        {"equal and empty names", {{STYLE_PARAGRAPH, u"Body"}, {STYLE_PARAGRAPH, u"Body"}, {STYLE_PARAGRAPH, u""},
                                   {STYLE_CHARACTER, u""}},
         {u"Body", u"Body1", u"1", u"11"}},
    };
    for (const auto& c : cases) {
        CStylesFixture styles(c.styles);
        // At counts from zero, unlike basedOn, so identifier i belongs to spec i.
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(styles.m_styles.At(i).id, c.ids[i]) << c.what << ", " << i;
    }
}

TEST(Styles, BasesAreWrittenWithoutCycles) {
    const auto bold = [](FH_STYLE_ENTRY& e) { e.charFormat.weight = 700; };
    // 1 "Heading" is based on 3, which is based on 1: a cycle; 2 is based on 1; 4 on the later 5.
    CStylesFixture styles({{STYLE_PARAGRAPH, u"Heading", 3, bold},
                           {STYLE_PARAGRAPH, u"Sub", 1},
                           {STYLE_PARAGRAPH, u"Loop", 1},
                           {STYLE_PARAGRAPH, u"Early", 5, bold},
                           {STYLE_PARAGRAPH, u"Late", 0, bold}});
    const std::string xml = styles.Xml();
    // Neither member of the cycle may keep its base, while Sub, which only points into the cycle,
    // still does.
    EXPECT_EQ(StyleOf(xml, "Heading").find("basedOn"), std::string::npos) << xml;
    EXPECT_EQ(StyleOf(xml, "Loop").find("basedOn"), std::string::npos);
    EXPECT_NE(StyleOf(xml, "Sub").find("<w:basedOn w:val=\"Heading\"/>"), std::string::npos);
    // Sub has the default weight, so bold has to be switched off explicitly or it would be
    // inherited from Heading.
    EXPECT_NE(StyleOf(xml, "Sub").find("<w:b w:val=\"off\"/>"), std::string::npos) << "against its bold base";
    const std::string early = StyleOf(xml, "Early");
    EXPECT_NE(early.find("<w:basedOn w:val=\"Late\"/>"), std::string::npos) << xml;
    // Early and Late are equally bold, so neither the on nor the off form may appear. The search
    // can't be shortened to "<w:b", because that would also match w:basedOn.
    for (const char* bold : {"<w:b/>", "<w:b w:val"}) {
        EXPECT_EQ(early.find(bold), std::string::npos) << "compared with the later base's own values";
    }
    EXPECT_EQ(early.find("<w:jc"), std::string::npos);
}

TEST(Styles, PositionAndListsAgainstTheBase) {
    // A baseline of 60 twips is written as 6 half points.
    const auto raised = [](FH_STYLE_ENTRY& e) { e.baseline = 60; };
    const auto listed = [](FH_STYLE_ENTRY& e) {
        e.paraFormat.listKind = LIST_DECIMAL;
        // Host levels count from one and w:ilvl from zero, so level 2 is expected as 1.
        e.paraFormat.listLevel = 2;
        e.paraFormat.suffixChar = u')';
    };
    // Level and Unlisted set nothing themselves, but their bases do. Default values therefore have
    // to be written out: position 0 undoes the raise, and list number 0 takes the style out of the
    // list of its base.
    CStylesFixture styles({{STYLE_PARAGRAPH, u"Raised", 0, raised},
                           {STYLE_PARAGRAPH, u"Level", 1},
                           {STYLE_PARAGRAPH, u"Numbered", 1, listed},
                           {STYLE_PARAGRAPH, u"Unlisted", 3}});
    const std::string xml = styles.Xml();
    EXPECT_NE(StyleOf(xml, "Raised").find("<w:position w:val=\"6\"/>"), std::string::npos) << xml;
    EXPECT_NE(StyleOf(xml, "Level").find("<w:position w:val=\"0\"/>"), std::string::npos) << "comes down again";
    EXPECT_NE(StyleOf(xml, "Numbered").find("<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/>"), std::string::npos);
    EXPECT_NE(StyleOf(xml, "Unlisted").find("<w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/>"), std::string::npos)
        << "leaves its base's list";
    EXPECT_NE(xml.find("<w:docDefaults>"), std::string::npos);
    EXPECT_NE(xml.find("<w:latentStyles/>"), std::string::npos);
}

}  // namespace
}  // namespace flt::exp
