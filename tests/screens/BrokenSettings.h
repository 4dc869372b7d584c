// Ways a settings file and its folder can be left broken by a person, a crash or another program,
// shared by the tests of the store, the title and the result screens.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

namespace tulie::test {

struct BrokenSettings {
  const char* name;
  void (*make)(const QString& file);  // breaks the settings file at this path, or its folder
  bool rootIgnores;                   // a permission, which root passes anyway
};
// Test lists and failure messages show the case by its name.
inline void PrintTo(const BrokenSettings& broken, std::ostream* os) {
  *os << broken.name;
}

namespace broken {

inline void WriteOver(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
  out.write(bytes);
}

// Files QSettings cannot parse: a write that works may replace them.
inline const BrokenSettings kGarbage = {
    "a file of garbage", [](const QString& file) { WriteOver(file, "[Level\n=\n\\\n\"\n[[\n"); },
    false};
inline const BrokenSettings kBinaryGarbage = {
    "a file of binary garbage",
    [](const QString& file) {
      static const char bytes[] = "\xff\xfe\x00\x01[\x80]\n\x00=\x00\n\"unterminated";
      WriteOver(file, QByteArray(bytes, sizeof bytes - 1));
    },
    false};

// Files that are there but cannot be read: they may hold progress, and are never written over.
inline const BrokenSettings kNoReadPermission = {
    "no read permission",
    [](const QString& file) { QFile::setPermissions(file, QFile::Permissions()); }, true};
inline const BrokenSettings kLinkToItself = {"a link that leads to itself",
                                             [](const QString& file) {
                                               QFile::remove(file);
                                               QFile::link(file, file);
                                             },
                                             false};
inline const BrokenSettings kNamedPipe = {"a named pipe",
                                          [](const QString& file) {
                                            QFile::remove(file);
                                            mkfifo(QFile::encodeName(file).constData(), 0600);
                                          },
                                          false};

// Places no file can be written to.
inline const BrokenSettings kDirectoryForFile = {"a directory where the file belongs",
                                                 [](const QString& file) {
                                                   QFile::remove(file);
                                                   QDir().mkpath(file);
                                                 },
                                                 false};
inline const BrokenSettings kFileForFolder = {"a file where the folder belongs",
                                              [](const QString& file) {
                                                const QString folder =
                                                    QFileInfo(file).absolutePath();
                                                QDir(folder).removeRecursively();
                                                QFile blocker(folder);
                                                (void)blocker.open(QIODevice::WriteOnly);
                                              },
                                              false};
inline const BrokenSettings kReadOnlyFolder = {
    "a folder without write permission",
    [](const QString& file) {
      QFile::setPermissions(QFileInfo(file).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    },
    true};

}  // namespace broken
}  // namespace tulie::test
