// The play screen's window: the 11 x 8 board of picture cells, the banner, "Start Over" and "Main
// Menu"; what they do is the play form's.
#pragma once

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <array>
#include <memory>

#include "forms/PlayForm.h"
#include "game/Board.h"
#include "game/Outside.h"
#include "screens/Screen.h"

namespace tulie {

struct ScreenContext;
class PictureBox;
class PictureButton;

class frmPlay : public Screen {
  Q_OBJECT

 public:
  explicit frmPlay(const ScreenContext& context);
  ~frmPlay() override;

  // The level start: centre, then the game's level start; a level that is not available
  // brings the level-missing message.
  void Form_Activate() override;

  // The caption a level is shown under: "Tulie! Level " and the number.
  void SetLevelCaption(int level);

  // Input handlers and the direction commands, handed to the form; key is a Qt key code.
  void Form_KeyDown(int key);
  void imgBlock_MouseMove(int Index) { form_.imgBlock_MouseMove(Index); }
  void imgBlock_Click(int Index) { form_.imgBlock_Click(Index); }
  void cmdUp_Click() { form_.cmdUp_Click(); }
  void cmdDown_Click() { form_.cmdDown_Click(); }
  void cmdLeft_Click() { form_.cmdLeft_Click(); }
  void cmdRight_Click() { form_.cmdRight_Click(); }
  void cmdRestart_Click() { form_.cmdRestart_Click(); }
  void cmdMenu_Click() { form_.cmdMenu_Click(); }
  void Timer1_Timer() { form_.Timer1_Timer(); }

  // The cells' pictures and pointers, by cell index, as the form sets them.
  void SetControlPicture(int index, int pictureId) override;
  void SetControlPointer(int index, int iconId) override;
  QTimer* formTimer() override { return &Timer1; }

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
  const QPixmap& CachedPicture(int id);
  const QCursor& CachedArrow(int iconId);

  forms::PlayForm form_;
  std::array<int, CellCount> shownPicture_{};
  std::array<int, CellCount> shownPointer_{};
  QHash<int, QPixmap> pictures_;
  QHash<int, QCursor> arrows_;
};

}  // namespace tulie
