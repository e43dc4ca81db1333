/*
 * Parses small core and extended property parts and checks the strings, dates and application
 * version that CDocumentProperties offers the host. ReadCore and ReadApp wrap the given children
 * in a root element and parse them with the object's root handler, on the engine the object was
 * built with. The tests then ask the single getters or HostStrings, an array indexed by
 * PropertyString. Table cases build a new engine and object each time, so no value can be left
 * over from the case before. The last test goes on to the memory block made from those strings.
 */
#include "import/properties/document_properties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/memory/global_mem.h"
#include "hostdoc/document/host_settings.h"
#include "import/properties/properties_test_support.h"

namespace flt::imp {
namespace {

// Declares the prefixes used by the children. They matter for attribute values too, as the type
// "dcterms:W3CDTF" is resolved through the same declarations.
constexpr std::string_view CORE_OPEN =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
    R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)";
constexpr std::string_view CORE_CLOSE = "</cp:coreProperties>";

void ReadCore(CDocumentProperties& properties, xml::CSaxEngine& engine, std::string_view children) {
    test::ParseWith(engine, properties.CoreRootHandler(),
                    std::string(CORE_OPEN) + std::string(children) + std::string(CORE_CLOSE));
}

// The namespace defaults to the Transitional one; a test passes another to see whether the root is
// still accepted.
void ReadApp(CDocumentProperties& properties, xml::CSaxEngine& engine, std::string_view children,
             std::string_view ns = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties") {
    test::ParseWith(engine, properties.AppRootHandler(),
                    "<Properties xmlns=\"" + std::string(ns) + "\">" + std::string(children) + "</Properties>");
}

// Text inside nested markup is kept, so the title reads "A bold title", and the commas between
// keywords become tabs. Dates are converted to UTC and lose their zone: 10:30 at +02:00 becomes
// 08:30, while 10:30Z stays as it is. The description has no slot among the host strings checked
// here.
TEST(DocumentProperties, CorePropertiesReachTheHostStrings) {
    xml::CSaxEngine engine;
    CDocumentProperties properties(engine);
    ReadCore(properties, engine,
             R"(<dc:title>A <b>bold</b> title</dc:title><dc:creator>Ann</dc:creator><dc:subject>Tests</dc:subject>)"
             R"(<cp:keywords>a,b,c</cp:keywords><dc:description>not taken</dc:description>)"
             R"(<dcterms:created xsi:type="dcterms:W3CDTF">2016-07-22T10:30:00Z</dcterms:created>)"
             R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2016-07-22T10:30:00+02:00</dcterms:modified>)");
    EXPECT_EQ(properties.Title(), u"A bold title");
    const PropertyStrings strings = properties.HostStrings();
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::created)], u"2016-07-22T10:30:00");
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::modified)], u"2016-07-22T08:30:00");  // UTC, no zone
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::creator)], u"Ann");
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::subject)], u"Tests");
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::keywords)], u"a\tb\tc");
    EXPECT_EQ(strings[static_cast<size_t>(PropertyString::application)], u"");
    ASSERT_TRUE(properties.Created().has_value());
    EXPECT_EQ(properties.Created()->Time().hour, 10);
}

// The type's prefix is resolved to its namespace and not compared as text: "t:W3CDTF" counts when
// t is bound to the terms namespace, "o:W3CDTF" bound elsewhere does not. A date alone is enough,
// but once there is a time it needs a zone.
TEST(DocumentProperties, DatesNeedTheirTypeAndAValidValue) {
    struct Case {
        const char* what;
        const char* element;
        bool taken;
    };
    const Case cases[] = {
        {"no type", R"(<dcterms:created>2016-07-22T10:30:00Z</dcterms:created>)", false},
        {"a prefix of another namespace",
         R"(<dcterms:created xmlns:o="urn:other" xsi:type="o:W3CDTF">2016-07-22T10:30:00Z</dcterms:created>)", false},
        {"another type", R"(<dcterms:created xsi:type="dcterms:Period">2016-07-22T10:30:00Z</dcterms:created>)", false},
        {"another prefix for the terms",
         R"(<dcterms:created xmlns:t="http://purl.org/dc/terms/" xsi:type="t:W3CDTF">2016-07-22</dcterms:created>)",
         true},
        {"30 February", R"(<dcterms:created xsi:type="dcterms:W3CDTF">2016-02-30T10:30:00Z</dcterms:created>)", false},
        {"a time without zone", R"(<dcterms:created xsi:type="dcterms:W3CDTF">2016-07-22T10:30:00</dcterms:created>)",
         false},
    };
    for (const Case& c : cases) {
        xml::CSaxEngine engine;
        CDocumentProperties properties(engine);
        ReadCore(properties, engine, c.element);
        EXPECT_EQ(properties.Created().has_value(), c.taken) << c.what;
        // A refused date must be missing from the host strings as well, not only from Created().
        EXPECT_EQ(properties.HostStrings()[static_cast<size_t>(PropertyString::created)].empty(), !c.taken) << c.what;
    }
}

