// The texts of a save that did not reach the disk.
#include "forms/SaveWarnings.h"

#include <cstdio>
#include <string>

namespace tulie::forms {

void WarnProgressNotSaved(Shell& shell, Store& store) {
  // The game goes on with the level open until it ends; the player should know it will not last.
  if (!store.FirstWarning()) return;
  const std::string path = store.Location();
  std::string why;
  if (path.empty()) {
    why = "There is no home folder to keep it in: neither HOME nor XDG_CONFIG_HOME is set.";
  } else if (store.Unreadable()) {
    why = "The settings file " + path + " cannot be read, so it is left as it is.";
  } else {
    why = "The settings file " + path + " cannot be written.";
  }
  shell.Ask(
      {"Your progress could not be saved, so the levels you have opened will be closed "
       "again the next time you play.\n\n" +
           why,
       MessageIcon::Warning, MessageButtons::Ok});
}

void ReportStoreNotWritable(Store& store) {
  const std::string path = store.Location();
  if (path.empty()) {
    std::fprintf(stderr,
                 "tulie: neither HOME nor XDG_CONFIG_HOME is set, so there is no folder for the "
                 "settings file; progress will not be kept.\n");
    return;
  }
  if (store.Unreadable()) {
    std::fprintf(stderr,
                 "tulie: cannot read the settings file %s; it is left as it is, and progress "
                 "made in this run will not be kept.\n",
                 path.c_str());
  } else {
    std::fprintf(stderr, "tulie: cannot write the settings file %s; progress will not be kept.\n",
                 path.c_str());
  }
}

}  // namespace tulie::forms
