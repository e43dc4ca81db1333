#include "core/values/on_off.h"

#include <array>

namespace flt {
namespace {

enum class OnOffWord { zero, one, false_, off, on, true_ };

// Until the vocabulary carries ST_OnOff: its words in table order.
std::optional<OnOffWord> FindOnOffWord(std::u16string_view text) {
    constexpr std::array<std::u16string_view, 6> WORDS = {u"0", u"1", u"false", u"off", u"on", u"true"};
    for (size_t i = 0; i < WORDS.size(); ++i) {
        if (WORDS[i] == text) return static_cast<OnOffWord>(i);
    }
    return std::nullopt;
}

bool IsOn(OnOffWord word) { return word == OnOffWord::one || word == OnOffWord::on || word == OnOffWord::true_; }

}  // namespace

std::optional<bool> ParseOnOff(std::u16string_view text) {
    const std::optional<OnOffWord> word = FindOnOffWord(text);
    if (!word) return std::nullopt;
    return IsOn(*word);
}

std::optional<bool> ParseXsdBoolean(std::u16string_view text) {
    const std::optional<OnOffWord> word = FindOnOffWord(text);
    if (!word || *word == OnOffWord::on || *word == OnOffWord::off) return std::nullopt;
    return IsOn(*word);
}

bool NormalizeOnOff(std::u16string& text) {
    const std::optional<OnOffWord> word = FindOnOffWord(text);
    if (word == OnOffWord::on) text = u"true";
    if (word == OnOffWord::off) text = u"false";
    return word.has_value();
}

}  // namespace flt
