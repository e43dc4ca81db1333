/*
 * Reads a VML length or fraction from the front of an attribute value. For a length, the number is
 * scanned first, then the unit chooses a ratio to twips, and that ratio is applied in integers
 * when the number has neither fraction nor exponent, in floating point otherwise. The magnitude
 * carries no sign until the last step. Inside, a failed step is an empty optional, which
 * ParseCssLength turns into 0 and ParseVmlFraction passes on to its caller.
 */
#include "core/values/css_length.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/values/integers.h"
#include "core/values/units.h"
#include "core/values/value_cursor.h"

namespace flt {
namespace {

// Exponents beyond this leave the range of a double either way; capping keeps the power one
// call, however many digits the exponent has.
constexpr uint32_t EXPONENT_CAP = 1000;
constexpr int32_t PERCENT_DIVISOR = 100;
constexpr double HALF = 0.5;

// A CSS number: sign, digits, fraction and exponent, as written.
struct CssNumber {
    DecimalNumber decimal;
    // Signed power of ten, kept within -1000 to 1000 by EXPONENT_CAP.
    int32_t exponent = 0;
    bool negative = false;
    bool exact = true;  // neither fraction nor exponent: computed in integers
};

// Twips per unit, and whether a result rounds (to nearest) or is truncated.
struct Conversion {
    UnitRatio twips;
    // False for in, pt and pc: 1.29pt is 25.8 twips and gives 25.
    bool rounds = true;
};

std::optional<Conversion> ConversionOf(vocab::CssLengthUnit unit, int32_t dpi, int32_t percentBase) {
    using vocab::CssLengthUnit;
    switch (unit) {
    case CssLengthUnit::cm: return Conversion{TWIPS_PER_CENTIMETRE, true};
    case CssLengthUnit::mm: return Conversion{TWIPS_PER_MILLIMETRE, true};
    case CssLengthUnit::in: return Conversion{{TWIPS_PER_INCH, 1}, false};
    case CssLengthUnit::pt: return Conversion{{TWIPS_PER_POINT, 1}, false};
    case CssLengthUnit::pc: return Conversion{{TWIPS_PER_PICA, 1}, false};
    case CssLengthUnit::px:
        // The resolution becomes the divisor of the ratio, so it must be positive before it is
        // used.
        if (dpi <= 0) return std::nullopt;
        return Conversion{{TWIPS_PER_INCH, dpi}, true};
    case CssLengthUnit::percent:
    case CssLengthUnit::em:
    case CssLengthUnit::ex:
        if (percentBase == 0) return std::nullopt;
        // 50% of a base of 1440 is 50 * 1440 / 100 = 720 twips.
        return Conversion{{percentBase, PERCENT_DIVISOR}, true};
    case CssLengthUnit::unknown: break;
    }
    return std::nullopt;
}

std::optional<Conversion> ConversionOf(BareNumber rule) {
    switch (rule) {
    // 1000 EMU are 1.57 twips and round to 2.
    case BareNumber::emu: return Conversion{{1, EMU_PER_TWIP}, true};
    case BareNumber::keepNumber: return Conversion{{1, 1}, true};
    case BareNumber::none: break;
    }
    return std::nullopt;
}

std::optional<Conversion> ConversionOf(const CssBareUnit& unit, int32_t dpi, int32_t percentBase) {
    if (const BareNumber* rule = std::get_if<BareNumber>(&unit)) return ConversionOf(*rule);
    return ConversionOf(std::get<vocab::CssLengthUnit>(unit), dpi, percentBase);
}

// "e5", "E-3" or "e+2"; an e that is not followed so stays, to be read as em or ex.
void TakeExponent(CValueCursor& cursor, CssNumber& number) {
    const char16_t marker = cursor.Peek();
    if (marker != u'e' && marker != u'E') return;
    const char16_t next = cursor.PeekAt(1);
    const bool signed_ = next == u'+' || next == u'-';
    // The digit is looked for before anything is consumed, so in "2em" the cursor still stands on
    // the e and the unit can be read.
    if (!IsDecimalDigit(cursor.PeekAt(signed_ ? 2 : 1))) return;
    cursor.Skip(signed_ ? 2 : 1);
    uint32_t power = 0;
    for (; IsDecimalDigit(cursor.Peek()); cursor.Skip(1)) {
        // Capping at each digit also keeps the sum from overflowing: it never passes 1000 * 10 + 9
        // before it is cut back to 1000.
        power = std::min(power * DECIMAL_BASE + DigitValue(cursor.Peek()), EXPONENT_CAP);
    }
    number.exponent = static_cast<int32_t>(power) * (next == u'-' ? -1 : 1);
    number.exact = false;
}

std::optional<CssNumber> ScanCssNumber(CValueCursor& cursor) {
    CssNumber number;
    number.negative = cursor.Take(u'-');
    if (!number.negative) cursor.Take(u'+');
    // A leading point is enough, so ".5cm" is a number; "-+5" stops here because a '+' is taken
    // only when there was no '-'.
    if (!IsDecimalDigit(cursor.Peek()) && cursor.Peek() != u'.') return std::nullopt;
    if (IsDecimalDigit(cursor.Peek()) && !cursor.TakeDigits(number.decimal.integer)) return std::nullopt;
    if (cursor.Take(u'.')) {
        cursor.TakeFraction(number.decimal);
        number.exact = false;
    }
    TakeExponent(cursor, number);
    return number;
}

// (n * numerator + half) / denominator without leaving 64 bits.
std::optional<int64_t> ExactTwips(uint64_t n, const Conversion& conversion) {
    const UnitRatio& ratio = conversion.twips;
    // Half the divisor, added before the division, rounds to nearest: 1% of 150 is (150 + 50) /
    // 100 = 2.
    const int64_t half = conversion.rounds ? ratio.denominator / 2 : 0;
    const auto magnitude = static_cast<uint64_t>(std::llabs(ratio.numerator));
    const auto room = static_cast<uint64_t>(std::numeric_limits<int64_t>::max() - half);
    // Tests the product by division, since the multiplication itself could overflow. A numerator
    // of 0 is left out because it cannot be divided by.
    if (magnitude != 0 && n > room / magnitude) return std::nullopt;
    return (static_cast<int64_t>(n) * ratio.numerator + half) / ratio.denominator;
}

// One power, however long the exponent was written.
std::optional<int64_t> ScaledTwips(const CssNumber& number, const Conversion& conversion) {
    const UnitRatio& ratio = conversion.twips;
    const double scaled = number.decimal.Times(static_cast<double>(ratio.numerator)) *
                          std::pow(static_cast<double>(DECIMAL_BASE), number.exponent) /
                          static_cast<double>(ratio.denominator);
    // Adding a half and truncating rounds to nearest only for values from 0 up, which is why the
    // sign stays out of this sum.
    return TruncateToInteger<int64_t>(conversion.rounds ? scaled + HALF : scaled);
}

}  // namespace

int32_t ParseCssLength(std::u16string_view text, int32_t dpi, int32_t percentBase, CssBareUnit bareUnit) {
    CValueCursor cursor(text);
    const std::optional<CssNumber> number = ScanCssNumber(cursor);
    if (!number) return 0;
    CssBareUnit unit = bareUnit;
    // With keepNumber the rest is not looked at, so "12cm" gives 12.
    if (!cursor.AtEnd() && bareUnit != CssBareUnit{BareNumber::keepNumber}) {
        const auto written = vocab::FindValue<vocab::CssLengthUnit>(cursor.Rest());
        // A unit that is written but unknown gives 0; it does not fall back on bareUnit.
        if (written == vocab::CssLengthUnit::unknown) return 0;
        unit = written;
    }
    const std::optional<Conversion> conversion = ConversionOf(unit, dpi, percentBase);
    if (!conversion) return 0;
    const std::optional<int64_t> twips =
        number->exact ? ExactTwips(number->decimal.integer, *conversion) : ScaledTwips(*number, *conversion);
    if (!twips) return 0;
    // Negating after the rounding makes -x the exact mirror of x. The 32-bit check comes last, on
    // the signed value.
    return FitInto<int32_t>(std::optional<int64_t>(number->negative ? -*twips : *twips)).value_or(0);
}

std::optional<int32_t> ParseVmlFraction(std::u16string_view text) {
    CValueCursor cursor(text);
    cursor.SkipWhile(u' ');
    if (cursor.AtEnd()) return std::nullopt;
    if (cursor.Peek() != u'.') {
        uint64_t whole = 0;
        if (!cursor.TakeDigits(whole) || whole > std::numeric_limits<uint32_t>::max()) return std::nullopt;
        // A count of 1/65536ths is already in the result's scale and needs only the upper limit.
        if (cursor.Take(u'f')) return static_cast<int32_t>(std::min<uint64_t>(whole, VML_FRACTION_ONE));
        // Any whole part from 1 up decides the result, so the digits after the point in "1.5" are
        // not read.
        if (whole != 0) return VML_FRACTION_ONE;
        if (cursor.Peek() != u'.') return 0;
    }
    // The cursor is on the point here, either as the first character or after a whole part of 0.
    cursor.Skip(1);
    DecimalNumber fraction;
    // A point needs at least one digit after it: "0." and "." are refused, while "0" alone was
    // answered above.
    if (cursor.TakeFraction(fraction) == 0) return std::nullopt;
    // "0.25" gives 65536 * 25 / 100 = 16384. A fraction just below 1 may round up to 65536, which
    // is still in range.
    return static_cast<int32_t>(MulDiv64(VML_FRACTION_ONE, fraction.fraction, fraction.scale));
}

}  // namespace flt
