#include "import/drawing/color/color_reader.h"

#include "core/values/colors.h"
#include "core/values/integers.h"
#include "core/values/percent.h"
#include "import/drawing/color/color_transform.h"
#include "import/drawing/model/drawing_namespace.h"

namespace flt::imp {
namespace {

using ooxml::CSolidColorFillProperties;
using ooxml::RgbChannel;
using vocab::Attribute;
using vocab::Element;

constexpr int32_t FULL = FIXED_PERCENT_MAX;
constexpr int64_t CHANNEL_MAX = 255;

// A percentage of 0..100 %, else nullopt.
std::optional<int32_t> ParseUnitPercentage(std::u16string_view text) {
    const std::optional<int32_t> value = ParsePercentage(text, PercentForm::numberOrPercent);
    if (!value || *value < 0 || *value > FULL) return std::nullopt;
    return value;
}

struct CScRgbAttribute {
    Attribute name;
    int32_t ooxml::CWrittenColor::*raw;
    RgbChannel channel;
};

constexpr CScRgbAttribute SCRGB_ATTRIBUTES[] = {
    {Attribute::r, &ooxml::CWrittenColor::scRgbRed, RgbChannel::red},
    {Attribute::g, &ooxml::CWrittenColor::scRgbGreen, RgbChannel::green},
    {Attribute::b, &ooxml::CWrittenColor::scRgbBlue, RgbChannel::blue},
};

struct CHslAttribute {
    Attribute name;
    int32_t ooxml::CWrittenColor::*raw;
    double HslColor::*part;
    std::optional<int32_t> (*parse)(std::u16string_view text);
    int32_t whole;  // the value that makes the part 1
};

constexpr CHslAttribute HSL_ATTRIBUTES[] = {
    {Attribute::hue, &ooxml::CWrittenColor::hslHue, &HslColor::hue, &ParsePositiveFixedAngle, FIXED_ANGLE_MAX},
    {Attribute::sat, &ooxml::CWrittenColor::hslSaturation, &HslColor::saturation, &ParseUnitPercentage, FULL},
    {Attribute::lum, &ooxml::CWrittenColor::hslLuminance, &HslColor::lightness, &ParseUnitPercentage, FULL},
};

// The row of the current attribute when it is in its element's namespace.
template <class Row, size_t N>
const Row* FindOwn(const Row (&rows)[N], xml::CSaxEngine& xml) {
    const xml::CAttributeCursor& attribute = xml.Attributes();
    if (attribute.AttributeNamespace() != xml.CurrentNamespace()) return nullptr;
    for (const Row& row : rows) {
        if (row.name == attribute.AttributeName()) return &row;
    }
    return nullptr;
}

}  // namespace

void CColorReader::BeginColorChoice(CSolidColorFillProperties& record, xml::CHandler endCallback) {
    m_target = &record;
    m_xml.PushHandler(xml::MakeHandler<&CColorReader::OnColorChoice>(this), endCallback);
}

void CColorReader::OnColorChoice() {
    struct CColorElement {
        Element element;
        void (CColorReader::*read)();
    };
    static constexpr CColorElement COLOR_ELEMENTS[] = {
        {Element::hslClr, &CColorReader::ReadHslColor},       {Element::prstClr, &CColorReader::ReadPresetColor},
        {Element::schemeClr, &CColorReader::ReadSchemeColor}, {Element::scrgbClr, &CColorReader::ReadScRgbColor},
        {Element::srgbClr, &CColorReader::ReadSrgbColor},     {Element::sysClr, &CColorReader::ReadSystemColor},
    };
    const Element element =
        ooxml::IsDrawingMainNamespace(m_xml.CurrentNamespace()) ? m_xml.CurrentElement() : Element::unknown;
    for (const CColorElement& row : COLOR_ELEMENTS) {
        if (row.element != element) continue;
        // Each colour element states a whole colour, also when a second one fills the same record.
        ooxml::ResetColorRecord(*m_target);
        m_target->kind = element;
        (this->*row.read)();
        m_xml.PushHandler(xml::MakeHandler<&CColorReader::OnColorTransform>(this));
        return;
    }
    m_target->kind = Element::unknown;
}

void CColorReader::OnColorTransform() {
    if (!ooxml::IsDrawingMainNamespace(m_xml.CurrentNamespace())) return;
    const ooxml::CColorTransformRule* rule = ooxml::FindColorTransformRule(m_xml.CurrentElement());
    if (rule == nullptr) return;
    const std::u16string_view text = m_xml.FindAttribute(Attribute::val) ? m_xml.AttributeValue() : u"";
    const std::optional<int32_t> value = ooxml::ParseColorTransformValue(*rule, text);
    if (!value) return;
    const ooxml::CColorTransform transform{rule->element, *value};
    ooxml::ApplyColorTransform(*m_target, transform);
    m_target->transforms.push_back(transform);
}

std::optional<std::u16string_view> CColorReader::OwnAttribute(Attribute name) {
    while (m_xml.NextAttribute()) {
        const auto& attribute = m_xml.Attributes();
        if (attribute.AttributeName() == name && attribute.AttributeNamespace() == m_xml.CurrentNamespace()) {
            return attribute.AttributeValue();
        }
    }
    return std::nullopt;
}

void CColorReader::ReadSrgbColor() {
    const std::optional<Colorref> color = m_xml.ReadValColor();
    if (!color) return;
    m_target->written.srgb = *color;
    m_target->SetColor(*color);
}

void CColorReader::ReadScRgbColor() {
    while (m_xml.NextAttribute()) {
        const CScRgbAttribute* row = FindOwn(SCRGB_ATTRIBUTES, m_xml);
        if (row == nullptr) continue;
        const std::optional<int32_t> value = ParseUnitPercentage(m_xml.AttributeValue());
        if (!value) continue;
        m_target->written.*row->raw = *value;
        // Linear channels taken as they stand, without gamma.
        m_target->SetRgb(row->channel, static_cast<uint32_t>(MulDiv64(CHANNEL_MAX, *value, FULL)));
    }
    m_target->SyncHslFromRgb();
}

void CColorReader::ReadHslColor() {
    HslColor hsl;
    while (m_xml.NextAttribute()) {
        const CHslAttribute* row = FindOwn(HSL_ATTRIBUTES, m_xml);
        if (row == nullptr) continue;
        const std::optional<int32_t> value = row->parse(m_xml.AttributeValue());
        if (!value) continue;
        m_target->written.*row->raw = *value;
        hsl.*row->part = static_cast<double>(*value) / static_cast<double>(row->whole);
    }
    m_target->SetHslColor(hsl);
}

void CColorReader::ReadSystemColor() {
    const std::optional<std::u16string_view> name = OwnAttribute(Attribute::val);
    if (!name) return;
    const std::optional<Colorref> color = ParseSystemColor(*name);
    if (!color) return;
    m_target->written.system = *color;
    m_target->SetColor(*color);
}

void CColorReader::ReadSchemeColor() {
    const std::optional<std::u16string_view> name = OwnAttribute(Attribute::val);
    if (!name) return;
    const vocab::SchemeColor scheme = vocab::FindValue<vocab::SchemeColor>(*name);
    if (scheme == vocab::SchemeColor::unknown) return;
    *m_target = m_schemeColors[static_cast<size_t>(scheme)];
    // Kept so that a theme style's placeholder can be replaced where the style is used.
    if (m_target->kind == Element::unknown || scheme == vocab::SchemeColor::phClr) {
        m_target->kind = Element::schemeClr;
        m_target->written.scheme = scheme;
    }
}

void CColorReader::ReadPresetColor() {
    const std::optional<std::u16string_view> name = OwnAttribute(Attribute::val);
    if (!name) return;
    const std::optional<Colorref> color = ParsePresetColor(*name);
    if (!color) return;
    m_target->written.preset = *color;
    m_target->SetColor(*color);
}

}  // namespace flt::imp
