// Legacy form fields as w:ffData, from the settings that the host keeps in the field's data
// string (hostdoc/fields/form_field_string.h).
#pragma once

#include "core/xml/writer/xml_node.h"
#include "hostdoc/fields/form_field_data.h"

namespace flt::exp {

// Appends w:ffData to a w:fldChar of type "begin", in the order the schema asks for; texts
// longer than the schema allows are cut.
void WriteFormFieldData(CXmlNode& fldChar, const FORM_FIELD_DATA& data);

}  // namespace flt::exp
