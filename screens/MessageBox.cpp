// The program's modal message boxes.
#include "screens/MessageBox.h"

#include "assets/Resources.h"
#include "screens/Screen.h"

namespace tulie {

QMessageBox::StandardButton MsgBox(ScreenManager& manager, const QString& text,
                                   QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
  const MessageRequest request{QStringLiteral("Tulie"), text, icon, buttons, defaultButton};
  manager.beginModal();
  QMessageBox::StandardButton answer;
  if (manager.answerMessages) {
    answer = manager.answerMessages(request);
  } else {
    QMessageBox box(icon, request.title, text, buttons, manager.active());
    box.setWindowIcon(AppIcon());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    answer = static_cast<QMessageBox::StandardButton>(box.exec());
  }
  manager.endModal();
  return answer;
}

}  // namespace tulie
