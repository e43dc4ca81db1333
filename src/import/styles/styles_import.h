// The styles step of the import: the styles part read into the style list and converted into the
// host style sheet of the document data.
//
// Nothing in the styles part stops the import: a part that is missing, broken or fails in any
// way leaves the document without styles, on its document defaults.
#pragma once

#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/document/doc_data.h"
#include "import/fonts/font_list.h"
#include "import/numbering/list_labels.h"
#include "import/package/part_loader.h"
#include "import/properties/document_settings.h"
#include "import/styles/style_list.h"
#include "import/theme/theme.h"

namespace flt::imp {

struct FI_STYLES_COLLABORATORS {
    xml::CSaxEngine& xml;
    CPartLoader& loader;
    CFontList& fonts;
    const CTheme& theme;
    const FI_DOCUMENT_SETTINGS& settings;
    CDocData& document;  // takes the host style sheet
};

class CStylesImport {
public:
    explicit CStylesImport(const FI_STYLES_COLLABORATORS& with) : m_with(with) {}

    // Reads the part of that name (none when empty) and resolves its styles.
    void Read(std::u16string_view part);
    // Converts the styles into the host style sheet; once the numbering is read, so that list
    // styles carry their labels (`lists` may be null: no list labels).
    void ConvertStyles(CListLabels* lists);

    const CStyleList& Styles() const { return m_styles; }

private:
    void ReadPart(std::u16string_view part);
    void BuildSheet(CListLabels* lists);
    void SeedDocumentDefaults();
    void ResetStyles();

    FI_STYLES_COLLABORATORS m_with;
    CStyleList m_styles;
};

}  // namespace flt::imp
