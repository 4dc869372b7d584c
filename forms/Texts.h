// Texts more than one form writes: the play window's caption for a level, and the offer of a level
// the game does not ship.
#pragma once

#include <string>

namespace tulie::forms {

// "Tulie! Level " and the number.
std::string LevelCaption(int level);

// "Level N can be found on the Expansion Pack. Would you like to connect to ... to purchase it
// now?"
std::string ExpansionPromptText(int level);

}  // namespace tulie::forms
