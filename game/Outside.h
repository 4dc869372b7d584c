// The narrow doors through which the rules reach the world: sounds, picture cells, the result
// delay, music.
#pragma once

namespace tulie {

// Picture ids of the tile bitmaps; NoPicture clears a cell so the white background shows.
namespace Picture {
inline constexpr int NoPicture = 0;
inline constexpr int Box = 101;
inline constexpr int Flower = 102;
inline constexpr int Heroine = 103;
inline constexpr int Hydrant = 104;
inline constexpr int Mower = 105;
inline constexpr int Weed = 106;
inline constexpr int Wrench = 107;
inline constexpr int JetAcross = 108;
inline constexpr int JetDown = 109;
inline constexpr int Stone = 110;
inline constexpr int ClosedHydrant = 111;
inline constexpr int Drenched = 112;
}  // namespace Picture

// Pointer icon ids: the arrow a hovered neighbour of the heroine shows, or the default pointer.
namespace Pointer {
inline constexpr int Default = 0;
inline constexpr int ArrowDown = 101;
inline constexpr int ArrowLeft = 102;
inline constexpr int ArrowRight = 103;
inline constexpr int ArrowUp = 104;
}  // namespace Pointer

// Sound effect ids (resource type "CUSTOM").
namespace Sound {
inline constexpr int Push = 101;
inline constexpr int MowWeed = 102;
inline constexpr int Click = 103;
inline constexpr int Splash = 104;
inline constexpr int Step = 105;
inline constexpr int CloseHydrant = 106;
inline constexpr int PickFlower = 107;
}  // namespace Sound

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
