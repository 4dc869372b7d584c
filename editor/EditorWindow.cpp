// The editor window's wiring: edits feed the grid and the proof; files go in and out in the
// shipping format; the show and the play-test borrow the grid and the game's play screen.
#include "editor/EditorWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include "app/Sound.h"
#include "assets/Resources.h"
#include "editor/BoardView.h"
#include "editor/Jets.h"
#include "editor/Palette.h"
#include "editor/PlayTest.h"
#include "editor/ProofPanel.h"
#include "editor/ProofWorker.h"
#include "editor/SolutionShow.h"
#include "tools/levels/LevelFormat.h"

namespace tulie::editor {

namespace {
const QString kAppTitle = QStringLiteral("Tulie Level Editor");
const QString kLevelFilter = QStringLiteral("Tulie levels (lvl*.dat);;All files (*)");
// The least the layout holds for the panel, small enough that the window fits a 1024 x 768
// screen in either arrangement; below the room the panel wants, it moves under the board.
constexpr QSize kPanelScrollMinimum(100, 100);

// Each problem becomes a bulleted line; an empty list gives an empty string.
QString ProblemList(const std::vector<std::string>& problems) {
  QStringList lines;
  for (const std::string& p : problems) lines << QStringLiteral("• ") + QString::fromStdString(p);
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

// The show draws on the grid and plays sounds through the play-test's program, looked up each time
// a sound is due.
EditorWindow::EditorWindow(const QString& programFolder, const QString& saveFolder, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(programFolder),
      saveFolder_(saveFolder),
      board_(new BoardView),
      palette_(new Palette),
      panel_(new ProofPanel),
      worker_(new ProofWorker(this)),
      show_(new SolutionShow(
          *board_, [this](int id) { PlayResSound(play_->program(), id, "CUSTOM"); }, this)),
      play_(new PlayTest(programFolder, this)) {
  // Every question and warning of the window goes through ask and inform, titled with kAppTitle.
  ask = [this](const QString& text, QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(this, kAppTitle, text, buttons);
  };
  inform = [this](const QString& text) { QMessageBox::warning(this, kAppTitle, text); };

  setWindowIcon(AppIcon());
  // The panel scrolls rather than holding the window open: it sits beside the board when the
  // window is wide enough for both, below it otherwise (a 1024-pixel screen).
  auto* centre = new QWidget;
  layout_ = new QGridLayout(centre);
  // The palette spans both rows of column 0 and the board sits at row 0, column 1; PlacePanel puts
  // the panel in column 2 or in row 1.
  layout_->addWidget(palette_, 0, 0, 2, 1, Qt::AlignTop);
  layout_->addWidget(board_, 0, 1, Qt::AlignTop | Qt::AlignLeft);
  panelScroll_ = new QScrollArea;
  panelScroll_->setWidget(panel_);
  panelScroll_->setWidgetResizable(true);
  panelScroll_->setFrameShape(QFrame::NoFrame);
  // With this small minimum the layout never asks for the panel's full size, so the panel scrolls
  // instead of widening the window.
  panelScroll_->setMinimumSize(kPanelScrollMinimum);
  setCentralWidget(centre);
  PlacePanel(true);
  BuildMenus();

  // The connection covers later choices only, so the current one is copied to the board by hand.
  connect(palette_, &Palette::letterChosen, board_, &BoardView::setBrush);
  board_->setBrush(palette_->chosen());
  connect(board_, &BoardView::paintRequested, this, &EditorWindow::Painted);
  // Each finished drag or key stroke is closed off in the edit history.
  connect(board_, &BoardView::strokeEnded, this, [this] { edits_.EndStroke(); });
  connect(worker_, &ProofWorker::proven, this, &EditorWindow::Proven);
  connect(worker_, &ProofWorker::progressed, this,
          [this](std::uint64_t job, const QString& stage, quint64 reached) {
            // Every change starts a new proof job; progress from an older job is dropped.
            if (job == worker_->latestJob()) panel_->showProgress(stage, reached);
          });
  connect(show_, &SolutionShow::finished, this, [this](bool won, bool lost) {
    statusBar()->showMessage(won ? QStringLiteral("The shortest win, shown: every flower picked.")
                             : lost ? QStringLiteral("The shown moves ended with Tulie drenched.")
                                    : QStringLiteral("The shown moves did not finish the level."));
    // The pictures stay on the grid after the show ends, so the action now leads back to editing.
    showAction_->setText(QStringLiteral("Back to &editing"));
  });
  connect(show_, &SolutionShow::stopped, this, [this] {
    showAction_->setText(QStringLiteral("Show &solution"));
    statusBar()->clearMessage();
  });
  connect(play_, &PlayTest::ended, this, &EditorWindow::PlayEnded);

  // Changed() sets the enabled state of undo_, redo_ and showAction_, so the first level is set up
  // only after BuildMenus has made them.
  newLevel();
  board_->setFocus();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::PlacePanel(bool beside) {
  // Nothing moves when the arrangement is unchanged and the panel is already in the layout; the
  // first call always places it.
  if (panelBeside_ == beside && layout_->indexOf(panelScroll_) >= 0) return;
  panelBeside_ = beside;
  layout_->removeWidget(panelScroll_);
  if (beside) {
    layout_->addWidget(panelScroll_, 0, 2, 2, 1);
    layout_->setColumnStretch(2, 1);
    layout_->setRowStretch(1, 0);
  } else {
    // Below, the panel spans columns 1 and 2 of row 1 and that row takes the spare height; beside,
    // column 2 takes the spare width.
    layout_->addWidget(panelScroll_, 1, 1, 1, 2);
    layout_->setColumnStretch(2, 0);
    layout_->setRowStretch(1, 1);
  }
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Say a palette 150 wide, a board 705, a panel minimum of 300, spacing 6 and margins 9 each: 150
  // + 705 + 300 + 18 + 18 = 1191, so a 1024-pixel window puts the panel below.
  const int besideNeeds = palette_->sizeHint().width() + board_->width() +
                          panel_->minimumSizeHint().width() + 3 * layout_->horizontalSpacing() +
                          layout_->contentsMargins().left() + layout_->contentsMargins().right();
  PlacePanel(centralWidget()->width() >= besideNeeds);
}

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // New asks about unsaved changes first; Quit goes through close(), so closeEvent asks as well.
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
  // Undo and Redo refresh the window only when the history actually moved.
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
  // The toolbar shares the two actions, so their text and enabled state change in both places.
  bar->addAction(showAction_);
  bar->addAction(playAction_);
}

void EditorWindow::Painted(int col, int row, Cell letter) {
  // Paints during a show, or while its pictures stay on the grid, are dropped; Changed runs only
  // when a cell really changed.
  if (show_->running() || board_->showingPictures()) return;
  if (edits_.Paint(col, row, letter)) Changed();
}

// Every change of the cells: redraw, re-prove, retitle.
void EditorWindow::Changed() {
  if (board_->showingPictures()) show_->stop();  // stop() comes back here
  board_->setLevel(edits_.rows());
  // The bools add as 0 or 1, giving the number of wet cells; the heroine starts in a jet when her
  // own cell is wet.
  int wet = 0;
  for (int i = 0; i < CellCount; ++i) wet += board_->wetAt(i);
  int col = 0, row = 0;
  const bool startsInJet =
      FindHeroine(edits_.rows(), col, row) && board_->wetAt(CellIndex(col, row));
  panel_->showJets(wet, startsInJet);
  // The old proof is dropped and Show solution stays off until Proven brings the verdict of the
  // new search.
  proof_.reset();
  worker_->Prove(edits_.rows());
  panel_->searchStarted();
  undo_->setEnabled(edits_.CanUndo());
  redo_->setEnabled(edits_.CanRedo());
  showAction_->setEnabled(false);
  UpdateTitle();
}

// Only a Solvable verdict enables showing a solution.
void EditorWindow::Proven(std::uint64_t, const Proof& proof) {
  proof_ = proof;
  panel_->showProof(proof);
  showAction_->setEnabled(proof.verdict == Verdict::Solvable);
}

void EditorWindow::UpdateTitle() {
  const QString name = path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
  // Qt shows the [*] placeholder as an asterisk only while the window is marked modified.
  setWindowTitle(name + QStringLiteral("[*] — ") + kAppTitle);
  setWindowModified(edits_.Modified());
}

void EditorWindow::newLevel() {
  show_->stop();
  path_.clear();
  // The path is cleared first, so the title reads Untitled.
  edits_.Reset(NewGarden());
  Changed();
}

bool EditorWindow::openFile(const QString& path) {
  const std::string native = QFile::encodeName(path).toStdString();
  // ReadLevelFile gives the rows as the game reads them; the raw bytes are read again below for
  // the format rules, which look at the file itself.
  const LevelReadResult read = ReadLevelFile(native);
  // Only a missing or unreadable file is refused; any other problem still loads, with a warning
  // after.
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

  // The level is loaded before the warning, so the message is shown over the level it describes.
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
  if (IsShipped(path)) {
    inform(QStringLiteral("%1 is one of the game's own levels and is not changed by the editor. "
                          "Save the level in your own folder, %2, and play it with "
                          "tulie --levels %2.")
               .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(saveFolder_)));
    return false;
  }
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
  // Format problems only ask; the user may save anyway.
  if (!problems.empty() &&
      ask(QStringLiteral("The level breaks the level file rules:\n%1\n\nSave it anyway?")
              .arg(ProblemList(problems)),
          QMessageBox::Save | QMessageBox::Cancel) != QMessageBox::Save)
    return false;
  // The first level saved in the player's own folder makes the folder; no other is made.
  if (QFileInfo(path).absolutePath() == QFileInfo(saveFolder_).absoluteFilePath())
    QDir().mkpath(saveFolder_);
  // QSaveFile writes beside the target and commit() replaces it, so a failed write leaves the old
  // file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    inform(QStringLiteral("%1 could not be saved: %2. The level is still here, unchanged.")
               .arg(path, file.errorString()));
    return false;
  }
  // Only after a successful commit does the level take the new path and count as saved.
  path_ = path;
  edits_.MarkSaved();
  UpdateTitle();
  statusBar()->showMessage(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)), 5000);
  return true;
}

