// Jets by running DrawBoard on copies of the board with a recorder listening.
#include "editor/Jets.h"

#include "editor/LevelEdits.h"
#include "editor/Proof.h"
#include "game/Recorder.h"
#include "game/Rules.h"

namespace tulie::editor {

// Copies the rows into a fresh Module1 and runs DrawBoard once with a Recorder listening. The jet
// and drenched pictures are kept only if that draw left LevelLost set, so a heroine who is not
// drenched gives all zeros.
std::array<int, CellCount> StartJets(const LevelRows& rows) {
  std::array<int, CellCount> jets{};
  Module1 m;
  // StartedBoard is false when there is no "G"; the array stays all zero.
  if (!StartedBoard(rows, m)) return jets;
  Recorder pictures;
  DrawBoard(m, pictures);
  if (!m.LevelLost) return jets;
  for (int i = 0; i < CellCount; ++i) {
    const int id = pictures.pictures[i];
    if (id == Picture::JetAcross || id == Picture::JetDown || id == Picture::Drenched) jets[i] = id;
  }
  return jets;
}

std::array<bool, CellCount> WetCells(const LevelRows& rows) {
  std::array<bool, CellCount> wet{};
  // The old heroine is lifted so that each trial holds one "G". Otherwise FindHeroine, which takes
  // the last "G", could pick her instead of the trial cell.
  LevelRows alone = rows;  // the board with the heroine lifted off it
  for (auto& row : alone)
    for (Cell& cell : row)
      if (cell == Letter::Heroine) cell = Letter::Grass;
  for (int i = 0; i < CellCount; ++i) {
    const int col = IndexColumn(i), row = IndexRow(i);
    const Cell here = rows[row - 1][col - 1];
    if (here != Letter::Grass && here != Letter::Flower && here != Letter::Heroine) continue;
    LevelRows placed = alone;
    placed[row - 1][col - 1] = Letter::Heroine;
    Module1 m;
    // Its result is not checked, because placed always holds the "G" set just above.
    StartedBoard(placed, m);
    Outside quiet;
    DrawBoard(m, quiet);
    wet[i] = m.LevelLost;
  }
  return wet;
}

}  // namespace tulie::editor
