// The editor window's wiring: edits feed the grid and the proof; files go in and out in the
// shipping format; the show and the play-test borrow the grid and the game's play screen.
#include "editor/EditorWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QToolBar>

#include "editor/BoardView.h"
#include "editor/Jets.h"
#include "editor/Palette.h"
#include "editor/PlayTest.h"
#include "editor/ProofPanel.h"
#include "editor/ProofWorker.h"
#include "editor/SolutionShow.h"
#include "screens/Sound.h"
#include "tools/levels/LevelFormat.h"

namespace tulie::editor {

namespace {
const QString kAppTitle = QStringLiteral("Tulie Level Editor");
const QString kLevelFilter = QStringLiteral("Tulie levels (lvl*.dat);;All files (*)");

QString ProblemList(const std::vector<std::string>& problems) {
  QStringList lines;
  for (const std::string& p : problems) lines << QStringLiteral("• ") + QString::fromStdString(p);
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

EditorWindow::EditorWindow(const QString& levelFolder, QWidget* parent)
    : QMainWindow(parent),
      levelFolder_(levelFolder),
      board_(new BoardView),
      palette_(new Palette),
      panel_(new ProofPanel),
      worker_(new ProofWorker(this)),
      show_(new SolutionShow(
          *board_, [this](int id) { PlayResSound(play_->program(), id, "CUSTOM"); }, this)),
      play_(new PlayTest(levelFolder, this)) {
  ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(this, kAppTitle, text, buttons);
  };
  inform = [this](const QString& text) { QMessageBox::warning(this, kAppTitle, text); };

  auto* centre = new QWidget;
  auto* layout = new QHBoxLayout(centre);
  layout->addWidget(palette_);
  layout->addWidget(board_, 0, Qt::AlignTop);
  layout->addWidget(panel_, 1);
  setCentralWidget(centre);
  panel_->setMinimumWidth(430);
  BuildMenus();

  connect(palette_, &Palette::letterChosen, board_, &BoardView::setBrush);
  board_->setBrush(palette_->chosen());
  connect(board_, &BoardView::paintRequested, this, &EditorWindow::Painted);
  connect(board_, &BoardView::strokeEnded, this, [this] { edits_.EndStroke(); });
  connect(worker_, &ProofWorker::proven, this, &EditorWindow::Proven);
  connect(worker_, &ProofWorker::progressed, this,
          [this](std::uint64_t job, const QString& stage, quint64 reached) {
            if (job == worker_->latestJob()) panel_->showProgress(stage, reached);
          });
  connect(show_, &SolutionShow::finished, this, [this](bool won, bool lost) {
    statusBar()->showMessage(won ? QStringLiteral("The shortest win, shown: every flower picked.")
                             : lost ? QStringLiteral("The shown moves ended with Tulie drenched.")
                                    : QStringLiteral("The shown moves did not finish the level."));
    showAction_->setText(QStringLiteral("Back to &editing"));
  });
  connect(show_, &SolutionShow::stopped, this, [this] {
    showAction_->setText(QStringLiteral("Show &solution"));
    statusBar()->clearMessage();
  });
  connect(play_, &PlayTest::ended, this, &EditorWindow::PlayEnded);

  newLevel();
  board_->setFocus();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), QKeySequence::New, this, [this] {
    if (maybeKeepChanges()) newLevel();
  });
  file->addAction(QStringLiteral("&Open…"), QKeySequence::Open, this,
                  &EditorWindow::OpenWithDialog);
  file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &EditorWindow::save);
  file->addAction(QStringLiteral("Save &As…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), this,
                  &EditorWindow::SaveAsWithDialog);
  file->addSeparator();
  file->addAction(QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), this,
                  &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  undo_ = edit->addAction(QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")), this,
                          [this] {
                            if (edits_.Undo()) Changed();
                          });
  redo_ = edit->addAction(QStringLiteral("&Redo"), this, [this] {
    if (edits_.Redo()) Changed();
  });
  redo_->setShortcuts(
      {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});

  QMenu* level = menuBar()->addMenu(QStringLiteral("&Level"));
  showAction_ = level->addAction(QStringLiteral("Show &solution"), QKeySequence(Qt::Key_F5), this,
                                 &EditorWindow::showSolution);
  playAction_ = level->addAction(QStringLiteral("&Play"), QKeySequence(Qt::Key_F9), this,
                                 &EditorWindow::playLevel);
  QToolBar* bar = addToolBar(QStringLiteral("Level"));
  bar->setMovable(false);
  bar->addAction(showAction_);
  bar->addAction(playAction_);
}

void EditorWindow::Painted(int col, int row, Cell letter) {
  if (show_->running() || board_->showingPictures()) return;
  if (edits_.Paint(col, row, letter)) Changed();
}

// Every change of the cells: redraw, re-prove, retitle.
void EditorWindow::Changed() {
  if (board_->showingPictures()) show_->stop();  // stop() comes back here
  board_->setLevel(edits_.rows());
  int wet = 0;
  for (int i = 0; i < CellCount; ++i) wet += board_->wetAt(i);
  int col = 0, row = 0;
  const bool startsInJet =
      FindHeroine(edits_.rows(), col, row) && board_->wetAt(CellIndex(col, row));
  panel_->showJets(wet, startsInJet);
  proof_.reset();
  worker_->Prove(edits_.rows());
  panel_->searchStarted();
  undo_->setEnabled(edits_.CanUndo());
  redo_->setEnabled(edits_.CanRedo());
  showAction_->setEnabled(false);
  UpdateTitle();
}

void EditorWindow::Proven(std::uint64_t, const Proof& proof) {
  proof_ = proof;
  panel_->showProof(proof);
  showAction_->setEnabled(proof.verdict == Verdict::Solvable);
}

