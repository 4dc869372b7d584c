// What the browser page does for the game: the calls the C++ side makes into the JavaScript shell
// (web/shell.js), one per windowing, storage or sound service.
#pragma once

#include <optional>
#include <string>

namespace tulie::web::page {

// Windows by their forms::Window number; controls by the number their form gives them.
void ShowWindow(int window);
void HideWindow(int window);
void RaiseWindow(int window);
void CentreWindow(int window);
void SetCaption(int window, const std::string& caption);
void SetPicture(int window, int control, int pictureId);
void SetPointer(int window, int control, int pointerId);
void SetVisible(int window, int control, bool visible);
void SetEnabled(int window, int control, bool enabled);
void SetText(int window, int control, const std::string& text);
void Describe(int window, const std::string& words);
void StartTimer(int window, int milliseconds);
void StopTimer(int window);
// An in-page modal box; the game waits for the answer (a forms::MessageAnswer number).
int Ask(const std::string& text, int icon, int buttons, int defaultAnswer);
void OpenWebAddress(const std::string& address);
void PlayMusic(const std::string& file, bool loop);
void StopMusic();
void PlayEffect(int soundId);
double SecondsSinceMidnight();
// The page's local storage: nullopt when the entry or the storage itself is missing.
std::optional<std::string> StorageGet(const std::string& key);
// False when the storage refused the value (full, or turned off by the player).
bool StorageSet(const std::string& key, const std::string& value);
bool StorageUsable();
// The game has ended ("Exit", or a main window's close box): the page says so.
void Ended();

}  // namespace tulie::web::page
