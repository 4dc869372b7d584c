// Reads tulie's few options and picks the display platform; nothing here touches Qt.
#include "screens/CommandLine.h"

#include <string_view>

#include "assets/Version.h"

namespace tulie {

namespace {
// Counts an environment value as set only when it is present and non-empty, so DISPLAY="" is
// treated like no DISPLAY at all.
bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}
// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string Usage() {
  return "Usage: tulie [--help | --version]\n"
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
         "  --help            show this text and exit\n"
         "  --version         show the version and exit\n";
}

CommandLineAnswer ReadCommandLine(const std::vector<std::string>& args) {
  CommandLineAnswer answer;
  // No arguments leaves the answer as constructed; any argument at all means the game does not
  // start.
  if (args.empty()) return answer;
  answer.startGame = false;
  const std::string& first = args.front();
  // --help, -h and --version are honoured only when alone, so "--help --version" is an error.
  if (args.size() == 1 && (first == "--help" || first == "-h")) {
    answer.out = Usage();
  } else if (args.size() == 1 && first == "--version") {
    answer.out = std::string("Tulie ") + VersionText + "\n";
  } else {
    // The first argument that is not understood is named; the usage says what would be.
    std::string wrong = first;
    // Reaching here with a known first option means a second argument follows, so args[1] exists;
    // it is the one named, e.g. "--version x" names "x".
    if (first == "--help" || first == "-h" || first == "--version") wrong = args[1];
    // Anything starting with '-' is reported as an option: "-x" gives "unknown option '-x'", "foo"
    // gives "unexpected argument 'foo'".
    const bool option = StartsWith(wrong, "-");
    answer.err = "tulie: " + std::string(option ? "unknown option '" : "unexpected argument '") +
                 wrong + "'\n" + Usage();
    answer.exitCode = 2;
  }
  return answer;
}

DisplayChoice ChooseDisplay(const std::function<const char*(const char*)>& env) {
  DisplayChoice choice;
  const char* platform = env("QT_QPA_PLATFORM");
  const bool x11 = Set(env("DISPLAY"));
  // Without QT_QPA_PLATFORM, X11 wins when DISPLAY is set; with only WAYLAND_DISPLAY the platform
  // is left unchosen.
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
