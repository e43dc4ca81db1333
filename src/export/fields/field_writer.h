// Fields, hyperlinks and bookmarks of a story.
//
// The host marks the runs of a field with a key; the key names an attribute entry of the text
// block that holds the field's kind and data. A field opens where a run brings a new key and
// closes where the key changes again: as w:fldChar begin, w:instrText, separate, the result runs
// and end; hyperlinks as HYPERLINK fields; form fields with their w:ffData; bookmark fields as
// w:bookmarkStart and w:bookmarkEnd. Range bookmarks come as markers of the story's marker list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/vocab/field_names.h"
#include "core/vocab/value_lists.h"
#include "core/xml/writer/xml_node.h"
#include "export/properties/document_location.h"
#include "hostdoc/fields/form_field_data.h"
#include "hostdoc/format/field_kind.h"
#include "hostdoc/reader/range_marker_list.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

// What the field writer needs of the story loop: a new w:r carrying the current run properties.
class IRunStarter {
public:
    virtual CXmlNode* StartRun(CXmlNode& paragraph) = 0;

protected:
    ~IRunStarter() = default;
};

class CFieldWriter {
public:
    CFieldWriter(IRunStarter& runs, BookmarkNaming naming, const CDocumentLocation& location)
        : m_runs(runs), m_naming(naming), m_location(location) {}

    // The field records of a block, found by key and kind; the first of equal ones counts.
    void StartBlock(const CTextBlockView& block);

    // A run brings `key` (0 = none) with the field kind byte `kind`: the open field closes and
    // the new one opens. The same key as the open field's changes nothing.
    void ChangeKey(CXmlNode& paragraph, uint16_t key, uint8_t kind);
    // Closes the open field, if any, in `paragraph`.
    void CloseFieldsAt(CXmlNode& paragraph);

    uint16_t OpenKey() const noexcept { return m_open.key; }
    bool IsOpen() const noexcept { return m_open.key != 0; }
    // Check boxes and drop-downs show their state, not the text the host shows for them.
    bool SuppressesResult() const noexcept { return m_open.resultSuppressed; }

    // A range marker: the end of a bookmark, or its start.
    void WriteMarker(CXmlNode& container, const RangeMarker& marker);

private:
    struct OpenField {
        uint16_t key = 0;
        std::optional<HostFieldKind> kind;
        vocab::FieldCode code = vocab::FieldCode{};
        bool begun = false;  // a w:fldChar begin was written; its end is due
        bool resultSuppressed = false;
        std::optional<uint32_t> bookmarkId;      // a bookmark field whose start was written
        std::optional<uint32_t> formBookmarkId;  // the bookmark written around a named form field
    };

    void WriteFieldStart(CXmlNode& paragraph, const HostAttribute& record);
    void WriteHyperlinkField(CXmlNode& paragraph, HostFieldKind kind, std::u16string_view data);
    void WritePageField(CXmlNode& paragraph, HostFieldKind kind, uint32_t value);
    void WriteStoredInstructionField(CXmlNode& paragraph, std::u16string_view data);
    void WriteBookmark(CXmlNode& paragraph, std::u16string_view data);
    void WriteCodedField(CXmlNode& paragraph, std::u16string_view data);
    void WriteFormField(CXmlNode& paragraph, vocab::FieldCode code, std::u16string_view data);
    void WriteFormFieldBookmark(CXmlNode& paragraph, FormFieldKind kind, std::u16string_view name);

    // w:fldChar begin in a run of its own; the w:fldChar stays open for w:ffData.
    CXmlNode* BeginField(CXmlNode& paragraph, CXmlNode*& run);
    void WriteBegin(CXmlNode& paragraph);
    void WriteFieldInstruction(CXmlNode& paragraph, std::u16string_view instruction);
    void WriteFieldChar(CXmlNode& paragraph, vocab::FldCharType type);
    void WriteBookmarkStart(CXmlNode& container, uint32_t identifier, uint32_t nameId) const;
    void WriteBookmarkEnd(CXmlNode& container, uint32_t identifier);

    IRunStarter& m_runs;
    BookmarkNaming m_naming;
    const CDocumentLocation& m_location;
    std::unordered_map<uint32_t, HostAttribute> m_records;  // by key and kind
    OpenField m_open;
};

}  // namespace flt::exp
