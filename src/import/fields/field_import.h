// CFieldImport: complex fields, simple fields and hyperlinks of a story. It keeps the stack of
// open fields, collects each field's instruction, and decides per field what the host gets: a
// host field with its tokens, a page-number or page-count field (headers and footers), a
// hyperlink, a symbol, or only the field's visible result. Every character of a shown result
// stays in the story; a field the import cannot read keeps its result as plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/field_names.h"
#include "core/xml/reader/sax_engine.h"
#include "hostdoc/story/story_builder.h"
#include "import/fields/field_options.h"
#include "import/fields/form_field_data.h"
#include "import/fields/run_keys.h"
#include "import/package/package_parts.h"
#include "import/properties/document_locations.h"

namespace flt::imp {

// What the fields need of the story being read; the story reader provides it.
class IFieldStory {
public:
    virtual ~IFieldStory() = default;
    // Flushes the text since the last flush into a run; the pending key goes on it.
    virtual void FlushText() = 0;
    // A run even of no text, carrying the pending key.
    virtual void FlushKeyedRun() = 0;
    virtual bool IsHeaderFooter() const = 0;
    // A page number about to stand at the start of a framed paragraph takes the frame's
    // horizontal alignment.
    virtual void AlignPageNumberFrame() = 0;
    virtual void InsertSymbol(char16_t code, std::u16string_view face, std::optional<int32_t> halfPoints) = 0;
    // The current section's page numbering, nullopt outside any section.
    struct PAGE_NUMBERING {
        int32_t format = 0;  // number-format id
        int32_t start = 1;
    };
    virtual std::optional<PAGE_NUMBERING> PageNumbering() const = 0;
    // The marker of the bookmark of that name (A-Z folded) goes: a form field is its own
    // bookmark in the host.
    virtual void ReleaseBookmarkMarker(std::u16string_view name) = 0;
    // Before a page field: a content control open around it ends with the runs it has, so that
    // the page field can take a key of its own.
    virtual void CloseContentControlEarly() = 0;
};

class CFieldImport {
public:
    struct CCollaborators {
        xml::CSaxEngine& xml;
        CStoryBuilder& builder;
        CRunKeys& keys;
        const CPackageParts& package;  // the relationships of the part being read
        const FIELD_OPTIONS& options;
        const CDocumentLocations* locations;  // resolves link targets; none leaves them as written
    };

    explicit CFieldImport(const CCollaborators& with);
    CFieldImport(const CFieldImport&) = delete;
    CFieldImport& operator=(const CFieldImport&) = delete;
    ~CFieldImport() = default;

    void BeginStory(IFieldStory& story);
    // Closes a pending key and abandons the fields still open.
    void EndStory();

    // Element handlers, called by the story reader for the element being dispatched.
    void OnFldChar();
    // True when it took the element; false lets the story read it as run text.
    bool OnInstrText();
    void OnFldSimple();
    void OnHyperlink();
    void OnPgNum();

    // False while the innermost field is in its instruction or hides its result; settles a page
    // field's run before the first text after it.
    bool IsResultVisible();
    bool HasOpenField() const { return m_fields.size() > 1; }
    // Whether the innermost field hides what stands here: it is in its instruction, or its result
    // is hidden. Unlike IsResultVisible, nothing is settled.
    bool HidesText() const;
    // A hyperlink around an object character, whose target was resolved when its drawing was
    // read; false while another field or hyperlink holds the runs.
    bool OpenObjectLink(std::u16string_view target);
    void CloseObjectLink() { CloseHostField(CloseMode::plain); }
    // The outermost open field is a TOC (tab stops are pulled in while it is open).
    bool IsTocOpen() const { return m_tocOpen; }
    // Page-number fields made so far, over all stories: each carries the numbering of the
    // section it was read for.
    size_t PageNumberFieldCount() const { return m_pageNumberFields; }

private:
    enum class FieldPart : uint8_t { none, instruction, result, ended };
    struct FI_FIELD {
        FieldPart part = FieldPart::none;
        std::optional<vocab::FieldCode> type;
        size_t start = 0;
        size_t resultStart = 0;
        std::u16string instruction;
        bool resultHidden = false;
        bool instructionPending = false;
        bool closesKey = false;  // a host field or hyperlink was opened and is closed at its end
        bool isHostField = false;
        bool mayBeHostField = false;
        bool insideHostField = false;
        bool settlePageRun = false;
        bool dirty = false;
        bool locked = false;
        bool simple = false;
        bool hasFormData = false;
    };
    enum class CloseMode : uint8_t { plain, keepOnLastRun, dropEntry };
    struct HYPERLINK_ATTRIBUTES {
        std::optional<std::u16string_view> relationship;
        std::u16string target;
        std::u16string_view anchor;
        std::u16string_view docLocation;
        std::u16string_view targetFrame;
        std::u16string_view tooltip;
        bool history = false;
    };

    FI_FIELD& Innermost() { return m_fields.back(); }
    bool PushField(FieldPart part);
    void EndField();
    void OnFldCharChild();
    void OnElementEnd();
    void CollectInstrText(std::u16string_view text);
    void OnInstrTextEnd();
    void ProcessFieldInstruction();
    void ProcessByType(FI_FIELD& field, vocab::FieldCode type, std::u16string_view arguments);
    void OpenHostField(FI_FIELD& field, vocab::FieldCode type, std::u16string_view arguments);
    bool InsertPageField(HostFieldKind kind, int32_t format, int32_t start);
    void SettlePageFieldRun();
    void ProcessSymbolInstruction(FI_FIELD& field, std::u16string_view arguments);
    bool ProcessHyperlinkInstruction(std::u16string_view arguments);
    bool OpenLink(std::u16string target, std::u16string_view anchor);
    void ReadHyperlinkAttributes(FI_FIELD& field);
    static std::u16string HostHyperlinkInstruction(const HYPERLINK_ATTRIBUTES& link);
    void OpenElementContent(size_t depth);
    void AddKeyedEntry(uint16_t key, HostFieldKind kind, uint32_t value, std::u16string_view data);
    void CloseHostField(CloseMode mode);
    bool LastRunCarriesPending() const;

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    CRunKeys& m_keys;
    const CPackageParts& m_package;
    const FIELD_OPTIONS& m_options;
    const CDocumentLocations* m_locations;
    IFieldStory* m_story = nullptr;

    std::vector<FI_FIELD> m_fields;       // slot 0 stands for no field
    std::vector<size_t> m_elementDepths;  // the stack size before each open w:fldSimple, w:hyperlink
    FORM_FIELD_DATA m_formData;
    CFormFieldReader m_formReader{m_xml, m_formData};
    bool m_tocOpen = false;
    size_t m_pageNumberFields = 0;
};

}  // namespace flt::imp
