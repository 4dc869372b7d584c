// Modal message boxes with the program's title "Tulie", and the form in which tests answer them.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace tulie {

class ScreenManager;

struct MessageRequest {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Shows a modal box titled "Tulie" in front of the active screen and returns the button the
// player pressed. While it is open no activation report changes the active screen.
//   MsgBox(manager, "Level 3 is not available...", QMessageBox::Critical, QMessageBox::Ok);
//   MsgBox(manager, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
//   QMessageBox::Yes);
QMessageBox::StandardButton MsgBox(
    ScreenManager& manager, const QString& text, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The text as a box shows it: each web address kept whole on one line, however the text wraps.
QString KeepAddressesWhole(const QString& text);

// Tests set one on the screen manager: every box is handed to it instead of being shown.
using MessageAnswerer = std::function<QMessageBox::StandardButton(const MessageRequest&)>;

}  // namespace tulie
