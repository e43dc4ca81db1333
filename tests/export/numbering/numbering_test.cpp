// List definitions and instances from host list data, and the numbering part written from them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/text/utf.h"
#include "export/numbering/list_definitions.h"
#include "export/numbering/numbering_writer.h"
#include "support/host_block_builder.h"
#include "support/xml_text.h"

namespace flt::exp {
namespace {

// Faces a test machine may lack, answered the same everywhere.
class CKnownFonts final : public IFontSource {
public:
    // Only the face decides: the two unnamed numbers are ignored and any face but Wingdings gives
    // nothing. Wingdings answers with the symbol charset, on which the symbol-font bullet case
    // below rests.
    std::optional<SystemFont> Find(std::u16string_view face, uint8_t, uint8_t) const override {
        if (face != u"Wingdings") return std::nullopt;
        SystemFont font;
        font.face = u"Wingdings";
        font.charset = FONT_CHARSET_SYMBOL;
        return font;
    }
};

// The change runs after the builder has filled in its defaults, so its values win. An empty
// std::function must be skipped, because calling one throws std::bad_function_call.
FH_PARA_FORMAT ListFormat(uint16_t kind, uint16_t level, const std::function<void(FH_PARA_FORMAT&)>& change = {}) {
    FH_PARA_FORMAT format = test::MakeListFormat(kind, level);
    if (change) change(format);
    return format;
}

// A decimal level whose label repeats the numbers of the higher levels.
FH_PARA_FORMAT Repeating(uint16_t level) {
    // The flags are assigned, not added, so a format made here has no LIST_RESTART. A test that
    // wants both sets both, as `fromFive` does below.
    return ListFormat(LIST_DECIMAL, level, [](FH_PARA_FORMAT& f) { f.listFlags = LIST_LEGAL_LEVELS; });
}

// One document's list state: paragraphs are fed in through `Paragraph` in text order, and `Xml`
// writes what they have built up so far. Numbers depend on what came before, so a test that needs
// a fresh count makes a new fixture.
class CListsFixture {
public:
    // Reads a string list of zero entries, so a test that never calls `Strings` still hands over a
    // list that has been read.
    CListsFixture() {
        m_look.format = test::DefaultCharFormat();
        m_strings.Read(m_stringBytes, 0, err::ERR_GENERIC);
    }

    // Names in the string list, 1-based in the order given.
    void Strings(const std::vector<std::u16string>& strings) {
        test::CByteWriter out;
        for (const std::u16string& text : strings) out.Text(text);
        // The bytes are kept in a member declared before the list read from them, so they outlive
        // it.
        m_stringBytes = out.Take();
        m_strings.Read(m_stringBytes, static_cast<uint32_t>(strings.size()), err::ERR_GENERIC);
    }

    // The last field is left empty here; `NumberStyle` is given a style name in that place. No
    // value comes back for a paragraph that belongs to no list.
    std::optional<ListNumber> Paragraph(const FH_PARA_FORMAT& format) {
        return m_lists.NumberParagraph({format, m_look, m_strings, {}});
    }

    // Writes the definitions and instances as they stand at this call, so it belongs after the
    // last paragraph. Indentation is taken out so that an expected piece can run across
    // neighbouring elements, such as a w:num and the w:abstractNumId inside it.
    std::string Xml() {
        CXmlDocument part;
        CNumberingWriter(m_lists, m_fonts).Write(part);
        return test::WithoutIndentation(part.SaveToStream());
    }

    RunLook m_look;
    CKnownFonts m_source;
    // Members are initialised in the order they are declared: the source, the font table made from
    // it, then the lists made from the table. Moving one above what it is made from would hand
    // over an object not yet constructed.
    CFontTable m_fonts{m_source};
    CListDefinitions m_lists{m_fonts};

private:
    std::vector<uint8_t> m_stringBytes;
    CHostStringList m_strings;
};

// Text that cannot be converted gives an empty string, so callers can join the result straight
// into an expected piece.
std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text).value_or(std::string()); }

