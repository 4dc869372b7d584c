// The move engine: one move request applies at most one of the seven move rules, then redraws.
#include "game/Rules.h"

namespace tulie {

namespace {

struct MoveRule {
  Cell target;     // T, the cell in front of the heroine
  Cell beyond;     // U, the cell behind T; NoLetter when the rule does not read it
  Cell newBeyond;  // written into U; NoLetter when the rule leaves U alone
  int sound;
};

// Tested in this order; each one writes "G" into T, so at most one fires per request.
constexpr MoveRule kRules[] = {
    {Letter::Grass, NoLetter, NoLetter, Sound::Step},
    {Letter::Box, Letter::Grass, Letter::Box, Sound::Push},
    {Letter::Wrench, Letter::Grass, Letter::Wrench, Sound::Push},
    {Letter::Wrench, Letter::Hydrant, Letter::ClosedHydrant, Sound::CloseHydrant},
    {Letter::Mower, Letter::Grass, Letter::Mower, Sound::Push},
    {Letter::Mower, Letter::Weed, Letter::Mower, Sound::MowWeed},
    {Letter::Flower, NoLetter, NoLetter, Sound::PickFlower},
};

bool NamesACell(int col, int row) {
  return col >= 1 && col <= Columns && row >= 1 && row <= Rows;
}

}  // namespace

void MovePlayer(Module1& m, Outside& out) {
  if (m.LevelOver) return;
  int dc = 0;
  int dr = 0;
  if (m.MoveDir == "up") {
    dr = -1;
  } else if (m.MoveDir == "down") {
    dr = 1;
  } else if (m.MoveDir == "left") {
    dc = -1;
  } else if (m.MoveDir == "right") {
    dc = 1;
  } else {
    return;
  }
  // Before any level has loaded the heroine's position names no cell; nothing can move.
  if (!NamesACell(m.PlayerCol, m.PlayerRow)) return;

  const int hc = m.PlayerCol, hr = m.PlayerRow;
  const int tc = hc + dc, tr = hr + dr;
  const int uc = tc + dc, ur = tr + dr;
  for (const MoveRule& rule : kRules) {
    if (m.Board(tc, tr) != rule.target) continue;
    if (rule.beyond != NoLetter && m.Board(uc, ur) != rule.beyond) continue;
    m.Board.Set(hc, hr, Letter::Vacated);
    m.Board.Set(tc, tr, Letter::Heroine);
    if (rule.newBeyond != NoLetter) m.Board.Set(uc, ur, rule.newBeyond);
    out.PlayResSound(rule.sound);
    break;
  }
  DrawBoard(m, out);
}

}  // namespace tulie
