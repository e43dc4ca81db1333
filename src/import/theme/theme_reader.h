// Reads the theme part (theme1.xml) into the document's theme.
//
// The import makes one reader for its theme step, also when the package has no theme part: the
// reader starts every theme font slot at the font table's default entry. The part's root goes
// to RootHandler (or Read parses the bytes itself); when a:theme ends, the derived slots are
// filled (bg1, bg2, tx1, tx2 from lt1, lt2, dk1, dk2; the HAnsi fonts from the Latin ones) and
// bg1 becomes the default shape colour.
#pragma once

#include <cstdint>
#include <span>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/drawing/color/color_reader.h"
#include "import/drawing/reader/fill_reader.h"
#include "import/drawing/reader/line_reader.h"
#include "import/theme/theme.h"
#include "import/theme/theme_fonts.h"

namespace flt::imp {

class CThemeReader {
public:
    CThemeReader(xml::CSaxEngine& xml, CTheme& theme, IThemeFontTable& fonts);
    ~CThemeReader() = default;
    CThemeReader(const CThemeReader&) = delete;
    CThemeReader& operator=(const CThemeReader&) = delete;

    // For a loader that parses the part itself.
    xml::CHandler RootHandler() { return xml::MakeHandler<&CThemeReader::OnThemeRoot>(this); }
    // Parses the part; raises what the engine raises for it.
    void Read(std::span<const uint8_t> part);

private:
    void OnThemeRoot();
    void EndTheme();
    void OnThemeChild();
    void OnThemeElementsChild();
    void OnClrSchemeChild();
    void OnFontSchemeChild();
    void OnThemeFontChild();
    void ReadThemeFont(vocab::Theme slot);
    void OnFmtSchemeChild();
    void OnFillStyleListChild();
    void OnBackgroundFillStyleListChild();
    void OnLineStyleListChild();

    // The current element when it is one of DrawingML's, else Element::unknown.
    vocab::Element DrawingElement() const;
    template <auto Handler>
    void PushChildren() {
        m_xml.PushHandler(xml::MakeHandler<Handler>(this));
    }

    xml::CSaxEngine& m_xml;
    CTheme& m_theme;
    IThemeFontTable& m_fonts;
    CColorReader m_colors;
    CFillReader m_fills{m_xml, m_colors};
    CLineReader m_lines{m_xml, m_fills};
};

}  // namespace flt::imp
