#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

// Puts a generated file into the application-support folder and asks the system to show it.
class FileSaveHelper {
 public:
  // Replaces any file of that name, flushes it, then opens it: on phones through the
  // "launchFile" channel (not waited for), on the desktop with the registered
  // platform::FileOpener, which gets the path as one argument (no shell). Throws
  // std::runtime_error when the name has a folder part, the write fails or nothing can open it.
  static QCoro::Task<void> saveAndLaunchFile(QByteArray bytes, QString fileName);
};
