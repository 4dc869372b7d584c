// "Show solution": the shortest win played out on the grid, one move request at a time, through the
// game's own MovePlayer and DrawBoard, with their pictures and sound effects.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "game/LevelFile.h"
#include "game/Module1.h"

namespace tulie::editor {

class BoardView;

class SolutionShow : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 280;  // slow enough to follow each push

  // sound: how an effect id is played (the editor's sound channel; tests record).
  SolutionShow(BoardView& view, std::function<void(int)> sound, QObject* parent = nullptr);

  // Starts the level start's board for rows and plays moves (U, D, L, R) on it.
  void start(const LevelRows& rows, const std::string& moves);
  // Stops and gives the grid back to editing.
  void stop();
  bool running() const { return running_; }
  int movesShown() const { return next_; }
  const Module1& state() const { return m_; }

 signals:
  // The last move has been drawn: won, lost or neither as the game judged it.
  void finished(bool won, bool lost);
  void stopped();

 private:
  class Cells;
  void Step();

  BoardView& view_;
  std::function<void(int)> sound_;
  QTimer timer_;
  Module1 m_;
  std::array<int, CellCount> pictures_{};
  std::string moves_;
  int next_ = 0;
  bool running_ = false;
};

}  // namespace tulie::editor
