// A page for the browser shell's tests: every call the shell makes is recorded, the storage is a
// map, and message boxes answer as the test says.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tulie::web::test {

struct FakePage {
  std::vector<std::string> calls;  // "show 2", "caption 2 Tulie! Level 1", "music /x/start.mid 1"
  std::map<std::string, std::string> storage;
  bool storageRefuses = false;
  int answer = 0;  // what a message box answers (a forms::MessageAnswer number)
  std::vector<std::string> asked;
  std::function<void()> whileAsking;  // what else happens while a box is open

  // The calls recorded since the last Take().
  std::vector<std::string> Take();
  bool Called(const std::string& call) const;
};

// The one page the shell talks to during a test.
FakePage& Page();

}  // namespace tulie::web::test
