// The texts that name the maker and open its page: the instruction line and the address label.
#include "screens/Maker.h"

#include <QDesktopServices>
#include <QUrl>

#include "assets/Version.h"

namespace tulie {

QString MenuInstructionText() {
  return QStringLiteral(
             "Click the level you wish to play. You may play additional levels with the Tulie "
             "Expansion Pack. "
             "Click below to connect to ") +
         QString::fromUtf8(SiteName) + QStringLiteral(" for more information.");
}

QString MakerAddressText() {
  return QString::fromUtf8(WebAddress);
}

void OpenMakerPage() {
  // The desktop's own browser, started without a shell or a command line built from text.
  QDesktopServices::openUrl(QUrl(QString::fromUtf8(WebAddress)));
}

}  // namespace tulie
