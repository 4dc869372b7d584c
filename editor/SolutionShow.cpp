// The show's board, its picture cells and its step timer.
#include "editor/SolutionShow.h"

#include "editor/BoardView.h"
#include "editor/Proof.h"
#include "game/Rules.h"

namespace tulie::editor {

// The world the rules draw into during the show: the grid's pictures and the sound channel.
class SolutionShow::Cells : public Outside {
 public:
  explicit Cells(SolutionShow& show) : show_(show) {}
  void PlayResSound(int id) override {
    if (show_.sound_) show_.sound_(id);
  }
  void SetPicture(int index, int pictureId) override {
    if (index >= 0 && index < CellCount) show_.pictures_[index] = pictureId;
  }

 private:
  SolutionShow& show_;
};

SolutionShow::SolutionShow(BoardView& view, std::function<void(int)> sound, QObject* parent)
    : QObject(parent), view_(view), sound_(std::move(sound)) {
  timer_.setInterval(kStepMs);
  connect(&timer_, &QTimer::timeout, this, &SolutionShow::Step);
}

void SolutionShow::start(const LevelRows& rows, const std::string& moves) {
  m_ = Module1{};
  StartedBoard(rows, m_);
  // The pictures the level start sets; letters it leaves alone show nothing.
  for (int i = 0; i < CellCount; ++i) {
    const int id = LevelStartPicture(rows[IndexRow(i) - 1][IndexColumn(i) - 1]);
    pictures_[i] = id > 0 ? id : Picture::NoPicture;
  }
  moves_ = moves;
  next_ = 0;
  running_ = true;
  view_.showPictures(pictures_);
  timer_.start();
}

void SolutionShow::stop() {
  const bool wasShowing = running_ || view_.showingPictures();
  timer_.stop();
  running_ = false;
  view_.showLevel();
  if (wasShowing) emit stopped();
}

void SolutionShow::Step() {
  if (next_ >= static_cast<int>(moves_.size()) || m_.LevelOver) {
    timer_.stop();
    running_ = false;
    emit finished(m_.LevelWon, m_.LevelLost);
    return;
  }
  m_.MoveDir = DirectionOfLetter(moves_[next_]).value_or(Direction::None);
  ++next_;
  Cells cells(*this);
  MovePlayer(m_, cells);
  view_.showPictures(pictures_);
}

}  // namespace tulie::editor
