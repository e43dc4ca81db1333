#include "export/objects/stored_shape.h"

#include <array>
#include <charconv>
#include <initializer_list>

#include "core/text/ascii.h"
#include "core/text/bookmark_names.h"
#include "core/values/narrow.h"
#include "core/values/on_off.h"
#include "core/vocab/value_lists.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

namespace {

// Shape-level elements are stored in the Strict word-processing drawing namespace, everything
// below them in Strict DrawingML main.
constexpr Namespace STORED_SHAPE_NS = Namespace::s_wp;
constexpr Namespace STORED_DRAWING_NS = Namespace::s_a;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

enum class Copier : uint8_t {
    shape,
    group,
    canvas,
    cNvPr,
    cNvSpPr,
    cNvGrpSpPr,
    cNvCnPr,
    spLocks,
    cxnSpLocks,
    grpSpLocks,
    connection,
    spPr,
    grpSpPr,
    shapeXfrm,
    groupXfrm,
    offset,
    extent,
    prstGeom,
    custGeom,
    guideList,
    guide,
    ahLst,
    ahPolar,
    ahXY,
    cxnLst,
    cxn,
    point,
    rect,
    pathLst,
    path,
    arcTo,
    onePoint,
    twoPoints,
    threePoints,
    bg,
    whole,
    ln,
    custDash,
    ds,
    miter,
    lineEnd,
    prstDash,
    solidFill,
    srgbClr,
    hslClr,
    scrgbClr,
    alpha,
    bodyPr,
    empty,
};

enum class Keep : uint8_t {
    value,         // copied when it has a value
    valueOrEmpty,  // copied, without value when it has none
    asStored,      // copied as it stands, empty too
    required,      // must have a value; copied
};

struct AttributeRule {
    Attribute name = Attribute::unknown;
    Keep keep = Keep::value;
};

enum class Top : uint8_t { pass, never };

struct ChildRule {
    Element stored = Element::unknown;
    Copier copier = Copier::empty;
    Element output = Element::unknown;
    Namespace outputNs = Namespace::unknown;
    Top top = Top::pass;
};

// How many children of one kind an element must hold.
struct CountRule {
    Element child = Element::unknown;
    uint32_t minimum = 0;
    uint32_t maximum = UINT32_MAX;
};

struct CopierRule {
    std::initializer_list<AttributeRule> attributes;
    std::initializer_list<ChildRule> children;
    CountRule count;
    bool needsChildNodes = false;
};

constexpr Namespace A = Namespace::a;
constexpr Namespace WPS = Namespace::wps;
constexpr Namespace WPG = Namespace::wpg;
constexpr Namespace WPC = Namespace::wpc;

constexpr std::initializer_list<ChildRule> FILL_CHILDREN = {
    {Element::noFill, Copier::empty, Element::noFill, A},
    {Element::solidFill, Copier::solidFill, Element::solidFill, A},
};
constexpr std::initializer_list<ChildRule> POINT = {{Element::pt, Copier::point, Element::pt, A}};
constexpr std::initializer_list<AttributeRule> LOCKS = {
    {Attribute::noAdjustHandles, Keep::valueOrEmpty}, {Attribute::noChangeArrowheads, Keep::valueOrEmpty},
    {Attribute::noChangeAspect, Keep::valueOrEmpty},  {Attribute::noChangeShapeType, Keep::valueOrEmpty},
    {Attribute::noEditPoints, Keep::valueOrEmpty},    {Attribute::noGrp, Keep::valueOrEmpty},
    {Attribute::noMove, Keep::valueOrEmpty},          {Attribute::noResize, Keep::valueOrEmpty},
    {Attribute::noRot, Keep::valueOrEmpty},           {Attribute::noSelect, Keep::valueOrEmpty},
    {Attribute::noTextEdit, Keep::valueOrEmpty},
};
constexpr std::initializer_list<AttributeRule> CONNECTOR_LOCKS = {
    {Attribute::noAdjustHandles, Keep::valueOrEmpty}, {Attribute::noChangeArrowheads, Keep::valueOrEmpty},
    {Attribute::noChangeAspect, Keep::valueOrEmpty},  {Attribute::noChangeShapeType, Keep::valueOrEmpty},
    {Attribute::noEditPoints, Keep::valueOrEmpty},    {Attribute::noGrp, Keep::valueOrEmpty},
    {Attribute::noMove, Keep::valueOrEmpty},          {Attribute::noResize, Keep::valueOrEmpty},
    {Attribute::noRot, Keep::valueOrEmpty},           {Attribute::noSelect, Keep::valueOrEmpty},
};
constexpr std::initializer_list<AttributeRule> FLIPS = {{Attribute::flipH, Keep::valueOrEmpty},
                                                        {Attribute::flipV, Keep::valueOrEmpty}};
constexpr std::initializer_list<AttributeRule> XY = {{Attribute::x, Keep::required}, {Attribute::y, Keep::required}};

// The members of the whitelist, by copier: what each keeps of its stored element.
const std::array<CopierRule, static_cast<size_t>(Copier::empty) + 1> COPIER_RULES = {{
    // shape
    {{{Attribute::normalEastAsianFlow, Keep::valueOrEmpty}},
     {{Element::bodyPr, Copier::bodyPr, Element::bodyPr, WPS},
      {Element::cNvCnPr, Copier::cNvCnPr, Element::cNvCnPr, WPS},
      {Element::cNvPr, Copier::cNvPr, Element::cNvPr, WPS},
      {Element::cNvSpPr, Copier::cNvSpPr, Element::cNvSpPr, WPS},
      {Element::spPr, Copier::spPr, Element::spPr, WPS}},
     {},
     false},
    // group: a group inside a group is a grpSp; the stored form may be either
    {{},
     {{Element::cNvGrpSpPr, Copier::cNvGrpSpPr, Element::cNvGrpSpPr, WPG},
      {Element::cNvPr, Copier::cNvPr, Element::cNvPr, WPG},
      {Element::grpSp, Copier::group, Element::grpSp, WPG, Top::never},
      {Element::wgp, Copier::group, Element::grpSp, WPG, Top::never},
      {Element::grpSpPr, Copier::grpSpPr, Element::grpSpPr, WPG},
      {Element::wsp, Copier::shape, Element::wsp, WPS, Top::never}},
     {},
     true},
    // canvas: a group inside a canvas is a wgp
    {{},
     {{Element::bg, Copier::bg, Element::bg, WPC},
      {Element::grpSp, Copier::group, Element::wgp, WPG, Top::never},
      {Element::wgp, Copier::group, Element::wgp, WPG, Top::never},
      {Element::whole, Copier::whole, Element::whole, WPC},
      {Element::wsp, Copier::shape, Element::wsp, WPS, Top::never}},
     {},
     false},
    // cNvPr: id and name are written anew
    {{{Attribute::descr, Keep::asStored}, {Attribute::title, Keep::asStored}, {Attribute::hidden, Keep::valueOrEmpty}},
     {},
     {},
     false},
    {{}, {{Element::spLocks, Copier::spLocks, Element::spLocks, A}}, {}, false},
    {{}, {{Element::grpSpLocks, Copier::grpSpLocks, Element::grpSpLocks, A}}, {}, false},
    {{},
     {{Element::cxnSpLocks, Copier::cxnSpLocks, Element::cxnSpLocks, A},
      {Element::endCxn, Copier::connection, Element::endCxn, A},
      {Element::stCxn, Copier::connection, Element::stCxn, A}},
     {},
     false},
    {LOCKS, {}, {}, false},
    {CONNECTOR_LOCKS, {}, {}, false},
    {{{Attribute::noChangeAspect, Keep::valueOrEmpty},
      {Attribute::noGrp, Keep::valueOrEmpty},
      {Attribute::noMove, Keep::valueOrEmpty},
      {Attribute::noResize, Keep::valueOrEmpty},
      {Attribute::noRot, Keep::valueOrEmpty},
      {Attribute::noSelect, Keep::valueOrEmpty},
      {Attribute::noUngrp, Keep::valueOrEmpty}},
     {},
     {},
     false},
    // connection: id mapped, idx kept
    {{{Attribute::idx, Keep::required}}, {}, {}, false},
    // spPr
    {{{Attribute::bwMode, Keep::value}},
     {{Element::custGeom, Copier::custGeom, Element::custGeom, A},
      {Element::ln, Copier::ln, Element::ln, A},
      {Element::noFill, Copier::empty, Element::noFill, A},
      {Element::prstGeom, Copier::prstGeom, Element::prstGeom, A},
      {Element::solidFill, Copier::solidFill, Element::solidFill, A},
      {Element::xfrm, Copier::shapeXfrm, Element::xfrm, A}},
     {},
     false},
    // grpSpPr
    {{{Attribute::bwMode, Keep::value}},
     {{Element::noFill, Copier::empty, Element::noFill, A},
      {Element::solidFill, Copier::solidFill, Element::solidFill, A},
      {Element::xfrm, Copier::groupXfrm, Element::xfrm, A}},
     {},
     false},
    // shape xfrm
    {FLIPS,
     {{Element::ext, Copier::extent, Element::ext, A}, {Element::off, Copier::offset, Element::off, A}},
     {},
     false},
    // group xfrm
    {FLIPS,
     {{Element::chExt, Copier::extent, Element::chExt, A},
      {Element::chOff, Copier::offset, Element::chOff, A, Top::never},
      {Element::ext, Copier::extent, Element::ext, A},
      {Element::off, Copier::offset, Element::off, A}},
     {},
     false},
    {XY, {}, {}, false},                                                                  // offset
    {{{Attribute::cx, Keep::required}, {Attribute::cy, Keep::required}}, {}, {}, false},  // extent
    {{{Attribute::prst, Keep::required}}, {{Element::avLst, Copier::guideList, Element::avLst, A}}, {}, false},
    {{},
     {{Element::ahLst, Copier::ahLst, Element::ahLst, A},
      {Element::avLst, Copier::guideList, Element::avLst, A},
      {Element::cxnLst, Copier::cxnLst, Element::cxnLst, A},
      {Element::gdLst, Copier::guideList, Element::gdLst, A},
      {Element::pathLst, Copier::pathLst, Element::pathLst, A},
      {Element::rect, Copier::rect, Element::rect, A}},
     {},
     false},
    {{}, {{Element::gd, Copier::guide, Element::gd, A}}, {}, false},
    {{{Attribute::fmla, Keep::required}, {Attribute::name, Keep::required}}, {}, {}, false},
    {{},
     {{Element::ahPolar, Copier::ahPolar, Element::ahPolar, A}, {Element::ahXY, Copier::ahXY, Element::ahXY, A}},
     {},
     false},
    {{{Attribute::gdRefAng, Keep::value},
      {Attribute::gdRefR, Keep::value},
      {Attribute::maxAng, Keep::value},
      {Attribute::maxR, Keep::value},
      {Attribute::minAng, Keep::value},
      {Attribute::minR, Keep::value}},
     {{Element::pos, Copier::point, Element::pos, A}},
     {Element::pos, 1, 1},
     false},
    {{{Attribute::gdRefX, Keep::value},
      {Attribute::gdRefY, Keep::value},
      {Attribute::maxX, Keep::value},
      {Attribute::maxY, Keep::value},
      {Attribute::minX, Keep::value},
      {Attribute::minY, Keep::value}},
     {{Element::pos, Copier::point, Element::pos, A}},
     {Element::pos, 1, 1},
     false},
    {{}, {{Element::cxn, Copier::cxn, Element::cxn, A}}, {}, false},
    {{{Attribute::ang, Keep::required}}, {{Element::pos, Copier::point, Element::pos, A}}, {Element::pos, 1}, false},
    {XY, {}, {}, false},  // point
    {{{Attribute::l, Keep::required},
      {Attribute::t, Keep::required},
      {Attribute::r, Keep::required},
      {Attribute::b, Keep::required}},
     {},
     {},
     false},
    {{}, {{Element::path, Copier::path, Element::path, A}}, {}, false},
    {{{Attribute::extrusionOk, Keep::valueOrEmpty},
      {Attribute::stroke, Keep::valueOrEmpty},
      {Attribute::fill, Keep::value},
      {Attribute::h, Keep::value},
      {Attribute::w, Keep::value}},
     {{Element::arcTo, Copier::arcTo, Element::arcTo, A},
      {Element::close, Copier::empty, Element::close, A},
      {Element::cubicBezTo, Copier::threePoints, Element::cubicBezTo, A},
      {Element::lnTo, Copier::onePoint, Element::lnTo, A},
      {Element::moveTo, Copier::onePoint, Element::moveTo, A},
      {Element::quadBezTo, Copier::twoPoints, Element::quadBezTo, A}},
     {},
     false},
    {{{Attribute::hR, Keep::required},
      {Attribute::stAng, Keep::required},
      {Attribute::swAng, Keep::required},
      {Attribute::wR, Keep::required}},
     {},
     {},
     false},
    {{}, POINT, {Element::pt, 1, 1}, false},
    {{}, POINT, {Element::pt, 2, 2}, false},
    {{}, POINT, {Element::pt, 3, 3}, false},
    {{}, FILL_CHILDREN, {}, false},                                // bg
    {{}, {{Element::ln, Copier::ln, Element::ln, A}}, {}, false},  // whole
    {{{Attribute::algn, Keep::value},
      {Attribute::cap, Keep::value},
      {Attribute::cmpd, Keep::value},
      {Attribute::w, Keep::value}},
     {{Element::bevel, Copier::empty, Element::bevel, A},
      {Element::custDash, Copier::custDash, Element::custDash, A},
      {Element::headEnd, Copier::lineEnd, Element::headEnd, A},
      {Element::miter, Copier::miter, Element::miter, A},
      {Element::noFill, Copier::empty, Element::noFill, A},
      {Element::prstDash, Copier::prstDash, Element::prstDash, A},
      {Element::round, Copier::empty, Element::round, A},
      {Element::solidFill, Copier::solidFill, Element::solidFill, A},
      {Element::tailEnd, Copier::lineEnd, Element::tailEnd, A}},
     {},
     false},
    {{}, {{Element::ds, Copier::ds, Element::ds, A}}, {}, false},
    {{{Attribute::d, Keep::required}, {Attribute::sp, Keep::required}}, {}, {}, false},
    {{{Attribute::lim, Keep::value}}, {}, {}, false},
    {{{Attribute::len, Keep::value}, {Attribute::type, Keep::value}, {Attribute::w, Keep::value}}, {}, {}, false},
    {{}, {}, {}, false},  // prstDash: its value is checked
    {{},
     {{Element::hslClr, Copier::hslClr, Element::hslClr, A},
      {Element::scrgbClr, Copier::scrgbClr, Element::scrgbClr, A},
      {Element::srgbClr, Copier::srgbClr, Element::srgbClr, A}},
     {},
     false},
    {{{Attribute::val, Keep::required}}, {{Element::alpha, Copier::alpha, Element::alpha, A}}, {}, false},
    {{{Attribute::hue, Keep::required}, {Attribute::lum, Keep::required}, {Attribute::sat, Keep::required}},
     {{Element::alpha, Copier::alpha, Element::alpha, A}},
     {},
     false},
    {{{Attribute::r, Keep::required}, {Attribute::g, Keep::required}, {Attribute::b, Keep::required}},
     {{Element::alpha, Copier::alpha, Element::alpha, A}},
     {},
     false},
    {{{Attribute::val, Keep::required}}, {}, {}, false},
    // bodyPr
    {{{Attribute::anchor, Keep::value},
      {Attribute::bIns, Keep::value},
      {Attribute::horzOverflow, Keep::value},
      {Attribute::lIns, Keep::value},
      {Attribute::numCol, Keep::value},
      {Attribute::rIns, Keep::value},
      {Attribute::rot, Keep::value},
      {Attribute::spcCol, Keep::value},
      {Attribute::tIns, Keep::value},
      {Attribute::vert, Keep::value},
      {Attribute::vertOverflow, Keep::value},
      {Attribute::wrap, Keep::value},
      {Attribute::anchorCtr, Keep::valueOrEmpty},
      {Attribute::compatLnSpc, Keep::valueOrEmpty},
      {Attribute::forceAA, Keep::valueOrEmpty},
      {Attribute::fromWordArt, Keep::valueOrEmpty},
      {Attribute::rtlCol, Keep::valueOrEmpty},
      {Attribute::spcFirstLastPara, Keep::valueOrEmpty},
      {Attribute::upright, Keep::valueOrEmpty}},
     {{Element::noAutofit, Copier::empty, Element::noAutofit, A},
      {Element::normAutofit, Copier::empty, Element::normAutofit, A},
      {Element::spAutoFit, Copier::empty, Element::spAutoFit, A}},
     {},
     false},
    {{}, {}, {}, false},  // empty
}};

const CopierRule& RuleOf(Copier copier) { return COPIER_RULES[static_cast<size_t>(copier)]; }

bool IsShapeLevel(Element element) {
    switch (element) {
    case Element::wsp:
    case Element::wgp:
    case Element::wpc:
    case Element::grpSp:
    case Element::cNvPr:
    case Element::cNvSpPr:
    case Element::cNvCnPr:
    case Element::cNvGrpSpPr:
    case Element::spPr:
    case Element::grpSpPr:
    case Element::bodyPr:
    case Element::bg:
    case Element::whole: return true;
    default: return false;
    }
}

Namespace StoredNamespaceOf(Element element) { return IsShapeLevel(element) ? STORED_SHAPE_NS : STORED_DRAWING_NS; }

std::u16string Decimal(uint32_t value) {
    std::u16string text;
    AppendDecimal(text, value);
    return text;
}

// One copy of a stored shape: the tree, the names and the id map.
class CCopy {
public:
    CCopy(const CStoredTree& tree, CStringPool& names, uint32_t& counter, uint32_t objectId,
          const CStoredShape::ExtensionWriter& extension)
        : m_tree(tree), m_names(names), m_counter(counter), m_objectId(objectId), m_extension(extension) {}

