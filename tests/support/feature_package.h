// One package that calls on everything the filter carries, for the tests that run whole
// conversions many times over: styles with bases and a theme, a font table, settings, core and
// extended properties, lists with an override, fields, bookmarks, hyperlinks, form fields of each
// kind, content controls, a table with spans, a vertical merge and a nested table, two sections
// with headers and footers, inline and floating pictures, a shape with text, a group, VML shapes
// and an embedded object with its storage.
#pragma once

#include <cstdint>
#include <vector>

#include "qv_dox/filter.h"

namespace flt::test {

std::vector<uint8_t> FeaturePackage();

// Settings under which the package's fields, links, form fields, bookmark ranges, title and
// properties all reach the host document; the memory length is the package's.
FH_HOST_SETTINGS FeatureSettings(const std::vector<uint8_t>& package);

}  // namespace flt::test
