// The command line and the choice of display, read before any window system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/CommandLine.h"

namespace tulie {
namespace {

// One row of the table: the arguments given to ReadCommandLine and the answer expected back.
struct CommandCase {
  std::vector<std::string> args;
  bool startGame;
  int exitCode;
  // out and err are prefixes of the expected text. The loop also requires their emptiness to
  // match, so "" means nothing may be printed at all.
  std::string out;               // expected start of standard output
  std::string err;               // expected start of standard error
  // Compared through value_or(""), so the default "" stands for no folder chosen.
  std::string levelFolder = "";  // expected --levels folder, "" for none
};

TEST(CommandLine, EachAnswer) {
  // A folder of levels, reached once directly and once through a link and a trailing separator:
  // both name the same level set.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("tulie-cmdline-" + std::to_string(::getpid()));
  // The process id in the name keeps concurrent runs apart. create_directories also creates
  // scratch itself.
  std::filesystem::create_directories(scratch / "own");
  // The cases expect "--levels=" with this link plus a trailing "/" to answer with own, so the
  // chosen folder comes back with the link and separator resolved.
  std::filesystem::create_directory_symlink(scratch / "own", scratch / "link");
  { std::ofstream(scratch / "lvl1.dat") << "G F\r\n"; }
  const std::string own = (scratch / "own").string();
  const std::string link = (scratch / "link").string() + "/";
  // A regular file, used to check that --levels refuses anything but a folder.
  const std::string file = (scratch / "lvl1.dat").string();

  // Misuse exits with 2 and success with 0. --version and --help are accepted only alone: a word
  // after them, or --help after --levels, is reported as an error.
  const CommandCase cases[] = {
      {{}, true, 0, "", ""},
      {{"--version"}, false, 0, "Tulie 2.1.0\n", ""},
      {{"--help"}, false, 0, "Usage: tulie", ""},
      {{"-h"}, false, 0, "Usage: tulie", ""},
      {{"--frobnicate"},
       false,
       2,
       "",
       "tulie: unknown option '--frobnicate'; see 'tulie --help'\n"},
      {{"-platform"}, false, 2, "", "tulie: unknown option '-platform'; see 'tulie --help'\n"},
      {{"lvl3.dat"}, false, 2, "", "tulie: unexpected argument 'lvl3.dat'; see 'tulie --help'\n"},
      {{"--version", "--bogus"}, false, 2, "", "tulie: unknown option '--bogus'"},
      {{"--help", "extra"}, false, 2, "", "tulie: unexpected argument 'extra'"},
      {{"--levels", own}, true, 0, "", "", own},
      {{"--levels=" + link}, true, 0, "", "", own},
      {{"--levels"}, false, 2, "", "tulie: --levels needs a folder; see 'tulie --help'\n"},
      {{"--levels", file}, false, 2, "", "tulie: --levels: '" + file + "' is not a folder"},
      {{"--levels", own + "/gone"}, false, 2, "", "tulie: --levels: '" + own + "/gone' is not"},
      {{"--levels", own, "extra"}, false, 2, "", "tulie: unexpected argument 'extra'"},
      {{"--levels=" + own, "--help"}, false, 2, "", "tulie: unknown option '--help'"},
  };
  for (const CommandCase& c : cases) {
    std::string name;
    // The joined arguments label each failure; an empty argument list gives an empty label.
    for (const std::string& arg : c.args) name += arg + " ";
    const CommandLineAnswer a = ReadCommandLine(c.args);
    EXPECT_EQ(a.startGame, c.startGame) << name;
    EXPECT_EQ(a.exitCode, c.exitCode) << name;
    // substr(0, n) on a shorter string returns the whole string, so output shorter than the
    // expected prefix fails the comparison.
    EXPECT_EQ(a.out.substr(0, c.out.size()), c.out) << name;
    EXPECT_EQ(a.err.substr(0, c.err.size()), c.err) << name;
    EXPECT_EQ(a.out.empty(), c.out.empty()) << name;
    EXPECT_EQ(a.err.empty(), c.err.empty()) << name;
    // A mistake is one line, not the whole usage.
    if (!a.err.empty()) {
      // find returns the first newline, so equality with size - 1 means exactly one newline, at
      // the end. For example, "x\n" has size 2 and its newline at 1.
      EXPECT_EQ(a.err.find('\n'), a.err.size() - 1) << name;
    }
    EXPECT_EQ(a.levelFolder.value_or(""), c.levelFolder) << name;
  }
  // Only EXPECT checks come before this line, so the scratch folder is removed even when cases
  // fail.
  std::filesystem::remove_all(scratch);
}

// --levels naming the shipped levels (the program folder, or where an installation's level links
// lead) plays them with the shipped progress; any other folder is a set of its own.
TEST(CommandLine, ShippedLevelFolderIsTheProgramFolderOrWhereItsLevelsLead) {
  namespace fs = std::filesystem;
  const fs::path scratch =
      fs::temp_directory_path() / ("tulie-shipped-" + std::to_string(::getpid()));
  for (const char* dir : {"program", "share", "own", "build"})
    fs::create_directories(scratch / dir);
  { std::ofstream(scratch / "share" / "lvl1.dat") << "G F\r\n"; }
  // program/lvl1.dat links into share, so share counts as shipped for program. build holds a plain
  // file and is shipped only for itself.
  fs::create_symlink(scratch / "share" / "lvl1.dat", scratch / "program" / "lvl1.dat");
  { std::ofstream(scratch / "build" / "lvl1.dat") << "G F\r\n"; }
  // folder is the --levels argument and program is the program's own folder. "program/.." and a
  // folder that does not exist are both expected to be not shipped.
  const struct {
    fs::path folder;
    fs::path program;
    bool shipped;
  } cases[] = {
      {scratch / "program", scratch / "program", true},
      {scratch / "program" / "..", scratch / "program", false},
      {scratch / "share", scratch / "program", true},
      {scratch / "own", scratch / "program", false},
      {scratch / "build", scratch / "build", true},
      {scratch / "share", scratch / "build", false},
      {scratch / "gone", scratch / "program", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsShippedLevelFolder(c.folder.string(), c.program.string()), c.shipped)
        << c.folder << " for " << c.program;
  }
  fs::remove_all(scratch);
}

TEST(CommandLine, HelpNamesControlsProgressAndSoundfonts) {
  const std::string usage = Usage();
  for (const char* needle :
       {"arrow keys", "Start Over", "Main Menu", "Tulie/Tulie.ini", "TULIE_SOUNDFONT",
        "SDL_SOUNDFONTS", "--version", "--levels DIR", "tulie-editor"}) {
    // Checks only that each phrase occurs somewhere, not their order.
    EXPECT_NE(usage.find(needle), std::string::npos) << needle;
  }
}

struct DisplayCase {
  const char* name;
  // A variable absent from this map reads as unset (nullptr), which is distinct from an empty
  // value such as DISPLAY="".
  std::map<std::string, std::string> env;
  // nullopt means ChooseDisplay names no platform of its own.
  std::optional<std::string> platform;
  bool error;
};

TEST(ChooseDisplay, PlatformOrOneLine) {
  const DisplayCase cases[] = {
      {"X11 session", {{"DISPLAY", ":0"}}, "xcb", false},
      {"Wayland with XWayland",
       {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       "xcb",
       false},
      {"Wayland without XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt, false},
      {"user's choice kept",
       {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
       std::nullopt,
       false},
      {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, std::nullopt, false},
      {"nothing at all", {}, std::nullopt, true},
      {"empty DISPLAY is none", {{"DISPLAY", ""}}, std::nullopt, true},
      {"xcb asked, no DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, std::nullopt, true},
  };
  for (const DisplayCase& c : cases) {
    // The lookup reads only c.env, returning nullptr for absent names and otherwise a pointer into
    // the map, which lives as long as c.
    const DisplayChoice d = ChooseDisplay([&c](const char* variable) -> const char* {
      auto it = c.env.find(variable);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(d.platform, c.platform) << c.name;
    EXPECT_EQ(d.error.has_value(), c.error) << c.name;
    if (d.error) {
      // rfind with a start position of 0 can match only at position 0, so this is a starts-with
      // check.
      EXPECT_EQ(d.error->rfind("tulie: no display found (DISPLAY is not set)", 0), 0u) << c.name;
      // Unlike the command-line errors, which end in one newline, this message has none.
      EXPECT_EQ(d.error->find('\n'), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace tulie
