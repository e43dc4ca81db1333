/*
 * Imports the corpus documents tagged with field-related features and expects each run to end with
 * ERR_NONE. TaggedDocuments picks the paths from a tab-separated index beside the documents
 * folder; the test then runs each of them under four option sets, and is skipped when nothing was
 * picked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "field_test_support.h"
#include "qv_dox/filter.h"
#include "support/corpus.h"

namespace flt::imp {
namespace {

namespace fs = std::filesystem;

// The corpus documents whose features name fields, links, bookmarks or form fields.
std::vector<fs::path> TaggedDocuments() {
    std::vector<fs::path> files;
    // A missing index is no error here: the stream fails to open, the loop does not run and the
    // list stays empty.
    std::ifstream index(flt::test::CorpusFolder("documents").parent_path() / "INDEX.tsv");
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream columns(line);
        std::string file, repository, path, licence, features;
        std::getline(columns, file, '\t');
        std::getline(columns, repository, '\t');
        std::getline(columns, path, '\t');
        std::getline(columns, licence, '\t');
        std::getline(columns, features, '\t');
        for (const char* tag : {"fields", "hyperlinks", "bookmarks", "form-fields"}) {
            // The commas at both ends make a tag match whole entries only: ",form-fields," does
            // not contain ",fields,".
            if (("," + features + ",").find("," + std::string(tag) + ",") != std::string::npos) {
                files.push_back(flt::test::CorpusFolder("documents").parent_path() / file);
                // One matching tag is enough; going on would list a file with two tags twice.
                break;
            }
        }
    }
    return files;
}

// Each option bit set and clear: the stories import and the main story has its text.
TEST(FieldCorpus, TaggedDocumentsImportUnderEveryOption) {
    const std::vector<fs::path> files = TaggedDocuments();
    if (files.empty()) GTEST_SKIP() << "no corpus index beside " << flt::test::CorpusFolder("documents");
    for (const uint32_t options : {0u, QV_OPT_HOST_HYPERLINKS | QV_OPT_HOST_FIELDS | QV_OPT_BOOKMARK_RANGES,
                                   QV_OPT_HOST_FIELDS, QV_OPT_BOOKMARK_RANGES}) {
        for (const fs::path& path : files) {
            const std::vector<uint8_t> bytes = flt::test::ReadFileBytes(path);
            test::CFieldHarness harness(bytes, options);
            EXPECT_EQ(harness.Run(), err::ERR_NONE) << path << " options " << options;
        }
    }
}

}  // namespace
}  // namespace flt::imp
