/*
 * Reads the numbering part from SAX events into CNumberingDefinitions, which the list labels later
 * count on. Each handled element with children pushes a pair of handlers, one for its children and
 * one for its end, and sets a current pointer that the child handler uses without a check and the
 * end handler clears. Abstract levels and the levels of overrides share one path, OpenLevel to
 * EndLvl. An element that is passed over pushes no handler, so its content never reaches the code
 * below.
 */
#include "import/numbering/numbering_reader.h"

#include "core/values/integers.h"
#include "core/values/on_off.h"
#include "import/numbering/level_text.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

constexpr size_t TEMPLATE_DIGITS = 8;

// Any suffix other than tab and space gives no follower.
char16_t FollowerOf(vocab::LevelSuffix suffix) {
    switch (suffix) {
    case vocab::LevelSuffix::tab: return LABEL_FOLLOWER_TAB;
    case vocab::LevelSuffix::space: return LABEL_FOLLOWER_SPACE;
    default: return LABEL_FOLLOWER_NOTHING;
    }
}

}  // namespace

CNumberingReader::CNumberingReader(xml::CSaxEngine& xml, CNumberingDefinitions& definitions, CStringPool& names,
                                   CFontList& fonts)
    : m_xml(xml), m_definitions(definitions), m_names(names), m_paragraphReader(xml), m_runReader(xml, fonts) {}

void CNumberingReader::OnNumberingRoot() {
    // Under another root nothing is read. ResolveNumbering runs as the root ends, when both
    // definitions and instances have been read.
    if (m_xml.WordElement() != Element::numbering) return;
    m_xml.PushHandler(MakeHandler<&CNumberingReader::OnNumberingChild>(this),
                      MakeHandler<&CNumberingReader::ResolveNumbering>(this));
}

// Picture bullets and the other children are not read.
void CNumberingReader::OnNumberingChild() {
    switch (m_xml.WordElement()) {
    case Element::abstractNum: OnAbstractNum(); break;
    case Element::num: OnNum(); break;
    default: break;
    }
}

// --- Abstract definitions.

void CNumberingReader::OnAbstractNum() {
    int32_t id = 0;
    // A missing or unreadable id counts as 0.
    if (m_xml.FindAttribute(Attribute::abstractNumId)) id = ParseInt32(m_xml.AttributeValue()).value_or(0);
    m_abstractNum = m_definitions.AddAbstractNum(id);
    if (m_abstractNum == nullptr) return;  // the first definition of an id wins
    m_xml.PushHandler(MakeHandler<&CNumberingReader::OnAbstractNumChild>(this),
                      MakeHandler<&CNumberingReader::ClearCurrentAbstractNum>(this));
}

void CNumberingReader::OnAbstractNumChild() {
    switch (m_xml.WordElement()) {
    case Element::multiLevelType: m_abstractNum->SetMultiLevelType(m_xml.EnumVal<vocab::MultiLevelType>()); break;
    case Element::tmpl:
        if (m_xml.FindAttribute(Attribute::val)) {
            m_abstractNum->templateCode = ParseHexDigits(m_xml.AttributeValue(), TEMPLATE_DIGITS).value_or(0);
        }
        break;
    case Element::lvl: OnAbstractLvl(); break;
    default: break;
    }
}

CNumberingReader::CLvlHeader CNumberingReader::ReadLvlHeader() {
    CLvlHeader header;
    while (m_xml.NextAttribute()) {
        switch (m_xml.WordAttribute()) {
        case Attribute::ilvl: header.level = ParseInt32(m_xml.AttributeValue()).value_or(0); break;
        // The attribute counts as set when its value cannot be read.
        case Attribute::tentative: header.tentative = ParseOnOff(m_xml.AttributeValue()).value_or(true); break;
        default: break;
        }
    }
    return header;
}

// A level outside 0-8, or a second w:lvl of one index, is passed over.
void CNumberingReader::OnAbstractLvl() {
    const CLvlHeader header = ReadLvlHeader();
    if (header.level < 0 || static_cast<size_t>(header.level) >= LIST_LEVELS) return;
    // Set by a repeated level too, but not by one out of range.
    m_abstractNum->hasLevels = true;
    FI_LIST_LEVEL& level = m_abstractNum->levels[static_cast<size_t>(header.level)];
    if (!level.unread) return;
    level.unread = false;
    level.tentative = header.tentative;
    OpenLevel(level);
}

void CNumberingReader::OpenLevel(FI_LIST_LEVEL& level) {
    // OnLvlChild fills whatever level this points to, in a definition or an instance, so the level
    // must not move before EndLvl.
    m_level = &level;
    m_xml.PushHandler(MakeHandler<&CNumberingReader::OnLvlChild>(this), MakeHandler<&CNumberingReader::EndLvl>(this));
}

void CNumberingReader::EndLvl() {
    // The qualifier reaches the free function, which the member of the same name hides. It runs
    // after the children because the level is complete only then, in whatever order they came.
    imp::EndLvl(*m_level, m_names);
    m_level = nullptr;
}

// --- Instances.

void CNumberingReader::OnNum() {
    int32_t numId = 0;
    if (m_xml.FindAttribute(Attribute::numId)) numId = ParseInt32(m_xml.AttributeValue()).value_or(0);
    m_num = m_definitions.AddNum(numId);
    // No handler has been pushed at this point, so the children of a refused instance go unread.
    if (m_num == nullptr) return;
    m_xml.PushHandler(MakeHandler<&CNumberingReader::OnNumChild>(this),
                      MakeHandler<&CNumberingReader::ClearCurrentNum>(this));
}