// One row of the table test: the paragraphs in text order, the number expected for each, and
// pieces that the written part must hold or must not hold. `numbers` runs parallel to
// `paragraphs`, and a numId of 0 there means that the paragraph gets no number.
struct ListCase {
    const char* what;
    std::vector<FH_PARA_FORMAT> paragraphs;
    std::vector<std::pair<uint32_t, uint8_t>> numbers;  // numId and ilvl of each paragraph
    std::vector<std::string> present;
    std::vector<std::string> absent;
    // Has a default so that rows which name no prefix or bullet font can leave it out.
    std::vector<std::u16string> strings = {};
};

const FH_PARA_FORMAT PLAIN = test::DefaultParaFormat();

// A definition is a w:abstractNum and an instance a w:num that points at one. A plain restart
// needs just a second instance of definition 0 with a startOverride. When the restarted list has a
// different second level, lower Roman where definition 0 already holds lower letters, the new
// instance gets definition 1 instead.
TEST(ListDefinitions, ParagraphsBecomeDefinitionsInstancesAndLevels) {
    const FH_PARA_FORMAT decimal = ListFormat(LIST_DECIMAL, 1);
    const FH_PARA_FORMAT restart = ListFormat(LIST_DECIMAL, 1, [](FH_PARA_FORMAT& f) { f.listFlags = LIST_RESTART; });
    const FH_PARA_FORMAT second = Repeating(2);
    const FH_PARA_FORMAT first = Repeating(1);
    const ListCase cases[] = {
        {"one decimal list counts on in one instance",
         {decimal, decimal, decimal},
         {{1, 0}, {1, 0}, {1, 0}},
         {"w:val=\"singleLevel\"", "<w:numFmt w:val=\"decimal\"/>", "<w:lvlText w:val=\"%1.\"/>",
          "<w:start w:val=\"1\"/>", "<w:suff w:val=\"tab\"/>", "<w:tab w:val=\"num\" w:pos=\"360\"/>",
          "<w:ind w:left=\"360\" w:hanging=\"360\"/>", "<w:num w:numId=\"1\">"},
         {"lvlOverride", "w:numId=\"2\""}},
        {"a restart after a plain paragraph starts the count again",
         {decimal, decimal, PLAIN, restart},
         {{1, 0}, {1, 0}, {0, 0}, {2, 0}},
         {"<w:num w:numId=\"2\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\">"
          "<w:startOverride w:val=\"1\"/>"},
         {"w:abstractNumId=\"1\""}},
        {"a list restarted at its first level keeps its deeper levels, though an earlier list took them",
         {decimal, ListFormat(LIST_LOWER_LETTER, 2), restart, ListFormat(LIST_LOWER_ROMAN, 2)},
         {{1, 0}, {1, 1}, {2, 0}, {2, 1}},
         {"<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/>", "<w:numFmt w:val=\"lowerRoman\"/>"},
         {"w:numId=\"3\""}},
        {"a fresh list that starts at five",
         {ListFormat(LIST_UPPER_ROMAN, 1, [](FH_PARA_FORMAT& f) {
              // A restart flag on the very first paragraph has no earlier list to depart from, so
              // the 5 goes into the definition's own w:start and no override is written.
              f.listFlags = LIST_RESTART;
              f.startValue = 5;
          })},
         {{1, 0}},
         {"<w:start w:val=\"5\"/>", "<w:numFmt w:val=\"upperRoman\"/>"},
         {"startOverride"}},
        {"a deeper level fills its list's definition and repeats the higher number",
         {first, second, second, first},
         {{1, 0}, {1, 1}, {1, 1}, {1, 0}},
         {"w:val=\"multilevel\"", "<w:lvlText w:val=\"%1.%2.\"/>", "<w:lvl w:ilvl=\"8\">"},
         {"w:abstractNumId=\"1\"", "lvlOverride"}},
        {"prefix and suffix from the string list and a space after the label",
         {ListFormat(LIST_LOWER_LETTER, 1, [](FH_PARA_FORMAT& f) {
             // Names count from 1, so 2 picks "Step " and passes over "unused". With the suffix
             // character the level text becomes "Step %1)".
             f.prefixName = 2;
             f.suffixChar = u')';
             // A space as follower gives w:suff "space", and the numbering tab stop that the first
             // case expects must then be gone.
             f.labelFollower = ' ';
         })},
         {{1, 0}},
         {"<w:lvlText w:val=\"Step %1)\"/>", "<w:suff w:val=\"space\"/>", "<w:numFmt w:val=\"lowerLetter\"/>"},
         {"w:val=\"num\""},
         {u"unused", u"Step "}},
        {"nothing after the label",
         {ListFormat(LIST_LOWER_ROMAN, 1, [](FH_PARA_FORMAT& f) { f.labelFollower = 0; })},
         {{1, 0}},
         {"<w:suff w:val=\"nothing\"/>", "<w:numFmt w:val=\"lowerRoman\"/>"},
         {}},
        {"a numbered level beyond the ninth is the ninth",
         {ListFormat(LIST_UPPER_LETTER, 12)},
         {{1, 8}},
         {"<w:lvlText w:val=\"%9.\"/>", "<w:numFmt w:val=\"upperLetter\"/>"},
         {}},
        {"kinds beyond Roman are Symbol bullets",
         {ListFormat(9, 1)},
         {{1, 0}},
         {"<w:numFmt w:val=\"bullet\"/>", "<w:lvlText w:val=\"" + Utf8(u"\uF0B7") + "\"/>",
          "<w:rFonts w:hint=\"default\" w:ascii=\"Symbol\"", "<w:i w:val=\"off\"/>"},
         {}},
        {"a bullet in a symbol font that the list data names",
         {ListFormat(LIST_BULLET, 1, [](FH_PARA_FORMAT& f) {
             // In a symbol font the character moves into the private use area: 0xF000 + 0xA7 is
             // the U+F0A7 expected below. The name 1 is the row's single string, Wingdings.
             f.bulletChar = 0xA7;
             f.bulletFontName = 1;
         })},
         {{1, 0}},
         {"<w:lvlText w:val=\"" + Utf8(u"\uF0A7") + "\"/>", "w:ascii=\"Wingdings\""},
         {"Symbol"},
         {u"Wingdings"}},
        {"a bullet whose font name is missing takes the label run's face",
         {ListFormat(LIST_BULLET, 1, [](FH_PARA_FORMAT& f) {
             f.bulletChar = u'o';
             // This row has no strings, so name 3 finds nothing and the face comes from `m_look`.
             // That is no symbol font, so the "o" is written as it is.
             f.bulletFontName = 3;
         })},
         {{1, 0}},
         {"<w:lvlText w:val=\"o\"/>", "w:ascii=\"Arial\""},
         {}},
        {"a bullet without a font name takes the label run's face too",
         {ListFormat(LIST_BULLET, 1, [](FH_PARA_FORMAT& f) { f.bulletChar = u'-'; })},
         {{1, 0}},
         {"<w:lvlText w:val=\"-\"/>", "w:ascii=\"Arial\""},
         {}},
        {"bullets and numbers at one level are two lists",
         {ListFormat(LIST_BULLET, 1), decimal, ListFormat(LIST_BULLET, 1)},
         {{1, 0}, {2, 0}, {1, 0}},
         {"<w:abstractNum w:abstractNumId=\"1\">"},
         {"w:numId=\"3\""}},
    };
    for (const ListCase& c : cases) {
        // A new fixture for each row starts numIds at 1 again and keeps one row's definitions out
        // of the next.
        CListsFixture lists;
        lists.Strings(c.strings);
        for (size_t i = 0; i < c.paragraphs.size(); ++i) {
            const std::optional<ListNumber> number = lists.Paragraph(c.paragraphs[i]);
            const auto [numId, level] = c.numbers[i];
            // A paragraph outside lists must give no value at all, not a number with numId 0.
            if (numId == 0) {
                EXPECT_FALSE(number.has_value()) << c.what << ", paragraph " << i;
                continue;
            }
            // An assertion, not an expectation, since the lines below dereference the value.
            ASSERT_TRUE(number.has_value()) << c.what << ", paragraph " << i;
            EXPECT_EQ(number->numId, numId) << c.what << ", paragraph " << i;
            EXPECT_EQ(number->level, level) << c.what << ", paragraph " << i;
        }
        const std::string xml = lists.Xml();
        for (const std::string& piece : c.present) {
            EXPECT_NE(xml.find(piece), std::string::npos) << c.what << ": " << piece << "\n" << xml;
        }
        for (const std::string& piece : c.absent) {
            EXPECT_EQ(xml.find(piece), std::string::npos) << c.what << ": " << piece << "\n" << xml;
        }
    }
}

