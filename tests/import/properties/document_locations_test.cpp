/*
 * Checks how the host's three locations and the hyperlink base give the document's own folder and
 * resolve link targets, and how percent escapes in file paths are decoded. Parsed turns the
 * strings of a Host into a CDocumentLocations, which the tests then query. The first location
 * moves absolute targets; the second is the base for relative ones, with the hyperlink base behind
 * it. The third names the document file, whose folder is the last choice for the document path.
 */
#include "import/properties/document_locations.h"

#include <gtest/gtest.h>

#include "core/values/case_text.h"
#include "import/properties/link_escapes.h"

namespace flt::imp {
namespace {

using flt::test::CaseText;

// The members follow the order of the braces in the cases. The hyperlink base stands ahead of the
// third location, which it outranks.
struct Host {
    std::u16string_view first;
    std::u16string_view second;
    std::u16string_view hyperlinkBase;
    std::u16string_view third;
};

CDocumentLocations Parsed(const Host& host) {
    CDocumentLocations locations;
    // HOST_LOCATIONS holds only the three locations, in their own order, so the third goes in
    // ahead of the hyperlink base here.
    locations.Parse(HOST_LOCATIONS{std::u16string(host.first), std::u16string(host.second), std::u16string(host.third)},
                    host.hyperlinkBase);
    return locations;
}

TEST(DocumentLocations, TheDocumentsOwnLocation) {
    struct Case {
        Host host;
        std::u16string_view path;
    };
    const Case cases[] = {
        {{u"", u"C:\\docs\\letter\\", u"", u""}, u"C:\\docs\\letter\\"},
        {{u"", u"C:\\docs\\letter", u"", u""}, u"C:\\docs\\letter\\"},  // a folder gets its final separator
        {{u"", u"", u"", u"file:///C:/docs/a.docx"}, u"C:\\docs\\"},    // the third names a file
        {{u"", u"file:///C:/my%20docs/", u"", u""}, u"C:\\my docs\\"},
        {{u"", u"\\\\server\\share\\dir", u"", u""}, u"\\\\server\\share\\dir\\"},
        {{u"", u"relative\\dir", u"http://h/base/", u"C:\\x\\y.docx"}, u"http://h/base/"},
        {{u"", u"", u"", u"C:\\x\\y.docx"}, u"C:\\x\\"},
        {{u"C:\\first\\", u"", u"", u""}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parsed(c.host).DocumentPath(), c.path) << CaseText(c.host.second) << CaseText(c.host.third);
    }
}

TEST(DocumentLocations, LinkTargetsResolved) {
    struct Case {
        Host host;
        // The kind matters for escapes in web addresses: "%20" becomes a space in a hyperlink and
        // stays as it is in a linked file.
        LinkKind kind;
        std::u16string_view target;
        std::u16string_view resolved;
    };
    constexpr LinkKind FILE = LinkKind::linkedFile;
    constexpr LinkKind LINK = LinkKind::hyperlink;
    const Case cases[] = {
        // Relative targets against the second location.
        {{u"", u"C:\\docs\\", u"", u""}, FILE, u"img\\a.png", u"C:\\docs\\img\\a.png"},
        {{u"", u"C:\\docs\\", u"", u""}, FILE, u"../a.png", u"C:\\a.png"},
        {{u"", u"\\\\srv\\share\\docs", u"", u""}, FILE, u"pic.png", u"\\\\srv\\share\\docs\\pic.png"},
        {{u"", u"http://h/dir/", u"", u""}, LINK, u"b.htm#x", u"http://h/dir/b.htm#x"},
        {{u"", u"http://h/dir/", u"", u""}, LINK, u"/root/x.htm?q", u"http://h/root/x.htm?q"},
        {{u"", u"http://h/dir/", u"", u""}, LINK, u"//other/p/q.htm", u"http://other/p/q.htm"},
        {{u"", u"", u"http://h/dir/", u""}, LINK, u"../up.htm", u"http://h/up.htm"},  // the hyperlink base
        {{u"", u"file:///C:/docs/", u"", u""}, FILE, u"img/a.png", u"file:///C:/docs/img/a.png"},
        {{u"", u"", u"", u""}, FILE, u"img/a.png", u"img\\a.png"},  // no base: taken as a path
        // Absolute targets, moved into the first location's folder unless opaque.
        {{u"", u"", u"", u""}, LINK, u"http://x/a/y.htm?q=1", u"http://x/a/y.htm?q=1"},
        {{u"http://f/g/", u"", u"", u""}, LINK, u"http://x/a/y.htm?q=1", u"http://f/g/y.htm?q=1"},
        {{u"C:\\first\\", u"", u"", u""}, LINK, u"http://x/a/y.htm", u"C:\\first\\y.htm"},
        {{u"http://f/g/", u"", u"", u""}, LINK, u"mailto:a@b.example", u"mailto:a@b.example"},
        {{u"http://f", u"", u"", u""}, LINK, u"http://x/y.htm", u"http://f/y.htm"},
        // File URIs become paths.
        {{u"", u"", u"", u""}, LINK, u"file:///C:/a%20b.txt", u"C:\\a b.txt"},
        {{u"", u"", u"", u""}, FILE, u"file://///srv/share/a.png", u"\\\\srv\\share\\a.png"},
        // Escapes: a web address keeps those that would change what it addresses.
        {{u"", u"", u"", u""}, LINK, u"http://h/a%20b", u"http://h/a b"},
        {{u"", u"", u"", u""}, LINK, u"http://h/a%26b%23c%2Fd%25e%3F", u"http://h/a%26b%23c%2Fd%25e%3F"},
        {{u"", u"", u"", u""}, LINK, u"http://h/M%C3%BCnchen%0A%00", u"http://h/M%C3%BCnchen%0A%00"},
        {{u"", u"", u"", u""}, LINK, u"http://h/%7Euser/%41", u"http://h/~user/A"},
        {{u"", u"", u"", u""}, FILE, u"http://h/a%20b.png", u"http://h/a%20b.png"},  // linked files keep theirs
        // ... while a file path decodes them, as UTF-8 where they are, never a NUL.
        {{u"", u"", u"", u""}, LINK, u"file:///C:/M%C3%BCnchen%23.txt", u"C:\\M\u00FCnchen#.txt"},
        {{u"", u"", u"", u""}, LINK, u"file:///C:/caf%E9.txt", u"C:\\caf\u00E9.txt"},
        {{u"", u"", u"", u""}, LINK, u"file:///C:/%F0%9F%98%80.txt", u"C:\\\U0001F600.txt"},
        {{u"", u"", u"", u""}, LINK, u"file:///C:/a%00b", u"C:\\a%00b"},
        {{u"", u"", u"", u""}, LINK, u"C:\\a%20b.txt", u"C:\\a b.txt"},
        // Nothing to resolve.
        {{u"", u"C:\\docs\\", u"", u""}, LINK, u"", u""},
    };
    for (const Case& c : cases) {
        const CDocumentLocations locations = Parsed(c.host);
        std::u16string target(c.target);
        // The return value is the length of the rewritten target in UTF-16 units, so an empty
        // target gives 0 even when a base is set.
        EXPECT_EQ(locations.ResolveLinkTarget(target, c.kind), c.resolved.size()) << CaseText(c.target);
        EXPECT_EQ(target, c.resolved) << CaseText(c.target) << " first " << CaseText(c.host.first);
    }
}

// Bytes that do not form valid UTF-8 become one character each with the same value. "%E2%82" lacks
// its third byte and gives U+00E2 U+0082; the overlong "%C0%AF" gives two characters and not the
// slash it would stand for. Decoding picks up again right after, so the valid pair in "%80%C3%A9"
// still gives U+00E9, and a percent sign without two hex digits stays text.
TEST(LinkEscapes, FilePathsDecodeInvalidUtf8ByteByByte) {
    struct Case {
        std::u16string_view text;
        std::u16string_view decoded;
    };
    const Case cases[] = {
        {u"%C3%A9", u"\u00E9"},
        {u"%C3x", u"\u00C3x"},                  // a lead byte without its continuation
        {u"%E2%82", u"\u00E2\u0082"},           // a sequence cut short
        {u"%C0%AF", u"\u00C0\u00AF"},           // an overlong form
        {u"%ED%A0%80", u"\u00ED\u00A0\u0080"},  // an encoded surrogate
        {u"%80%C3%A9", u"\u0080\u00E9"},
        {u"%2", u"%2"},
        {u"%zz%41", u"%zzA"},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        DecodeFilePathEscapes(text);
        EXPECT_EQ(text, c.decoded) << CaseText(c.text);
    }
}

}  // namespace
}  // namespace flt::imp