void EditorWindow::UpdateTitle() {
  const QString name = path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
  setWindowTitle(name + QStringLiteral("[*] — ") + kAppTitle);
  setWindowModified(edits_.Modified());
}

void EditorWindow::newLevel() {
  show_->stop();
  path_.clear();
  edits_.Reset(NewGarden());
  Changed();
}

bool EditorWindow::openFile(const QString& path) {
  const std::string native = QFile::encodeName(path).toStdString();
  const LevelReadResult read = ReadLevelFile(native);
  if (read.problem == LevelProblem::Missing || read.problem == LevelProblem::Unreadable) {
    inform(QStringLiteral("%1 could not be opened: %2")
               .arg(QFileInfo(path).fileName(), QString::fromStdString(read.message)));
    return false;
  }
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.read(1 << 20);  // a level is 104 bytes; the checks need no more
  const auto problems = levels::LevelFormatProblems(
      std::string(bytes.constData(), static_cast<size_t>(bytes.size())));

  show_->stop();
  path_ = path;
  edits_.Reset(read.rows);
  Changed();
  if (read.problem != LevelProblem::None || !problems.empty()) {
    QString text = QStringLiteral("%1 breaks the level file rules:\n%2\n\n")
                       .arg(QFileInfo(path).fileName(), ProblemList(problems));
    if (read.problem != LevelProblem::None)
      text += QStringLiteral("The game would refuse it: %1.\n\n")
                  .arg(QString::fromStdString(read.message));
    text += QStringLiteral(
        "It is shown as the game reads it and has not been changed. Saving "
        "writes what the grid shows, in the exact level format.");
    inform(text);
  }
  return true;
}

bool EditorWindow::saveTo(const QString& path) {
  const LevelRows& rows = edits_.rows();
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      if (rows[r][c] != NoLetter) continue;
      inform(QStringLiteral("Line %1 is short from column %2 on (the hatched cells). Paint "
                            "them before saving, so the file holds 11 letters on every line.")
                 .arg(r + 1)
                 .arg(c + 1));
      return false;
    }
  }
  const std::string bytes = LevelBytes(rows);
  const auto problems = levels::LevelFormatProblems(bytes);
  if (!problems.empty() &&
      ask(QStringLiteral("The level breaks the level file rules:\n%1\n\nSave it anyway?")
              .arg(ProblemList(problems)),
          QMessageBox::Save | QMessageBox::Cancel) != QMessageBox::Save)
    return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    inform(QStringLiteral("%1 could not be saved: %2. The level is still here, unchanged.")
               .arg(path, file.errorString()));
    return false;
  }
  path_ = path;
  edits_.MarkSaved();
  UpdateTitle();
  statusBar()->showMessage(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
  return true;
}

bool EditorWindow::save() {
  return path_.isEmpty() ? SaveAsWithDialog() : saveTo(path_);
}

bool EditorWindow::maybeKeepChanges() {
  if (!edits_.Modified()) return true;
  const QString name =
      path_.isEmpty() ? QStringLiteral("The new level") : QFileInfo(path_).fileName();
  switch (ask(QStringLiteral("%1 has unsaved changes. Save them first?").arg(name),
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
      return save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

// The first level number with no file yet in the folder: the next level of an expansion.
QString EditorWindow::SuggestedPath() const {
  if (!path_.isEmpty()) return path_;
  for (int n = 1;; ++n) {
    const QString candidate = QDir(levelFolder_).filePath(QStringLiteral("lvl%1.dat").arg(n));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

void EditorWindow::OpenWithDialog() {
  if (!maybeKeepChanges()) return;
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Open level"),
      path_.isEmpty() ? levelFolder_ : QFileInfo(path_).absolutePath(), kLevelFilter);
  if (!path.isEmpty()) openFile(path);
}

bool EditorWindow::SaveAsWithDialog() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save level as"),
                                                    SuggestedPath(), kLevelFilter);
  return !path.isEmpty() && saveTo(path);
}

void EditorWindow::showSolution() {
  if (board_->showingPictures()) {
    show_->stop();
    return;
  }
  if (!proof_ || proof_->verdict != Verdict::Solvable) return;
  statusBar()->showMessage(
      QStringLiteral("Showing the shortest win: %1 moves").arg(proof_->shortestWin.size()));
  showAction_->setText(QStringLiteral("Stop &showing"));
  show_->start(edits_.rows(), proof_->shortestWin);
}

void EditorWindow::playLevel() {
  show_->stop();
  const QString name = path_.isEmpty() ? QStringLiteral("new level") : QFileInfo(path_).fileName();
  QString error;
  if (!play_->start(edits_.rows(), QStringLiteral("Tulie! Play-test: %1").arg(name), error)) {
    inform(QStringLiteral("The level cannot be played: %1").arg(error));
    return;
  }
  centralWidget()->setEnabled(false);
  menuBar()->setEnabled(false);
  statusBar()->showMessage(QStringLiteral("Play-testing in the play screen…"));
}

void EditorWindow::PlayEnded(PlayEnd how) {
  centralWidget()->setEnabled(true);
  menuBar()->setEnabled(true);
  statusBar()->showMessage(how == PlayEnd::Won    ? QStringLiteral("Play-test: won.")
                           : how == PlayEnd::Lost ? QStringLiteral("Play-test: drenched.")
                                                  : QStringLiteral("Play-test: left."),
                           8000);
  raise();
  activateWindow();
  board_->setFocus();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (play_->running()) {
    event->ignore();  // the play screen is in front; it comes back here first
    return;
  }
  if (!maybeKeepChanges()) {
    event->ignore();
    return;
  }
  show_->stop();
  event->accept();
  emit closed();
}

}  // namespace tulie::editor
