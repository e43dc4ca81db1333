/*
 * Runs the field parser over tables of literal instructions and compares the results with the
 * expected text and numbers. The first test splits a whole instruction into field type and
 * argument text; the later ones start from argument text or a switch name, so they do not depend
 * on that split. The functions under test take their input as parameters and the tables are local,
 * so rows share no state and may be reordered. Messages mostly print the row's input through one
 * helper that makes UTF-16 readable.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/fields/field_instruction.h"

namespace flt::imp {
namespace {

using vocab::FieldCode;

// ASCII text with NULs shown as '|', so that the strings of a host field compare as text.
std::string Shown(std::u16string_view data) {
    std::string out;
    // Units from 0x80 all become '?', so two different non-ASCII texts can look equal here; the
    // expected strings of the host data are therefore plain ASCII. Control characters other than
    // NUL pass through unchanged, which lets a comparison notice one that was not dropped.
    for (char16_t unit : data) out.push_back(unit == 0 ? '|' : unit < 0x80 ? static_cast<char>(unit) : '?');
    return out;
}

struct CInstructionCase {
    const char16_t* instruction;
    // Decides what becomes of a first word that is no field name. With false the word is cut off
    // and `\h` remains; with true the type is REF and the word stays in the arguments, as it names
    // the bookmark.
    bool unknownAsRef;
    // Empty means that parsing must fail; the arguments of such a row are not compared.
    std::optional<FieldCode> type;
    std::u16string_view arguments;
};

TEST(FieldInstruction, NameAndArguments) {
    const CInstructionCase cases[] = {
        {u"  PAGE  \\* roman ", false, FieldCode::PAGE, u"\\* roman"},
        {u"\\ page", false, FieldCode::PAGE, u""},
        {u"=2+3", false, FieldCode::FORMULA, u"2+3"},
        {u"HYPERLINK\"x\"", false, FieldCode::HYPERLINK, u"\"x\""},
        {u"MyBookmark \\h", false, FieldCode::unknown, u"\\h"},
        {u"MyBookmark \\h", true, FieldCode::REF, u"MyBookmark \\h"},
        {u"   ", false, std::nullopt, u""},
        {u"\\", false, std::nullopt, u""},
        {u"\"quoted\"", false, std::nullopt, u""},
    };
    for (const CInstructionCase& row : cases) {
        const std::optional<FIELD_INSTRUCTION> parsed = ParseFieldInstruction(row.instruction, row.unknownAsRef);
        // ASSERT rather than EXPECT, because the lines below dereference the result.
        ASSERT_EQ(parsed.has_value(), row.type.has_value()) << std::u16string_view(row.instruction).size();
        if (!parsed) continue;
        EXPECT_EQ(parsed->type, *row.type);
        EXPECT_EQ(parsed->arguments, row.arguments);
    }
}

TEST(FieldInstruction, HostFieldTokens) {
    const struct {
        FieldCode type;
        const char16_t* arguments;
        // Each string ends with a NUL and one more NUL ends the list, so a field without arguments
        // gives `SEQ||`. A switch and its argument share one string, as in `\* MERGEFORMAT`.
        std::string_view data;
    } cases[] = {
        {FieldCode::REF, u"MyBookmark \\h", "REF|MyBookmark|\\h||"},
        {FieldCode::DATE, u"\\@ \"d MMMM yyyy\" \\* MERGEFORMAT", "DATE|\\@ \"d MMMM yyyy\"|\\* MERGEFORMAT||"},
        {FieldCode::PAGE, u"\\* ROMAN \\#", "PAGE|\\* Roman||"},  // a format switch without argument goes
        {FieldCode::REF, u"a\\\\b \\! \\hx y z", "REF|a\\\\b|\\!|\\hx y z||"},
        {FieldCode::REF, u"\"un\x01terminated", "REF|\"unterminated\"||"},
        {FieldCode::SEQ, u"", "SEQ||"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Shown(WriteHostFieldData(row.type, row.arguments)), row.data) << Shown(row.arguments);
    }
}

TEST(FieldInstruction, NumberFormatSwitchNames) {
    const struct {
        const char16_t* name;
        std::u16string_view canonical;  // empty: not known
        // NO_NUMBER_FORMAT marks a name that is known but selects no number format. For an unknown
        // name the value is not compared.
        int32_t format;
    } cases[] = {
        {u"roman", u"roman", 2},
        {u"ROMAN", u"Roman", 1},
        {u"arabic", u"Arabic", 0},
        {u"Arabic", u"Arabic", 0},
        {u"alphabetic", u"alphabetic", 4},
        {u"ALPHABETIC", u"ALPHABETIC", 3},
        {u"aLPHABETIC", u"alphabetic", 4},
        {u"alphabetisch", u"alphabetic", 4},  // a letter format, not the case switch
        {u"aLPHABETISCH", u"alphabetic", 4},
        {u"r\u00F6misch", u"roman", 2},
        {u"kleinbuchstaben", u"Lower", NO_NUMBER_FORMAT},
        {u"mergeformat", u"MERGEFORMAT", NO_NUMBER_FORMAT},
        {u"Initial", u"Caps", NO_NUMBER_FORMAT},
        {u"nonsense", u"", 0},
    };
    for (const auto& row : cases) {
        // The first letter's case picks between the paired formats: `aLPHABETIC` gives 4 like
        // `alphabetic`, while `ALPHABETIC` gives 3.
        const std::optional<NUMBER_SWITCH> found = NumberFormatFromSwitchName(row.name, false);
        ASSERT_EQ(found.has_value(), !row.canonical.empty()) << Shown(row.name);
        if (!found) continue;
        EXPECT_EQ(found->canonical, row.canonical) << Shown(row.name);
        EXPECT_EQ(found->format, row.format) << Shown(row.name);
    }
    EXPECT_EQ(NumberFormatFromSwitchName(u"INITIAL", true)->canonical, u"FirstCap");
}

TEST(FieldInstruction, NumberFormatOfArguments) {
    const struct {
        const char16_t* arguments;
        int32_t format;
    } cases[] = {
        {u"\\* roman", 2},                  // no first word to pass over
        {u"\\* ROMAN \\* MERGEFORMAT", 1},  // MERGEFORMAT changes nothing
        {u"Bookmark \\* alphabetic", 4},
        {u"\\* roman \\* arabic", 0},      // the last wins
        {u"\"unterminated \\* roman", 9},  // the fallback
        {u"", 9},
    };
    // The fallback 9 lies outside the formats 0 to 4 of the table above, so a 9 can only mean that
    // no number switch was found.
    for (const auto& row : cases)
        EXPECT_EQ(FindNumberFormatSwitch(row.arguments, 9), row.format) << Shown(row.arguments);
    EXPECT_EQ(HostPageNumberFormat(FindNumberFormatSwitch(u"\\* ROMAN", 0)), 6);
    EXPECT_EQ(HostPageNumberFormat(FindNumberFormatSwitch(u"\\* roman", 0)), 7);
    EXPECT_EQ(HostPageNumberFormat(FindNumberFormatSwitch(u"\\* arabic", 0)), 3);
    // A format without a mapping falls back to 3, the same number that arabic gets.
    EXPECT_EQ(HostPageNumberFormat(55), 3);
}

TEST(FieldInstruction, Symbols) {
    const std::optional<SYMBOL_INSTRUCTION> symbol = ParseSymbolInstruction(u" 0xF0B7 \\f \"Symbol\" \\s 10.5");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->code, 0xF0B7u);
    EXPECT_EQ(symbol->face, u"Symbol");
    // Sizes are doubled to half points: 10.5 gives 21. Below, the decimal comma is accepted too,
    // and 12,25 gives 24.5, which is rounded up to 25.
    EXPECT_EQ(symbol->halfPoints, 21);
    const std::optional<SYMBOL_INSTRUCTION> decimal = ParseSymbolInstruction(u"183 \\f 'Wing dings' \\s 12,25");
    ASSERT_TRUE(decimal);
    EXPECT_EQ(decimal->code, 183u);
    EXPECT_EQ(decimal->face, u"Wing dings");
    EXPECT_EQ(decimal->halfPoints, 25);
    // Zero, a leading zero without x, a missing digit and a value above U+10FFFF are refused.
    for (const char16_t* bad : {u"", u"0", u"x41", u"012", u"0x", u"0x1FFFFF"}) {
        EXPECT_FALSE(ParseSymbolInstruction(bad)) << Shown(bad);
    }
}

TEST(FieldInstruction, HyperlinkArguments) {
    const struct {
        const char16_t* arguments;
        std::u16string_view target;
        std::u16string_view anchor;
    } cases[] = {
        {u"\"http://x.test/a b\" \\l \"part 2\"", u"http://x.test/a b", u"part 2"},
        {u"'C:\\\\dir\\\\f.doc'", u"C:\\dir\\f.doc", u""},
        {u"\\l Intro \\o tip", u"", u"Intro"},
        {u"http://x.test \\o \"tip\" \\l skipped", u"http://x.test", u""},
        {u"\"cut", u"", u""},
    };
    for (const auto& row : cases) {
        // The result is a plain struct, so an unclosed quote shows as an empty target and anchor.
        // `\l` counts only directly after the target or at the start: behind `\o "tip"` it is
        // passed over.
        const HYPERLINK_INSTRUCTION link = ParseHyperlinkInstruction(row.arguments);
        EXPECT_EQ(link.target, row.target) << Shown(row.arguments);
        EXPECT_EQ(link.anchor, row.anchor) << Shown(row.arguments);
    }
}

}  // namespace
}  // namespace flt::imp
