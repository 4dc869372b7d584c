// The per-user settings store as the forms use it: text entries by section and key, and what this
// run knows about the store. The Qt program keeps an INI file; a browser keeps local storage.
#pragma once

#include <string>

namespace tulie::forms {

class Store {
 public:
  virtual ~Store() = default;
  // The stored text, or "" when the entry or the store is absent or unreadable.
  virtual std::string Get(const std::string& section, const std::string& key) = 0;
  // False when the value did not reach lasting storage; it is then kept for this run only.
  virtual bool Save(const std::string& section, const std::string& key,
                    const std::string& value) = 0;
  // The store is there but cannot be read, so it is left as it is.
  virtual bool Unreadable() = 0;
  // True the first time it is asked in a run: one warning a run is enough.
  virtual bool FirstWarning() = 0;
  // Where the store lives, as the player can find it.
  virtual std::string Location() = 0;
};

}  // namespace tulie::forms
