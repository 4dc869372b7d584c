// The forms with a recording shell and program: what they ask of the windows and of the program,
// with no toolkit linked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "forms/BoardWords.h"
#include "forms/CreditsForm.h"
#include "forms/PlayForm.h"
#include "forms/SplashForm.h"
#include "forms/StartForm.h"
#include "forms/WinForm.h"
#include "game/Module1.h"
#include "tests/game/Boards.h"

namespace tulie::forms {
namespace {

const char* NameOf(Window w) {
  static const char* const kNames[] = {"Start", "Menu", "Play", "Splash", "Win", "Credits"};
  return kNames[static_cast<int>(w)];
}

// Writes every call down as one line, e.g. "Show Menu" or "Pointer Play 25 101".
class RecordingShell : public Shell, public ProgramRequests, public Store {
 public:
  std::vector<std::string> log;
  bool saves = true;  // whether the store keeps what is saved
  bool unreadable = false;
  int warnings = 0;  // how many times FirstWarning was asked

  void Show(Window w) override { Note("Show", w); }
  void Hide(Window w) override { Note("Hide", w); }
  void Centre(Window w) override { Note("Centre", w); }
  void SetCaption(Window w, const std::string& text) override { Note("Caption", w, text); }
  void SetPicture(Window w, int c, int id) override { Note("Picture", w, Pair(c, id)); }
  void SetPointer(Window w, int c, int id) override { Note("Pointer", w, Pair(c, id)); }
  void SetVisible(Window w, int c, bool on) override { Note("Visible", w, Pair(c, on)); }
  void SetEnabled(Window w, int c, bool on) override { Note("Enabled", w, Pair(c, on)); }
  std::map<Window, std::string> said;  // the last description of each window
  void Describe(Window w, const std::string& words) override { said[w] = words; }
  void SetText(Window w, int c, const std::string& text) override {
    Note("Text", w, std::to_string(c) + " " + text);
  }
  void StartTimer(Window w, int ms) override { Note("StartTimer", w, std::to_string(ms)); }
  void StopTimer(Window w) override { Note("StopTimer", w); }
  MessageAnswer Ask(const Message& message) override {
    log.push_back("Ask " + message.text);
    return MessageAnswer::No;
  }
  void OpenWebAddress() override { log.push_back("OpenWebAddress"); }
  void PlayMusic() override { log.push_back("PlayMusic"); }
  void StopMusic() override { log.push_back("StopMusic"); }
  void PlayEffect(int id) override { log.push_back("Effect " + std::to_string(id)); }
  double SecondsSinceMidnight() override { return 3600; }

  void LevelEnded(LevelEnd how) override {
    log.push_back(how == LevelEnd::Won ? "LevelEnded Won" : "LevelEnded Lost");
  }
  void LevelLeft() override { log.push_back("LevelLeft"); }
  void ChooseLevel(int index) override { log.push_back("ChooseLevel " + std::to_string(index)); }
  void HideResultScreens() override { log.push_back("HideResultScreens"); }
  void End() override { log.push_back("End"); }
  bool Ended() override { return false; }

  std::string Get(const std::string&, const std::string&) override { return ""; }
  Saved Save(const std::string& section, const std::string& key, const std::string& value,
             Keep keep) override {
    log.push_back("Save " + section + " " + key + " " + value +
                  (keep == Keep::Greater ? " or greater" : ""));
    return saves ? Saved::Yes : Saved::Failed;
  }
  bool Unreadable() override { return unreadable; }
  bool FirstWarning() override { return warnings++ == 0; }
  void RemoveStaleTemporaries() override { log.push_back("RemoveStaleTemporaries"); }
  std::string Location() override { return "/home/p/.config/Tulie/Tulie.ini"; }

