// The package that the failing-allocation, thread and load tests convert over and over must
// really reach every feature, or those tests prove less than they claim: each feature is seen
// again in the package that a round trip writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "platform/global_memory.h"
#include "qv_dox/filter.h"
#include "support/docx_builder.h"
#include "support/feature_package.h"

namespace flt::test {
namespace {

// The package goes in through the public import call, the resulting document is exported again,
// and the written parts are searched for one piece of text per feature.
TEST(FeaturePackage, EveryFeatureComesThroughARoundTrip) {
    const std::vector<uint8_t> package = FeaturePackage();
    FH_HOST_SETTINGS settings = FeatureSettings(package);
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    ASSERT_EQ(QV_Import(nullptr, QV_NO_FILE, package.data(), &cell, &settings, 0), QV_OK);
    // The handle in the cell now belongs to the caller. Its bytes are kept in a vector of their
    // own, so the document does not depend on the adopted block, a temporary that ends with this
    // statement.
    const std::vector<uint8_t> document = CGlobalBlock::Adopt(reinterpret_cast<QV_HGLOBAL>(cell)).Bytes();
    const CGlobalBlock title = CGlobalBlock::Adopt(settings.title);
    const CGlobalBlock properties = CGlobalBlock::Adopt(settings.properties);
    FH_HOST_SETTINGS exportSettings{};
    // Only the options are carried over. The title expected in docProps/core.xml therefore has to
    // come out of the document block, not from the title handle in the import settings.
    exportSettings.options = settings.options;
    const ExportedPackage exported = ExportToMemory(document, &exportSettings);
    ASSERT_EQ(exported.code, QV_OK);

    // Part names are the export's own: each mark is looked for in the parts whose names begin so.
    struct Seen {
        // Used only to name the lost feature in the failure message.
        const char* feature;
        std::string parts;
        std::string mark;
    };
    const Seen expected[] = {
        {"a heading style", "word/styles.xml", "<w:name w:val=\"heading 1\"/>"},
        {"a list", "word/numbering.xml", "w:numFmt w:val=\"lowerLetter\""},
        {"a bookmark", "word/document.xml", "w:name=\"Intro\""},
        {"a reference field", "word/document.xml", "REF Intro"},
        {"a hyperlink", "word/document.xml", "HYPERLINK \"http://example.org/\""},
        {"a check box", "word/document.xml", "<w:checkBox>"},
        {"a text form field", "word/document.xml", "<w:textInput>"},
        {"a drop-down form field", "word/document.xml", "<w:ddList>"},
        {"a content control", "word/document.xml", "<w:sdt>"},
        {"a vertical merge", "word/document.xml", "<w:vMerge"},
        {"a nested table", "word/document.xml", "Nested"},
        {"the text of a shape", "word/document.xml", "Shape text"},
        {"the text of a VML box", "word/document.xml", "VML box"},
        {"a header with its text box", "word/header", "Header box"},
        {"a footer with a field", "word/footer", "NUMPAGES"},
        {"the first section's columns", "word/document.xml", "w:num=\"2\""},
        {"the title", "docProps/core.xml", "Every feature"},
    };
    for (const Seen& seen : expected) {
        const auto holds = [&](const auto& part) {
            // The prefix word/header matches word/header1.xml, for example, whatever number the
            // export gives. The mark is compared as raw text, so the quotes and the spelling of
            // attributes count.
            return part.first.starts_with(seen.parts) && part.second.find(seen.mark) != std::string::npos;
        };
        // One matching part is enough: a mark need not be in every header or footer.
        EXPECT_TRUE(std::ranges::any_of(exported.parts, holds)) << seen.feature;
    }
    size_t pictures = 0;
    size_t embeddings = 0;
    for (const auto& [name, bytes] : exported.parts) {
        pictures += name.starts_with("word/media/") ? 1 : 0;
        embeddings += name.starts_with("word/embeddings/") ? 1 : 0;
    }
    // Pictures have only a lower bound, while the single embedding may be neither lost nor
    // doubled.
    EXPECT_GE(pictures, 3u) << "inline, floating and grouped pictures";
    EXPECT_EQ(embeddings, 1u) << "the embedded object keeps its storage";
}

}  // namespace
}  // namespace flt::test
