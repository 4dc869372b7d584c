// The screen manager's activation rules, one case per rule, on plain screens that log their
// handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screens/Screen.h"
#include "tests/support/CaseName.h"

namespace tulie {
namespace {

// A screen that writes "A+" when it activates and "A-" when it loses the focus.
class LoggingScreen : public Screen {
 public:
  LoggingScreen(ScreenManager& manager, std::string name, std::vector<std::string>& log, Role role)
      : Screen(manager, role), name_(std::move(name)), log_(log) {
    resize(200, 100);
  }
  void Form_Activate() override {
    log_.push_back(name_ + "+");
    if (onActivate) onActivate();
  }
  void Form_LostFocus() override {
    log_.push_back(name_ + "-");
    if (onLostFocus) onLostFocus();
  }
  std::function<void()> onActivate;
  std::function<void()> onLostFocus;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// P plays the play screen, M another ordinary screen, R a result screen.
struct Stage {
  std::vector<std::string> log;
  ScreenManager manager;
  LoggingScreen P{manager, "P", log, Screen::Role::Ordinary};
  LoggingScreen M{manager, "M", log, Screen::Role::Ordinary};
  LoggingScreen R{manager, "R", log, Screen::Role::Result};
  int ends = 0;

  Stage() {
    manager.screenBehindResults = [this]() -> Screen* { return &P; };
    manager.endProgram = [this] {
      ++ends;
      log.push_back("end");
    };
  }
  LoggingScreen& Named(char name) { return name == 'P' ? P : name == 'M' ? M : R; }

  // Steps: "show P", "hide P", "report P" (the window manager activated it), "close P",
  // "modal report P" (the report arrives while a message box is open).
  void Run(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      LoggingScreen& s = Named(step.back());
      if (step.starts_with("show"))
        manager.show(s);
      else if (step.starts_with("hide"))
        manager.hide(s);
      else if (step.starts_with("report"))
        manager.windowManagerActivated(s);
      else if (step.starts_with("close"))
        s.close();
      else if (step.starts_with("modal")) {
        manager.beginModal();
        manager.windowManagerActivated(s);
        manager.endModal();
      } else
        ADD_FAILURE() << "unknown step " << step;
      QApplication::processEvents();  // the platform's own reports about this step arrive
    }
  }
  std::string Active() const {
    const Screen* a = manager.active();
    return a == &P ? "P" : a == &M ? "M" : a == &R ? "R" : "none";
  }
};

struct RuleCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> log;
  std::string active;
  std::string visible;  // the screens shown at the end, in the order P, M, R
};

// Test names and failure messages show the case by its name.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<RuleCase> kRules = {
    {"shown screen activates at once", {"show P"}, {"P+"}, "P", "P"},
    {"showing the active screen again runs nothing", {"show P", "show P"}, {"P+"}, "P", "P"},
    {"the old screen loses the focus after the new one activates",
     {"show P", "show R"},
     {"P+", "R+", "P-"},
     "R",
     "PR"},
    {"hiding activates nothing", {"show P", "show R", "hide R"}, {"P+", "R+", "P-"}, "none", "P"},
    {"a hidden active screen loses the focus at the next activation",
     {"show P", "show R", "hide R", "show P"},
     {"P+", "R+", "P-", "P+", "R-"},
     "P",
     "P"},
    {"hiding a screen that is not active changes nothing",
     {"show P", "show M", "hide P"},
     {"P+", "M+", "P-"},
     "M",
     "M"},
    {"report about another visible screen activates it",
     {"show P", "show R", "report P"},
     {"P+", "R+", "P-", "P+", "R-"},
     "P",
     "PR"},
    {"report about the active screen changes nothing", {"show P", "report P"}, {"P+"}, "P", "P"},
    {"duplicate reports change nothing",
     {"show P", "show R", "report R", "report R"},
     {"P+", "R+", "P-"},
     "R",
     "PR"},
    {"report about a hidden window changes nothing",
     {"show P", "show M", "hide P", "report P"},
     {"P+", "M+", "P-"},
     "M",
     "M"},
    {"report while a message box is open changes nothing",
     {"show P", "show R", "modal report P"},
     {"P+", "R+", "P-"},
     "R",
     "PR"},
    {"closing a result screen hides it and activates the play screen, without its focus loss",
     {"show P", "show R", "close R"},
     {"P+", "R+", "P-", "P+"},
     "P",
     "P"},
    {"closing a result screen that is not active activates nothing",
     {"show P", "show R", "report P", "close R"},
     {"P+", "R+", "P-", "P+", "R-"},
     "P",
     "P"},
    {"closing an ordinary screen ends the program",
     {"show P", "show M", "close M"},
     {"P+", "M+", "P-", "end"},
     "none",
     ""},
    {"closing the play screen ends the program even behind a result screen",
     {"show P", "show R", "close P"},
     {"P+", "R+", "P-", "end"},
     "none",
     ""},
    {"nothing activates after the end",
     {"show P", "close P", "show M", "report P"},
     {"P+", "end"},
     "none",
     ""},
    {"closing the last result screen with nothing behind ends the program",
     {"show R", "close R"},
     {"R+", "end"},
     "none",
     ""},
};

class ScreenRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ScreenRules, FollowTheProgramsOwnRecord) {
  const RuleCase& rule = GetParam();
  Stage stage;
  stage.Run(rule.steps);
  QApplication::processEvents();  // late reports from the platform must not change the outcome
  EXPECT_EQ(stage.log, rule.log);
  EXPECT_EQ(stage.Active(), rule.active);
  std::string visible;
  for (char name : std::string("PMR")) {
    if (stage.Named(name).isVisible()) visible += name;
  }
  EXPECT_EQ(visible, rule.visible);
  EXPECT_EQ(stage.ends, rule.log.empty() || rule.log.back() != "end" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(ScreenManager, ScreenRules, ::testing::ValuesIn(kRules),
                         test::NamedCase());

// A button that has already made the transition cannot make a second one through the focus
// loss: the loss screen's "Start Over" hides itself and shows the play screen, and its focus
// loss then asks for the play screen again.
TEST(ScreenManager, FocusLossAfterAButtonTransitionStartsNothingMore) {
  Stage stage;
  stage.R.onLostFocus = [&] {
    stage.manager.hide(stage.R);
    stage.manager.show(stage.P);
  };
  stage.Run({"show P", "show R", "hide R", "show P"});
  EXPECT_EQ(stage.log, (std::vector<std::string>{"P+", "R+", "P-", "P+", "R-"}));
  EXPECT_EQ(stage.Active(), "P");
}

// A focus-loss rule that leaves for another screen: the loss screen's "menu" rule after the
// player clicked the play screen behind it.
TEST(ScreenManager, FocusLossMayMoveOnToAnotherScreen) {
  Stage stage;
  stage.R.onLostFocus = [&] {
    stage.manager.hide(stage.R);
    stage.manager.hide(stage.P);
    stage.manager.show(stage.M);
  };
  stage.Run({"show P", "show R", "report P"});
  EXPECT_EQ(stage.log, (std::vector<std::string>{"P+", "R+", "P-", "P+", "R-", "M+", "P-"}));
  EXPECT_EQ(stage.Active(), "M");
  EXPECT_FALSE(stage.P.isVisible());
  EXPECT_FALSE(stage.R.isVisible());
}

// An activation that itself hides a result screen (the play screen's level start does).
TEST(ScreenManager, ActivationMayHideTheScreenItReplaces) {
  Stage stage;
  stage.P.onActivate = [&] { stage.manager.hide(stage.R); };
  stage.Run({"show P", "show R", "report P"});
  EXPECT_EQ(stage.log, (std::vector<std::string>{"P+", "R+", "P-", "P+", "R-"}));
  EXPECT_FALSE(stage.R.isVisible());
  EXPECT_EQ(stage.Active(), "P");
}

// The platform's own activation event reaches the manager: a screen the platform activates
// while another of ours is active takes over.
TEST(ScreenManager, PlatformActivationEventIsReported) {
  Stage stage;
  stage.Run({"show P", "show M"});
  stage.log.clear();
  QApplication::processEvents();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&stage.P, &activate);
  EXPECT_EQ(stage.log, (std::vector<std::string>{"P+", "M-"}));
}

// Centred from the outer size; a window larger than the screen (a large scale factor on a small
// screen) keeps its top-left corner, with its title bar and buttons, on the screen.
TEST(ScreenManager, CentresTopFirstFromTheOuterSizeButNeverOffTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->geometry();
  const QSize sizes[] = {{301, 151},
                         {area.width() + 200, 151},
                         {301, area.height() + 90},
                         {area.width() * 2, area.height() * 2}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    Stage stage;
    stage.P.resize(size);
    stage.manager.show(stage.P);
    stage.P.move(0, 0);
    stage.P.Centre();
    const QSize outer = stage.P.frameGeometry().size();
    EXPECT_EQ(stage.P.frameGeometry().topLeft(),
              QPoint(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                     area.y() + std::max(0, (area.height() - outer.height()) / 2)));
  }
}

}  // namespace
}  // namespace tulie
