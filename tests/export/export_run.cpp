/*
 * Gives the export tests their way in and out: ExportToMemory runs an export on a document held in
 * global memory, copies the package out, frees it and has ReadPackage unpack the entries. Failures
 * along the way are recorded as test failures, and the caller still gets a result to look at.
 */
#include "export_run.h"

#include <gtest/gtest.h>

#include "core/package/zip_package.h"
#include "library/entry_points.h"
#include "platform/global_memory.h"
#include "support/host_block_builder.h"

namespace flt::test {

const std::string& ExportedPackage::Part(const std::string& name) const {
    // Static, because the function returns a reference and a missing part still needs a string
    // that outlives the call.
    static const std::string NONE;
    const auto found = parts.find(name);
    EXPECT_NE(found, parts.end()) << "no part " << name;
    return found == parts.end() ? NONE : found->second;
}

std::optional<std::map<std::string, std::string>> ReadPackage(std::span<const uint8_t> archive) {
    ZipPackage zip;
    if (!zip.Open(archive)) return std::nullopt;
    std::map<std::string, std::string> parts;
    for (const Part& part : zip.Parts()) {
        std::vector<uint8_t> data;
        if (part.GetData(data) != ZIP_OK) return std::nullopt;
        parts[part.GetName()] = std::string(data.begin(), data.end());
    }
    return parts;
}

ExportedPackage ExportToMemory(std::span<const uint8_t> document, FH_HOST_SETTINGS* settings) {
    const CTestGlobal block(document);
    QV_HGLOBAL package = nullptr;
    uint32_t size = 0;
    ExportedPackage result;
    result.code = exp::RunExport(block.Handle(), QV_NO_FILE, &package, settings, &size);
    if (result.code != 0) {
        EXPECT_EQ(package, nullptr) << "a failed export handed a package over";
        return result;
    }
    EXPECT_EQ(platform::GetGlobalSize(package), size);
    const auto* bytes = static_cast<const uint8_t*>(platform::LockGlobalHandle(package));
    // The copy must come before the unlock and the free, since bytes points into the package's own
    // memory.
    result.archive.assign(reinterpret_cast<const char*>(bytes), size);
    platform::UnlockGlobalHandle(package);
    platform::FreeGlobal(package);
    const auto parts = ReadPackage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(result.archive.data()), result.archive.size()));
    EXPECT_TRUE(parts.has_value()) << "the package cannot be read";
    if (parts) result.parts = *parts;
    return result;
}

size_t CountOf(const std::string& text, const std::string& needle) {
    size_t count = 0;
    // Each search starts behind the last match, so matches don't overlap: "aa" occurs once in
    // "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

}  // namespace flt::test
