// Drawing the grid and turning mouse strokes and keys into paint requests.
#include "editor/BoardView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "assets/Resources.h"
#include "editor/Jets.h"
#include "game/Rules.h"

namespace tulie::editor {

namespace {
const QColor kGridLine(208, 208, 216);
const QColor kWetTint(80, 150, 255, 46);
const QColor kCursor(40, 60, 200);
const QColor kStrange(255, 214, 214);
}  // namespace

// Keys outside the switch give nothing, so keyPressEvent hands them on to QWidget; Space, Delete
// and Backspace all paint grass.
std::optional<Cell> LetterOfKey(int key) {
  switch (key) {
    case Qt::Key_G:
    case Qt::Key_X:
    case Qt::Key_B:
    case Qt::Key_W:
    case Qt::Key_M:
    case Qt::Key_P:
    case Qt::Key_F:
    case Qt::Key_L:
      return static_cast<Cell>(key);  // Qt's letter keys are their upper-case ASCII codes
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      return Letter::Grass;
    default:
      return std::nullopt;
  }
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The size is fixed at sizeHint, one pixel past the cells, so the last grid line at Columns *
  // kCell falls inside the widget. With tracking off, move events arrive only while a button is
  // held.
  setFixedSize(sizeHint());
  setMouseTracking(false);
  setAccessibleName(QStringLiteral("Level grid"));
}

void BoardView::setLevel(const LevelRows& rows) {
  // Jets and wet cells are worked out anew on every call; while pictures are shown, the rows are
  // kept but drawn only after showLevel().
  rows_ = rows;
  jets_ = StartJets(rows);
  wet_ = WetCells(rows);
  update();
}

void BoardView::showPictures(const std::array<int, CellCount>& pictures) {
  shown_ = pictures;
  // A drag under way stops painting, and its release then emits no strokeEnded.
  dragLetter_.reset();
  update();
}

void BoardView::showLevel() {
  shown_.reset();
  update();
}

const QPixmap& BoardView::Picture(int id) {
  auto found = pictures_.find(id);
  if (found == pictures_.end()) found = pictures_.insert(id, LoadResPicture(id));
  return *found;
}

void BoardView::DrawCell(QPainter& painter, int index, const QRect& box) {
  if (shown_) {
    // In show mode a cell is only its picture, or white for NoPicture; no jets or tint are drawn.
    if (const int id = (*shown_)[index]; id != Picture::NoPicture)
      painter.drawPixmap(box, Picture(id));
    return;
  }
  // IndexRow and IndexColumn count from 1, so both are lowered to index rows_.
  const Cell letter = rows_[IndexRow(index) - 1][IndexColumn(index) - 1];
  const int id = LevelStartPicture(letter);
  if (id > 0) {
    painter.drawPixmap(box, Picture(id));
  } else if (letter == NoLetter) {
    // A short line of a refused file: the game blocks here and draws nothing.
    painter.fillRect(box, QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
  } else if (id < 0) {
    // A byte the game stores but never draws: show which one.
    painter.fillRect(box, kStrange);
    painter.setPen(Qt::darkRed);
    // Printable ASCII shows the byte itself in large type; any other byte shows as two hex digits,
    // so byte 7 reads 0x07.
    const QString text = letter >= 0x21 && letter < 0x7F
                             ? QString(QChar(static_cast<char16_t>(letter)))
                             : QStringLiteral("0x%1").arg(letter, 2, 16, QChar('0'));
    QFont font = painter.font();
    font.setPixelSize(letter >= 0x21 && letter < 0x7F ? 28 : 16);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
  }
  // The tint goes only under cells without a jet, and the jet picture is drawn last, over the
  // tile.
  if (wet_[index] && jets_[index] == 0) painter.fillRect(box, kWetTint);
  if (jets_[index] != 0) painter.drawPixmap(box, Picture(jets_[index]));
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  for (int i = 0; i < CellCount; ++i)
    DrawCell(painter, i, QRect((i % Columns) * kCell, (i / Columns) * kCell, kCell, kCell));
  painter.setPen(kGridLine);
  for (int c = 0; c <= Columns; ++c) painter.drawLine(c * kCell, 0, c * kCell, Rows * kCell);
  for (int r = 0; r <= Rows; ++r) painter.drawLine(0, r * kCell, Columns * kCell, r * kCell);
  if (hasFocus() && !shown_) {
    QPen pen(kCursor, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset 2 pixels, the 3-pixel pen stays inside the cell; the cursor is hidden when the grid
    // lacks focus or is showing pictures.
    painter.drawRect((cursorCol_ - 1) * kCell + 2, (cursorRow_ - 1) * kCell + 2, kCell - 4,
                     kCell - 4);
  }
}

bool BoardView::CellAt(const QPoint& point, int& col, int& row) const {
  // Division rounds toward zero, so without this check x = -10 would land in column 1. Otherwise x
  // = 130 gives 130 / 64 + 1 = column 3.
  if (point.x() < 0 || point.y() < 0) return false;
  col = point.x() / kCell + 1;
  row = point.y() / kCell + 1;
  return col <= Columns && row <= Rows;
}

void BoardView::PaintAt(const QPoint& point) {
  int col = 0, row = 0;
  // Only a stroke begun by a press paints; every move inside one cell emits again for that same
  // cell.
  if (!dragLetter_ || !CellAt(point, col, row)) return;
  cursorCol_ = col;
  cursorRow_ = row;
  emit paintRequested(col, row, *dragLetter_);
  update();
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (shown_) return;
  if (event->button() == Qt::LeftButton)
    dragLetter_ = brush_;
  else if (event->button() == Qt::RightButton)
    dragLetter_ = Letter::Grass;
  else
    return;
  PaintAt(event->position().toPoint());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  PaintAt(event->position().toPoint());
}

void BoardView::mouseReleaseEvent(QMouseEvent*) {
  if (!dragLetter_) return;
  dragLetter_.reset();
  emit strokeEnded();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  // While pictures are shown, or with Ctrl or Alt held, keys go to QWidget and on to the parent.
  if (shown_ || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      cursorCol_ = std::max(1, cursorCol_ - 1);
      break;
    case Qt::Key_Right:
      cursorCol_ = std::min(Columns, cursorCol_ + 1);
      break;
    case Qt::Key_Up:
      cursorRow_ = std::max(1, cursorRow_ - 1);
      break;
    case Qt::Key_Down:
      cursorRow_ = std::min(Rows, cursorRow_ + 1);
      break;
    default:
      if (const auto letter = LetterOfKey(event->key())) {
        // A letter key is a stroke of one cell: paint, then end it at once.
        emit paintRequested(cursorCol_, cursorRow_, *letter);
        emit strokeEnded();
        break;
      }
      QWidget::keyPressEvent(event);
      return;
  }
  update();
}

}  // namespace tulie::editor
