#include "export/export_filter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "export_run.h"
#include "support/host_block_builder.h"

namespace flt::test {
namespace {

BuiltDocument OneBlock(const BuiltBlock& block) { return CHostDocumentBuilder().Block(block).Build(); }

TEST(ExportFilter, SmokeDump) {
    const BuiltDocument doc = OneBlock(CHostBlockBuilder::Paragraphs(u"Hello\nWorld").Build());
    const ExportedPackage package = ExportToMemory(doc.bytes);
    ASSERT_EQ(package.code, 0);
    for (const auto& [name, text] : package.parts) std::cout << "== " << name << "\n" << text << "\n";
    std::ofstream("/tmp/export_smoke.docx", std::ios::binary) << package.archive;
}

}  // namespace
}  // namespace flt::test
