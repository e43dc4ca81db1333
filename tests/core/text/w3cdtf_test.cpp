#include "core/text/w3cdtf.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

struct ParseCase {
    const char16_t* text;
    DatePrecision precision;  // none: refused
    CalendarTime utc;
    const char16_t* formatted;
};

const ParseCase PARSE_CASES[] = {
    {u"2016", DatePrecision::year, {2016, 1, 1, 0, 0, 0, 0}, u"2016"},
    {u"2016-07", DatePrecision::month, {2016, 7, 1, 0, 0, 0, 0}, u"2016-07"},
    {u"  2016-07-22 ", DatePrecision::day, {2016, 7, 22, 0, 0, 0, 0}, u"2016-07-22"},
    {u"2016-07-22T10:30Z", DatePrecision::minutes, {2016, 7, 22, 10, 30, 0, 0}, u"2016-07-22T10:30Z"},
    {u"2016-07-22T10:30:00Z", DatePrecision::seconds, {2016, 7, 22, 10, 30, 0, 0}, u"2016-07-22T10:30:00Z"},
    {u"2016-07-22T10:30:00+02:00", DatePrecision::seconds, {2016, 7, 22, 8, 30, 0, 0}, u"2016-07-22T10:30:00+02:00"},
    {u"2016-07-22T00:30:00+02:00", DatePrecision::seconds, {2016, 7, 21, 22, 30, 0, 0}, u"2016-07-22T00:30:00+02:00"},
    {u"2016-12-31T23:30:00-01:15", DatePrecision::seconds, {2017, 1, 1, 0, 45, 0, 0}, u"2016-12-31T23:30:00-01:15"},
    {u"2016-03-01T00:00:00+00:01", DatePrecision::seconds, {2016, 2, 29, 23, 59, 0, 0}, u"2016-03-01T00:00:00+00:01"},
    {u"2016-07-22T10:30:00.1234567Z", DatePrecision::fraction, {2016, 7, 22, 10, 30, 0, 123},
     u"2016-07-22T10:30:00.1234567Z"},
    {u"2016-07-22T10:30:00.5Z", DatePrecision::fraction, {2016, 7, 22, 10, 30, 0, 500}, u"2016-07-22T10:30:00.5Z"},
    // What follows the zone is cut off.
    {u"2016-07-22T10:30:00Z trailing", DatePrecision::seconds, {2016, 7, 22, 10, 30, 0, 0}, u"2016-07-22T10:30:00Z"},
    {u"2016-02-29", DatePrecision::day, {2016, 2, 29, 0, 0, 0, 0}, u"2016-02-29"},
    {u"2000-02-29", DatePrecision::day, {2000, 2, 29, 0, 0, 0, 0}, u"2000-02-29"},
    {u"1601-01-01T00:00Z", DatePrecision::minutes, {1601, 1, 1, 0, 0, 0, 0}, u"1601-01-01T00:00Z"},
    {u"30827-01-01", DatePrecision::none, {}, nullptr},  // five digits
    {u"2016-02-30", DatePrecision::none, {}, nullptr},
    {u"2015-02-29", DatePrecision::none, {}, nullptr},
    {u"1900-02-29", DatePrecision::none, {}, nullptr},
    {u"1600", DatePrecision::none, {}, nullptr},
    {u"16", DatePrecision::none, {}, nullptr},
    {u"", DatePrecision::none, {}, nullptr},
    {u"   ", DatePrecision::none, {}, nullptr},
    {u"2016-00", DatePrecision::none, {}, nullptr},
    {u"2016-13", DatePrecision::none, {}, nullptr},
    {u"2016-7-22", DatePrecision::none, {}, nullptr},
    {u"2016-07-22Z", DatePrecision::none, {}, nullptr},          // a zone needs a time
    {u"2016-07-22T10:30:00", DatePrecision::none, {}, nullptr},  // a time needs a zone
    {u"2016-07-22T24:00Z", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:60Z", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:60Z", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:00.Z", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:00+2:00", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:00+24:00", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:00+02:60", DatePrecision::none, {}, nullptr},
    {u"2016-07-22T10:30:00+0200", DatePrecision::none, {}, nullptr},
    {u"1601-01-01T00:30:00+01:00", DatePrecision::none, {}, nullptr},  // before the first file time
};

TEST(W3CDTF, ParsesPrecisionsAndRefusesMalformedValues) {
    for (const ParseCase& c : PARSE_CASES) {
        SCOPED_TRACE(Narrow(c.text));
        CW3CDTF value;
        const bool accepted = c.precision != DatePrecision::none;
        ASSERT_EQ(value.Parse(c.text), accepted);
        EXPECT_EQ(value.Precision(), c.precision);
        std::u16string formatted;
        EXPECT_EQ(value.Format(formatted), accepted);
        if (!accepted) {
            EXPECT_TRUE(value.Text().empty());
            continue;
        }
        const CalendarTime& t = value.Time();
        EXPECT_EQ(t.year, c.utc.year);
        EXPECT_EQ(t.month, c.utc.month);
        EXPECT_EQ(t.day, c.utc.day);
        EXPECT_EQ(t.hour, c.utc.hour);
        EXPECT_EQ(t.minute, c.utc.minute);
        EXPECT_EQ(t.second, c.utc.second);
        EXPECT_EQ(t.milliseconds, c.utc.milliseconds);
        EXPECT_EQ(Narrow(formatted), Narrow(c.formatted));
    }
}

