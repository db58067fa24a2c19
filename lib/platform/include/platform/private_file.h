#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Creates `dir` if needed and makes it reachable by the owner alone (0700).
bool ensurePrivateDir(const QString& dir);

// Writes `bytes` to `path` atomically (a crash mid-write leaves the old file) and
// readable by the owner alone (0600). Returns false, with a logged warning, on any failure.
bool writePrivateFile(const QString& path, const QByteArray& bytes);

// True when the file belongs to the current user and grants group and others nothing.
bool isPrivateFile(const QString& path);

// What readRegularFile found: the bytes, or why there are none.
struct FileRead {
  QByteArray bytes;
  QString error;         // empty when the bytes are the whole file
  bool missing = false;  // nothing by that name
  bool ok() const { return error.isEmpty(); }
};

// Reads `path` when it is a regular file (or a link to one) of at most `maxBytes`. A pipe, a
// device, a folder or a longer file gives no bytes and says what it is: none of them can hold
// the program's start or fill its memory.
FileRead readRegularFile(const QString& path, qint64 maxBytes);

// Renames a file that cannot be used to "<path>.<reason>-<timestamp>" so its bytes are kept.
// Returns the new path, or an empty text when the rename failed.
QString setAside(const QString& path, const QString& reason);

}  // namespace platform
