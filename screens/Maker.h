// The texts that name the maker and open its page: the instruction line, the address label and the
// expansion prompt.
#pragma once

#include <QString>

namespace tulie {

// Label1: how to play more levels, naming the maker's site.
QString MenuInstructionText();

// Label2 and the expansion prompt show the maker's address.
QString MakerAddressText();

// "Level N can be found on the Expansion Pack. Would you like to connect to ... to purchase it
// now?"
QString ExpansionPromptText(int level);

// Opens the maker's page for the game in the desktop's web browser; never waits for it and
// ignores whether a browser could be started.
void OpenMakerPage();

}  // namespace tulie
