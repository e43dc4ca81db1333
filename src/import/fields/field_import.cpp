/*
 * Turns the fields of a story, whether complex, simple or hyperlink elements, into host fields,
 * page runs, symbols and links, or leaves their result as ordinary text. Open fields form a stack
 * above a permanent bottom entry; a field's instruction is collected, parsed once and acted on by
 * type. What reaches the host takes a key: earlier text is flushed, an attribute entry is added
 * under the key, and the key stays pending so that the runs that follow carry it until it is
 * closed. One key is pending at a time, and BeginStory must come before any field is read.
 */
#include "import/fields/field_import.h"

#include <algorithm>
#include <limits>

#include "core/values/on_off.h"
#include "hostdoc/fields/form_field_string.h"
#include "import/bookmarks/hidden_bookmark.h"
#include "import/fields/field_instruction.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::FieldCode;
using xml::MakeHandler;

constexpr char16_t ANCHOR_MARK = u'#';

bool IsHyperlinkRelationship(vocab::RelationshipType type) {
    return type == vocab::RelationshipType::hyperlink || type == vocab::RelationshipType::s_hyperlink;
}

bool IsRelationshipNamespace(vocab::Namespace ns) { return ns == vocab::Namespace::r || ns == vocab::Namespace::s_r; }

// The bytes are a view, not a copy, so the text must outlive the span; three units give six bytes.
std::span<const uint8_t> BytesOf(std::u16string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

// A double quote inside the argument is escaped, so that it does not end it.
void AppendQuoted(std::u16string& out, std::u16string_view value) {
    out.push_back(u'"');
    for (char16_t unit : value) {
        if (unit == u'"') out.push_back(u'\\');
        out.push_back(unit);
    }
    out.push_back(u'"');
}

// Name `\l` and value `part2` append ` \l "part2"`; an empty value leaves out the switch and its
// leading space.
void AppendQuotedSwitch(std::u16string& out, std::u16string_view name, std::u16string_view value) {
    if (value.empty()) return;
    out.append(u" ");
    out.append(name);
    out.append(u" ");
    AppendQuoted(out, value);
}

}  // namespace

CFieldImport::CFieldImport(const CCollaborators& with)
    : m_xml(with.xml),
      m_builder(with.builder),
      m_keys(with.keys),
      m_package(with.package),
      m_options(with.options),
      m_locations(with.locations) {
    // The bottom entry is no field. Resets cut the stack back to it, and a size of 2 means that
    // one outermost field is open.
    m_fields.emplace_back();
}

void CFieldImport::BeginStory(IFieldStory& story) {
    m_story = &story;
    m_fields.resize(1);
    m_elementDepths.clear();
    m_tocOpen = false;
    m_keys.BeginStory();
}

// A key still pending would make the next story's runs part of this field.
void CFieldImport::EndStory() {
    // Closing comes first, while the story and the pending key are still at hand; the stack is
    // then cut without ending its fields one by one.
    if (m_keys.HasPending()) CloseHostField(CloseMode::plain);
    m_fields.resize(1);
    m_elementDepths.clear();
    m_tocOpen = false;
}

// --- The field stack.

bool CFieldImport::PushField(FieldPart part) {
    FI_FIELD field;
    field.part = part;
    field.start = m_builder.TextLength();
    field.resultStart = field.start;
    if (HasOpenField()) {
        const FI_FIELD& parent = Innermost();
        // A field inside an instruction or a hidden result is hidden with it. It is pushed all the
        // same, so that its own end pops it and not the parent; false tells the caller to leave
        // its instruction unprocessed.
        if (parent.resultHidden || parent.part == FieldPart::instruction) {
            field.resultHidden = true;
            m_fields.push_back(std::move(field));
            return false;
        }
        // Passed down from parent to child, so that a field at any depth below a host field, or
        // below one that may still become one, is not offered to the host itself.
        field.insideHostField = parent.isHostField || parent.mayBeHostField || parent.insideHostField;
    }
    if (!field.insideHostField) field.mayBeHostField = m_options.hostFields && !m_keys.HasPending();
    m_fields.push_back(std::move(field));
    return true;
}

