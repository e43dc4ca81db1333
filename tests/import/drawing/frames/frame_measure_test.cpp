// Text frames measured with and without a host window that lays their documents out.
#include "import/drawing/frames/frame_measure.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace flt::imp::test {
namespace {

using platform::FRAME_EXTENT;

constexpr int32_t DPI = 96;  // two pixels are 30 twips

// A host that answers what the case says and counts what it was asked.
class CFakeHostWindow final : public platform::IHostWindow {
public:
    bool takes = true;
    std::optional<FRAME_EXTENT> content;
    std::optional<FRAME_EXTENT> extent;
    bool failsOnExtent = false;
    int begun = 0;
    int loads = 0;
    int sizeQueries = 0;
    uint16_t version = 0;

    void BeginMeasuring() override { ++begun; }
    // Counts and records before it answers, so a document the host refuses still shows in loads
    // and version.
    bool LoadFrameDocument(uint16_t formatVersion, platform::GlobalHandle /*document*/) override {
        ++loads;
        version = formatVersion;
        return takes;
    }
    std::optional<FRAME_EXTENT> ContentSize() override {
        ++sizeQueries;
        return content;
    }
    std::optional<FRAME_EXTENT> ContentExtent(platform::GlobalHandle /*document*/) override {
        // Throws before extent is read, so a case can set an extent and show that it has no
        // effect.
        if (failsOnExtent) throw std::runtime_error("host failed");
        return extent;
    }
};

// 2000 x 1000 twips with the default insets: 1682 x 826 for text.
void MakeFrame(CFIShape& shape, int32_t width, int32_t height) {
    // The width loses 288 for the insets and 30 for the border allowance; the height loses 174 in
    // the same way. The frame must be unstroked here, or its line width would enter the allowance.
    shape.frame = SHAPE_RECT{0, 0, width, height};
    shape.state.stroked = false;
    shape.placement.wrapDistances = SHAPE_RECT{180, 0, 180, 0};
}

auto* const DOCUMENT = reinterpret_cast<platform::GlobalHandle>(uintptr_t{0x1000});

// The defaults give a host that takes the document but reports no size, so a case names only what
// differs. Designated initializers must follow declaration order, so moving a field breaks the
// cases that name it.
struct MeasureCase {
    // Becomes part of the gtest name, so it has to be unique and made of letters and digits.
    std::string name;
    int32_t width = 2000;
    int32_t height = 1000;
    bool window = true;
    bool takes = true;
    std::optional<FRAME_EXTENT> content = std::nullopt;
    std::optional<FRAME_EXTENT> extent = std::nullopt;
    bool failsOnExtent = false;
    SHAPE_RECT frame = {};  // expected
    int32_t wrapRight = 0;  // expected
    // No case sets it: the bottom distance starts at 0 and is expected to stay there, even when
    // the frame loses 425 twips of height.
    int32_t wrapBottom = 0;
};

class FrameMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FrameMeasureTest, GrowsOrShrinksTheFarEdges) {
    const MeasureCase& c = GetParam();
    CFakeHostWindow host;
    host.takes = c.takes;
    host.content = c.content;
    host.extent = c.extent;
    host.failsOnExtent = c.failsOnExtent;
    CFrameMeasurer measurer(c.window ? &host : nullptr, 7, DPI);
    CFIShape shape;
    MakeFrame(shape, c.width, c.height);
    measurer.MeasureTextFrame(shape, DOCUMENT);
    EXPECT_EQ(shape.frame.left, c.frame.left);
    EXPECT_EQ(shape.frame.top, c.frame.top);
    EXPECT_EQ(shape.frame.right, c.frame.right);
    EXPECT_EQ(shape.frame.bottom, c.frame.bottom);
    EXPECT_EQ(shape.placement.wrapDistances.right, c.wrapRight);
    EXPECT_EQ(shape.placement.wrapDistances.bottom, c.wrapBottom);
    // Holds for the refused document too. Without a window the fake is not handed to the measurer
    // and its version stays 0.
    if (c.window) {
        EXPECT_EQ(host.version, 7);
    }
}

