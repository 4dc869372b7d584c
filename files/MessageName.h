// The name the program's messages on standard error start with, shared by the game, the editor
// and the sound module they load.
#pragma once

#include <string>

namespace tulie::files {

// "tulie-editor" in the editor, "tulie" in the game: the name the process was started by when it
// is one of ours, so a message says which program wrote it. Any other name (a test, a renamed
// copy) gives "tulie".
std::string MessageName();

}  // namespace tulie::files
