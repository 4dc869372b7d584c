// The level start: clear the level's end, start a random level track, read the file, draw every
// cell, find the heroine.
#include <cmath>

#include "game/Rules.h"

namespace tulie {

int LevelTrackNumber(double r) {
  return static_cast<int>(std::floor(r * (LastLevelTrack - FirstLevelTrack + 1) + FirstLevelTrack));
}

LevelStartResult StartLevel(Module1& m, Outside& out) {
  return StartLevel(m, out, LevelFilePath(LevelsFrom(m), m.CurrentLevel));
}

LevelStartResult StartLevel(Module1& m, Outside& out, const std::string& levelPath) {
  m.LevelOver = false;
  m.GameMusicOn = true;
  m.MusicLoop = true;
  out.HideResultScreens();
  const int track = LevelTrackNumber(m.Rng.Rnd());
  m.MusicFile = m.ProgramFolder + "/" + LevelTrackName(track);
  out.PlayMusic();  // the track starts before the level file is looked at

  LevelReadResult file = ReadLevelFile(levelPath);
  if (file.problem != LevelProblem::None) {
    // Board and pictures keep whatever they held, so no move may act on them: the level
    // counts as over until a level loads.
    m.LevelOver = true;
    return {false, file.problem, std::move(file.message)};
  }
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) m.Board.Set(col, row, file.rows[row - 1][col - 1]);
  }
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      const int index = CellIndex(col, row);
      const Cell letter = m.Board(col, row);
      out.ResetPointer(index);
      if (const int picture = LevelStartPicture(letter); picture >= 0)
        out.SetPicture(index, picture);
      if (letter == Letter::Heroine) {
        m.PlayerCol = col;
        m.PlayerRow = row;
      }
    }
  }
  return {true, LevelProblem::None, {}};
}

}  // namespace tulie
