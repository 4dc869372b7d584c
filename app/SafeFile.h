// Replacing a small file so that a reader only ever finds the old contents or the complete new
// ones, and the lock file that lets one writer at a time do it.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <chrono>

namespace tulie {

// Writes the bytes to a temporary file beside path (path's name and six characters), checks
// every write, the flush to the disk and the bytes read back, and only then renames it over
// path. On any failure path is left exactly as it was, the temporary file is removed and false
// is returned. A path that is a symbolic link has its target replaced, so the link stays.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// The lock a writer of path holds while it reads, merges and replaces the file: path + ".lock",
// the same QLockFile QSettings takes, so any writer of the file waits for any other.
class FileLock {
 public:
  explicit FileLock(const QString& path);

  enum class Outcome {
    Held,         // ours until this object goes
    Busy,         // a live writer held it all along
    Unavailable,  // it cannot be made at all (a folder that cannot be written)
  };
  // Tries for at most about the patience given. A lock whose owner has died is taken over, as
  // is one still empty after a tenth of a second (its writer died between making it and writing
  // its name into it).
  Outcome Acquire(std::chrono::milliseconds patience);

 private:
  QString path_;
  QLockFile lock_;
};

}  // namespace tulie
