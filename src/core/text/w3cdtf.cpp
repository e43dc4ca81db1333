/*
 * Parses date-time text into UTC calendar fields and a count of 100 ns ticks, and gives it back as
 * text. Parse walks the text with a CDateReader from the year down, may stop after the year, month
 * or day, and raises the precision at each stage. ToUtc then turns the fields into ticks, applies
 * the zone and splits the ticks into fields again, so that date and time of day shift together. A
 * failure on the way goes through Refuse, which empties the value, so that no half-read date
 * remains.
 */
#include "core/text/w3cdtf.h"

#include <limits>

#include "core/text/ascii.h"
#include "core/values/wide_string.h"

namespace flt {
namespace {

// The years a file time can hold in a calendar time.
constexpr uint32_t MIN_YEAR = 1601;
// The largest signed 64-bit tick count falls within the year 30828, so every moment up to the end
// of this year fits.
constexpr uint32_t MAX_YEAR = 30827;
constexpr uint32_t MONTHS = 12;
constexpr uint32_t FEBRUARY = 2;
constexpr uint32_t MAX_HOUR = 23;
constexpr uint32_t MAX_MINUTE = 59;
constexpr uint32_t MAX_SECOND = 59;
constexpr uint32_t MAX_MILLISECONDS = 999;
constexpr uint32_t MINUTES_PER_HOUR = 60;

// The 64-bit constants widen the small calendar fields before they are multiplied: one hour is
// already 36,000,000,000 ticks, more than 32 bits hold.
constexpr uint64_t TICKS_PER_MILLISECOND = 10'000;
constexpr uint64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
constexpr uint64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
constexpr uint64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
constexpr uint64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
// Larger file times are refused by the host's conversions.
constexpr uint64_t MAX_FILE_TIME = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

// Leap years come every 4 years, except in the century years not divisible by 400; 1601
// begins such a 400-year cycle.
constexpr uint32_t LEAP_INTERVAL = 4;
constexpr uint32_t CENTURY = 100;
constexpr uint32_t CYCLE = 400;
constexpr uint32_t DAYS_PER_YEAR = 365;
constexpr uint32_t DAYS_PER_LEAP_INTERVAL = LEAP_INTERVAL * DAYS_PER_YEAR + 1;
constexpr uint32_t DAYS_PER_CENTURY = CENTURY / LEAP_INTERVAL * DAYS_PER_LEAP_INTERVAL - 1;
constexpr uint32_t DAYS_PER_CYCLE = CYCLE / CENTURY * DAYS_PER_CENTURY + 1;
static_assert(DAYS_PER_CYCLE == 146'097);

constexpr size_t YEAR_DIGITS = 4;
constexpr size_t FIELD_DIGITS = 2;
// Six digits are the most that FractionMilliseconds can scale in 32 bits: 999,999 * 1000 fits,
// 9,999,999 * 1000 does not.
constexpr size_t FRACTION_DIGITS_USED = 6;

bool IsLeapYear(uint32_t year) { return year % LEAP_INTERVAL == 0 && (year % CENTURY != 0 || year % CYCLE == 0); }

// Counts the days from 1601-01-01 to the first of the month. The year must not be below 1601, or
// the unsigned difference wraps; IsValidTime sees to that. For July 2016, 415 whole years give
// 151,475 + 103 - 4 + 1 = 151,575 days, and January to June add 182.
uint64_t DaysBefore(uint32_t year, uint32_t month) {
    const uint64_t years = year - MIN_YEAR;
    uint64_t days = years * DAYS_PER_YEAR + years / LEAP_INTERVAL - years / CENTURY + years / CYCLE;
    for (uint32_t m = 1; m < month; ++m) days += DaysInMonth(m, year);
    return days;
}

bool IsValidTime(const CalendarTime& time) {
    return time.year >= MIN_YEAR && time.year <= MAX_YEAR && time.month >= 1 && time.month <= MONTHS && time.day >= 1 &&
           time.day <= DaysInMonth(time.month, time.year) && time.hour <= MAX_HOUR && time.minute <= MAX_MINUTE &&
           time.second <= MAX_SECOND && time.milliseconds <= MAX_MILLISECONDS;
}

std::optional<FileTime> ToFileTime(const CalendarTime& time) {
    if (!IsValidTime(time)) return std::nullopt;
    const uint64_t days = DaysBefore(time.year, time.month) + time.day - 1;
    return days * TICKS_PER_DAY + time.hour * TICKS_PER_HOUR + time.minute * TICKS_PER_MINUTE +
           time.second * TICKS_PER_SECOND + time.milliseconds * TICKS_PER_MILLISECOND;
}

// Takes whole periods of `length` days from a day count. Where the last period of a larger one is
// a day longer (a leap century year, a leap year), at most `cap` periods are taken, so that the
// longer last one keeps its extra day.
uint64_t TakePeriods(uint64_t& days, uint64_t length, uint64_t cap = std::numeric_limits<uint64_t>::max()) {
    uint64_t count = days / length;
    if (count > cap) count = cap;
    days -= count * length;
    return count;
}

std::optional<CalendarTime> FromFileTime(FileTime ticks) {
    if (ticks > MAX_FILE_TIME) return std::nullopt;
    uint64_t days = ticks / TICKS_PER_DAY;
    uint64_t rest = ticks % TICKS_PER_DAY;
    // Day 146,096, the last of a cycle, shows the caps at work: four centuries would fit but three
    // are taken, then 24 leap intervals leave 1,460 days, where four years would fit but three are
    // taken. The year is 1601 + 300 + 96 + 3 = 2000, and the 365 days left lead to its 31
    // December.
    uint64_t year = MIN_YEAR + CYCLE * TakePeriods(days, DAYS_PER_CYCLE);
    year += CENTURY * TakePeriods(days, DAYS_PER_CENTURY, CYCLE / CENTURY - 1);
    year += LEAP_INTERVAL * TakePeriods(days, DAYS_PER_LEAP_INTERVAL);
    year += TakePeriods(days, DAYS_PER_YEAR, LEAP_INTERVAL - 1);
    CalendarTime time;
    // DaysInMonth needs the year for February, so it is set before the months are taken off; the
    // month starts at its default of 1.
    time.year = static_cast<uint16_t>(year);
    while (days >= DaysInMonth(time.month, time.year)) days -= DaysInMonth(time.month++, time.year);
    time.day = static_cast<uint16_t>(days + 1);
    time.hour = static_cast<uint16_t>(rest / TICKS_PER_HOUR);
    rest %= TICKS_PER_HOUR;
    time.minute = static_cast<uint16_t>(rest / TICKS_PER_MINUTE);
    rest %= TICKS_PER_MINUTE;
    time.second = static_cast<uint16_t>(rest / TICKS_PER_SECOND);
    time.milliseconds = static_cast<uint16_t>(rest % TICKS_PER_SECOND / TICKS_PER_MILLISECOND);
    return time;
}

// Reads the fields of a value from left to right.
class CDateReader {
public:
    explicit CDateReader(std::u16string_view text) : m_text(text) {}

    bool AtEnd() const { return m_position == m_text.size(); }
    size_t Position() const { return m_position; }
    // The null unit at the end matches no digit, sign or separator, so Take and Number fail there
    // without a bounds check of their own. Take must not be asked for a null unit, which would
    // move the position past the end.
    char16_t Next() const { return AtEnd() ? u'\0' : m_text[m_position]; }

    bool Take(char16_t unit) {
        if (Next() != unit) return false;
        ++m_position;
        return true;
    }

    // Exactly `count` digits with a value of at most `limit`.
    std::optional<uint16_t> Number(size_t count, uint32_t limit) {
        uint32_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!IsAsciiDigit(Next())) return std::nullopt;
            value = value * DECIMAL_BASE + static_cast<uint32_t>(m_text[m_position++] - u'0');
        }
        if (value > limit) return std::nullopt;
        return static_cast<uint16_t>(value);
    }

