// The form-field data string: what the encoder writes, the decoder reads back as it was, for
// each kind of form field; and a string that breaks off keeps what came before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostdoc/fields/form_field_string.h"

namespace flt {
namespace {

using namespace std::string_literals;

// The fields that the string carries for every kind, compared as one text.
std::string Described(const FORM_FIELD_DATA& data) {
    std::string out;
    // The bar closes each text, so a value that slips into its neighbour shows: "a" then "" gives
    // "a||", while "" then "a" gives "|a|". Units of 0x80 and above turn into '?', so two
    // different ones compare equal.
    auto add = [&](std::u16string_view text) {
        for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        out.push_back('|');
    };
    add(data.name);
    add(data.defaultText);
    add(data.format);
    add(data.helpText);
    add(data.statusText);
    add(data.entryMacro);
    add(data.exitMacro);
    for (const std::u16string& entry : data.listEntries) add(entry);
    // An absent result prints as "none", which keeps it apart from a result of 0.
    out += std::to_string(data.enabled) + std::to_string(data.calcOnExit) + std::to_string(data.helpTextIsText) +
           std::to_string(data.statusTextIsText) + std::to_string(data.sizeAuto) + " type " +
           std::to_string(static_cast<int>(data.textInputType)) + " max " + std::to_string(data.maxLength) + " size " +
           std::to_string(data.checkBoxSize) + " result " + (data.result ? std::to_string(*data.result) : "none") +
           " default " + std::to_string(data.defaultValue);
    return out;
}

struct CodecCase {
    const char* what;
    vocab::FieldCode field;
    std::function<void(FORM_FIELD_DATA&)> fill;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CodecCase.
void PrintTo(const CodecCase& row, std::ostream* out) { *out << row.what; }

class FormFieldString : public ::testing::TestWithParam<CodecCase> {};

TEST_P(FormFieldString, ReadsBackWhatItWrites) {
    FORM_FIELD_DATA data;
    // The dereference needs a field code that has a form-field kind; a new row must use such a
    // code.
    data.kind = *FormFieldKindOf(GetParam().field);
    GetParam().fill(data);
    // The data stands between two nulls, behind a head text. That text names no field here, since
    // the decoder is given the kind as an argument.
    const std::u16string string = u"FIELD"s + u'\0' + WriteFormFieldData(data) + u'\0';
    EXPECT_EQ(Described(ParseFfDataString(data.kind, string)), Described(data));
}

const CodecCase CODEC_CASES[] = {
    {"text input with every setting", vocab::FieldCode::FORMTEXT,
     [](FORM_FIELD_DATA& d) {
         d.name = u"Who";
         // Quotes and ampersands are markup characters, so the text survives only if the decoder
         // undoes exactly the escapes that the encoder writes.
         d.defaultText = u"say \"hi\" & go";
         d.format = u"UPPERCASE";
         d.helpText = u"help <me>";
         d.helpTextIsText = true;
         d.statusText = u"AutoEntry";
         d.entryMacro = u"OnIn";
         d.exitMacro = u"OnOut";
         d.calcOnExit = true;
         d.textInputType = TextInputType::currentTime;
         d.maxLength = 20;
     }},
    {"text input as it starts", vocab::FieldCode::FORMTEXT, [](FORM_FIELD_DATA&) {}},
    {"check box checked, default on, sized", vocab::FieldCode::FORMCHECKBOX,
     [](FORM_FIELD_DATA& d) {
         d.name = u"Tick";
         d.result = 1;
         d.defaultValue = 1;
         d.sizeAuto = false;
         d.checkBoxSize = 24;
         d.enabled = false;
     }},
    {"check box unchecked, sized automatically", vocab::FieldCode::FORMCHECKBOX,
     [](FORM_FIELD_DATA& d) { d.result = 0; }},
    {"drop-down with entries, default and result", vocab::FieldCode::FORMDROPDOWN,
     [](FORM_FIELD_DATA& d) {
         d.name = u"Pick";
         d.listEntries = {u"one", u"two & \"three\"", u"four"};
         // Default and result differ, so a codec that mixes them up fails the comparison.
         d.defaultValue = 1;
         d.result = 2;
         d.statusText = u"choose";
         d.statusTextIsText = true;
     }},
    {"drop-down without a result", vocab::FieldCode::FORMDROPDOWN,
     [](FORM_FIELD_DATA& d) {
         d.listEntries = {u"a", u"b"};
     }},
};

INSTANTIATE_TEST_SUITE_P(EachKind, FormFieldString, ::testing::ValuesIn(CODEC_CASES));

// Reading stops at an item it cannot make sense of; the items before it count.
TEST(FormFieldStringDecoder, StopsQuietlyAtABrokenItem) {
    // The s suffix takes the length from the literal and so keeps the embedded nulls; a string
    // made from the bare pointer would end after FORMDROPDOWN.
    const std::u16string string =
        u"FORMDROPDOWN\0w:name w:val=\"A&amp;B\"\0w:listEntry w:val=\"x\"\0"
        u"w:listEntry w:val=\"unclosed\0w:listEntry w:val=\"never\"\0\0"s;
    const FORM_FIELD_DATA data = ParseFfDataString(FormFieldKind::dropDown, string);
    EXPECT_EQ(data.name, u"A&B");
    // The third item has no closing quote. The fourth is well formed but stands behind it, so it
    // is not read either.
    EXPECT_EQ(data.listEntries, std::vector<std::u16string>{u"x"});
}

}  // namespace
}  // namespace flt
