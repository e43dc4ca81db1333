// A package taken through the public import as a host hands it over: in memory of its own, or
// in a global block.
#pragma once

#include <cstdint>
#include <span>

#include "qv_dox/filter.h"
#include "support/docx_builder.h"

namespace flt::test {

struct ImportedPackage {
    uint16_t code = 0;
    CGlobalBlock document;  // no block after a failure
};

// QV_Import with `settings`, whose memory length is set here to the package's: without it all
// readable memory after the package would count as part of it.
inline ImportedPackage ImportFromMemory(std::span<const uint8_t> package, FH_HOST_SETTINGS settings = {}) {
    settings.memory_length = static_cast<uint32_t>(package.size());
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ImportedPackage result;
    result.code = QV_Import(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0);
    if (result.code == 0) *result.document.Out() = reinterpret_cast<QV_HGLOBAL>(cell);
    return result;
}

// QV_Import of a package handed over in a global block, without settings.
inline ImportedPackage ImportFromBlock(std::span<const uint8_t> package) {
    const CGlobalBlock input(package);
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ImportedPackage result;
    result.code = QV_Import(input.Handle(), QV_NO_FILE, nullptr, &cell, nullptr, 0);
    if (result.code == 0) *result.document.Out() = reinterpret_cast<QV_HGLOBAL>(cell);
    return result;
}

}  // namespace flt::test
