// The shared state every screen and routine reads and writes directly, under its own name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Direction.h"
#include "game/Random.h"

namespace tulie {

// Where a result screen leads once it loses the focus: nowhere yet, the menu, or the level again.
enum class NextStep { None, Menu, Restart };

// Every variable starts unset: flags False, numbers 0, texts "", cells NoLetter.
struct Module1 {
  double MaxLevel = 0;  // stored progress as read by the menu
  int CurrentLevel = 0;
  BoardGrid Board;
  int PlayerCol = 0;  // 0: names no cell yet
  int PlayerRow = 0;
  Direction MoveDir = Direction::None;
  bool LevelWon = false;
  bool LevelLost = false;
  bool HydrantRight = false;
  bool HydrantLeft = false;
  bool HydrantBelow = false;
  bool HydrantAbove = false;
  Direction HoverDir = Direction::None;  // the neighbour under the pointer, if any
  int PlayerTile = 0;
  std::string MusicFile;
  bool MusicLoop = false;
  bool GameMusicOn = false;
  NextStep NextAction = NextStep::None;  // where a result screen leads
  bool LevelOver = false;
  std::vector<std::uint8_t> SoundBuffer;  // the whole wave file of the effect started last

  // Not game variables but the program's surroundings, without a trailing separator: the folder
  // holding the program and its music, and the folder the level files are read from. An empty
  // LevelFolder is the program folder, the shipped levels; "--levels DIR" names another.
  std::string ProgramFolder;
  std::string LevelFolder;
  Random Rng;
};

// The folder the level files are read from.
inline const std::string& LevelsFrom(const Module1& m) {
  return m.LevelFolder.empty() ? m.ProgramFolder : m.LevelFolder;
}

}  // namespace tulie
