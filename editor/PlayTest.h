// "Play": the level being drawn, opened in the game's real play screen in this process. The level
// is written to a level folder of its own, made at the first play-test and removed with the
// editor, so the player's levels, progress and settings stay untouched; the music is the game's.
// The end of the level comes back here instead of going to the result screens.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "game/LevelFile.h"
#include "game/Module1.h"

namespace tulie {
class Program;
class frmPlay;
}  // namespace tulie

namespace tulie::editor {

enum class PlayEnd { Won, Lost, Left };

class PlayTest : public QObject {
  Q_OBJECT

 public:
  // programFolder: the game's folder, where its level tracks are.
  explicit PlayTest(const QString& programFolder, QObject* parent = nullptr);
  ~PlayTest() override;

  // The shared state the play screen plays on.
  Module1& module1();
  // The game's program the play screen belongs to, with the run's sound.
  Program& program() { return *program_; }

  // Opens rows in the play screen under the caption; false with a reason when it cannot.
  bool start(const LevelRows& rows, const QString& caption, QString& error);
  bool running() const { return running_; }
  tulie::frmPlay* screen() const;

 signals:
  // The level was won or lost (after the game's own result delay) or the player left it
  // ("Main Menu" or the close box). The play screen is hidden by then.
  void ended(tulie::editor::PlayEnd how);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Borrow(tulie::frmPlay& play);
  void Finish(PlayEnd how);

  std::unique_ptr<QTemporaryDir> levelFolder_;
  std::unique_ptr<Program> program_;
  bool borrowed_ = false;
  bool running_ = false;
};

}  // namespace tulie::editor
