// A content control's stored properties as the export writes them back: kept, checked, dropped.
#include "export/controls/sdt_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace flt::exp {
namespace {

using vocab::Element;
using vocab::Namespace;

// Elements and attributes are written under this namespace, whichever one they were read from.
constexpr std::string_view W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// The ISO strict name of the same vocabulary. Stored() can bind the prefix w to it, so that the
// same markup can be loaded under either name.
constexpr std::string_view W_STRICT = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view W14 = "http://schemas.microsoft.com/office/word/2010/wordml";

// Copies each char into one UTF-16 unit without decoding anything, so the text passed in has to
// stay plain ASCII.
std::u16string Wide(std::string_view text) { return {text.begin(), text.end()}; }

// Wraps the properties in a complete w:sdt with one run of content behind them. That run is in no
// expected string below, since Written() closes the control before any content. An empty argument
// gives a control that has content and no properties.
std::string Stored(std::string_view properties, std::string_view ns = W) {
    return "<w:sdt xmlns:w='" + std::string(ns) + "' xmlns:w14='" + std::string(W14) + "'>" + std::string(properties) +
           "<w:sdtContent><w:r><w:t>x</w:t></w:r></w:sdtContent></w:sdt>";
}

// The w:sdt as written, without the indentation.
std::string Written(const CSdtProperties& properties) {
    CXmlDocument document;
    constexpr std::array DECLARED = {Namespace::w, Namespace::w14, Namespace::w15};
    // The prefixes are declared on the body, so w:sdt comes out without declarations of its own
    // and can be compared as plain text.
    document.CreateDocumentElement(Element::body, Namespace::w, DECLARED);
    // WriteSdtStart hands back the open w:sdt. Closing it at once leaves the properties as its
    // only children, or an empty <w:sdt/> where there are none.
    properties.WriteSdtStart(document)->Close();
    std::string out(document.SaveToStream());
    // Removes each newline and tab, even inside a value, so a case must not rely on either of them
    // in its expected text.
    std::erase_if(out, [](char c) { return c == '\n' || c == '\t'; });
    const size_t start = out.find("<w:sdt");
    const size_t end = out.rfind("</w:body>");
    // Without a w:sdt the whole document is returned, so that the failed comparison shows what was
    // written instead.
    return start == std::string::npos ? out : out.substr(start, end - start);
}

struct CPropertiesCase {
    // Also becomes the test's name, for which googletest wants letters, digits and underscores,
    // and no name twice.
    const char* name;
    std::string stored;    // the children of w:sdtPr
    std::string expected;  // the children of the written w:sdtPr
};
// googletest finds this by argument-dependent lookup and prints the row's name where it would
// otherwise print the whole row.
void PrintTo(const CPropertiesCase& row, std::ostream* out) { *out << row.name; }

class SdtProperties : public ::testing::TestWithParam<CPropertiesCase> {};

TEST_P(SdtProperties, KeepsWhatIsValid) {
    const CPropertiesCase& row = GetParam();
    CSdtProperties properties;
    // Loading succeeds for each row, even one with bad values: what is invalid is left out, and
    // the control around it is still read.
    ASSERT_TRUE(properties.ParseSdtProperties(Wide(Stored("<w:sdtPr>" + row.stored + "</w:sdtPr>"))));
    // The whole text is compared, so the order of children and attributes counts as much as their
    // values.
    EXPECT_EQ(Written(properties), "<w:sdt><w:sdtPr>" + row.expected + "</w:sdtPr></w:sdt>");
}

// A bad value has one of two outcomes. Where the element still means something without it, only
// the attribute goes: lock "locked" becomes <w:lock/>, and temporary "maybe" becomes
// <w:temporary/>, which is on. Elsewhere the element goes as well, as with tabIndex "", calendar
// "lunar" or highlight "orange". An empty tag is valid and stays. On and off may be respelled on
// the way, "off" to "false" and "on" to "true", while "0" is written as it came.
const CPropertiesCase PROPERTIES_CASES[] = {
    {"NamesAndIdentifiers",
     "<w:alias w:val='Name'/><w:tag w:val=''/><w:id w:val='7'/><w:tabIndex w:val=''/><w:unknownThing w:val='1'/>",
     R"(<w:alias w:val="Name"/><w:tag w:val=""/><w:id w:val="7"/>)"},
    {"LockKeptInItsSet", "<w:lock w:val='sdtLocked'/>", R"(<w:lock w:val="sdtLocked"/>)"},
    {"LockWithoutValueOutsideItsSet", "<w:lock w:val='locked'/>", "<w:lock/>"},
    // The properties form a sequence: a document's own order is put right, and a second of one
    // that stands once goes.
    {"ChildrenInTheSchemasOrder",
     "<w:text/><w:id w:val='5'/><w:tag w:val='T'/><w:lock w:val='sdtLocked'/><w:rPr><w:rPrChange w:id='1' "
     "w:author='A'><w:rPr/></w:rPrChange><w:i/><w:b/></w:rPr><w:alias w:val='A'/><w:tag w:val='again'/>"
     "<w:lock w:val='unlocked'/>",
     R"(<w:rPr><w:i/><w:b/><w:rPrChange w:id="1" w:author="A"><w:rPr/></w:rPrChange></w:rPr><w:alias w:val="A"/>)"
     R"(<w:tag w:val="T"/><w:id w:val="5"/><w:lock w:val="sdtLocked"/><w:text/>)"},
    {"DateChildrenInTheirOrder",
     "<w:date><w:calendar w:val='hijri'/><w:lid w:val='ar-SA'/><w:dateFormat w:val='d/M'/></w:date>",
     R"(<w:date><w:dateFormat w:val="d/M"/><w:lid w:val="ar-SA"/><w:calendar w:val="hijri"/></w:date>)"},
    {"DocPartChildrenInTheirOrder",
     "<w:docPartList><w:docPartUnique/><w:docPartCategory w:val='C'/><w:docPartGallery w:val='G'/></w:docPartList>",
     R"(<w:docPartList><w:docPartGallery w:val="G"/><w:docPartCategory w:val="C"/><w:docPartUnique/>)"
     "</w:docPartList>"},
    // Written empty these would turn a stored false into true.
    {"OnOffFlagsKeepTheirValue", "<w:showingPlcHdr w:val='0'/><w:temporary w:val='off'/>",
     R"(<w:temporary w:val="false"/><w:showingPlcHdr w:val="0"/>)"},
    {"FlagsWithoutValueStayOn", "<w:showingPlcHdr/><w:temporary w:val='maybe'/>", "<w:temporary/><w:showingPlcHdr/>"},
    {"FirstKindOnly", "<w:text w:multiLine='1'/><w:date/><w:richText/>", "<w:text/>"},
    {"DateWithItsChildren",
     "<w:date w:fullDate='2020-01-02T00:00:00Z'><w:dateFormat w:val='d.M.yyyy'/><w:lid w:val='de-DE'/>"
     "<w:storeMappedDataAs w:val='dateTime'/><w:calendar w:val='lunar'/></w:date>",
     R"(<w:date w:fullDate="2020-01-02T00:00:00Z"><w:dateFormat w:val="d.M.yyyy"/><w:lid w:val="de-DE"/>)"
     R"(<w:storeMappedDataAs w:val="dateTime"/></w:date>)"},
    {"DropDownItems",
     "<w:dropDownList w:lastValue='b'><w:listItem w:displayText='A' w:value='a'/><w:listItem w:value='b'/>"
     "</w:dropDownList>",
     R"(<w:dropDownList w:lastValue="b"><w:listItem w:displayText="A" w:value="a"/><w:listItem w:value="b"/>)"
     "</w:dropDownList>"},
    {"DocPartKeepsItsUniqueFlag",
     "<w:docPartObj><w:docPartGallery w:val='Cover Pages'/><w:docPartUnique w:val='false'/></w:docPartObj>",
     R"(<w:docPartObj><w:docPartGallery w:val="Cover Pages"/><w:docPartUnique w:val="false"/></w:docPartObj>)"},
    {"CheckBoxStates",
     "<w14:checkbox><w14:checked w14:val='1'/><w14:checkedState w14:font='MS Gothic' w14:val='2612'/>"
     "</w14:checkbox>",
     R"(<w14:checkbox><w14:checked w14:val="1"/><w14:checkedState w14:font="MS Gothic" w14:val="2612"/>)"
     "</w14:checkbox>"},
    {"CheckBoxStateOutsideBoolean", "<w14:checkbox><w14:checked w14:val='yes'/></w14:checkbox>",
     "<w14:checkbox><w14:checked/></w14:checkbox>"},
    {"PlaceholderAndBinding",
     "<w:placeholder><w:docPart w:val='DefaultPlaceholder'/></w:placeholder>"
     "<w:dataBinding w:xpath='/a[1]' w:storeItemID='{1}'/><w:dataBinding w:xpath='/b[1]'/>",
     R"(<w:placeholder><w:docPart w:val="DefaultPlaceholder"/></w:placeholder>)"
     R"(<w:dataBinding w:xpath="/a[1]" w:storeItemID="{1}"/>)"},
    // An element whose required value is outside its set goes, rather than stand without it.
    {"RunPropertiesChecked",
     "<w:rPr><w:b w:val='on'/><w:highlight w:val='yellow'/><w:highlight w:val='orange'/>"
     "<w:bdr w:val='none' w:sz='4'/><w:bdr w:val='single' w:sz='4' w:shadow='maybe'/><w:shd w:val='bogus'/>"
     "<w:vertAlign w:val='superscript'/><w:em w:val='wave'/><w:effect w:val='sparkle'/><w:u w:val='wiggle'/>"
     "<w:rFonts w:ascii='Arial' w:asciiTheme='minorX'/><w:color w:val='FF0000'/></w:rPr>",
     R"(<w:rPr><w:b w:val="true"/><w:highlight w:val="yellow"/><w:bdr w:val="single" w:sz="4"/>)"
     R"(<w:vertAlign w:val="superscript"/><w:effect w:val="sparkle"/><w:u/><w:rFonts w:ascii="Arial"/>)"
     R"(<w:color w:val="FF0000"/></w:rPr>)"},
    {"RunPropertyChangeOnlyOneDeep",
     "<w:rPr><w:rPrChange w:id='1' w:author='A'><w:rPr><w:i/><w:rPrChange w:id='2' w:author='B'/></w:rPr>"
     "</w:rPrChange><w:rPrChange w:author='C'/></w:rPr>",
     R"(<w:rPr><w:rPrChange w:id="1" w:author="A"><w:rPr><w:i/></w:rPr></w:rPrChange></w:rPr>)"},
};
// Names each test after its row; without this function googletest would number them.
INSTANTIATE_TEST_SUITE_P(Cases, SdtProperties, ::testing::ValuesIn(PROPERTIES_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdtPropertiesLoad, StrictAndUnprefixedPropertiesAreWrittenTransitional) {
    CSdtProperties properties;
    ASSERT_TRUE(properties.ParseSdtProperties(Wide(Stored("<w:sdtPr><w:tag w:val='s'/><w:text/></w:sdtPr>", W_STRICT))));
    EXPECT_EQ(Written(properties), R"(<w:sdt><w:sdtPr><w:tag w:val="s"/><w:text/></w:sdtPr></w:sdt>)");
    // Type() names the element that gives the control its kind, here the w:text that was read.
    EXPECT_EQ(properties.Type(), Element::text);
    // The same object loads again, and nothing of the first load may remain: neither the tag nor
    // the text kind appears below. This input also starts with a byte order mark and spaces, and
    // its elements and attributes are in no namespace.
    ASSERT_TRUE(properties.ParseSdtProperties(u"\uFEFF  <sdt><sdtPr><alias val='a'/></sdtPr></sdt>"));
    EXPECT_EQ(Written(properties), R"(<w:sdt><w:sdtPr><w:alias w:val="a"/></w:sdtPr></w:sdt>)");
    // A control that names no kind counts as rich text, although no w:richText is written for it.
    EXPECT_EQ(properties.Type(), Element::richText);
}

TEST(SdtPropertiesLoad, EndPropertiesAndNoPropertiesAtAll) {
    CSdtProperties properties;
    // The end properties keep their run properties only; the w:tag beside them is dropped.
    ASSERT_TRUE(properties.ParseSdtProperties(Wide(Stored("<w:sdtEndPr><w:rPr><w:b/></w:rPr><w:tag w:val='x'/></w:sdtEndPr>"))));
    EXPECT_EQ(Written(properties), "<w:sdt><w:sdtEndPr><w:rPr><w:b/></w:rPr></w:sdtEndPr></w:sdt>");
    // A control without properties is still a control, so this load succeeds, and it clears the
    // end properties of the load before.
    ASSERT_TRUE(properties.ParseSdtProperties(Wide(Stored(""))));
    EXPECT_EQ(Written(properties), "<w:sdt/>");
}

TEST(SdtPropertiesLoad, EndPropertiesFollowTheProperties) {
    CSdtProperties properties;
    // The end properties come first in the input and have to be written second, so the output
    // follows the schema and not the order of reading.
    ASSERT_TRUE(properties.ParseSdtProperties(
        Wide(Stored("<w:sdtEndPr><w:rPr><w:i/></w:rPr></w:sdtEndPr><w:sdtPr><w:alias w:val='a'/></w:sdtPr>"))));
    EXPECT_EQ(Written(properties),
              R"(<w:sdt><w:sdtPr><w:alias w:val="a"/></w:sdtPr><w:sdtEndPr><w:rPr><w:i/></w:rPr></w:sdtEndPr></w:sdt>)");
}

TEST(SdtPropertiesLoad, RefusesWhatIsNoControl) {
    CSdtProperties properties;
    // In turn: plain text, a w prefix bound to a foreign namespace, markup cut off after 60
    // characters and so inside the first namespace name, two roots that are no sdt, and a document
    // type declaration. Stored("") loads in a test above, so the declaration alone is the reason
    // for the last refusal.
    for (const std::u16string& stored :
         {std::u16string(u"no markup"), std::u16string(u"<w:sdt xmlns:w='urn:x'><w:sdtPr/></w:sdt>"),
          Wide(Stored("<w:sdtPr>").substr(0, 60)), std::u16string(u"<p/>"),
          Wide("<w:p xmlns:w='" + std::string(W) + "'/>"), Wide("<!DOCTYPE a []>" + Stored(""))}) {
        EXPECT_FALSE(properties.ParseSdtProperties(stored)) << std::string(stored.begin(), stored.end());
    }
}

TEST(SdtPropertiesLoad, DropsAValueTooLongToStore) {
    // The limit itself is still allowed: the alias has exactly this many characters and is kept
    // whole, while the tag and the lock have one more.
    const std::string longest(CSdtProperties::MAX_VALUE_LENGTH, 'a');
    CSdtProperties properties;
    ASSERT_TRUE(properties.ParseSdtProperties(Wide(Stored("<w:sdtPr><w:alias w:val='" + longest + "'/><w:tag w:val='" + longest +
                                               "a'/><w:lock w:val='" + longest + "a'/></w:sdtPr>"))));
    // One character too many removes the tag altogether, but leaves the lock standing without its
    // value, just as a value outside the lock's set does.
    EXPECT_EQ(Written(properties),
              R"(<w:sdt><w:sdtPr><w:alias w:val=")" + longest + R"("/><w:lock/></w:sdtPr></w:sdt>)");
}

}  // namespace
}  // namespace flt::exp
