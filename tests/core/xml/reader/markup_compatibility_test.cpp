/*
 * Checks which branch of an mc:AlternateContent block reaches the element handlers. The engine
 * asks CTestPolicy about a Choice, passing the namespace it requires and the element around the
 * block, and CLogReader writes down the elements that its handlers then receive. Each table row
 * gives a pass, the content of a paragraph and the log expected after it. The policy takes its VML
 * handler from the reader, so the reader has to exist first and outlive the parse.
 */
#include "core/xml/reader/markup_compatibility.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reader_test_support.h"

namespace flt::xml {
namespace {

using test::AsBytes;
using test::Narrow;
using vocab::Element;
using vocab::Namespace;

// With none the test installs no policy at all, so CTestPolicy is not asked; the other two values
// change its answers.
enum class Pass { none, preScan, import };

// As the import will judge: drawings and VML inside a run, read only in the import pass.
class CTestPolicy : public IAlternateContentPolicy {
public:
    CTestPolicy(Pass pass, CHandler vml) : m_pass(pass), m_vml(vml) {}

    // An empty decision refuses the Choice, and the engine goes on to the next one or to the
    // Fallback. takeAndSkip claims the block without reading it, so the Fallback is dropped as
    // well: in the pre-scan a run with such a block and a w:t logs just "r t ". readThrough leaves
    // the content to the handlers in force, while readWithHandler sends it to m_vml.
    CChoiceDecision DecideChoice(Namespace required, vocab::XmlNameKey ancestor) override {
        // The ancestor is the nearest element outside the compatibility markup: a block nested in
        // the Fallback of another still sees the run. A block placed directly in w:p is refused
        // here and falls back to pict.
        if (WordElementOf(ancestor) != Element::r) return {};
        const bool import = m_pass == Pass::import;
        switch (required) {
        case Namespace::wps:
        case Namespace::wpg:
        case Namespace::wpc:
        case Namespace::wps_2008:
        case Namespace::wpg_2008: return {import ? ChoiceUse::readThrough : ChoiceUse::takeAndSkip, {}};
        case Namespace::v: return {import ? ChoiceUse::readWithHandler : ChoiceUse::takeAndSkip, m_vml};
        default: return {};
        }
    }

private:
    Pass m_pass;
    CHandler m_vml;
};

// Logs the elements its handlers see; those that the VML handler sees are marked.
class CLogReader {
public:
    explicit CLogReader(CSaxEngine& xml) : m_xml(xml) {}

    CHandler VmlHandler() { return MakeHandler<&CLogReader::OnVml>(this); }

    void Parse(std::string_view bytes) {
        // Has to come before ParseXml, since this handler receives the root element.
        m_xml.PushChildHandler(MakeHandler<&CLogReader::OnElement>(this));
        m_xml.ParseXml(AsBytes(bytes));
    }

    std::string log;

private:
    void OnElement() {
        log += Narrow(vocab::NameOf(m_xml.CurrentElement())) + " ";
        // A handler covers one level of children, so it registers itself again at each element;
        // without this the log would stop at the root.
        m_xml.PushChildHandler(MakeHandler<&CLogReader::OnElement>(this));
    }
    void OnVml() {
        log += "vml:" + Narrow(vocab::NameOf(m_xml.CurrentElement())) + " ";
        // Descendants of a VML element stay with OnVml, so v:textbox inside v:shape is marked too.
        // Once the shape ends the earlier handler applies again, and a following w:t is logged
        // unmarked.
        m_xml.PushChildHandler(MakeHandler<&CLogReader::OnVml>(this));
    }

