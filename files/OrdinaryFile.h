// Opening a file the game reads (a level, a track, a soundfont) only when it is an ordinary file,
// without ever waiting on a pipe or a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tulie::files {

// True when `path` names a regular file, symbolic links followed: not a folder, a pipe, a socket
// or a device.
bool IsRegularFile(const std::string& path);

// Opens `path` for reading when it is a regular file and returns the descriptor (close-on-exec,
// ordinary blocking reads), or -1. The open itself never waits: a pipe put in the file's place
// after a check is refused instead of hanging the caller.
int OpenRegularFile(const std::string& path);

enum class FileRead { Ok, NotRegular, Unreadable, TooLarge };

// The whole content of a regular file of at most `maxBytes` bytes into `bytes` (left empty on
// failure), and why not when it cannot be had. Never more than a block past `maxBytes` is read,
// whatever the file claims or grows to.
FileRead ReadRegularFileInto(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes);

// The same, when the reason does not matter: nothing when the file is not regular, cannot be
// read, or is larger.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t maxBytes);

}  // namespace tulie::files
