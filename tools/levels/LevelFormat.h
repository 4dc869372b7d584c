// The shipping rules for a level file's bytes: CR LF lines, 8 rows of 11 letters, the nine letters,
// one "G", a "F".
#pragma once

#include <string>
#include <vector>

namespace tulie::levels {

// Every way the bytes break the shipping rules, one short sentence each; empty when none.
// The game itself reads more leniently; these are the rules our own levels keep.
std::vector<std::string> LevelFormatProblems(const std::string& bytes);

}  // namespace tulie::levels
