// What the player is told when the settings store cannot keep a value.
#pragma once

#include "forms/Shell.h"
#include "forms/Store.h"

namespace tulie::forms {

// Once a run, in a message box: the levels opened in this run will not outlast it, and why.
void WarnProgressNotSaved(Shell& shell, Store& store);

// One line on standard error for the program folder's entry, which nothing in the game reads
// back: only whoever started the program from a terminal needs to hear of it.
void ReportStoreNotWritable(Store& store);

}  // namespace tulie::forms