// The new edge is the old one plus the size found, less the room, plus 1. Content 2000 wide gives
// 2000 - 1682 + 1 = 319, while its height of 500 is under 826 and changes nothing. The extent
// gives 1000 - 1682 + 1 = -681 and 400 - 826 + 1 = -425, so an extent can shrink a frame where
// content only grows it. The right distance moves the other way, 180 + 681 = 861, and stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameMeasureTest,
    ::testing::Values(
        MeasureCase{.name = "NoWindowKeepsTheSize", .window = false, .frame = {0, 0, 2000, 1000}, .wrapRight = 180},
        // 300 - 288 - 30 leaves -18 for text: the frame grows by 18, out of the wrap distance.
        MeasureCase{.name = "NoWindowGrowsAFrameWithoutRoom",
                    .width = 300,
                    .window = false,
                    .frame = {0, 0, 318, 1000},
                    .wrapRight = 162},
        MeasureCase{.name = "RefusedDocumentKeepsTheSize",
                    .takes = false,
                    .content = FRAME_EXTENT{5000, 5000},
                    .frame = {0, 0, 2000, 1000},
                    .wrapRight = 180},
        // Content 2000 wide against 1682 of room: 319 more, the whole wrap distance used up.
        MeasureCase{.name = "WiderContentGrowsTheFrame",
                    .content = FRAME_EXTENT{2000, 500},
                    .frame = {0, 0, 2319, 1000},
                    .wrapRight = 0},
        // An extent of 1000 x 400 shrinks it; the right distance takes back what the frame lost.
        MeasureCase{.name = "SmallerExtentShrinksTheFrame",
                    .extent = FRAME_EXTENT{1000, 400},
                    .frame = {0, 0, 1319, 575},
                    .wrapRight = 861},
        MeasureCase{.name = "FailingHostKeepsWhatWasFound",
                    .content = FRAME_EXTENT{2000, 500},
                    .extent = FRAME_EXTENT{10, 10},
                    .failsOnExtent = true,
                    .frame = {0, 0, 2319, 1000},
                    .wrapRight = 0}),
    [](const ::testing::TestParamInfo<MeasureCase>& info) { return info.param.name; });

TEST(FrameMeasure, TellsTheHostOnceAndAsksOnlyWhenItTookTheDocument) {
    CFakeHostWindow host;
    CFrameMeasurer measurer(&host, 1, DPI);
    CFIShape first;
    CFIShape second;
    MakeFrame(first, 2000, 1000);
    MakeFrame(second, 2000, 1000);
    measurer.MeasureTextFrame(first, DOCUMENT);
    // The same measurer goes on with a host that now refuses: the second load is counted, but no
    // size query follows it.
    host.takes = false;
    measurer.MeasureTextFrame(second, DOCUMENT);
    EXPECT_EQ(host.begun, 1);
    EXPECT_EQ(host.loads, 2);
    EXPECT_EQ(host.sizeQueries, 1);
}

TEST(FrameMeasure, AllowsForTheLineOfAStrokedFrame) {
    CFIShape shape;
    MakeFrame(shape, 2000, 1000);
    EXPECT_EQ(FrameBorderAllowance(shape, DPI), 30);
    EXPECT_EQ(FrameInnerWidth(shape, DPI), 2000 - 288 - 30);
    shape.state.stroked = true;
    shape.lineWidth = 40;
    // Twice the line width of 40 replaces the minimum of 30; the two are not added.
    EXPECT_EQ(FrameBorderAllowance(shape, DPI), 80);
    // 100 - 288 - 80 is negative and the function stops at 0, while measuring a frame without room
    // works with the negative rest.
    shape.frame.right = 100;
    EXPECT_EQ(FrameInnerWidth(shape, DPI), 0);
}

}  // namespace
}  // namespace flt::imp::test
