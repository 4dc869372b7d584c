// A parameterised test's name from its case's own words ("a link that leads to itself" becomes
// ALinkThatLeadsToItself): GoogleTest takes letters and digits only, and a name reads better
// in the test list than an index.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tulie::test {

inline std::string CaseName(const char* words) {
  std::string name;
  bool upper = true;
  for (const char* c = words; *c != '\0'; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (!std::isalnum(ch)) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
    upper = false;
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P over a table whose rows have a `name`.
struct NamedCase {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace tulie::test
