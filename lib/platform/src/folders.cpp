/*
 * Gives the standard writable folders, creating each when asked for; a FoldersOverride moves them
 * below its root while it lives. Each override restores the one before it, so nested ones must end
 * in reverse order.
 */
#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {
// A local static is ready at first use, even during other files' static initialization.
std::optional<FoldersOverride::Paths>& overridden() {
  static std::optional<FoldersOverride::Paths> paths;
  return paths;
}

QString made(const QString& path) {
  // Creates missing parents too; the path is returned even if this fails.
  QDir().mkpath(path);
  return path;
}
}  // namespace

QString documentsDir() {
  if (overridden()) return made(overridden()->documents);
  return made(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString applicationSupportDir() {
  if (overridden()) return made(overridden()->applicationSupport);
  return made(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString temporaryDir() {
  if (overridden()) return made(overridden()->temporary);
  return made(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

FoldersOverride::FoldersOverride(const QString& root) : previous_(overridden()) {
  const QDir dir(root);
  overridden() = Paths{dir.filePath("Documents"), dir.filePath("Application Support"), dir.filePath("tmp")};
}

FoldersOverride::~FoldersOverride() { overridden() = previous_; }

}  // namespace platform