// The signature is "QV_DOX" and a space, looked for after outer blanks are trimmed, so "QV_DOX"
// alone and "QV_DOX14..." do not count. The version needs four numbers in range; with three, an
// empty one or 99999999999 it is all zeros, while the signature still counts. Text after the
// fourth number is ignored.
TEST(DocumentProperties, ApplicationSignatureAndVersion) {
    struct Case {
        const char* application;
        bool ours;
        ApplicationVersion version;
        bool tableIndentCompat;
    };
    const Case cases[] = {
        {"  QV_DOX 14.0.100.500  ", true, {14, 0, 100, 500}, false},
        {"QV_DOX 14.0.100", true, {0, 0, 0, 0}, true},
        {"QV_DOX 14.0.100.501", true, {14, 0, 100, 501}, true},
        {"QV_DOX 2.1.0.7 (build x)", true, {2, 1, 0, 7}, true},
        {"QV_DOX 14..100.500", true, {0, 0, 0, 0}, true},
        {"QV_DOX 99999999999.0.0.0", true, {0, 0, 0, 0}, true},
        {"QV_DOX14.0.100.500", false, {0, 0, 0, 0}, true},
        {"QV_DOX", false, {0, 0, 0, 0}, true},
        {"Another Writer 14.0.100.500", false, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        xml::CSaxEngine engine;
        CDocumentProperties properties(engine);
        ReadApp(properties, engine, std::string("<Application>") + c.application + "</Application>");
        EXPECT_EQ(properties.IsWrittenByThisFilter(), c.ours) << c.application;
        EXPECT_EQ(properties.AppVersion(), c.version) << c.application;
        EXPECT_EQ(properties.HasTableIndentCompat(), c.tableIndentCompat) << c.application;
    }
}

// Both vocabularies are read alike, and blanks around the application name are trimmed.
TEST(DocumentProperties, ExtendedPropertiesInEitherNamespace) {
    for (const std::string_view ns : {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
                                      "http://purl.oclc.org/ooxml/officeDocument/extendedProperties"}) {
        xml::CSaxEngine engine;
        CDocumentProperties properties(engine);
        ReadApp(properties, engine, "<Application> Writer </Application><HyperlinkBase>http://h/d/</HyperlinkBase>",
                ns);
        EXPECT_EQ(properties.HyperlinkBase(), u"http://h/d/");
        EXPECT_EQ(properties.HostStrings()[static_cast<size_t>(PropertyString::application)], u"Writer");
    }
    xml::CSaxEngine engine;
    CDocumentProperties properties(engine);
    // Same element names under a foreign namespace: nothing is taken, so the names alone are not
    // enough.
    ReadApp(properties, engine, "<Application>Writer</Application>", "urn:other");
    EXPECT_EQ(properties.HostStrings()[static_cast<size_t>(PropertyString::application)], u"");
}

// The property block of a package without core or extended properties: six empty strings, each
// with its terminator, and the final one.
TEST(DocumentProperties, NothingReadGivesSevenTerminators) {
    xml::CSaxEngine engine;
    const CDocumentProperties nothingRead(engine);
    CGlobalMem block;
    MakePropertyStringBlock(block, nothingRead.HostStrings());
    // Six empty strings give six terminators and the block's own end adds one: 7 units of 2 bytes,
    // 14 bytes in all. An ASSERT, since the copy below writes as many bytes as the block has into
    // a buffer of exactly 7 units.
    ASSERT_EQ(block.Size(), 7 * sizeof(char16_t));
    // Filled with 'x' so that the zeros compared below can only have come from the block.
    std::u16string units(7, u'x');
    std::memcpy(units.data(), block.Lock(), block.Size());
    EXPECT_EQ(units, std::u16string(7, u'\0'));
}

}  // namespace
}  // namespace flt::imp
