#include "import/styles/host_style_sheet.h"

#include <array>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/text/utf.h"
#include "import/fonts/code_page_state.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/run_properties.h"
#include "platform/text.h"

namespace flt::imp {
namespace {

using vocab::StyleType;

// The style that the sheet shows: paragraph and character styles, but the default paragraph
// font, which stands for no character style at all.
bool IsInSheet(const CStyleList& styles, uint32_t index) {
    const FI_STYLE& style = *styles.At(index);
    return style.IsConverted() && index != styles.DefaultParagraphFontStyle();
}

// A style's face and charset are chosen as those of body text at the start of a run: the slot
// that its properties give (a theme font winning over a named face), with the charset that
// slot's face takes.
FH_CHAR_FORMAT FaceOf(const FI_CHAR_FORMAT& run, const STYLE_CONVERSION& how, CFontSlotClassifier& slots) {
    slots.ResetStoryState();
    slots.ClassifyFontSlot(HOST_OBJECT_CHARACTER, RunFontsOf(run), FI_SLOT_CONTEXT{});
    const FI_FONT_SLOT_STATE& state = slots.Current();
    FH_CHAR_FORMAT face = how.fonts.Entry(state.font).host;
    face.charset = state.HostCharset();
    return face;
}

constexpr size_t ANSI_FACE_BYTES = sizeof(FH_CHAR_FORMAT::faceNameAnsi) - 1;  // and a NUL
constexpr size_t ANSI_CHARACTER_BYTES = 4;                                    // in any ANSI code page

// The host reads a style's face in the ANSI code page too. A face without an exact form there
// keeps only its wide name; a longer one is cut at a character.
void SetAnsiFace(FH_CHAR_FORMAT& format) {
    char16_t units[std::size(FH_CHAR_FORMAT{}.faceName)];
    std::memcpy(units, format.faceName, sizeof units);  // the field lies unaligned
    const std::u16string_view wide(units, std::size(units));
    const std::u16string_view face = wide.substr(0, wide.find(u'\0'));
    std::array<char, sizeof(format.faceNameAnsi)> ansi{};
    size_t used = 0;
    for (size_t at = 0; at < face.size();) {
        const size_t length = at + 1 < face.size() && IsHighSurrogate(face[at]) ? 2 : 1;
        char bytes[ANSI_CHARACTER_BYTES];
        const size_t written = platform::EncodeExact(platform::CODE_PAGE_ANSI, face.substr(at, length), bytes);
        if (written == 0) return;
        if (used + written > ANSI_FACE_BYTES) break;
        std::memcpy(ansi.data() + used, bytes, written);
        used += written;
        at += length;
    }
    std::memcpy(format.faceNameAnsi, ansi.data(), ansi.size());
}

void NumberStyles(CStyleList& styles) {
    int16_t next = 0;
    for (uint32_t index = 1; index <= styles.Count(); ++index) {
        styles.At(index)->hostNumber = IsInSheet(styles, index) ? ++next : int16_t{0};
    }
    const FI_STYLE* fallback = styles.At(styles.DefaultParagraphStyle());
    const int16_t defaultNumber = fallback != nullptr ? fallback->hostNumber : int16_t{0};
    for (uint32_t index = 1; index <= styles.Count(); ++index) {
        FI_STYLE& style = *styles.At(index);
        if (style.hostNumber == 0) style.hostNumber = defaultNumber;
    }
}

int16_t HostNumberOf(const CStyleList& styles, uint32_t index) {
    const FI_STYLE* style = styles.At(index);
    return style != nullptr ? style->hostNumber : int16_t{0};
}

// What a character style does not name is left to the text it is applied to.
void ClearUnnamed(uint32_t bits, FH_STYLE_ENTRY& entry) {
    if (bits == 0 || bits == STYLE_SETS_ALL) return;
    FH_CHAR_FORMAT& host = entry.charFormat;
    if ((bits & STYLE_SETS_FONT) == 0) {
        std::memset(host.faceName, 0, sizeof(host.faceName));
        std::memset(host.faceNameAnsi, 0, sizeof(host.faceNameAnsi));
        host.charset = 0;
        host.pitchAndFamily = 0;
    }
    if ((bits & STYLE_SETS_SIZE) == 0) host.height = 0;
    if ((bits & STYLE_SETS_BOLD) == 0) host.weight = 0;
    if ((bits & STYLE_SETS_ITALIC) == 0) host.italic = 0;
    if ((bits & STYLE_SETS_UNDERLINE) == 0) host.underline = 0;
    if ((bits & STYLE_SETS_STRIKE) == 0) host.strikeOut = 0;
    if ((bits & STYLE_SETS_POSITION) == 0) entry.baseline = 0;
    if ((bits & STYLE_SETS_COLOR) == 0) entry.textColor = 0;
    if ((bits & STYLE_SETS_BACKGROUND) == 0) entry.background = 0;
}

// The label of the list a paragraph style names; its level's paragraph properties go on top of
// the style's, as they do for the style's paragraphs.
CListTail StyleListTail(const FI_STYLE& style, const STYLE_CONVERSION& how, FI_PARA_FORMAT& paragraph) {
    if (how.lists == nullptr || paragraph.numbering.numId == 0) return CListTail{};
    CParagraphPropertyApplier applier(paragraph);
    how.lists->ApplyLevelParagraphProperties(paragraph.numbering, applier);
    return how.lists->ComputeStyleListLabel(paragraph.numbering, style.run);
}

FH_STYLE_ENTRY MakeEntry(const CStyleList& styles, uint32_t index, const STYLE_CONVERSION& how,
                         CFontSlotClassifier& slots) {
    const FI_STYLE& style = *styles.At(index);
    const bool character = style.type == StyleType::character;
    FH_STYLE_ENTRY entry{};
    entry.kind = character ? STYLE_CHARACTER : STYLE_PARAGRAPH;
    if (style.builtIn) {
        entry.hasLevel = 1;
        entry.level = *style.builtIn;
    }
    entry.basedOn = style.baseIndex != 0 ? HostNumberOf(styles, style.baseIndex) : int16_t{0};
    if (!character && !style.next.empty()) {
        const int16_t next = HostNumberOf(styles, styles.FindStyleById(style.next));
        const int16_t resolved = next != 0 ? next : HostNumberOf(styles, styles.DefaultParagraphStyle());
        entry.next = resolved != style.hostNumber ? resolved : int16_t{0};
    }

    // The host shows a paragraph style's shading behind its text unless the style shades its
    // runs itself.
    FI_CHAR_FORMAT run = style.run;
    if (!character && (style.runBits.main & STYLE_SETS_BACKGROUND) == 0) run.shading = style.paragraph.shading;
    const CHostRunFormat host = ConvertRunFormat(run, FaceOf(run, how, slots), how.run);
    entry.charFormat = host.charFormat;
    SetAnsiFace(entry.charFormat);
    entry.baseline = host.baseline;
    entry.textColor = host.color;
    entry.background = host.background;

    FI_PARA_FORMAT paragraph = style.paragraph;
    const CListTail list = character ? CListTail{} : StyleListTail(style, how, paragraph);
    CParagraphConversion where;
    where.convertingStyles = true;
    where.listLabel = list.kind != LIST_NONE;
    entry.paraFormat = DefaultHostParagraphFormat();
    ConvertParagraphFormat(paragraph, where, how.defaultTabs, entry.paraFormat);
    if (where.listLabel) list.WriteTo(entry.paraFormat);

    if (character) {
        entry.propertyMask = style.runBits.main;
        ClearUnnamed(style.runBits.main, entry);
    }
    return entry;
}

}  // namespace

void BuildHostStyleSheet(CStyleList& styles, const STYLE_CONVERSION& how, CStyleSheet& sheet) {
    sheet.Clear();
    NumberStyles(styles);
    CCodePageState codePages;
    CFontSlotClassifier slots(how.fonts, how.theme.fonts, codePages);
    for (uint32_t index = 1; index <= styles.Count(); ++index) {
        if (!IsInSheet(styles, index)) continue;
        sheet.Append(MakeEntry(styles, index, how, slots), styles.At(index)->name);
    }
}

}  // namespace flt::imp
