/*
 * Converts the settings of a legacy form field to a data string and back. The string is a row of
 * NUL-terminated items, each a key with an optional value. When parsing, CItemReader passes over
 * the first string and then cuts out one item at a time, and ApplyItem puts its value in the
 * settings according to the key and the kind of field. When writing, CItemWriter appends the items
 * alone, without a string in front, in the attribute form with w: prefixes. The reader also takes
 * a plainer form, a key followed by a bare or quoted value.
 */
#include "hostdoc/fields/form_field_string.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/text/ascii.h"
#include "core/vocab/name_table.h"

namespace flt {

namespace {

constexpr char16_t NUL = 0;
constexpr char16_t LAST_BLANK = 32;  // this and every unit below separate
constexpr char16_t QUOTE = u'"';
constexpr char16_t BACKSLASH = u'\\';
constexpr char16_t AMPERSAND = u'&';
constexpr char16_t SEMICOLON = u';';
constexpr char16_t NUMERIC_ENTITY = u'#';
constexpr char16_t UNREADABLE_ENTITY = u'X';
constexpr uint32_t FIRST_ENTITY_CODE = 32;
constexpr uint32_t LAST_ENTITY_CODE = 0xFFFF;
constexpr int64_t LARGEST_NUMBER = std::numeric_limits<int32_t>::max();
constexpr int64_t DECIMAL = 10;

// Sorted: the item keys the host writes.
enum class ItemKey : uint8_t {
    calcOnExit,
    checked,
    default_,
    enabled,
    entryMacro,
    exitMacro,
    format,
    helpText,
    listEntry,
    maxLength,
    name,
    result,
    size,
    sizeAuto,
    statusText,
    type,
};
// Row and enumerator must stay in step: the reader casts a found row to ItemKey, and the writer
// uses the key as the row. An entry added to one list alone would shift the meaning of those
// behind it.
constexpr std::array<std::u16string_view, 16> ITEM_KEYS = {
    u"calcOnExit", u"checked",   u"default", u"enabled", u"entryMacro", u"exitMacro", u"format",     u"helpText",
    u"listEntry",  u"maxLength", u"name",    u"result",  u"size",       u"sizeAuto",  u"statusText", u"type",
};

// In the order of TextInputType.
constexpr std::array<std::u16string_view, 6> TEXT_TYPE_VALUES = {
    u"regular", u"number", u"date", u"currentDate", u"currentTime", u"calculated",
};

struct CharacterEntity {
    std::u16string_view name;
    char16_t unit;
};
constexpr std::array<CharacterEntity, 6> CHARACTER_ENTITIES = {{
    {u"amp", u'&'},
    {u"apos", u'\''},
    {u"gt", u'>'},
    {u"lt", u'<'},
    {u"nbsp", u'\u00A0'},
    {u"quot", u'"'},
}};

constexpr std::u16string_view AUTO_TEXT_TYPE = u"autotext";

bool IsAsciiLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }
bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool IsBlank(char16_t unit) { return unit <= LAST_BLANK; }

// "1", "on", "true" and "0", "false", "off"; anything else is no boolean.
std::optional<bool> ParseFormFieldBool(std::u16string_view text) {
    if (text == u"1" || text == u"on" || text == u"true") return true;
    if (text == u"0" || text == u"off" || text == u"false") return false;
    return std::nullopt;
}

// A number only when the text begins with a sign or a digit; what follows the digits is
// ignored, and magnitudes are held at the largest 32-bit value.
std::optional<int64_t> ParseFormFieldInt(std::u16string_view text) {
    // "12pt" gives 12 and "-5" gives -5, while a sign alone gives 0 and "pt12" gives no number.
    if (text.empty() || !(text[0] == u'+' || text[0] == u'-' || IsDigit(text[0]))) return std::nullopt;
    const bool negative = text[0] == u'-';
    size_t i = IsDigit(text[0]) ? 0 : 1;
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Holding the value at every step keeps a long row of digits from overflowing 64 bits.
        value = std::min(value * DECIMAL + (text[i] - u'0'), LARGEST_NUMBER);
    }
    return negative ? -value : value;
}

