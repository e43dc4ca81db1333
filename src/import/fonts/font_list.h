// The import's font table: the faces that runs are set in, for the whole call.
//
// Runs, styles and the theme's font slots refer to entries by 0-based index; entries are only
// ever appended. Faces are looked up by name (without the case of ASCII letters), the first
// entry of a name winning; a name is cut to the 31 units the host keeps before it is looked up
// or stored, so a long name that comes again finds its entry. The theme's faces come in through
// IThemeFontTable. A new entry whose signature the
// document does not give is completed from the system, which answers only for faces it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/fonts/font_entry.h"
#include "import/theme/theme_fonts.h"
#include "platform/fonts.h"

namespace flt::imp {

// Where the list learns what the system knows of a face; tests give it a system of their own.
class IFontSystem {
public:
    virtual std::optional<platform::FontFace> FindFont(const platform::FontRequest& request) = 0;

protected:
    ~IFontSystem() = default;
};

// The platform's font service.
IFontSystem& SystemFonts();

class CFontList final : public IThemeFontTable {
public:
    explicit CFontList(IFontSystem& system = SystemFonts());

    // --- Adding entries.
    // Appends `entry` once normalised and completed, even when its face is there already (the
    // font table part may name one face twice); its index.
    int32_t AddCurrentFontEntry(FI_FONT entry);
    // The first entry with the face and charset of `entry` (which takes `entry`'s pitch and
    // family when it has none), else `entry` added; its index.
    int32_t FindOrAddCurrentFont(const FI_FONT& entry);
    // The first entry of a face, else a new one with the creation values; its index.
    int32_t FindOrAddFontByName(std::u16string_view face);
    // An entry fit for symbol text in a face: among the entries of the face the first with the
    // symbol charset or the charset the face takes, else the last with the ANSI charset, else
    // the first; without any, a new entry. 1-based, as symbol characters and fields keep it.
    int32_t AddFontEntry(std::u16string_view face);
    // Times New Roman, found or added: the face of runs that name none. Its index.
    int32_t AddDefaultFont();

    // --- Reading them.
    // The entry at a 0-based index; an index outside the table fails the call (code 9).
    const FI_FONT& Entry(int32_t index) const;
    size_t Count() const { return m_entries.size(); }
    // The first entry of a face; nullopt when there is none.
    std::optional<int32_t> FindFontByFace(std::u16string_view face) const;
    // The entry AddDefaultFont gave, 0 before it is called.
    int32_t DefaultFont() const { return m_defaultFont; }

    // --- IThemeFontTable: a face of the theme's font scheme is found or added as the font
    // table's own are; a new entry remembers the theme element it came from.
    int32_t DefaultFontIndex() const override { return m_defaultFont; }
    int32_t FindOrAddThemeFont(const CThemeFontFace& font) override;

private:
    // Face names compared and hashed without the case of ASCII letters; looked up as views.
    struct FaceHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view face) const;
    };
    struct FaceEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return platform::IsSameFace(a, b); }
    };
    using FaceIndex = std::unordered_map<std::u16string, std::vector<int32_t>, FaceHash, FaceEqual>;

    const std::vector<int32_t>* EntriesOfFace(std::u16string_view face) const;
    void CompleteFromSystem(FI_FONT& entry);
    int32_t Append(const FI_FONT& entry);

    IFontSystem& m_system;
    std::vector<FI_FONT> m_entries;
    FaceIndex m_faces;
    int32_t m_defaultFont = 0;
};

}  // namespace flt::imp
