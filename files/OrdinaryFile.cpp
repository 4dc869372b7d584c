// The ordinary-file test done on the open descriptor itself, so no check-then-open race remains.
#include "files/OrdinaryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tulie::files {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int OpenRegularFile(const std::string& path) {
  // O_NONBLOCK: opening a fifo with no writer would otherwise wait for one for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  // A regular file ignores the flag; cleared all the same so reads behave as everywhere else.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

FileRead ReadRegularFileInto(const std::string& path, std::size_t maxBytes,
                             std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path);
  // The reason is looked up only for the message: nothing is read from what the look-up saw.
  if (fd < 0) return IsRegularFile(path) ? FileRead::Unreadable : FileRead::NotRegular;
  std::uint8_t block[16384];
  FileRead outcome = FileRead::Ok;
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) outcome = FileRead::Unreadable;
    if (n > 0 && bytes.size() + static_cast<std::size_t>(n) > maxBytes)
      outcome = FileRead::TooLarge;
    if (n <= 0 || outcome != FileRead::Ok) break;
    bytes.insert(bytes.end(), block, block + n);
  }
  ::close(fd);
  if (outcome != FileRead::Ok) bytes.clear();
  return outcome;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path,
                                                         std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (ReadRegularFileInto(path, maxBytes, bytes) != FileRead::Ok) return std::nullopt;
  return bytes;
}

}  // namespace tulie::files
