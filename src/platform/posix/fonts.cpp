// Faces through fontconfig, their tables through FreeType.
//
// fontconfig always answers with some font, a substitute when it lacks the face; the face counts
// as installed only when one of the family names of that font is the name asked for. Each face
// is asked about once: the answer, "missing" included, stays for the process. The regular style
// of a family answers for all its styles, and the charset of the request never leads to another
// face.
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <unicode/ustring.h>

#include <climits>
#include <map>
#include <mutex>

namespace flt::platform {
namespace {

constexpr size_t FACE_UNITS = 31;  // a host face name holds 31 units and its NUL
// No naming table comes near this; a larger one is taken for damage and left out.
constexpr FT_ULong NAME_TABLE_LIMIT = 4U << 20U;
// Bit 31 of the first code-page word: the font has a symbol encoding.
constexpr uint32_t SIGNATURE_SYMBOL_CODE_PAGE = 0x80000000U;
// The OS/2 table has code-page words from this version on.
constexpr FT_UShort OS2_CODE_PAGE_VERSION = 1;

// PANOSE digits used to class a face, and their values.
constexpr size_t PANOSE_FAMILY_TYPE = 0;
constexpr size_t PANOSE_SERIF_STYLE = 1;
constexpr size_t PANOSE_PROPORTION = 3;
constexpr uint8_t PANOSE_LATIN_TEXT = 2;
constexpr uint8_t PANOSE_HAND_WRITTEN = 3;
constexpr uint8_t PANOSE_DECORATIVE = 4;
constexpr uint8_t PANOSE_PICTORIAL = 5;
constexpr uint8_t PANOSE_FIRST_SANS_SERIF = 11;
constexpr uint8_t PANOSE_LAST_SANS_SERIF = 13;
constexpr uint8_t PANOSE_MONOSPACED = 9;
// The class (high byte) of the OS/2 family class, when PANOSE says nothing.
constexpr unsigned FAMILY_CLASS_SHIFT = 8;
constexpr int FAMILY_CLASS_LAST_SERIF = 7;
constexpr int FAMILY_CLASS_SANS_SERIF = 8;
constexpr int FAMILY_CLASS_ORNAMENTAL = 9;
constexpr int FAMILY_CLASS_SCRIPT = 10;
constexpr int FAMILY_CLASS_SYMBOLIC = 12;

std::u16string FoldedFace(std::u16string_view face) {
    std::u16string folded(face.substr(0, std::min(face.find(u'\0'), FACE_UNITS)));
    for (char16_t& unit : folded) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return folded;
}

std::string ToUtf8(std::u16string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX) / 3) return {};
    std::string out(text.size() * 3, '\0');  // UTF-8 takes at most three bytes per unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(length));
    return out;
}

std::u16string FromUtf8(const char* text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, text, -1, 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::u16string out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), length, nullptr, text, -1, 0xFFFD, nullptr, &status);
    return U_FAILURE(status) ? std::u16string() : out;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const { FT_Done_Face(face); }
};
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// What a face file tells, whatever the request.
struct FaceFacts {
    FontFace face;
    bool symbol = false;
};

void ReadSignature(const TT_OS2& os2, FontSignature& signature) {
    signature.unicodeSubsets = {static_cast<uint32_t>(os2.ulUnicodeRange1), static_cast<uint32_t>(os2.ulUnicodeRange2),
                                static_cast<uint32_t>(os2.ulUnicodeRange3), static_cast<uint32_t>(os2.ulUnicodeRange4)};
    if (os2.version >= OS2_CODE_PAGE_VERSION) {
        signature.codePages = {static_cast<uint32_t>(os2.ulCodePageRange1),
                               static_cast<uint32_t>(os2.ulCodePageRange2)};
    }
}

uint8_t FamilyOfClass(FT_Short familyClass) {
    const int group = static_cast<uint16_t>(familyClass) >> FAMILY_CLASS_SHIFT;
    if (group >= 1 && group <= FAMILY_CLASS_LAST_SERIF) return FAMILY_ROMAN;
    if (group == FAMILY_CLASS_SANS_SERIF) return FAMILY_SWISS;
    if (group == FAMILY_CLASS_SCRIPT) return FAMILY_SCRIPT;
    if (group == FAMILY_CLASS_ORNAMENTAL || group == FAMILY_CLASS_SYMBOLIC) return FAMILY_DECORATIVE;
    return FAMILY_DONT_CARE;
}

// As Windows classes a face: monospaced faces are modern; otherwise PANOSE decides, and the
// family class when PANOSE leaves it open.
uint8_t FamilyOf(const TT_OS2* os2, bool fixedPitch) {
    if (fixedPitch) return FAMILY_MODERN;
    if (os2 == nullptr) return FAMILY_DONT_CARE;
    const FT_Byte* panose = os2->panose;
    if (panose[PANOSE_PROPORTION] == PANOSE_MONOSPACED) return FAMILY_MODERN;
    switch (panose[PANOSE_FAMILY_TYPE]) {
    case PANOSE_HAND_WRITTEN: return FAMILY_SCRIPT;
    case PANOSE_DECORATIVE:
    case PANOSE_PICTORIAL: return FAMILY_DECORATIVE;
    case PANOSE_LATIN_TEXT: {
        const uint8_t serif = panose[PANOSE_SERIF_STYLE];
        if (serif >= PANOSE_FIRST_SANS_SERIF && serif <= PANOSE_LAST_SANS_SERIF) return FAMILY_SWISS;
        if (serif > 1) return FAMILY_ROMAN;
        break;
    }
    default: break;
    }
    return FamilyOfClass(os2->sFamilyClass);
}

