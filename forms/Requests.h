// What a form asks of the program instead of calling another form: the moves between screens that
// more than one window takes part in, and the level's end as an event the program routes.
#pragma once

namespace tulie::forms {

enum class LevelEnd { Won, Lost };

class ProgramRequests {
 public:
  virtual ~ProgramRequests() = default;

  // The result delay has run out after a win or a loss. The game shows the matching result
  // screen; the editor's play-test takes the level back instead.
  virtual void LevelEnded(LevelEnd how) = 0;
  // "Main Menu" on the play screen: the game goes back to the menu, the play-test ends.
  virtual void LevelLeft() = 0;
  // The level with this index (level number - 1) chosen as from the menu.
  virtual void ChooseLevel(int index) = 0;
  // Hides the win screen, then the loss screen; ones never made stay unmade.
  virtual void HideResultScreens() = 0;
  // Ends the program at once; after that nothing changes any more.
  virtual void End() = 0;
  virtual bool Ended() = 0;
};

}  // namespace tulie::forms
