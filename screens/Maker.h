// The texts that name the maker and open its page: the instruction line and the address label (the
// expansion prompt is the forms' own).
#pragma once

#include <QString>

namespace tulie {

// Label1: how to play more levels, naming the maker's site.
QString MenuInstructionText();

// Label2 and the expansion prompt show the maker's address.
QString MakerAddressText();

// Opens the maker's page for the game in the desktop's web browser; never waits for it and
// ignores whether a browser could be started.
void OpenMakerPage();

}  // namespace tulie
