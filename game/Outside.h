// The narrow doors through which the rules reach the world: sounds, picture cells, the result
// delay, music.
#pragma once

#include "game/Facts.h"  // the picture, pointer and sound ids

namespace tulie {

// The play screen wires these to its sound player, its 88 picture cells, its Timer1 and the
// music; tests, the solver and the replay tool wire them to recorders or to nothing.
class Outside {
 public:
  virtual ~Outside() = default;
  virtual void PlayResSound(int /*id*/) {}
  virtual void SetPicture(int /*index*/, int /*pictureId*/) {}  // NoPicture clears the cell
  virtual void ResetPointer(int /*index*/) {}                   // default mouse pointer
  virtual void StopResultDelay() {}                             // Timer1.Enabled = False
  virtual void StartResultDelay(int /*milliseconds*/) {}        // Interval, then Enabled = True
  virtual void HideResultScreens() {}                           // frmWin, then frmSplash
  virtual void PlayMusic() {}                                   // plays Module1::MusicFile
};

}  // namespace tulie
