#include "core/values/on_off.h"

#include "core/vocab/value_lists.h"

namespace flt {
namespace {

using vocab::OnOff;

bool IsOn(OnOff word) { return word == OnOff::one || word == OnOff::on || word == OnOff::true_; }

}  // namespace

std::optional<bool> ParseOnOff(std::u16string_view text) {
    const OnOff word = vocab::FindValue<OnOff>(text);
    if (word == OnOff::unknown) return std::nullopt;
    return IsOn(word);
}

std::optional<bool> ParseXsdBoolean(std::u16string_view text) {
    const OnOff word = vocab::FindValue<OnOff>(text);
    if (word == OnOff::unknown || word == OnOff::on || word == OnOff::off) return std::nullopt;
    return IsOn(word);
}

bool NormalizeOnOff(std::u16string& text) {
    const OnOff word = vocab::FindValue<OnOff>(text);
    if (word == OnOff::on) text = vocab::NameOf(OnOff::true_);
    if (word == OnOff::off) text = vocab::NameOf(OnOff::false_);
    return word != OnOff::unknown;
}

}  // namespace flt
