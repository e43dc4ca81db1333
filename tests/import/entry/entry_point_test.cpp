#include "import/entry_point.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

// Fields of the packed settings record, copied out before gtest binds references to them.
template <class T>
T Copy(T value) {
    return value;
}

using flt::test::CDocxBuilder;
using flt::test::CGlobalBlock;
namespace t = flt::test;

const std::string DOCUMENT = t::DocumentXml("<w:p><w:r><w:t>Text</w:t></w:r></w:p>");
constexpr std::string_view CORE_PROPERTIES =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>T</dc:title></cp:coreProperties>)";

struct Outcome {
    uint16_t code = 0;
    uintptr_t cell = 0;
    FH_HOST_SETTINGS settings{};
};

Outcome Import(const CDocxBuilder& builder, uint32_t reserved = 0, uintptr_t version = 1800) {
    const CGlobalBlock block(builder.Build());
    Outcome outcome;
    outcome.cell = version;
    outcome.settings.options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    outcome.code = RunImport(block.Handle(), QV_NO_FILE, nullptr, &outcome.cell, &outcome.settings, reserved);
    return outcome;
}

// Each failure shows at its own step: the codes prove how far the run sequence went.
TEST(ImportEntry, FailuresOfTheRunSequence) {
    struct Case {
        const char* what;
        CDocxBuilder builder;
        uint16_t code;
    };
    const Case cases[] = {
        {"no content types", CDocxBuilder::WithDocument(DOCUMENT).OmitContentTypes(), err::ERR_BAD_PARAMETER},
        {"no main document", CDocxBuilder().AddDefault("xml", t::CT_XML).AddPart("a.xml", "<a/>"),
         err::ERR_BAD_PARAMETER},
        {"a main document the package lacks",
         CDocxBuilder()
             .AddDefault("xml", t::CT_XML)
             .AddOverride("/word/document.xml", t::CT_DOCUMENT_MAIN)
             .AddPart("a.xml", "<a/>"),
         err::ERR_GENERIC},
        {"malformed package relationships",
         CDocxBuilder::WithDocument(DOCUMENT).AddPart("_rels/.rels", "<Relationships"), err::ERR_BAD_HOST_DATA},
        {"malformed core properties",
         CDocxBuilder::WithDocument(DOCUMENT)
             .AddPart("docProps/core.xml", "<cp:coreProperties")
             .AddOverride("/docProps/core.xml", t::CT_CORE_PROPERTIES),
         err::ERR_BAD_HOST_DATA},
        {"malformed settings",
         CDocxBuilder::WithDocument(DOCUMENT).AddDocumentPart("settings.xml", t::CT_SETTINGS, "settings", "rId9",
                                                              "<w:settings><w:foo></w:settings>"),
         err::ERR_BAD_HOST_DATA},
        {"settings with a document type",
         CDocxBuilder::WithDocument(DOCUMENT).AddDocumentPart("settings.xml", t::CT_SETTINGS, "settings", "rId9",
                                                              "<!DOCTYPE s [<!ENTITY e 'x'>]><s>&e;</s>"),
         err::ERR_BAD_HOST_DATA},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Import(c.builder);
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.cell, 0u) << c.what;
        EXPECT_EQ(Copy(outcome.settings.title), nullptr) << c.what;
        EXPECT_EQ(Copy(outcome.settings.properties), nullptr) << c.what;
    }
}

// The body of the main document is not read yet: a well-formed package must not come back as a
// success with nothing in it.
TEST(ImportEntry, APackageWhoseBodyWasNotReadIsNoSuccess) {
    const CDocxBuilder builder = CDocxBuilder::WithDocument(DOCUMENT)
                                     .AddPart("docProps/core.xml", CORE_PROPERTIES)
                                     .AddOverride("/docProps/core.xml", t::CT_CORE_PROPERTIES);
    for (const uint32_t reserved : {0u, 0xFFFFFFFFu}) {  // the sixth argument changes nothing
        const Outcome outcome = Import(builder, reserved);
        EXPECT_EQ(outcome.code, err::ERR_GENERIC);
        EXPECT_EQ(outcome.cell, 0u);
        EXPECT_EQ(Copy(outcome.settings.title), nullptr);
        EXPECT_EQ(Copy(outcome.settings.properties), nullptr);
    }
}

TEST(ImportEntry, ArgumentFailuresBeforeAnythingIsRead) {
    const CDocxBuilder builder = CDocxBuilder::WithDocument(DOCUMENT);
    EXPECT_EQ(Import(builder, 0, 1799).code, err::ERR_INTERFACE_VERSION);
    uintptr_t cell = 1800;
    EXPECT_EQ(RunImport(nullptr, QV_NO_FILE, nullptr, &cell, nullptr, 0), err::ERR_READ);
    EXPECT_EQ(cell, 0u);
}

}  // namespace
}  // namespace flt::imp
