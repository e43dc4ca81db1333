/*
 * Reads numbers and number-with-unit texts into twips, half-points or EMU. The public parsers
 * mostly try a plain number first and, when that fails or is out of range, read the same text
 * again as a universal measure. ScanMeasure pairs an unsigned number with its unit's scale, and
 * two converters turn the pair into EMU or twips. Signs are taken before the scan and put back
 * after rounding. Signed twips are derived from EMU, unsigned twips directly from the unit.
 */
#include "core/values/measures.h"

#include "core/values/integers.h"
#include "core/values/value_cursor.h"
#include "core/vocab/value_lists.h"

namespace flt {
namespace {

using vocab::UniversalMeasureUnit;

// How much one unit is, in EMU and in twips.
struct UnitScale {
    int64_t emu;
    // A ratio because metric units are no whole number of twips: a centimetre is 1440 / 2.54,
    // about 566.93.
    UnitRatio twips;
};

constexpr UnitScale ScaleOf(UniversalMeasureUnit unit) {
    switch (unit) {
    case UniversalMeasureUnit::cm: return {EMU_PER_CENTIMETRE, TWIPS_PER_CENTIMETRE};
    case UniversalMeasureUnit::in: return {EMU_PER_INCH, {TWIPS_PER_INCH, 1}};
    case UniversalMeasureUnit::mm: return {EMU_PER_MILLIMETRE, TWIPS_PER_MILLIMETRE};
    // Two spellings of the pica with one scale.
    case UniversalMeasureUnit::pc:
    case UniversalMeasureUnit::pi: return {EMU_PER_PICA, {TWIPS_PER_PICA, 1}};
    case UniversalMeasureUnit::pt: return {EMU_PER_POINT, {TWIPS_PER_POINT, 1}};
    case UniversalMeasureUnit::unknown: break;
    }
    return {};  // never asked: unknown units are refused before
}

constexpr size_t UNIT_LENGTH = 2;

// Holds a magnitude only; the caller keeps the sign that TakeSign found.
struct ScannedMeasure {
    DecimalNumber number;
    UnitScale scale;
};

// The number and unit after any sign; what follows the unit's two letters is ignored.
std::optional<ScannedMeasure> ScanMeasure(CValueCursor& cursor) {
    ScannedMeasure measure{};
    if (!cursor.TakeDecimal(measure.number)) return std::nullopt;
    const auto unit = vocab::FindValue<UniversalMeasureUnit>(cursor.Rest().substr(0, UNIT_LENGTH));
    // Must come before ScaleOf, whose scale for an unknown unit has 0 EMU, a value MeasureToEmu
    // divides by.
    if (unit == UniversalMeasureUnit::unknown) return std::nullopt;
    measure.scale = ScaleOf(unit);
    return measure;
}

// Integers are multiplied exactly; fractions go through floating point, rounded half up.
std::optional<int64_t> MeasureToEmu(const ScannedMeasure& measure) {
    const DecimalNumber& n = measure.number;
    // The point decides, not the value: "1.0in" takes this path and "1in" the exact one, and both
    // give 914400.
    if (n.hasPoint) return RoundHalfUp<int64_t>(n.Times(static_cast<double>(measure.scale.emu)));
    // Dividing the limit by the scale finds an overflow before the multiplication can cause it.
    if (n.integer > static_cast<uint64_t>(std::numeric_limits<int64_t>::max() / measure.scale.emu)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(n.integer) * measure.scale.emu;
}

std::optional<uint32_t> MeasureToTwips(const ScannedMeasure& measure) {
    const DecimalNumber& n = measure.number;
    const UnitRatio& twips = measure.scale.twips;
    if (n.hasPoint) {
        return RoundHalfUp<uint32_t>(n.Times(static_cast<double>(twips.numerator)) /
                                     static_cast<double>(twips.denominator));
    }
    if (n.integer > std::numeric_limits<uint32_t>::max()) return std::nullopt;  // so the product keeps to 64 bits
    // Half the denominator rounds to nearest, so 1cm gives 567. For units with a denominator of 1
    // the half is 0 and nothing changes.
    const int64_t scaled = static_cast<int64_t>(n.integer) * twips.numerator + twips.denominator / 2;
    // The number may fit while its twips do not: 3000000in would be 4320000000 twips and is
    // refused.
    return FitInto<uint32_t>(std::optional<int64_t>(scaled / twips.denominator));
}

enum class SignRule : uint8_t { plusOnly, plusOrMinus };

// Takes an optional sign; answers whether it was '-'.
bool TakeSign(CValueCursor& cursor, SignRule rule) {
    // Under plusOnly a '-' stays in the cursor, where the number scan then refuses it.
    if (rule == SignRule::plusOrMinus && cursor.Take(u'-')) return true;
    cursor.Take(u'+');
    return false;
}

// A decimal number alone, rounded to the nearest integer by magnitude.
std::optional<int64_t> ParseRoundedDecimal(std::u16string_view text, SignRule rule) {
    CValueCursor cursor(text);
    const bool negative = TakeSign(cursor, rule);
    DecimalNumber number;
    // Requiring the end of the text is what sends "12pt" on to the universal measure in the
    // callers.
    if (!cursor.TakeDecimal(number) || !cursor.AtEnd()) return std::nullopt;
    const std::optional<int64_t> magnitude = FitInto<int64_t>(number.Rounded());
    if (!magnitude) return std::nullopt;
    // Rounded first and negated second, so -2.7 gives -3 just as 2.7 gives 3. A magnitude that
    // fits int64_t can always be negated.
    return negative ? -*magnitude : *magnitude;
}

// Both bounds are inclusive, and an empty value stays empty, so calls can be nested without a
// check between them.
std::optional<int64_t> Within(std::optional<int64_t> value, int64_t lowest, int64_t highest) {
    if (!value || *value < lowest || *value > highest) return std::nullopt;
    return value;
}

}  // namespace

int64_t EmuToTwips(int64_t emu) {
    constexpr int64_t HALF_TWIP = EMU_PER_TWIP / 2;
    // Negated as unsigned because the magnitude of the lowest int64_t does not fit the signed
    // type.
    const uint64_t magnitude = emu < 0 ? 0 - static_cast<uint64_t>(emu) : static_cast<uint64_t>(emu);
    // 635 is odd, so there are no ties: 317 EMU give 0 twips and 318 give 1.
    const auto twips = static_cast<int64_t>((magnitude + HALF_TWIP) / EMU_PER_TWIP);
    return emu < 0 ? -twips : twips;
}

std::optional<uint32_t> ParseUniversalMeasureTwips(std::u16string_view text) {
    CValueCursor cursor(text);
    // The answer is dropped because plusOnly never reports a minus.
    TakeSign(cursor, SignRule::plusOnly);
    const std::optional<ScannedMeasure> measure = ScanMeasure(cursor);
    return measure ? MeasureToTwips(*measure) : std::nullopt;
}

std::optional<int64_t> ParseSignedUniversalMeasureEmu(std::u16string_view text) {
    CValueCursor cursor(text);
    const bool negative = TakeSign(cursor, SignRule::plusOrMinus);
    const std::optional<ScannedMeasure> measure = ScanMeasure(cursor);
    const std::optional<int64_t> emu = measure ? MeasureToEmu(*measure) : std::nullopt;
    if (!emu) return std::nullopt;
    // The converter's result is never negative, so the negation cannot overflow.
    return negative ? -*emu : *emu;
}

std::optional<int32_t> ParseSignedMeasureTwips(std::u16string_view text) {
    const std::optional<int64_t> emu = ParseSignedUniversalMeasureEmu(text);
    if (!emu) return std::nullopt;
    // Goes by way of EMU: -1cm is -360000 EMU, which becomes -567 twips.
    return FitInto<int32_t>(std::optional<int64_t>(EmuToTwips(*emu)));
}

std::optional<uint32_t> ParseTwipsMeasure(std::u16string_view text) {
    // A plain number too large for the type also falls through, and is refused below because it
    // has no unit.
    if (const auto twips = FitInto<uint32_t>(ParseRoundedDecimal(text, SignRule::plusOnly))) return twips;
    return ParseUniversalMeasureTwips(text);
}

std::optional<int32_t> ParseSignedTwipsMeasure(std::u16string_view text) {
    if (const auto twips = FitInto<int32_t>(ParseRoundedDecimal(text, SignRule::plusOrMinus))) return twips;
    return ParseSignedMeasureTwips(text);
}

std::optional<uint32_t> ParseHpsMeasure(std::u16string_view text) {
    // Whole numbers only: "12.5" is no half-point count and, having no unit, is refused below as
    // well.
    if (const std::optional<uint32_t> halfPoints = ParseUnsignedDecimal(text)) return halfPoints;
    const std::optional<uint32_t> twips = ParseUniversalMeasureTwips(text);
    if (!twips) return std::nullopt;
    // 12pt is 240 twips and gives 24 half-points; 1.27pt is 25 twips and gives 2.
    return *twips / TWIPS_PER_HALF_POINT;
}

std::optional<int32_t> ParseSignedHpsMeasure(std::u16string_view text) {
    if (const std::optional<int32_t> halfPoints = ParseInt32(text)) return halfPoints;
    const std::optional<int32_t> twips = ParseSignedMeasureTwips(text);
    if (!twips) return std::nullopt;
    // Truncates toward zero on the negative side too, so -25 twips give -2.
    return *twips / TWIPS_PER_HALF_POINT;
}

std::optional<int64_t> ParseCoordinate(std::u16string_view text) {
    // The bounds apply to the plain number; a value with a unit goes through the second reading,
    // which has only its 64-bit limit.
    if (const auto emu = Within(ParseInt64(text), COORDINATE_MIN, COORDINATE_MAX)) return emu;
    return ParseSignedUniversalMeasureEmu(text);
}

std::optional<int64_t> ParsePositiveCoordinate(std::u16string_view text) {
    return Within(ParseInt64(text), 0, COORDINATE_MAX);
}

std::optional<int32_t> ParseCoordinate32(std::u16string_view text) {
    if (const std::optional<int32_t> emu = ParseInt32(text)) return emu;
    return FitInto<int32_t>(ParseSignedUniversalMeasureEmu(text));
}

std::optional<int32_t> ParsePositiveCoordinate32(std::u16string_view text) {
    // The sign is tested after both forms have been read, so "-1in" is refused like "-914400".
    return FitInto<int32_t>(Within(ParseCoordinate32(text), 0, std::numeric_limits<int32_t>::max()));
}

std::optional<int32_t> ParseLineWidth(std::u16string_view text) {
    // The upper bound is 1584 points at 12700 EMU each, so "1584pt" is the widest line accepted in
    // points.
    return FitInto<int32_t>(Within(ParseCoordinate32(text), 0, LINE_WIDTH_MAX));
}

// A plain number is rounded like a twips measure, since editors write "2500.0" there too.
std::optional<MeasureOrPercent> ParseMeasurementOrPercent(std::u16string_view text) {
    // The three forms exclude each other by their endings: a number must fill the text, a
    // percentage needs its '%', a measure its unit. The form is returned with the value because
    // 50000 may be a count or 50%.
    if (const auto number = FitInto<int32_t>(ParseRoundedDecimal(text, SignRule::plusOrMinus))) {
        return MeasureOrPercent{*number, MeasureForm::number};
    }
    if (const std::optional<int32_t> percent = ParsePercentage(text, PercentForm::percentOnly)) {
        return MeasureOrPercent{*percent, MeasureForm::percent};
    }
    if (const std::optional<int32_t> twips = ParseSignedMeasureTwips(text)) {
        return MeasureOrPercent{*twips, MeasureForm::measure};
    }
    return std::nullopt;
}

std::optional<IntOrText> ParseIntOrKeepText(std::u16string_view text) {
    // At most one of the two members is filled. A number too large for 32 bits is not an error
    // here but is kept as text.
    if (const std::optional<int32_t> number = ParseInt32(text)) return IntOrText{number, {}};
    if (text.empty()) return std::nullopt;
    return IntOrText{std::nullopt, text};
}

std::optional<CoordinateOrText> ParseCoordinateOrKeepText(std::u16string_view text) {
    // Text with a unit counts as a number too: "1in" is stored as 914400, not as text.
    if (const std::optional<int64_t> number = ParseCoordinate(text)) return CoordinateOrText{number, {}};
    if (text.empty()) return std::nullopt;
    return CoordinateOrText{std::nullopt, text};
}

}  // namespace flt
