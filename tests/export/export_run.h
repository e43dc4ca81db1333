// Runs whole exports of built host documents and opens the packages they make.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "qv_dox/filter.h"

namespace flt::test {

struct ExportedPackage {
    uint16_t code = 0;
    std::map<std::string, std::string> parts;  // by entry name, as UTF-8 text
    std::string archive;                       // the package's bytes

    bool Has(const std::string& name) const { return parts.contains(name); }
    const std::string& Part(const std::string& name) const;
    // The package's bytes as the import takes them, for another round.
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(archive.data()), archive.size()};
    }
};

// QV_Export in memory mode; on success the package's entries are read back.
ExportedPackage ExportToMemory(std::span<const uint8_t> document, FH_HOST_SETTINGS* settings = nullptr);

// The entries of a package, or nothing when it cannot be read.
std::optional<std::map<std::string, std::string>> ReadPackage(std::span<const uint8_t> archive);

// How often `needle` occurs in `text`.
size_t CountOf(const std::string& text, const std::string& needle);

}  // namespace flt::test
