#include "core/xml/reader/surrogate_joiner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace flt::xml {
namespace {

constexpr char16_t HIGH = 0xD83D;
constexpr char16_t LOW = 0xDE00;

struct CJoinCase {
    const char* name;
    std::vector<std::u16string> pieces;  // as the reader hands them over
    std::vector<std::u16string> expected;  // as the sink receives them, a final flush included
};

void PrintTo(const CJoinCase& row, std::ostream* out) { *out << row.name; }

class SurrogateJoiner : public ::testing::TestWithParam<CJoinCase> {};

TEST_P(SurrogateJoiner, DeliversEveryUnitWithPairsWhole) {
    CSurrogateJoiner joiner;
    std::vector<std::u16string> received;
    const auto sink = [&](std::u16string_view text) { received.emplace_back(text); };
    for (const std::u16string& piece : GetParam().pieces) joiner.Forward(piece, sink);
    joiner.Flush(sink);
    EXPECT_EQ(received, GetParam().expected);
}

const CJoinCase JOIN_CASES[] = {
    {"PairSplitBetweenPieces", {{u'a', HIGH}, {LOW, u'b'}}, {u"a", {HIGH, LOW}, u"b"}},
    {"PieceOfOnlyTheHighHalf", {{HIGH}, {LOW}}, {{HIGH, LOW}}},
    {"PairsWithinPiecesPassUnchanged", {{u'a', HIGH, LOW}, {HIGH, LOW}}, {{u'a', HIGH, LOW}, {HIGH, LOW}}},
    {"HighHalfFollowedByNoLowHalfIsKept", {{u'a', HIGH}, {u'b'}}, {u"a", {HIGH}, u"b"}},
    {"HighHalfAtTheEndGoesOutOnFlush", {{u'a', HIGH}}, {u"a", {HIGH}}},
    {"EmptyPieceKeepsTheHeldHalf", {{HIGH}, {}, {LOW}}, {{HIGH, LOW}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SurrogateJoiner, ::testing::ValuesIn(JOIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flt::xml
