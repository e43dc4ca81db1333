/*
 * Reads paragraph property elements into a stream of integer values and applies such a stream to
 * an FI_PARA_FORMAT. The reader parses the current element and sends its sink either a single
 * SetProperty or a BeginGroup, a run of SetGroupValue calls and an EndGroup; the applier takes
 * calls of that form and keeps a stack of open groups to know what a value belongs to. Most groups
 * write to the target at once, but borders and tab stops are gathered aside and reach it when
 * their group ends. For elements with children the reader remembers the sink, which has to stay
 * alive until the element is closed.
 */
#include "import/formatting/paragraph_properties.h"

#include <algorithm>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "core/values/on_off.h"
#include "import/formatting/group_values.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

using ParagraphToggle = CToggle<FI_PARA_FORMAT>;

// Reader and applier both look toggles up in this table, so a new on/off property needs one row
// here and no case in either switch.
constexpr std::array PARAGRAPH_TOGGLES = {
    ParagraphToggle{Element::adjustRightInd, &FI_PARA_FORMAT::adjustRightInd},
    ParagraphToggle{Element::autoSpaceDE, &FI_PARA_FORMAT::autoSpaceDE},
    ParagraphToggle{Element::autoSpaceDN, &FI_PARA_FORMAT::autoSpaceDN},
    ParagraphToggle{Element::bidi, &FI_PARA_FORMAT::bidi},
    ParagraphToggle{Element::contextualSpacing, &FI_PARA_FORMAT::contextualSpacing},
    ParagraphToggle{Element::keepLines, &FI_PARA_FORMAT::keepLines},
    ParagraphToggle{Element::keepNext, &FI_PARA_FORMAT::keepNext},
    ParagraphToggle{Element::kinsoku, &FI_PARA_FORMAT::kinsoku},
    ParagraphToggle{Element::mirrorIndents, &FI_PARA_FORMAT::mirrorIndents},
    ParagraphToggle{Element::overflowPunct, &FI_PARA_FORMAT::overflowPunct},
    ParagraphToggle{Element::pageBreakBefore, &FI_PARA_FORMAT::pageBreakBefore},
    ParagraphToggle{Element::snapToGrid, &FI_PARA_FORMAT::snapToGrid},
    ParagraphToggle{Element::suppressAutoHyphens, &FI_PARA_FORMAT::suppressAutoHyphens},
    ParagraphToggle{Element::suppressLineNumbers, &FI_PARA_FORMAT::suppressLineNumbers},
    ParagraphToggle{Element::suppressOverlap, &FI_PARA_FORMAT::suppressOverlap},
    ParagraphToggle{Element::topLinePunct, &FI_PARA_FORMAT::topLinePunct},
    ParagraphToggle{Element::widowControl, &FI_PARA_FORMAT::widowControl},
    ParagraphToggle{Element::wordWrap, &FI_PARA_FORMAT::wordWrap},
};

// Null means that the property is not a toggle, which sends Read and SetProperty on to their
// switches.
const ParagraphToggle* FindToggle(Element property) { return FindToggle(PARAGRAPH_TOGGLES, property); }

// How the attributes of a group are written.
enum class ValueForm : uint8_t { twips, signedTwips, hangingTwips, integer, onOff, enumeration };

using EnumParser = int32_t (*)(std::u16string_view);

// One row of a group's attribute table. A row of the enumeration form must name a parser, because
// ParseForm calls it without testing for null.
struct CGroupAttribute {
    Attribute name = Attribute::none;
    ValueForm form = ValueForm::twips;
    EnumParser parseEnum = nullptr;  // the list of an enumeration; a name outside it gives -1
};

// The line value is read as signed while the space before and after is not. An attribute without a
// row is skipped by ReadGroupAttributes, so a new one needs a row here and a case in
// SetSpacingValue.
constexpr std::array SPACING_ATTRIBUTES = {
    CGroupAttribute{Attribute::before, ValueForm::twips},
    CGroupAttribute{Attribute::after, ValueForm::twips},
    CGroupAttribute{Attribute::line, ValueForm::signedTwips},
    CGroupAttribute{Attribute::lineRule, ValueForm::enumeration, &EnumWord<vocab::LineSpacingRule>},
    CGroupAttribute{Attribute::beforeAutospacing, ValueForm::onOff},
    CGroupAttribute{Attribute::afterAutospacing, ValueForm::onOff},
    CGroupAttribute{Attribute::beforeLines, ValueForm::integer},
    CGroupAttribute{Attribute::afterLines, ValueForm::integer},
};

