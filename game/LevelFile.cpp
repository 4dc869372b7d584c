// Level files: their names, the ordinary-file test and the byte-exact reader of the first eight
// lines.
#include "game/LevelFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "files/OrdinaryFile.h"

namespace tulie {

std::string LevelFilePath(const std::string& programFolder, int level) {
  return programFolder + "/lvl" + std::to_string(level) + ".dat";
}

bool IsOrdinaryFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string name = p.filename().string();
  if (name.empty() || name.front() == '.') return false;  // hidden
  // A fifo or a device is no level file either: reading one could block or never end.
  return files::IsRegularFile(path);
}

namespace {

constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads bytes through one fixed buffer, and never more than a level file can hold, so no file,
// however large, costs more memory or time.
class ByteSource {
 public:
  explicit ByteSource(std::FILE* file) : file_(file) {}
  // The next byte (0..255), or EOF at the end of the file or on a read error.
  int Next() {
    if (pos_ == size_ && !Refill()) return EOF;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }
  // Skips to the next CR and returns it, or EOF: the rest of an over-long line is searched
  // a buffer at a time instead of byte by byte.
  int SkipToCarriageReturn() {
    for (;;) {
      if (const void* cr = std::memchr(buffer_ + pos_, kCarriageReturn, size_ - pos_)) {
        pos_ = static_cast<std::size_t>(static_cast<const char*>(cr) - buffer_) + 1;
        return kCarriageReturn;
      }
      if (!Refill()) return EOF;
    }
  }
  bool Failed() const { return std::ferror(file_) != 0; }
  // The end came from the limit, not from the file.
  bool Cut() const { return budget_ == 0; }

 private:
  bool Refill() {
    pos_ = 0;
    size_ = budget_ == 0 ? 0 : std::fread(buffer_, 1, std::min(sizeof buffer_, budget_), file_);
    budget_ -= size_;
    return size_ != 0;
  }
  std::FILE* file_;
  std::size_t budget_ = LargestLevelFile;
  char buffer_[LargestLevelFile];
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
};

LevelReadResult Problem(LevelProblem problem, std::string message) {
  LevelReadResult result;
  result.problem = problem;
  result.message = std::move(message);
  return result;
}

// A refused file still shows what was read, so an editor can show the board as the game saw it.
LevelReadResult Problem(LevelReadResult read, LevelProblem problem, std::string message) {
  read.problem = problem;
  read.message = std::move(message);
  return read;
}

}  // namespace

LevelReadResult ReadLevelFile(const std::string& path) {
  if (!IsOrdinaryFile(path)) return Problem(LevelProblem::Missing, path + " does not exist");
  // Opened through the same test again: a fifo swapped in since the check must not block us.
  const int fd = files::OpenRegularFile(path);
  std::unique_ptr<std::FILE, FileCloser> file(fd >= 0 ? ::fdopen(fd, "rb") : nullptr);
  if (fd >= 0 && !file) ::close(fd);
  if (!file) return Problem(LevelProblem::Unreadable, path + " cannot be opened");
  std::setvbuf(file.get(), nullptr, _IONBF, 0);  // ByteSource's buffer is the only one
  ByteSource in(file.get());

  LevelReadResult result;
  for (auto& row : result.rows) row.fill(NoLetter);
  bool afterCarriageReturn = false;  // the previous line ended with a CR: a LF next belongs to it
  for (int row = 0; row < Rows; ++row) {
    int c = in.Next();
    if (afterCarriageReturn && c == kLineFeed) c = in.Next();
    afterCarriageReturn = false;
    if (c == EOF) {
      if (in.Failed()) return Problem(LevelProblem::Unreadable, path + " cannot be read");
      return Problem(
          std::move(result), LevelProblem::TooFewLines,
          path + " has only " + std::to_string(row) + (row == 1 ? " line" : " lines") +
              (in.Cut() ? " in its first " + std::to_string(LargestLevelFile) + " bytes" : ""));
    }
    // Characters past the 11th are consumed up to the line end but never stored; on the
    // eighth line nothing after its 11th character matters, so reading stops there.
    const bool lastRow = row == Rows - 1;
    for (int col = 0; c != EOF && c != kCarriageReturn; ++col) {
      if (col < Columns) result.rows[row][col] = static_cast<Cell>(c);
      if (lastRow && col == Columns - 1) break;
      c = col + 1 < Columns ? in.Next() : in.SkipToCarriageReturn();
    }
    if (c == EOF && in.Failed()) return Problem(LevelProblem::Unreadable, path + " cannot be read");
    afterCarriageReturn = c == kCarriageReturn;
  }
  for (const auto& row : result.rows) {
    for (Cell cell : row) {
      if (cell == Letter::Heroine) return result;
    }
  }
  return Problem(std::move(result), LevelProblem::NoHeroine, path + " has no heroine \"G\"");
}

}  // namespace tulie
