// Reads the font table part (w:fonts) into the import's font list.
//
// Each w:font with a name becomes an entry of its own, in document order, with the charset,
// family, pitch and signature the part gives; the system completes the signature of a face
// the part gives none for. Whether the part is there or not, the owner then adds the default
// face (CFontList::AddDefaultFont).
#pragma once

#include <cstdint>
#include <span>

#include "core/xml/reader/handler.h"
#include "core/xml/reader/sax_engine.h"
#include "import/fonts/font_entry.h"
#include "import/fonts/font_list.h"

namespace flt::imp {

class CFontTableReader {
public:
    CFontTableReader(xml::CSaxEngine& xml, CFontList& fonts) : m_xml(xml), m_fonts(fonts) {}

    // The handler of the part's root element, for the part loader.
    xml::CHandler RootHandler() { return xml::MakeHandler<&CFontTableReader::OnFontsRoot>(this); }
    // Parses the part's bytes; raises what the parse raises.
    void Parse(std::span<const uint8_t> part);

private:
    void OnFontsRoot();
    void OnFontsChild();
    void OnFontChild();
    void EndFont();

    void ReadCharset();
    void ReadFamily();
    void ReadPitch();
    void ReadSignature();

    xml::CSaxEngine& m_xml;
    CFontList& m_fonts;
    FI_FONT m_font;  // the entry being read
    bool m_rootTaken = false;
};

}  // namespace flt::imp