// The unit an entity's name stands for, or none when it is no entity the host writes.
std::optional<char16_t> DecodeCharEntity(std::u16string_view name) {
    // "#65" gives the letter A, "#9" and "#70000" give X, and "#x41" is no entity because only
    // decimal digits count. A lone "#" goes on to the table and is not found there.
    if (name.size() > 1 && name[0] == NUMERIC_ENTITY) {
        uint32_t code = 0;
        for (char16_t unit : name.substr(1)) {
            if (!IsDigit(unit)) return std::nullopt;
            // A code past the limit is held one above it, so further digits can neither overflow
            // it nor bring it back into range.
            code = std::min<uint32_t>(code * uint32_t{DECIMAL} + uint32_t{unit} - u'0', LAST_ENTITY_CODE + 1);
        }
        if (code < FIRST_ENTITY_CODE || code > LAST_ENTITY_CODE) return UNREADABLE_ENTITY;
        return static_cast<char16_t>(code);
    }
    for (const CharacterEntity& entity : CHARACTER_ENTITIES) {
        if (entity.name == name) return entity.unit;
    }
    return std::nullopt;
}

struct Item {
    std::optional<ItemKey> key;  // none for a key the host does not write
    // No value and an empty value differ: a flag without a value is set, one with an empty value
    // stays as it was.
    std::optional<std::u16string> value;
    bool autoText = false;
};

// Reads the items of one data string; each is one NUL-terminated string.
class CItemReader {
public:
    // The reader keeps views into the data, which must outlive it.
    explicit CItemReader(std::u16string_view data) : m_data(data) { NextString(); }  // the field name

    // The next item; none at the end or where the string stops making sense.
    std::optional<Item> Next() {
        m_text = NextString();
        m_at = 0;
        // An empty string ends the reading, whether the data is used up or two NULs meet.
        if (m_text.empty()) return std::nullopt;
        SkipBlanks();
        const bool attributeForm = TakePrefix();
        const std::u16string_view key = Letters();
        if (key.empty()) return std::nullopt;
        Item item;
        // An unknown key still yields an item, so that the caller can pass over it and read on.
        const int row = vocab::FindName(key, ITEM_KEYS);
        if (row >= 0) item.key = static_cast<ItemKey>(row);
        // The parsing loop stops at a malformed item, so the items behind it are not read.
        if (attributeForm ? !ReadAttributes(item) : !ReadPlainValue(item)) return std::nullopt;
        return item;
    }

private:
    std::u16string_view NextString() {
        const std::u16string_view rest = m_data.substr(m_offset);
        const size_t end = std::min(rest.find(NUL), rest.size());
        // The NUL is stepped over where there is one, but the offset stops at the end of the data,
        // since substr raises for an offset beyond it. For "ab", NUL, "cd" the offset goes from 0
        // to 3, then to 5.
        m_offset += std::min(end + 1, rest.size());
        return rest.substr(0, end);
    }

