#include "core/xml/reader/sax_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <new>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "reader_test_support.h"

namespace flt::xml {
namespace {

using test::AsBytes;
using test::Narrow;
using test::ParseCode;
using vocab::Element;

// How the scripted reader opens an element of a given name.
enum class Open {
    nothing,
    child,        // the next level's handler, end logged
    endOnly,      // PushEndHandler, end logged
    transparent,  // PushTransparentHandler, end logged
    collect,      // CollectTextInto, end logged with the text
    failCode4,
    failMemory,
    failOther,
    failAtEnd,       // an end callback that throws CError 5
    failInTextSink,  // a text sink that throws CError 6, children opened
    parseAgain,      // calls Parse from inside the handler
};

struct CStep {
    std::u16string_view element;
    Open open;
};

// Logs "level:element" for each element its handlers see and "/element" for each end callback,
// and opens elements as its script says. Levels tell which handler saw an element: a child
// push moves to the next level, a transparent push stays.
class CScriptedReader {
public:
    CScriptedReader(CSaxEngine& xml, std::vector<CStep> script) : m_xml(xml), m_script(std::move(script)) {
        for (size_t i = 0; i < m_levels.size(); ++i) m_levels[i] = CLevel{this, i};
    }

    void Parse(std::string_view bytes) {
        m_xml.PushChildHandler(MakeHandler<&CLevel::OnElement>(&m_levels[0]));
        m_xml.ParseXml(AsBytes(bytes));
    }

    std::string log;

private:
    struct CLevel {
        CScriptedReader* reader = nullptr;
        size_t number = 0;
        void OnElement() { reader->OnElement(number); }
    };

    Open OpenOf(Element element) const {
        for (const CStep& step : m_script) {
            if (vocab::FindElement(step.element) == element) return step.open;
        }
        return Open::nothing;
    }

    void OnElement(size_t level) {
        const Element element = m_xml.CurrentElement();
        log += std::to_string(level) + ":" + Narrow(vocab::NameOf(element)) + " ";
        const CHandler logEnd = MakeHandler<&CScriptedReader::LogEnd>(this);
        switch (OpenOf(element)) {
        case Open::nothing: break;
        case Open::child: m_xml.PushHandler(MakeHandler<&CLevel::OnElement>(&m_levels.at(level + 1)), logEnd); break;
        case Open::endOnly: m_xml.PushEndHandler(logEnd); break;
        case Open::transparent: m_xml.PushTransparentHandler(logEnd); break;
        case Open::collect: m_xml.CollectTextInto(m_text, MakeHandler<&CScriptedReader::LogEndWithText>(this)); break;
        case Open::failCode4: throw err::CError(4);
        case Open::failMemory: throw std::bad_alloc();
        case Open::failOther: throw std::runtime_error("handler");
        case Open::failAtEnd: m_xml.PushEndHandler(MakeHandler<&CScriptedReader::FailAtEnd>(this)); break;
        case Open::failInTextSink:
            m_xml.SetTextSink(MakeTextSink<&CScriptedReader::FailInTextSink>(this));
            m_xml.PushHandler(MakeHandler<&CLevel::OnElement>(&m_levels.at(level + 1)));
            break;
        case Open::parseAgain: m_xml.ParseXml(AsBytes("<again/>")); break;
        }
    }

    void LogEnd() { log += "/" + Narrow(vocab::NameOf(m_xml.CurrentElement())) + " "; }
    void LogEndWithText() {
        log += "/" + Narrow(vocab::NameOf(m_xml.CurrentElement())) + "[" + Narrow(m_text) + "] ";
    }
    void FailAtEnd() { throw err::CError(5); }
    void FailInTextSink(std::u16string_view) { throw err::CError(6); }