void CFieldImport::EndField() {
    if (!HasOpenField()) return;
    FI_FIELD& field = Innermost();
    if (field.type == FieldCode::TOC && m_fields.size() == 2) m_tocOpen = false;
    // Set only on the field that opened the pending key, so the end of a nested field leaves that
    // key alone.
    if (field.closesKey) {
        const bool hostFormField = field.isHostField && field.type && FormFieldKindOf(*field.type);
        // A link, host field or not, without a run of its own has nothing to show.
        if (field.type == FieldCode::HYPERLINK) {
            CloseHostField(CloseMode::dropEntry);
        } else {
            // A form field must leave a keyed run even after an empty last run, where a plain
            // close would drop its entry.
            CloseHostField(hostFormField ? CloseMode::keepOnLastRun : CloseMode::plain);
        }
    }
    m_fields.pop_back();
}

// A field opened by an element ends with it, and so do fields left open inside it.
void CFieldImport::OnElementEnd() {
    // The stack size from before the element's field was pushed: with 2 recorded and 4 entries
    // now, two fields are ended. Without a record, 1 ends all open fields and keeps the bottom
    // entry.
    const size_t depth = m_elementDepths.empty() ? 1 : m_elementDepths.back();
    if (!m_elementDepths.empty()) m_elementDepths.pop_back();
    while (m_fields.size() > depth) EndField();
}

// --- Complex fields.

void CFieldImport::OnFldChar() {
    std::u16string_view type;
    bool dirty = false;
    bool locked = false;
    while (m_xml.NextAttribute()) {
        switch (m_xml.WordAttribute()) {
        case Attribute::fldCharType: type = m_xml.AttributeValue(); break;
        case Attribute::dirty: dirty = ParseOnOff(m_xml.AttributeValue()).value_or(false); break;
        case Attribute::fldLock: locked = ParseOnOff(m_xml.AttributeValue()).value_or(false); break;
        default: break;
        }
    }
    if (type == u"begin") {
        const bool shown = PushField(FieldPart::instruction);
        FI_FIELD& field = Innermost();
        // A hidden field still collects its instruction text, but separate and end process an
        // instruction only while this is set.
        field.instructionPending = shown;
        field.dirty = dirty;
        field.locked = locked;
        m_xml.PushHandler(MakeHandler<&CFieldImport::OnFldCharChild>(this));
    } else if (type == u"separate") {
        if (!HasOpenField() || Innermost().part != FieldPart::instruction) return;
        // The part changes before the instruction is processed, because ProcessByType opens a link
        // only for a field that has reached its result.
        Innermost().part = FieldPart::result;
        Innermost().resultStart = m_builder.TextLength();
        if (Innermost().instructionPending) ProcessFieldInstruction();
    } else if (type == u"end") {
        // A field opened by an element is ended by OnElementEnd, so a stray end mark inside it
        // must not pop it.
        if (!HasOpenField() || Innermost().simple) return;
        Innermost().part = FieldPart::ended;
        // Still pending here means that there was no separate mark. A PAGE field in a header can
        // still insert its number this way, while ProcessByType opens no link for a HYPERLINK
        // without a result.
        if (Innermost().instructionPending) ProcessFieldInstruction();
        EndField();
    }
}

void CFieldImport::OnFldCharChild() {
    if (m_xml.WordElement() != Element::ffData || !HasOpenField()) return;
    // Makes OpenHostField keep m_formData instead of starting from default settings.
    Innermost().hasFormData = true;
    m_formReader.Open();
}

bool CFieldImport::OnInstrText() {
    if (!HasOpenField()) return false;
    FI_FIELD& field = Innermost();
    if (field.part == FieldPart::instruction) {
        m_xml.SetTextSink(xml::MakeTextSink<&CFieldImport::CollectInstrText>(this));
        m_xml.PushEndHandler(MakeHandler<&CFieldImport::OnInstrTextEnd>(this));
        return true;
    }
    return field.resultHidden;  // hidden: the element is skipped; a result shows it as text
}

void CFieldImport::CollectInstrText(std::u16string_view text) {
    // Appended, because an instruction may be split over several elements: ` PA` and `GE ` make `
    // PAGE `.
    if (HasOpenField()) Innermost().instruction.append(text);
}

void CFieldImport::OnInstrTextEnd() { m_xml.SetTextSink({}); }