// What a reader of the package shows must be what the host shows, wherever the host restarts.
TEST(ListDefinitions, RestartsInsideAListKeepTheHigherNumbers) {
    CListsFixture lists;
    const FH_PARA_FORMAT first = Repeating(1);
    const FH_PARA_FORMAT second = Repeating(2);
    FH_PARA_FORMAT fromFive = second;
    // Keeps the legal-levels flag beside the restart, so the level still shows the higher number:
    // 2.5, not just 5.
    fromFive.listFlags = LIST_LEGAL_LEVELS | LIST_RESTART;
    fromFive.startValue = 5;
    // 1. / 2. / 2.1 / 2.5 (restarted at 5) / 3.
    for (const FH_PARA_FORMAT& format : {first, first, second}) EXPECT_EQ(lists.Paragraph(format)->numId, 1U);
    const std::optional<ListNumber> restarted = lists.Paragraph(fromFive);
    ASSERT_TRUE(restarted.has_value());
    // A restart in the middle of a list opens a new instance, because a start can be overridden
    // per w:num and not per paragraph.
    EXPECT_EQ(restarted->numId, 2U);
    EXPECT_EQ(lists.Paragraph(first)->numId, 2U) << "the list goes on where its restart is";
    const std::string xml = lists.Xml();
    // A reader has counted nothing yet in instance 2 and would take its first level at 1, showing
    // 1.5. Overriding level 0 with the 2 reached so far gives 2.5, and the next first-level
    // paragraph then counts on to 3.
    EXPECT_NE(xml.find("<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"2\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:lvlOverride w:ilvl=\"1\"><w:startOverride w:val=\"5\"/>"), std::string::npos) << xml;
}

