// Whole files in and out of host blocks. Output goes to a temporary file beside the target and is
// renamed over it only when complete, so a failure leaves no output and an existing file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "host_block.h"

namespace qvdox {

// What went wrong, in words; empty when nothing did.
struct CFileProblem {
    std::string reason;
    bool outOfMemory = false;

    explicit operator bool() const { return !reason.empty(); }
};

// Reads the whole file into a new movable block.
CFileProblem ReadWholeFile(const std::filesystem::path& path, CHostBlock& block);

// Replaces (or creates) the file with these bytes.
CFileProblem WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace qvdox