void CNumberingReader::OnNumChild() {
    switch (m_xml.WordElement()) {
    // The id is stored and not looked up, so the definition need not have been read yet.
    case Element::abstractNumId: m_num->abstractNumId = m_xml.ReadValInt(0).value_or(0); break;
    case Element::lvlOverride: OnLvlOverride(); break;
    default: break;
    }
}

void CNumberingReader::OnLvlOverride() {
    int32_t level = 0;
    if (m_xml.FindAttribute(Attribute::ilvl)) level = ParseInt32(m_xml.AttributeValue()).value_or(0);
    m_override = m_num->FindOrAddLevelOverride(level);
    // Without an entry for this level the content of the override is skipped.
    if (m_override == nullptr) return;
    m_xml.PushHandler(MakeHandler<&CNumberingReader::OnLvlOverrideChild>(this),
                      MakeHandler<&CNumberingReader::ClearCurrentLevelOverride>(this));
}

void CNumberingReader::OnLvlOverrideChild() {
    switch (m_xml.WordElement()) {
    case Element::lvl: OnOverrideLvl(); break;
    case Element::startOverride:
        // The field stays empty unless a value is read. That is how the labels tell an override
        // that restarts the count from one that just replaces the level.
        if (const std::optional<int32_t> start = m_xml.ReadValInt(0)) m_override->startOverride = *start;
        break;
    default: break;
    }
}

// The level of an override takes the override's level, whatever its own w:ilvl says.
void CNumberingReader::OnOverrideLvl() {
    // overrideLevel is a position + 1, with 0 for none, so the first w:lvl wins. The second level
    // added to an instance has index 1 and is stored as 2.
    if (m_override->overrideLevel != 0) return;
    const CLvlHeader header = ReadLvlHeader();
    // m_level will point into this container until EndLvl. No other level is added to it
    // meanwhile, since the children of the open level go to OnLvlChild.
    FI_LIST_LEVEL& level = m_num->levels.emplace_back(m_override->level);
    level.unread = false;
    level.tentative = header.tentative;
    m_override->overrideLevel = m_num->levels.size();
    OpenLevel(level);
}

// --- The content of a level.

bool CNumberingReader::FindWordVal() { return m_xml.FindWordAttribute(Attribute::val); }

void CNumberingReader::OnLvlChild() {
    FI_LIST_LEVEL& level = *m_level;
    switch (m_xml.WordElement()) {
    // An unreadable value keeps the start the level had.
    case Element::start: level.start = m_xml.ReadValInt(level.start).value_or(level.start); break;
    case Element::numFmt:
        // Without w:val the format stays as it was.
        if (FindWordVal()) level.format = m_xml.Attributes().AttributeEnum<vocab::NumberFormat>();
        break;
    case Element::lvlRestart:
        // A negative value keeps the restart level the level had.
        if (const std::optional<int32_t> restart = m_xml.ReadValInt(-1); restart && *restart >= 0) {
            level.restartLevel = *restart;
        }
        break;
    case Element::pStyle:
        if (FindWordVal()) level.paragraphStyle = m_xml.AttributeValue();
        break;
    // The bare element switches the rule on, and so does a value that cannot be read.
    case Element::isLgl: level.legal = !FindWordVal() || ParseOnOff(m_xml.AttributeValue()).value_or(true); break;
    case Element::suff:
        if (FindWordVal()) level.follower = FollowerOf(m_xml.Attributes().AttributeEnum<vocab::LevelSuffix>());
        break;
    case Element::lvlText: ReadLvlText(); break;
    case Element::legacy: ReadLegacy(); break;
    case Element::pPr:
        // The properties are recorded and not applied, because the labels replay them for each
        // paragraph of the level. Clearing first makes a repeated element replace the earlier one
        // instead of adding to it.
        level.paragraphProperties.Clear();
        m_recorder.SetTarget(level.paragraphProperties);
        m_paragraphReader.Open(m_recorder, {});
        break;
    case Element::rPr:
        level.runProperties.Clear();
        // Both readers write through the one m_recorder, so its target has to be set before each
        // Open.
        m_recorder.SetTarget(level.runProperties);
        m_runReader.Open(m_recorder, {});
        break;
    default: break;
    }
}

void CNumberingReader::ReadLvlText() {
    while (m_xml.NextAttribute()) {
        switch (m_xml.WordAttribute()) {
        case Attribute::val: m_level->text = CutLevelText(m_xml.AttributeValue()); break;
        case Attribute::null: m_level->nullText = ParseOnOff(m_xml.AttributeValue()).value_or(true); break;
        default: break;
        }
    }
}

void CNumberingReader::ReadLegacy() {
    // The element alone means legacy. This has to stand before the loop, where the attribute of
    // the same name can still turn it off.
    m_level->legacy = true;
    while (m_xml.NextAttribute()) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        case Attribute::legacy: m_level->legacy = ParseOnOff(value).value_or(true); break;
        case Attribute::legacyIndent: m_level->legacyIndent = ParseInt32(value).value_or(0); break;
        case Attribute::legacySpace: m_level->legacySpace = ParseUInt32(value).value_or(0); break;
        default: break;
        }
    }
}

}  // namespace flt::imp
