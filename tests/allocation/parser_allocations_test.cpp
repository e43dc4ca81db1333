// The XML reader does not report every allocation it could not make (the prefix of a namespace
// declaration is looked up unchecked), so the engine must: a part during which any reader
// allocation failed is out of memory, never read as if whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

#include "allocation_gate.h"
#include "core/error.h"
#include "core/xml/reader/sax_engine.h"

namespace flt::test {
namespace {

// Prefixed declarations, elements and attributes, on the root and below it.
constexpr std::string_view PREFIXED_PART =
    "<p:root xmlns:p=\"urn:one\" xmlns:q=\"urn:two\" p:a=\"1\">"
    "<q:child xmlns:r=\"urn:three\" r:b=\"2\" q:c=\"3\"><r:leaf/></q:child></p:root>";

// Visits every element, so that each one is dispatched with its attributes.
struct CEveryElement {
    xml::CSaxEngine& xml;
    void OnElement() { xml.PushChildHandler(xml::MakeHandler<&CEveryElement::OnElement>(this)); }
};

struct PARSE_OUTCOME {
    int32_t code = 0;
    GATE_RESULT gate;
};

PARSE_OUTCOME ParseFailingAt(uint64_t failAt) {
    const auto* first = reinterpret_cast<const uint8_t*>(PREFIXED_PART.data());
    const std::span<const uint8_t> bytes(first, PREFIXED_PART.size());
    PARSE_OUTCOME outcome;
    ArmAllocationGate(failAt);
    try {
        xml::CSaxEngine engine;
        CEveryElement visitor{engine};
        engine.PushChildHandler(xml::MakeHandler<&CEveryElement::OnElement>(&visitor));
        engine.ParseXml(bytes);
    } catch (...) {
        outcome.code = err::ResultCodeOf(std::current_exception());
    }
    outcome.gate = DisarmAllocationGate();
    return outcome;
}

TEST(ParserAllocations, EveryFailedReaderAllocationFailsThePartAsOutOfMemory) {
    ASSERT_EQ(ParseFailingAt(0).code, err::ERR_NONE);
    uint64_t failed = 0;
    for (uint64_t n = 1;; ++n) {
        const PARSE_OUTCOME outcome = ParseFailingAt(n);
        EXPECT_EQ(outcome.gate.alive, 0u) << "allocation " << n << ": blocks leaked";
        if (!outcome.gate.failed) break;
        ++failed;
        EXPECT_EQ(outcome.code, err::ERR_OUT_OF_MEMORY) << "allocation " << n << " failed";
    }
    EXPECT_GT(failed, 0u);
}

}  // namespace
}  // namespace flt::test
