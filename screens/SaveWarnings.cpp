// The texts of a save that did not reach the disk.
#include "screens/SaveWarnings.h"

#include <QByteArray>
#include <QMessageBox>
#include <cstdio>

#include "screens/MessageBox.h"
#include "screens/Program.h"
#include "screens/Settings.h"

namespace tulie {

// Warns once per run, since FirstWarning is true only on its first call, and picks one reason in
// order: no settings path, then an unreadable file, else an unwritable one.
void WarnProgressNotSaved(Program& program) {
  SettingsStore& settings = program.settings();
  // The game goes on with the level open until it ends; the player should know it will not last.
  if (!settings.FirstWarning()) return;
  const QString path = SettingsFilePath();
  QString why;
  if (path.isEmpty()) {
    why = QStringLiteral(
        "There is no home folder to keep it in: neither HOME nor "
        "XDG_CONFIG_HOME is set.");
  } else if (settings.Unreadable()) {
    why = QStringLiteral("The settings file %1 cannot be read, so it is left as it is.").arg(path);
  } else {
    why = QStringLiteral("The settings file %1 cannot be written.").arg(path);
  }
  MsgBox(program.screens(),
         QStringLiteral("Your progress could not be saved, so the levels you have opened will be "
                        "closed again the next time you play.\n\n") +
             why,
         QMessageBox::Warning, QMessageBox::Ok);
}

// Gives the same three reasons as the dialog, on standard error, every time it is called: it does
// not consult FirstWarning.
void ReportStoreNotWritable(Program& program) {
  const QString file = SettingsFilePath();
  if (file.isEmpty()) {
    std::fprintf(stderr,
                 "tulie: neither HOME nor XDG_CONFIG_HOME is set, so there is no folder for the "
                 "settings file; progress will not be kept.\n");
    return;
  }
  // The path is printed in the local 8-bit encoding; the byte array must outlive the fprintf calls
  // that read its constData().
  const QByteArray path = file.toLocal8Bit();
  // Unreadable() examines the file on disk at each call, so the message matches its state now.
  if (program.settings().Unreadable()) {
    std::fprintf(stderr,
                 "tulie: cannot read the settings file %s; it is left as it is, and progress "
                 "made in this run will not be kept.\n",
                 path.constData());
  } else {
    std::fprintf(stderr, "tulie: cannot write the settings file %s; progress will not be kept.\n",
                 path.constData());
  }
}

}  // namespace tulie