    bool AtEnd() const { return m_at >= m_text.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(m_text[m_at])) ++m_at;
    }
    bool Take(char16_t unit) {
        if (AtEnd() || m_text[m_at] != unit) return false;
        ++m_at;
        return true;
    }
    // "w:" (or "W:") before a name: the attribute form; a backslash: the plain form.
    bool TakePrefix() {
        if (m_text.substr(m_at, 2) == u"w:" || m_text.substr(m_at, 2) == u"W:") {
            m_at += 2;
            return true;
        }
        Take(BACKSLASH);
        return false;
    }
    std::u16string_view Letters() {
        const size_t first = m_at;
        while (!AtEnd() && IsAsciiLetter(m_text[m_at])) ++m_at;
        return m_text.substr(first, m_at - first);
    }

    bool ReadAttributes(Item& item) {
        // Reads name and value pairs up to the end of the item, with blanks allowed around the
        // equals sign. Names other than type and val are read and dropped; an attribute that
        // repeats replaces the earlier one.
        for (SkipBlanks(); !AtEnd(); SkipBlanks()) {
            if (!TakePrefix()) return false;
            const std::u16string_view name = Letters();
            SkipBlanks();
            if (!Take(u'=')) return false;
            SkipBlanks();
            std::optional<std::u16string> value = QuotedValue();
            if (!value) return false;
            if (name == u"type") item.autoText = *value == AUTO_TEXT_TYPE;
            if (name == u"val") item.value = std::move(value);
        }
        return true;
    }

    // A value in double quotes, with its entities decoded.
    std::optional<std::u16string> QuotedValue() {
        if (!Take(QUOTE)) return std::nullopt;
        std::u16string value;
        while (!AtEnd() && m_text[m_at] != QUOTE) {
            const char16_t unit = m_text[m_at++];
            if (unit == AMPERSAND) {
                const std::u16string_view rest = m_text.substr(m_at);
                const size_t end = rest.find(SEMICOLON);
                // The semicolon must come before the closing quote, otherwise the ampersand is an
                // ordinary character. "AT&T" and "&foo;" therefore stay as written, while
                // "a&amp;b" gives "a&b".
                const std::optional<char16_t> decoded = end != std::u16string_view::npos && end < rest.find(QUOTE)
                                                            ? DecodeCharEntity(rest.substr(0, end))
                                                            : std::nullopt;
                if (decoded) {
                    value += *decoded;
                    // The ampersand is already passed, so this skips the name and its semicolon.
                    // The decoded unit is not looked at again, which lets a quote entity stand
                    // inside the quotes.
                    m_at += end + 1;
                    continue;
                }
            }
            value += unit;
        }
        if (!Take(QUOTE)) return std::nullopt;
        return value;
    }

    bool ReadPlainValue(Item& item) {
        SkipBlanks();
        if (AtEnd()) return true;
        const std::u16string_view rest = m_text.substr(m_at);
        // This form decodes no entities. A quoted value runs to the next quote, which must be
        // there; a bare one ends at the first space, so "24 x" gives "24".
        if (rest[0] == QUOTE) {
            const size_t end = rest.find(QUOTE, 1);
            if (end == std::u16string_view::npos) return false;
            item.value = std::u16string(rest.substr(1, end - 1));
        } else {
            item.value = std::u16string(rest.substr(0, std::min(rest.find(u' '), rest.size())));
        }
        return true;
    }

    std::u16string_view m_data;
    size_t m_offset = 0;
    std::u16string_view m_text;  // the current item
    size_t m_at = 0;
};

// A flag with no value is set; a value that is no boolean changes nothing.
void ApplyFlag(bool& flag, const Item& item) {
    if (!item.value) {
        flag = true;
    } else if (const std::optional<bool> on = ParseFormFieldBool(*item.value)) {
        flag = *on;
    }
}

void ApplyCheck(std::optional<uint32_t>& state, const Item& item) {
    bool on = state.value_or(0) != 0;
    ApplyFlag(on, item);
    // A state of none stays none after a value that is no boolean, so that such an item does not
    // pass for an unchecked box.
    if (!item.value || ParseFormFieldBool(*item.value)) state = on ? 1U : 0U;
}

std::optional<uint32_t> NonNegative(const Item& item) {
    const std::optional<int64_t> number = item.value ? ParseFormFieldInt(*item.value) : std::nullopt;
    if (!number || *number < 0) return std::nullopt;
    return static_cast<uint32_t>(*number);
}

void ApplyDefault(FORM_FIELD_DATA& data, const Item& item) {
    switch (data.kind) {
    case FormFieldKind::textInput: data.defaultText = item.value.value_or(u""); break;
    case FormFieldKind::checkBox: {
        // Filled from the start, so there is a value to take back even when the item changes
        // nothing.
        std::optional<uint32_t> state = data.defaultValue;
        ApplyCheck(state, item);
        data.defaultValue = *state;
        break;
    }
    case FormFieldKind::dropDown:
        // Entry 7 is kept and entry 30 becomes 0; a negative or unreadable number leaves the
        // default as it was.
        if (const std::optional<uint32_t> entry = NonNegative(item))
            data.defaultValue = *entry > FORM_FIELD_LAST_LIST_ENTRY ? 0 : *entry;
        break;
    }
}