    // At least one digit; the first six give milliseconds (truncated), the rest are skipped.
    std::optional<uint16_t> FractionMilliseconds() {
        uint32_t value = 0;
        uint32_t scale = 1;
        size_t count = 0;
        for (; IsAsciiDigit(Next()); ++m_position, ++count) {
            // Skipped digits still advance the position, so the zone is looked for after the whole
            // fraction: .1234567 gives 123456 * 1000 / 1000000 = 123.
            if (count >= FRACTION_DIGITS_USED) continue;
            value = value * DECIMAL_BASE + static_cast<uint32_t>(Next() - u'0');
            scale *= DECIMAL_BASE;
        }
        if (count == 0) return std::nullopt;
        constexpr uint32_t MILLISECONDS_PER_SECOND = 1000;
        return static_cast<uint16_t>(value * MILLISECONDS_PER_SECOND / scale);
    }

private:
    std::u16string_view m_text;
    size_t m_position = 0;
};

// The zone after a time: 'Z', or a sign with hours and minutes.
std::optional<ZoneOffset> ReadZone(CDateReader& reader) {
    if (reader.Take(u'Z')) return ZoneOffset{};
    const char16_t sign = reader.Next();
    if (sign != u'+' && sign != u'-') return std::nullopt;
    reader.Take(sign);
    const auto hours = reader.Number(FIELD_DIGITS, MAX_HOUR);
    if (!hours || !reader.Take(u':')) return std::nullopt;
    const auto minutes = reader.Number(FIELD_DIGITS, MAX_MINUTE);
    if (!minutes) return std::nullopt;
    return ZoneOffset{sign, static_cast<uint8_t>(*hours), static_cast<uint8_t>(*minutes)};
}

}  // namespace

