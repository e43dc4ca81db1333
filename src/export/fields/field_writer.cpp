#include "export/fields/field_writer.h"

#include <array>
#include <cstring>

#include "core/text/bookmark_names.h"
#include "core/values/wide_string.h"
#include "export/fields/form_field_data.h"
#include "export/formatting/xml_values.h"
#include "hostdoc/fields/form_field_string.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::FieldCode;
using vocab::Namespace;

namespace {

constexpr char16_t NUL = 0;
constexpr char16_t BLANK = u' ';
constexpr char16_t QUOTE = u'"';
constexpr char16_t BACKSLASH = u'\\';
constexpr char16_t LOCATION_MARK = u'#';
constexpr std::u16string_view TARGET_ENDS{u"#\0", 2};  // a location or the end of the text follows
constexpr unsigned KIND_BITS = 8;
constexpr unsigned NUMBER_FORMAT_SHIFT = 16;  // the entry's value: number format << 16 | start
constexpr size_t SHORTEST_CODED_FIELD = 5;    // bytes

uint32_t RecordKey(uint16_t key, uint8_t kind) { return uint32_t{key} << KIND_BITS | kind; }

// The host's page-number styles and the switch argument of each; the rest are Arabic.
struct PageNumberStyle {
    uint16_t style;
    std::u16string_view name;
};
constexpr std::array<PageNumberStyle, 4> PAGE_NUMBER_STYLES = {{
    {4, u"alphabetic"},
    {5, u"ALPHABETIC"},
    {6, u"ROMAN"},
    {7, u"roman"},
}};

std::u16string_view PageNumberSwitch(uint16_t style) {
    for (const PageNumberStyle& known : PAGE_NUMBER_STYLES) {
        if (known.style == style) return known.name;
    }
    return u"Arabic";
}

// The record's data as text; an odd last byte is no unit.
std::u16string DataText(std::span<const uint8_t> data) {
    std::u16string text(data.size() / sizeof(char16_t), NUL);
    std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    return text;
}

// The text before the first NUL, when a NUL ends it inside the data.
std::optional<std::u16string_view> TerminatedString(std::u16string_view data) {
    const size_t end = data.find(NUL);
    if (end == std::u16string_view::npos) return std::nullopt;
    return data.substr(0, end);
}

std::u16string_view WithoutTrailingNuls(std::u16string_view data) {
    const size_t last = data.find_last_not_of(NUL);
    return last == std::u16string_view::npos ? std::u16string_view{} : data.substr(0, last + 1);
}

// A quoted field argument: backslashes doubled, and a double quote after a backslash so that it
// does not end the argument.
void AppendQuoted(std::u16string& out, std::u16string_view text) {
    out += QUOTE;
    for (char16_t unit : text) {
        if (unit == BACKSLASH || unit == QUOTE) out += BACKSLASH;
        out += unit;
    }
    out += QUOTE;
}

// Fields that the host keeps but that write nothing here: objects go out as their result text,
// content controls have a writer of their own, and codes above the table mean nothing.
bool WritesNoField(FieldCode code) {
    return code == FieldCode::EMBED || code == FieldCode::SHAPE || code >= FieldCode::SDTCELL;
}

// Index entries, table-of-contents entries and private fields have no result part.
bool HasNoSeparator(FieldCode code) {
    return code == FieldCode::XE || code == FieldCode::TC || code == FieldCode::PRIVATE;
}

}  // namespace

void CFieldWriter::StartBlock(const CTextBlockView& block) {
    m_records.clear();
    CHostRecordWalk<HostAttribute> walk = block.Attributes();
    HostAttribute record;
    while (walk.Next(record)) m_records.try_emplace(RecordKey(record.entry.key, record.entry.type), record);
}

void CFieldWriter::ChangeKey(CXmlNode& paragraph, uint16_t key, uint8_t kind) {
    if (key == m_open.key) return;
    CloseFieldsAt(paragraph);
    m_open.key = key;
    if (key == 0) return;
    const auto found = m_records.find(RecordKey(key, kind));
    if (found != m_records.end()) WriteFieldStart(paragraph, found->second);
}

void CFieldWriter::CloseFieldsAt(CXmlNode& paragraph) {
    if (m_open.bookmarkId) {
        WriteBookmarkEnd(paragraph, *m_open.bookmarkId);
    } else if (m_open.begun) {
        WriteFieldChar(paragraph, vocab::FldCharType::end);
    }
    if (m_open.formBookmarkId) WriteBookmarkEnd(paragraph, *m_open.formBookmarkId);
    m_open = OpenField{};
}

