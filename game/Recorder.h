// An Outside that records what the rules asked of the world: sounds, picture cells, the result
// delay, and optionally every call in order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/Board.h"
#include "game/Outside.h"

namespace tulie {

class Recorder : public Outside {
 public:
  static constexpr int NeverSet = -1;  // a picture cell no call has touched
  static constexpr int DelayOff = -1;  // the result delay is not running

  explicit Recorder(bool keepLog = false) : keepLog_(keepLog) { pictures.fill(NeverSet); }

  void PlayResSound(int id) override {
    sounds.push_back(id);
    Log("PlayResSound " + std::to_string(id));
  }
  void SetPicture(int index, int pictureId) override {
    if (index >= 0 && index < CellCount) pictures[index] = pictureId;
    Log("SetPicture " + std::to_string(index) + " " + std::to_string(pictureId));
  }
  void ResetPointer(int index) override { Log("ResetPointer " + std::to_string(index)); }
  void StopResultDelay() override {
    resultDelay = DelayOff;
    Log("StopResultDelay");
  }
  void StartResultDelay(int milliseconds) override {
    resultDelay = milliseconds;
    Log("StartResultDelay " + std::to_string(milliseconds));
  }
  void HideResultScreens() override { Log("HideResultScreens"); }
  void PlayMusic() override { Log("PlayMusic"); }

  std::vector<int> sounds;              // every effect id played, in order
  std::array<int, CellCount> pictures;  // what each picture cell shows, or NeverSet
  int resultDelay = DelayOff;           // the interval of the running result delay
  std::vector<std::string> log;         // every call, when keepLog was asked for

 private:
  void Log(std::string entry) {
    if (keepLog_) log.push_back(std::move(entry));
  }
  bool keepLog_;
};

}  // namespace tulie
