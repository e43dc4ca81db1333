// Every XML part of the real documents reads through the engine; damaged packages neither
// crash it nor make it read outside their bytes (the sanitizer build watches that).
#include <gtest/gtest.h>

#include <string>

#include "core/package/zip_package.h"
#include "support/corpus.h"
#include "support/xml_walker.h"

namespace flt {
namespace {

bool IsXmlPart(const std::string& name) {
    const auto endsWith = [&](std::string_view suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".xml") || endsWith(".rels");
}

// Reads every XML part of the package; answers the code of each part that failed.
std::vector<std::pair<std::string, int32_t>> ReadXmlParts(const std::vector<uint8_t>& bytes, size_t& read) {
    std::vector<std::pair<std::string, int32_t>> failures;
    ZipPackage package;
    if (!package.Open(bytes)) return failures;
    xml::CSaxEngine engine;
    test::CXmlWalker walker(engine);
    for (const Part& part : package.Parts()) {
        if (!IsXmlPart(part.GetName())) continue;
        std::vector<uint8_t> data;
        if (part.GetData(data) != ZIP_OK) continue;
        try {
            walker.Read(data);
            ++read;
        } catch (const err::CError& error) {
            failures.emplace_back(part.GetName(), error.Code());
        }
    }
    return failures;
}

TEST(CorpusParse, EveryXmlPartOfTheDocumentsReads) {
    const auto files = test::CorpusFiles("documents");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << test::CorpusFolder("documents");
    size_t read = 0;
    for (const auto& path : files) {
        for (const auto& [name, code] : ReadXmlParts(test::ReadFileBytes(path), read)) {
            ADD_FAILURE() << path << " " << name << " gave code " << code;
        }
    }
    EXPECT_GT(read, files.size());
}

TEST(CorpusParse, DamagedPackagesFailCleanly) {
    const auto files = test::CorpusFiles("broken");
    if (files.empty()) GTEST_SKIP() << "no corpus folder " << test::CorpusFolder("broken");
    size_t read = 0;
    for (const auto& path : files) {
        // Malformed parts are refused with code 2; nothing else may come out of a part.
        for (const auto& [name, code] : ReadXmlParts(test::ReadFileBytes(path), read)) {
            EXPECT_EQ(code, err::ERR_BAD_HOST_DATA) << path << " " << name;
        }
    }
}

}  // namespace
}  // namespace flt
