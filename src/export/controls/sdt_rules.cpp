/*
 * Holds the rules for what is kept of a stored w:sdt, as constant tables that point to each other,
 * and the functions that interpret them. The tables grow from the leaves up, attribute sets, then
 * child elements, then SDT_ROOT, because each refers only to those above it. A converter starts at
 * SdtRootRules and goes down through the children of each rule it matches; what has no entry there
 * is not kept. A rule is known by its address, so callers pass references into these tables and
 * not copies. The order within a table shapes the output wherever the parent is a sequence.
 */
#include "export/controls/sdt_rules.h"

#include <algorithm>

#include "core/values/mappers.h"
#include "core/values/on_off.h"

namespace flt::exp {
namespace {

using vocab::Attribute;
using vocab::Element;
using V = SdtValueSet;
using A = SDT_ATTRIBUTE_RULE;
using E = SDT_ELEMENT_RULE;
// Named in a rule, these decide both which namespace is accepted on reading and which one is
// written. An element and its attributes each name their own, so the w15 color can share COLOR
// with the w one.
constexpr SdtVocabulary W14 = SdtVocabulary::w14;
constexpr SdtVocabulary W15 = SdtVocabulary::w15;
constexpr bool TYPE = true;
// Children of a free parent keep their stored order and may repeat; in a sequence SdtChildRank
// gives each rule a place of its own, and a repeat is dropped.
constexpr SdtChildOrder FREE = SdtChildOrder::free;

// --- Attribute sets.
constexpr A VAL[] = {{Attribute::val, V::any, true}};
// Lets an alias or tag stored as an empty string stand. With VAL an empty value counts as missing,
// and as val is required the whole element would go.
constexpr A VAL_OR_EMPTY[] = {{Attribute::val, V::anyOrEmpty, true}};
// Here val is not required, so an element stored without it, such as a bare w:b, is kept bare.
constexpr A VAL_ON_OFF[] = {{Attribute::val, V::onOff}};
constexpr A VAL_LOCK[] = {{Attribute::val, V::lock}};
// A lost prefixMappings costs only that attribute, while an empty xpath or storeItemID takes the
// whole binding with it.
constexpr A DATA_BINDING[] = {
    {Attribute::prefixMappings, V::any}, {Attribute::xpath, V::any, true}, {Attribute::storeItemID, V::any, true}};
constexpr A COLOR[] = {{Attribute::val, V::any, true},
                       {Attribute::themeColor, V::any},
                       {Attribute::themeShade, V::any},
                       {Attribute::themeTint, V::any}};
constexpr A LIST_ITEM[] = {{Attribute::displayText, V::any}, {Attribute::value, V::any}};
constexpr A LAST_VALUE[] = {{Attribute::lastValue, V::any}};
constexpr A FULL_DATE[] = {{Attribute::fullDate, V::any}};
constexpr A CALENDAR[] = {{Attribute::val, V::calendar, true}};
constexpr A DATE_MAPPING[] = {{Attribute::val, V::dateMapping, true}};
// The attribute needs a w14 of its own: the namespace it is written in comes from the attribute's
// rule, not from the element's.
constexpr A W14_VAL_BOOLEAN[] = {{Attribute::val, V::boolean, false, W14}};
constexpr A W14_CHECK_STATE[] = {{Attribute::font, V::any, false, W14}, {Attribute::val, V::any, false, W14}};
constexpr A W15_VAL_BOOLEAN[] = {{Attribute::val, V::boolean, false, W15}};
constexpr A W15_VAL[] = {{Attribute::val, V::any, false, W15}};
constexpr A W15_APPEARANCE[] = {{Attribute::val, V::appearance, false, W15}};
// Run properties.
constexpr A BORDER[] = {{Attribute::val, V::lineBorder, true},
                        {Attribute::color, V::any},
                        {Attribute::themeColor, V::any},
                        {Attribute::themeTint, V::any},
                        {Attribute::themeShade, V::any},
                        {Attribute::sz, V::any},
                        {Attribute::space, V::any},
                        {Attribute::shadow, V::onOff},
                        {Attribute::frame, V::onOff}};
constexpr A EAST_ASIAN_LAYOUT[] = {{Attribute::id, V::any},
                                   {Attribute::combine, V::onOff},
                                   {Attribute::combineBrackets, V::brackets},
                                   {Attribute::vert, V::onOff},
                                   {Attribute::vertCompress, V::onOff}};
// An unknown effect fails its set, and as val is required w:effect goes as a whole; w:em,
// w:highlight and w:vertAlign behave the same.
constexpr A EFFECT[] = {{Attribute::val, V::effect, true}};
constexpr A EMPHASIS[] = {{Attribute::val, V::emphasis, true}};
constexpr A FIT_TEXT[] = {{Attribute::id, V::any}, {Attribute::val, V::any, true}};
constexpr A HIGHLIGHT[] = {{Attribute::val, V::highlight, true}};
constexpr A LANGUAGE[] = {{Attribute::val, V::any}, {Attribute::eastAsia, V::any}, {Attribute::bidi, V::any}};
constexpr A FONTS[] = {{Attribute::ascii, V::any},           {Attribute::cs, V::any},
                       {Attribute::eastAsia, V::any},        {Attribute::hAnsi, V::any},
                       {Attribute::asciiTheme, V::theme},    {Attribute::cstheme, V::theme},
                       {Attribute::eastAsiaTheme, V::theme}, {Attribute::hAnsiTheme, V::theme}};
// Without an id or an author the change record is dropped together with the old properties inside
// it; a missing date is accepted.
constexpr A CHANGE[] = {{Attribute::id, V::any, true}, {Attribute::author, V::any, true}, {Attribute::date, V::any}};
constexpr A SHADING[] = {
    {Attribute::val, V::shading, true}, {Attribute::color, V::any},         {Attribute::fill, V::any},
    {Attribute::themeColor, V::any},    {Attribute::themeTint, V::any},     {Attribute::themeShade, V::any},
    {Attribute::themeFill, V::any},     {Attribute::themeFillTint, V::any}, {Attribute::themeFillShade, V::any}};
constexpr A UNDERLINE[] = {{Attribute::val, V::underline},
                           {Attribute::color, V::any},
                           {Attribute::themeColor, V::any},
                           {Attribute::themeShade, V::any},
                           {Attribute::themeTint, V::any}};
constexpr A VERTICAL_ALIGN[] = {{Attribute::val, V::verticalAlign, true}};

// --- Run properties, the same in w:sdtPr and w:sdtEndPr, in the schema's order.
constexpr E RUN_PROPERTIES[] = {
    {Element::rStyle, {}, false, VAL},
    {Element::rFonts, {}, false, FONTS},
    {Element::b, {}, false, VAL_ON_OFF},
    {Element::bCs, {}, false, VAL_ON_OFF},
    {Element::i, {}, false, VAL_ON_OFF},
    {Element::iCs, {}, false, VAL_ON_OFF},
    {Element::caps, {}, false, VAL_ON_OFF},
    {Element::smallCaps, {}, false, VAL_ON_OFF},
    {Element::strike, {}, false, VAL_ON_OFF},
    {Element::dstrike, {}, false, VAL_ON_OFF},
    {Element::outline, {}, false, VAL_ON_OFF},
    {Element::shadow, {}, false, VAL_ON_OFF},
    {Element::emboss, {}, false, VAL_ON_OFF},
    {Element::imprint, {}, false, VAL_ON_OFF},
    {Element::noProof, {}, false, VAL_ON_OFF},
    {Element::snapToGrid, {}, false, VAL_ON_OFF},
    {Element::vanish, {}, false, VAL_ON_OFF},
    {Element::webHidden, {}, false, VAL_ON_OFF},
    {Element::color, {}, false, COLOR},
    {Element::spacing, {}, false, VAL},
    {Element::w, {}, false, VAL},
    {Element::kern, {}, false, VAL},
    {Element::position, {}, false, VAL},
    {Element::sz, {}, false, VAL},
    {Element::szCs, {}, false, VAL},
    {Element::highlight, {}, false, HIGHLIGHT},
    {Element::u, {}, false, UNDERLINE},
    {Element::effect, {}, false, EFFECT},
    {Element::bdr, {}, false, BORDER},
    {Element::shd, {}, false, SHADING},
    {Element::fitText, {}, false, FIT_TEXT},
    {Element::vertAlign, {}, false, VERTICAL_ALIGN},
    {Element::rtl, {}, false, VAL_ON_OFF},
    {Element::cs, {}, false, VAL_ON_OFF},
    {Element::em, {}, false, EMPHASIS},
    {Element::lang, {}, false, LANGUAGE},
    {Element::eastAsianLayout, {}, false, EAST_ASIAN_LAYOUT},
    {Element::specVanish, {}, false, VAL_ON_OFF},
    {Element::oMath, {}, false, VAL_ON_OFF},
};
// A change record holds the properties before the change, without a change record of its own.
constexpr E CHANGED_RUN_PROPERTIES[] = {{Element::rPr, {}, false, {}, RUN_PROPERTIES, {}, FREE}};
// Kept in a table apart from RUN_PROPERTIES, so that an rPr rule can list it as moreChildren and
// it ranks after the run properties wherever it was stored.
constexpr E RUN_CHANGE[] = {{Element::rPrChange, {}, false, CHANGE, CHANGED_RUN_PROPERTIES}};

// --- Children of the kinds of control.
constexpr E PLACEHOLDER[] = {{Element::docPart, {}, false, VAL_OR_EMPTY}};
// One rule serves all items, so all have the same rank. The parents must therefore be FREE: a
// sequence would keep the first item and drop the rest.
constexpr E LIST_ITEMS[] = {{Element::listItem, {}, false, LIST_ITEM}};
// A calendar outside its set costs the w:calendar element alone; the w:date around it and its
// other children stay.
constexpr E DATE[] = {{Element::dateFormat, {}, false, VAL_OR_EMPTY},
                      {Element::lid, {}, false, VAL_OR_EMPTY},
                      {Element::storeMappedDataAs, {}, false, DATE_MAPPING},
                      {Element::calendar, {}, false, CALENDAR}};
constexpr E DOC_PART[] = {{Element::docPartGallery, {}, false, VAL_OR_EMPTY},
                          {Element::docPartCategory, {}, false, VAL_OR_EMPTY},
                          {Element::docPartUnique, {}, false, VAL_ON_OFF}};
constexpr E CHECK_BOX[] = {{Element::checked, W14, false, W14_VAL_BOOLEAN},
                           {Element::checkedState, W14, false, W14_CHECK_STATE},
                           {Element::uncheckedState, W14, false, W14_CHECK_STATE}};
constexpr E REPEATING_SECTION[] = {{Element::sectionTitle, W15, false, W15_VAL},
                                   {Element::doNotAllowInsertDeleteSection, W15, false, W15_VAL_BOOLEAN}};

// In the schema's order, which the properties are written in whatever order a document stored
// them; the extensions of later versions after the elements they follow in those versions.
constexpr E SDT_PR[] = {
    {Element::rPr, {}, false, {}, RUN_PROPERTIES, RUN_CHANGE, FREE},
    {Element::alias, {}, false, VAL_OR_EMPTY},
    {Element::tag, {}, false, VAL_OR_EMPTY},
    {Element::id, {}, false, VAL},
    {Element::lock, {}, false, VAL_LOCK},
    {Element::placeholder, {}, false, {}, PLACEHOLDER},
    // An on/off value: written empty, a stored "false" would turn into true.
    {Element::temporary, {}, false, VAL_ON_OFF},
    {Element::showingPlcHdr, {}, false, VAL_ON_OFF},
    {Element::dataBinding, {}, false, DATA_BINDING},
    {Element::label, {}, false, VAL},
    {Element::tabIndex, {}, false, VAL},
    {Element::dataBinding, W15, false, DATA_BINDING},
    {Element::color, W15, false, COLOR},
    {Element::appearance, W15, false, W15_APPEARANCE},
    {Element::webExtensionLinked, W15, false, W15_VAL_BOOLEAN},
    {Element::webExtensionCreated, W15, false, W15_VAL_BOOLEAN},
    {Element::equation, {}, TYPE},
    {Element::comboBox, {}, TYPE, LAST_VALUE, LIST_ITEMS, {}, FREE},
    {Element::date, {}, TYPE, FULL_DATE, DATE},
    {Element::docPartObj, {}, TYPE, {}, DOC_PART},
    {Element::docPartList, {}, TYPE, {}, DOC_PART},
    {Element::dropDownList, {}, TYPE, LAST_VALUE, LIST_ITEMS, {}, FREE},
    {Element::picture, {}, TYPE},
    {Element::richText, {}, TYPE},
    {Element::text, {}, TYPE},
    {Element::citation, {}, TYPE},
    {Element::group, {}, TYPE},
    {Element::bibliography, {}, TYPE},
    {Element::checkbox, W14, TYPE, {}, CHECK_BOX},
    {Element::entityPicker, W14, TYPE},
    {Element::repeatingSection, W15, TYPE, {}, REPEATING_SECTION},
    {Element::repeatingSectionItem, W15, TYPE},
};
// w:sdtEndPr takes run properties and nothing else. Its rPr is free like the one in SDT_PR, so the
// order of RUN_PROPERTIES does not reach the output; the stored order is written.
constexpr E SDT_END_PR[] = {{Element::rPr, {}, false, {}, RUN_PROPERTIES, RUN_CHANGE, FREE}};
constexpr E SDT_PARTS[] = {{Element::sdtPr, {}, false, {}, SDT_PR}, {Element::sdtEndPr, {}, false, {}, SDT_END_PR}};
constexpr E SDT_ROOT[] = {{Element::sdt, {}, false, {}, SDT_PARTS}};

template <class T>
bool InSet(std::u16string_view text) {
    return vocab::FindValue<T>(text) != T::unknown;
}

bool IsInValueSet(SdtValueSet values, std::u16string_view text) {
    switch (values) {
    case V::lock: return InSet<vocab::Lock>(text);
    case V::calendar: return InSet<vocab::CalendarType>(text);
    case V::dateMapping: return InSet<vocab::SdtDateMappingType>(text);
    case V::appearance: return InSet<vocab::SdtAppearance>(text);
    // A known border name is not enough: it must also pass IsLineBorderStyle, so other borders of
    // the vocabulary are refused here.
    case V::lineBorder: {
        const vocab::Border border = vocab::FindValue<vocab::Border>(text);
        return border != vocab::Border::unknown && IsLineBorderStyle(border);
    }
    case V::brackets: return InSet<vocab::CombineBrackets>(text);
    case V::effect: return InSet<vocab::TextEffect>(text);
    case V::emphasis: return InSet<vocab::Em>(text);
    case V::highlight: return InSet<vocab::HighlightColor>(text);
    case V::theme: return InSet<vocab::Theme>(text);
    case V::shading: return InSet<vocab::Shd>(text);
    case V::underline: return InSet<vocab::Underline>(text);
    case V::verticalAlign: return InSet<vocab::VerticalAlignRun>(text);
    // Reached by any and anyOrEmpty, which take all text; onOff and boolean are settled in
    // CheckSdtValue before. A new set needs a case here or a check there, or it accepts
    // everything.
    default: return true;
    }
}

}  // namespace

std::span<const SDT_ELEMENT_RULE> SdtRootRules() { return SDT_ROOT; }

// Gives a child its sort key among its siblings. In a sequence it is the rule's place, first in
// children and then in moreChildren: with 4 children, the second of moreChildren gets 4 + 1 = 5.
// In a free parent it is 0 or 1: stored i, rPrChange, b get 0, 1, 0, and a stable sort yields i,
// b, rPrChange.
size_t SdtChildRank(const SDT_ELEMENT_RULE& parent, const SDT_ELEMENT_RULE& child) {
    const auto indexIn = [&child](std::span<const SDT_ELEMENT_RULE> rules) {
        // Compared by address, because element names repeat: dataBinding has one rule for w and
        // another for w15.
        return static_cast<size_t>(std::ranges::find_if(rules, [&](const auto& rule) { return &rule == &child; }) -
                                   rules.begin());
    };
    const size_t own = indexIn(parent.children);
    if (own < parent.children.size()) return parent.childOrder == SdtChildOrder::free ? 0 : own;
    const size_t further = indexIn(parent.moreChildren);
    return parent.childOrder == SdtChildOrder::free ? 1 : parent.children.size() + further;
}

vocab::Namespace NamespaceOf(SdtVocabulary vocabulary) {
    switch (vocabulary) {
    case SdtVocabulary::w14: return vocab::Namespace::w14;
    case SdtVocabulary::w15: return vocab::Namespace::w15;
    default: return vocab::Namespace::w;
    }
}

bool AcceptsNamespace(SdtVocabulary vocabulary, vocab::Namespace ns) {
    // A name without a namespace passes for every vocabulary, so a dataBinding without one fits
    // both its rules, and the search takes the w rule, which stands first.
    if (ns == vocab::Namespace::none || ns == NamespaceOf(vocabulary)) return true;
    // The namespace s_w passes for w rules alone and is written as w.
    return vocabulary == SdtVocabulary::w && ns == vocab::Namespace::s_w;
}

// Answers the value to write, or nullopt when it is not to be kept. Empty text passes only for
// anyOrEmpty.
std::optional<std::u16string> CheckSdtValue(SdtValueSet values, std::u16string_view text) {
    if (text.empty() && values != V::anyOrEmpty) return std::nullopt;
    std::u16string value(text);
    switch (values) {
    case V::onOff:
        // Works on the copy, and it is the copy that is written: a spelling that NormalizeOnOff
        // rewrites goes out in its new form.
        if (!NormalizeOnOff(value)) return std::nullopt;
        return value;
    case V::boolean:
        if (!IsXsdBoolean(value)) return std::nullopt;
        return value;
    default: break;
    }
    if (!IsInValueSet(values, text)) return std::nullopt;
    return value;
}

}  // namespace flt::exp
