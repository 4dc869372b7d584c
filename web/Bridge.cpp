// The calls into the JavaScript shell: each forwards to the page's `TuliePage` object.
#include "web/Bridge.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, tulie_page_show, (int w), { TuliePage.show(w); });
// Each EM_JS defines a C function whose body runs as JavaScript against the page's global
// TuliePage; the window and control numbers pass through unchanged.
EM_JS(void, tulie_page_hide, (int w), { TuliePage.hide(w); });
EM_JS(void, tulie_page_raise, (int w), { TuliePage.raise(w); });
EM_JS(void, tulie_page_centre, (int w), { TuliePage.centre(w); });
// UTF8ToString reads the text from wasm memory during the call, so the pointer only has to stay
// valid until the call returns, which c_str() of the caller's string does.
EM_JS(void, tulie_page_caption, (int w, const char* text), { TuliePage.setCaption(w, UTF8ToString(text)); });
EM_JS(void, tulie_page_picture, (int w, int c, int id), { TuliePage.setPicture(w, c, id); });
EM_JS(void, tulie_page_pointer, (int w, int c, int id), { TuliePage.setPointer(w, c, id); });
// The flag arrives as an int and becomes a JavaScript boolean by comparison with zero.
EM_JS(void, tulie_page_visible, (int w, int c, int on), { TuliePage.setVisible(w, c, on !== 0); });
EM_JS(void, tulie_page_enabled, (int w, int c, int on), { TuliePage.setEnabled(w, c, on !== 0); });
EM_JS(void, tulie_page_text, (int w, int c, const char* text), { TuliePage.setText(w, c, UTF8ToString(text)); });
EM_JS(void, tulie_page_describe, (int w, const char* text), { TuliePage.describe(w, UTF8ToString(text)); });
EM_JS(void, tulie_page_start_timer, (int w, int ms), { TuliePage.startTimer(w, ms); });
EM_JS(void, tulie_page_stop_timer, (int w), { TuliePage.stopTimer(w); });
// EM_ASYNC_JS lets the wasm code wait, through Emscripten's Asyncify, until the promise from
// TuliePage.ask settles; its result becomes the int return value.
EM_ASYNC_JS(int, tulie_page_ask, (const char* text, int icon, int buttons, int answer), {
  return await TuliePage.ask(UTF8ToString(text), icon, buttons, answer);
});
EM_JS(void, tulie_page_open, (const char* address), { TuliePage.openWebAddress(UTF8ToString(address)); });
EM_JS(void, tulie_page_music, (const char* file, int loop), { TuliePage.playMusic(UTF8ToString(file), loop !== 0); });
EM_JS(void, tulie_page_stop_music, (), { TuliePage.stopMusic(); });
EM_JS(void, tulie_page_effect, (int id), { TuliePage.playEffect(id); });
EM_JS(double, tulie_page_seconds, (), {
  var now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
});
// A null from the page becomes a null pointer; any other value is copied by allocateUTF8 onto the
// wasm heap, and the caller must free that copy.
EM_JS(char*, tulie_page_storage_get, (const char* key), {
  var value = TuliePage.storageGet(UTF8ToString(key));
  return value === null ? 0 : allocateUTF8(value);
});
// Any truthy result from storageSet becomes 1 and anything else 0.
EM_JS(int, tulie_page_storage_set, (const char* key, const char* value), {
  return TuliePage.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
});
EM_JS(int, tulie_page_storage_usable, (), { return TuliePage.storageUsable() ? 1 : 0; });
EM_JS(void, tulie_page_ended, (), { TuliePage.ended(); });
// clang-format on

namespace tulie::web::page {

void ShowWindow(int window) {
  tulie_page_show(window);
}
void HideWindow(int window) {
  tulie_page_hide(window);
}
void RaiseWindow(int window) {
  tulie_page_raise(window);
}
void CentreWindow(int window) {
  tulie_page_centre(window);
}
void SetCaption(int window, const std::string& caption) {
  tulie_page_caption(window, caption.c_str());
}
void SetPicture(int window, int control, int pictureId) {
  tulie_page_picture(window, control, pictureId);
}
void SetPointer(int window, int control, int pointerId) {
  tulie_page_pointer(window, control, pointerId);
}
// The bool crosses as an int, 1 or 0.
void SetVisible(int window, int control, bool visible) {
  tulie_page_visible(window, control, visible);
}
void SetEnabled(int window, int control, bool enabled) {
  tulie_page_enabled(window, control, enabled);
}
void SetText(int window, int control, const std::string& text) {
  tulie_page_text(window, control, text.c_str());
}
void Describe(int window, const std::string& words) {
  tulie_page_describe(window, words.c_str());
}
void StartTimer(int window, int milliseconds) {
  tulie_page_start_timer(window, milliseconds);
}
void StopTimer(int window) {
  tulie_page_stop_timer(window);
}
// The answer is whatever number the page's promise resolves to, returned unchanged.
int Ask(const std::string& text, int icon, int buttons, int defaultAnswer) {
  return tulie_page_ask(text.c_str(), icon, buttons, defaultAnswer);
}
void OpenWebAddress(const std::string& address) {
  tulie_page_open(address.c_str());
}
void PlayMusic(const std::string& file, bool loop) {
  tulie_page_music(file.c_str(), loop);
}
void StopMusic() {
  tulie_page_stop_music();
}
void PlayEffect(int soundId) {
  tulie_page_effect(soundId);
}
double SecondsSinceMidnight() {
  return tulie_page_seconds();
}

std::optional<std::string> StorageGet(const std::string& key) {
  // The page allocated this buffer on the wasm heap, so it is copied into a std::string and then
  // released with std::free.
  char* value = tulie_page_storage_get(key.c_str());
  if (value == nullptr) return std::nullopt;
  std::string text(value);
  std::free(value);
  return text;
}

bool StorageSet(const std::string& key, const std::string& value) {
  return tulie_page_storage_set(key.c_str(), value.c_str()) != 0;
}
bool StorageUsable() {
  return tulie_page_storage_usable() != 0;
}
void Ended() {
  tulie_page_ended();
}

}  // namespace tulie::web::page