uint32_t DaysInMonth(uint32_t month, uint32_t year) {
    constexpr uint32_t DAYS[MONTHS] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > MONTHS) return 0;
    if (month == FEBRUARY && IsLeapYear(year)) return DAYS[month - 1] + 1;
    return DAYS[month - 1];
}

void CW3CDTF::Reset() {
    m_text.clear();
    m_time = CalendarTime{};
    m_fileTime = 0;
    m_precision = DatePrecision::none;
    m_zone.reset();
}

bool CW3CDTF::Refuse() {
    Reset();
    return false;
}

bool CW3CDTF::Parse(std::u16string_view text) {
    Reset();
    // The reader keeps a view of m_text, so the text is stored first and not changed until the
    // last field has been read.
    m_text = TrimSpaces(text);
    CDateReader reader(m_text);
    const auto year = reader.Number(YEAR_DIGITS, MAX_YEAR);
    if (!year || *year < MIN_YEAR) return Refuse();
    m_time.year = *year;
    m_precision = DatePrecision::year;
    if (reader.AtEnd()) return ToUtc();

    const auto month = reader.Take(u'-') ? reader.Number(FIELD_DIGITS, MONTHS) : std::nullopt;
    if (!month || *month == 0) return Refuse();
    m_time.month = *month;
    m_precision = DatePrecision::month;
    if (reader.AtEnd()) return ToUtc();

    // The limit depends on the month and year just read: 2016-02-29 passes, 2015-02-29 does not.
    const auto day = reader.Take(u'-') ? reader.Number(FIELD_DIGITS, DaysInMonth(*month, *year)) : std::nullopt;
    if (!day || *day == 0) return Refuse();
    m_time.day = *day;
    m_precision = DatePrecision::day;
    if (reader.AtEnd()) return ToUtc();

    const auto hour = reader.Take(u'T') ? reader.Number(FIELD_DIGITS, MAX_HOUR) : std::nullopt;
    const auto minute = hour && reader.Take(u':') ? reader.Number(FIELD_DIGITS, MAX_MINUTE) : std::nullopt;
    if (!minute) return Refuse();
    m_time.hour = *hour;
    m_time.minute = *minute;
    m_precision = DatePrecision::minutes;

    if (reader.Take(u':')) {
        const auto second = reader.Number(FIELD_DIGITS, MAX_SECOND);
        if (!second) return Refuse();
        m_time.second = *second;
        m_precision = DatePrecision::seconds;
        if (reader.Take(u'.')) {
            const auto milliseconds = reader.FractionMilliseconds();
            if (!milliseconds) return Refuse();
            m_time.milliseconds = *milliseconds;
            m_precision = DatePrecision::fraction;
        }
    }

    m_zone = ReadZone(reader);
    if (!m_zone) return Refuse();
    m_text.resize(reader.Position());  // whatever follows the zone is no part of the value
    return ToUtc();
}

