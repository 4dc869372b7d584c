// The solver's and checker's commands of tulie-levels, and the level start they share.
#pragma once

#include <string>
#include <vector>

#include "game/Module1.h"

namespace tulie {

// Starts the level file at `path` on `m` the way the play screen does; false with a reason
// for people when the game could not load it.
bool StartForSearch(const std::string& path, Module1& m, std::string& problem);

int SolveCommand(const std::vector<std::string>& args);  // solve LEVEL-FILE
int CheckCommand(const std::vector<std::string>& args);  // check LEVEL-FILE...

}  // namespace tulie
