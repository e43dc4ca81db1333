// One package that calls on most of what the filter carries (styles with a base, a list, fields,
// a bookmark, a hyperlink, a form field, a table with spans, a vertical merge and a nested table,
// a header), for the tests that run whole conversions many times over.
#pragma once

#include <cstdint>
#include <vector>

namespace flt::test {

std::vector<uint8_t> FeaturePackage();

}  // namespace flt::test