bool CW3CDTF::ParseAssumeUtc(std::u16string_view text) {
    const std::u16string_view trimmed = TrimSpaces(text);
    if (trimmed.empty()) return Refuse();
    // A text that ends in an offset also ends in a digit and gets the Z: 2016-07-22T10:30+02:00
    // becomes 2016-07-22T10:30+02:00Z, of which Parse reads the offset and cuts the Z off again. A
    // time without zone keeps the added Z in its stored text.
    if (!IsAsciiDigit(trimmed.back())) return Parse(trimmed);
    std::u16string zoned(trimmed);
    zoned.push_back(u'Z');
    return Parse(zoned);
}

// Brings the parsed time to UTC by the zone's offset.
bool CW3CDTF::ToUtc() {
    std::optional<FileTime> fileTime = ToFileTime(m_time);
    if (!fileTime) return Refuse();
    if (m_zone) {
        // The sign tells how far local time is ahead of UTC, so a plus is subtracted and a minus
        // added: 10:30+02:00 becomes 08:30. The comparison before the subtraction keeps the
        // unsigned count from wrapping.
        const uint64_t offset = (m_zone->hours * uint64_t{MINUTES_PER_HOUR} + m_zone->minutes) * TICKS_PER_MINUTE;
        if (m_zone->designator == u'+') {
            if (*fileTime < offset) return Refuse();  // before the first file time
            *fileTime -= offset;
        } else if (m_zone->designator == u'-') {
            *fileTime += offset;
        }
    }
    const std::optional<CalendarTime> utc = FromFileTime(*fileTime);
    if (!utc) return Refuse();
    m_time = *utc;
    m_fileTime = *fileTime;
    return true;
}

// Gives the trimmed input with its own offset, not the UTC time that Time() returns; out stays as
// it was on failure.
bool CW3CDTF::Format(std::u16string& out) const {
    if (m_precision == DatePrecision::none || m_text.empty()) return false;
    out = m_text;
    return true;
}

// Prints m_time, which ToUtc has moved to UTC, so the digits can differ from those of Format.
// Fields that were not read print their defaults: the year 2016 alone gives 1 January at midnight.
bool CW3CDTF::FormatLocal(std::u16string& out) const {
    if (m_precision == DatePrecision::none) return false;
    out.clear();
    AppendDecimal(out, m_time.year, YEAR_DIGITS);
    out.push_back(u'-');
    AppendDecimal(out, m_time.month, FIELD_DIGITS);
    out.push_back(u'-');
    AppendDecimal(out, m_time.day, FIELD_DIGITS);
    out.push_back(u'T');
    AppendDecimal(out, m_time.hour, FIELD_DIGITS);
    out.push_back(u':');
    AppendDecimal(out, m_time.minute, FIELD_DIGITS);
    out.push_back(u':');
    AppendDecimal(out, m_time.second, FIELD_DIGITS);
    return true;
}

}  // namespace flt
