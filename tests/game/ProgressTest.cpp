// The stored progress text turned into MaxLevel, and the settings entry of each level set.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>

#include "game/Progress.h"

namespace tulie {
namespace {

TEST(Progress, NumericValueAndMaxLevel) {
  struct Case {
    const char* text;
    double value;
    double maxLevel;
  };
  const Case cases[] = {
      {"12", 12, 12},    {"2.5", 2.5, 2.5},   {"-3", -3, -3},     {"abc", 0, 1},
      {"", 0, 1},        {" 7x", 7, 7},       {"1e1", 10, 10},    {"0", 0, 1},
      {"+4", 4, 4},      {"\t 9", 9, 9},      {"1 2", 12, 12},    {"- 5", -5, -5},
      {".5", 0.5, 0.5},  {"5.", 5, 5},        {".", 0, 1},        {"-", 0, 1},
      {"1e", 1, 1},      {"1e+", 1, 1},       {"2E-1", 0.2, 0.2}, {"1.5e+1x", 15, 15},
      {"80abc", 80, 80}, {"3.4.5", 3.4, 3.4}, {"0x10", 0, 1},     {"1,5", 1, 1},
      {"-0", 0, 1},      {"12\n", 12, 12},    {"1e-999", 0, 1},   {"00012", 12, 12},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(MaxLevelFromProgress(c.text), c.maxLevel) << '"' << c.text << '"';
  }
}

TEST(Progress, NumbersBeyondDoubleRange) {
  EXPECT_EQ(NumericValue("1e999"), HUGE_VAL);
  EXPECT_EQ(NumericValue("-1e999"), -HUGE_VAL);
  EXPECT_EQ(NumericValue(std::string(400, '9') + "e-5"), HUGE_VAL);
  EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1e5"), 0.0);
  EXPECT_EQ(NumericValue("1e99999999999999999999999"), HUGE_VAL);
  // Exponents at the very ends of a long long: the magnitude must not wrap the sum around.
  EXPECT_EQ(NumericValue("1e9223372036854775807"), HUGE_VAL);
  EXPECT_EQ(NumericValue("-12e9223372036854775807"), -HUGE_VAL);
  EXPECT_EQ(NumericValue("0.01e-9223372036854775808"), 0.0);
  EXPECT_EQ(MaxLevelFromProgress("1e9223372036854775807"), HUGE_VAL);
}

// Each level set keeps its own entry: the shipped one is untouched by the others, folders that
// differ in any byte never share a key, and the key holds only what the settings file keeps as is.
TEST(Progress, EachLevelSetHasItsOwnEntry) {
  const ProgressEntry shipped = ProgressEntryFor("");
  EXPECT_EQ(shipped.section, "Level");
  EXPECT_EQ(shipped.key, "Level");

  const std::string folders[] = {
      "/home/ann/.local/share/Tulie/levels",
      "/home/ann/.local/share/Tulie/levels2",
      "/home/ann/my levels",
      "/home/ann/my_levels",
      "/home/ann/my-levels",
      "/tmp/" + std::string(300, 'x') + "/levels",
      "/tmp/" + std::string(300, 'y') + "/levels",
      "/",
      "/home/ann/Lévels=[x]",
  };
  std::set<std::string> keys;
  for (const std::string& folder : folders) {
    const ProgressEntry entry = ProgressEntryFor(folder);
    EXPECT_EQ(entry.section, "LevelSets") << folder;
    EXPECT_TRUE(keys.insert(entry.key).second) << "shared key " << entry.key;
    EXPECT_EQ(ProgressEntryFor(folder).key, entry.key) << "not the same from run to run";
    EXPECT_LE(entry.key.size(), 65u) << folder;
    for (const char c : entry.key)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << entry.key;
  }
  EXPECT_NE(ProgressEntryFor(folders[0]).key.find("Tulie_levels_"), std::string::npos);
  // Every progress entry is known as progress (a late failed save is told as lost progress).
  EXPECT_TRUE(IsProgressSection(shipped.section));
  EXPECT_TRUE(IsProgressSection(ProgressEntryFor(folders[0]).section));
  EXPECT_FALSE(IsProgressSection("Path"));
}

}  // namespace
}  // namespace tulie
