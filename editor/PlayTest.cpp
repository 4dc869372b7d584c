// Borrowing the play screen: its level file, the level's end, its "Main Menu" and its close box.
#include "editor/PlayTest.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "editor/LevelEdits.h"
#include "screens/Program.h"
#include "screens/Sound.h"
#include "screens/frmPlay.h"

namespace tulie::editor {

namespace {
constexpr int kTestLevel = 1;  // the private folder holds this one level
}

PlayTest::PlayTest(const QString& musicFolder, QObject* parent)
    : QObject(parent),
      musicFolder_(musicFolder),
      program_(std::make_unique<Program>([this] { Finish(PlayEnd::Left); })) {
  Module1& m = program_->module1();
  m.ProgramFolder = QDir::toNativeSeparators(folder_.path()).toStdString();
  // The level start looks for its tracks beside the level: link the game's own there.
  for (int n = FirstLevelTrack; n <= LastLevelTrack; ++n) {
    const QString name = QString::fromStdString(LevelTrackName(n));
    QFile::link(QDir(musicFolder_).absoluteFilePath(name), QDir(folder_.path()).filePath(name));
  }
}

PlayTest::~PlayTest() = default;

Module1& PlayTest::module1() {
  return program_->module1();
}

tulie::frmPlay* PlayTest::screen() const {
  return program_->frmPlayIfMade();
}

bool PlayTest::start(const LevelRows& rows, const QString& caption, QString& error) {
  if (running_) return true;
  if (!folder_.isValid()) {
    error = QStringLiteral("no temporary folder for the level: %1").arg(folder_.errorString());
    return false;
  }
  if (program_->ended()) {
    error = QStringLiteral("the play screen has been closed for good; restart the editor");
    return false;
  }
  const std::string bytes = LevelBytes(rows);
  QSaveFile file(
      QString::fromStdString(LevelFilePath(program_->module1().ProgramFolder, kTestLevel)));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    error = QStringLiteral("the level could not be written for the play screen: %1")
                .arg(file.errorString());
    return false;
  }
  tulie::frmPlay& play = program_->frmPlay();
  Borrow(play);
  program_->module1().CurrentLevel = kTestLevel;
  play.setWindowTitle(caption);
  running_ = true;
  program_->screens().show(play);
  return true;
}

// The level's end would open the result screens, and the win screen stores the player's
// progress; "Main Menu" would open the level menu. This program has its own end for both, which
// comes back here; the close box is caught before the screen can end the program.
void PlayTest::Borrow(tulie::frmPlay& play) {
  if (borrowed_) return;
  program_->onLevelEnd = [this](forms::LevelEnd how) {
    Finish(how == forms::LevelEnd::Won ? PlayEnd::Won : PlayEnd::Lost);
  };
  program_->onLevelLeft = [this] { Finish(PlayEnd::Left); };
  play.installEventFilter(this);
  borrowed_ = true;
}

bool PlayTest::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == screen()) {
    event->ignore();
    Finish(PlayEnd::Left);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void PlayTest::Finish(PlayEnd how) {
  if (!running_) return;
  running_ = false;
  if (tulie::frmPlay* play = screen()) {
    play->Timer1.stop();
    if (!program_->ended()) program_->screens().hide(*play);
  }
  StopMusic(*program_);
  emit ended(how);
}

}  // namespace tulie::editor