void CFieldWriter::WriteFieldStart(CXmlNode& paragraph, const HostAttribute& record) {
    const std::u16string data = DataText(record.data);
    const auto kind = static_cast<HostFieldKind>(record.entry.type);
    m_open.kind = kind;
    switch (kind) {
    case HostFieldKind::hyperlinkTarget:
    case HostFieldKind::hyperlinkLocation: WriteHyperlinkField(paragraph, kind, data); break;
    case HostFieldKind::pageNumber:
    case HostFieldKind::pageCount: WritePageField(paragraph, kind, record.entry.value); break;
    case HostFieldKind::bookmark: WriteBookmark(paragraph, data); break;
    case HostFieldKind::codedField: WriteCodedField(paragraph, data); break;
    case HostFieldKind::storedInstruction: WriteStoredInstructionField(paragraph, data); break;
    default: m_open.kind.reset(); break;  // other kinds write nothing
    }
}

// The data is a target, possibly with "#" and a location, or a location alone.
void CFieldWriter::WriteHyperlinkField(CXmlNode& paragraph, HostFieldKind kind, std::u16string_view data) {
    const std::u16string_view link = WithoutTrailingNuls(data);
    std::u16string target;
    std::u16string_view location;
    if (!link.empty() && link[0] == LOCATION_MARK) {
        location = link.substr(1);
    } else if (kind == HostFieldKind::hyperlinkLocation) {
        location = link;
    } else {
        const size_t end = std::min(link.find_first_of(TARGET_ENDS), link.size());
        target.assign(link.substr(0, end));
        if (end < link.size() && link[end] == LOCATION_MARK) location = link.substr(end + 1);
        location = location.substr(0, std::min(location.find(NUL), location.size()));
        // A target that is no location writes no field; the link's words stay as plain text.
        if (!target.empty() && !m_location.MakeRelativeTarget(target)) return;
    }
    if (target.empty() && location.empty()) return;
    std::u16string instruction = u"HYPERLINK";
    if (!target.empty()) {
        instruction += BLANK;
        AppendQuoted(instruction, target);
    }
    if (!location.empty()) {
        instruction += u" \\l ";
        AppendQuoted(instruction, location);
    }
    WriteBegin(paragraph);
    WriteFieldInstruction(paragraph, instruction);
    WriteFieldChar(paragraph, vocab::FldCharType::separate);
}

void CFieldWriter::WritePageField(CXmlNode& paragraph, HostFieldKind kind, uint32_t value) {
    std::u16string instruction = kind == HostFieldKind::pageNumber ? u"PAGE" : u"NUMPAGES";
    instruction += u" \\* ";
    instruction += PageNumberSwitch(static_cast<uint16_t>(value >> NUMBER_FORMAT_SHIFT));
    instruction += u" \\* MERGEFORMAT";
    WriteBegin(paragraph);
    WriteFieldInstruction(paragraph, instruction);
    WriteFieldChar(paragraph, vocab::FldCharType::separate);
}

void CFieldWriter::WriteStoredInstructionField(CXmlNode& paragraph, std::u16string_view data) {
    const std::optional<std::u16string_view> instruction = TerminatedString(data);
    if (!instruction || TrimSpaces(*instruction).empty()) return;
    WriteBegin(paragraph);
    WriteFieldInstruction(paragraph, *instruction);
    WriteFieldChar(paragraph, vocab::FldCharType::separate);
}

// The identifier is taken when the start is written, so that a marker list or nested story
// advancing the counter meanwhile cannot give the end another one.
void CFieldWriter::WriteBookmark(CXmlNode& paragraph, std::u16string_view data) {
    // The import's marker records count the name without its NUL, so the data may end with it.
    const std::u16string_view name = TerminatedString(data).value_or(data);
    if (name.empty()) return;
    m_runs.StartRun(paragraph)->Close();  // keeps the look of the place
    const uint32_t nameId = MakeUniqueBmBookmarkName(name, m_naming.pool, m_naming.nameCounter);
    const uint32_t identifier = m_naming.identifierCounter++;
    WriteBookmarkStart(paragraph, identifier, nameId);
    m_open.bookmarkId = identifier;
}

// The data are the field name and its arguments, each ending with a NUL.
void CFieldWriter::WriteCodedField(CXmlNode& paragraph, std::u16string_view data) {
    const std::optional<std::u16string_view> stored = TerminatedString(data);
    if (data.size() * sizeof(char16_t) <= SHORTEST_CODED_FIELD || !stored) return;
    const std::u16string_view name = TrimSpaces(*stored);
    if (name.empty()) return;
    const FieldCode code = vocab::FieldTypeFromName(name);
    if (const std::optional<FormFieldKind> form = FormFieldKindOf(code)) {
        m_open.code = code;
        WriteFormField(paragraph, code, data);
        return;
    }
    if (WritesNoField(code)) return;
    m_open.code = code;
    std::u16string instruction(code == FieldCode::unknown ? name : vocab::NameOf(code));
    for (size_t at = stored->size() + 1; at < data.size();) {
        const std::u16string_view rest = data.substr(at);
        const size_t end = std::min(rest.find(NUL), rest.size());
        if (end == 0) break;  // the empty string ends the arguments
        instruction += BLANK;
        instruction += rest.substr(0, end);
        at += end + 1;
    }
    WriteBegin(paragraph);
    WriteFieldInstruction(paragraph, instruction);
    if (!HasNoSeparator(code)) WriteFieldChar(paragraph, vocab::FldCharType::separate);
}

