// The play screen in words, for a screen reader: where Tulie stands, what is next to her, and how
// many flowers are left.
#pragma once

#include <string>

namespace tulie {
struct Module1;
}

namespace tulie::forms {

// "Tulie at column 3, row 4. Up: box. Right: flower. Down: grass. Left: stone. 3 flowers left."
// Outside the garden a neighbour is "edge"; a cell with no letter or an unknown one is "wall". With
// no heroine on the board (a level not loaded), "No level is loaded."
std::string BoardWords(const Module1& m);

}  // namespace tulie::forms