// --- Instructions.

void CFieldImport::ProcessFieldInstruction() {
    FI_FIELD& field = Innermost();
    // Cleared first, so that the end mark does not process again what the separate mark already
    // has.
    field.instructionPending = false;
    const std::u16string instruction = std::exchange(field.instruction, {});
    const std::optional<FIELD_INSTRUCTION> parsed = ParseFieldInstruction(instruction, m_options.hostFields);
    if (!parsed) {
        if (field.isHostField && field.closesKey) CloseHostField(CloseMode::dropEntry);
        field.isHostField = field.mayBeHostField = field.closesKey = false;
        return;
    }
    field.type = parsed->type;
    if (parsed->type == FieldCode::TOC && m_fields.size() == 2) m_tocOpen = true;
    const bool hostField = (field.isHostField || field.mayBeHostField) && !m_keys.HasPending() &&
                           m_options.IsFieldTypeEnabled(parsed->type, m_story->IsHeaderFooter());
    if (hostField) {
        OpenHostField(field, parsed->type, parsed->arguments);
        // OpenHostField leaves the flag unset when it gets no key; the field then falls through to
        // the handling of an ordinary one.
        if (field.isHostField) return;
    }
    field.isHostField = field.mayBeHostField = false;
    ProcessByType(field, parsed->type, parsed->arguments);
}

void CFieldImport::ProcessByType(FI_FIELD& field, FieldCode type, std::u16string_view arguments) {
    switch (type) {
    case FieldCode::SET:
    case FieldCode::ASK: field.resultHidden = true; break;
    case FieldCode::NUMPAGES:
        InsertPageField(HostFieldKind::pageCount, FindNumberFormatSwitch(arguments, NUMBER_FORMAT_ARABIC), 0);
        // The stored result is not shown as text; settlePageRun lets the first visibility check in
        // the result pass its format to the page run.
        field.resultHidden = field.settlePageRun = true;
        break;
    case FieldCode::PAGE: {
        const std::optional<IFieldStory::PAGE_NUMBERING> numbering = m_story->PageNumbering();
        // A format switch in the instruction comes before the story's own number format, and
        // Arabic is the last resort.
        const int32_t fallback = numbering ? numbering->format : NUMBER_FORMAT_ARABIC;
        if (InsertPageField(HostFieldKind::pageNumber, FindNumberFormatSwitch(arguments, fallback),
                            numbering ? numbering->start : 1)) {
            m_story->AlignPageNumberFrame();
        }
        field.resultHidden = field.settlePageRun = true;
        break;
    }
    case FieldCode::SYMBOL: ProcessSymbolInstruction(field, arguments); break;
    case FieldCode::HYPERLINK:
        field.closesKey = field.part == FieldPart::result && ProcessHyperlinkInstruction(arguments);
        break;
    default: break;
    }
}

void CFieldImport::OpenHostField(FI_FIELD& field, FieldCode type, std::u16string_view arguments) {
    const std::optional<uint16_t> key = m_keys.Issue();
    // Nothing has been changed up to here, so without a key the caller can still treat the field
    // as an ordinary one.
    if (!key) return;
    std::u16string data;
    if (const std::optional<FormFieldKind> form = FormFieldKindOf(type)) {
        // A form field without w:ffData has settings of its own, not those of the one before.
        if (!field.hasFormData) m_formData = FORM_FIELD_DATA{};
        m_formData.kind = *form;
        m_story->ReleaseBookmarkMarker(m_formData.name);
        data = HostFieldDataHead(type) + WriteFormFieldData(m_formData);
        // The closing zero is part of the stored data, since the entry's size is taken from the
        // length of the string.
        data.push_back(0);
    } else {
        data = WriteHostFieldData(type, arguments);
        // As host fields too, SET and ASK show nothing where they stand.
        if (type == FieldCode::SET || type == FieldCode::ASK) field.resultHidden = true;
    }
    // Text read before the field has to be flushed while no key is pending, or it would carry this
    // field's key.
    m_story->FlushText();
    AddKeyedEntry(*key, HostFieldKind::codedField, 0, data);
    m_keys.SetPending(*key, HostFieldKind::codedField);
    field.isHostField = field.closesKey = true;
}

