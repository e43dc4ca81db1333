// A font system that has exactly the faces a test gives it, and counts the questions.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "import/fonts/font_list.h"

namespace flt::imp::test {

// Matches on the exact face name alone, case included; nothing else in the request affects the
// answer.
class CFakeFontSystem final : public IFontSystem {
public:
    // Installing a face again replaces its signature.
    void Install(std::u16string face, platform::FontSignature signature) { m_faces[std::move(face)] = signature; }

    std::optional<platform::FontFace> FindFont(const platform::FontRequest& request) override {
        // Counted before the lookup, so a question about a missing face counts too.
        ++m_questions;
        const auto found = m_faces.find(std::u16string(request.face));
        if (found == m_faces.end()) return std::nullopt;
        platform::FontFace face;
        face.face = found->first;
        face.signature = found->second;
        return face;
    }

    int Questions() const { return m_questions; }

private:
    std::map<std::u16string, platform::FontSignature> m_faces;
    int m_questions = 0;
};

// Fills only the first word of each signature array; the others keep what the default construction
// gives them.
inline platform::FontSignature Signature(uint32_t usb0, uint32_t csb0) {
    platform::FontSignature signature;
    signature.unicodeSubsets[0] = usb0;
    signature.codePages[0] = csb0;
    return signature;
}

}  // namespace flt::imp::test
