/*
 * Turns the attributes of w:tblLook and w:cnfStyle into one word of flag bits. Each reader hands
 * its own flag table and digit parser to ReadFlags, which walks the cursor forward once and sets a
 * bit for each attribute that is on. A Transitional val met on the way ends the walk, and its
 * digits alone make the result.
 */
#include "import/tables/table_look.h"

#include <span>
#include <string_view>

#include "core/values/integers.h"
#include "core/values/on_off.h"

namespace flt::imp {
namespace {

using vocab::Attribute;

constexpr size_t TABLE_LOOK_DIGITS = 4;
constexpr size_t CNF_STYLE_DIGITS = 12;

constexpr vocab::XmlNameKey TRANSITIONAL_VAL = vocab::MakeNameKey(vocab::Namespace::w, Attribute::val);

struct CFlagAttribute {
    Attribute name;
    uint32_t flag;
};

// The whole-value form (a Transitional val, read by parseVal) or the sum of the flags whose
// attributes are on.
template <class ParseDigits>
uint32_t ReadFlags(xml::CAttributeCursor& attributes, std::span<const CFlagAttribute> flags, ParseDigits&& parseVal) {
    // Stays 0 when no listed attribute is on. A val whose digits cannot be parsed also gives 0,
    // and the flags gathered before it are dropped.
    uint32_t result = 0;
    while (attributes.NextAttribute()) {
        // Only the Transitional vocabulary has the whole-value form; it replaces the rest.
        if (attributes.AttributeKey() == TRANSITIONAL_VAL) return parseVal(attributes.AttributeValue()).value_or(0);
        for (const CFlagAttribute& flag : flags) {
            // A value that ParseOnOff cannot read counts as on; only a clear "off" leaves the bit
            // unset.
            if (attributes.WordAttribute() == flag.name && ParseOnOff(attributes.AttributeValue()).value_or(true)) {
                result |= flag.flag;
            }
        }
    }
    return result;
}

}  // namespace

uint32_t ReadTblLook(xml::CAttributeCursor& attributes) {
    static constexpr CFlagAttribute FLAGS[] = {
        {Attribute::firstRow, TABLE_LOOK_FIRST_ROW},       {Attribute::lastRow, TABLE_LOOK_LAST_ROW},
        {Attribute::firstColumn, TABLE_LOOK_FIRST_COLUMN}, {Attribute::lastColumn, TABLE_LOOK_LAST_COLUMN},
        {Attribute::noHBand, TABLE_LOOK_NO_H_BAND},        {Attribute::noVBand, TABLE_LOOK_NO_V_BAND},
    };
    // "04A0" gives 0x0400 + 0x0080 + 0x0020: no column bands, first column, first row.
    return ReadFlags(attributes, FLAGS, [](std::u16string_view val) { return ParseHexDigits(val, TABLE_LOOK_DIGITS); });
}

uint32_t ReadCnfStyle(xml::CAttributeCursor& attributes) {
    static constexpr CFlagAttribute FLAGS[] = {
        {Attribute::lastRowFirstColumn, CNF_LAST_ROW_FIRST_COLUMN},
        {Attribute::lastRowLastColumn, CNF_LAST_ROW_LAST_COLUMN},
        {Attribute::firstRowFirstColumn, CNF_FIRST_ROW_FIRST_COLUMN},
        {Attribute::firstRowLastColumn, CNF_FIRST_ROW_LAST_COLUMN},
        {Attribute::evenHBand, CNF_EVEN_H_BAND},
        {Attribute::oddHBand, CNF_ODD_H_BAND},
        {Attribute::evenVBand, CNF_EVEN_V_BAND},
        {Attribute::oddVBand, CNF_ODD_V_BAND},
        {Attribute::lastColumn, CNF_LAST_COLUMN},
        {Attribute::firstColumn, CNF_FIRST_COLUMN},
        {Attribute::lastRow, CNF_LAST_ROW},
        {Attribute::firstRow, CNF_FIRST_ROW},
    };
    // The first digit is the highest bit, so "100000000000" gives 0x800, the first row.
    return ReadFlags(attributes, FLAGS,
                     [](std::u16string_view val) { return ParseBinaryDigits(val, CNF_STYLE_DIGITS); });
}

}  // namespace flt::imp
