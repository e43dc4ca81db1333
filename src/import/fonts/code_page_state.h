// The code pages of an import: which the system has, and which code page each charset that
// the document's faces use stands for. The system is asked once per charset and call.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text.h"

namespace flt::imp {

using platform::CodePage;

// A code page with its signature bit (its bit in a font's first code-page word) and charset.
struct FI_CODE_PAGE {
    CodePage codePage = 0;
    uint32_t signatureBit = 0;
    uint8_t charset = 0;
};

class CCodePageState {
public:
    CCodePageState();

    CodePage AnsiCodePage() const { return m_ansiCodePage; }
    // The signature bits of the code pages the system can convert.
    uint32_t InstalledCodePages() const { return m_installed; }
    // The signature bit of the ANSI code page, when the system has it.
    uint32_t AnsiSignatureBit() const { return m_ansiBit; }

    // The code page and signature bit of a charset: the ANSI code page for a charset the
    // system cannot convert, the Western code page for the symbol charset.
    FI_CODE_PAGE CharsetToCodePage(uint8_t charset);

private:
    FI_CODE_PAGE Translate(uint8_t charset);
    CodePage MacintoshCodePage();

    CodePage m_ansiCodePage = 0;
    uint32_t m_installed = 0;
    uint32_t m_ansiBit = 0;
    std::optional<CodePage> m_macintosh;  // found on first use
    std::vector<FI_CODE_PAGE> m_known;    // searched from the back; the symbol charset at the front
};

}  // namespace flt::imp