    bool Copy(CXmlNode& out, uint32_t stored, Copier copier, bool top);

private:
    bool CopyAttributes(CXmlNode& out, uint32_t stored, const CopierRule& rule);
    bool CopyChildren(CXmlNode& out, uint32_t stored, const CopierRule& rule, Copier copier, bool top);
    bool CopySpecial(CXmlNode& out, uint32_t stored, Copier copier, bool top);
    bool CountsHold(uint32_t stored, const CountRule& count) const;
    bool RenumberShape(CXmlNode& out, uint32_t stored, bool top);

    const CStoredTree& m_tree;
    CStringPool& m_names;
    uint32_t& m_counter;
    uint32_t m_objectId;
    const CStoredShape::ExtensionWriter& m_extension;
    std::unordered_map<std::u16string, uint32_t> m_ids;
};

bool CCopy::Copy(CXmlNode& out, uint32_t stored, Copier copier, bool top) {
    const CopierRule& rule = RuleOf(copier);
    if (rule.needsChildNodes && !m_tree.At(stored).hasChildNodes) return false;
    if (!CountsHold(stored, rule.count)) return false;
    if (!CopyAttributes(out, stored, rule)) return false;
    if (!CopySpecial(out, stored, copier, top)) return false;
    return CopyChildren(out, stored, rule, copier, top);
}

bool CCopy::CountsHold(uint32_t stored, const CountRule& count) const {
    if (count.child == Element::unknown) return true;
    uint32_t found = 0;
    for (uint32_t child = m_tree.At(stored).firstChild; child != NO_NODE; child = m_tree.At(child).nextSibling) {
        const StoredElement& element = m_tree.At(child);
        if (element.element == count.child && element.ns == StoredNamespaceOf(count.child)) ++found;
    }
    return found >= count.minimum && found <= count.maximum;
}

bool CCopy::CopyAttributes(CXmlNode& out, uint32_t stored, const CopierRule& rule) {
    bool complete = true;
    for (const AttributeRule& attribute : rule.attributes) {
        const std::optional<std::u16string_view> value = m_tree.Find(stored, attribute.name);
        if (!value || (value->empty() && attribute.keep == Keep::required)) {
            if (attribute.keep == Keep::required) complete = false;
            continue;
        }
        if (!value->empty() || attribute.keep == Keep::asStored) {
            out.SetAttribute(attribute.name, *value);
        } else if (attribute.keep == Keep::valueOrEmpty) {
            out.AddEmptyAttribute(attribute.name);
        }
    }
    return complete;
}

bool CCopy::CopySpecial(CXmlNode& out, uint32_t stored, Copier copier, bool top) {
    switch (copier) {
    case Copier::cNvPr: return RenumberShape(out, stored, top);
    case Copier::shapeXfrm:
    case Copier::groupXfrm: {
        const std::optional<std::u16string_view> rotation = m_tree.Find(stored, Attribute::rot);
        if (rotation) out.SetAttribute(Attribute::rot, rotation->empty() ? u"0" : *rotation);
        return true;
    }
    case Copier::offset:
        // The object's own position travels in its anchor.
        if (top) {
            out.SetAttribute(Attribute::x, u"0");
            out.SetAttribute(Attribute::y, u"0");
            return true;
        }
        return m_tree.Find(stored, Attribute::x).has_value() && m_tree.Find(stored, Attribute::y).has_value();
    case Copier::connection: {
        const std::optional<std::u16string_view> id = m_tree.Find(stored, Attribute::id);
        if (!id) return false;
        const auto mapped = m_ids.find(std::u16string(*id));
        out.SetAttribute(Attribute::id, mapped != m_ids.end() ? Decimal(mapped->second) : std::u16string(*id));
        return true;
    }
    case Copier::prstDash: {
        const std::optional<std::u16string_view> value = m_tree.Find(stored, Attribute::val);
        if (value && vocab::FindValue<vocab::PresetLineDash>(*value) != vocab::PresetLineDash::unknown) {
            out.SetAttribute(Attribute::val, *value);
        }
        return true;
    }
    default: return true;
    }
}

// The object's own element carries its drawing id and name; nested shapes get unique names of
// their own, whose place in the pool is their id.
bool CCopy::RenumberShape(CXmlNode& out, uint32_t stored, bool top) {
    const std::optional<std::u16string_view> id = m_tree.Find(stored, Attribute::id);
    const std::optional<std::u16string_view> name = m_tree.Find(stored, Attribute::name);
    if (!id || id->empty() || !name) return false;
    const uint32_t index = top ? m_objectId : MakeUniqueIdBookmarkName(*name, m_names, m_counter);
    m_ids.emplace(std::u16string(*id), index);
    out.SetAttribute(Attribute::id, Decimal(index));
    out.SetAttribute(Attribute::name, m_names.At(index));
    return true;
}

bool CCopy::CopyChildren(CXmlNode& out, uint32_t stored, const CopierRule& rule, Copier copier, bool top) {
    // The host's extension goes into the object's own extension list: in a shape before its
    // text-body properties, in a group or canvas last.
    const bool extend = top && (copier == Copier::shape || copier == Copier::group || copier == Copier::canvas);
    bool extended = false;
    const auto writeExtension = [&] {
        if (!extend || extended) return;
        const Namespace ns = copier == Copier::shape ? WPS : copier == Copier::group ? WPG : WPC;
        CXmlNode* list = out.AddChildNs(Element::extLst, ns);
        m_extension(*list);
        list->Close();
        extended = true;
    };
    for (uint32_t child = m_tree.At(stored).firstChild; child != NO_NODE; child = m_tree.At(child).nextSibling) {
        const StoredElement& element = m_tree.At(child);
        for (const ChildRule& childRule : rule.children) {
            if (element.element != childRule.stored || element.ns != StoredNamespaceOf(childRule.stored)) continue;
            if (childRule.stored == Element::bodyPr) writeExtension();
            CXmlNode* copy = out.AddChildNs(childRule.output, childRule.outputNs);
            const bool ok = Copy(*copy, child, childRule.copier, top && childRule.top == Top::pass);
            copy->Close();
            if (!ok) return false;
            break;
        }
    }
    writeExtension();
    return true;
}

}  // namespace

