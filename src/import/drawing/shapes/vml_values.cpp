/*
 * Turns the text of VML attributes into numbers, host codes and shape fields. A style string is
 * cut into declarations, each name is looked up in the vocabulary, and the value is parsed as that
 * property needs: a length, a keyword or an integer. Results go straight into the shape's frame,
 * placement and state, so a later declaration overwrites an earlier one, and an unknown property
 * leaves the shape as it was. Whether the shape is a group child must be settled before its style
 * is applied, because that decides how bare numbers and position are read.
 */
#include "import/drawing/shapes/vml_values.h"

#include <algorithm>

#include "core/values/css_length.h"
#include "core/values/integers.h"
#include "core/vocab/value_lists.h"
#include "import/drawing/shapes/drawing_frame.h"

namespace flt::imp {

namespace {

using vocab::VmlStyleProperty;
using vocab::VmlStyleValue;

inline constexpr int32_t NO_PERCENT_BASE = 0;
// A negative z-index below the text is lifted by this, so that the host still orders it.
inline constexpr int32_t BEHIND_TEXT_BIAS = 0x1E000000;

constexpr bool IsSeparator(char16_t unit) { return unit == u',' || unit == u' ' || unit == u'\t'; }
constexpr bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The next entry of a list separated by one comma or by blanks; an empty entry between commas
// is an entry of its own.
std::u16string_view NextEntry(std::u16string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // An entry ends at a comma or blank, so a leading comma gives an empty entry. For ",,3" the
    // first two calls return empty entries and the third returns "3".
    size_t end = 0;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::u16string_view entry = text.substr(0, end);
    text.remove_prefix(end);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    // At most one comma goes with the blanks around it: "1pt , 2pt" is two entries, while a second
    // comma stays in the text and makes the next entry empty.
    if (!text.empty() && text.front() == u',') text.remove_prefix(1);
    return entry;
}

// Lengths of a top-level shape need a unit; inside a group they are the group's units.
CssBareUnit LengthUnitOf(const CFIShape& shape) {
    return shape.state.child ? BareNumber::keepNumber : BareNumber::none;
}

// One row of a lookup table: a style keyword and the host code it stands for. Several keywords may
// share a code, as from-left and left do.
template <class E>
struct KEYWORD_CODE {
    VmlStyleValue value;
    E code;
};

using HA = HorizontalAlign;
using VA = VerticalAlign;
using HR = HorizontalReference;
using VR = VerticalReference;
using V = VmlStyleValue;

constexpr KEYWORD_CODE<HA> HORIZONTAL_ALIGN_CODES[] = {
    {V::absolute, HA::byOffset}, {V::left, HA::left},     {V::from_left, HA::left},  {V::center, HA::center},
    {V::right, HA::right},       {V::inside, HA::inside}, {V::outside, HA::outside},
};
constexpr KEYWORD_CODE<VA> VERTICAL_ALIGN_CODES[] = {
    {V::absolute, VA::byOffset}, {V::top, VA::top},       {V::from_top, VA::top},    {V::center, VA::center},
    {V::bottom, VA::bottom},     {V::inside, VA::inside}, {V::outside, VA::outside},
};
constexpr KEYWORD_CODE<HR> HORIZONTAL_REFERENCE_CODES[] = {
    {V::margin, HR::margin}, {V::page, HR::page}, {V::text, HR::column}, {V::char_, HR::character}};
constexpr KEYWORD_CODE<VR> VERTICAL_REFERENCE_CODES[] = {
    {V::margin, VR::margin}, {V::page, VR::page}, {V::text, VR::paragraph}, {V::char_, VR::line}, {V::line, VR::line}};

// A keyword the table does not list leaves the code as it was.
template <class E, size_t N>
void SetCode(E& target, const KEYWORD_CODE<E> (&table)[N], VmlStyleValue value) {
    for (const KEYWORD_CODE<E>& row : table) {
        if (row.value == value) {
            target = row.code;
            return;
        }
    }
}

// Keeps floating and the inline flags exclusive: either branch that changes the state sets one
// flag and clears the others. A keyword other than absolute or static changes nothing, and neither
// does a group child, whose place comes from its group.
void ApplyPosition(CFIShape& shape, VmlStyleValue value) {
    if (value == VmlStyleValue::absolute) {
        if (shape.state.child) return;  // placed in its group already
        shape.state.floating = true;
        shape.state.inlineRoot = shape.state.placedInline = shape.state.inlineCandidate = false;
    } else if (value == VmlStyleValue::static_ && !shape.state.child) {
        shape.state.inlineRoot = true;
        shape.state.floating = shape.state.placedInline = shape.state.inlineCandidate = false;
    }
}

// Text that is no integer leaves order and layer alone. A negative value marks the shape as behind
// the text and is then lifted: -251658240 becomes -251658240 + 503316480 = 251658240. Adding the
// same amount to each keeps such shapes in their relative order.
void ApplyZIndex(CFIShape& shape, std::u16string_view value) {
    const std::optional<int32_t> z = ParseInt32(value);
    if (!z) return;
    shape.placement.zOrder = *z;
    if (*z >= 0) return;
    shape.state.behindText = true;
    // The test keeps the lifted order above zero; a value of -503316480 or less is stored as read.
    if (*z > -BEHIND_TEXT_BIAS) shape.placement.zOrder = *z + BEHIND_TEXT_BIAS;
}

void ApplyStyleProperty(CFIShape& shape, VmlStyleProperty property, std::u16string_view value,
                        const VML_RESOLUTION& dpi) {
    // Looked up once for the whole switch, although only some properties take keywords. The
    // lambdas below parse on demand, so a length is parsed just for the property that uses it.
    const VmlStyleValue keyword = vocab::FindValue<VmlStyleValue>(value);
    const auto lengthX = [&] { return ParseCssLength(value, dpi.x, NO_PERCENT_BASE, LengthUnitOf(shape)); };
    const auto lengthY = [&] { return ParseCssLength(value, dpi.y, NO_PERCENT_BASE, LengthUnitOf(shape)); };
    // Distances go into 16-bit fields of the host's record.
    const auto distanceX = [&] {
        return ClampHostExtent(ParseCssLength(value, dpi.x, NO_PERCENT_BASE, BareNumber::emu));
    };
    const auto distanceY = [&] {
        return ClampHostExtent(ParseCssLength(value, dpi.y, NO_PERCENT_BASE, BareNumber::emu));
    };
    const bool automatic = keyword == VmlStyleValue::auto_;
    switch (property) {
    case VmlStyleProperty::left:
    case VmlStyleProperty::margin_left:
        // Left and margin-left share this field, as top and margin-top share theirs, so the one
        // that comes later in the style decides. A value of auto keeps what is there.
        if (!automatic) shape.frame.left = lengthX();
        break;
    case VmlStyleProperty::top:
    case VmlStyleProperty::margin_top:
        if (!automatic) shape.frame.top = lengthY();
        break;
    case VmlStyleProperty::width:  // a size until the attributes are read, then the right edge
        if (!automatic) shape.frame.right = lengthX();
        break;
    case VmlStyleProperty::height:
        if (!automatic) shape.frame.bottom = lengthY();
        break;
    case VmlStyleProperty::mso_position_horizontal:
        SetCode(shape.placement.horizontalAlign, HORIZONTAL_ALIGN_CODES, keyword);
        break;
    case VmlStyleProperty::mso_position_horizontal_relative:
        SetCode(shape.placement.horizontalReference, HORIZONTAL_REFERENCE_CODES, keyword);
        break;
    case VmlStyleProperty::mso_position_vertical:
        SetCode(shape.placement.verticalAlign, VERTICAL_ALIGN_CODES, keyword);
        break;
    case VmlStyleProperty::mso_position_vertical_relative:
        SetCode(shape.placement.verticalReference, VERTICAL_REFERENCE_CODES, keyword);
        break;
    case VmlStyleProperty::mso_wrap_distance_left: shape.placement.wrapDistances.left = distanceX(); break;
    case VmlStyleProperty::mso_wrap_distance_top: shape.placement.wrapDistances.top = distanceY(); break;
    case VmlStyleProperty::mso_wrap_distance_right: shape.placement.wrapDistances.right = distanceX(); break;
    case VmlStyleProperty::mso_wrap_distance_bottom: shape.placement.wrapDistances.bottom = distanceY(); break;
    case VmlStyleProperty::position: ApplyPosition(shape, keyword); break;
    case VmlStyleProperty::z_index: ApplyZIndex(shape, value); break;
    default: break;  // margin-bottom, margin-right, mso-wrap-style, visibility
    }
}

}  // namespace

std::optional<bool> ParseVmlBoolean(std::u16string_view text) {
    switch (vocab::FindValue<vocab::VmlTrueFalse>(text)) {
    case vocab::VmlTrueFalse::f:
    case vocab::VmlTrueFalse::false_: return false;
    case vocab::VmlTrueFalse::t:
    case vocab::VmlTrueFalse::true_: return true;
    default: return std::nullopt;
    }
}

// Each call to NextEntry consumes its part of the text, so x must be taken before y. Text after
// the second entry is ignored: "1,2,3" gives 1 and 2.
std::optional<std::array<int32_t, 2>> ParseVmlPointPair(std::u16string_view text) {
    std::u16string_view rest = Trim(text);
    const std::optional<int32_t> x = ParseInt32(NextEntry(rest));
    const std::optional<int32_t> y = ParseInt32(NextEntry(rest));
    if (!x || !y) return std::nullopt;
    return std::array<int32_t, 2>{*x, *y};
}

// Starts from the default insets and overwrites the sides that have an entry. For ",,5pt" left and
// top are empty and keep their defaults, right becomes 5pt, and the loop ends with bottom
// untouched.
SHAPE_RECT ParseVmlInset(std::u16string_view text, const VML_RESOLUTION& dpi) {
    SHAPE_RECT inset{DEFAULT_TEXT_INSET_SIDE, DEFAULT_TEXT_INSET_END, DEFAULT_TEXT_INSET_SIDE, DEFAULT_TEXT_INSET_END};
    int32_t* const sides[] = {&inset.left, &inset.top, &inset.right, &inset.bottom};
    std::u16string_view rest = Trim(text);
    for (size_t side = 0; side < std::size(sides) && !rest.empty(); ++side) {
        const std::u16string_view entry = NextEntry(rest);
        if (entry.empty()) continue;
        // Even positions are left and right and take the horizontal resolution; odd ones are top
        // and bottom and take the vertical.
        const int32_t resolution = side % 2 == 0 ? dpi.x : dpi.y;
        *sides[side] = std::max(0, ParseCssLength(entry, resolution, NO_PERCENT_BASE, BareNumber::none));
    }
    return inset;
}

void ApplyVmlStyle(CFIShape& shape, std::u16string_view style, const VML_RESOLUTION& dpi) {
    while (!style.empty()) {
        const size_t end = std::min(style.find(u';'), style.size());
        const std::u16string_view declaration = style.substr(0, end);
        // The last declaration may lack its semicolon; end is then the length of the style, and
        // the clamp keeps the removal within the text.
        style.remove_prefix(std::min(end + 1, style.size()));
        const size_t colon = declaration.find(u':');
        // Also skips the empty piece between two semicolons. Only the first colon divides name
        // from value, so further colons stay in the value.
        if (colon == std::u16string_view::npos) continue;
        const auto property = vocab::FindValue<VmlStyleProperty>(Trim(declaration.substr(0, colon)));
        if (property == VmlStyleProperty::unknown) continue;
        ApplyStyleProperty(shape, property, Trim(declaration.substr(colon + 1)), dpi);
    }
}

std::optional<HostWrap> VmlWrapCode(std::u16string_view type) {
    switch (vocab::FindValue<vocab::VmlWrapType>(type)) {
    case vocab::VmlWrapType::none: return HostWrap::none;
    case vocab::VmlWrapType::square: return HostWrap::square;
    case vocab::VmlWrapType::through: return HostWrap::through;
    case vocab::VmlWrapType::tight: return HostWrap::tight;
    case vocab::VmlWrapType::topAndBottom: return HostWrap::topAndBottom;
    default: return std::nullopt;
    }
}

std::optional<int32_t> VmlFillTypeCode(std::u16string_view type) {
    // The host's codes, in the order of the sorted value list.
    constexpr int32_t CODES[] = {9, 3, 7, 5, 6, 4, 1, 0, 2};
    // The assertion catches a changed number of fill types but not a changed order; the codes must
    // be kept in step with the value list by hand.
    static_assert(std::size(CODES) == vocab::ValueList<vocab::VmlFillType>::COUNT);
    const auto row = vocab::FindValue<vocab::VmlFillType>(type);
    // Must come before the lookup below, which uses the enumerator itself as the index.
    if (row == vocab::VmlFillType::unknown) return std::nullopt;
    return CODES[static_cast<size_t>(row)];
}

}  // namespace flt::imp
