// The stored progress text turned into MaxLevel, and the entry of the settings store that holds it.
#pragma once

#include <string>
#include <string_view>

namespace tulie {

// The numeric value of the text: blanks skipped, the longest leading decimal number with
// optional sign, fraction and exponent; no number gives 0. (The menu then takes 0 as 1.)
double NumericValue(std::string_view text);

// MaxLevel from the stored text: its numeric value, with 0 taken as 1.
double MaxLevelFromProgress(std::string_view text);

// Where a level set's progress lives in the settings store.
struct ProgressEntry {
  std::string section;
  std::string key;
};

// levelFolder empty: the shipped levels, section "Level", key "Level". Any other folder keeps its
// own key in section "LevelSets", made from its path (letters and digits kept, the rest "_") and
// a hash of the whole path, so two folders never share one and winning in one never raises or
// lowers the progress of another.
ProgressEntry ProgressEntryFor(const std::string& levelFolder);

// Whether entries of the section hold progress, of the shipped levels or of another level set.
bool IsProgressSection(std::string_view section);

}  // namespace tulie
