// The play screen: the 11 x 8 board of picture cells, the banner, "Start Over" and "Main Menu",
// input and the result delay.
#pragma once

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <memory>

#include "game/Board.h"
#include "game/Outside.h"
#include "screens/Screen.h"

namespace tulie {

class Program;
class PictureBox;
class PictureButton;
struct Module1;

class frmPlay : public Screen {
  Q_OBJECT

 public:
  explicit frmPlay(Program& program);
  ~frmPlay() override;

  // The level start: centre, then the game's level start; a level that is not available
  // brings the level-missing message.
  void Form_Activate() override;

  // The caption a level is shown under: "Tulie! Level " and the number.
  void SetLevelCaption(int level);

  // Input handlers and the direction commands.
  void Form_KeyDown(int key);
  void imgBlock_MouseMove(int Index);
  void imgBlock_Click(int Index);
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdLeft_Click();
  void cmdRight_Click();
  void cmdRestart_Click();
  void cmdMenu_Click();
  void Timer1_Timer();

  // Controls, as laid out.
  std::array<PictureBox*, CellCount> imgBlock{};
  PictureBox* Image1 = nullptr;
  PictureButton* cmdRestart = nullptr;
  PictureButton* cmdMenu = nullptr;
  QTimer Timer1;

  // What a cell shows: its picture id (Picture::NoPicture for none) and the icon id of its
  // arrow pointer (0 for the default pointer).
  int pictureOf(int index) const { return shownPicture_[index]; }
  int pointerOf(int index) const { return shownPointer_[index]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Drawing;
  void Move(const char* direction);
  bool ButtonsBlocked() const;
  void SetPicture(int index, int pictureId);
  void SetPointer(int index, int iconId);
  const QPixmap& CachedPicture(int id);
  const QCursor& CachedArrow(int iconId);

  Program& program_;
  Module1& m_;
  std::unique_ptr<Drawing> drawing_;
  std::array<int, CellCount> shownPicture_{};
  std::array<int, CellCount> shownPointer_{};
  QHash<int, QPixmap> pictures_;
  QHash<int, QCursor> arrows_;
  bool levelMissing_ = false;  // the last level start found no level to load
};

}  // namespace tulie