// An item that belongs to another kind of field is passed over, so the kind must be set before the
// first item is applied.
void ApplyKindItem(FORM_FIELD_DATA& data, ItemKey key, const Item& item) {
    const FormFieldKind kind = data.kind;
    switch (key) {
    case ItemKey::checked:
        if (kind == FormFieldKind::checkBox) ApplyCheck(data.result, item);
        break;
    case ItemKey::listEntry:
        // An entry without text is kept too, since the result and the default refer to entries by
        // number.
        if (kind == FormFieldKind::dropDown) data.listEntries.push_back(item.value.value_or(u""));
        break;
    case ItemKey::maxLength:
        if (kind != FormFieldKind::textInput) break;
        if (const std::optional<uint32_t> length = NonNegative(item)) data.maxLength = *length;
        break;
    case ItemKey::result:
        if (kind != FormFieldKind::dropDown) break;
        if (const std::optional<uint32_t> entry = NonNegative(item)) {
            // Unlike the default, a result beyond the last entry becomes none, and that also
            // clears an earlier result.
            data.result = *entry > FORM_FIELD_LAST_LIST_ENTRY ? std::nullopt : std::optional<uint32_t>(*entry);
        }
        break;
    case ItemKey::sizeAuto:
        if (kind == FormFieldKind::checkBox) ApplyFlag(data.sizeAuto, item);
        break;
    case ItemKey::type:
        if (kind != FormFieldKind::textInput || !item.value) break;
        if (const std::optional<TextInputType> type = FormFieldTextTypeFromName(*item.value)) {
            data.textInputType = *type;
        }
        break;
    default: break;
    }
}

void ApplyItem(FORM_FIELD_DATA& data, ItemKey key, const Item& item) {
    const std::u16string text = item.value.value_or(u"");
    switch (key) {
    case ItemKey::calcOnExit: ApplyFlag(data.calcOnExit, item); break;
    case ItemKey::enabled: ApplyFlag(data.enabled, item); break;
    case ItemKey::default_: ApplyDefault(data, item); break;
    case ItemKey::entryMacro: data.entryMacro = text; break;
    case ItemKey::exitMacro: data.exitMacro = text; break;
    case ItemKey::format: data.format = text; break;
    case ItemKey::name: data.name = text; break;
    case ItemKey::helpText:
        data.helpText = text;
        // An empty text does not count as text, whatever its type attribute says.
        data.helpTextIsText = !text.empty() && !item.autoText;
        break;
    case ItemKey::statusText:
        data.statusText = text;
        data.statusTextIsText = !text.empty() && !item.autoText;
        break;
    case ItemKey::size:
        // A size, even 0, turns the automatic size off until a later sizeAuto item says otherwise,
        // so the order of the items counts.
        if (const std::optional<uint32_t> size = NonNegative(item)) {
            data.checkBoxSize = *size;
            data.sizeAuto = false;
        }
        break;
    default: ApplyKindItem(data, key, item); break;
    }
}

// --- Writing.

// One item: the element name and attributes in quotes, quotes and ampersands as entities.
class CItemWriter {
public:
    explicit CItemWriter(std::u16string& out) : m_out(out) {}

    void Item(ItemKey element, std::u16string_view value) {
        Begin(element);
        Attribute(u"val", value);
        End();
    }
    void Begin(ItemKey element) {
        m_out.append(u"w:");
        m_out.append(ITEM_KEYS[static_cast<size_t>(element)]);
    }
    void Attribute(std::u16string_view name, std::u16string_view value) {
        m_out.append(u" w:");
        m_out.append(name);
        m_out.append(u"=\"");
        // A bare quote would end the value early, and a bare ampersand could be read as the start
        // of an entity.
        for (char16_t unit : value) {
            if (unit == u'"') {
                m_out.append(u"&quot;");
            } else if (unit == u'&') {
                m_out.append(u"&amp;");
            } else {
                m_out.push_back(unit);
            }
        }
        m_out.push_back(u'"');
    }
    void End() { m_out.push_back(NUL); }

    void Flag(ItemKey element, bool on) { Item(element, on ? u"true" : u"false"); }
    void Number(ItemKey element, uint32_t value) {
        std::u16string digits;
        AppendDecimal(digits, value);
        Item(element, digits);
    }
    // Leaving out an empty string loses nothing, because the parsed settings start out empty.
    void StringIfAny(ItemKey element, std::u16string_view value) {
        if (!value.empty()) Item(element, value);
    }
    void Description(ItemKey element, std::u16string_view text, bool isText) {
        if (text.empty()) return;
        Begin(element);
        if (!isText) Attribute(u"type", AUTO_TEXT_TYPE);
        Attribute(u"val", text);
        End();
    }

private:
    std::u16string& m_out;
};