// The size is counted in bytes: `ab` with its closing zero is 3 units, so the entry's size is 6.
void CFieldImport::AddKeyedEntry(uint16_t key, HostFieldKind kind, uint32_t value, std::u16string_view data) {
    const std::span<const uint8_t> bytes = BytesOf(data);
    m_builder.AddAttribute(
        AttributeEntry{key, static_cast<uint8_t>(kind), value, static_cast<uint32_t>(bytes.size()), bytes});
}

// --- Page fields.

bool CFieldImport::InsertPageField(HostFieldKind kind, int32_t format, int32_t start) {
    if (!m_story->IsHeaderFooter() || !m_story->PageNumbering()) return false;
    m_story->CloseContentControlEarly();
    // Tested after the content control is closed. A key still pending belongs to something else,
    // and a page field needs one of its own.
    if (m_keys.HasPending()) return false;
    m_story->FlushText();
    const std::optional<uint16_t> key = m_keys.Issue();
    if (!key) return false;
    uint32_t value = static_cast<uint32_t>(HostPageNumberFormat(format)) << PAGE_STYLE_SHIFT;
    if (kind == HostFieldKind::pageNumber) {
        // Kept within 16 bits: a start of -3 becomes 0, and 70000 becomes 65535.
        value |= static_cast<uint32_t>(std::clamp<int32_t>(start, 0, std::numeric_limits<uint16_t>::max()));
    }
    AddKeyedEntry(*key, kind, value, {});
    // The key is pending just long enough for one run to take it. The page field is complete
    // afterwards, so no field has to close it.
    m_keys.SetPending(*key, kind);
    m_story->FlushKeyedRun();
    m_keys.ClearPending();
    if (kind == HostFieldKind::pageNumber) ++m_pageNumberFields;
    return true;
}

void CFieldImport::OnPgNum() {
    const std::optional<IFieldStory::PAGE_NUMBERING> numbering = m_story->PageNumbering();
    InsertPageField(HostFieldKind::pageNumber, numbering ? numbering->format : NUMBER_FORMAT_ARABIC, 1);
}

// The page field's run takes the format of its result, which the host shows in its place.
void CFieldImport::SettlePageFieldRun() {
    const std::span<const StoryRun> runs = m_builder.Runs();
    // Goes on only if a keyed run is the last thing written; a pending key or unflushed text means
    // that something else has begun since.
    if (m_keys.HasPending() || runs.empty() || m_builder.HasTextSinceFlush() || !runs.back().look.HasKey()) return;
    const RunLook& last = runs.back().look;
    const size_t before = runs.size();
    // Key and kind are read before the flush, which can add a run and so move the ones that `last`
    // refers to.
    m_keys.SetPending(last.key, static_cast<HostFieldKind>(last.keyKind));
    m_story->FlushKeyedRun();
    m_keys.ClearPending();
    if (m_builder.Runs().size() > before) m_builder.MergeLastRun();
}

bool CFieldImport::HidesText() const {
    if (!HasOpenField()) return false;
    const FI_FIELD& field = m_fields.back();
    return field.part == FieldPart::instruction || field.resultHidden;
}

bool CFieldImport::IsResultVisible() {
    if (!HasOpenField()) return true;
    FI_FIELD& field = Innermost();
    if (field.part == FieldPart::instruction) return false;
    if (field.settlePageRun) {
        // Cleared before settling, so that only the first check within the result passes on a
        // format; later calls just answer.
        field.settlePageRun = false;
        SettlePageFieldRun();
    }
    return !field.resultHidden;
}

// --- Symbols and hyperlinks.

// The result that follows is the same symbol as the word processor drew it: once the symbol
// stands in the text, the result is not shown again.
void CFieldImport::ProcessSymbolInstruction(FI_FIELD& field, std::u16string_view arguments) {
    if (m_builder.TextLength() != field.start) return;
    const std::optional<SYMBOL_INSTRUCTION> symbol = ParseSymbolInstruction(arguments);
    if (!symbol) return;
    m_story->InsertSymbol(static_cast<char16_t>(symbol->code), symbol->face, symbol->halfPoints);
    // The stored result is hidden only if the symbol really added text; otherwise it stays visible
    // in the symbol's place.
    if (m_builder.TextLength() != field.start) field.resultHidden = true;
}

