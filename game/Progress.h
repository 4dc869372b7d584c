// The stored progress text turned into MaxLevel.
#pragma once

#include <string_view>

namespace tulie {

// The numeric value of the text: blanks skipped, the longest leading decimal number with
// optional sign, fraction and exponent; no number gives 0. (The menu then takes 0 as 1.)
double NumericValue(std::string_view text);

// MaxLevel from the stored text: its numeric value, with 0 taken as 1.
double MaxLevelFromProgress(std::string_view text);

}  // namespace tulie
