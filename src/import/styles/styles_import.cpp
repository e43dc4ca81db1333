#include "import/styles/styles_import.h"

#include <new>

#include "core/error.h"
#include "import/formatting/host_formats.h"
#include "import/styles/host_style_sheet.h"
#include "import/styles/styles_reader.h"

namespace flt::imp {
namespace {

// Runs `step`; a failure of the part resets the styles and the import goes on. Running out of
// memory says nothing about the part: it fails the import as it does anywhere else, rather than
// hand the host a document without its styles as a success.
template <class Step, class Reset>
void PassPartFailuresOver(Step step, Reset reset) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const err::CError& error) {
        if (error.Code() == err::ERR_OUT_OF_MEMORY) throw;
        reset();
    } catch (...) {
        reset();
    }
}

}  // namespace

void CStylesImport::Read(std::u16string_view part) {
    SeedDocumentDefaults();
    // A styles part is never worth the document: the import goes on without styles.
    PassPartFailuresOver([&] { ReadPart(part); }, [&] { ResetStyles(); });
}

void CStylesImport::ConvertStyles(CListLabels* lists) {
    if (m_styles.IsEmpty()) return;
    PassPartFailuresOver([&] { BuildSheet(lists); }, [&] { ResetStyles(); });  // as for a broken part
}

void CStylesImport::ReadPart(std::u16string_view part) {
    if (part.empty()) return ResetStyles();
    CStylesReader reader(m_with.xml, m_with.fonts, m_with.theme, m_styles);
    if (!m_with.loader.ParsePart(part, ParsePhase::styles, reader.RootHandler()) || m_styles.IsEmpty()) {
        return ResetStyles();
    }
    m_styles.Resolve();
}

void CStylesImport::BuildSheet(CListLabels* lists) {
    const CDefaultTabStops tabs(static_cast<int32_t>(m_with.settings.defaultTabInterval));
    CRunConversion run;
    run.windowText = CTheme::SystemWindowTextColor();
    run.theme = &m_with.theme;
    CStyleSheet sheet;
    BuildHostStyleSheet(m_styles, STYLE_CONVERSION{m_with.fonts, m_with.theme, tabs, run, lists}, sheet);
    m_with.document.SetBlob(sheet);
}

// Before the part says anything, runs are set in the font table's default face.
void CStylesImport::SeedDocumentDefaults() {
    FI_CHAR_FORMAT run;
    run.fonts.fill(m_with.fonts.DefaultFont());
    m_styles.SetDocumentDefaults(FI_PARA_FORMAT{}, run);
}

void CStylesImport::ResetStyles() {
    m_styles.Clear();
    m_with.document.ClearBlob();
}

}  // namespace flt::imp