// Both spellings of a side are listed, start and left as well as end and right. They are passed on
// under their own names, and SetIndentValue folds each pair into one field.
constexpr std::array INDENT_ATTRIBUTES = {
    CGroupAttribute{Attribute::start, ValueForm::signedTwips},
    CGroupAttribute{Attribute::left, ValueForm::signedTwips},
    CGroupAttribute{Attribute::end, ValueForm::signedTwips},
    CGroupAttribute{Attribute::right, ValueForm::signedTwips},
    CGroupAttribute{Attribute::firstLine, ValueForm::twips},
    CGroupAttribute{Attribute::hanging, ValueForm::hangingTwips},
    CGroupAttribute{Attribute::startChars, ValueForm::integer},
    CGroupAttribute{Attribute::leftChars, ValueForm::integer},
    CGroupAttribute{Attribute::endChars, ValueForm::integer},
    CGroupAttribute{Attribute::rightChars, ValueForm::integer},
    CGroupAttribute{Attribute::firstLineChars, ValueForm::integer},
    CGroupAttribute{Attribute::hangingChars, ValueForm::integer},
};

// Names outside an enumeration's list are still sent, as -1, and SetFrameValue turns them into a
// default. Measures and integers that do not parse are not sent at all.
constexpr std::array FRAME_ATTRIBUTES = {
    CGroupAttribute{Attribute::dropCap, ValueForm::enumeration, &EnumWord<vocab::DropCap>},
    CGroupAttribute{Attribute::lines, ValueForm::integer},
    CGroupAttribute{Attribute::w, ValueForm::twips},
    CGroupAttribute{Attribute::h, ValueForm::twips},
    CGroupAttribute{Attribute::vSpace, ValueForm::twips},
    CGroupAttribute{Attribute::hSpace, ValueForm::twips},
    CGroupAttribute{Attribute::wrap, ValueForm::enumeration, &EnumWord<vocab::Wrap>},
    CGroupAttribute{Attribute::hAnchor, ValueForm::enumeration, &EnumWord<vocab::HAnchor>},
    CGroupAttribute{Attribute::vAnchor, ValueForm::enumeration, &EnumWord<vocab::VAnchor>},
    CGroupAttribute{Attribute::x, ValueForm::signedTwips},
    CGroupAttribute{Attribute::xAlign, ValueForm::enumeration, &EnumWord<vocab::XAlign>},
    CGroupAttribute{Attribute::y, ValueForm::signedTwips},
    CGroupAttribute{Attribute::yAlign, ValueForm::enumeration, &EnumWord<vocab::YAlign>},
    CGroupAttribute{Attribute::hRule, ValueForm::enumeration, &EnumWord<vocab::HeightRule>},
    CGroupAttribute{Attribute::anchorLock, ValueForm::onOff},
};

// The number an attribute's text gives in its form; nothing when it does not parse, so that
// the field keeps its value.
std::optional<int32_t> ParseForm(const CGroupAttribute& attribute, std::u16string_view text) {
    switch (attribute.form) {
    case ValueForm::twips: {
        const std::optional<uint32_t> twips = ParseTwipsMeasure(text);
        // The parsed measure is unsigned and may be larger than int32_t holds. Narrowing with a
        // clamp keeps a huge width from turning into a negative one.
        return twips ? std::optional(NarrowClamped<int32_t>(*twips)) : std::nullopt;
    }
    case ValueForm::hangingTwips:
        // Some writers give the hanging indent a sign it should not have.
        if (!text.empty() && text.front() == u'-') text.remove_prefix(1);
        // With the sign gone the text is read as a plain measure, so "-360" and "360" both give
        // 360. One sign is removed, not several.
        return ParseForm(CGroupAttribute{attribute.name, ValueForm::twips}, text);
    case ValueForm::signedTwips: return ParseSignedTwipsMeasure(text);
    case ValueForm::integer: return ParseInt32(text);
    // Text that is not a known on/off word counts as on, so this form yields a value for whatever
    // text it gets.
    case ValueForm::onOff: return ParseOnOff(text).value_or(true) ? PROPERTY_ON : PROPERTY_OFF;
    // A name outside the list comes back as -1, which is still a value: it is sent to the sink,
    // and the applier decides what it means there.
    case ValueForm::enumeration: return attribute.parseEnum(text);
    }
    return std::nullopt;
}

