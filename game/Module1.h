// The shared state every screen and routine reads and writes directly, under its own name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Random.h"

namespace tulie {

// Every variable starts unset: flags False, numbers 0, texts "", cells NoLetter.
struct Module1 {
  double MaxLevel = 0;  // stored progress as read by the menu
  int CurrentLevel = 0;
  BoardGrid Board;
  int PlayerCol = 0;  // 0: names no cell yet
  int PlayerRow = 0;
  std::string MoveDir;  // "up", "down", "left", "right"
  bool LevelWon = false;
  bool LevelLost = false;
  bool HydrantRight = false;
  bool HydrantLeft = false;
  bool HydrantBelow = false;
  bool HydrantAbove = false;
  std::string HoverDir;  // "up", "down", "left", "right", "none"
  int PlayerTile = 0;
  std::string MusicFile;
  bool MusicLoop = false;
  bool GameMusicOn = false;
  std::string NextAction;  // "menu" or "restart"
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