bool CFieldImport::ProcessHyperlinkInstruction(std::u16string_view arguments) {
    if (!m_options.hostHyperlinks || m_keys.HasPending()) return false;
    HYPERLINK_INSTRUCTION link = ParseHyperlinkInstruction(arguments);
    // Target `a.htm` and anchor `part2` become `a.htm#part2`. An anchor without a target is left
    // for OpenLink, which takes it as a bookmark.
    if (!link.target.empty() && !link.anchor.empty()) {
        link.target.push_back(ANCHOR_MARK);
        link.target.append(link.anchor);
    }
    return OpenLink(std::move(link.target), link.anchor);
}

// A target resolved against the document's locations, else a bookmark of the document.
bool CFieldImport::OpenLink(std::u16string target, std::u16string_view anchor) {
    HostFieldKind kind = HostFieldKind::hyperlinkTarget;
    if (!target.empty()) {
        // Without locations the target is used as it stands; a result of 0 gives up the link.
        if (m_locations != nullptr && m_locations->ResolveLinkTarget(target, LinkKind::hyperlink) == 0) return false;
    } else if (!anchor.empty() && !IsHiddenBookmark(anchor)) {
        kind = HostFieldKind::hyperlinkLocation;
        target.assign(anchor);
    } else {
        return false;
    }
    // Issued after the checks, so that a refused link uses up no key.
    const std::optional<uint16_t> key = m_keys.Issue();
    if (!key) return false;
    target.push_back(0);
    m_story->FlushText();
    AddKeyedEntry(*key, kind, 0, target);
    m_keys.SetPending(*key, kind);
    return true;
}

// Opens a link that belongs to no field: the target is not resolved here, and no stack entry is
// marked to close the key. After true, the key therefore stays pending until it is closed
// explicitly or by EndStory.
bool CFieldImport::OpenObjectLink(std::u16string_view target) {
    if (target.empty() || m_story == nullptr || m_keys.HasPending()) return false;
    const std::optional<uint16_t> key = m_keys.Issue();
    if (!key) return false;
    std::u16string data(target);
    data.push_back(0);
    m_story->FlushText();
    AddKeyedEntry(*key, HostFieldKind::hyperlinkTarget, 0, data);
    m_keys.SetPending(*key, HostFieldKind::hyperlinkTarget);
    return true;
}

// --- Element fields.

void CFieldImport::OnFldSimple() {
    // Taken before the push, so that cutting back to this depth at the element's end also ends the
    // new field.
    const size_t depth = m_fields.size();
    const bool shown = PushField(FieldPart::result);
    FI_FIELD& field = Innermost();
    field.simple = true;
    if (shown) {
        while (m_xml.NextAttribute()) {
            switch (m_xml.WordAttribute()) {
            case Attribute::dirty: field.dirty = ParseOnOff(m_xml.AttributeValue()).value_or(false); break;
            case Attribute::fldLock: field.locked = ParseOnOff(m_xml.AttributeValue()).value_or(false); break;
            case Attribute::instr: field.instruction = m_xml.AttributeValue(); break;
            default: break;
            }
        }
        ProcessFieldInstruction();
    }
    OpenElementContent(depth);
}

void CFieldImport::OnHyperlink() {
    const size_t depth = m_fields.size();
    const bool shown = PushField(FieldPart::result);
    FI_FIELD& field = Innermost();
    field.simple = true;
    // Inside another link or host field the element only wraps its content, and a key already
    // pending goes on covering that content.
    if (shown && !m_keys.HasPending() && !field.insideHostField) {
        field.type = FieldCode::HYPERLINK;
        ReadHyperlinkAttributes(field);
    }
    OpenElementContent(depth);
}

// The content is read by the story's own handlers, unless the field hides it.
void CFieldImport::OpenElementContent(size_t depth) {
    m_elementDepths.push_back(depth);
    if (Innermost().resultHidden) {
        m_xml.PushEndHandler(MakeHandler<&CFieldImport::OnElementEnd>(this));
    } else {
        m_xml.PushTransparentHandler(MakeHandler<&CFieldImport::OnElementEnd>(this));
    }
}

