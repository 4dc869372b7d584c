// The browser shell's own rules, on a recording page: which window is active and what runs when,
// the title's start, the result screens' close box, a click on a window behind, the end, and the
// settings store in the page's storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/web/FakePage.h"
#include "web/Game.h"

namespace tulie::web {
namespace {

using forms::Window;
using test::Page;

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class WebShellTest : public testing::Test {
 protected:
  void SetUp() override { Page() = test::FakePage{}; }

  // The title, then the menu as a click on the title opens it.
  void ToMenu() {
    game.Start();
    game.start().Timer1_Timer();
  }

  // Level 1 lost, its loss screen shown over the play screen.
  void LoseLevelOne() {
    ToMenu();
    game.menu().cmdLevel_Click(0);
    game.LevelEnded(forms::LevelEnd::Lost);
    Page().Take();
  }

  Game game{TULIE_TEST_LEVELS};
};

TEST_F(WebShellTest, TitleStartsItsMusicAndTimerAndOpensTheMenuOnce) {
  game.Start();
  const auto title = Page().Take();
  EXPECT_TRUE(Has(title, std::string("music ") + TULIE_TEST_LEVELS + "/start.mid 1"));
  EXPECT_TRUE(Has(title, "timer 0 4500"));
  EXPECT_TRUE(Has(title, "show 0"));
  EXPECT_EQ(Page().storage["Tulie/Path/Path"], TULIE_TEST_LEVELS);

  game.start().Timer1_Timer();
  const auto menu = Page().Take();
  EXPECT_TRUE(Has(menu, "show 1"));
  EXPECT_TRUE(Has(menu, "hide 0"));
  EXPECT_TRUE(Has(menu, "enabled 1 0 1"));  // level 1 open, level 2 not: nothing stored yet
  EXPECT_TRUE(Has(menu, "enabled 1 1 0"));
  game.start().Timer1_Timer();  // a key queued behind the tick
  EXPECT_FALSE(Has(Page().Take(), "show 1"));
}

TEST_F(WebShellTest, ClosingTheLossScreenGivesThePlayScreenBackWithoutItsFocusLossRule) {
  LoseLevelOne();
  game.shell().CloseRequested(Window::Splash);
  const auto calls = Page().Take();
  EXPECT_TRUE(Has(calls, "hide 3"));
  EXPECT_TRUE(Has(calls, "raise 2"));
  EXPECT_TRUE(Has(calls, "centre 2")) << "the play screen starts the level again";
  EXPECT_FALSE(Has(calls, "show 1")) << "a dismissed loss screen leads nowhere";
}

TEST_F(WebShellTest, AClickOnThePlayScreenBehindTheLossScreenActivatesIt) {
  LoseLevelOne();
  game.shell().UserActivated(Window::Play);
  const auto calls = Page().Take();
  // The level starts again, then the loss screen, losing the focus, leads to the menu.
  const auto restart = std::find(calls.begin(), calls.end(), "centre 2");
  const auto menu = std::find(calls.begin(), calls.end(), "show 1");
  ASSERT_NE(restart, calls.end());
  ASSERT_NE(menu, calls.end());
  EXPECT_LT(restart, menu);
  EXPECT_TRUE(Has(calls, "hide 3"));
  EXPECT_TRUE(Has(calls, "hide 2"));

  game.shell().UserActivated(Window::Menu);  // already active
  game.shell().UserActivated(Window::Win);   // never shown
  EXPECT_TRUE(Page().Take().empty());
}

TEST_F(WebShellTest, NoWindowIsActivatedWhileAMessageBoxIsOpen) {
  Page().storageRefuses = true;
  ToMenu();
  game.menu().cmdLevel_Click(0);
  Page().whileAsking = [this] { game.shell().UserActivated(Window::Play); };
  Page().Take();
  game.LevelEnded(forms::LevelEnd::Won);  // the win screen cannot save the progress: a box
  const auto calls = Page().Take();
  ASSERT_EQ(Page().asked.size(), 1u);
  EXPECT_NE(Page().asked[0].find("Your progress could not be saved"), std::string::npos);
  EXPECT_FALSE(Has(calls, "centre 2")) << "the click behind the box was not an activation";
}

TEST_F(WebShellTest, ClosingAMainWindowEndsTheGame) {
  ToMenu();
  Page().Take();
  game.shell().CloseRequested(Window::Menu);
  const auto calls = Page().Take();
  EXPECT_TRUE(Has(calls, "hide 1"));
  EXPECT_TRUE(Has(calls, "stop music"));
  EXPECT_TRUE(Has(calls, "ended"));
  EXPECT_TRUE(game.Ended());
  game.shell().Show(Window::Credits);
  game.shell().CloseRequested(Window::Play);
  EXPECT_TRUE(Page().Take().empty());
}

TEST_F(WebShellTest, StoredProgressIsNeverLoweredAndARefusalIsSaid) {
  struct Case {
    const char* stored;
    const char* given;
    const char* kept;
  };
  // Compared as the menu reads them: "12,5" is 12, "1e1" is 10.
  for (const Case& c : {Case{"12,5", "2", "12,5"}, Case{"12,5", "13", "13"},
                        Case{"1e1", "9", "1e1"}, Case{"abc", "2", "2"}}) {
    Page().storage["Tulie/Level/Level"] = c.stored;
    EXPECT_EQ(game.shell().Save("Level", "Level", c.given, forms::Store::Keep::Greater),
              forms::Store::Saved::Yes);
    EXPECT_EQ(Page().storage["Tulie/Level/Level"], c.kept) << c.stored << " and " << c.given;
  }
  Page().storageRefuses = true;
  EXPECT_EQ(game.shell().Save("Level", "Level", "20", forms::Store::Keep::Greater),
            forms::Store::Saved::Failed);
  EXPECT_EQ(game.shell().Location(), "");
}

}  // namespace
}  // namespace tulie::web
