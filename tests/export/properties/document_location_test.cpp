// Hyperlink targets made relative to the document's location, or kept absolute in the
// separators of their kind.
#include "export/properties/document_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/utf.h"

namespace flt::exp {
namespace {

// One row of the table below. For a target that is refused, `kept` is false and `written` is
// empty: the call has to clear the string as well as return false, and both are checked.
struct TargetCase {
    const char* what;
    std::optional<std::u16string> base;  // the document's location; none when the host gave none
    std::u16string target;
    std::u16string written;
    bool kept = true;
};

// The fixture holds nothing, so the rows share no state and each one builds its own location.
class RelativeTarget : public ::testing::TestWithParam<TargetCase> {};

// A base without a value stands for a host that gave no location. Such a target still has its
// separators put right: C:/docs/a.docx comes out as C:\docs\a.docx.
TEST_P(RelativeTarget, IsWrittenFromTheDocumentsFolder) {
    const TargetCase& c = GetParam();
    const std::optional<HyperlinkBase> base =
        c.base ? std::optional<HyperlinkBase>(HyperlinkBase{*c.base, {}}) : std::nullopt;
    // A copy, because the call rewrites its argument in place and the parameter is const.
    std::u16string target = c.target;
    EXPECT_EQ(CDocumentLocation(base).MakeRelativeTarget(target), c.kept) << c.what;
    // Compared as UTF-8 so that a failure prints readable text. A string that does not convert
    // shows as a question mark.
    EXPECT_EQ(Utf16ToUtf8(target).value_or("?"), Utf16ToUtf8(c.written).value_or("?")) << c.what;
}

// The base names a folder with or without a closing separator, while a target without one ends in
// a file name. So from C:\docs\other the target C:\docs\other climbs one level and names it again,
// ..\other, and C:\a.docx climbs two. Only the path part has its separators changed: whatever
// follows '#' keeps its own, as in Part/2. Drive and share paths match in any case, but in a URI
// only scheme and host do, so /Docs/ and /docs/ are different folders.
const TargetCase TARGET_CASES[] = {
    // Drive paths.
    {"a sibling folder", u"C:\\docs\\other", u"C:\\docs\\sub\\a.docx", u"..\\sub\\a.docx"},
    {"inside the folder, drive and folders in another case", u"C:\\docs\\other\\", u"c:\\DOCS\\Other\\a.docx",
     u"a.docx"},
    {"deeper, written with slashes; the '#' part kept", u"C:\\docs\\other", u"C:/docs/other/deep/a.docx#Part/2",
     u"deep\\a.docx#Part/2"},
    {"up to the drive's root", u"C:\\docs\\other", u"C:\\a.docx", u"..\\..\\a.docx"},
    {"the folder by its name", u"C:\\docs\\other", u"C:\\docs\\other", u"..\\other"},
    {"the folder itself has no relative form", u"C:\\docs\\other", u"C:\\docs\\other\\", u"C:\\docs\\other\\"},
    {"another drive stays absolute", u"C:\\docs\\other", u"D:/docs/sub/a.docx", u"D:\\docs\\sub\\a.docx"},
    {"no location of the document", std::nullopt, u"C:/docs/a.docx", u"C:\\docs\\a.docx"},
    // UNC paths: the same server and share.
    {"the same share", u"\\\\srv\\share\\docs", u"\\\\SRV\\Share\\img\\b.png", u"..\\img\\b.png"},
    {"another share", u"\\\\srv\\share\\docs", u"\\\\srv\\other\\b.png", u"\\\\srv\\other\\b.png"},
    {"another server", u"\\\\srv\\share\\docs", u"\\\\host\\share\\b.png", u"\\\\host\\share\\b.png"},
    {"the share itself", u"\\\\srv\\share\\docs", u"\\\\srv\\share", u"\\\\srv\\share"},
    {"a share against a drive", u"C:\\docs", u"\\\\srv\\share\\b.png", u"\\\\srv\\share\\b.png"},
    // URIs: the same scheme and authority; paths compared in their case.
    {"the same site, query and fragment kept", u"http://example.com/docs/other/",
     u"HTTP://EXAMPLE.com/docs/sub/a.html?x=1/2#top", u"../sub/a.html?x=1/2#top"},
    {"a URI path in another case is another folder", u"http://example.com/docs/", u"http://example.com/Docs/a.html",
     u"../Docs/a.html"},
    {"another scheme stays unchanged", u"http://example.com/docs/", u"https://example.com/docs/a.html",
     u"https://example.com/docs/a.html"},
    {"another authority", u"http://example.com/docs/", u"http://example.com:8080/docs/a.html",
     u"http://example.com:8080/docs/a.html"},
    {"a URI without authority", u"http://example.com/docs/", u"mailto:someone@example.com",
     u"mailto:someone@example.com"},
    {"a URI against a drive", u"C:\\docs", u"http://example.com/docs/a.html", u"http://example.com/docs/a.html"},
    // File URIs are the paths they name, on either side.
    {"a file URI on the document's drive", u"C:\\docs\\other", u"file:///C:/docs/sub/a.docx", u"..\\sub\\a.docx"},
    {"a file URI of localhost on another drive", u"C:\\docs\\other", u"file://localhost/D|/x/a.docx", u"D:\\x\\a.docx"},
    {"a file URI of a share", u"C:\\docs\\other", u"file://srv/share/a.docx", u"\\\\srv\\share\\a.docx"},
    {"a document located by a file URI", u"file:///C:/docs/other/", u"C:\\docs\\sub\\a.docx", u"..\\sub\\a.docx"},
    // Relative targets.
    {"relative, for a document on a drive", u"C:\\docs", u"../up/a.docx#x/y", u"..\\up\\a.docx#x/y"},
    {"relative, without a location", std::nullopt, u"sub/a.docx", u"sub\\a.docx"},
    {"relative, for a document on a site", u"http://example.com/docs/", u"sub\\a.html", u"sub/a.html"},
    // No location at all.
    {"a device path is no location", u"C:\\docs", u"\\\\?\\C:\\long\\a.docx", u"", false},
    {"an empty target", u"C:\\docs", u"", u"", false},
};

// Makes one test of each row, so a failing row does not keep the later ones from running.
INSTANTIATE_TEST_SUITE_P(Cases, RelativeTarget, ::testing::ValuesIn(TARGET_CASES));

}  // namespace
}  // namespace flt::exp