// Sends one element's attributes as a group, in the order they are written. The group is opened
// and closed even when no attribute is usable, and that matters: the applier resets a shading or
// marks a frame as present on BeginGroup alone.
template <size_t N>
void ReadGroupAttributes(xml::CSaxEngine& xml, IPropertySink& sink, Element group,
                         const std::array<CGroupAttribute, N>& attributes) {
    sink.BeginGroup(group);
    while (xml.NextAttribute()) {
        const auto found = std::ranges::find(attributes, xml.WordAttribute(), &CGroupAttribute::name);
        if (found == attributes.end()) continue;
        if (const std::optional<int32_t> value = ParseForm(*found, xml.AttributeValue())) {
            sink.SetGroupValue(found->name, *value);
        }
    }
    sink.EndGroup();
}

// One of the two indents that exclude each other, in twips or in characters: setting one clears
// the other, and a hanging indent already read from the same w:ind keeps the first line's away.
void SetFirstLine(int32_t& firstLine, int32_t& hanging, bool hangingInGroup, int32_t value) {
    // With hanging 360 read first, a firstLine of 720 from the same group stops here and the
    // hanging indent stays.
    if (hangingInGroup) return;
    firstLine = value;
    hanging = 0;
}

void SetHanging(int32_t& hanging, int32_t& firstLine, bool& hangingInGroup, int32_t value) {
    hanging = value;
    firstLine = 0;
    hangingInGroup = true;
}

}  // namespace

// --- Reading.

bool CParagraphPropertyReader::Read(IPropertySink& sink) {
    const Element property = m_xml.WordElement();
    // Toggles are tested first, so the switch below needs no cases for them.
    if (FindToggle(property) != nullptr) {
        ReadToggle(sink);
        return true;
    }
    switch (property) {
    case Element::spacing: ReadSpacing(sink); break;
    case Element::ind: ReadIndents(sink); break;
    case Element::framePr: ReadGroupAttributes(m_xml, sink, Element::framePr, FRAME_ATTRIBUTES); break;
    case Element::numPr:
        // The child handler gets no sink argument, so the sink has to be stored before the handler
        // is pushed. No group is opened here, since the children arrive as separate properties.
        m_sink = &sink;
        m_xml.PushHandler(xml::MakeHandler<&CParagraphPropertyReader::OnNumPrChild>(this), m_numberingEnd);
        break;
    case Element::jc: ReadKnownValue<vocab::Jc>(sink); break;
    case Element::textAlignment: ReadKnownValue<vocab::TextAlignment>(sink); break;
    case Element::textDirection: ReadKnownValue<vocab::TextDirection>(sink); break;
    case Element::textboxTightWrap: ReadKnownValue<vocab::TextboxTightWrap>(sink); break;
    case Element::outlineLvl:
    case Element::divId: ReadInteger(sink); break;
    case Element::shd: ReadShading(m_xml, sink); break;
    case Element::pBdr: OpenNestedGroup(sink, xml::MakeHandler<&CParagraphPropertyReader::OnBorderSide>(this)); break;
    case Element::tabs: OpenNestedGroup(sink, xml::MakeHandler<&CParagraphPropertyReader::OnTabChild>(this)); break;
    // Returning false tells the caller that the element was not taken; nothing has been sent to
    // the sink by then.
    default: return false;
    }
    return true;
}

void CParagraphPropertyReader::ReadSpacing(IPropertySink& sink) {
    ReadGroupAttributes(m_xml, sink, Element::spacing, SPACING_ATTRIBUTES);
}

void CParagraphPropertyReader::ReadIndents(IPropertySink& sink) {
    ReadGroupAttributes(m_xml, sink, Element::ind, INDENT_ATTRIBUTES);
}

