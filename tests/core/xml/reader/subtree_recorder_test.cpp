#include "core/xml/reader/subtree_recorder.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "reader_test_support.h"

namespace flt::xml {
namespace {

using test::AsBytes;
using test::Narrow;
using test::ParseCode;
using vocab::Element;

enum class Refusal { none, memory, error, other };

class CTestConsumer : public IRecordingConsumer {
public:
    void TakeRecording(std::u16string_view xml) override {
        switch (refusal) {
        case Refusal::none: recordings.emplace_back(xml); break;
        case Refusal::memory: throw std::bad_alloc();
        case Refusal::error: throw err::CError(4);
        case Refusal::other: throw std::runtime_error("consumer");
        }
    }

    Refusal refusal = Refusal::none;
    std::vector<std::u16string> recordings;
};

// As the import will ask: a content control is recorded and its children handled, a text box
// is recorded and skipped. A w:tag asks too, which is ignored inside a recording. All text
// outside recordings is collected.
class CRecordingReader {
public:
    CRecordingReader(CSaxEngine& xml, CTestConsumer& consumer) : m_xml(xml), m_consumer(consumer) {}

    void Parse(std::string_view bytes) {
        m_xml.PushChildHandler(MakeHandler<&CRecordingReader::OnElement>(this));
        m_xml.ParseXml(AsBytes(bytes));
    }

    std::string log;
    std::u16string text;

private:
    void OnElement() {
        if (m_xml.Depth() == 1) m_xml.SetTextSink(MakeAppendingSink(text));
        log += Narrow(vocab::NameOf(m_xml.CurrentElement())) + " ";
        switch (m_xml.WordElement()) {
        case Element::sdt:
        case Element::tag:
            m_xml.RequestRecording(m_consumer);
            break;
        case Element::txbxContent:
            m_xml.RequestRecording(m_consumer);
            return m_xml.PushEndHandler({});
        default: break;
        }
        m_xml.PushChildHandler(MakeHandler<&CRecordingReader::OnElement>(this));
    }

    CSaxEngine& m_xml;
    CTestConsumer& m_consumer;
};

struct CRecordingCase {
    const char* name;
    std::string_view xml;
    std::u16string_view expectedRecording;
    std::string_view expectedLog;
    std::u16string_view expectedText;
};

void PrintTo(const CRecordingCase& row, std::ostream* out) { *out << row.name; }

class SubtreeRecorder : public ::testing::TestWithParam<CRecordingCase> {};

TEST_P(SubtreeRecorder, RecordsTheElementAsStandaloneXml) {
    CSaxEngine xml;
    CTestConsumer consumer;
    CRecordingReader reader(xml, consumer);
    reader.Parse(GetParam().xml);
    EXPECT_EQ(consumer.recordings, std::vector<std::u16string>{std::u16string(GetParam().expectedRecording)});
    EXPECT_EQ(reader.log, GetParam().expectedLog);
    EXPECT_EQ(reader.text, GetParam().expectedText);
}

const CRecordingCase RECORDING_CASES[] = {
    {"StrictContentControlUpToItsContent",
     "<w:document xmlns:w='http://purl.oclc.org/ooxml/wordprocessingml/main'"
     " xmlns:r='http://purl.oclc.org/ooxml/officeDocument/relationships' xmlns:x='urn:vendor'><w:body>"
     "<w:sdt><w:sdtPr><w:alias w:val='A&amp;B'/><w:tag w:val='t'/><w:docPartObj><w:docPartGallery w:val='g'/>"
     "</w:docPartObj></w:sdtPr><w:sdtEndPr><w:rPr/></w:sdtEndPr><w:sdtContent><w:p>in</w:p></w:sdtContent></w:sdt>"
     "<w:p>after</w:p></w:body></w:document>",
     u"<w:sdt xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
     u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns:x=\"urn:vendor\">"
     u"<w:sdtPr><w:alias w:val=\"A&amp;B\"/><w:tag w:val=\"t\"/><w:docPartObj><w:docPartGallery w:val=\"g\"/>"
     u"</w:docPartObj></w:sdtPr><w:sdtEndPr><w:rPr/></w:sdtEndPr></w:sdt>",
     "document body sdt sdtPr alias tag docPartObj docPartGallery sdtEndPr rPr sdtContent p p ",
     u"inafter"},
    {"ContentControlWithoutContentEndsWithIt",
     "<w:body xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
     "<w:sdt><w:sdtPr><w:id w:val='7'/></w:sdtPr></w:sdt><w:p>after</w:p></w:body>",
     u"<w:sdt xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
     u"<w:sdtPr><w:id w:val=\"7\"/></w:sdtPr></w:sdt>",
     "body sdt sdtPr id p ",
     u"after"},
    {"TextBoxWithItsTextAndInnermostDeclarations",
     "<w:body xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
     " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'>"
     "<w:p xmlns:wps='urn:vendor:inner'>before"
     "<w:txbxContent xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' a:ignored='1'>"
     "<w:p xmlns:w14='http://schemas.microsoft.com/office/word/2010/wordml' w14:paraId='1A' xml:space='preserve'>"
     "<w:r><w:t>Hi &lt;there&gt; &#x1F600;</w:t></w:r></w:p></w:txbxContent>after</w:p></w:body>",
     u"<w:txbxContent xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
     u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
     u" xmlns:wps=\"urn:vendor:inner\">"
     u"<w:p xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" w14:paraId=\"1A\" xml:space=\"preserve\">"
     u"<w:r><w:t>Hi &lt;there&gt; \U0001F600</w:t></w:r></w:p></w:txbxContent>",
     "body p txbxContent ",
     u"beforeafter"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SubtreeRecorder, ::testing::ValuesIn(RECORDING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording that cannot be handed over loses text: the part fails, and the engine records the
// next part as if nothing had happened.
TEST(SubtreeRecorder, RefusedRecordingFailsThePart) {
    constexpr std::string_view PART =
        "<w:body xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
        "<w:txbxContent><w:p/></w:txbxContent></w:body>";
    const std::pair<Refusal, int32_t> cases[] = {{Refusal::memory, 3}, {Refusal::error, 9}, {Refusal::other, 9}};
    for (const auto& [refusal, code] : cases) {
        CSaxEngine xml;
        CTestConsumer consumer;
        consumer.refusal = refusal;
        CRecordingReader reader(xml, consumer);
        try {
            reader.Parse(PART);
            ADD_FAILURE() << "no failure for refusal " << static_cast<int>(refusal);
        } catch (const err::CError& error) {
            EXPECT_EQ(error.Code(), code);
        }
        consumer.refusal = Refusal::none;
        reader.Parse(PART);
        EXPECT_EQ(consumer.recordings.size(), 1u);
    }
}

}  // namespace
}  // namespace flt::xml