  bool Has(const std::string& line) const {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

 private:
  static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
  void Note(const char* what, Window w, const std::string& rest = "") {
    log.push_back(std::string(what) + " " + NameOf(w) + (rest.empty() ? "" : " " + rest));
  }
};

// The result delay ends a level through the program, once, whatever the level's outcome; the
// play form shows no result screen of its own.
TEST(PlayForm, TheResultDelayEndsTheLevelThroughTheProgram) {
  const struct {
    const char* name;
    std::vector<std::string> board;
    void (PlayForm::*move)();
    const char* event;  // nullptr: the level goes on
  } cases[] = {
      {"won", {"GF"}, &PlayForm::cmdRight_Click, "LevelEnded Won"},
      {"lost", {"G F", "", "L"}, &PlayForm::cmdDown_Click, "LevelEnded Lost"},
      {"neither", {"G F"}, &PlayForm::cmdRight_Click, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Module1 m = test::MakeBoard(c.board);
    RecordingShell shell;
    PlayForm form(m, shell, shell);
    (form.*c.move)();
    shell.log.clear();
    form.Timer1_Timer();
    form.Timer1_Timer();  // a second tick after the first must not end the level again
    int events = 0;
    for (const std::string& line : shell.log) {
      events += line.starts_with("LevelEnded");
      EXPECT_FALSE(line.starts_with("Show")) << line;
    }
    EXPECT_EQ(events, c.event ? 1 : 0);
    if (c.event) {
      EXPECT_TRUE(shell.Has(c.event));
    }
    EXPECT_FALSE(m.LevelWon);
    EXPECT_FALSE(m.LevelLost);
  }
}

// "Main Menu" asks the program to leave the level, except while a finished level waits for its
// result screen.
TEST(PlayForm, MainMenuLeavesTheLevelOnlyWhileItIsPlayed) {
  Module1 m = test::MakeBoard({"GF"});
  RecordingShell shell;
  PlayForm form(m, shell, shell);
  form.cmdRight_Click();  // won: the level is over until its result screen
  shell.log.clear();
  form.cmdMenu_Click();
  EXPECT_FALSE(shell.Has("LevelLeft"));
  m.LevelOver = false;
  form.cmdMenu_Click();
  EXPECT_TRUE(shell.Has("LevelLeft"));
}

// A hover on a neighbour of the heroine shows its arrow and a click there moves her that way;
// anywhere else resets the neighbours on the board and a click moves nobody.
TEST(PlayForm, HoverArrowsLeadTheClicks) {
  Module1 m = test::MakeBoard({"  F", " G"});  // heroine at column 2, row 2: index 12
  RecordingShell shell;
  PlayForm form(m, shell, shell);
  form.imgBlock_MouseMove(13);
  EXPECT_TRUE(shell.Has("Pointer Play 13 " + std::to_string(Pointer::ArrowRight)));
  EXPECT_EQ(m.HoverDir, Direction::Right);
  form.imgBlock_MouseMove(40);
  EXPECT_EQ(m.HoverDir, Direction::None);
  for (int neighbour : {1, 11, 13, 23})
    EXPECT_TRUE(shell.Has("Pointer Play " + std::to_string(neighbour) + " 0")) << neighbour;
  form.imgBlock_Click(40);
  EXPECT_EQ(m.PlayerCol, 2);
  form.imgBlock_MouseMove(1);
  form.imgBlock_Click(1);
  EXPECT_EQ(m.PlayerRow, 1);
}

// The board in words, as a screen reader says it: the heroine's cell, her neighbours clockwise
// from the top, and the flowers left.
TEST(BoardWords, SayWhereTulieIsWhatIsAroundHerAndHowManyFlowersAreLeft) {
  struct Case {
    std::vector<std::string> rows;
    const char* words;
  };
  const Case cases[] = {
      {{" B", "FGW", " P"},
       "Tulie at column 2, row 2. Up: box. Right: wrench. Down: weed. Left: flower. 1 flower "
       "left."},
      {{"GL", "MZ"},
       "Tulie at column 1, row 1. Up: edge. Right: spraying hydrant. Down: mower. Left: edge. "
       "0 flowers left."},
      {{"F X", " G", "F"},
       "Tulie at column 2, row 2. Up: grass. Right: wall. Down: wall. Left: grass. "
       "2 flowers left."},
      {{"", "", "", "", "", "", "", "          G"},
       "Tulie at column 11, row 8. Up: wall. Right: edge. Down: edge. Left: grass. "
       "0 flowers left."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(BoardWords(test::MakeBoard(c.rows)), c.words);
  }
  EXPECT_EQ(BoardWords(Module1{}), "No level is loaded.");
}

// Every move request is said, a blocked one too, so a player who hears nothing new knows that
// nothing moved.
TEST(PlayForm, EveryMoveRequestIsSaidInWords) {
  Module1 m = test::MakeBoard({"G F", "X"});
  RecordingShell shell;
  PlayForm form(m, shell, shell);
  form.cmdRight_Click();
  EXPECT_EQ(shell.said[Window::Play],
            "Tulie at column 2, row 1. Up: edge. Right: flower. Down: wall. Left: grass. "
            "1 flower left.");
  shell.said.clear();
  form.cmdUp_Click();
  EXPECT_EQ(shell.said[Window::Play],
            "Tulie at column 2, row 1. Up: edge. Right: flower. Down: wall. Left: grass. "
            "1 flower left.");
}

// Where the loss screen leads, by button and by the focus leaving it with NextAction as it is.
TEST(SplashForm, LeadsBackToTheLevelOrToTheMenu) {
  const std::vector<std::string> toPlay{"Hide Splash", "Show Play"};
  const std::vector<std::string> toMenu{"Hide Splash", "Hide Play", "Show Menu"};
  const struct {
    const char* name;
    NextStep before;
    void (SplashForm::*act)();
    std::vector<std::string> expected;
    NextStep after;
  } cases[] = {
      {"Start Over", NextStep::Menu, &SplashForm::cmdRestart_Click, toPlay, NextStep::Restart},
      {"the picture", NextStep::Menu, &SplashForm::Image1_Click, toPlay, NextStep::Restart},
      {"Main Menu", NextStep::Restart, &SplashForm::cmdMenu_Click, toMenu, NextStep::Menu},
      {"focus lost, restart", NextStep::Restart, &SplashForm::Form_LostFocus, toPlay,
       NextStep::Restart},
      {"focus lost, menu", NextStep::Menu, &SplashForm::Form_LostFocus, toMenu, NextStep::Menu},
      {"focus lost, nothing yet", NextStep::None, &SplashForm::Form_LostFocus, {}, NextStep::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Module1 m;
    m.NextAction = c.before;
    RecordingShell shell;
    SplashForm form(m, shell);
    (form.*c.act)();
    EXPECT_EQ(shell.log, c.expected);
    EXPECT_EQ(m.NextAction, c.after);
  }
}

// The loss tune: centred first, the old music stopped before the new one starts, played once.
TEST(SplashForm, OpeningPlaysTheLossTuneOnce) {
  Module1 m;
  m.ProgramFolder = "/games/tulie";
  m.MusicLoop = true;
  RecordingShell shell;
  SplashForm(m, shell).Form_Activate();
  EXPECT_EQ(shell.log, (std::vector<std::string>{"Centre Splash", "StopMusic", "PlayMusic"}));
  EXPECT_EQ(m.MusicFile, "/games/tulie/end.mid");
  EXPECT_FALSE(m.MusicLoop);
}

// The title's start-up duties come in order, the timer last; its tick, or a click, opens the menu
// once however often it comes.
TEST(StartForm, LoadsOnceAndOpensTheMenuOnce) {
  Module1 m;
  m.ProgramFolder = "/games/tulie";
  m.GameMusicOn = true;
  RecordingShell shell;
  StartForm form(m, shell, shell, shell);
  form.Form_Load();
  EXPECT_EQ(shell.log,
            (std::vector<std::string>{"Centre Start", "PlayMusic", "RemoveStaleTemporaries",
                                      "Save Path Path /games/tulie", "StartTimer Start 4500"}));
  EXPECT_EQ(m.MusicFile, "/games/tulie/start.mid");
  EXPECT_TRUE(m.MusicLoop);
  EXPECT_FALSE(m.GameMusicOn);
  shell.log.clear();
  form.Timer1_Timer();
  form.Timer1_Timer();
  EXPECT_EQ(shell.log, (std::vector<std::string>{"StopTimer Start", "Show Menu", "Hide Start",
                                                 "StopTimer Start"}));
}

// A win stores the next level only when it passes the progress, shows the winner picture only
// after the last level, and a store that keeps nothing earns one warning a run.
TEST(WinForm, ProgressPicturesAndOneWarning) {
  const struct {
    const char* name;
    int level;
    double maxLevel;
    bool saves;
    bool unreadable;
    const char* saved;  // nullptr: nothing saved
    bool last;
    const char* warning;  // the end of the warning, or nullptr
  } cases[] = {
      {"past the progress", 4, 4, true, false, "Save Level Level 5 or greater", false, nullptr},
      {"behind the progress", 2, 9, true, false, nullptr, false, nullptr},
      {"the last level", 80, 80, true, false, "Save Level Level 81 or greater", true, nullptr},
      {"store not written", 4, 4, false, false, "Save Level Level 5 or greater", false,
       "The settings file /home/p/.config/Tulie/Tulie.ini cannot be written."},
      {"store unreadable", 4, 4, false, true, "Save Level Level 5 or greater", false,
       "The settings file /home/p/.config/Tulie/Tulie.ini cannot be read, so it is left as it is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Module1 m;
    m.CurrentLevel = c.level;
    m.MaxLevel = c.maxLevel;
    RecordingShell shell;
    shell.saves = c.saves;
    shell.unreadable = c.unreadable;
    WinForm form(m, shell, shell, shell);
    form.Form_Activate();
    form.Form_Activate();  // a second win in the same run: no second warning
    EXPECT_EQ(shell.Has(c.saved ? c.saved : ""), c.saved != nullptr);
    EXPECT_TRUE(shell.Has(std::string("Visible Win 0 ") + (c.last ? "0" : "1")));
    EXPECT_TRUE(shell.Has(std::string("Visible Win 1 ") + (c.last ? "1" : "0")));
    int asked = 0;
    for (const std::string& line : shell.log) {
      if (!line.starts_with("Ask ")) continue;
      ++asked;
      EXPECT_TRUE(c.warning && line.ends_with(c.warning)) << line;
    }
    EXPECT_EQ(asked, c.warning ? 1 : 0);
  }
}

TEST(CreditsForm, OpeningHidesTheResultScreensAndWritesTheVersion) {
  RecordingShell shell;
  CreditsForm form(shell, shell);
  form.Form_Activate();
  EXPECT_TRUE(shell.Has("HideResultScreens"));
  EXPECT_TRUE(shell.Has("Text Credits 0 Version 2.1.0"));
  shell.log.clear();
  form.cmdMenu_Click();  // the menu first, so a window is always up
  EXPECT_EQ(shell.log, (std::vector<std::string>{"Show Menu", "Hide Credits"}));
}

}  // namespace
}  // namespace tulie::forms
