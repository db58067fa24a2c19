#pragma once

#include <functional>

#include <QFile>
#include <QString>

namespace boxstore::fileutil {

// Writes all of `bytes`; false with the system's reason ("No space left on device") when the
// disk takes only part of them.
bool writeAll(QFile& file, const QByteArray& bytes, QString* error);
// Forces the file's written bytes to the disk; false with the system's reason on failure.
bool syncFile(QFile& file, QString* error);
// A function that forces the file's bytes written so far to the disk, through a handle of its
// own: it may run on any thread while the file is written or closed. Throws BoxError naming
// `path` when the handle cannot be had or the disk refuses.
std::function<void()> syncLater(const QFile& file, const QString& path);
// Makes a rename inside the folder durable (no-op where the OS needs none).
void syncFolder(const QString& folder);
// Replaces `to` by `from` in one step; false with a reason on failure.
bool replaceFile(const QString& from, const QString& to, QString* error);

}  // namespace boxstore::fileutil
