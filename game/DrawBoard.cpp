// The board drawing: redraw what a move can change, find the heroine, draw the jets that reach her,
// judge the level.
#include "game/Rules.h"

namespace tulie {

namespace {

constexpr int kWinDelay = 300;
constexpr int kLossDelay = 1000;

void RedrawPass(Module1& m, Outside& out) {
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      const int k = CellIndex(col, row);
      const Cell letter = m.Board(col, row);
      if (const int picture = RedrawPicture(letter); picture >= 0) out.SetPicture(k, picture);
      if (letter == Letter::Heroine) {
        m.PlayerCol = col;
        m.PlayerRow = row;
      } else if (letter == Letter::Vacated) {
        out.SetPicture(k, Picture::NoPicture);
        m.Board.Set(col, row, Letter::Grass);
      }
    }
  }
}

// True when a jet blocker stands anywhere in the closed range of cells from (c1, r1) to (c2, r2),
// a piece of one column or one row.
bool BlockedBetween(const Module1& m, int c1, int r1, int c2, int r2) {
  for (int row = r1; row <= r2; ++row) {
    for (int col = c1; col <= c2; ++col) {
      if (IsJetBlocker(m.Board(col, row))) return true;
    }
  }
  return false;
}

void DrawJet(Outside& out, int c1, int r1, int c2, int r2, int picture) {
  for (int row = r1; row <= r2; ++row) {
    for (int col = c1; col <= c2; ++col) out.SetPicture(CellIndex(col, row), picture);
  }
}

// One spraying hydrant at (c, r) against the heroine at (pc, pr); the flags stay as they are
// when no condition touches them, so an earlier hydrant's True only repeats its own jet.
void JudgeHydrant(Module1& m, Outside& out, int c, int r) {
  const int pc = m.PlayerCol, pr = m.PlayerRow;
  if (pr < r) m.HydrantBelow = true;
  if (pr > r) m.HydrantAbove = true;
  if (pc < c) m.HydrantRight = true;
  if (pc > c) m.HydrantLeft = true;
  if (pc != c) m.HydrantBelow = m.HydrantAbove = false;
  if (pr != r) m.HydrantRight = m.HydrantLeft = false;

  if (pr < r && pc == c && BlockedBetween(m, c, pr, c, r)) m.HydrantBelow = false;
  if (pr > r && pc == c && BlockedBetween(m, c, r, c, pr)) m.HydrantAbove = false;
  if (pc < c && pr == r && BlockedBetween(m, pc, r, c, r)) m.HydrantRight = false;
  if (pc > c && pr == r && BlockedBetween(m, c, r, pc, r)) m.HydrantLeft = false;

  if (m.HydrantBelow) {
    DrawJet(out, pc, pr + 1, pc, r - 1, Picture::JetDown);
    m.LevelLost = true;
  }
  if (m.HydrantAbove) {
    DrawJet(out, pc, r + 1, pc, pr - 1, Picture::JetDown);
    m.LevelLost = true;
  }
  if (m.HydrantRight) {
    DrawJet(out, pc + 1, pr, c - 1, pr, Picture::JetAcross);
    m.LevelLost = true;
  }
  if (m.HydrantLeft) {
    DrawJet(out, c + 1, pr, pc - 1, pr, Picture::JetAcross);
    m.LevelLost = true;
  }
}

}  // namespace

void DrawBoard(Module1& m, Outside& out) {
  out.StopResultDelay();
  m.LevelWon = true;
  RedrawPass(m, out);
  m.LevelLost = false;
  m.HydrantBelow = m.HydrantAbove = m.HydrantRight = m.HydrantLeft = false;
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      const Cell letter = m.Board(col, row);
      if (letter == Letter::Hydrant) JudgeHydrant(m, out, col, row);
      if (letter == Letter::Flower) m.LevelWon = false;
    }
  }
  if (m.LevelLost) {
    out.PlayResSound(Sound::Splash);
    m.LevelWon = false;
    out.SetPicture(CellIndex(m.PlayerCol, m.PlayerRow), Picture::Drenched);
    m.LevelOver = true;
    out.StartResultDelay(kLossDelay);
  }
  if (m.LevelWon) {
    m.LevelOver = true;
    out.StartResultDelay(kWinDelay);
  }
}

}  // namespace tulie
