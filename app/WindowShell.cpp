// The Qt side of the forms' windowing services.
#include "app/WindowShell.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include "app/Program.h"
#include "app/Settings.h"
#include "app/Sound.h"
#include "forms/Texts.h"
#include "screens/MessageBox.h"
#include "screens/Screen.h"

namespace tulie {

// Made always returns a screen, making it on first use. Show, Centre, captions, controls, Describe
// and StartTimer all go through it.
Screen& WindowShell::Made(forms::Window window) {
  return program_.screen(window);
}

Screen* WindowShell::IfMade(forms::Window window) {
  return program_.screenIfMade(window);
}

void WindowShell::Show(forms::Window window) {
  program_.screens().show(Made(window));
}

void WindowShell::Hide(forms::Window window) {
  // Hiding a window whose screen was never made does nothing and creates nothing.
  if (Screen* screen = IfMade(window)) program_.screens().hide(*screen);
}

void WindowShell::Centre(forms::Window window) {
  Made(window).Centre();
}

void WindowShell::SetCaption(forms::Window window, const std::string& caption) {
  Made(window).setWindowTitle(QString::fromStdString(caption));
}

void WindowShell::SetPicture(forms::Window window, int control, int pictureId) {
  Made(window).SetControlPicture(control, pictureId);
}

void WindowShell::SetPointer(forms::Window window, int control, int pointerId) {
  Made(window).SetControlPointer(control, pointerId);
}

void WindowShell::SetVisible(forms::Window window, int control, bool visible) {
  Made(window).SetControlVisible(control, visible);
}

void WindowShell::SetEnabled(forms::Window window, int control, bool enabled) {
  Made(window).SetControlEnabled(control, enabled);
}

void WindowShell::SetText(forms::Window window, int control, const std::string& text) {
  Made(window).SetControlText(control, QString::fromStdString(text));
}

void WindowShell::Describe(forms::Window window, const std::string& words) {
  Screen& screen = Made(window);
  screen.setAccessibleDescription(QString::fromStdString(words));
  // Announced as a change of the window's description, which screen readers speak at once; the
  // same words again are announced again, so a blocked move is heard too.
  QAccessibleEvent changed(&screen, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
}

void WindowShell::StartTimer(forms::Window window, int milliseconds) {
  // A screen without a form timer ignores StartTimer. The interval is set first because
  // QTimer::start restarts a running timer, so a second call starts a fresh count with the new
  // interval.
  if (QTimer* timer = Made(window).formTimer()) {
    timer->setInterval(milliseconds);
    timer->start();
  }
}

void WindowShell::StopTimer(forms::Window window) {
  // Stopping uses IfMade, so a timer on a screen never made has nothing to stop.
  if (Screen* screen = IfMade(window))
    if (QTimer* timer = screen->formTimer()) timer->stop();
}

forms::MessageAnswer WindowShell::Ask(const forms::Message& message) {
  // kIcons is indexed by message.icon cast to int, so its order must follow the forms' icon
  // values: Information, Warning, Question, Critical.
  static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                 QMessageBox::Question, QMessageBox::Critical};
  const bool yesNo = message.buttons == forms::MessageButtons::YesNo;
  // For example, YesNo with defaultAnswer No gives No as the default, and any other answer gives
  // Yes. An Ok box passes NoButton and leaves the choice to the box.
  const QMessageBox::StandardButton defaultButton =
      !yesNo                                              ? QMessageBox::NoButton
      : message.defaultAnswer == forms::MessageAnswer::No ? QMessageBox::No
                                                          : QMessageBox::Yes;
  const QMessageBox::StandardButton answer =
      MsgBox(program_.screens(), QString::fromStdString(message.text),
             kIcons[static_cast<int>(message.icon)],
             yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, defaultButton);
  if (answer == QMessageBox::Yes) return forms::MessageAnswer::Yes;
  if (answer == QMessageBox::No) return forms::MessageAnswer::No;
  // Any button other than Yes or No, Ok included, comes back as Ok.
  return forms::MessageAnswer::Ok;
}

void WindowShell::OpenWebAddress() {
  // The desktop's own browser, started without a shell or a command line built from text; whether
  // one could be started is not waited for.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(forms::MakerAddressText())));
}

void WindowShell::PlayMusic() {
  tulie::PlayMusic(program_);
}

void WindowShell::StopMusic() {
  tulie::StopMusic(program_);
}

void WindowShell::PlayEffect(int soundId) {
  PlayResSound(program_, soundId, "CUSTOM");
}

double WindowShell::SecondsSinceMidnight() {
  // The local time of day is taken in milliseconds and divided by 1000: 00:01:02.500 gives 62.5.
  // The value falls back near 0 at midnight.
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

std::string WindowShell::Get(const std::string& section, const std::string& key) {
  return program_.settings()
      .Get(QString::fromStdString(section), QString::fromStdString(key))
      .toStdString();
}

forms::Store::Saved WindowShell::Save(const std::string& section, const std::string& key,
                                      const std::string& value, Keep keep) {
  // Only the forms' Greater becomes the store's Greater; every other Keep stores the given value.
  const SettingsStore::SaveResult result = program_.settings().Save(
      QString::fromStdString(section), QString::fromStdString(key), QString::fromStdString(value),
      keep == Keep::Greater ? SettingsStore::Keep::Greater : SettingsStore::Keep::Given);
  switch (result) {
    case SettingsStore::SaveResult::Saved:
      return Saved::Yes;
    case SettingsStore::SaveResult::Waiting:
      return Saved::Waiting;
    // Failed breaks out of the switch to the final return, which also answers Failed for any value
    // outside the three cases.
    case SettingsStore::SaveResult::Failed:
      break;
  }
  return Saved::Failed;
}

bool WindowShell::Unreadable() {
  return program_.settings().Unreadable();
}

bool WindowShell::FirstWarning() {
  return program_.settings().FirstWarning();
}

void WindowShell::RemoveStaleTemporaries() {
  // The count of removed files that the store returns is not passed on.
  program_.settings().RemoveStaleTemporaries();
}

std::string WindowShell::Location() {
  // Location is empty when SettingsFilePath finds no home to keep the file in.
  return SettingsFilePath().toStdString();
}

}  // namespace tulie
