#include "import/package/part_loader.h"

#include <gtest/gtest.h>

#include <span>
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

// Every element below the root, in document order, as the engine hands them to the story.
class CElementLog {
public:
    explicit CElementLog(xml::CSaxEngine& xml) : m_xml(xml) {}
    xml::CHandler Root() { return xml::MakeHandler<&CElementLog::OnRoot>(this); }
    std::vector<vocab::Element> seen;

private:
    void OnRoot() { m_xml.PushHandler(xml::MakeHandler<&CElementLog::OnElement>(this)); }
    void OnElement() {
        seen.push_back(m_xml.WordElement());
        m_xml.PushHandler(xml::MakeHandler<&CElementLog::OnElement>(this));
    }

    xml::CSaxEngine& m_xml;
};

struct CChoiceCase {
    const char* required;
    bool inRun;
    ParsePhase phase;
    std::vector<vocab::Element> expected;  // below the run or paragraph
};

// Inside a run, a Choice of the Word drawing namespaces is the drawing: read in a story's import
// pass, passed over with its Fallback elsewhere; what the loader cannot judge reads the Fallback.
TEST_F(PartLoader, AlternateContentInARunReadsTheDrawingChoiceOnlyInTheImportPass) {
    using vocab::Element;
    const std::vector<CChoiceCase> cases = {
        {"wps", true, ParsePhase::storyImport, {Element::drawing}},
        {"wpg", true, ParsePhase::storyImport, {Element::drawing}},
        {"wpc", true, ParsePhase::storyImport, {Element::drawing}},
        {"wps", true, ParsePhase::storyPrescan, {}},
        {"wps", true, ParsePhase::styles, {}},
        {"wps", false, ParsePhase::storyImport, {Element::pict}},  // not in a run
        {"wps wpg", true, ParsePhase::storyImport, {Element::pict}},
        {"x", true, ParsePhase::storyImport, {Element::pict}},  // no such prefix declared
        {"w14", true, ParsePhase::storyImport, {Element::pict}},
    };
    for (const CChoiceCase& c : cases) {
        const std::string container = c.inRun ? "w:r" : "w:p";
        const std::string xml =
            "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
            "xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006' "
            "xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape' "
            "xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup' "
            "xmlns:wpc='http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas' "
            "xmlns:w14='http://schemas.microsoft.com/office/word/2010/wordml'><" +
            container + "><mc:AlternateContent><mc:Choice Requires='" + c.required +
            "'><w:drawing/></mc:Choice><mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></" + container +
            "></w:document>";
        CElementLog log(m_xml);
        m_loader.Parse(std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()), c.phase, log.Root());
        std::vector<Element> expected = {c.inRun ? Element::r : Element::p};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(log.seen, expected) << c.required << (c.inRun ? " in a run" : " in a paragraph");
    }
}

// Counts the elements that reach it: the story's VML reader in the import.
class CVmlLog {
public:
    explicit CVmlLog(xml::CSaxEngine& xml) : m_xml(xml) {}
    xml::CHandler Handler() { return xml::MakeHandler<&CVmlLog::OnElement>(this); }
    int seen = 0;

private:
    void OnElement() {
        ++seen;
        m_xml.PushHandler(Handler());
    }

    xml::CSaxEngine& m_xml;
};

// A Choice requiring VML in a run goes to the VML handler in a story's import pass and is passed
// over elsewhere; with no VML handler the Fallback is read.
TEST_F(PartLoader, AVmlChoiceInARunGoesToTheVmlHandlerOnlyInTheImportPass) {
    using vocab::Element;
    struct Case {
        ParsePhase phase;
        bool handler;
        std::vector<Element> expected;  // what the run's own handler sees
        int vmlElements;
    };
    const Case cases[] = {
        {ParsePhase::storyImport, true, {Element::r}, 2},
        {ParsePhase::storyPrescan, true, {Element::r}, 0},
        {ParsePhase::storyImport, false, {Element::r, Element::pict}, 0},
    };
    const std::string xml = "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
                            "xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006' "
                            "xmlns:v='urn:schemas-microsoft-com:vml'><w:r><mc:AlternateContent>"
                            "<mc:Choice Requires='v'><v:rect><v:fill/></v:rect></mc:Choice>"
                            "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></w:r></w:document>";
    for (const Case& c : cases) {
        CElementLog log(m_xml);
        CVmlLog vml(m_xml);
        m_loader.SetVmlChoiceHandler(c.handler ? vml.Handler() : xml::CHandler{});
        m_loader.Parse(std::span(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()), c.phase, log.Root());
        EXPECT_EQ(log.seen, c.expected);
        EXPECT_EQ(vml.seen, c.vmlElements);
    }
    m_loader.SetVmlChoiceHandler({});
}

}  // namespace
}  // namespace flt::imp