// Only a name of its list is recorded; any other leaves the field as it was.
template <vocab::ValueEnum E>
void CParagraphPropertyReader::ReadKnownValue(IPropertySink& sink) {
    const E value = m_xml.EnumWordVal<E>();
    if (value != E::unknown) sink.SetProperty(m_xml.WordElement(), static_cast<int32_t>(value));
}

// A missing w:val or one that is not a number sends nothing, so the target keeps the value it had.
void CParagraphPropertyReader::ReadInteger(IPropertySink& sink) {
    if (!m_xml.FindAttribute(Attribute::val)) return;
    if (const std::optional<int32_t> value = ParseInt32(m_xml.AttributeValue())) {
        sink.SetProperty(m_xml.WordElement(), *value);
    }
}

// The reader is the sink's for the whole element, so the nested handlers keep `sink`.
void CParagraphPropertyReader::OpenNestedGroup(IPropertySink& sink, xml::CHandler children) {
    // The order matters. The group is opened while the reader still stands on the parent element,
    // whose name it needs, and before the handlers are pushed, so that what the children send
    // falls inside the group.
    m_sink = &sink;
    sink.BeginGroup(m_xml.WordElement());
    m_xml.PushHandler(children, xml::MakeHandler<&CParagraphPropertyReader::CloseGroup>(this));
}

// Children that are not border sides are passed over. A side becomes a group within the open
// w:pBdr group, and the applier relies on that nesting to recognise it.
void CParagraphPropertyReader::OnBorderSide() {
    if (BorderSideOf(m_xml.WordElement())) ReadBorder(m_xml, *m_sink);
}

// w:numPr has no value of its own: its children are two plain properties.
void CParagraphPropertyReader::OnNumPrChild() {
    const Element property = m_xml.WordElement();
    if (property == Element::ilvl || property == Element::numId) ReadInteger(*m_sink);
}

void CParagraphPropertyReader::OnTabChild() {
    if (m_xml.WordElement() == Element::tab) ReadTab();
}

// Position and alignment may come in either order, so the applier waits for EndGroup before it
// stores the stop. A position that does not parse is left out, and the applier's starting value of
// 0 stands.
void CParagraphPropertyReader::ReadTab() {
    m_sink->BeginGroup(Element::tab);
    while (m_xml.NextAttribute()) {
        const Attribute name = m_xml.WordAttribute();
        if (name == Attribute::pos) {
            if (const std::optional<int32_t> position = ParseSignedTwipsMeasure(m_xml.AttributeValue())) {
                m_sink->SetGroupValue(name, *position);
            }
        } else if (name == Attribute::val) {
            // An alignment name outside the list is sent on as -1, which makes the applier drop
            // the whole tab stop.
            m_sink->SetGroupValue(name, EnumWord<vocab::TabJc>(m_xml.AttributeValue()));
        }
    }
    m_sink->EndGroup();
}

// --- Applying.

void CParagraphPropertyApplier::SetProperty(Element property, int32_t value) {
    // Any value other than PROPERTY_OFF switches a toggle on.
    if (const auto* toggle = FindToggle(property)) {
        m_target.*toggle->flag = value != PROPERTY_OFF;
        return;
    }
    switch (property) {
    case Element::jc:
        // An unlisted justification becomes left, unlike the three lists that follow, where such a
        // value leaves the field alone.
        m_target.justification = IsRowOf<vocab::Jc>(value) ? static_cast<vocab::Jc>(value) : vocab::Jc::left;
        break;
    case Element::textAlignment:
        if (IsRowOf<vocab::TextAlignment>(value)) m_target.textAlignment = static_cast<vocab::TextAlignment>(value);
        break;
    case Element::textDirection:
        if (IsRowOf<vocab::TextDirection>(value)) m_target.textDirection = static_cast<vocab::TextDirection>(value);
        break;
    case Element::textboxTightWrap:
        if (IsRowOf<vocab::TextboxTightWrap>(value)) {
            m_target.textboxTightWrap = static_cast<vocab::TextboxTightWrap>(value);
        }
        break;
    case Element::outlineLvl:
        // The upper bound is included, so a paragraph can be set back to having no outline level
        // explicitly. Values outside the range are ignored.
        if (value >= 0 && value <= NO_OUTLINE_LEVEL) m_target.outlineLevel = value;
        break;
    case Element::divId: m_target.divId = value; break;
    case Element::numId: m_target.numbering.numId = value; break;
    case Element::ilvl: m_target.numbering.level = value; break;
    default: break;
    }
}

