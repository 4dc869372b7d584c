// The palette of the nine level letters, each shown with the game's picture and its key.
#pragma once

#include <QWidget>
#include <array>

#include "game/Board.h"

class QButtonGroup;
class QToolButton;

namespace tulie::editor {

class Palette : public QWidget {
  Q_OBJECT

 public:
  explicit Palette(QWidget* parent = nullptr);

  void choose(Cell letter);
  Cell chosen() const { return chosen_; }
  QToolButton* button(Cell letter) const;

 signals:
  void letterChosen(tulie::Cell letter);

 private:
  QButtonGroup* group_;
  Cell chosen_ = Letter::Stone;
};

struct PaletteEntry {
  Cell letter;
  const char* name;  // what the tile is
  const char* key;   // the key that paints it
};

// Grass, heroine, stone, box, wrench, mower, weed, flower, spraying hydrant.
const std::array<PaletteEntry, 9>& PaletteEntries();

}  // namespace tulie::editor
