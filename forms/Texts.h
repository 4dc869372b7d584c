// Texts more than one form writes or a window shows: the play window's caption for a level, the
// offer of a level the game does not ship, and the menu's lines that name the maker.
#pragma once

#include <string>

namespace tulie::forms {

// "Tulie! Level " and the number.
std::string LevelCaption(int level);

// "Level N can be found on the Expansion Pack. Would you like to connect to ... to purchase it
// now?"
std::string ExpansionPromptText(int level);

// The menu's Label1: how to play more levels, naming the maker's site.
std::string MenuInstructionText();

// The menu's Label2, and the page the program opens for it.
std::string MakerAddressText();

}  // namespace tulie::forms