// The labels a reader of the package shows: counters per list instance, a higher level not
// counted yet taken at its start, the deeper levels counted anew after each paragraph.
std::vector<std::string> ReaderLabels(const CListDefinitions& lists, const std::vector<ListNumber>& numbers) {
    std::vector<std::array<uint32_t, LIST_LEVELS>> counted(lists.Instances().size());
    std::vector<std::string> labels;
    for (const ListNumber& number : numbers) {
        // A numId counts from 1 and the instances from 0.
        const ListInstance& instance = lists.Instances().at(number.numId - 1);
        const ListDefinition& definition = lists.Definitions().at(instance.definition);
        // The instance's override wins over the definition's start. A level that is not filled, or
        // is a bullet, counts from 1.
        const auto start = [&](size_t k) {
            if (instance.startOverrides[k].has_value()) return *instance.startOverrides[k];
            const ListLevel& level = definition.levels[k];
            return level.filled && !level.IsBullet() ? level.start : 1U;
        };
        std::array<uint32_t, LIST_LEVELS>& values = counted[number.numId - 1];
        for (size_t k = 0; k < number.level; ++k) {
            if (values[k] == 0) values[k] = start(k);
        }
        // Zero marks a level not counted yet: its first paragraph takes the start itself, and
        // later ones add one.
        values[number.level] = values[number.level] == 0 ? start(number.level) : values[number.level] + 1;
        for (size_t k = number.level + 1U; k < LIST_LEVELS; ++k) values[k] = 0;
        const std::u16string text = CNumberingWriter::BuildLevelTexts(definition)[number.level];
        std::string label;
        for (size_t at = 0; at < text.size(); ++at) {
            if (text[at] == u'%' && at + 1 < text.size()) {
                // Placeholders run from %1 to %9, so one digit is enough: "%1" reads `values[0]`
                // and "%9" reads `values[8]`. The increment steps over the digit so it is not
                // copied as text.
                label += std::to_string(values[text[++at] - u'1']);
            } else {
                label += Utf8(std::u16string_view(&text[at], 1));
            }
        }
        labels.push_back(label);
    }
    return labels;
}

