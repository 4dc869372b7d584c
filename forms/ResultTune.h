// The tune a result screen plays once as it opens.
#pragma once

#include "forms/Shell.h"

namespace tulie {
struct Module1;
}

namespace tulie::forms {

// Centres the window, stops what plays, then plays the named file from the program folder once.
void PlayResultTune(Module1& m, Shell& shell, Window window, const char* fileName);

}  // namespace tulie::forms
