// The editor's grid: the level drawn with the game's tile pictures on white, a thin grid, the
// keyboard cursor and the jets; mouse and letter keys ask for cells to be painted.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>

#include "game/LevelFile.h"

namespace tulie::editor {

class BoardView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCell = 64;  // the play screen's cell size, so the pictures show as in play

  explicit BoardView(QWidget* parent = nullptr);

  // The level to draw while editing, with the jets as the game would draw them.
  void setLevel(const LevelRows& rows);
  // While a solution is shown: the picture id of every cell (0 for none), as the play screen
  // would show them; editing is off until showLevel().
  void showPictures(const std::array<int, CellCount>& pictures);
  void showLevel();
  bool showingPictures() const { return shown_.has_value(); }

  // The letter the left button paints.
  void setBrush(Cell letter) { brush_ = letter; }
  Cell brush() const { return brush_; }

  int cursorColumn() const { return cursorCol_; }
  int cursorRow() const { return cursorRow_; }
  // What the cell shows while editing (tests and the screenshot look at this).
  int jetAt(int index) const { return jets_[index]; }
  bool wetAt(int index) const { return wet_[index]; }

  QSize sizeHint() const override { return {Columns * kCell + 1, Rows * kCell + 1}; }

 signals:
  // One cell to paint; a stroke (a drag, a key) ends with strokeEnded.
  void paintRequested(int col, int row, tulie::Cell letter);
  void strokeEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool CellAt(const QPoint& point, int& col, int& row) const;
  void PaintAt(const QPoint& point);
  void DrawCell(QPainter& painter, int index, const QRect& box);
  const QPixmap& Picture(int id);

  LevelRows rows_{};
  std::array<int, CellCount> jets_{};
  std::array<bool, CellCount> wet_{};
  std::optional<std::array<int, CellCount>> shown_;
  QHash<int, QPixmap> pictures_;
  Cell brush_ = 'X';
  std::optional<Cell> dragLetter_;  // the letter of the stroke the held button paints
  int cursorCol_ = 1;
  int cursorRow_ = 1;
};

// The letter a key paints: the nine level letters by their keys, Space, Delete and Backspace for
// grass; nothing for any other key.
std::optional<Cell> LetterOfKey(int key);

}  // namespace tulie::editor
