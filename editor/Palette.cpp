// The palette's buttons and the one chosen letter.
#include "editor/Palette.h"

#include <QButtonGroup>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "assets/Resources.h"
#include "game/Rules.h"

namespace tulie::editor {

// The order here is the buttons' order from top to bottom. Each entry's letter also serves as its
// button id in the group.
const std::array<PaletteEntry, 9>& PaletteEntries() {
  static const std::array<PaletteEntry, 9> entries{{
      {Letter::Grass, "Grass", "Space"},
      {Letter::Heroine, "Tulie", "G"},
      {Letter::Stone, "Stone", "X"},
      {Letter::Box, "Box", "B"},
      {Letter::Wrench, "Wrench", "W"},
      {Letter::Mower, "Mower", "M"},
      {Letter::Weed, "Weed", "P"},
      {Letter::Flower, "Flower", "F"},
      {Letter::Hydrant, "Hydrant", "L"},
  }};
  return entries;
}

namespace {
QIcon TileIcon(Cell letter) {
  // When the letter has a start picture (id above 0), its picture is used. Otherwise the letter is
  // grass, and a white 64-pixel tile with a grey border is drawn.
  const int id = LevelStartPicture(letter);
  if (id > 0) return QIcon(LoadResPicture(id));
  QPixmap white(64, 64);  // grass: the play screen's white
  white.fill(Qt::white);
  QPainter painter(&white);
  painter.setPen(QColor(180, 180, 190));
  painter.drawRect(0, 0, 63, 63);
  return QIcon(white);
}
}  // namespace

Palette::Palette(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  // Exclusive, so checking one button unchecks the one checked before, and one letter shows as
  // chosen at a time.
  group_->setExclusive(true);
  for (const PaletteEntry& entry : PaletteEntries()) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setIcon(TileIcon(entry.letter));
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(QStringLiteral("%1  (%2)").arg(entry.name, entry.key));
    button->setToolTip(QStringLiteral("Paint %1: left button or the %2 key; the right button "
                                      "paints grass")
                           .arg(QString::fromLatin1(entry.name).toLower(), entry.key));
    button->setAccessibleName(QString::fromLatin1(entry.name));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The buttons never take keyboard focus, so clicking one leaves focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Using the letter as the id lets choose() and button() find a button by its letter, and lets
    // idClicked hand the letter back directly.
    group_->addButton(button, entry.letter);
    layout->addWidget(button);
  }
  layout->addStretch();
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    chosen_ = static_cast<Cell>(id);
    emit letterChosen(chosen_);
  });
  // This checks the button of the starting letter (Stone) so the palette shows it chosen from the
  // start.
  choose(chosen_);
}

void Palette::choose(Cell letter) {
  // Checking a button from code does not emit idClicked, so chosen_ is set and the signal is
  // emitted here. If the letter has no button, nothing is checked, but chosen_ and the signal
  // still follow the letter.
  if (QAbstractButton* b = group_->button(letter)) b->setChecked(true);
  chosen_ = letter;
  emit letterChosen(letter);
}

QToolButton* Palette::button(Cell letter) const {
  // Every button in the group is a QToolButton made in the constructor. The result is null for a
  // letter with no button.
  return static_cast<QToolButton*>(group_->button(letter));
}

}  // namespace tulie::editor
