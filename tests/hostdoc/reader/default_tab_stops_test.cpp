/*
 * Checks how an interval becomes two lists of default tab stops, and when a document switches them
 * off. The first test sets intervals directly and compares the slots of the left-to-right and
 * right-to-left lists. The second builds host documents with chosen paragraph formats, opens them
 * and looks at the interval that CheckDefaultTabStops leaves behind.
 */
#include "hostdoc/reader/default_tab_stops.h"

#include <gtest/gtest.h>

#include <vector>

#include "hostdoc/reader/host_document.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

struct IntervalCase {
    int32_t interval;
    std::vector<int16_t> stops;  // positions before the empty ones
};

TEST(DefaultTabStops, StopsAtMultiplesOfTheIntervalBelowTheLimit) {
    // The first list ends at 15876, the fourteenth multiple, although 17010 would still lie below
    // the 30000 reached with 5000. With 5000 the next stop, 35000, would not fit a 16-bit
    // position, and neither does the first one of 40000.
    const IntervalCase cases[] = {
        {HOST_DEFAULT_TAB_INTERVAL,
         {1134, 2268, 3402, 4536, 5670, 6804, 7938, 9072, 10206, 11340, 12474, 13608, 14742, 15876}},
        {5000, {5000, 10000, 15000, 20000, 25000, 30000}},
        {20000, {20000}},
        {40000, {}},
        {0, {}},
    };
    for (const IntervalCase& c : cases) {
        CDefaultTabStops tabs;
        tabs.SetDefaultTabStops(c.interval);
        // The interval is kept as given even when it yields no stop, as with 40000.
        EXPECT_EQ(tabs.Interval(), c.interval);
        for (size_t i = 0; i < HOST_TAB_STOPS; ++i) {
            const bool set = i < c.stops.size();
            const FH_TAB_STOP left = tabs.LeftToRight()[i];
            const FH_TAB_STOP right = tabs.RightToLeft()[i];
            const int16_t leftPosition = left.position;  // packed fields are compared as copies
            const int16_t rightPosition = right.position;
            EXPECT_EQ(leftPosition, set ? c.stops[i] : TAB_POSITION_NONE) << c.interval << " " << i;
            EXPECT_EQ(rightPosition, set ? c.stops[i] : TAB_POSITION_NONE) << c.interval << " " << i;
            EXPECT_EQ(left.kind, TAB_LEFT);
            // Unused slots of the right-to-left list have the left kind; TAB_RIGHT marks those
            // with a position.
            EXPECT_EQ(right.kind, set ? TAB_RIGHT : TAB_LEFT);
        }
    }
}

// A document whose first block has the paragraph formats given.
test::Bytes DocumentWithFormats(const std::vector<FH_PARA_FORMAT>& formats) {
    // The block gets a single paragraph entry however many formats are listed, so the cases differ
    // in the list of formats alone.
    test::CHostBlockBuilder block;
    block.Text(u"a").CharFormat(test::DefaultCharFormat()).Run(test::MakeRun(1, 1, 2));
    for (const FH_PARA_FORMAT& format : formats) block.ParaFormat(format);
    block.ParaEntry(test::MakeParaEntry(1, 1, 2));
    return test::CHostDocumentBuilder().Block(block.Build()).Build().bytes;
}

TEST(DefaultTabStops, AFirstBlockWithAFormatWithoutStopsTurnsThemOff) {
    FH_PARA_FORMAT plain = test::DefaultParaFormat();  // no stops
    FH_PARA_FORMAT tabbed = plain;
    tabbed.tabs[0] = FH_TAB_STOP{TAB_CENTER, 720};
    FH_PARA_FORMAT rightEdge = plain;
    // A stop that has a kind but no position. It still counts as a stop, so the format is not
    // taken for one without tabs.
    rightEdge.tabs[0] = FH_TAB_STOP{TAB_RIGHT_EDGE, TAB_POSITION_NONE};
    struct Case {
        std::vector<FH_PARA_FORMAT> formats;
        int32_t interval;
    };
    const Case cases[] = {
        {{plain}, HOST_DEFAULT_TAB_INTERVAL},  // one format alone keeps them
        {{tabbed, plain}, 0},
        {{tabbed, tabbed}, HOST_DEFAULT_TAB_INTERVAL},
        {{tabbed, rightEdge}, HOST_DEFAULT_TAB_INTERVAL},
    };
    for (const Case& c : cases) {
        const test::Bytes bytes = DocumentWithFormats(c.formats);
        const test::CTestGlobal block(bytes);
        CHostDocument document;
        document.OpenHostDocument(block.Handle());
        CDefaultTabStops tabs;
        tabs.CheckDefaultTabStops(document);
        EXPECT_EQ(tabs.Interval(), c.interval) << c.formats.size();
    }
}

}  // namespace
}  // namespace flt
