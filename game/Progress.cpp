// The stored progress text turned into MaxLevel (the numeric value of a text, 0 taken as 1), and
// the settings entry of each level set.
#include "game/Progress.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tulie {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the text with blanks skipped, so "1 2" is the number 12, as a text's numeric value has
// always been taken on this platform's forms.
class BlankSkippingReader {
 public:
  explicit BlankSkippingReader(std::string_view text) : text_(text) { Skip(); }
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void Next() {
    ++pos_;
    Skip();
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A number beyond the range of a double is infinity when large and zero when tiny; its decimal
// magnitude (where the first significant digit stands, plus the exponent) tells which.
double OutOfRangeValue(const std::string& number) {
  const auto e = number.find('e');
  const std::string mantissa = number.substr(0, e);
  long long exponent = 0;
  if (e != std::string::npos) {
    const char* first = number.data() + e + 1;
    if (*first == '+') ++first;
    if (std::from_chars(first, number.data() + number.size(), exponent).ec != std::errc()) {
      return number[e + 1] == '-' ? 0.0 : HUGE_VAL;  // an exponent too long for any integer
    }
  }
  const auto point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const auto firstSignificant = whole.find_first_not_of('0');
  long long magnitude = 0;
  if (firstSignificant != std::string::npos) {
    magnitude = static_cast<long long>(whole.size() - firstSignificant);
  } else if (point != std::string::npos) {
    const auto zeros = mantissa.find_first_not_of('0', point + 1);
    if (zeros == std::string::npos) return 0.0;
    magnitude = -static_cast<long long>(zeros - point - 1);
  }
  // The exponent may be as large as a long long holds; a sum past its range keeps the
  // exponent's sign, which is what decides.
  long long total = 0;
  if (__builtin_add_overflow(magnitude, exponent, &total)) return exponent > 0 ? HUGE_VAL : 0.0;
  return total > 0 ? HUGE_VAL : 0.0;
}

// The value of a plain decimal number (digits, an optional fraction and exponent, no sign),
// correctly rounded, whatever the locale says a decimal point is.
double ParseDecimal(const std::string& number) {
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  const bool outOfRange = error == std::errc::result_out_of_range;
#else
  // A standard library without the floating-point from_chars (the browser build's): strtod
  // reads the same text the same way there, because that C library knows only the "C" locale
  // and its point is always '.'.
  errno = 0;
  value = std::strtod(number.c_str(), nullptr);
  const bool outOfRange = errno == ERANGE;
#endif
  return outOfRange ? OutOfRangeValue(number) : value;
}

}  // namespace

double NumericValue(std::string_view text) {
  BlankSkippingReader in(text);
  std::string number;  // the longest leading number, blanks removed, for from_chars
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Next();
  }
  bool digits = false;
  while (IsDigit(in.Peek())) {
    number += in.Peek();
    digits = true;
    in.Next();
  }
  if (in.Peek() == '.') {
    in.Next();
    std::string fraction;
    while (IsDigit(in.Peek())) {
      fraction += in.Peek();
      in.Next();
    }
    if (!fraction.empty()) {
      number += '.' + fraction;
      digits = true;
    }
  }
  if (!digits) return 0;
  // An exponent counts only when it has digits: "1e" is 1, "1e+" is 1.
  if (in.Peek() == 'e' || in.Peek() == 'E') {
    in.Next();
    std::string exponent = "e";
    if (in.Peek() == '+' || in.Peek() == '-') {
      exponent += in.Peek();
      in.Next();
    }
    bool exponentDigits = false;
    while (IsDigit(in.Peek())) {
      exponent += in.Peek();
      exponentDigits = true;
      in.Next();
    }
    if (exponentDigits) number += exponent;
  }
  double value = ParseDecimal(number);
  return negative ? -value : value;
}

double MaxLevelFromProgress(std::string_view text) {
  const double value = NumericValue(text);
  return value == 0 ? 1 : value;
}

namespace {
constexpr std::string_view kShippedSection = "Level";
constexpr std::string_view kLevelSetsSection = "LevelSets";
}  // namespace

bool IsProgressSection(std::string_view section) {
  return section == kShippedSection || section == kLevelSetsSection;
}

ProgressEntry ProgressEntryFor(const std::string& levelFolder) {
  if (levelFolder.empty()) return {std::string(kShippedSection), "Level"};
  // Only characters the settings file keeps as they are, so the key reads the same on disk.
  std::string readable;
  for (const char c : levelFolder) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c);
    if (plain || !readable.empty()) readable += plain ? c : '_';
  }
  constexpr std::size_t kReadableTail = 48;  // the end of a long path tells folders apart best
  if (readable.size() > kReadableTail) readable.erase(0, readable.size() - kReadableTail);
  // FNV-1a over the exact bytes: "a b" and "a_b" share the readable part, not the key.
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : levelFolder) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return {std::string(kLevelSetsSection), readable + "_" + hex};
}

}  // namespace tulie
