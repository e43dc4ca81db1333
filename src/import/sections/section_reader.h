// The reader of w:sectPr: page size and margins, columns, page numbering, page borders, the
// title-page switch, the section type and the header and footer parts the section names.
//
// Both vocabularies are read alike. References are resolved through the relationships of the
// part being read; a reference that leads nowhere usable is passed over without a word.
#pragma once

#include "core/xml/reader/sax_engine.h"
#include "import/formatting/property_sink.h"
#include "import/package/package_parts.h"
#include "import/properties/document_settings.h"
#include "import/sections/section.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CSectionReader {
public:
    // Page-border theme colours resolve against `theme`; without one they keep their own.
    CSectionReader(xml::CSaxEngine& xml, const CPackageParts& package, const FI_DOCUMENT_SETTINGS& settings,
                   const CTheme* theme)
        : m_xml(xml), m_package(package), m_settings(settings), m_theme(theme) {}

    // The children of the current element go into `section`; at its end the section is
    // normalised and `end` runs.
    void Open(FI_SECTION& section, xml::CHandler end);

private:
    // Applies the border sides of w:pgBorders to the section's border set.
    class CBorderSink final : public IPropertySink {
    public:
        void Attach(FI_BORDER_SET& target) { m_target = &target; }
        void SetProperty(vocab::Element, int32_t) override {}
        void BeginGroup(vocab::Element side) override;
        void SetGroupValue(vocab::Attribute name, int32_t value) override;
        void EndGroup() override { m_side = nullptr; }

    private:
        FI_BORDER_SET* m_target = nullptr;
        FI_BORDER* m_side = nullptr;
    };

    void OnSectPrChild();
    void OnSectPrEnd();
    void OnColChild();
    void OnBorderChild();
    void OnPageBordersEnd();

    void ReadPageSize();
    void ReadMargins();
    void ReadColumns();
    void ReadColumn();
    void ReadPageNumbering();
    void ReadPageBorders();
    void ReadType();
    void ReadReference(bool footer);

    xml::CSaxEngine& m_xml;
    const CPackageParts& m_package;
    const FI_DOCUMENT_SETTINGS& m_settings;
    const CTheme* m_theme = nullptr;
    FI_SECTION* m_section = nullptr;
    xml::CHandler m_end;
    CBorderSink m_borders;
};

}  // namespace flt::imp
