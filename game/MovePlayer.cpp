// The move engine: one move request applies at most one of the seven move rules, then redraws.
#include "game/MoveRules.h"
#include "game/Rules.h"

namespace tulie {

namespace {

bool NamesACell(int col, int row) {
  return col >= 1 && col <= Columns && row >= 1 && row <= Rows;
}

}  // namespace

void MovePlayer(Module1& m, Outside& out) {
  if (m.LevelOver) return;
  const auto step = NameOf(m.MoveDir);
  if (!step) return;
  const int dc = step->dc, dr = step->dr;
  // Before any level has loaded the heroine's position names no cell; nothing can move.
  if (!NamesACell(m.PlayerCol, m.PlayerRow)) return;

  const int hc = m.PlayerCol, hr = m.PlayerRow;
  const int tc = hc + dc, tr = hr + dr;
  const int uc = tc + dc, ur = tr + dr;
  if (const MoveRule* rule = FiringRule(m.Board(tc, tr), m.Board(uc, ur))) {
    m.Board.Set(hc, hr, Letter::Vacated);
    m.Board.Set(tc, tr, Letter::Heroine);
    if (rule->newBeyond != NoLetter) m.Board.Set(uc, ur, rule->newBeyond);
    out.PlayResSound(rule->sound);
  }
  DrawBoard(m, out);
}

}  // namespace tulie
