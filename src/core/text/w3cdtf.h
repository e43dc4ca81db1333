// W3C date-time values (2016-07-22T10:30:00Z) of the core document properties.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flt {

// A moment of the Gregorian calendar; unset month and day are 1.
struct CalendarTime {
    uint16_t year = 0;
    uint16_t month = 1;
    uint16_t day = 1;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

// Ticks of 100 ns since 1601-01-01T00:00Z, the host's file time.
using FileTime = uint64_t;

// How much of a date-time a value holds.
enum class DatePrecision : uint8_t { none, year, month, day, minutes, seconds, fraction };

// The offset from UTC that a parsed value named.
struct ZoneOffset {
    char16_t designator = u'Z';  // 'Z', '+' or '-'
    uint8_t hours = 0;
    uint8_t minutes = 0;
};

// The days of a month: February has 29 in Gregorian leap years; 0 for a month outside 1..12.
uint32_t DaysInMonth(uint32_t month, uint32_t year);

class CW3CDTF {
public:
    CW3CDTF() { Reset(); }

    void Reset();

    // Reads a value; a refused text leaves the value empty (precision none) and gives false.
    // A value with a time needs a zone, and is kept in UTC.
    bool Parse(std::u16string_view text);
    // As Parse, reading a time without zone as UTC. A date alone that ends in a digit is then
    // refused, since a zone may follow only a time.
    bool ParseAssumeUtc(std::u16string_view text);

    // The text of the value as it was read; false for an empty value.
    bool Format(std::u16string& out) const;
    // The stored time without zone designator, to the second.
    bool FormatLocal(std::u16string& out) const;

    const CalendarTime& Time() const { return m_time; }
    FileTime FileTimeValue() const { return m_fileTime; }
    DatePrecision Precision() const { return m_precision; }
    const std::optional<ZoneOffset>& Zone() const { return m_zone; }
    const std::u16string& Text() const { return m_text; }

private:
    bool Refuse();
    bool ToUtc();

    std::u16string m_text;
    CalendarTime m_time;
    FileTime m_fileTime = 0;
    DatePrecision m_precision = DatePrecision::none;
    std::optional<ZoneOffset> m_zone;
};

}  // namespace flt