    CSaxEngine& m_xml;
};

// Declares x with a foreign URI but leaves zz undeclared, so that the table can test both kinds of
// unusable prefix.
std::string Document(std::string_view paragraph) {
    return std::string(
               "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'"
               " xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006'"
               " xmlns:wps='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'"
               " xmlns:wpg='http://schemas.microsoft.com/office/word/2010/wordprocessingGroup'"
               " xmlns:v='urn:schemas-microsoft-com:vml' xmlns:x='urn:vendor'><w:body><w:p>") +
           std::string(paragraph) + "</w:p></w:body></w:document>";
}

struct CChoiceCase {
    const char* name;
    Pass pass;
    std::string_view paragraph;
    // Each logged name is followed by a space, the last one included, so the expected text must
    // end in a space as well.
    std::string_view expectedAfterParagraph;
};

void PrintTo(const CChoiceCase& row, std::ostream* out) { *out << row.name; }

class MarkupCompatibility : public ::testing::TestWithParam<CChoiceCase> {};

TEST_P(MarkupCompatibility, ReadsTheBranchThePolicyChooses) {
    CSaxEngine xml;
    CLogReader reader(xml);
    CTestPolicy policy(GetParam().pass, reader.VmlHandler());
    xml.SetAlternateContentPolicy(GetParam().pass == Pass::none ? nullptr : &policy);
    reader.Parse(Document(GetParam().paragraph));
    EXPECT_EQ(reader.log, "document body p " + std::string(GetParam().expectedAfterParagraph));
}

// Joins adjacent string literals, so the argument must itself be made of literals. The Fallback
// holds w:pict, hence "pict" in a log means that no Choice was taken.
#define QV_BLOCK(choices) "<mc:AlternateContent>" choices "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent>"

// In FirstAcceptedChoiceWins the zz Choice is refused, wps is read through, and the v Choice after
// it is not looked at although the policy would accept it, leaving "r drawing ". In
// InnerBlockLeavesTheOuterBranchTaken the inner block ends in its own Fallback and logs tab; the
// missing pict shows that this did not reopen the outer Fallback.
const CChoiceCase CHOICE_CASES[] = {
    {"ShapeChoiceInARunIsReadAndFallbackSkipped", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='wps'><w:drawing/></mc:Choice>") "<w:t/></w:r>", "r drawing t "},
    {"PreScanPassReadsNeitherBranch", Pass::preScan,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='wps'><w:drawing/></mc:Choice>") "<w:t/></w:r>", "r t "},
    {"RequiresNamingTwoPrefixesIsNotTaken", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='wps wpg'><w:drawing/></mc:Choice>") "</w:r>", "r pict "},
    {"UndeclaredPrefixIsNotTaken", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='zz'><w:drawing/></mc:Choice>") "</w:r>", "r pict "},
    {"PrefixOfAForeignNamespaceIsNotTaken", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='x'><w:drawing/></mc:Choice>") "</w:r>", "r pict "},
    {"VmlChoiceGoesToTheVmlHandler", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='v'><v:shape><v:textbox/></v:shape></mc:Choice>") "<w:t/></w:r>",
     "r vml:shape vml:textbox t "},
    {"FirstAcceptedChoiceWins", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='zz'><w:sym/></mc:Choice><mc:Choice Requires='wps'><w:drawing/></mc:Choice>"
                      "<mc:Choice Requires='v'><v:shape/></mc:Choice>") "</w:r>",
     "r drawing "},
    {"InnerBlockLeavesTheOuterBranchTaken", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='wps'><w:drawing/>"
                      "<mc:AlternateContent><mc:Choice Requires='zz'><w:sym/></mc:Choice>"
                      "<mc:Fallback><w:tab/></mc:Fallback></mc:AlternateContent></mc:Choice>") "</w:r>",
     "r drawing tab "},
    {"InnerBlockInAFallbackLooksThroughToTheRun", Pass::import,
     "<w:r><mc:AlternateContent><mc:Choice Requires='zz'><w:sym/></mc:Choice><mc:Fallback>" QV_BLOCK(
         "<mc:Choice Requires='wps'><w:drawing/></mc:Choice>") "</mc:Fallback></mc:AlternateContent></w:r>",
     "r drawing "},
    {"ChoiceOutsideAlternateContentIsSkipped", Pass::import,
     "<w:r><mc:Choice Requires='wps'><w:drawing/></mc:Choice><mc:Fallback><w:pict/></mc:Fallback><w:t/></w:r>",
     "r t "},
    {"ChoiceOutsideARunIsNotTaken", Pass::import, QV_BLOCK("<mc:Choice Requires='wps'><w:drawing/></mc:Choice>"),
     "pict "},
    {"WithoutPolicyTheFallbackIsRead", Pass::none,
     "<w:r>" QV_BLOCK("<mc:Choice Requires='wps'><w:drawing/></mc:Choice>") "</w:r>", "r pict "},
    {"OtherMarkupElementsAreSkipped", Pass::import,
     "<w:r>" QV_BLOCK("<mc:Other><w:drawing/></mc:Other>") "</w:r>", "r pict "},
};

#undef QV_BLOCK

INSTANTIATE_TEST_SUITE_P(Cases, MarkupCompatibility, ::testing::ValuesIn(CHOICE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flt::xml
