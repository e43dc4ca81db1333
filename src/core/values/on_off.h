// On/off values: ST_OnOff of WordprocessingML and xsd:boolean.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flt {

// "1", "on", "true" and "0", "off", "false"; anything else is not parsed.
std::optional<bool> ParseOnOff(std::u16string_view text);
// "1", "true" and "0", "false" only: xsd:boolean knows neither "on" nor "off".
std::optional<bool> ParseXsdBoolean(std::u16string_view text);
inline bool IsXsdBoolean(std::u16string_view text) { return ParseXsdBoolean(text).has_value(); }
// Rewrites "on" and "off" as xsd:boolean's "true" and "false" in place, for consumers that only
// know xsd:boolean; answers whether the text is an on/off value at all.
bool NormalizeOnOff(std::u16string& text);

}  // namespace flt
