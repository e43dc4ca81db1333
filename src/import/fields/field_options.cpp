/*
 * Turns the host's option bits and its optional keyword list into the settings that decide whether
 * a field stays a host field. The type table is indexed by the numeric value of the field code and
 * is filled only when the host-fields bit is set. Both fill methods clear it first, so a second
 * fill keeps nothing of the one before.
 */
#include "import/fields/field_options.h"

#include "core/values/wide_string.h"
#include "qv_dox/filter.h"

namespace flt::imp {
namespace {

using vocab::FieldCode;

constexpr FieldCode FIRST_CONTENT_CONTROL = FieldCode::SDTCELL;
constexpr FieldCode LAST_CONTENT_CONTROL = FieldCode::SDTROW;
constexpr std::array MADE_BY_THE_IMPORT = {FieldCode::reserved0, FieldCode::NUMPAGES, FieldCode::PAGE,
                                           FieldCode::SYMBOL,    FieldCode::EMBED,    FieldCode::INCLUDEPICTURE,
                                           FieldCode::HYPERLINK};

}  // namespace

void CFieldTypeTable::FillDefault() {
    m_enabled.fill(false);
    for (size_t code = 0; code < static_cast<size_t>(FIRST_CONTENT_CONTROL); ++code) m_enabled[code] = true;
    // Has to follow the loop above, which would otherwise switch these codes on again.
    for (FieldCode code : MADE_BY_THE_IMPORT) m_enabled[static_cast<size_t>(code)] = false;
    for (auto code = static_cast<size_t>(FIRST_CONTENT_CONTROL); code <= static_cast<size_t>(LAST_CONTENT_CONTROL);
         ++code) {
        m_enabled[code] = true;
    }
}

void CFieldTypeTable::FillFromList(std::span<const std::u16string_view> keywords) {
    m_enabled.fill(false);
    for (std::u16string_view keyword : keywords) {
        const FieldCode code = vocab::FieldTypeFromName(TrimSpaces(keyword));
        if (code == FieldCode::unknown || code == FieldCode::EMBED) continue;
        m_enabled[static_cast<size_t>(code)] = true;
    }
}

FIELD_OPTIONS MakeFieldOptions(uint32_t hostOptions, std::optional<std::span<const std::u16string_view>> fieldList) {
    FIELD_OPTIONS options;
    options.hostHyperlinks = (hostOptions & QV_OPT_HOST_HYPERLINKS) != 0;
    options.hostFields = (hostOptions & QV_OPT_HOST_FIELDS) != 0;
    options.bookmarkRanges = (hostOptions & QV_OPT_BOOKMARK_RANGES) != 0;
    if (options.hostFields) {
        // An empty list differs from no list: it leaves every type off, and only NUMPAGES outside
        // headers and footers still becomes a host field.
        if (fieldList) {
            options.hostFieldTypes.FillFromList(*fieldList);
        } else {
            options.hostFieldTypes.FillDefault();
        }
    }
    return options;
}

}  // namespace flt::imp
