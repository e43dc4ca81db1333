/*
 * Builds packages part by part, commits them into global memory and checks either the entries read
 * back or the error raised. The first test fills the main document and two further parts, saves
 * them and looks for their targets in the relationship entries. The second forces the commit to
 * fail and checks that the output stays empty.
 */
#include "export/export_package.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "export_run.h"

namespace flt::exp {
namespace {

using vocab::ContentType;

TEST(ExportPackage, PartsAreRelatedFromWhereTheirTypeBelongs) {
    CExportPackage package;
    package.Document().CreateDocumentElement(vocab::Element::document, vocab::Namespace::w);
    const CreatedPart styles = package.CreatePart(u"/word/styles.xml", ContentType::styles);
    const CreatedPart core = package.CreatePart(u"/docProps/core.xml", ContentType::coreProperties);
    ASSERT_NE(styles.xml, nullptr);
    ASSERT_NE(core.xml, nullptr);
    // The values grow in order of creation, although the two parts hang from different sources:
    // styles from the main document, core from the package root.
    EXPECT_LT(styles.relationship, core.relationship);
    EXPECT_EQ(package.CreatePart(u"/word/media/image0001.png", ContentType::imagePng).xml, nullptr) << "not a story part";
    styles.xml->CreateDocumentElement(vocab::Element::styles, vocab::Namespace::w);
    core.xml->CreateDocumentElement(vocab::Element::coreProperties, vocab::Namespace::cp);
    CGlobalMem out;
    const size_t size = package.SaveTo(out);
    const auto parts = test::ReadPackage(std::span(static_cast<const uint8_t*>(out.GetPointer()), size));
    ASSERT_TRUE(parts.has_value());
    EXPECT_NE(parts->at("word/_rels/document.xml.rels").find("Target=\"styles.xml\""), std::string::npos);
    EXPECT_NE(parts->at("_rels/.rels").find("Target=\"docProps/core.xml\""), std::string::npos);
    EXPECT_NE(parts->at("_rels/.rels").find("Target=\"word/document.xml\""), std::string::npos);
}

TEST(ExportPackage, AFailedCommitFailsTheCallAndSavesNothing) {
    CExportPackage package;
    package.Document().CreateDocumentElement(vocab::Element::document, vocab::Namespace::w);
    // Two parts of one name cannot both be stored.
    for (int i = 0; i < 2; ++i) {
        // Creating the second part of the same name succeeds too; the clash comes up only when
        // SaveTo commits.
        const CreatedPart part = package.CreatePart(u"/word/settings.xml", ContentType::settings);
        ASSERT_NE(part.xml, nullptr);
        part.xml->CreateDocumentElement(vocab::Element::settings, vocab::Namespace::w);
    }
    CGlobalMem out;
    try {
        package.SaveTo(out);
        ADD_FAILURE() << "the commit failed silently";
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), err::ERR_GENERIC);
    }
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
}  // namespace flt::exp
