#include "core/text/location.h"

#include <gtest/gtest.h>

#include <string>

namespace flt {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

std::string Component(const std::u16string& text, const char* name, size_t start, size_t length) {
    return std::string(" ") + name + "@" + std::to_string(start) + "[" + Narrow(std::u16string_view(text).substr(start, length)) + "]";
}

// The normalised text and its components, in one line that a failing case shows whole.
std::string Describe(const std::u16string& text, const LOCATION_INFO& info) {
    std::string out = Narrow(text) + " | kind " + std::to_string(static_cast<int>(info.kind));
    if (info.authorityStart != 0) out += Component(text, "auth", info.authorityStart, info.authorityLength + 1);
    if (info.pathStart != 0 || info.pathLength != 0) out += Component(text, "path", info.pathStart, info.pathLength);
    if (info.queryStart != 0) out += Component(text, "query", info.queryStart, info.queryLength);
    if (info.fragmentStart != 0) out += Component(text, "frag", info.fragmentStart, info.fragmentLength);
    return out;
}

struct SplitCase {
    const char16_t* text;
    SplitMode mode;
    const char* expected;
};

// An authority is shown from the second '/' of its "//" (or the second '\' of a UNC path).
const SplitCase SPLIT_CASES[] = {
    {u"C:foo\\bar", SplitMode::plain, "C:/foo/bar | kind 1 path@3[foo/bar]"},
    {u"C:", SplitMode::plain, "C:/ | kind 1 path@3[]"},
    {u"c:\\docs\\a.docx#frag", SplitMode::plain, "c:/docs/a.docx#frag | kind 1 path@3[docs/a.docx] frag@15[frag]"},
    {u"\\\\server\\share\\doc.docx", SplitMode::plain, "//server/share/doc.docx | kind 2 auth@1[/server] path@9[share/doc.docx]"},
    {u"\\\\server", SplitMode::plain, "//server | kind 2 auth@1[/server]"},
    {u"\\\\?\\C:\\x", SplitMode::plain, "\\\\?\\C:\\x | kind 0"},
    {u"\\\\\\x", SplitMode::plain, "\\\\\\x | kind 0"},
    {u"http://user@www.example.com:8080/dir/page.html?q=1#top", SplitMode::plain,
     "http://user@www.example.com:8080/dir/page.html?q=1#top | kind 3 auth@6[/user@www.example.com:8080] "
     "path@33[dir/page.html] query@47[q=1] frag@51[top]"},
    {u"http://user@www.example.com:8080/dir/page.html?q=1#top", SplitMode::linkedFile,
     "http://user@www.example.com:8080/dir/page.html | kind 3 auth@6[/user@www.example.com:8080] path@33[dir/page.html]"},
    {u"HTTP://Host", SplitMode::plain, "HTTP://Host | kind 3 auth@6[/Host]"},
    {u"http://host/a?", SplitMode::plain, "http://host/a | kind 3 auth@6[/host] path@12[a]"},
    {u"file://localhost/C|/dir/doc.docx", SplitMode::plain, "file:///C:/dir/doc.docx | kind 3 auth@6[/] path@8[C:/dir/doc.docx]"},
    {u"file://server/share/doc.docx", SplitMode::plain, "file://///server/share/doc.docx | kind 3 auth@6[/] path@8[//server/share/doc.docx]"},
    {u"file:\\\\server\\share", SplitMode::plain, "file://///server/share | kind 3 auth@6[/] path@8[//server/share]"},
    {u"file:C:\\x", SplitMode::plain, "file:///C:/x | kind 3 auth@6[/] path@8[C:/x]"},
    {u"file://localhost/localhost/x", SplitMode::plain,
     "file://///localhost/x | kind 3 auth@6[/] path@8[//localhost/x]"},  // one localhost only
    {u"file:///c:", SplitMode::plain, "file:///c:/ | kind 3 auth@6[/] path@8[c:/]"},
    {u"file:///c:x", SplitMode::plain, "file:///c:/x | kind 3 auth@6[/] path@8[c:/x]"},
    {u"file://:/localhost:/C:/x", SplitMode::plain, "file:///C:/x | kind 3 auth@6[/] path@8[C:/x]"},
    {u"mailto:someone@example.com", SplitMode::plain, "mailto:someone@example.com | kind 3"},
    {u"media/image1.png", SplitMode::plain, "media/image1.png | kind 4 path@0[media/image1.png]"},
    {u"..\\media\\image1.png?x\\y", SplitMode::plain, "../media/image1.png?x\\y | kind 4 path@0[../media/image1.png] query@20[x\\y]"},
    {u"/word/document.xml", SplitMode::plain, "/word/document.xml | kind 4 path@1[word/document.xml]"},
    {u"//host/share", SplitMode::plain, "//host/share | kind 4 auth@1[/host] path@7[share]"},
    {u"#", SplitMode::plain, " | kind 0"},
    {u"#top", SplitMode::plain, "#top | kind 4 frag@1[top]"},
    // Bases: absolute only, query and fragment dropped, the path made a folder.
    {u"C:\\docs\\report.docx", SplitMode::fileBase, "C:/docs/ | kind 1 path@3[docs/]"},
    {u"C:\\report.docx", SplitMode::fileBase, "C:/ | kind 1 path@3[]"},
    {u"C:\\docs", SplitMode::folderBase, "C:/docs/ | kind 1 path@3[docs/]"},
    {u"http://host/a/b.docx?x#y", SplitMode::fileBase, "http://host/a/ | kind 3 auth@6[/host] path@12[a/]"},
    {u"http://host/a/b?x#y", SplitMode::folderBase, "http://host/a/b/ | kind 3 auth@6[/host] path@12[a/b/]"},
    {u"http://host", SplitMode::folderBase, "http://host | kind 3 auth@6[/host] path@6[]"},
    {u"\\\\server\\share", SplitMode::fileBase, "//server/ | kind 2 auth@1[/server] path@1[]"},
    {u"docs/report.docx", SplitMode::fileBase, "docs/report.docx | kind 0"},
    {u"mailto:a@b", SplitMode::fileBase, "mailto:a@b | kind 0"},
};

TEST(SplitLocation, ClassifiesAndNormalises) {
    for (const SplitCase& c : SPLIT_CASES) {
        std::u16string text = c.text;
        LOCATION_INFO info;
        SplitLocation(text, info, c.mode);
        EXPECT_EQ(Describe(text, info), c.expected) << "from " << Narrow(c.text);
        EXPECT_EQ(info.totalLength, text.size()) << Narrow(c.text);
        EXPECT_EQ(info.lengthBeforeQuery,
                  info.queryStart != 0 ? info.queryStart - 1 : info.fragmentStart != 0 ? info.fragmentStart - 1 : text.size())
            << Narrow(c.text);
    }
}

TEST(SplitLocation, SchemeHostAndPort) {
    std::u16string text = u"https://user:secret@www.example.com:8080/x";
    LOCATION_INFO info;
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_EQ(info.schemeIndex, SCHEME_HTTPS);
    EXPECT_TRUE(info.hasScheme);
    EXPECT_EQ(info.schemeLength, 5u);
    EXPECT_EQ(Narrow(std::u16string_view(text).substr(info.hostStart, 15)), "www.example.com");
    EXPECT_EQ(info.port, 8080u);
    EXPECT_EQ(info.portLength, 4u);
    EXPECT_FALSE(info.opaque);

    text = u"http://www.example.com/";
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_EQ(info.hostStart, 0u);
    EXPECT_EQ(info.port, 0u);
    text = u"http://host:99999/";
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_EQ(info.port, 0u);  // no port has that number

    text = u"mailto:someone@example.com";
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_TRUE(info.opaque);
    EXPECT_EQ(info.schemeIndex, -1);

    text = u"File:///C:/x";
    SplitLocation(text, info, SplitMode::linkedFile);
    EXPECT_TRUE(info.fileScheme);
    EXPECT_TRUE(info.linkedFile);
    EXPECT_EQ(info.schemeIndex, SCHEME_FILE);
    EXPECT_EQ(info.filePathForm, FilePathForm::drive);
    text = u"file://server/x";
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_EQ(info.filePathForm, FilePathForm::unc);
}

TEST(SplitLocation, FlagsTheUnitsItHolds) {
    const struct {
        const char16_t* text;
        bool spaceOrControl, nonAscii, strayPercent, escape;
    } cases[] = {
        {u"a%41b", false, false, false, true},
        {u"100%", false, false, true, false},
        {u"%4G", false, false, true, false},
        {u"my file.docx", true, false, false, false},
        {u"caf\u00E9", false, true, false, false},
        {u"x\u007F", false, true, false, false},
        {u"plain", false, false, false, false},
    };
    for (const auto& c : cases) {
        std::u16string text = c.text;
        LOCATION_INFO info;
        SplitLocation(text, info, SplitMode::plain);
        EXPECT_EQ(info.hasSpaceOrControl, c.spaceOrControl) << Narrow(c.text);
        EXPECT_EQ(info.hasNonAscii, c.nonAscii) << Narrow(c.text);
        EXPECT_EQ(info.hasStrayPercent, c.strayPercent) << Narrow(c.text);
        EXPECT_EQ(info.hasEscape, c.escape) << Narrow(c.text);
    }
}

TEST(SplitLocation, HostileFileUriTakesLinearTime) {
    std::u16string text = u"file:";
    for (int i = 0; i < 200'000; ++i) text += u"/|";
    LOCATION_INFO info;
    SplitLocation(text, info, SplitMode::plain);
    EXPECT_EQ(Narrow(text), "file://///");
}

TEST(Location, AnEscapeIsAPercentAndTwoHexadecimalDigits) {
    EXPECT_EQ(EscapedByteAt(u"a%7e", 1), 0x7E);
    EXPECT_FALSE(EscapedByteAt(u"a%7e", 0).has_value());
    EXPECT_FALSE(EscapedByteAt(u"a%7", 1).has_value());
    EXPECT_FALSE(EscapedByteAt(u"a", 5).has_value());
}

// The rules as stated, step by step and slow: the reference the one-pass version must match.
void RemoveDotSegmentsByRules(std::u16string& path) {
    for (size_t at = path.find(u"/./"); at != std::u16string::npos; at = path.find(u"/./", at)) path.replace(at, 3, u"/");
    if (path.size() > 1 && path.ends_with(u"/.")) path.pop_back();
    const auto segmentBefore = [&path](size_t slash) {
        const size_t previous = slash == 0 ? std::u16string::npos : path.rfind(u'/', slash - 1);
        return previous == std::u16string::npos ? size_t{0} : previous + 1;
    };
    for (size_t at = path.find(u"/../", 1); at != std::u16string::npos;) {
        const size_t begin = segmentBefore(at);
        if (std::u16string_view(path).substr(begin, at - begin) == u"..") {
            at = path.find(u"/../", at + 1);
            continue;
        }
        path.erase(begin, at + 4 - begin);
        at = path.find(u"/../", 1);
    }
    if (path.size() >= 4 && path.ends_with(u"/..")) {
        const size_t slash = path.size() - 3;
        const size_t begin = segmentBefore(slash);
        if (std::u16string_view(path).substr(begin, slash - begin) != u"..") path.erase(begin);
    }
}

TEST(RemoveDotSegments, Examples) {
    const struct {
        const char16_t* path;
        const char* resolved;
    } cases[] = {
        {u"/word/../media/./image.png", "/media/image.png"},
        {u"/a/b/..", "/a/"},
        {u"/a/b/c/./../../g", "/a/g"},
        {u"a/b/../../c", "c"},
        {u"/../a", "/../a"},  // nothing above the root to remove
        {u"../../a", "../../a"},
        {u"./a", "./a"},
        {u"a/.", "a/"},
        {u"/.", "/"},
        {u".", "."},
        {u"x/..", ""},
        {u"/..", "/.."},
        {u"", ""},
    };
    for (const auto& c : cases) {
        std::u16string path = c.path;
        RemoveDotSegments(path);
        EXPECT_EQ(Narrow(path), c.resolved) << Narrow(c.path);
    }
}

TEST(RemoveDotSegments, MatchesTheStepByStepRulesOnEveryShortPath) {
    constexpr char16_t ALPHABET[] = {u'/', u'.', u'a'};
    constexpr size_t MAX_LENGTH = 9;
    std::u16string path;
    size_t checked = 0;
    // Every path over the alphabet up to MAX_LENGTH units, counted like an odometer.
    for (size_t length = 0; length <= MAX_LENGTH; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            path.clear();
            for (size_t d : digits) path.push_back(ALPHABET[d]);
            std::u16string expected = path;
            std::u16string actual = path;
            RemoveDotSegmentsByRules(expected);
            RemoveDotSegments(actual);
            ASSERT_EQ(Narrow(actual), Narrow(expected)) << "for " << Narrow(path);
            ++checked;
            size_t d = 0;
            while (d < length && ++digits[d] == std::size(ALPHABET)) digits[d++] = 0;
            if (d == length) break;
        }
    }
    EXPECT_GT(checked, 29'000u);
}

TEST(RemoveDotSegments, HostilePathTakesLinearTime) {
    constexpr int SEGMENTS = 300'000;
    std::u16string path;
    for (int i = 0; i < SEGMENTS; ++i) path += u"/segment";
    for (int i = 0; i < SEGMENTS; ++i) path += u"/../.";
    path += u"/end";
    RemoveDotSegments(path);
    EXPECT_EQ(Narrow(path), "/end");
}

}  // namespace
}  // namespace flt
