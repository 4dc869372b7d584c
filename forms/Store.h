// The per-user settings store as the forms use it: text entries by section and key, and what this
// run knows about the store. The Qt program keeps an INI file; a browser keeps local storage.
#pragma once

#include <string>

namespace tulie::forms {

class Store {
 public:
  enum class Keep {
    Given,    // the value given replaces what is stored
    Greater,  // progress: whichever of the stored number and the given one is greater
  };
  enum class Saved {
    Yes,      // lasting storage holds it (or already held it, or holds more)
    Waiting,  // another copy of the game is writing: kept, and saved when it is done
    Failed,   // lasting storage cannot take it: kept for this run only
  };

  virtual ~Store() = default;
  // The stored text, or "" when the entry or the store is absent or unreadable. A value not
  // saved yet in this run reads back as saved.
  virtual std::string Get(const std::string& section, const std::string& key) = 0;
  virtual Saved Save(const std::string& section, const std::string& key, const std::string& value,
                     Keep keep = Keep::Given) = 0;
  // The store is there but cannot be read, so it is left as it is.
  virtual bool Unreadable() = 0;
  // True the first time it is asked in a run: one warning a run is enough.
  virtual bool FirstWarning() = 0;
  // Clears what a write killed part way left behind; once, at start.
  virtual void RemoveStaleTemporaries() = 0;
  // Where the store lives, as the player can find it; "" when there is no home to keep it in.
  virtual std::string Location() = 0;
};

}  // namespace tulie::forms