    CSaxEngine& m_xml;
    std::vector<CStep> m_script;
    std::array<CLevel, 8> m_levels{};
    std::u16string m_text;
};

struct CDispatchCase {
    const char* name;
    std::vector<CStep> script;
    std::string_view xml;
    std::string expectedLog;
};

void PrintTo(const CDispatchCase& row, std::ostream* out) { *out << row.name; }

class SaxEngineDispatch : public ::testing::TestWithParam<CDispatchCase> {};

TEST_P(SaxEngineDispatch, CallsTheHandlersThatEnclosingElementsInstalled) {
    CSaxEngine xml;
    CScriptedReader reader(xml, GetParam().script);
    reader.Parse(GetParam().xml);
    EXPECT_EQ(reader.log, GetParam().expectedLog);
}

const CDispatchCase DISPATCH_CASES[] = {
    {"SiblingsSeeTheParentsHandlerRestored",
     {{u"body", Open::child}, {u"p", Open::child}},
     "<body><p><r/></p><p><r/></p><tbl/></body>",
     "0:body 1:p 2:r /p 1:p 2:r /p 1:tbl /body "},
    {"UnknownNamespaceIsSkippedWithItsSubtree",
     {{u"body", Open::child}, {u"p", Open::child}},
     "<body xmlns:x='urn:vendor'><p/><x:p><p><r/></p></x:p><tbl/></body>",
     "0:body 1:p /p 1:tbl /body "},
    {"ElementThatOpensNothingIsSkippedWhole",
     {{u"body", Open::child}},
     "<body><p><r/><r/></p><tbl/></body>",
     "0:body 1:p 1:tbl /body "},
    {"EndHandlerSkipsChildrenButCollectsAllTheirText",
     {{u"body", Open::child}, {u"r", Open::collect}},
     "<body><r><t>ab</t><ins><t>c<![CDATA[<d>]]></t></ins>e&amp;</r><p/></body>",
     "0:body 1:r /r[abc<d>e&] 1:p /body "},
    {"PushEndHandlerRunsOnlyTheEndCallback",
     {{u"body", Open::child}, {u"p", Open::endOnly}},
     "<body><p><r/></p><tbl/></body>",
     "0:body 1:p /p 1:tbl /body "},
    {"TransparentChildrenReachTheParentsHandler",
     {{u"body", Open::child}, {u"smartTag", Open::transparent}},
     "<body><smartTag><r/><smartTag><r/></smartTag></smartTag><r/></body>",
     "0:body 1:smartTag 1:r 1:smartTag 1:r /smartTag /smartTag 1:r /body "},
    {"NamesResolveInEveryNamespaceTheVocabularyKnows",
     {{u"document", Open::child}},
     "<w:document xmlns:w='http://purl.oclc.org/ooxml/wordprocessingml/main'><w:body/>"
     "<body xmlns='http://schemas.openxmlformats.org/drawingml/2006/main'/></w:document>",
     "0:document 1:body 1:body /document "},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaxEngineDispatch, ::testing::ValuesIn(DISPATCH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct CFailureCase {
    const char* name;
    std::vector<CStep> script;
    std::string_view xml;
    int32_t expectedCode;
};

void PrintTo(const CFailureCase& row, std::ostream* out) { *out << row.name; }

class SaxEngineFailure : public ::testing::TestWithParam<CFailureCase> {};

// After each failure the same engine reads a good part in full: nothing of the failed part
// (depth, skip state, handlers, sinks) leaks into the next.
TEST_P(SaxEngineFailure, RaisesTheStoredCodeAndLeavesTheEngineClean) {
    CSaxEngine xml;
    CScriptedReader failing(xml, GetParam().script);
    try {
        failing.Parse(GetParam().xml);
        ADD_FAILURE() << "no failure raised; log: " << failing.log;
    } catch (const err::CError& error) {
        EXPECT_EQ(error.Code(), GetParam().expectedCode);
    }
    CScriptedReader next(xml, {{u"body", Open::child}, {u"p", Open::collect}});
    next.Parse("<body>text outside a sink<p>x<r/>y</p><tbl/></body>");
    EXPECT_EQ(next.log, "0:body 1:p /p[xy] 1:tbl /body ");
}

const CFailureCase FAILURE_CASES[] = {
    {"HandlerError", {{u"body", Open::child}, {u"p", Open::failCode4}}, "<body><p/><p/></body>", 4},
    {"HandlerOutOfMemory", {{u"body", Open::child}, {u"p", Open::failMemory}}, "<body><p/></body>", 3},
    {"HandlerOtherException", {{u"body", Open::child}, {u"p", Open::failOther}}, "<body><p/></body>", 9},
    {"EndCallbackError", {{u"body", Open::child}, {u"p", Open::failAtEnd}}, "<body><p><r/></p></body>", 5},
    {"TextSinkError", {{u"body", Open::failInTextSink}}, "<body><p/>text</body>", 6},
    {"FailureDeepInsideOpenElements",
     {{u"body", Open::child}, {u"p", Open::child}, {u"r", Open::failCode4}},
     "<body><p><smartTag/><r/></p></body>",
     4},
    {"ParseFromInsideAParse", {{u"body", Open::parseAgain}}, "<body/>", 9},
    {"UnclosedTag", {{u"body", Open::child}}, "<body><p></body>", 2},
    {"UndeclaredPrefix", {}, "<x:body/>", 2},
    {"EmptyPart", {}, "", 2},
    {"DocumentTypeDeclaration", {}, "<!DOCTYPE body [<!ENTITY a 'aaaaaaaa'>]><body>&a;</body>", 2},
    {"DocumentTypeWithoutSubset", {}, "<!DOCTYPE body SYSTEM 'http://example.invalid/x.dtd'><body/>", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaxEngineFailure, ::testing::ValuesIn(FAILURE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaxEngine, PartWithoutRootHandlerFails) {
    CSaxEngine xml;
    EXPECT_EQ(ParseCode(xml, "<body/>"), 9);
}

// One object per level, each handler checking that it sees its parent's object, each end
// callback that its own is back once its child has ended.
class CNestingReader {
public:
    static constexpr size_t LEVELS = 50;

    explicit CNestingReader(CSaxEngine& xml) : m_xml(xml) {}

    void Parse(std::string_view bytes) {
        m_xml.PushChildHandler(MakeHandler<&CNestingReader::OnElement>(this));
        m_xml.ParseXml(AsBytes(bytes));
    }

    size_t opened = 0;
    size_t ended = 0;
    size_t mismatches = 0;

private:
    void OnElement() {
        const size_t depth = m_xml.Depth();
        const int* parentObject = depth > 1 ? &m_objects.at(depth - 2) : nullptr;
        if (m_xml.ScopeObject<int>() != parentObject) ++mismatches;
        m_xml.SetScopeObject(&m_objects.at(depth - 1));
        m_xml.PushHandler(MakeHandler<&CNestingReader::OnElement>(this), MakeHandler<&CNestingReader::OnEnd>(this));
        ++opened;
    }
    void OnEnd() {
        if (m_xml.ScopeObject<int>() != &m_objects.at(m_xml.Depth() - 1)) ++mismatches;
        ++ended;
    }

    CSaxEngine& m_xml;
    std::array<int, LEVELS + 1> m_objects{};  // the innermost r stands one level deeper
};

TEST(SaxEngine, FiftyLevelsKeepHandlersAndScopeObjects) {
    std::string xml;
    for (size_t i = 0; i < CNestingReader::LEVELS; ++i) xml += "<p>";
    for (size_t i = 0; i < CNestingReader::LEVELS; ++i) xml += "<r/></p>";  // siblings at every level
    CSaxEngine engine;
    CNestingReader reader(engine);
    reader.Parse(xml);
    EXPECT_EQ(reader.opened, 2 * CNestingReader::LEVELS);
    EXPECT_EQ(reader.ended, reader.opened);
    EXPECT_EQ(reader.mismatches, 0u);
    EXPECT_EQ(engine.ElementCount(), 2 * CNestingReader::LEVELS);
}

// The scope slot is typed, and children see their parent's object until they set their own.
class CScopeReader {
public:
    explicit CScopeReader(CSaxEngine& xml) : m_xml(xml) {}

    void Parse(std::string_view bytes) {
        m_xml.PushChildHandler(MakeHandler<&CScopeReader::OnElement>(this));
        m_xml.ParseXml(AsBytes(bytes));
    }

    std::string log;

private:
    void OnElement() {
        const int* seen = m_xml.ScopeObject<int>();
        log += Narrow(vocab::NameOf(m_xml.CurrentElement())) + "=" + (seen == &m_table ? "table" : seen == &m_row ? "row" : "-");
        log += m_xml.ScopeObject<double>() != nullptr ? "! " : " ";
        if (m_xml.CurrentElement() == Element::tbl) m_xml.SetScopeObject(&m_table);
        if (m_xml.CurrentElement() == Element::tr) m_xml.SetScopeObject(&m_row);
        m_xml.PushChildHandler(MakeHandler<&CScopeReader::OnElement>(this));
    }

    CSaxEngine& m_xml;
    int m_table = 0;
    int m_row = 0;
};

TEST(SaxEngine, ScopeObjectReachesDescendantsAndRevertsAfterEachChild) {
    CSaxEngine xml;
    CScopeReader reader(xml);
    reader.Parse("<body><tbl><tr><tc/></tr><tc/><tr/></tbl><p/></body>");
    EXPECT_EQ(reader.log, "body=- tbl=- tr=table tc=row tc=table tr=table p=- ");
}

// Text arrives in pieces as the reader likes; a pair across a piece boundary still reaches the
// sink whole. Here the pieces come from the reader's own conversion buffer.
TEST(SaxEngine, LongTextWithSurrogatePairsReachesTheSinkIntact) {
    std::string utf8;
    std::u16string expected;
    for (size_t i = 0; i < 3000; ++i) {
        utf8 += i % 7 == 0 ? "\xF0\x9F\x98\x80" : "a";
        expected += i % 7 == 0 ? u"\U0001F600" : u"a";
    }
    struct CReader {
        CSaxEngine& xml;
        std::u16string text;
        void OnRoot() { xml.CollectTextInto(text, {}); }
    };
    CSaxEngine xml;
    CReader reader{xml, {}};
    xml.PushChildHandler(MakeHandler<&CReader::OnRoot>(&reader));
    xml.ParseXml(AsBytes("<t>" + utf8 + "</t>"));
    EXPECT_EQ(reader.text, expected);
}

TEST(SaxEngine, ReadsPartsWrittenInUtf16) {
    const std::u16string xml = u"\uFEFF<?xml version='1.0' encoding='UTF-16'?><body><p/>\u00E9\U0001F600</body>";
    std::string bytes;
    for (char16_t unit : xml) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    CSaxEngine engine;
    CScriptedReader reader(engine, {{u"body", Open::child}});
    std::u16string text;
    engine.SetTextSink(MakeAppendingSink(text));
    reader.Parse(bytes);
    EXPECT_EQ(reader.log, "0:body 1:p /body ");
    EXPECT_EQ(text, u"\u00E9\U0001F600");
}

}  // namespace
}  // namespace flt::xml
