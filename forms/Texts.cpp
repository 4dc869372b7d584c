// Texts more than one form writes.
#include "forms/Texts.h"

#include "assets/Version.h"

namespace tulie::forms {

// std::to_string writes the level in plain decimal, so level 12 gives "Tulie! Level 12"; the
// number is never checked against the levels shipped.
std::string LevelCaption(int level) {
  return "Tulie! Level " + std::to_string(level);
}

std::string ExpansionPromptText(int level) {
  return "Level " + std::to_string(level) +
         " can be found on the Expansion Pack. Would you like to connect to " + WebAddress +
         " to purchase it now?";
}

std::string MenuInstructionText() {
  // Wrapping the first literal in std::string lets the following + join it with SiteName; two bare
  // literals cannot be added.
  return std::string(
             "Click the level you wish to play. You may play additional levels with the Tulie "
             "Expansion Pack. Click below to connect to ") +
         SiteName + " for more information.";
}

std::string MakerAddressText() {
  return WebAddress;
}

}  // namespace tulie::forms
