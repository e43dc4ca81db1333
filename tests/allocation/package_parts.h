// Exported packages compared part by part. Relationship ids come from a counter that rises across
// all exports of the process, so two sound exports differ in their numbers alone; the numbers are
// renamed in the order they first appear, which keeps which reference meets which relationship.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace flt::test {

using PackageParts = std::map<std::string, std::string>;  // by entry name

// The entries of a package, XML parts with their relationship ids renumbered; nothing when the
// package cannot be read.
std::optional<PackageParts> ReadComparableParts(std::span<const uint8_t> archive);

// Empty when both packages hold the same parts with the same content; otherwise what differs.
std::string DifferenceBetween(std::span<const uint8_t> expected, std::span<const uint8_t> actual);

}  // namespace flt::test