void CParagraphPropertyApplier::BeginGroup(Element group) {
    if (m_depth == MAX_GROUP_DEPTH) return;
    // The group is pushed before the switch, so m_depth already counts it when the border side
    // test below compares the depth.
    m_groups[m_depth++] = group;
    switch (group) {
    // The flags hold for one w:ind. Without this reset, a hanging indent from an earlier one would
    // block a first-line indent applied later to the same target.
    case Element::ind: m_hangingInGroup = m_hangingCharsInGroup = false; break;
    // A new shading replaces the earlier one whole, so attributes it does not write go back to
    // their defaults. Spacing and indents have no such reset and are merged attribute by
    // attribute.
    case Element::shd: m_target.shading = FI_SHADING{}; break;
    case Element::framePr:
        m_target.frame = FI_FRAME{};
        // Marked when the group opens, so a w:framePr without attributes still makes a frame.
        m_target.frame.present = true;
        break;
    // The sides are gathered in an update of their own, so the target's borders are not touched
    // until w:pBdr ends.
    case Element::pBdr: m_borders = FI_BORDER_UPDATE{}; break;
    // The alignment starts as unknown so that EndGroup does not mistake a tab without w:val for
    // one with a listed alignment.
    case Element::tab: m_tab = FI_TAB_STOP{vocab::TabJc::unknown, 0}; break;
    default:
        // A group is a border side when it is the innermost one allowed and the outermost open
        // group is w:pBdr. Spacing and tabs also come through here; they get no side, which also
        // clears one left from before.
        m_side = m_depth == MAX_GROUP_DEPTH && m_groups[0] == Element::pBdr ? BorderSideOf(group) : std::nullopt;
        // The side must exist before its values arrive, because SetGroupValue dereferences it. It
        // starts from a default border, so nothing carries over from a side of the same name read
        // earlier.
        if (m_side) m_borders.sides[static_cast<size_t>(*m_side)] = FI_BORDER{};
        break;
    }
}

void CParagraphPropertyApplier::SetGroupValue(Attribute name, int32_t value) {
    switch (Group()) {
    case Element::spacing: SetSpacingValue(name, value); break;
    case Element::ind: SetIndentValue(name, value); break;
    case Element::framePr: SetFrameValue(name, value); break;
    case Element::shd: ApplyShadingValue(m_target.shading, name, value); break;
    case Element::tab:
        if (name == Attribute::pos) m_tab.position = value;
        // The cast is unchecked here and may hold -1; EndGroup makes the range test before the tab
        // is used.
        if (name == Attribute::val) m_tab.alignment = static_cast<vocab::TabJc>(value);
        break;
    default:
        // Values for a group that is neither listed above nor a border side are dropped.
        if (m_side) ApplyBorderValue(*m_borders.sides[static_cast<size_t>(*m_side)], name, value);
        break;
    }
}

void CParagraphPropertyApplier::EndGroup() {
    // An end without an open group is ignored, which keeps the depth from going below zero.
    if (m_depth == 0) return;
    switch (Group()) {
    // Closing a single side does not merge anything; the sides go into the target together once
    // w:pBdr itself closes.
    case Element::pBdr: m_borders.MergeInto(m_target.borders); break;
    case Element::tab:
        // A tab whose alignment is not in the list is discarded, position included.
        if (IsRowOf<vocab::TabJc>(static_cast<int32_t>(m_tab.alignment))) m_target.tabs.SetTabStop(m_tab);
        break;
    // Forgetting the side here keeps later values from being written to a border that is already
    // complete.
    default: m_side.reset(); break;
    }
    // The depth drops last, since Group() above has to name the group that is closing.
    --m_depth;
}

