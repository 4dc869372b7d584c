// The recording page behind web/Bridge.h, for the browser shell's tests under node.
#include "tests/web/FakePage.h"

#include <algorithm>

#include "web/Bridge.h"

namespace tulie::web::test {

// A function-local static gives the whole test process a single shared page. Tests reset it
// between cases by assigning a fresh FakePage to it.
FakePage& Page() {
  static FakePage page;
  return page;
}

// Swapping with an empty vector clears calls while handing them back. Each Take therefore returns
// only the calls recorded since the previous Take.
std::vector<std::string> FakePage::Take() {
  std::vector<std::string> taken;
  taken.swap(calls);
  return taken;
}

bool FakePage::Called(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace tulie::web::test

namespace tulie::web::page {

using test::Page;

namespace {
// Each page function below records its call as words joined by single spaces. For example,
// SetVisible(1, 0, true) records "visible 1 0 1", because N(true) becomes "1".
void Record(const std::string& call) {
  Page().calls.push_back(call);
}
std::string N(int n) {
  return std::to_string(n);
}
}  // namespace

void ShowWindow(int window) {
  Record("show " + N(window));
}
void HideWindow(int window) {
  Record("hide " + N(window));
}
void RaiseWindow(int window) {
  Record("raise " + N(window));
}
void CentreWindow(int window) {
  Record("centre " + N(window));
}
void SetCaption(int window, const std::string& caption) {
  Record("caption " + N(window) + " " + caption);
}
void SetPicture(int window, int control, int pictureId) {
  Record("picture " + N(window) + " " + N(control) + " " + N(pictureId));
}
void SetPointer(int window, int control, int pointerId) {
  Record("pointer " + N(window) + " " + N(control) + " " + N(pointerId));
}
void SetVisible(int window, int control, bool visible) {
  Record("visible " + N(window) + " " + N(control) + " " + N(visible));
}
void SetEnabled(int window, int control, bool enabled) {
  Record("enabled " + N(window) + " " + N(control) + " " + N(enabled));
}
void SetText(int window, int control, const std::string& text) {
  Record("text " + N(window) + " " + N(control) + " " + text);
}
// Only the window number is recorded, and the description text is dropped.
void Describe(int window, const std::string&) {
  Record("describe " + N(window));
}
void StartTimer(int window, int milliseconds) {
  Record("timer " + N(window) + " " + N(milliseconds));
}
void StopTimer(int window) {
  Record("stop timer " + N(window));
}
// Records "ask" and keeps the text in asked, then runs whileAsking before returning. A test can
// therefore act while the box is still open. The preset answer is returned, and the three int
// arguments are ignored.
int Ask(const std::string& text, int, int, int) {
  Record("ask");
  Page().asked.push_back(text);
  if (Page().whileAsking) Page().whileAsking();
  return Page().answer;
}
void OpenWebAddress(const std::string& address) {
  Record("open " + address);
}
void PlayMusic(const std::string& file, bool loop) {
  Record("music " + file + " " + N(loop));
}
void StopMusic() {
  Record("stop music");
}
void PlayEffect(int soundId) {
  Record("effect " + N(soundId));
}
// A fixed time, so anything that depends on the clock comes out the same on every run.
double SecondsSinceMidnight() {
  return 3600.5;
}

std::optional<std::string> StorageGet(const std::string& key) {
  const auto found = Page().storage.find(key);
  if (found == Page().storage.end()) return std::nullopt;
  return found->second;
}
// When storageRefuses is set, nothing is written and false is returned. StorageUsable reports the
// same flag, inverted.
bool StorageSet(const std::string& key, const std::string& value) {
  if (Page().storageRefuses) return false;
  Page().storage[key] = value;
  return true;
}
bool StorageUsable() {
  return !Page().storageRefuses;
}
void Ended() {
  Record("ended");
}

}  // namespace tulie::web::page
