// tulie-levels replay: start a level file, run a string of move requests, print what happened.
#include "tools/levels/ReplayCommand.h"

#include <cstdio>

#include "game/Recorder.h"
#include "game/Rules.h"

namespace tulie::levels {

namespace {

// Replays a level from the command line: Replay checks the argument count and every move letter
// before starting anything, starts the level into a Module1 with a Recorder, then feeds each
// letter to MovePlayer and prints the sounds that move made. After the moves it prints the
// outcome, the heroine's cell and WriteBoard's two grids, board letters and recorded pictures,
// where Printable and PictureToken keep every cell one fixed-width token.
char Printable(Cell cell) {
  return cell >= 0x20 && cell <= 0x7E ? static_cast<char>(cell) : '?';
}

std::string PictureToken(int picture) {
  // A picture never recorded prints as three dashes, the same width as a padded number.
  if (picture == Recorder::NeverSet) return "---";
  char text[16];
  // Pads to three digits, so 7 prints as "007"; sixteen bytes hold any int.
  std::snprintf(text, sizeof text, "%03d", picture);
  return text;
}

void WriteBoard(const Module1& m, const Recorder& rec, std::ostream& out) {
  out << "board\n";
  for (int row = 1; row <= Rows; ++row) {
    out << '|';
    for (int col = 1; col <= Columns; ++col) out << Printable(m.Board(col, row));
    out << "|\n";
  }
  out << "pictures\n";
  for (int row = 1; row <= Rows; ++row) {
    for (int col = 1; col <= Columns; ++col) {
      out << (col > 1 ? " " : "") << PictureToken(rec.pictures[CellIndex(col, row)]);
    }
    out << '\n';
  }
}

}  // namespace

int Replay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "tulie-levels replay: expected LEVEL-FILE MOVES\n";
    return UsageError;
  }
  const std::string& path = args[0];
  const std::string& moves = args[1];
  // Every letter is checked before the level starts, so a bad one yields no move output at all.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (!DirectionOfLetter(moves[i])) {
      err << "tulie-levels replay: bad move at position " << i + 1
          << ": MOVES is a string of U, D, L and R\n";
      return UsageError;
    }
  }

  Module1 m;
  Recorder rec;  // plays no music: PlayMusic only records
  const LevelStartResult start = StartLevel(m, rec, path);
  if (!start.loaded) {
    err << "tulie-levels replay: " << start.message << '\n';
    return UsageError;
  }

  std::string outcome = "outcome playing";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    out << "move " << i + 1 << ' ' << moves[i];
    // Once a move ends the level, each later letter is only listed, so the outcome line is set
    // just once.
    if (m.LevelOver) {
      out << " ignored\n";
      continue;
    }
    // Cleared per move so only this move's sounds are printed.
    rec.sounds.clear();
    m.MoveDir = *DirectionOfLetter(moves[i]);
    MovePlayer(m, rec);
    out << " sounds";
    for (int id : rec.sounds) out << ' ' << id;
    out << '\n';
    if (m.LevelOver) {
      // Names the move that ended it, as "outcome won 5" when the fifth letter took the last
      // flower.
      outcome = std::string(m.LevelLost ? "outcome lost " : "outcome won ") + std::to_string(i + 1);
    }
  }
  out << outcome << '\n';
  out << "player " << m.PlayerCol << ' ' << m.PlayerRow << '\n';
  WriteBoard(m, rec, out);
  return 0;
}

}  // namespace tulie::levels
