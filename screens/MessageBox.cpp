// The program's modal message boxes.
#include "screens/MessageBox.h"

#include <QRegularExpression>

#include "assets/Resources.h"
#include "screens/Screen.h"

namespace tulie {

namespace {

constexpr QChar kWordJoiner(0x2060);

}  // namespace

QString KeepAddressesWhole(const QString& text) {
  // Line breaking allows a break after "https://"; a word joiner between every two characters
  // of an address leaves it none, and draws nothing.
  static const QRegularExpression address(QStringLiteral(R"(https?://\S+)"));
  QString shown = text;
  for (auto it = address.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const qsizetype at = match.capturedStart() + (shown.size() - text.size());
    shown.replace(at, match.capturedLength(),
                  match.captured().split(QString(), Qt::SkipEmptyParts).join(kWordJoiner));
  }
  return shown;
}

QMessageBox::StandardButton MsgBox(ScreenManager& manager, const QString& text,
                                   QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
  const MessageRequest request{QStringLiteral("Tulie"), text, icon, buttons, defaultButton};
  manager.beginModal();
  QMessageBox::StandardButton answer;
  if (manager.answerMessages) {
    answer = manager.answerMessages(request);
  } else {
    QMessageBox box(icon, request.title, KeepAddressesWhole(text), buttons, manager.active());
    box.setWindowIcon(AppIcon());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    answer = static_cast<QMessageBox::StandardButton>(box.exec());
  }
  manager.endModal();
  return answer;
}

}  // namespace tulie
