// Borrowing the play screen: its level file, the level's end, its "Main Menu" and its close box.
#include "editor/PlayTest.h"

#include <QCloseEvent>
#include <QDir>
#include <QSaveFile>

#include "app/Program.h"
#include "app/Sound.h"
#include "editor/LevelEdits.h"
#include "screens/frmPlay.h"

namespace tulie::editor {

namespace {
constexpr int kTestLevel = 1;  // the private folder holds this one level
}

PlayTest::PlayTest(const QString& programFolder, QObject* parent)
    : QObject(parent), program_(std::make_unique<Program>([this] { Finish(PlayEnd::Left); })) {
  program_->module1().ProgramFolder = QDir::toNativeSeparators(programFolder).toStdString();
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
  if (!levelFolder_) levelFolder_ = std::make_unique<QTemporaryDir>();
  if (!levelFolder_->isValid()) {
    error =
        QStringLiteral("no temporary folder for the level: %1").arg(levelFolder_->errorString());
    levelFolder_.reset();
    return false;
  }
  if (program_->ended()) {
    error = QStringLiteral("the play screen has been closed for good; restart the editor");
    return false;
  }
  Module1& m = program_->module1();
  m.LevelFolder = QDir::toNativeSeparators(levelFolder_->path()).toStdString();
  const std::string bytes = LevelBytes(rows);
  QSaveFile file(QString::fromStdString(LevelFilePath(m.LevelFolder, kTestLevel)));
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
  m.CurrentLevel = kTestLevel;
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