bool EditorWindow::save() {
  // An untitled level or a shipped one always goes through the dialog, never straight to saveTo.
  return path_.isEmpty() || IsShipped(path_) ? SaveAsWithDialog() : saveTo(path_);
}

bool EditorWindow::maybeKeepChanges() {
  // True means the caller may go on; choosing Save returns save()'s result, so a cancelled Save As
  // dialog stops the caller too.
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

// A level of the player's keeps its place. A new one takes the first number with no file yet in
// the player's folder; a shipped one changed keeps its name there, so "tulie --levels" plays it
// in its place.
QString EditorWindow::SuggestedPath() const {
  if (!path_.isEmpty() && !IsShipped(path_)) return path_;
  QDir().mkpath(saveFolder_);  // so the dialog opens in it
  if (!path_.isEmpty()) return QDir(saveFolder_).filePath(QFileInfo(path_).fileName());
  // With lvl1.dat and lvl2.dat already there, the loop stops at lvl3.dat.
  for (int n = 1;; ++n) {
    const QString candidate = QDir(saveFolder_).filePath(QStringLiteral("lvl%1.dat").arg(n));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

// The file is one of the game's own: in the program folder, or what its level of that name leads
// to (installed, the program folder holds links into the shared data folder).
bool EditorWindow::IsShipped(const QString& path) const {
  const QFileInfo file(path);
  const QFileInfo shipped(QDir(programFolder_).filePath(file.fileName()));
  // Any file whose folder resolves to the program folder counts, whatever its name; the second
  // test catches links that lead to a shipped level's target.
  if (QFileInfo(file.absolutePath()).canonicalFilePath() ==
      QFileInfo(programFolder_).canonicalFilePath())
    return true;
  return shipped.exists() && file.exists() &&
         file.canonicalFilePath() == shipped.canonicalFilePath();
}

void EditorWindow::OpenWithDialog() {
  if (!maybeKeepChanges()) return;
  // The dialog opens beside the current file, or in the player's folder if it exists, else in the
  // program folder.
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("Open level"),
      path_.isEmpty() ? (QFileInfo::exists(saveFolder_) ? saveFolder_ : programFolder_)
                      : QFileInfo(path_).absolutePath(),
      kLevelFilter);
  if (!path.isEmpty()) openFile(path);
}

bool EditorWindow::SaveAsWithDialog() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save level as"),
                                                    SuggestedPath(), kLevelFilter);
  // A cancelled dialog returns an empty path and counts as not saved.
  return !path.isEmpty() && saveTo(path);
}

void EditorWindow::showSolution() {
  // The same action stops a running show or leaves the shown pictures.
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
  // On failure the error text filled in by start() is shown and the editor stays usable.
  if (!play_->start(edits_.rows(), QStringLiteral("Tulie! Play-test: %1").arg(name), error)) {
    inform(QStringLiteral("The level cannot be played: %1").arg(error));
    return;
  }
  // The grid and menus stay disabled until PlayEnded.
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
  // The editor is brought back in front of the play screen, with the grid focused for keys.
  raise();
  activateWindow();
  board_->setFocus();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (play_->running()) {
    event->ignore();  // the play screen is in front; it comes back here first
    return;
  }
  // Closing waits on the unsaved-changes question; Cancel keeps the window open.
  if (!maybeKeepChanges()) {
    event->ignore();
    return;
  }
  // A show still running is stopped before closed() is emitted.
  show_->stop();
  event->accept();
  emit closed();
}

}  // namespace tulie::editor
