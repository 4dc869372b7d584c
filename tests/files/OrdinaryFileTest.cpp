// The ordinary-file test every file the game reads goes through: refused kinds never block.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files/OrdinaryFile.h"

namespace tulie::files {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding a regular file, an empty file, a directory, a fifo, and
// symlinks to the plain file and to the fifo. TearDown deletes it all.
class OrdinaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps parallel runs from sharing or deleting each other's folder.
    dir_ = fs::temp_directory_path() / ("tulie-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "plain") << "twelve bytes";
    std::ofstream(dir_ / "empty");
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // no writer: an open would wait
    fs::create_symlink(dir_ / "plain", dir_ / "link-to-plain");
    fs::create_symlink(dir_ / "fifo", dir_ / "link-to-fifo");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(OrdinaryFileTest, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  const struct {
    std::string path;
    std::optional<std::string> content;  // nothing: refused
  } cases[] = {
      {Path("plain"), "twelve bytes"},
      {Path("link-to-plain"), "twelve bytes"},
      {Path("empty"), ""},
      {Path("missing"), std::nullopt},
      {Path("folder"), std::nullopt},
      {Path("fifo"), std::nullopt},
      {Path("link-to-fifo"), std::nullopt},
      {"/dev/zero", std::nullopt},
  };
  // Each path is checked three ways: the type test, the open, and a read with a 1024-byte limit.
  // All three must agree on whether the file counts as regular.
  for (const auto& c : cases) {
    EXPECT_EQ(IsRegularFile(c.path), c.content.has_value()) << c.path;
    const int fd = OpenRegularFile(c.path);
    EXPECT_EQ(fd >= 0, c.content.has_value()) << c.path;
    // Only a descriptor that was actually opened is closed.
    if (fd >= 0) ::close(fd);
    const auto bytes = ReadRegularFile(c.path, 1024);
    ASSERT_EQ(bytes.has_value(), c.content.has_value()) << c.path;
    if (bytes) {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.content) << c.path;
    }
  }
}

// The limit is inclusive: the twelve-byte file passes at 12 and is refused at 11.
TEST_F(OrdinaryFileTest, AFileLargerThanAllowedIsRefused) {
  EXPECT_TRUE(ReadRegularFile(Path("plain"), 12).has_value());
  EXPECT_FALSE(ReadRegularFile(Path("plain"), 11).has_value());
}

// The level checker tells its user why a file was not read; each reason comes from the read.
TEST_F(OrdinaryFileTest, AFailedReadSaysWhy) {
  std::ofstream(dir_ / "locked") << "secret";
  fs::permissions(dir_ / "locked", fs::perms::none);
  // A root user reads the file despite its permission bits, so access decides whether Ok or
  // Unreadable is expected.
  const bool rootReadsAnyway = ::access(Path("locked").c_str(), R_OK) == 0;
  const struct {
    std::string path;
    std::size_t limit;
    FileRead expected;
  } cases[] = {
      {Path("plain"), 12, FileRead::Ok},
      {Path("plain"), 11, FileRead::TooLarge},
      {Path("missing"), 12, FileRead::NotRegular},
      {Path("fifo"), 12, FileRead::NotRegular},
      {Path("locked"), 12, rootReadsAnyway ? FileRead::Ok : FileRead::Unreadable},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes{1, 2, 3};  // whatever was there before goes
    EXPECT_EQ(ReadRegularFileInto(c.path, c.limit, bytes), c.expected) << c.path;
    // On any failure the buffer is left empty; a missing file reports NotRegular, the same as a
    // fifo.
    if (c.expected != FileRead::Ok) {
      EXPECT_TRUE(bytes.empty()) << c.path;
    }
  }
}

}  // namespace
}  // namespace tulie::files
