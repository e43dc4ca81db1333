// The package of one export: the main document part made first, and every further part
// registered with its content type and the relationship that reaches it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/memory/global_mem.h"
#include "core/package/package_writer.h"
#include "core/vocab/value_lists.h"
#include "core/xml/writer/xml_node.h"

namespace flt::exp {

// A part made by CreatePart: its XML document and the number of the relationship to it.
struct CreatedPart {
    CXmlDocument* xml = nullptr;
    CPackagePart* part = nullptr;
    uint32_t relationship = 0;
};

class CExportPackage {
public:
    // Adds "/word/document.xml" and the package relationship to it; ERR_GENERIC when either
    // cannot be made.
    CExportPackage();

    CXmlDocument& Document() { return *m_document->GetXml(); }
    CPackagePart& DocumentPart() { return *m_document; }

    // A part of one of the types the export writes, related from the package or from the
    // document as its type requires. Another type gives an empty result.
    CreatedPart CreatePart(std::u16string_view name, vocab::ContentType type);

    // A part of bytes (a picture, an embedded object, data as XML) that no relationship reaches
    // yet; null for a type outside the table.
    CPackagePart* AddDataPart(std::u16string_view name, vocab::ContentType type);

    // Commits the package and saves it into `out`; ERR_GENERIC when the commit fails,
    // ERR_OUT_OF_MEMORY when nothing could be saved. Answers the package's size.
    size_t SaveTo(CGlobalMem& out);

private:
    CPackageWriter m_writer;
    CPackagePart* m_document = nullptr;
};

}  // namespace flt::exp
