// The command line and the choice of display, both settled before any window system is touched.
//
//   CommandLineAnswer a = ReadCommandLine(args);   // --help, --version, --levels DIR, or a mistake
//   if (!a.startGame) { print a.out / a.err; return a.exitCode; }
//   if (a.levelFolder) m.LevelFolder = *a.levelFolder;
//   DisplayChoice d = ChooseDisplay(getenv);         // which Qt platform, or why there is none
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tulie {

struct CommandLineAnswer {
  bool startGame = true;
  int exitCode = 0;  // when the game does not start: 0 answered, 2 unknown option
  std::string out;   // for standard output
  std::string err;   // for standard error
  // --levels DIR: the folder to read the levels from instead of the program's, absolute and with
  // links resolved, so one level set has one name however it was given.
  std::optional<std::string> levelFolder;
};

// args are the arguments after the program's name. With none the game starts.
CommandLineAnswer ReadCommandLine(const std::vector<std::string>& args);

// The usage text --help prints.
std::string Usage();

// The one line for an argument the program does not take: the argument named, and where the
// options are explained. program is the program's name ("tulie", "tulie-editor").
std::string WrongArgument(const std::string& program, const std::string& argument);

// Whether the folder given to --levels holds the shipped levels themselves: the program folder,
// or the folder its levels are linked from in an installation. Those keep the shipped progress.
bool IsShippedLevelFolder(const std::string& folder, const std::string& programFolder);

struct DisplayChoice {
  std::optional<std::string> platform;  // a QT_QPA_PLATFORM to set before Qt starts, if any
  std::optional<std::string> error;     // one line for standard error: there is no display
};

// A Wayland session runs the game through XWayland (xcb), where the screens can centre
// themselves, unless the user chose a platform. With no display at all the answer is an error
// line instead of letting Qt abort. env returns a variable's value, or nullptr when unset.
DisplayChoice ChooseDisplay(const std::function<const char*(const char*)>& env);

}  // namespace tulie
