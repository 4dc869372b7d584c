// The level menu: 80 level buttons opened by the stored progress, "Credits", "Exit" and the link to
// the maker's page.
#pragma once

#include <QPixmap>
#include <array>

#include "game/LevelFile.h"
#include "screens/Screen.h"

class QLabel;

namespace tulie {

class Program;
class PictureButton;
struct Module1;

class frmMenu : public Screen {
  Q_OBJECT

 public:
  static constexpr int LevelButtons = LevelCount;

  explicit frmMenu(Program& program);

  // Reseeds the generator, hides the result screens, sets NextAction to "menu", centres,
  // restarts the title music once a level has been played, reads the progress and sets up
  // the 80 level buttons.
  void Form_Activate() override;

  // Chooses level Index + 1: caption, menu hidden, play screen shown; a level without its
  // file asks instead whether to visit the maker's page, and leaves CurrentLevel at Index.
  // The win screen calls it with CurrentLevel for the next level.
  void cmdLevel_Click(int Index);
  void cmdCredits_Click();
  void cmdQuit_Click();
  void Label2_Click();

  // Controls, as laid out.
  std::array<PictureButton*, LevelButtons> cmdLevel{};
  PictureButton* cmdCredits = nullptr;
  PictureButton* cmdQuit = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Program& program_;
  Module1& m_;
  QPixmap background_;
};

}  // namespace tulie
