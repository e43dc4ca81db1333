#include "import/package/part_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "support/docx_builder.h"

namespace flt::imp {
namespace {

using flt::test::CDocxBuilder;

// Records the phase that the loader shows while its root element is read, and may try to load
// another part from inside the parse.
class CPhaseProbe {
public:
    CPhaseProbe(CPartLoader& loader, bool reenter) : m_loader(loader), m_reenter(reenter) {}

    xml::CHandler Root() { return xml::MakeHandler<&CPhaseProbe::OnRoot>(this); }
    ParsePhase seen = ParsePhase::idle;

private:
    void OnRoot() {
        seen = m_loader.Phase();
        if (m_reenter) m_loader.ParsePart(u"/b.xml", ParsePhase::settings, Root());
    }

    CPartLoader& m_loader;
    bool m_reenter;
};

class PartLoader : public ::testing::Test {
protected:
    void Open(const CDocxBuilder& builder) {
        m_archive = builder.Build();
        ASSERT_TRUE(m_zip.Open(m_archive));
    }

    int32_t ParseCode(std::u16string_view name, CPhaseProbe& probe) {
        try {
            return m_loader.ParsePart(name, ParsePhase::styles, probe.Root()) ? 0 : -1;
        } catch (const err::CError& error) {
            return error.Code();
        }
    }

    std::vector<uint8_t> m_archive;
    ZipPackage m_zip;
    xml::CSaxEngine m_xml;
    CPartLoader m_loader{m_zip, m_xml};
};

TEST_F(PartLoader, ParsesUnderItsPhaseAndIsIdleAfterwards) {
    Open(CDocxBuilder().AddPart("a.xml", "<a/>").AddPart("bad.xml", "<a>").OmitContentTypes());
    CPhaseProbe probe(m_loader, false);
    EXPECT_EQ(ParseCode(u"/a.xml", probe), 0);
    EXPECT_EQ(probe.seen, ParsePhase::styles);
    EXPECT_TRUE(m_loader.IsIdle());
    EXPECT_EQ(ParseCode(u"/missing.xml", probe), -1);
    EXPECT_EQ(ParseCode(u"", probe), -1);
    EXPECT_EQ(ParseCode(u"/bad.xml", probe), err::ERR_BAD_HOST_DATA);
    EXPECT_TRUE(m_loader.IsIdle());  // also after a failed parse
}

TEST_F(PartLoader, ALoaderEnteredDuringAParseFails) {
    Open(CDocxBuilder().AddPart("a.xml", "<a/>").AddPart("b.xml", "<b/>").OmitContentTypes());
    CPhaseProbe probe(m_loader, true);
    EXPECT_EQ(ParseCode(u"/a.xml", probe), err::ERR_GENERIC);
    EXPECT_TRUE(m_loader.IsIdle());
    CPhaseProbe plain(m_loader, false);
    EXPECT_EQ(ParseCode(u"/b.xml", plain), 0);  // the loader is usable again
}

TEST_F(PartLoader, APartThatCannotBeExtractedFailsWithReadError) {
    const std::string text(200, 'x');
    Open(CDocxBuilder().AddPart("a.xml", "<a>" + text + "</a>").OmitContentTypes());
    // Spoil the deflated data that follows the local header and name of the only entry.
    constexpr size_t LOCAL_HEADER = 30;
    m_archive[LOCAL_HEADER + std::string_view("a.xml").size() + 1] ^= 0x5A;
    ASSERT_TRUE(m_zip.Open(m_archive));
    CPhaseProbe probe(m_loader, false);
    EXPECT_EQ(ParseCode(u"/a.xml", probe), err::ERR_READ);
    EXPECT_TRUE(m_loader.IsIdle());
}

TEST_F(PartLoader, AnExtractedPartParsesTwice) {
    Open(CDocxBuilder().AddPart("word/document.xml", "<a/>").OmitContentTypes());
    const std::optional<PartBytes> bytes = m_loader.Extract(u"/word/document.xml");
    ASSERT_TRUE(bytes.has_value());
    for (const ParsePhase phase : {ParsePhase::storyPrescan, ParsePhase::storyImport}) {
        CPhaseProbe probe(m_loader, false);
        m_loader.Parse(*bytes, phase, probe.Root());
        EXPECT_EQ(probe.seen, phase);
    }
    EXPECT_FALSE(m_loader.Extract(u"/word/none.xml").has_value());
}

}  // namespace
}  // namespace flt::imp