// Headings numbered 26. / 26.1 / 26.2.1 with other lists between them: the sub-headings stay in
// the heading list, whose first level is theirs, and not in the bullets' list, where a reader
// would number them from 1 without the chapter.
TEST(ListDefinitions, HeadingsBetweenBulletListsKeepTheirHigherNumbers) {
    CListsFixture lists;
    FH_PARA_FORMAT chapter = Repeating(1);
    chapter.startValue = 26;
    FH_PARA_FORMAT section = Repeating(2);
    // Without its suffix the level text is "%1.%2", which gives "26.1" with no dot at the end.
    section.suffixChar = 0;
    FH_PARA_FORMAT sub = Repeating(3);
    // The level above has no suffix, so this prefix supplies the dot between the second and third
    // numbers: "%1.%2.%3".
    sub.prefixChar = u'.';
    sub.suffixChar = 0;
    FH_PARA_FORMAT deep = Repeating(4);
    deep.prefixChar = u'.';
    deep.suffixChar = 0;
    const FH_PARA_FORMAT bullet = ListFormat(LIST_BULLET, 1);
    const FH_PARA_FORMAT subBullet = ListFormat(LIST_BULLET, 2, [](FH_PARA_FORMAT& f) { f.bulletCode = 'o'; });
    // A lettered list of its own, whose labels show no higher number, is no parent either.
    const FH_PARA_FORMAT lettered = ListFormat(LIST_LOWER_LETTER, 1);
    const std::vector<FH_PARA_FORMAT> paragraphs = {chapter, bullet, section, bullet,  subBullet, section,  sub,
                                                    bullet,  sub,    deep,    chapter, lettered,  lettered, section};
    std::vector<ListNumber> headings;
    for (const FH_PARA_FORMAT& format : paragraphs) {
        const std::optional<ListNumber> number = lists.Paragraph(format);
        ASSERT_TRUE(number.has_value());
        // Other lists are numbered too, since they are what could lead the headings astray, but
        // just the headings' labels are compared.
        if ((format.listFlags & LIST_LEGAL_LEVELS) != 0) headings.push_back(*number);
    }
    const std::vector<std::string> expected = {"26.", "26.1", "26.2", "26.2.1", "26.2.2", "26.2.2.1", "27.", "27.1"};
    EXPECT_EQ(ReaderLabels(lists.m_lists, headings), expected) << lists.Xml();
}

TEST(ListDefinitions, StoriesCountAnewAndStylesCountNothing) {
    CListsFixture lists;
    const FH_PARA_FORMAT decimal = ListFormat(LIST_DECIMAL, 1);
    // The style is numbered before any paragraph. If that counted as a use, the first real
    // paragraph would need a restart to begin at 1, and the check for "lvlOverride" at the end
    // would find it.
    const std::optional<ListNumber> style =
        lists.m_lists.NumberStyle({decimal, lists.m_look, CHostStringList{}, u"ListNumber"});
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(lists.Paragraph(decimal)->numId, style->numId) << "an equal level shares the style's list";
    EXPECT_EQ(lists.Paragraph(decimal)->numId, style->numId);
    // Resetting clears the counters but keeps the definitions and instances, so the same numId
    // comes back and no new w:num is made.
    lists.m_lists.ResetCounters();
    EXPECT_EQ(lists.Paragraph(decimal)->numId, style->numId) << "a new story starts at 1 again, as the reader does";
    const std::string xml = lists.Xml();
    EXPECT_NE(xml.find("<w:pStyle w:val=\"ListNumber\"/>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("lvlOverride"), std::string::npos) << xml;
}

TEST(ListDefinitions, DataWithoutAListGivesNone) {
    CListsFixture lists;
    // Kinds 0 and 1 share one fixture on purpose: neither may leave a definition behind, which the
    // check after the loop confirms.
    for (const uint16_t kind : {uint16_t{0}, uint16_t{1}}) {
        EXPECT_FALSE(lists.Paragraph(ListFormat(kind, 1)).has_value()) << kind;
    }
    EXPECT_TRUE(lists.m_lists.IsEmpty());
}

}  // namespace
}  // namespace flt::exp
