// Fuzz target: the progress text's numeric value against a plain reference, the C library's strtod
// on the same number with the blanks taken out.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Progress.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The longest leading decimal number of the text with every blank removed, as strtod reads it:
// the rule spelled out the slow, obvious way.
double Reference(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  std::size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && IsDigit(s[i])) number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && IsDigit(s[i])) number += s[i++], digits = true;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    bool exponentDigits = false;
    while (j < s.size() && IsDigit(s[j])) exponent += s[j++], exponentDigits = true;
    if (exponentDigits) number += exponent;
  }
  errno = 0;
  return std::strtod(number.c_str(), nullptr);
}

// Equal, or both too small to be a normal number (strtod may round a tiny value to the
// smallest subnormal where the game takes 0: no level lies between them).
bool Same(double a, double b) {
  if (a == b) return true;
  if (std::isnan(a) || std::isnan(b)) return false;
  return std::fabs(a) < DBL_MIN && std::fabs(b) < DBL_MIN;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = tulie::NumericValue(text);
  const double expected = Reference(text);
  if (!Same(value, expected)) {
    std::fprintf(stderr, "fuzz_progress: %.17g where the reference reads %.17g\n", value, expected);
    std::abort();
  }
  const double maxLevel = tulie::MaxLevelFromProgress(text);
  if (maxLevel != (value == 0 ? 1 : value)) {
    std::fprintf(stderr, "fuzz_progress: MaxLevel %.17g from value %.17g\n", maxLevel, value);
    std::abort();
  }
  return 0;
}
