// The export's font source over the platform font service.
//
// An entry names a face by the family name a word processor looks for (the best-ranked one of
// the face's naming table), with the charset its code-page signature points to and the
// signature, PANOSE, pitch and family that the system reports. A face the system lacks is not
// found: no substitute's name or metrics ever stand for it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "export/fonts/font_table.h"
#include "platform/fonts.h"

namespace flt::exp {

// How the source asks the system about one face; tests give answers of their own.
using FindSystemFont = std::function<std::optional<platform::FontFace>(const platform::FontRequest&)>;

class CSystemFontSource final : public IFontSource {
public:
    // The platform's service, with face names preferred in the platform's language.
    CSystemFontSource();
    CSystemFontSource(FindSystemFont find, platform::Lcid language);

    std::optional<SystemFont> Find(std::u16string_view face, uint8_t charset, uint8_t pitchAndFamily) const override;

private:
    std::optional<platform::FontFace> Ask(std::u16string_view face, uint8_t charset, uint8_t pitchAndFamily) const;
    uint8_t ConfirmedCharset(std::u16string_view face, const platform::FontFace& found, uint8_t derived,
                             uint8_t pitchAndFamily) const;

    FindSystemFont m_find;
    platform::Lcid m_language = 0;
};

}  // namespace flt::exp