bool CStoredShape::LoadShapeXml(std::span<const uint8_t> blob) {
    m_root = NO_NODE;
    std::span<const uint8_t> text =
        blob.first(static_cast<size_t>(std::find(blob.begin(), blob.end(), 0) - blob.begin()));
    const std::span<const uint8_t> mark(reinterpret_cast<const uint8_t*>(BYTE_ORDER_MARK.data()),
                                        BYTE_ORDER_MARK.size());
    if (text.size() >= mark.size() && std::equal(mark.begin(), mark.end(), text.begin()))
        text = text.subspan(mark.size());
    if (text.empty() || !m_tree.Load(text)) return false;
    const StoredElement& document = m_tree.At(0);
    if (document.element != Element::document || document.firstChild == NO_NODE) return false;
    const StoredElement& root = m_tree.At(document.firstChild);
    if (root.ns != STORED_SHAPE_NS) return false;
    switch (root.element) {
    case Element::wsp: m_form = StoredForm::shape; break;
    case Element::wgp: m_form = StoredForm::group; break;
    case Element::wpc: m_form = StoredForm::canvas; break;
    default: return false;
    }
    m_root = document.firstChild;
    return true;
}

std::u16string_view CStoredShape::Requires() const {
    switch (m_form) {
    case StoredForm::group: return vocab::RowOf(Namespace::wpg).prefix;
    case StoredForm::canvas: return vocab::RowOf(Namespace::wpc).prefix;
    default: return vocab::RowOf(Namespace::wps).prefix;
    }
}