// Fields that the element does not name keep what an earlier w:spacing gave them. Twips, line
// counts and the autospacing flags are stored side by side, without one clearing another.
void CParagraphPropertyApplier::SetSpacingValue(Attribute name, int32_t value) {
    switch (name) {
    case Attribute::before: m_target.spaceBefore = value; break;
    case Attribute::after: m_target.spaceAfter = value; break;
    case Attribute::line: m_target.line = value; break;
    case Attribute::lineRule:
        // An unlisted rule, sent as -1, becomes auto_ and so replaces an earlier rule instead of
        // leaving it in place.
        m_target.lineRule = IsRowOf<vocab::LineSpacingRule>(value) ? static_cast<vocab::LineSpacingRule>(value)
                                                                   : vocab::LineSpacingRule::auto_;
        break;
    case Attribute::beforeAutospacing: m_target.beforeAutospacing = value != PROPERTY_OFF; break;
    case Attribute::afterAutospacing: m_target.afterAutospacing = value != PROPERTY_OFF; break;
    case Attribute::beforeLines: m_target.spaceBeforeLines = value; break;
    case Attribute::afterLines: m_target.spaceAfterLines = value; break;
    default: break;
    }
}

// The first-line and hanging indents exclude each other; within one w:ind the hanging one
// wins, whichever comes first.
void CParagraphPropertyApplier::SetIndentValue(Attribute name, int32_t value) {
    switch (name) {
    case Attribute::start:
    // Start and left share one field, as do end and right below, so when both spellings occur the
    // later one wins.
    case Attribute::left: m_target.indentStart = value; break;
    case Attribute::end:
    case Attribute::right: m_target.indentEnd = value; break;
    case Attribute::firstLine: SetFirstLine(m_target.firstLine, m_target.hanging, m_hangingInGroup, value); break;
    case Attribute::hanging: SetHanging(m_target.hanging, m_target.firstLine, m_hangingInGroup, value); break;
    case Attribute::startChars:
    case Attribute::leftChars: m_target.indentStartChars = value; break;
    case Attribute::endChars:
    case Attribute::rightChars: m_target.indentEndChars = value; break;
    case Attribute::firstLineChars:
        // The character indents have their own fields and their own flag. A hanging indent in
        // characters therefore clears or blocks the first line in characters but leaves the one in
        // twips alone.
        SetFirstLine(m_target.firstLineChars, m_target.hangingChars, m_hangingCharsInGroup, value);
        break;
    case Attribute::hangingChars:
        SetHanging(m_target.hangingChars, m_target.firstLineChars, m_hangingCharsInGroup, value);
        break;
    default: break;
    }
}

// Gives the fallback for a number that is no row of the list. The -1 sent for an unreadable
// w:wrap, for example, becomes Wrap::none.
template <vocab::ValueEnum E>
E RowOr(int32_t value, E fallback) {
    return IsRowOf<E>(value) ? static_cast<E>(value) : fallback;
}

// A frame value outside its list takes the value the host reads for an unknown one.
void CParagraphPropertyApplier::SetFrameValue(Attribute name, int32_t value) {
    // BeginGroup has already reset the frame, so fields without an attribute hold the FI_FRAME
    // defaults, not those of an earlier w:framePr.
    FI_FRAME& frame = m_target.frame;
    switch (name) {
    case Attribute::dropCap: frame.dropCap = RowOr(value, vocab::DropCap::none); break;
    case Attribute::lines: frame.lines = value; break;
    case Attribute::w: frame.width = value; break;
    case Attribute::h: frame.height = value; break;
    case Attribute::vSpace: frame.vSpace = value; break;
    case Attribute::hSpace: frame.hSpace = value; break;
    case Attribute::wrap: frame.wrap = RowOr(value, vocab::Wrap::none); break;
    case Attribute::hAnchor: frame.hAnchor = RowOr(value, vocab::HAnchor::text); break;
    case Attribute::vAnchor: frame.vAnchor = RowOr(value, vocab::VAnchor::text); break;
    case Attribute::x: frame.x = value; break;
    // An unlisted alignment is not the same as a missing one: it sets center, while a missing
    // attribute leaves the default in place.
    case Attribute::xAlign: frame.xAlign = RowOr(value, vocab::XAlign::center); break;
    case Attribute::y: frame.y = value; break;
    case Attribute::yAlign: frame.yAlign = RowOr(value, vocab::YAlign::center); break;
    case Attribute::hRule: frame.heightRule = RowOr(value, vocab::HeightRule::auto_); break;
    case Attribute::anchorLock: frame.anchorLock = value != PROPERTY_OFF; break;
    default: break;
    }
}

}  // namespace flt::imp