TEST(W3CDTF, KeepsTheZoneAndTheFileTime) {
    CW3CDTF value;
    ASSERT_TRUE(value.Parse(u"2016-07-22T10:30:00-05:30"));
    ASSERT_TRUE(value.Zone().has_value());
    EXPECT_EQ(value.Zone()->designator, u'-');
    EXPECT_EQ(value.Zone()->hours, 5);
    EXPECT_EQ(value.Zone()->minutes, 30);
    // 1601-01-02T00:00Z is one day of 100 ns ticks.
    ASSERT_TRUE(value.Parse(u"1601-01-02T00:00Z"));
    EXPECT_EQ(value.FileTimeValue(), 864'000'000'000u);
    // 2000-01-01T00:00Z, a well-known file time.
    ASSERT_TRUE(value.Parse(u"2000-01-01T00:00Z"));
    EXPECT_EQ(value.FileTimeValue(), 125'911'584'000'000'000u);
}

// A minute west of UTC, the last minute of each day is the first of the next one: every day of
// four centuries, leap centuries (2000, 2400) and common ones (1700, 1800, 1900) among them.
TEST(W3CDTF, ZoneShiftCrossesEveryDayBoundary) {
    CW3CDTF value;
    uint64_t previousFileTime = 0;
    for (uint32_t year = 1601; year <= 2401; ++year) {
        for (uint32_t month = 1; month <= 12; ++month) {
            for (uint32_t day = 1; day <= DaysInMonth(month, year); ++day) {
                std::string text = std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
                                   (day < 10 ? "0" : "") + std::to_string(day) + "T23:59-00:01";
                ASSERT_TRUE(value.Parse(std::u16string(text.begin(), text.end()))) << text;
                const bool lastOfMonth = day == DaysInMonth(month, year);
                const uint32_t nextMonth = lastOfMonth ? month % 12 + 1 : month;
                ASSERT_EQ(value.Time().day, lastOfMonth ? 1u : day + 1) << text;
                ASSERT_EQ(value.Time().month, nextMonth) << text;
                ASSERT_EQ(value.Time().year, lastOfMonth && month == 12 ? year + 1 : year) << text;
                ASSERT_EQ(value.Time().hour, 0) << text;
                if (previousFileTime != 0) {
                    ASSERT_EQ(value.FileTimeValue() - previousFileTime, 864'000'000'000u) << text;  // one day
                }
                previousFileTime = value.FileTimeValue();
            }
        }
    }
}

TEST(W3CDTF, AssumingUtcNeedsATime) {
    CW3CDTF value;
    EXPECT_TRUE(value.ParseAssumeUtc(u"2016-07-22T10:30:00"));
    EXPECT_EQ(value.Precision(), DatePrecision::seconds);
    EXPECT_EQ(value.Time().hour, 10);
    EXPECT_TRUE(value.ParseAssumeUtc(u"2016-07-22T10:30:00+02:00"));
    EXPECT_EQ(value.Time().hour, 8);
    EXPECT_FALSE(value.ParseAssumeUtc(u"2016-07-22"));  // becomes 2016-07-22Z
    EXPECT_FALSE(value.ParseAssumeUtc(u""));
    EXPECT_TRUE(value.Parse(u"2016-07-22"));
}

TEST(W3CDTF, FormatsLocalTimeWithoutZone) {
    CW3CDTF value;
    std::u16string text;
    EXPECT_FALSE(value.FormatLocal(text));
    ASSERT_TRUE(value.Parse(u"2016-07-22T10:30:15.250+02:00"));
    ASSERT_TRUE(value.FormatLocal(text));
    EXPECT_EQ(Narrow(text), "2016-07-22T08:30:15");
    ASSERT_TRUE(value.Parse(u"2016-07"));
    ASSERT_TRUE(value.FormatLocal(text));
    EXPECT_EQ(Narrow(text), "2016-07-01T00:00:00");
}

TEST(W3CDTF, DaysInMonth) {
    const struct {
        uint32_t month, year, days;
    } cases[] = {{1, 2015, 31},  {2, 2015, 28}, {2, 2016, 29}, {2, 1900, 28}, {2, 2000, 29}, {2, 0, 29},
                 {4, 2016, 30},  {6, 2016, 30}, {9, 2016, 30}, {11, 2016, 30}, {12, 2016, 31}, {0, 2016, 0},
                 {13, 2016, 0}};
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

}  // namespace
}  // namespace flt
