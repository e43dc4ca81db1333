#include "core/values/value_cursor.h"

#include <limits>

namespace flt {

std::optional<uint64_t> DecimalNumber::Rounded() const {
    const bool roundUp = static_cast<uint64_t>(fraction) * 2 >= scale;
    if (!roundUp) return integer;
    if (integer == std::numeric_limits<uint64_t>::max()) return std::nullopt;
    return integer + 1;
}

double DecimalNumber::Times(double factor) const {
    return static_cast<double>(integer) * factor + static_cast<double>(fraction) * factor / scale;
}

char16_t CValueCursor::PeekAt(size_t ahead) const {
    return ahead < m_text.size() - m_pos ? m_text[m_pos + ahead] : END_OF_TEXT;
}

bool CValueCursor::Take(char16_t unit) {
    if (AtEnd() || m_text[m_pos] != unit) return false;
    ++m_pos;
    return true;
}

void CValueCursor::Skip(size_t count) { m_pos = count < m_text.size() - m_pos ? m_pos + count : m_text.size(); }

void CValueCursor::SkipWhile(char16_t unit) {
    while (Take(unit)) {}
}

bool CValueCursor::TakeDigits(uint64_t& value) {
    constexpr uint64_t LIMIT = std::numeric_limits<uint64_t>::max();
    value = 0;
    bool fits = true;
    const size_t start = m_pos;
    for (; IsDecimalDigit(Peek()); ++m_pos) {
        const uint32_t digit = DigitValue(m_text[m_pos]);
        if (value > (LIMIT - digit) / DECIMAL_BASE) fits = false;
        if (fits) value = value * DECIMAL_BASE + digit;
    }
    return fits && m_pos > start;
}

size_t CValueCursor::TakeFraction(DecimalNumber& number) {
    number.hasPoint = true;
    size_t count = 0;
    for (; IsDecimalDigit(Peek()); ++m_pos, ++count) {
        if (count >= MAX_FRACTION_DIGITS) continue;
        number.fraction = number.fraction * DECIMAL_BASE + DigitValue(m_text[m_pos]);
        number.scale *= DECIMAL_BASE;
    }
    return count;
}

bool CValueCursor::TakeDecimal(DecimalNumber& number) {
    if (!TakeDigits(number.integer)) return false;
    if (!Take(u'.')) return true;
    return TakeFraction(number) > 0;
}

}  // namespace flt
