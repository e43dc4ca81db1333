/*
 * Parses small content-type lists through the SAX engine and checks which type a part name gets. A
 * reader fills the registry during the parse, and the tests then query it by part name, by
 * extension and by type. One shared list serves the lookup and the storage tests, so a changed
 * entry affects both. The last test gives the root element a foreign namespace.
 */
#include "import/package/content_types.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/values/case_text.h"

namespace flt::imp {
namespace {

using flt::test::CaseText;
using vocab::ContentType;

// The reader fills `types` through a reference while the engine parses, and its root handler must
// be pushed before ParseXml to receive the elements. Only the entries vary; the root and its
// namespace are fixed here.
CContentTypes Read(std::string_view entries) {
    const std::string xml =
        std::string(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)") +
        std::string(entries) + "</Types>";
    CContentTypes types;
    xml::CSaxEngine engine;
    CContentTypesReader reader(engine, types);
    engine.PushChildHandler(reader.RootHandler());
    engine.ParseXml({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
    return types;
}

// Seven Defaults and three Overrides. The order matters for the two "xml" Defaults, and the
// capital S in Styles.xml is what sets exact and case-folded matches apart.
constexpr std::string_view ENTRIES =
    R"(<Default Extension="jpg" ContentType="image/jpeg"/>)"
    R"(<Default Extension="png" ContentType="image/.png"/>)"
    R"(<Default Extension="bmp" ContentType="image/x-ms-bmp"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="xml" ContentType="text/xml"/>)"
    R"(<Default Extension="odd" ContentType="application/x-unheard-of"/>)"
    R"(<Default Extension="" ContentType="image/gif"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/Styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/media/special.png" ContentType="image/gif"/>)";

// The lookup tries an exact Override, an exact Default, a folded Override and then a folded
// Default. "/WORD/STYLES.XML" has no exact match, not even for the extension "XML", and so finds
// the Override. "/word/styles.xml" matches the Default "xml" exactly and stops there, before the
// Override is compared with case folded.
TEST(ContentTypes, PartTypesByOverrideThenExtension) {
    const CContentTypes types = Read(ENTRIES);
    struct Case {
        std::u16string_view part;
        ContentType type;
    };
    const Case cases[] = {
        {u"/word/document.xml", ContentType::documentMain},
        {u"word/document.xml", ContentType::documentMain},    // the Override also without its '/'
        {u"/word/media/special.png", ContentType::imageGif},  // an Override beats the Default
        {u"/word/media/image1.png", ContentType::imagePng},   // "image/.png" is read as image/png
        {u"/word/media/image2.bmp", ContentType::imageXBmp},
        {u"/word/media/image2.JPG", ContentType::imageJpeg},  // no exact match: case folded
        {u"/word/Styles.xml", ContentType::styles},
        {u"/WORD/STYLES.XML", ContentType::styles},          // folded, the Override before the Default
        {u"/word/styles.xml", ContentType::applicationXml},  // folding never overrules an exact match
        {u"/word/other.xml", ContentType::applicationXml},   // the first of two Defaults
        {u"/word/media/image.odd", ContentType::unknown},    // an unknown type was not kept
        {u"/word/media/noextension", ContentType::unknown},
        {u"/word.d/noextension", ContentType::unknown},  // the dot belongs to a folder
        {u"", ContentType::unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(types.GetPartContentType(c.part), c.type) << CaseText(c.part);
    }
}

TEST(ContentTypes, EntriesKeptInOrderWithDuplicates) {
    const CContentTypes types = Read(ENTRIES);
    EXPECT_EQ(types.Defaults().size(), 5u);  // unknown type and empty extension dropped
    // Of seven Defaults, "odd" and the one with an empty extension are dropped. Both "xml" entries
    // stay, so duplicates are settled by the lookup, which takes the first.
    EXPECT_EQ(types.Overrides().size(), 3u);
    ASSERT_NE(types.FindDefaultByExtension(u"/a/b.xml"), nullptr);
    EXPECT_EQ(types.FindDefaultByExtension(u"/a/b.xml")->type, ContentType::applicationXml);
    // GetPartContentType finds types for extensions in other case, but this lookup does not fold:
    // callers must expect null for "XML".
    EXPECT_EQ(types.FindDefaultByExtension(u"/a/b.XML"), nullptr);  // exact
    ASSERT_NE(types.FindDefaultByContentType(ContentType::imageJpeg), nullptr);
    EXPECT_EQ(types.FindDefaultByContentType(ContentType::imageJpeg)->name, u"jpg");
    // The name is kept as written, with its capital and its leading '/'.
    EXPECT_EQ(types.FindOverrideByContentType(ContentType::styles)->name, u"/word/Styles.xml");
    EXPECT_EQ(types.FindDefaultByContentType(ContentType::relationships), nullptr);
}

// The local name Types is not enough: under another namespace the root is not taken, and the
// Default inside it, valid in itself, is not registered. The parse still ends without an error.
TEST(ContentTypes, OtherRootsRegisterNothing) {
    CContentTypes types;
    xml::CSaxEngine engine;
    CContentTypesReader reader(engine, types);
    constexpr std::string_view xml =
        R"(<Types xmlns="urn:other"><Default Extension="xml" ContentType="application/xml"/></Types>)";
    engine.PushChildHandler(reader.RootHandler());
    engine.ParseXml({reinterpret_cast<const uint8_t*>(xml.data()), xml.size()});
    EXPECT_TRUE(types.Defaults().empty());
}

}  // namespace
}  // namespace flt::imp
