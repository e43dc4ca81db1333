// Faces through GDI on the screen's device context.
//
// GDI realises some font for any request; the face counts as installed only when the face it
// reports for the realised font is the one asked for.
#include "platform/fonts.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace flt::platform {
namespace {

constexpr size_t FACE_UNITS = LF_FACESIZE - 1;
// The naming table's tag as GetFontData takes it: its four letters, first letter lowest.
constexpr DWORD NAME_TABLE_TAG = 'n' | 'a' << 8 | 'm' << 16 | static_cast<DWORD>('e') << 24;
// No naming table comes near this; a larger one is taken for damage and left out.
constexpr DWORD NAME_TABLE_LIMIT = 4U << 20U;

// The screen's device context for the time of one query.
class CScreenContext {
public:
    CScreenContext() : m_dc(GetDC(nullptr)) {}
    ~CScreenContext() {
        if (m_dc != nullptr) ReleaseDC(nullptr, m_dc);
    }
    CScreenContext(const CScreenContext&) = delete;
    CScreenContext& operator=(const CScreenContext&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// Holds one GDI object; a new one replaces and deletes the old.
class CGdiObjectHolder {
public:
    explicit CGdiObjectHolder(HGDIOBJ object) : m_object(object) {}
    ~CGdiObjectHolder() { Reset(nullptr); }
    CGdiObjectHolder(const CGdiObjectHolder&) = delete;
    CGdiObjectHolder& operator=(const CGdiObjectHolder&) = delete;
    void Reset(HGDIOBJ object) {
        if (m_object != nullptr && m_object != object) DeleteObject(m_object);
        m_object = object;
    }
    HGDIOBJ Get() const { return m_object; }

private:
    HGDIOBJ m_object;
};

// Selects an object into a context and the one it displaced back at the end.
class CSelection {
public:
    CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~CSelection() {
        if (IsSelected()) SelectObject(m_dc, m_previous);
    }
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;
    bool IsSelected() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

LOGFONTW LogFontOf(const FontRequest& request, std::u16string_view face) {
    LOGFONTW font{};
    font.lfHeight = request.height;
    font.lfWidth = request.width;
    font.lfEscapement = request.escapement;
    font.lfOrientation = request.orientation;
    font.lfWeight = request.weight;
    font.lfItalic = request.italic ? TRUE : FALSE;
    font.lfUnderline = request.underline ? TRUE : FALSE;
    font.lfStrikeOut = request.strikeOut ? TRUE : FALSE;
    font.lfCharSet = request.charset;
    font.lfOutPrecision = request.outPrecision;
    font.lfClipPrecision = request.clipPrecision;
    font.lfQuality = request.quality;
    font.lfPitchAndFamily = request.pitchAndFamily;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

std::u16string RealisedFace(HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    const int length = GetTextFaceW(dc, LF_FACESIZE, face);
    if (length <= 0) return {};
    const std::u16string_view text(reinterpret_cast<const char16_t*>(face), LF_FACESIZE);
    return std::u16string(text.substr(0, text.find(u'\0')));
}

uint8_t PitchAndFamilyOf(const TEXTMETRICW& metrics) {
    // GDI's "fixed pitch" bit is set for fonts whose pitch varies.
    const uint8_t pitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0 ? PITCH_VARIABLE : PITCH_FIXED;
    return static_cast<uint8_t>(pitch | (metrics.tmPitchAndFamily & FAMILY_MASK));
}

std::optional<Panose> PanoseOf(HDC dc) {
    const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size < sizeof(OUTLINETEXTMETRICW)) return std::nullopt;
    std::vector<uint8_t> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    if (GetOutlineTextMetricsW(dc, size, metrics) == 0) return std::nullopt;
    const PANOSE& panose = metrics->otmPanoseNumber;
    static_assert(sizeof(PANOSE) == PANOSE_SIZE);
    Panose bytes{};
    std::memcpy(bytes.data(), &panose, PANOSE_SIZE);
    return bytes;
}

std::shared_ptr<const std::vector<uint8_t>> NameTableOf(HDC dc) {
    const DWORD size = GetFontData(dc, NAME_TABLE_TAG, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0 || size > NAME_TABLE_LIMIT) return nullptr;
    auto table = std::make_shared<std::vector<uint8_t>>(size);
    if (GetFontData(dc, NAME_TABLE_TAG, 0, table->data(), size) != size) return nullptr;
    return table;
}

void ReadRealisedFont(HDC dc, FontFace& answer) {
    FONTSIGNATURE signature{};
    if (GetTextCharsetInfo(dc, &signature, 0) != DEFAULT_CHARSET) {
        std::copy(std::begin(signature.fsUsb), std::end(signature.fsUsb), answer.signature.unicodeSubsets.begin());
        std::copy(std::begin(signature.fsCsb), std::end(signature.fsCsb), answer.signature.codePages.begin());
    }
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) {
        answer.charset = metrics.tmCharSet;
        answer.pitchAndFamily = PitchAndFamilyOf(metrics);
        if ((metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0) answer.panose = PanoseOf(dc);
    }
    answer.nameTable = NameTableOf(dc);
}

}  // namespace

std::optional<FontFace> FindFont(const FontRequest& request) {
    const std::u16string_view face = request.face.substr(0, std::min(request.face.find(u'\0'), FACE_UNITS));
    if (face.empty()) return std::nullopt;
    const CScreenContext screen;
    if (screen.Get() == nullptr) return std::nullopt;
    const LOGFONTW logFont = LogFontOf(request, face);
    const CGdiObjectHolder font(CreateFontIndirectW(&logFont));
    if (font.Get() == nullptr) return std::nullopt;
    const CSelection selection(screen.Get(), font.Get());
    if (!selection.IsSelected()) return std::nullopt;
    FontFace answer;
    answer.face = RealisedFace(screen.Get());
    if (!IsSameFace(answer.face, face)) return std::nullopt;  // a substitute
    ReadRealisedFont(screen.Get(), answer);
    return answer;
}

}  // namespace flt::platform
