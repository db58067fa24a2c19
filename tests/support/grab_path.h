#pragma once

#include <QDir>
#include <QString>

// Where a test keeps the grab `name` (a PNG) for a look: the test's build folder.
inline QString grabPath(const QString& name) {
  QDir().mkpath(QStringLiteral(VELTRANE_GRAB_DIR));
  return QStringLiteral(VELTRANE_GRAB_DIR "/%1.png").arg(name);
}
