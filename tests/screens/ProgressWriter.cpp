// Not a test by itself: a process that saves ever higher progress through the settings store as
// fast as it can, for the test that kills it at random moments. It says "saving" before its first
// save and then the level each save put on disk, one line each.
#include <cstdio>

#include "app/Settings.h"
#include "game/Progress.h"

int main() {
  tulie::SettingsStore store;
  auto level = static_cast<long long>(
      tulie::MaxLevelFromProgress(store.Get("Level", "Level").toStdString()));
  std::puts("saving");
  std::fflush(stdout);
  for (;;) {
    if (store.Save("Level", "Level", QString::number(++level)) !=
        tulie::SettingsStore::SaveResult::Saved)
      return 1;
    std::printf("%lld\n", level);
    std::fflush(stdout);
  }
}
