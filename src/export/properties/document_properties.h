// The document properties that the host passes, and the two parts that carry them: core
// properties and the application's extended properties.
#pragma once

#include <optional>
#include <string>

#include "core/xml/writer/xml_node.h"

namespace flt::exp {

struct DocumentProperties {
    std::optional<std::u16string> title;
    std::optional<std::u16string> subject;
    std::optional<std::u16string> keywords;  // separated by commas, as the package has them
    std::optional<std::u16string> creator;
    std::optional<std::u16string> created;   // W3CDTF
    std::optional<std::u16string> modified;  // W3CDTF
    std::optional<std::u16string> application;
    std::optional<std::u16string> hyperlinkBase;

    bool HasCoreProperties() const { return title || subject || keywords || creator || created || modified; }
    bool HasAppProperties() const { return application || hyperlinkBase; }
};

class CDocumentPropertiesWriter {
public:
    static void WriteCore(CXmlDocument& part, const DocumentProperties& properties);
    static void WriteApp(CXmlDocument& part, const DocumentProperties& properties);
};

}  // namespace flt::exp