namespace {

std::optional<int32_t> Coordinate(std::optional<std::u16string_view> text) {
    if (!text) return std::nullopt;
    std::string ascii;
    for (const char16_t unit : *text) {
        if (unit > 0x7F) return std::nullopt;
        ascii += static_cast<char>(unit);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return NarrowClamped<int32_t>(value);
}

uint32_t FirstChild(const CStoredTree& tree, uint32_t parent, Element element) {
    for (uint32_t child = tree.At(parent).firstChild; child != NO_NODE; child = tree.At(child).nextSibling) {
        if (tree.At(child).element == element && tree.At(child).ns == StoredNamespaceOf(element)) return child;
    }
    return NO_NODE;
}

}  // namespace

StoredTransform CStoredShape::ReadShapeTransform() const {
    StoredTransform transform;
    if (m_root == NO_NODE || m_form != StoredForm::shape) return transform;
    const uint32_t properties = FirstChild(m_tree, m_root, Element::spPr);
    const uint32_t xfrm = properties != NO_NODE ? FirstChild(m_tree, properties, Element::xfrm) : NO_NODE;
    if (xfrm == NO_NODE) return transform;
    if (const uint32_t off = FirstChild(m_tree, xfrm, Element::off); off != NO_NODE) {
        transform.x = Coordinate(m_tree.Find(off, Attribute::x)).value_or(0);
        transform.y = Coordinate(m_tree.Find(off, Attribute::y)).value_or(0);
    }
    if (const uint32_t ext = FirstChild(m_tree, xfrm, Element::ext); ext != NO_NODE) {
        const std::optional<int32_t> cx = Coordinate(m_tree.Find(ext, Attribute::cx));
        const std::optional<int32_t> cy = Coordinate(m_tree.Find(ext, Attribute::cy));
        if (cx && *cx >= 0) transform.cx = *cx;
        if (cy && *cy >= 0) transform.cy = *cy;
    }
    return transform;
}

int64_t CStoredShape::ReadCanvasLineWidth() const {
    constexpr int32_t MAX_LINE_WIDTH = 20116800;
    if (m_root == NO_NODE || m_form != StoredForm::canvas) return 0;
    const uint32_t whole = FirstChild(m_tree, m_root, Element::whole);
    const uint32_t line = whole != NO_NODE ? FirstChild(m_tree, whole, Element::ln) : NO_NODE;
    if (line == NO_NODE) return 0;
    const std::optional<int32_t> width = Coordinate(m_tree.Find(line, Attribute::w));
    return width && *width >= 0 && *width <= MAX_LINE_WIDTH ? *width : 0;
}

bool CStoredShape::IsHidden() const {
    if (m_root == NO_NODE || m_form == StoredForm::canvas) return false;
    const uint32_t nonVisual = FirstChild(m_tree, m_root, Element::cNvPr);
    if (nonVisual == NO_NODE) return false;
    const std::optional<std::u16string_view> hidden = m_tree.Find(nonVisual, Attribute::hidden);
    return hidden && ParseXsdBoolean(*hidden).value_or(false);
}

bool CStoredShape::WriteGraphicData(CXmlNode& graphicData, uint32_t objectId, CStringPool& names, uint32_t& nameCounter,
                                    const ExtensionWriter& extension) {
    if (m_root == NO_NODE) return false;
    struct FormRule {
        std::u16string_view uri;
        Element element;
        Namespace ns;
        Copier copier;
    };
    static constexpr std::array<FormRule, 3> FORMS = {{
        {u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape", Element::wsp, WPS, Copier::shape},
        {u"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup", Element::wgp, WPG, Copier::group},
        {u"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas", Element::wpc, WPC, Copier::canvas},
    }};
    const FormRule& form = FORMS[static_cast<size_t>(m_form)];
    graphicData.SetAttribute(Attribute::uri, form.uri);
    CXmlNode* out = graphicData.AddChildNs(form.element, form.ns);
    CCopy copy(m_tree, names, nameCounter, objectId, extension);
    const bool ok = copy.Copy(*out, m_root, form.copier, true);
    out->Close();
    return ok;
}

}  // namespace flt::exp
