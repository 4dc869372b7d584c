// The level editor's main window: the grid between the palette and the live proof panel, the file
// commands, undo and redo, "Show solution" and "Play".
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <optional>

#include "editor/LevelEdits.h"
#include "editor/Proof.h"

class QAction;
class QGridLayout;
class QScrollArea;

namespace tulie::editor {

class BoardView;
class Palette;
class ProofPanel;
class ProofWorker;
class SolutionShow;
class PlayTest;
enum class PlayEnd;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // programFolder: the game's own folder, with the shipped levels and the music play-testing
  // uses; it is never written to. saveFolder: where new levels are saved and Open starts, the
  // player's own level folder (made when a level is first saved there).
  EditorWindow(const QString& programFolder, const QString& saveFolder, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // Questions and notices go through these, so tests can answer them.
  std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons)> ask;
  std::function<void(const QString& text)> inform;

  // The commands, without their file dialogs.
  void newLevel();
  bool openFile(const QString& path);
  bool saveTo(const QString& path);
  bool save();
  // Where Save As starts: the level's own file, or a place in the player's folder.
  QString SuggestedPath() const;
  // Asks whether to save unsaved changes; false when the user cancels.
  bool maybeKeepChanges();

  void showSolution();
  void playLevel();

  LevelEdits& edits() { return edits_; }
  BoardView& board() const { return *board_; }
  Palette& palette() const { return *palette_; }
  ProofPanel& panel() const { return *panel_; }
  ProofWorker& worker() const { return *worker_; }
  SolutionShow& solutionShow() const { return *show_; }
  PlayTest& playTest() const { return *play_; }
  // Whether the proof panel stands beside the board (true) or below it.
  bool panelBeside() const { return panelBeside_; }
  const QString& filePath() const { return path_; }
  // The proof of the board as it is now, once it has arrived.
  const std::optional<Proof>& currentProof() const { return proof_; }

 signals:
  // The window was closed for good (after any unsaved changes were dealt with).
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void PlacePanel(bool beside);
  void Changed();
  void UpdateTitle();
  void Painted(int col, int row, Cell letter);
  void Proven(std::uint64_t job, const Proof& proof);
  void PlayEnded(PlayEnd how);
  bool IsShipped(const QString& path) const;
  void OpenWithDialog();
  bool SaveAsWithDialog();

  QString programFolder_;
  QString saveFolder_;
  QString path_;
  LevelEdits edits_;
  std::optional<Proof> proof_;
  BoardView* board_;
  Palette* palette_;
  ProofPanel* panel_;
  ProofWorker* worker_;
  SolutionShow* show_;
  PlayTest* play_;
  QGridLayout* layout_ = nullptr;
  QScrollArea* panelScroll_ = nullptr;
  bool panelBeside_ = true;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* showAction_ = nullptr;
  QAction* playAction_ = nullptr;
};

}  // namespace tulie::editor