bool HasSymbolEncoding(FT_Face face) {
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        if (face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL) return true;
    }
    return false;
}

std::shared_ptr<const std::vector<uint8_t>> ReadNameTable(FT_Face face) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, nullptr, &length) != 0 || length == 0 || length > NAME_TABLE_LIMIT) {
        return nullptr;
    }
    auto table = std::make_shared<std::vector<uint8_t>>(length);
    if (FT_Load_Sfnt_Table(face, TTAG_name, 0, table->data(), &length) != 0) return nullptr;
    table->resize(length);
    return table;
}

void ReadFaceFile(FT_Face face, FaceFacts& facts) {
    const bool fixedPitch = FT_IS_FIXED_WIDTH(face);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr) {
        ReadSignature(*os2, facts.face.signature);
        Panose panose{};
        std::copy(os2->panose, os2->panose + PANOSE_SIZE, panose.begin());
        facts.face.panose = panose;
    }
    facts.face.pitchAndFamily =
        static_cast<uint8_t>((fixedPitch ? PITCH_FIXED : PITCH_VARIABLE) | FamilyOf(os2, fixedPitch));
    facts.symbol = HasSymbolEncoding(face) || (facts.face.signature.codePages[0] & SIGNATURE_SYMBOL_CODE_PAGE) != 0;
    facts.face.nameTable = ReadNameTable(face);
}

// The family name of the match that is the face asked for; nullopt when none is.
std::optional<std::u16string> MatchingFamily(FcPattern* match, std::u16string_view folded) {
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        std::u16string name = FromUtf8(reinterpret_cast<const char*>(family));
        if (IsSameFace(name, folded)) return name;
    }
    return std::nullopt;
}

// The process's font system: one configuration and one FreeType library, asked under one lock,
// and the answers given so far.
class CFontSystem {
public:
    static CFontSystem& Instance() {
        static CFontSystem system;
        return system;
    }

    std::optional<FaceFacts> Find(std::u16string_view face) {
        std::u16string key = FoldedFace(face);
        if (key.empty()) return std::nullopt;
        const std::lock_guard lock(m_mutex);
        const auto known = m_answers.find(key);
        if (known != m_answers.end()) return known->second;
        std::optional<FaceFacts> answer = Ask(key);
        m_answers.emplace(std::move(key), answer);
        return answer;
    }

    CFontSystem(const CFontSystem&) = delete;
    CFontSystem& operator=(const CFontSystem&) = delete;

private:
    CFontSystem() {
        m_config = FcInitLoadConfigAndFonts();
        if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    }
    ~CFontSystem() {
        if (m_library != nullptr) FT_Done_FreeType(m_library);
        if (m_config != nullptr) FcConfigDestroy(m_config);
    }

    PatternHandle Match(const std::u16string& folded) const {
        PatternHandle pattern(FcPatternCreate());
        if (!pattern) return nullptr;
        const std::string family = ToUtf8(folded);
        if (family.empty() ||
            !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()))) {
            return nullptr;
        }
        if (!FcConfigSubstitute(m_config, pattern.get(), FcMatchPattern)) return nullptr;
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        return PatternHandle(FcFontMatch(m_config, pattern.get(), &result));
    }

    std::optional<FaceFacts> Ask(const std::u16string& folded) const {
        if (m_config == nullptr || m_library == nullptr) return std::nullopt;
        const PatternHandle match = Match(folded);
        if (!match) return std::nullopt;
        std::optional<std::u16string> family = MatchingFamily(match.get(), folded);
        FcChar8* file = nullptr;
        int index = 0;
        if (!family || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        FT_Face opened = nullptr;
        if (FT_New_Face(m_library, reinterpret_cast<const char*>(file), index, &opened) != 0) return std::nullopt;
        const FaceHandle face(opened);
        FaceFacts facts;
        facts.face.face = std::move(*family);
        ReadFaceFile(face.get(), facts);
        return facts;
    }

    std::mutex m_mutex;
    FcConfig* m_config = nullptr;
    FT_Library m_library = nullptr;
    std::map<std::u16string, std::optional<FaceFacts>> m_answers;
};

uint8_t CharsetFor(const FaceFacts& facts, uint8_t requested) {
    if (facts.symbol) return FONT_CHARSET_SYMBOL;
    return requested == FONT_CHARSET_DEFAULT ? FONT_CHARSET_ANSI : requested;
}

}  // namespace

std::optional<FontFace> FindFont(const FontRequest& request) {
    std::optional<FaceFacts> facts = CFontSystem::Instance().Find(request.face);
    if (!facts) return std::nullopt;
    facts->face.charset = CharsetFor(*facts, request.charset);
    return std::move(facts->face);
}

}  // namespace flt::platform
