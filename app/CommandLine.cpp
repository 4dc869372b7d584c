// Reads tulie's few options and picks the display platform; nothing here touches Qt.
#include "app/CommandLine.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "assets/Version.h"

namespace tulie {

namespace {
// True only for a value that exists and is not empty, so a variable set to an empty string counts
// as unset.
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}
bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string Usage() {
  return "Usage: tulie [--levels DIR | --help | --version]\n"
         "\n"
         "Tulie! is a tile puzzle game: help Tulie cross her garden and pick every flower,\n"
         "pushing boxes, wrenches and mowers, without stepping into a hydrant's jet.\n"
         "\n"
         "Controls:\n"
         "  arrow keys            move Tulie one cell\n"
         "  click a cell          move to a cell next to Tulie\n"
         "  Start Over, Main Menu restart the level, or go back to the menu\n"
         "\n"
         "Progress is kept in $XDG_CONFIG_HOME/Tulie/Tulie.ini (~/.config/Tulie/Tulie.ini).\n"
         "\n"
         "Environment:\n"
         "  TULIE_SOUNDFONT   the General MIDI soundfont (.sf2) for the music\n"
         "  SDL_SOUNDFONTS    soundfonts to try next, separated by ';'\n"
         "\n"
         "Options:\n"
         "  --levels DIR      play the levels lvl1.dat ... lvl80.dat of DIR instead of the\n"
         "                    shipped ones (progress in them is kept apart)\n"
         "  --help            show this text and exit\n"
         "  --version         show the version and exit\n"
         "\n"
         "Levels of your own are drawn, proven and saved with tulie-editor(6), by default in\n"
         "~/.local/share/Tulie/levels; then: tulie --levels ~/.local/share/Tulie/levels\n";
}

std::string WrongArgument(const std::string& program, const std::string& argument) {
  // Anything starting with '-' counts as an option: "-x" gives "tulie: unknown option '-x'; see
  // 'tulie --help'", while "foo" gives "unexpected argument 'foo'".
  const bool option = StartsWith(argument, "-");
  return program + ": " + (option ? "unknown option '" : "unexpected argument '") + argument +
         "'; see '" + program + " --help'\n";
}

namespace {
// --levels DIR: an existing folder, named absolutely with links resolved; otherwise why not.
CommandLineAnswer LevelsAnswer(const std::string& folder) {
  CommandLineAnswer answer;
  std::error_code error;
  // canonical fails when the folder does not exist; otherwise it makes the path absolute, with
  // links and '..' resolved.
  const std::filesystem::path path = std::filesystem::canonical(folder, error);
  // A path that exists but is a file leaves error clear, so its message carries no reason in
  // parentheses.
  if (error || !std::filesystem::is_directory(path, error)) {
    answer.startGame = false;
    answer.exitCode = 2;
    answer.err = "tulie: --levels: '" + folder + "' is not a folder" +
                 (error ? " (" + error.message() + ")" : std::string()) + "\n";
    return answer;
  }
  answer.levelFolder = path.string();
  return answer;
}
}  // namespace

CommandLineAnswer ReadCommandLine(const std::vector<std::string>& args) {
  CommandLineAnswer answer;
  if (args.empty()) return answer;
  // From here every outcome stops the program with code 2 unless --help or --version reset it to
  // 0; LevelsAnswer builds its own answer, which starts the game on success.
  answer.startGame = false;
  answer.exitCode = 2;
  const std::string& first = args.front();
  if (first == "--levels" && args.size() == 2) return LevelsAnswer(args[1]);
  // Nine is the length of "--levels=", so "--levels=lvl" reads the folder "lvl".
  if (StartsWith(first, "--levels=") && args.size() == 1) return LevelsAnswer(first.substr(9));
  if (first == "--levels" && args.size() == 1) {
    answer.err = "tulie: --levels needs a folder; see 'tulie --help'\n";
    return answer;
  }
  const bool alone = args.size() == 1;
  if (alone && (first == "--help" || first == "-h")) {
    answer.out = Usage();
    answer.exitCode = 0;
  } else if (alone && first == "--version") {
    answer.out = std::string("Tulie ") + VersionText + "\n";
    answer.exitCode = 0;
  } else {
    // The first argument that is not understood is named.
    const bool known = first == "--help" || first == "-h" || first == "--version" ||
                       first == "--levels" || StartsWith(first, "--levels=");
    // Which argument is named: an unknown first one itself; for "--levels" the third, since one or
    // two arguments were handled above; for any other known option the second, as only more than
    // one argument reaches here.
    const std::size_t wrong = !known ? 0 : first == "--levels" ? 2 : 1;
    answer.err = WrongArgument("tulie", args[wrong]);
  }
  return answer;
}

bool IsShippedLevelFolder(const std::string& folder, const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A folder that cannot be resolved is never the shipped one.
  const fs::path given = fs::canonical(folder, error);
  if (error) return false;
  if (given == fs::canonical(programFolder, error) && !error) return true;
  // lvl1.dat may be a link; canonical follows it, so the folder holding the real first level also
  // counts as shipped.
  const fs::path firstLevel = fs::canonical(fs::path(programFolder) / "lvl1.dat", error);
  return !error && firstLevel.parent_path() == given;
}

DisplayChoice ChooseDisplay(const std::function<const char*(const char*)>& env) {
  DisplayChoice choice;
  // No platform chosen and DISPLAY set gives "xcb"; no DISPLAY but WAYLAND_DISPLAY set leaves the
  // choice to Qt; neither gives the error; a chosen platform starting with "xcb" without DISPLAY
  // gives the error; any other chosen platform is left alone.
  const char* platform = env("QT_QPA_PLATFORM");
  const bool x11 = Set(env("DISPLAY"));
  if (!Set(platform)) {
    if (x11) {
      choice.platform = "xcb";
    } else if (!Set(env("WAYLAND_DISPLAY"))) {
      choice.error =
          "tulie: no display found (DISPLAY is not set); start the game in a desktop session";
    }
  } else if (StartsWith(platform, "xcb") && !x11) {
    choice.error = "tulie: no display found (DISPLAY is not set), and QT_QPA_PLATFORM asks for xcb";
  }
  return choice;
}

}  // namespace tulie
