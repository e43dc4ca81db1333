/*
 * Keeps the Default and the Override declarations in two lists of the same shape and answers which
 * type a part has. Each list stores its entries in document order beside two indexes, by name and
 * by type, that hold positions into it. The reader at the end fills the lists from the XML through
 * CContentTypes::Add, which drops unusable entries, so the lookups need not allow for them.
 */
#include "import/package/content_types.h"

#include "core/values/mappers.h"
#include "import/package/part_names.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::ContentType;
using vocab::Element;
using vocab::Namespace;

constexpr char16_t PART_NAME_ROOT = u'/';

size_t TypeRow(ContentType type) { return static_cast<size_t>(type); }

}  // namespace

void CContentTypes::CEntryList::Add(std::u16string_view name, ContentType type) {
    // Taken before the push, so it is the index of the new entry. Positions are kept instead of
    // pointers because the vector may move its entries as it grows.
    const size_t position = entries.size();
    entries.push_back(FI_CONTENT_TYPE_ENTRY{std::u16string(name), type});
    byName.Add(name, position);
    if (!firstOfType[TypeRow(type)]) firstOfType[TypeRow(type)] = position;
}

// The pointer leads into the vector, so it must not be kept across a later Add to the same list.
const FI_CONTENT_TYPE_ENTRY* CContentTypes::CEntryList::At(std::optional<size_t> position) const {
    return position ? &entries[*position] : nullptr;
}

const FI_CONTENT_TYPE_ENTRY* CContentTypes::CEntryList::FirstOfType(ContentType type) const {
    if (type == ContentType::unknown) return nullptr;
    return At(firstOfType[TypeRow(type)]);
}

void CContentTypes::Add(ContentTypeKind kind, std::u16string_view name, ContentType type) {
    if (name.empty() || type == ContentType::unknown) return;
    (kind == ContentTypeKind::byExtension ? m_defaults : m_overrides).Add(name, type);
}

const FI_CONTENT_TYPE_ENTRY* CContentTypes::FindDefaultByContentType(ContentType type) const {
    return m_defaults.FirstOfType(type);
}

const FI_CONTENT_TYPE_ENTRY* CContentTypes::FindOverrideByContentType(ContentType type) const {
    return m_overrides.FirstOfType(type);
}

const FI_CONTENT_TYPE_ENTRY* CContentTypes::FindDefaultByExtension(std::u16string_view partName) const {
    const std::u16string_view extension = ExtensionOf(partName);
    return extension.empty() ? nullptr : m_defaults.At(m_defaults.byName.FindExact(extension));
}

ContentType CContentTypes::GetPartContentType(std::u16string_view partName) const {
    if (partName.empty()) return ContentType::unknown;
    // The exact pass goes through Overrides and Defaults before folding is tried at all. With an
    // Override for "/word/A.xml" and a Default for "xml", the part "/word/a.xml" therefore gets
    // the Default's type, since the exact pass already succeeds.
    const FI_CONTENT_TYPE_ENTRY* entry = FindPartEntry(partName, Match::exact);
    if (entry == nullptr) entry = FindPartEntry(partName, Match::folded);
    return entry != nullptr ? entry->type : ContentType::unknown;
}

const FI_CONTENT_TYPE_ENTRY* CContentTypes::FindPartEntry(std::u16string_view partName, Match match) const {
    const auto find = [match](const CEntryList& list, std::u16string_view name) {
        return list.At(match == Match::exact ? list.byName.FindExact(name) : list.byName.FindFolded(name));
    };
    if (const FI_CONTENT_TYPE_ENTRY* entry = find(m_overrides, partName)) return entry;
    // "word/document.xml" is looked up as given and then as "/word/document.xml". Reading front()
    // needs a name that is not empty, which GetPartContentType has made sure of.
    if (partName.front() != PART_NAME_ROOT) {
        std::u16string rooted;
        rooted.reserve(partName.size() + 1);
        rooted.push_back(PART_NAME_ROOT);
        rooted.append(partName);
        if (const FI_CONTENT_TYPE_ENTRY* entry = find(m_overrides, rooted)) return entry;
    }
    const std::u16string_view extension = ExtensionOf(partName);
    return extension.empty() ? nullptr : find(m_defaults, extension);
}

// --- Reading.

void CContentTypesReader::OnContentTypesRoot() {
    if (m_xml.CurrentNamespace() != Namespace::contentTypes || m_xml.CurrentElement() != Element::Types) return;
    m_xml.PushChildHandler(xml::MakeHandler<&CContentTypesReader::OnContentTypesChild>(this));
}

void CContentTypesReader::OnContentTypesChild() {
    if (m_xml.CurrentNamespace() != Namespace::contentTypes) return;
    ContentTypeKind kind = ContentTypeKind::byExtension;
    Attribute nameAttribute = Attribute::Extension;
    switch (m_xml.CurrentElement()) {
    case Element::Default: break;
    case Element::Override:
        kind = ContentTypeKind::byPartName;
        nameAttribute = Attribute::PartName;
        break;
    default: return;
    }
    std::optional<std::u16string_view> name;
    ContentType type = ContentType::unknown;
    bool typeSeen = false;
    // Attributes may come in either order, so the entry is added only after the loop. The first
    // name and the first type count, and later repeats are ignored.
    while (m_xml.NextAttribute()) {
        if (m_xml.Attributes().AttributeNamespace() != Namespace::contentTypes) continue;
        const Attribute attribute = m_xml.Attributes().AttributeName();
        if (attribute == nameAttribute && !name) {
            name = m_xml.AttributeValue();
        } else if (attribute == Attribute::ContentType && !typeSeen) {
            // A separate flag is needed because type starts as unknown and so cannot show whether
            // a ContentType attribute was already read.
            typeSeen = true;
            type = NormalizeImageContentType(vocab::FindValue<ContentType>(m_xml.AttributeValue()));
        }
    }
    // An element without its name attribute adds nothing; one without a type reaches Add as
    // unknown and is dropped there.
    if (name) m_target.Add(kind, *name, type);
}

}  // namespace flt::imp
