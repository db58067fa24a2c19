#pragma once

#include <QFile>
#include <QString>

namespace boxstore::fileutil {

// Forces the file's written bytes to the disk.
bool syncFile(QFile& file);
// Makes a rename inside the folder durable (no-op where the OS needs none).
void syncFolder(const QString& folder);
// Replaces `to` by `from` in one step; false with a reason on failure.
bool replaceFile(const QString& from, const QString& to, QString* error);

}  // namespace boxstore::fileutil