void CFieldWriter::WriteFormField(CXmlNode& paragraph, FieldCode code, std::u16string_view data) {
    const FormFieldKind kind = *FormFieldKindOf(code);
    const FORM_FIELD_DATA form = ParseFfDataString(kind, data);
    WriteFormFieldBookmark(paragraph, kind, form.name);
    CXmlNode* run = nullptr;
    CXmlNode* fldChar = BeginField(paragraph, run);
    WriteFormFieldData(*fldChar, form);
    fldChar->Close();
    run->Close();
    WriteFieldInstruction(paragraph, vocab::NameOf(code));
    if (kind == FormFieldKind::textInput) {
        WriteFieldChar(paragraph, vocab::FldCharType::separate);
    } else {
        m_open.resultSuppressed = true;
    }
}

// The import gives a form field's bookmark to its name, and a check box or drop-down has no
// result text to hold a range: the bookmark goes back around the field so that references to it
// still find it. A text input's result keeps its range where the host asked for ranges, and a
// name already written as a bookmark is not written twice.
void CFieldWriter::WriteFormFieldBookmark(CXmlNode& paragraph, FormFieldKind kind, std::u16string_view name) {
    if (kind == FormFieldKind::textInput || name.empty() || m_naming.pool.Find(name) != 0) return;
    const uint32_t nameId = MakeUniqueBmBookmarkName(name, m_naming.pool, m_naming.nameCounter);
    const uint32_t identifier = m_naming.identifierCounter++;
    WriteBookmarkStart(paragraph, identifier, nameId);
    m_open.formBookmarkId = identifier;
}

CXmlNode* CFieldWriter::BeginField(CXmlNode& paragraph, CXmlNode*& run) {
    m_open.begun = true;
    run = m_runs.StartRun(paragraph);
    CXmlNode* fldChar = run->AddChild(Element::fldChar);
    SetW(*fldChar, Attribute::fldCharType, vocab::NameOf(vocab::FldCharType::begin));
    return fldChar;
}

void CFieldWriter::WriteBegin(CXmlNode& paragraph) {
    CXmlNode* run = nullptr;
    BeginField(paragraph, run)->Close();
    run->Close();
}

// One blank before and after, as the host's own instructions have them.
void CFieldWriter::WriteFieldInstruction(CXmlNode& paragraph, std::u16string_view instruction) {
    std::u16string text;
    text.reserve(instruction.size() + 2);
    if (instruction.front() != BLANK) text += BLANK;
    text += instruction;
    if (instruction.back() != BLANK) text += BLANK;
    CXmlNode* run = m_runs.StartRun(paragraph);
    CXmlNode* node = run->AddChild(Element::instrText);
    node->SetAttributeNs(Attribute::space, Namespace::xml, u"preserve");
    node->SetText(text);
    node->Close();
    run->Close();
}

void CFieldWriter::WriteFieldChar(CXmlNode& paragraph, vocab::FldCharType type) {
    CXmlNode* run = m_runs.StartRun(paragraph);
    CXmlNode* fldChar = run->AddChild(Element::fldChar);
    SetW(*fldChar, Attribute::fldCharType, vocab::NameOf(type));
    fldChar->Close();
    run->Close();
}

void CFieldWriter::WriteMarker(CXmlNode& container, const RangeMarker& marker) {
    if (marker.isEnd) {
        WriteBookmarkEnd(container, marker.identifier);
    } else {
        WriteBookmarkStart(container, marker.identifier, marker.nameId);
    }
}

void CFieldWriter::WriteBookmarkStart(CXmlNode& container, uint32_t identifier, uint32_t nameId) const {
    const std::u16string_view name = m_naming.pool.At(nameId);
    CXmlNode* node = container.AddChild(Element::bookmarkStart);
    SetW(*node, Attribute::id, static_cast<int32_t>(identifier));
    SetW(*node, Attribute::name, name);
    node->Close();
}

void CFieldWriter::WriteBookmarkEnd(CXmlNode& container, uint32_t identifier) {
    CXmlNode* node = container.AddChild(Element::bookmarkEnd);
    SetW(*node, Attribute::id, static_cast<int32_t>(identifier));
    node->Close();
}

}  // namespace flt::exp
