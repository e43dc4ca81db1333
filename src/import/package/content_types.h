// The content types of the package's parts, as "[Content_Types].xml" declares them: Default
// entries by file extension and Override entries by part name.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/value_lists.h"
#include "core/xml/reader/sax_engine.h"
#include "import/package/name_index.h"

namespace flt::imp {

struct FI_CONTENT_TYPE_ENTRY {
    std::u16string name;  // a Default's extension without the dot, an Override's part name
    vocab::ContentType type = vocab::ContentType::unknown;
};

enum class ContentTypeKind : uint8_t { byExtension, byPartName };

class CContentTypes {
public:
    // Entries with an empty name or an unknown type are not kept; duplicates are kept, and the
    // lookups find the first.
    void Add(ContentTypeKind kind, std::u16string_view name, vocab::ContentType type);

    const std::vector<FI_CONTENT_TYPE_ENTRY>& Defaults() const { return m_defaults.entries; }
    const std::vector<FI_CONTENT_TYPE_ENTRY>& Overrides() const { return m_overrides.entries; }

    const FI_CONTENT_TYPE_ENTRY* FindDefaultByContentType(vocab::ContentType type) const;
    const FI_CONTENT_TYPE_ENTRY* FindOverrideByContentType(vocab::ContentType type) const;
    // The Default for the extension of a part name (compared exactly).
    const FI_CONTENT_TYPE_ENTRY* FindDefaultByExtension(std::u16string_view partName) const;

    // The type of a part: its Override (also written without the leading '/'), else the Default
    // of its extension; when none matches exactly, the same with A-Z read as a-z, since packages
    // write "image2.JPG" under Extension="jpg". Unknown for an empty name or no match.
    vocab::ContentType GetPartContentType(std::u16string_view partName) const;

private:
    struct CEntryList {
        CEntryList() : byName(NameKeys::exactAndFolded) { firstOfType.fill(std::nullopt); }

        void Add(std::u16string_view name, vocab::ContentType type);
        const FI_CONTENT_TYPE_ENTRY* At(std::optional<size_t> position) const;
        const FI_CONTENT_TYPE_ENTRY* FirstOfType(vocab::ContentType type) const;

        std::vector<FI_CONTENT_TYPE_ENTRY> entries;
        CNameIndex byName;
        std::array<std::optional<size_t>, vocab::ValueList<vocab::ContentType>::COUNT> firstOfType;
    };

    enum class Match : uint8_t { exact, folded };
    const FI_CONTENT_TYPE_ENTRY* FindPartEntry(std::u16string_view partName, Match match) const;

    CEntryList m_defaults;
    CEntryList m_overrides;
};

// The handlers of "[Content_Types].xml"; the root must be Types in the content-types namespace,
// any other root registers nothing.
class CContentTypesReader {
public:
    CContentTypesReader(xml::CSaxEngine& xml, CContentTypes& target) : m_xml(xml), m_target(target) {}

    xml::CHandler RootHandler() { return xml::MakeHandler<&CContentTypesReader::OnContentTypesRoot>(this); }

private:
    void OnContentTypesRoot();
    void OnContentTypesChild();

    xml::CSaxEngine& m_xml;
    CContentTypes& m_target;
};

}  // namespace flt::imp