void WriteTextInput(const FORM_FIELD_DATA& data, CItemWriter& items) {
    items.StringIfAny(ItemKey::default_, data.defaultText);
    items.StringIfAny(ItemKey::format, data.format);
    if (data.maxLength != 0) items.Number(ItemKey::maxLength, data.maxLength);
    items.Item(ItemKey::type, TextInputTypeName(data.textInputType));
}

void WriteCheckBox(const FORM_FIELD_DATA& data, CItemWriter& items) {
    if (data.defaultValue != 0) items.Item(ItemKey::default_, u"true");
    if (data.result) items.Flag(ItemKey::checked, *data.result != 0);
    if (data.checkBoxSize != 0) items.Number(ItemKey::size, data.checkBoxSize);
    // Comes after the size, because reading a size clears the automatic flag. A box with size 20
    // and automatic size would otherwise be read back without the latter.
    items.Flag(ItemKey::sizeAuto, data.sizeAuto);
}

void WriteDropDown(const FORM_FIELD_DATA& data, CItemWriter& items) {
    // Empty entries are written as well, so the numbers below still name the right ones.
    for (const std::u16string& entry : data.listEntries) items.Item(ItemKey::listEntry, entry);
    if (data.defaultValue != 0) items.Number(ItemKey::default_, data.defaultValue);
    if (data.result) items.Number(ItemKey::result, *data.result);
}

}  // namespace

std::optional<TextInputType> FormFieldTextTypeFromName(std::u16string_view name) {
    const auto found = std::ranges::find(TEXT_TYPE_VALUES, name);
    if (found == TEXT_TYPE_VALUES.end()) return std::nullopt;
    return static_cast<TextInputType>(found - TEXT_TYPE_VALUES.begin());
}

std::optional<FormFieldKind> FormFieldKindOf(vocab::FieldCode code) {
    switch (code) {
    case vocab::FieldCode::FORMTEXT: return FormFieldKind::textInput;
    case vocab::FieldCode::FORMCHECKBOX: return FormFieldKind::checkBox;
    case vocab::FieldCode::FORMDROPDOWN: return FormFieldKind::dropDown;
    default: return std::nullopt;
    }
}

std::u16string_view TextInputTypeName(TextInputType type) { return TEXT_TYPE_VALUES[static_cast<size_t>(type)]; }

// The items common to the three kinds come first, then those of the field's own kind. The enabled
// and calcOnExit flags are written in either state.
std::u16string WriteFormFieldData(const FORM_FIELD_DATA& data) {
    std::u16string out;
    CItemWriter items(out);
    items.StringIfAny(ItemKey::name, data.name);
    items.Flag(ItemKey::enabled, data.enabled);
    items.Flag(ItemKey::calcOnExit, data.calcOnExit);
    items.StringIfAny(ItemKey::entryMacro, data.entryMacro);
    items.StringIfAny(ItemKey::exitMacro, data.exitMacro);
    items.Description(ItemKey::helpText, data.helpText, data.helpTextIsText);
    items.Description(ItemKey::statusText, data.statusText, data.statusTextIsText);
    switch (data.kind) {
    case FormFieldKind::textInput: WriteTextInput(data, items); break;
    case FormFieldKind::checkBox: WriteCheckBox(data, items); break;
    case FormFieldKind::dropDown: WriteDropDown(data, items); break;
    }
    return out;
}

// Starts from the defaults, so settings without an item keep them. When a key comes twice, a later
// item that can be read wins, except that list entries add up. After a malformed item the settings
// gathered so far are returned.
FORM_FIELD_DATA ParseFfDataString(FormFieldKind kind, std::u16string_view data) {
    FORM_FIELD_DATA parsed;
    parsed.kind = kind;
    CItemReader reader(data);
    while (const std::optional<Item> item = reader.Next()) {
        if (item->key) ApplyItem(parsed, *item->key, *item);
    }
    return parsed;
}

}  // namespace flt