void CFieldImport::ReadHyperlinkAttributes(FI_FIELD& field) {
    HYPERLINK_ATTRIBUTES link;
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        if (IsRelationshipNamespace(m_xml.Attributes().AttributeNamespace())) {
            if (m_xml.Attributes().AttributeName() == Attribute::id) link.relationship = value;
            continue;
        }
        switch (m_xml.WordAttribute()) {
        case Attribute::anchor: link.anchor = value; break;
        case Attribute::docLocation: link.docLocation = value; break;
        case Attribute::history: link.history = ParseOnOff(value).value_or(false); break;
        case Attribute::tgtFrame: link.targetFrame = value; break;
        case Attribute::tooltip: link.tooltip = value; break;
        default: break;
        }
    }
    if (link.relationship) {
        const FI_RELATIONSHIP* relationship = m_package.FindRelationship(*link.relationship);
        // An id that does not lead to an external hyperlink with a target voids the whole link,
        // its anchor included, and the content stays plain.
        if (relationship == nullptr || !IsHyperlinkRelationship(relationship->type) || relationship->IsInternal() ||
            relationship->target.empty()) {
            return;
        }
        link.target = relationship->target;
    }
    if (field.mayBeHostField && m_options.IsFieldTypeEnabled(FieldCode::HYPERLINK, m_story->IsHeaderFooter())) {
        OpenHostField(field, FieldCode::HYPERLINK, HostHyperlinkInstruction(link));
        return;
    }
    if (!m_options.hostHyperlinks) return;
    std::u16string target = link.target;
    // A target that already names a place keeps it: `a.htm#x` with anchor `y` stays `a.htm#x`.
    if (!target.empty() && !link.anchor.empty() && target.find(ANCHOR_MARK) == std::u16string::npos) {
        target.push_back(ANCHOR_MARK);
        target.append(link.anchor);
    }
    field.closesKey = OpenLink(std::move(target), link.anchor);
}

// Rewrites the element's attributes as field arguments: target `a.htm`, anchor `part2` and no
// history give `"a.htm" \l "part2" \h`.
std::u16string CFieldImport::HostHyperlinkInstruction(const HYPERLINK_ATTRIBUTES& link) {
    std::u16string instruction;
    if (!link.target.empty()) AppendQuoted(instruction, link.target);
    AppendQuotedSwitch(instruction, u"\\l", link.anchor);
    AppendQuotedSwitch(instruction, u"\\o", link.tooltip);
    AppendQuotedSwitch(instruction, u"\\t", link.targetFrame);
    AppendQuotedSwitch(instruction, u"\\m", link.docLocation);
    if (!link.history) instruction.append(u" \\h");
    return instruction;
}

// --- Closing a key.

bool CFieldImport::LastRunCarriesPending() const {
    const std::span<const StoryRun> runs = m_builder.Runs();
    return m_keys.Pending() && !runs.empty() && runs.back().look.key == m_keys.Pending()->key;
}

// The field's runs carry its key; a field without a run of its own gets an empty keyed run
// (a check box, a field at a paragraph's end), and a link that covers nothing goes.
void CFieldImport::CloseHostField(CloseMode mode) {
    if (!m_keys.HasPending()) return;
    // Text still waiting belongs to the field, so it is flushed while the key is pending and
    // before the last run is examined.
    m_story->FlushText();
    if (!LastRunCarriesPending()) {
        const uint16_t key = m_keys.Pending()->key;
        const std::span<const StoryRun> runs = m_builder.Runs();
        // For a field without a run: a link drops its entry; a plain field gets an empty keyed run
        // if there are no runs yet or the last one has text; after an empty last run only
        // keepOnLastRun adds one.
        const bool keyedRun = mode != CloseMode::dropEntry &&
                              (runs.empty() || runs.back().length > 0 || mode == CloseMode::keepOnLastRun);
        // Every run flushed while the key was pending carries it, so a last run without it
        // means the field has none.
        if (keyedRun) {
            m_story->FlushKeyedRun();
        } else {
            // The entry goes before its key is given back, so that a key free for reuse has no
            // entry left under it.
            m_builder.RemoveAttribute(key);
            m_keys.GiveBack(key);
        }
    }
    // Cleared last, because the run check and the keyed flush above both need the pending key.
    m_keys.ClearPending();
}

}  // namespace flt::imp
