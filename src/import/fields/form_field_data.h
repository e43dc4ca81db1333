// Legacy form fields: the settings of w:ffData gathered into the form-field record that the
// host field's data string is made from (hostdoc/fields/form_field_string.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/fields/form_field_data.h"

namespace flt::imp {

// Reads w:ffData into a record; Open is called for the element, which it takes whole, and
// starts the record afresh.
class CFormFieldReader {
public:
    CFormFieldReader(xml::CSaxEngine& xml, FORM_FIELD_DATA& data) : m_xml(xml), m_data(data) {}
    void Open();

private:
    void OnFfDataChild();
    void OnCheckBoxChild();
    void OnDdListChild();
    void OnTextInputChild();
    void ReadDescription(std::u16string& text, bool& isText);
    std::u16string ReadString();
    std::optional<uint32_t> ReadCount();

    xml::CSaxEngine& m_xml;
    FORM_FIELD_DATA& m_data;
};

}  // namespace flt::imp
