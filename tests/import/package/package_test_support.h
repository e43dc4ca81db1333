// A package built in code, opened the way the import opens one, with its structure read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/package/zip_package.h"
#include "core/xml/reader/sax_engine.h"
#include "import/package/package_parts.h"
#include "import/package/part_loader.h"
#include "support/docx_builder.h"

namespace flt::imp::test {

class COpenedPackage {
public:
    explicit COpenedPackage(const flt::test::CDocxBuilder& builder) : m_archive(builder.Build()) {
        m_opened = m_zip.Open(m_archive);
    }

    bool IsOpen() const { return m_opened; }
    CPartLoader& Loader() { return m_loader; }
    CPackageParts& Parts() { return m_parts; }
    xml::CSaxEngine& Xml() { return m_xml; }

    // The structure steps of the import, in order; the code they raised, 0 when none.
    int32_t ReadStructure() {
        try {
            m_parts.ReadContentTypes();
            m_parts.ReadPackageRelationships();
            m_parts.ResolvePartSlots();
            return err::ERR_NONE;
        } catch (const err::CError& error) {
            return error.Code();
        }
    }

    std::u16string SlotPath(PartSlot slot) const { return m_parts.Slot(slot).path; }

private:
    std::vector<uint8_t> m_archive;
    ZipPackage m_zip;
    bool m_opened = false;
    xml::CSaxEngine m_xml;
    CPartLoader m_loader{m_zip, m_xml};
    CPackageParts m_parts{m_loader, m_xml};
};

}  // namespace flt::imp::test
