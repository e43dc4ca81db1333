#include "import/controls/content_control_import.h"

#include <array>
#include <string>

#include "core/vocab/field_names.h"

namespace flt::imp {
namespace {

using vocab::Element;
using vocab::FieldCode;
using xml::MakeHandler;

constexpr std::array<std::u16string_view, 4> KIND_NAMES = {u"SDTCELL", u"SDTRUN", u"SDTBLOCK", u"SDTROW"};
static_assert(static_cast<int>(FieldCode::SDTCELL) + 3 == static_cast<int>(FieldCode::SDTROW));

// The key state of a control's runs by its lock, as the host reads it.
constexpr uint8_t KEY_STATE_UNLOCKED = 0;
constexpr uint8_t KEY_STATE_CONTROL_LOCKED = 1;
constexpr uint8_t KEY_STATE_CONTENT_LOCKED = 2;
constexpr uint8_t KEY_STATE_BOTH_LOCKED = 3;

constexpr char16_t NUL = 0;

uint8_t KeyStateOfLock(vocab::Lock lock) {
    switch (lock) {
    case vocab::Lock::sdtLocked: return KEY_STATE_CONTROL_LOCKED;
    case vocab::Lock::contentLocked: return KEY_STATE_CONTENT_LOCKED;
    case vocab::Lock::sdtContentLocked: return KEY_STATE_BOTH_LOCKED;
    default: return KEY_STATE_UNLOCKED;
    }
}

FieldCode FieldCodeOf(ControlLevel level) {
    return static_cast<FieldCode>(static_cast<int>(FieldCode::SDTCELL) + static_cast<int>(level));
}

std::span<const uint8_t> BytesOf(std::u16string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}

}  // namespace

std::u16string_view ControlKindName(ControlLevel level) { return KIND_NAMES[static_cast<size_t>(level)]; }

void CContentControlImport::BeginStory(IFieldStory& story) {
    m_story = &story;
    Reset();
}

void CContentControlImport::Reset() {
    m_depth = 0;
    m_lock = KEY_STATE_UNLOCKED;
    m_fieldMade = m_closedEarly = false;
}

// Only a control the host keeps is counted; the end of one that was not counted must not close
// the key of the control or field around it.
void CContentControlImport::BeginContentControl(ControlLevel level) {
    if (m_depth != 0) {
        ++m_depth;
        m_xml.PushTransparentHandler(MakeHandler<&CContentControlImport::OnSdtEnd>(this));
        return;
    }
    const bool kept = m_story != nullptr && !m_keys.HasPending() && !m_xml.IsRecording() &&
                      m_options.IsFieldTypeEnabled(FieldCodeOf(level), m_story->IsHeaderFooter());
    if (!kept) {
        m_xml.PushTransparentHandler({});
        return;
    }
    Reset();
    m_level = level;
    m_depth = 1;
    m_xml.RequestRecording(*this);
    m_xml.PushTransparentHandler(MakeHandler<&CContentControlImport::OnSdtEnd>(this));
}

// Only the outermost kept control reads its properties here: its lock goes on its runs. The
// rest of the properties travel in its recording.
void CContentControlImport::OnSdtPr() {
    if (m_depth != 1 || m_fieldMade) return;
    m_xml.PushChildHandler(MakeHandler<&CContentControlImport::OnSdtPrChild>(this));
}

void CContentControlImport::OnSdtPrChild() {
    if (m_xml.WordElement() != Element::lock) return;
    m_lock = KeyStateOfLock(m_xml.EnumVal<vocab::Lock>());
}

// The recording ends where the content begins, so the key is pending before the first run of
// the content is flushed.
void CContentControlImport::TakeRecording(std::u16string_view xml) {
    if (xml.empty() || m_depth == 0 || m_fieldMade || m_keys.HasPending()) return;
    const std::optional<uint16_t> key = m_keys.Issue();
    if (!key) return;  // every key of the story is taken: the content stays plain text
    std::u16string data(ControlKindName(m_level));
    data.reserve(data.size() + xml.size() + 3);
    data.push_back(NUL);
    data.append(xml);
    data.push_back(NUL);
    data.push_back(NUL);
    m_story->FlushText();
    const std::span<const uint8_t> bytes = BytesOf(data);
    m_builder.AddAttribute(AttributeEntry{*key, static_cast<uint8_t>(HostFieldKind::codedField), 0,
                                          static_cast<uint32_t>(bytes.size()), bytes});
    m_keys.SetPending(*key, HostFieldKind::codedField, m_lock);
    m_fieldMade = true;
}

void CContentControlImport::OnSdtEnd() {
    if (m_depth == 0) return;
    if (--m_depth != 0) return;
    if (m_fieldMade && !m_closedEarly) CloseField(false);
    Reset();
}

void CContentControlImport::CloseContentControlEarly() {
    if (m_depth == 0 || !m_fieldMade || m_closedEarly || !m_keys.HasPending()) return;
    m_closedEarly = true;
    CloseField(true);
}

// The control's runs carry its key. When the last run does not, the control gets an empty keyed
// run after the text before it; behind another field's empty run, or when closed early, it goes.
void CContentControlImport::CloseField(bool keepOnlyKeyedRun) {
    const std::optional<PENDING_KEY> pending = m_keys.Pending();
    if (!pending) return;
    m_story->FlushText();
    const std::span<const StoryRun> runs = m_builder.Runs();
    const bool lastCarries = !runs.empty() && runs.back().look.key == pending->key;
    if (!lastCarries) {
        if (!keepOnlyKeyedRun && (runs.empty() || runs.back().length > 0)) {
            m_story->FlushKeyedRun();
        } else {
            m_builder.RemoveAttribute(pending->key);
            m_keys.GiveBack(pending->key);
        }
    }
    m_keys.ClearPending();
}

}  // namespace flt::imp
