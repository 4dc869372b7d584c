// The play screen's behaviour: the level start, input, the buttons and the result delay.
#include "forms/PlayForm.h"

#include <iostream>

#include "forms/BoardWords.h"
#include "forms/Texts.h"
#include "game/Module1.h"
#include "game/Rules.h"

namespace tulie::forms {

void PlayForm::Drawing::PlayResSound(int id) {
  form_.shell_.PlayEffect(id);
}
void PlayForm::Drawing::SetPicture(int index, int pictureId) {
  if (index >= 0 && index < CellCount) form_.shell_.SetPicture(Window::Play, index, pictureId);
}
void PlayForm::Drawing::ResetPointer(int index) {
  form_.shell_.SetPointer(Window::Play, index, Pointer::Default);
}
void PlayForm::Drawing::StopResultDelay() {
  form_.shell_.StopTimer(Window::Play);
}
void PlayForm::Drawing::StartResultDelay(int milliseconds) {
  form_.shell_.StartTimer(Window::Play, milliseconds);
}
void PlayForm::Drawing::HideResultScreens() {
  form_.program_.HideResultScreens();
}
void PlayForm::Drawing::PlayMusic() {
  form_.shell_.PlayMusic();
}

PlayForm::PlayForm(Module1& m, Shell& shell, ProgramRequests& program)
    : m_(m), shell_(shell), program_(program), drawing_(*this) {}

void PlayForm::SetLevelCaption(int level) {
  shell_.SetCaption(Window::Play, LevelCaption(level));
}

void PlayForm::Form_Activate() {
  shell_.Centre(Window::Play);
  const LevelStartResult start = StartLevel(m_, drawing_);
  levelMissing_ = !start.loaded;
  shell_.Describe(Window::Play, BoardWords(m_));
  if (start.loaded) return;
  // A file that is there but unusable gets the same message; its reason helps whoever fixes it.
  if (start.problem != LevelProblem::Missing && !start.message.empty())
    std::cerr << "tulie: " << start.message << '\n';
  shell_.Ask({"Level " + std::to_string(m_.CurrentLevel) +
                  " is not available. There may be an error with the levels. Please reinstall "
                  "Tulie or the Expansion Pack.",
              MessageIcon::Critical, MessageButtons::Ok});
}

void PlayForm::Form_KeyDown(Key key) {
  switch (key) {
    case Key::Up:
      cmdUp_Click();
      break;
    case Key::Down:
      cmdDown_Click();
      break;
    case Key::Left:
      cmdLeft_Click();
      break;
    case Key::Right:
      cmdRight_Click();
      break;
    case Key::Other:
      break;
  }
}

void PlayForm::imgBlock_MouseMove(int Index) {
  m_.PlayerTile = (m_.PlayerRow - 1) * Columns + (m_.PlayerCol - 1);
  const int tile = m_.PlayerTile;
  // Neighbours are counted on the index alone, so the ends of two rows touch.
  const struct {
    int index;
    int pointer;
    Direction direction;
  } neighbours[] = {{tile + Columns, Pointer::ArrowDown, Direction::Down},
                    {tile - Columns, Pointer::ArrowUp, Direction::Up},
                    {tile - 1, Pointer::ArrowLeft, Direction::Left},
                    {tile + 1, Pointer::ArrowRight, Direction::Right}};
  for (const auto& n : neighbours) {
    if (Index == n.index) {
      shell_.SetPointer(Window::Play, Index, n.pointer);
      m_.HoverDir = n.direction;
      return;
    }
  }
  for (const auto& n : neighbours) {
    if (n.index >= 0 && n.index < CellCount)
      shell_.SetPointer(Window::Play, n.index, Pointer::Default);
  }
  m_.HoverDir = Direction::None;
}

void PlayForm::imgBlock_Click(int) {
  if (m_.HoverDir != Direction::None) Move(m_.HoverDir);
}

void PlayForm::Move(Direction direction) {
  m_.MoveDir = direction;
  MovePlayer(m_, drawing_);
  // Said after every move request, a blocked one too: the player hears that nothing moved.
  shell_.Describe(Window::Play, BoardWords(m_));
}

// A finished level holds the buttons until the result screen takes over; after a level that
// could not be loaded they stay free, so the player can retry or leave.
bool PlayForm::ButtonsBlocked() const {
  return m_.LevelOver && !levelMissing_;
}

void PlayForm::cmdRestart_Click() {
  if (ButtonsBlocked()) return;
  Form_Activate();
}

void PlayForm::cmdMenu_Click() {
  if (ButtonsBlocked()) return;
  program_.LevelLeft();
}

void PlayForm::Timer1_Timer() {
  shell_.StopTimer(Window::Play);
  if (m_.LevelWon) {
    program_.LevelEnded(LevelEnd::Won);
    m_.LevelWon = false;
  }
  if (m_.LevelLost) {
    program_.LevelEnded(LevelEnd::Lost);
    m_.LevelLost = false;
  }
}

}  // namespace tulie::forms
