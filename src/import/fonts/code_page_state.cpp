/*
 * Translates the charsets of a document's faces into code pages and remembers the answers. The
 * constructor reads the system's ANSI code page and the mask of installed ones; CharsetToCodePage
 * then looks through the known entries and calls Translate only for a charset it does not find.
 * Entries keep the charset asked for, even when the code page is a fallback, so the next lookup
 * finds them.
 */
#include "import/fonts/code_page_state.h"

#include <ranges>

#include "core/text/charset.h"
#include "platform/fonts.h"

namespace flt::imp {
namespace {

constexpr CodePage CODE_PAGE_WESTERN = 1252;
constexpr CodePage CODE_PAGE_MAC_CURRENT = 2;  // the system's stand-in for its Macintosh code page
constexpr CodePage CODE_PAGE_MAC_ROMAN = 10000;
// A Macintosh face matches every code-page bit: the host has no bit of its own for it.
constexpr uint32_t ALL_SIGNATURE_BITS = 0xFFFFFFFF;

}  // namespace

// The last initializer reads the two before it, so the members must stay declared in this order.
// The bit is 0 when the mask lacks the ANSI code page.
CCodePageState::CCodePageState()
    : m_ansiCodePage(platform::AnsiCodePage()),
      m_installed(GetValidCodePageMask()),
      m_ansiBit(CodePageToFontSigBit(m_ansiCodePage) & m_installed) {}

FI_CODE_PAGE CCodePageState::CharsetToCodePage(uint8_t charset) {
    for (const FI_CODE_PAGE& known : std::views::reverse(m_known)) {
        // An entry with code page 0 does not count as known, and its charset is translated again.
        if (known.charset == charset && known.codePage != 0) return known;
    }
    const FI_CODE_PAGE translated = Translate(charset);
    if (charset == CHARSET_SYMBOL) {
        m_known.insert(m_known.begin(), translated);
    } else {
        m_known.push_back(translated);
    }
    return translated;
}

FI_CODE_PAGE CCodePageState::Translate(uint8_t charset) {
    FI_CODE_PAGE result;
    result.charset = charset;
    if (charset == CHARSET_MAC) {
        result.codePage = MacintoshCodePage();
        result.signatureBit = ALL_SIGNATURE_BITS;
        return result;
    }
    if (charset == CHARSET_SYMBOL) {
        result.codePage = CODE_PAGE_WESTERN;
    } else {
        const std::optional<CodePage> codePage = platform::CodePageOfCharset(charset);
        result.codePage = codePage && platform::IsValidCodePage(*codePage) ? *codePage : m_ansiCodePage;
    }
    result.signatureBit = CodePageToFontSigBit(result.codePage);
    return result;
}

CodePage CCodePageState::MacintoshCodePage() {
    if (!m_macintosh) {
        m_macintosh = platform::IsValidCodePage(CODE_PAGE_MAC_ROMAN) ? CODE_PAGE_MAC_ROMAN : CODE_PAGE_MAC_CURRENT;
    }
    return *m_macintosh;
}

}  // namespace flt::imp
