// A host that loads qv_dox.dll converts the whole corpus in this one process, as the Linux
// build's qvdox does it (same options), and leaves each block and package for the checkers.
// scripts/check-windows-corpus.sh then holds them against the checkers and the Linux results.
#include <windows.h>

#include <gtest/gtest.h>

#include "qv_dox/filter.h"
#include "support/corpus.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What qvdox passes when no options are given.
constexpr uint32_t QVDOX_OPTIONS = 0x6080480;
// Where the results go; without it the test has nothing to hand over and skips.
constexpr const char* OUTPUT_VARIABLE = "QV_DOX_CORPUS_OUT";

using ImportFunction = uint16_t(__stdcall*)(QV_HGLOBAL, QV_FILE, const void*, uintptr_t*, FH_HOST_SETTINGS*, uint32_t);
using ExportFunction = uint16_t(__stdcall*)(QV_HGLOBAL, QV_FILE, QV_HGLOBAL*, FH_HOST_SETTINGS*, uint32_t*);

template <typename Function>
Function As(FARPROC entry) {
    Function typed = nullptr;
    static_assert(sizeof typed == sizeof entry);
    std::memcpy(&typed, &entry, sizeof typed);
    return typed;
}

HGLOBAL GlobalCopy(const std::vector<uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block == nullptr) return nullptr;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Writes the block's bytes and frees it.
void WriteAndFree(HGLOBAL block, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(GlobalLock(block)), static_cast<std::streamsize>(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
}

void FreeSettingsBlocks(const FH_HOST_SETTINGS& settings) {
    for (QV_HGLOBAL block : {settings.title, settings.properties})
        if (block != nullptr) GlobalFree(static_cast<HGLOBAL>(block));
}

TEST(CorpusThroughTheDll, ConvertsEveryDocumentInOneProcess) {
    const char* output = std::getenv(OUTPUT_VARIABLE);
    if (output == nullptr) GTEST_SKIP() << OUTPUT_VARIABLE << " names no folder for the results";
    const std::vector<std::filesystem::path> documents = flt::test::CorpusFiles("documents");
    if (documents.empty()) GTEST_SKIP() << "no corpus beside this checkout";
    HMODULE library = LoadLibraryW(L"qv_dox.dll");
    ASSERT_NE(library, nullptr);
    const auto import = As<ImportFunction>(GetProcAddress(library, "QV_Import"));
    const auto exportPackage = As<ExportFunction>(GetProcAddress(library, "QV_Export"));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(exportPackage, nullptr);
    const std::filesystem::path folder(output);
    std::filesystem::create_directories(folder);
    std::ofstream codes(folder / "codes.tsv", std::ios::binary);  // read on Linux
    for (const std::filesystem::path& document : documents) {
        const std::string name = document.stem().string();
        HGLOBAL package = GlobalCopy(flt::test::ReadFileBytes(document));
        ASSERT_NE(package, nullptr);
        FH_HOST_SETTINGS settings{};
        settings.options = QVDOX_OPTIONS;
        uintptr_t cell = QV_HOST_FORMAT_VERSION;
        const uint16_t imported = import(package, QV_NO_FILE, nullptr, &cell, &settings, 0);
        GlobalFree(package);
        uint16_t exported = 0;
        if (imported == 0) {
            const auto block = reinterpret_cast<HGLOBAL>(cell);
            QV_HGLOBAL result = nullptr;
            exported = exportPackage(block, QV_NO_FILE, &result, &settings, nullptr);
            WriteAndFree(block, folder / (name + ".qvd"));
            if (exported == 0) WriteAndFree(static_cast<HGLOBAL>(result), folder / (name + ".docx"));
        }
        FreeSettingsBlocks(settings);
        codes << name << '\t' << imported << '\t' << exported << '\n';
    }
    FreeLibrary(library);
}

}  // namespace
